#pragma once
// The main window: start-up, the nine tiles and their menus, the gates in front of
// the pairings and scorecard screens, the Quick Tour, help and exit.
#include "app/databaseplace.h"
#include "app/startread.h"
#include "platform/help.h"
#include "shell/screenregistry.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace quillmere {

class MainWindowLink;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: places the window, finds the help file in the application folder (the
    // executable's folder unless one is given) and the database beside it or in the user's
    // data folder (PlaceDatabase), reads the settings row into the tournament context, and
    // shows the window. False when the program ends instead: another copy of it works on the
    // database (it has said so). `reading`, when given, is what the start reads for the same
    // folder already being read on another core (ReadAtStartAside), taken in place of reading it here.
    bool Load(const QString& appFolder = {}, std::future<StartRead> reading = {});
    // Where Load found the database, and whether it made it from the shipped copy.
    const DatabasePlace& Place() const { return place_; }

    // True when the current tournament has at least one golfer.
    bool CheckForPlayers();
    // True when the current round of the current tournament has a team with members.
    bool CheckForTeams();

    // Enables or disables the 14 items that need a current tournament.
    void SetTournamentItemsEnabled(bool enabled);
    // Shows the tournament's name in the current-tournament label.
    void ShowCurrentTournament(const QString& name);
    // Shows the window again when a screen opened from it closes.
    void ShowAgain();
    // The opening pattern: under the hourglass, open (load and show) the screen, then
    // hide this window.
    void OpenScreen(const std::function<QWidget*()>& open);
    // The same for a screen registered under its name (see shell/screenregistry.h).
    void OpenScreen(const QString& name, const ScreenArgs& args = {});
    // Every screen and tool needs the database: when start-up could not open it, says so
    // (once per click) and gives false; the main window stays as it is.
    bool DatabaseReady();

    // What a start that opened the window tells the one who started the program from a terminal,
    // in lines: where the club's data lies (or that it could not be opened), and what the start
    // set aside or kept.
    QString StartReport() const;

    // Ends the program (Exit); replaceable so that tests can see it happen.
    static void setExitHook(std::function<void()> hook);

    // The controls other screens write or tests drive, named as the window names them.
    QLabel* lblCurrentTournament = nullptr;
    QGroupBox* fraCurrent = nullptr;
    std::array<QFrame*, kTilePictures.size()> Picture1{};
    QPushButton* cmdShowCourses = nullptr;
    QPushButton* cmdShowTournaments = nullptr;
    QPushButton* cmdShowMembers = nullptr;
    QPushButton* cmdShowPlayers = nullptr;
    QPushButton* cmdFoursome = nullptr;
    QPushButton* cmdTeeOffSchedule = nullptr;
    QPushButton* cmdShowScores = nullptr;
    QPushButton* cmdShowReports = nullptr;
    QPushButton* cmdShowPrizes = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblQuickTour = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditCourse = nullptr;
    QAction* mnuEditTournaments = nullptr;
    QAction* mnuEditMembers = nullptr;
    QAction* mnuEditGolfers = nullptr;
    QAction* mnuEditScores = nullptr;
    QAction* mnuEditReports = nullptr;
    QAction* mnuEditGroups = nullptr;
    QAction* mnuEditTeeTimes = nullptr;
    QAction* mnuEditPrizeList = nullptr;
    QAction* mnuToolsFileExport = nullptr;
    QAction* mnuToolsFileImport = nullptr;
    QAction* mnuToolsTeamScores = nullptr;
    QAction* mnuToolsClone = nullptr;
    QAction* mnuToolsImport = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpSearch = nullptr;
    QAction* mnuHelpUsingHelp = nullptr;
    QAction* mnuHelpQuickTour = nullptr;
    QAction* mnuHelpAbout = nullptr;

    int QuickTourStep = 0;

public slots:
    void cmdShowCourses_Click();
    void cmdShowTournaments_Click();
    void cmdShowMembers_Click();
    void cmdShowPlayers_Click();
    void cmdFoursome_Click();
    void cmdTeeOffSchedule_Click();
    void cmdShowScores_Click();
    void cmdShowReports_Click();
    void cmdShowPrizes_Click();
    void cmdExit_Click();
    void mnuToolsClone_Click();
    void mnuToolsTeamScores_Click();
    void mnuToolsImport_Click();
    void mnuHelpQuickTour_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void mnuHelpAbout_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    QPushButton* addTile(int index, int left, int top, const QString& caption,
                         int buttonLeft = 840, int buttonWidth = 1275);
    void showTourStep(int step);
    void endProgram();
    // Tells, once, that the start brought the database up to date and where its copy is.
    void TellUpgrade();
    // Tells the saves of the write-ahead log that the start could not read, and where its copy is.
    void TellUnreadSaves();

    std::unique_ptr<MainWindowLink> link_;
    // Start-up could not read the settings row: no tournament counts as current.
    bool startupFailed_ = false;
    // Why start-up could not open the database, for the screens' box: a file that is whole but
    // could not be opened (read-only, a full disk, another version's, ...) has the part of the
    // Help that start-up's box opened; a damaged or missing file has none.
    HelpPlace startFailureHelp_;
    DatabasePlace place_;
};

// The one main window of the run (null before it is made).
frmMain* MainWindow();

// The Quick Tour's text for a step (0 to 8), two lines joined by a line break.
QString QuickTourText(int step);

}  // namespace quillmere
