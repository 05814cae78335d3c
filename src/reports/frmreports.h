#pragma once
// The reports window: the leaderboard, skins, golfer lists and tee sheets, prizes and
// members of the current tournament on five tabs, the round all of them use, the skin
// amount and the tag line of the tournament.
#include <QVector>
#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quillmere {

class DataCombo;
class Report;
class UpDown;

class frmReports : public QWidget {
    Q_OBJECT
public:
    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;

    // "yes" once the automatic flights were assigned while the window is open, else "no".
    QString FlightsAssigned = QStringLiteral("no");
    // Assigns the automatic flights of the current round to team cards (1) or golfer cards (2);
    // false when the run must stop (no flight ranges, a failure), its message shown.
    bool AssignFlights(int TeamOrInd);
    // Numbers the finishing order of a kind (1 to 6) by "gross" or "net"; false on a failure,
    // its message shown.
    bool SortFinishOrder(int SQL, const QString& GrossNet);
    // Enables and selects the leaderboard's golfers-or-teams options for the round and rounds option.
    void SetTeamOrInd();

    QLabel* lblRoundNum;
    QLabel* lblRound;
    UpDown* spnRound;
    QTabWidget* SSTab1;
    QPushButton* cmdClose;
    QLabel* lblHelp;
    QLabel* Picture1;
    std::unique_ptr<Report> report;

    // "Golfers"
    QLabel* Label2;
    QLineEdit* txtTagLine;
    QVector<QRadioButton*> optListType;
    QGroupBox* frmSort;
    QVector<QRadioButton*> optTeeSchedSort;
    QPushButton* cmdViewTeeOff;
    // "Leaderboard"
    QVector<QRadioButton*> optRounds;
    QVector<QRadioButton*> optGrossNet;
    QCheckBox* chkHideNet;
    QGroupBox* framLBTeamInd;
    QVector<QRadioButton*> optTeamOrInd;
    QVector<QRadioButton*> optLeaderboardMensLadies;
    QGroupBox* frmLBFlights;
    QVector<QRadioButton*> optFlights;
    DataCombo* dbcmbSelectFlight;
    QPushButton* cmdViewLeaders;
    // "Skins"
    QRadioButton* optSkinGrossNet;
    QRadioButton* optSkiinGrossNet;
    QVector<QRadioButton*> optSkinFixedCarry;
    QGroupBox* framSkinFlights;
    QVector<QRadioButton*> optSkinFlights;
    DataCombo* dbcmbSkinSelectFlight;
    QGroupBox* framSkinTeamOrInd;
    QVector<QRadioButton*> optSkinTeamOrInd;
    QGroupBox* framSkinAmount;
    QLabel* Label1;
    QLineEdit* txtSkinAmount;
    QVector<QRadioButton*> optSkinsMensLadies;
    QPushButton* cmdViewSkins;
    // "Prizes"
    QVector<QRadioButton*> optListOrLabel;
    QPushButton* cmdViewPrizes;
    // "Members"
    QVector<QRadioButton*> optMemberSelect;
    QVector<QRadioButton*> optReportType;
    QPushButton* cmdViewMembers;

    void cmdClose_Click();
    void cmdViewLeaders_Click();
    void cmdViewMembers_Click();
    void cmdViewPrizes_Click();
    void cmdViewTeeOff_Click();
    void cmdViewSkins_Click();
    void spnRound_UpClick();
    void spnRound_DownClick();
    void txtSkinAmount_LostFocus();
    void txtTagLine_LostFocus();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildGolfersTab(QWidget* page);
    void buildLeaderboardTab(QWidget* page);
    void buildSkinsTab(QWidget* page);
    void buildPrizesTab(QWidget* page);
    void buildMembersTab(QWidget* page);
    void ApplyEnablingRules();
    void ShowRound(int round);
    void SkinTeamsForRound();
    // Saves the tag line and the skin amount into the tournament's row; throws on a failure.
    void SaveTournamentValues();
    // Reads back the skin amount; an unreadable one is refused with a message and the box
    // shows the last amount loaded or saved again.
    double SkinAmountValue();

    double savedSkinAmount_ = 0;
    bool closing_ = false;
};

// Opens the reports window (one at a time) for the current tournament and round and returns it.
frmReports* ShowReports();

}  // namespace quillmere
