#pragma once
// Clicks as a person gives them.
#include <QRadioButton>
#include <QTest>

namespace quillmere::test {

// A click on an option button's circle.
inline void ClickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

}  // namespace quillmere::test
