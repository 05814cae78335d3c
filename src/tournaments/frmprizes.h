#pragma once
// The prize list: the prize lines of the current tournament's current round in a
// grid, with Add Row and Delete Row, and a round spinner that changes the current
// round for the whole program.
#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class DataControl;
class DataGrid;
class UpDown;

class frmPrizes : public QWidget {
    Q_OBJECT
public:
    explicit frmPrizes(QWidget* parent = nullptr);
    ~frmPrizes() override;

    DataGrid* grdPrizes;
    DataControl* datPrizes;
    QLabel* Picture1;
    QLabel* lblRound;
    UpDown* spnRound;
    QPushButton* cmdAddRecord;
    QPushButton* cmdDeleteRecord;
    QPushButton* cmdClose;

    void cmdAddRecord_Click();
    void cmdDeleteRecord_Click();
    void cmdClose_Click();
    void spnRound_UpClick();
    void spnRound_DownClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    // Binds the grid to the current round's prizes; a round without any gets its blank row.
    void ShowRoundPrizes();
    void AddBlankRow();
    void ChangeRound(int round);

    bool unloaded_ = false;
};

// Opens the prize list (one at a time) on the current round and returns it; the caller
// (the main window's Prizes tile and Setup Prize List item) hides itself. Close and the
// close box show the main window again through the main-window link.
frmPrizes* ShowPrizeList();

}  // namespace quillmere
