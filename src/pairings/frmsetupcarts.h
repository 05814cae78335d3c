#pragma once
// The cart editor: the current round's pairings four at a time, each golfer with the
// letter of the cart he rides in; changed letters are saved on paging and on closing.
#include <QVector>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class frmSetupCarts : public QWidget {
    Q_OBJECT
public:
    explicit frmSetupCarts(QWidget* parent = nullptr);
    ~frmSetupCarts() override;

    // The one cart editor, made (and loaded) on first use; shown by the caller.
    static frmSetupCarts* Open();

    // Shows pairings StartFoursome .. StartFoursome + 3 of the current round.
    void FillCarts(int StartFoursome);
    // Saves the letters changed on the page.
    void UpdateCarts();

    std::array<QGroupBox*, 4> framGroup{};
    std::array<QLabel*, 4> lblGroup{};
    // Name slots and cart boxes of frame k: lblGroupN[k][s], txtCart[k][s], s = 0..5.
    std::array<std::array<QLabel*, 6>, 4> lblGroupN{};
    std::array<std::array<QLineEdit*, 6>, 4> txtCart{};
    QLabel* lblCarts;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdClose;

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int perGroup() const;
    // The letters the boxes were loaded with.
    std::array<std::array<QString, 6>, 4> loaded_;
    // The slot rows shown: the golfers per pairing, more while a pairing of the page is over-full.
    int shown_ = 0;
    bool unloaded_ = false;
};

}  // namespace quillmere
