#pragma once
// The About box: the program's name, its version and who makes it.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace quillmere {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 6> Label2{};
    QPushButton* cmdClose = nullptr;

protected:
    void reject() override;
};

}  // namespace quillmere
