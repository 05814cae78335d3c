#pragma once
// Text put into a box as a person would, other than by typing it.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWidget>

namespace quillmere::test {

// The text dragged from another program and dropped on the middle of the box.
inline void DropText(QWidget* box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = box->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

// Keys typed where the focus is, one after another; a tab is the Tab key.
inline void TypeKeys(const QString& keys)
{
    for (QChar c : keys) {
        QWidget* focus = QApplication::focusWidget();
        if (c == QLatin1Char('\t')) QTest::keyClick(focus, Qt::Key_Tab);
        else QTest::keyClick(focus, c.toLatin1());
    }
}

// The text put on the clipboard and pasted with Shift+Insert.
inline void ShiftInsertText(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
}

}  // namespace quillmere::test
