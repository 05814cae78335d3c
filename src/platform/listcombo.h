#pragma once
// A drop-down list that tells when its list is opened (a record screen starts its edit
// state there, before a choice is made).
#include <QComboBox>

namespace quillmere {

class ListCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        emit listOpened();
        QComboBox::showPopup();
    }

signals:
    void listOpened();
};

}  // namespace quillmere
