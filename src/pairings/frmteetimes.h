#pragma once
// The tee-time window: the start times and starting holes of the current tournament's
// rounds, one round at a time. The left frame holds the round and the generator settings
// with Generate List, the middle frame the row buttons, the right frame the slot grid.
// The round spinner changes the current round for every screen.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace quillmere {

class DataControl;
class DataGrid;
class DataNavigator;
class UpDown;

class frmTeeTimes : public QWidget {
    Q_OBJECT
public:
    explicit frmTeeTimes(QWidget* parent = nullptr);
    ~frmTeeTimes() override;

    QLabel* lblRoundNum;
    QLabel* lblRound;
    UpDown* spnRound;
    QLabel* Label1;
    QTimeEdit* dtpStartTime;
    QLabel* Label2;
    QLabel* lblTimeInterval;
    UpDown* spnTimeInterval;
    QCheckBox* sschkShotgun;
    QLabel* Label6;
    QLabel* lblGroups;
    UpDown* spnGroup;
    QPushButton* cmdFillList;
    QPushButton* cmdAddRow;
    QPushButton* cmdDeleteRow;
    QPushButton* cmdFillDown;
    QPushButton* cmdCopyPreviousDay;
    QLabel* lblHelp;
    QLabel* Picture1;
    DataGrid* tdbgrdTeeTimes;
    DataControl* datTeeTimes;
    DataNavigator* navTeeTimes;  // the bar of datTeeTimes
    QPushButton* cmdClose;

    void cmdFillList_Click();
    void cmdAddRow_Click();
    void cmdDeleteRow_Click();
    void cmdFillDown_Click();
    void cmdCopyPreviousDay_Click();
    void cmdClose_Click();
    void spnRound_UpClick();
    void spnRound_DownClick();
    void spnTimeInterval_UpClick();
    void spnTimeInterval_DownClick();
    void spnGroup_UpClick();
    void spnGroup_DownClick();

    // The round whose settings and slots the window shows.
    int shownRound() const { return round_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    // The round's settings row into the controls (made when the round has none).
    void ShowTeeTimeSettings(int round);
    // The controls into the settings row of the round shown.
    void SaveTeeTimeSettings();
    // The grid on the round's slots; a round without any gets its first slot.
    void BindRoundSlots(int round);
    void ChangeRound(int round);
    void watchKeys(QObject* o);
    bool keyPreview(QKeyEvent* e);
    void goToStartTimeCell();

    int round_ = 0;
    bool unloaded_ = false;
};

// Opens the tee-time window (one at a time) on the current round and returns it; the caller
// hides itself. Close and the close box save the round's settings and show the main window.
frmTeeTimes* ShowTeeTimes();

}  // namespace quillmere
