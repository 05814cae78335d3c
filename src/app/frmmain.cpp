/*
 * The main window: a fixed grid of nine picture tiles with buttons, a menu bar that reaches the
 * same actions, and a label naming the current tournament. The constructor builds the window and
 * registers it (g_mainWindow, the Link); Load then takes what the start read (where the database
 * is and whether it opened, and the tile pictures), reads the settings row, reports any start-up
 * failure in the program's own words, and shows the window. Every screen opens through OpenScreen,
 * which first asks DatabaseReady, then shows the screen and hides this window until ShowAgain. The
 * Quick Tour reuses the tiles, showing one at a time beside a step text from kTour.
 */
#include "frmmain.h"

#include "app/frmsplash.h"
#include "app/screens.h"
#include "app/startread.h"
#include "data/database.h"
#include "data/recordset.h"
#include "exchange/importversion3.h"
#include "scoring/cards.h"
#include "scoring/frmnetscore.h"
#include "platform/fontsearly.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"
#include "tournaments/tournamentrules.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLocale>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace quillmere {

namespace {

// Set by the constructor and cleared by the destructor only while it still points at that window;
// MainWindow() returns it, so it is null before a window is built and after it is gone.
frmMain* g_mainWindow = nullptr;

// The parts of the topic on the database that the start-up boxes' Help buttons open.
constexpr HelpPlace kOneCopyHelp{kRestoreHelpTopic, "one-copy"};
// Used both for the upgrade notice and for a database that is newer or was not upgraded at start.
constexpr HelpPlace kVersionsHelp{kRestoreHelpTopic, "versions"};
constexpr HelpPlace kDataFolderHelp{kRestoreHelpTopic, "data-folder"};
constexpr HelpPlace kStartUpHelp{kRestoreHelpTopic, "start-up"};
constexpr HelpPlace kUnreadLogHelp{kRestoreHelpTopic, "unread-log"};

// What the tournament editor does to this window when it commits or closes.
class Link : public MainWindowLink {
public:
    // Holds a plain pointer: the window owns the Link through link_ and unregisters it in its
    // destructor, so the link never outlives w_.
    explicit Link(frmMain* w) : w_(w) {}
    void SetTournamentItemsEnabled(bool enabled) override { w_->SetTournamentItemsEnabled(enabled); }
    void ShowCurrentTournament(const QString& name) override { w_->ShowCurrentTournament(name); }
    void ShowAgain() override { w_->ShowAgain(); }

private:
    frmMain* w_;
};

// A function-local static, so the hook is shared by every instance and is empty until setExitHook
// fills it; while it is empty, endProgram calls QCoreApplication::exit(0).
std::function<void()>& exitHook()
{
    static std::function<void()> hook;
    return hook;
}

// second is null when a step fits on one line.
struct TourText {
    const char* first;
    const char* second;
};

// Indexed 0 to 8 by QuickTourStep; entry i describes the tile at Picture1[i] (step 1 is the
// courses tile, index 0). The leading spaces of each second line indent it below the first.
const TourText kTour[9] = {
    {"STEP 1: Add golf course information, including par, handicap, and ",
     "              slope into the database of courses."},
    {"STEP 2: Add a tournament, select a golf course and enter information ",
     "              on handicaps, flights, scoring methods, etc."},
    {"STEP 3 (optional): Add the names of golfers that will be involved in ",
     "                            multiple tournaments to the member database."},
    {"STEP 4: Add golfers to the current tournament either directly or from ",
     "              the member database."},
    {"STEP 5: Set up the teams and tee off pairings, either manually or ",
     "              computer generated."},
    {"STEP 6: Set up the tee off time slots.  Tee off schedules can be ",
     "              printed by selecting Reports."},
    {"STEP 7: Enter the golf scores.", nullptr},
    {"STEP 8: Print out the Pairings, Leaderboard and Skins results.", nullptr},
    {"STEP 9 (optional): Type in the list of winners and their prizes to be ",
     "                            printed out as a list or individual labels."},
};

}  // namespace

frmMain* MainWindow()
{
    return g_mainWindow;
}

// No bounds check: step must lie in 0..8. Example: step 6 has no second part and returns "STEP 7:
// Enter the golf scores." alone; step 0 returns both parts joined by a newline.
QString QuickTourText(int step)
{
    const TourText& t = kTour[step];
    QString text = QString::fromLatin1(t.first);
    if (t.second) text += QLatin1Char('\n') + QString::fromLatin1(t.second);
    return text;
}

// The program font and style are set before any widget exists, and the window takes a bold copy of
// the application font, which the children inherit unless they reset it (the tour label sets bold
// off again).
frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    UseProgramFont();
    UseProgramStyle();
    g_mainWindow = this;
    link_ = std::make_unique<Link>(this);
    SetMainWindowLink(link_.get());
    RegisterProgramScreens();
    setWindowTitle(QStringLiteral("Quillmere"));
    // The flags give no maximise button; together with the fixed size constraint below, the window
    // cannot be resized.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f = QApplication::font();
    f.setBold(true);
    setFont(f);
    buildMenus();
    AwaitFonts();
    buildWindow();
    // A fixed single border: the window keeps the size of its menu bar and client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmMain::~frmMain()
{
    if (g_mainWindow == this) g_mainWindow = nullptr;
    if (TheMainWindowLink() == link_.get()) SetMainWindowLink(nullptr);
}

void frmMain::setExitHook(std::function<void()> hook)
{
    exitHook() = std::move(hook);
}

// Builds one tile: a white boxed frame 3000 by 1500 twips, a picture label across its top 1040
// twips, and the button 1080 twips down. It puts the tile on centralWidget(), so it may only be
// called once buildWindow has set the central widget. The label gets only a pictureName property
// here; Load sets its pixmap. The tile is recorded in Picture1[index], which the tour and Load use
// by the same index.
QPushButton* frmMain::addTile(int index, int left, int top, const QString& caption,
                              int buttonLeft, int buttonWidth)
{
    auto* tile = new QFrame(centralWidget());
    tile->setObjectName(QStringLiteral("Picture1_%1").arg(index));
    tile->setGeometry(TwipRect(left, top, 3000, 1500));
    tile->setAutoFillBackground(true);
    QPalette pal = tile->palette();
    pal.setColor(QPalette::Window, Qt::white);
    tile->setPalette(pal);
    tile->setFrameShape(QFrame::Box);
    auto* image = new QLabel(tile);
    image->setObjectName(QStringLiteral("Picture1Image_%1").arg(index));
    image->setGeometry(0, 0, twips(3000), twips(1040));
    image->setAlignment(Qt::AlignCenter);
    image->setProperty("pictureName", QString::fromLatin1(kTilePictures[index]));
    auto* button = new QPushButton(caption, tile);
    button->setGeometry(TwipRect(buttonLeft, 1080, buttonWidth, 255));
    Picture1[index] = tile;
    return button;
}

// The central widget has a fixed size of 9480 by 6060 twips, and every child is placed by absolute
// twip geometry, so nothing here depends on layouts.
void frmMain::buildWindow()
{
    auto* central = new QWidget(this);
    central->setFixedSize(twips(9480), twips(6060));
    setCentralWidget(central);

    fraCurrent = new QGroupBox(QStringLiteral("Current Tournament"), central);
    fraCurrent->setGeometry(TwipRect(45, 120, 9390, 5895));

    lblCurrentTournament = new QLabel(central);
    lblCurrentTournament->setObjectName(QStringLiteral("lblCurrentTournament"));
    lblCurrentTournament->setGeometry(TwipRect(120, 360, 9000, 465));
    lblCurrentTournament->setFrameShape(QFrame::Box);
    QFont big = font();
    big.setPointSizeF(18);
    lblCurrentTournament->setFont(big);

    // Three columns at 100, 3210 and 6325 twips and rows at about 900, 2410 and 3960; the index of
    // each tile is its Quick Tour step minus one.
    cmdShowCourses = addTile(0, 100, 900, QStringLiteral("C&ourses"));
    cmdShowTournaments = addTile(1, 3210, 900, QStringLiteral("&Tournaments"));
    cmdShowMembers = addTile(2, 6325, 900, QStringLiteral("&Members"));
    cmdShowPlayers = addTile(3, 100, 2410, QStringLiteral("&Golfers"));
    // The pairings tile gets a wider button, moved left, for its longer caption.
    cmdFoursome = addTile(4, 100, 3960, QStringLiteral("&Pairings/Teams"), 820, 1490);
    cmdTeeOffSchedule = addTile(5, 3210, 3960, QStringLiteral("Tee T&imes"));
    cmdShowScores = addTile(6, 3210, 2400, QStringLiteral("&Scorecards"));
    cmdShowReports = addTile(7, 6325, 2410, QStringLiteral("&Reports"));
    cmdShowPrizes = addTile(8, 6325, 3960, QStringLiteral("Pri&zes"));

    cmdExit = new QPushButton(QStringLiteral("E&xit"), central);
    cmdExit->setGeometry(TwipRect(7320, 5520, 1935, 450));
    QFont exitFont = font();
    exitFont.setPointSizeF(13.5);
    cmdExit->setFont(exitFont);

    // The help label, the Exit button and the four tour controls share the strip along the bottom;
    // the tour controls stay hidden until a Quick Tour swaps them in.
    lblHelp = new QLabel(QStringLiteral("F1 = HELP"), central);
    lblHelp->setGeometry(TwipRect(120, 5640, 975, 240));

    // Word wrap and a small non-bold font let a two-line step text fit in the 495-twip-high box.
    lblQuickTour = new QLabel(central);
    lblQuickTour->setGeometry(TwipRect(120, 5520, 6135, 495));
    lblQuickTour->setFrameShape(QFrame::Box);
    lblQuickTour->setWordWrap(true);
    QFont tourFont = font();
    tourFont.setBold(false);
    tourFont.setPointSizeF(7.5);
    lblQuickTour->setFont(tourFont);
    cmdPrevious = new QPushButton(QStringLiteral("&Previous"), central);
    cmdPrevious->setGeometry(TwipRect(6360, 5550, 975, 375));
    cmdNext = new QPushButton(QStringLiteral("&Next"), central);
    cmdNext->setGeometry(TwipRect(7350, 5550, 975, 375));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), central);
    cmdCancel->setGeometry(TwipRect(8340, 5550, 975, 375));
    for (QWidget* w : {static_cast<QWidget*>(lblQuickTour), static_cast<QWidget*>(cmdPrevious),
                       static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(cmdCancel)})
        w->hide();

    // The tile buttons and the menu items in buildMenus call the same slots, so both ways in take
    // the same checks.
    connect(cmdShowCourses, &QPushButton::clicked, this, &frmMain::cmdShowCourses_Click);
    connect(cmdShowTournaments, &QPushButton::clicked, this, &frmMain::cmdShowTournaments_Click);
    connect(cmdShowMembers, &QPushButton::clicked, this, &frmMain::cmdShowMembers_Click);
    connect(cmdShowPlayers, &QPushButton::clicked, this, &frmMain::cmdShowPlayers_Click);
    connect(cmdFoursome, &QPushButton::clicked, this, &frmMain::cmdFoursome_Click);
    connect(cmdTeeOffSchedule, &QPushButton::clicked, this, &frmMain::cmdTeeOffSchedule_Click);
    connect(cmdShowScores, &QPushButton::clicked, this, &frmMain::cmdShowScores_Click);
    connect(cmdShowReports, &QPushButton::clicked, this, &frmMain::cmdShowReports_Click);
    connect(cmdShowPrizes, &QPushButton::clicked, this, &frmMain::cmdShowPrizes_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmMain::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmMain::cmdPrevious_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMain::cmdCancel_Click);

    // The tiles stack below the label and the tour controls above the tiles.
    lblCurrentTournament->raise();
    // Raised in this order, the tour controls, Exit and the help label lie above the tiles.
    for (QWidget* w : {static_cast<QWidget*>(lblQuickTour), static_cast<QWidget*>(cmdPrevious),
                       static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(cmdCancel),
                       static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(lblHelp)})
        w->raise();
}

// The Edit/View and Tools actions stored here are the ones SetTournamentItemsEnabled and the Quick
// Tour turn on and off together with the tiles.
void frmMain::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &frmMain::cmdExit_Click);

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit/View"));
    mnuEditCourse = mnuEdit->addAction(QStringLiteral("Create and Edit Golf C&ourses"), this, &frmMain::cmdShowCourses_Click);
    mnuEditTournaments = mnuEdit->addAction(QStringLiteral("Create and Edit &Tournaments"), this, &frmMain::cmdShowTournaments_Click);
    mnuEditMembers = mnuEdit->addAction(QStringLiteral("Database of &Members"), this, &frmMain::cmdShowMembers_Click);
    mnuEditGolfers = mnuEdit->addAction(QStringLiteral("Add/Edit &Golfers for the Current Tournament"), this, &frmMain::cmdShowPlayers_Click);
    mnuEditScores = mnuEdit->addAction(QStringLiteral("Enter &Scores"), this, &frmMain::cmdShowScores_Click);
    mnuEditReports = mnuEdit->addAction(QStringLiteral("Pairings, Leaderboard, Skins, Prizes and Member &Reports"), this, &frmMain::cmdShowReports_Click);
    mnuEditGroups = mnuEdit->addAction(QStringLiteral("Create &Pairings, Teams and Cart Assignments"), this, &frmMain::cmdFoursome_Click);
    mnuEditTeeTimes = mnuEdit->addAction(QStringLiteral("&Setup Tee Times"), this, &frmMain::cmdTeeOffSchedule_Click);
    mnuEditPrizeList = mnuEdit->addAction(QStringLiteral("Setup &Prize List"), this, &frmMain::cmdShowPrizes_Click);

    mnuTools = menuBar()->addMenu(QStringLiteral("Too&ls"));
    // Export and import have no slot of their own; they open their screens by name through
    // OpenScreen, with its database check.
    mnuToolsFileExport = mnuTools->addAction(QStringLiteral("&Export Scorecards for Multi-PC Input"), this,
                                             [this] { OpenScreen(QString::fromLatin1(screens::ExportScorecards)); });
    mnuToolsFileImport = mnuTools->addAction(QStringLiteral("&Import Scorecards from Multi-PC Input"), this,
                                             [this] { OpenScreen(QString::fromLatin1(screens::ImportScorecards)); });
    mnuToolsTeamScores =
        mnuTools->addAction(QStringLiteral("&Recalculate Scores"), this, &frmMain::mnuToolsTeamScores_Click);
    mnuToolsClone = mnuTools->addAction(QStringLiteral("&Clone Existing Tournament"), this, &frmMain::mnuToolsClone_Click);
    mnuToolsImport = mnuTools->addAction(QStringLiteral("Import Data From &Version 3"), this, &frmMain::mnuToolsImport_Click);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = mnuHelp->addAction(QStringLiteral("&Contents"), this, [] { ShowHelpContents(); });
    // F1 is bound to the Contents action with a window context, so it works anywhere in this
    // window and stops when the action is disabled.
    mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelpContents->setShortcutContext(Qt::WindowShortcut);
    mnuHelpSearch = mnuHelp->addAction(QStringLiteral("&Search for Help on..."), this, [] { ShowHelpSearch(); });
    mnuHelpUsingHelp = mnuHelp->addAction(QStringLiteral("&How to Use Help"), this, [] { ShowHelpOnHelp(); });
    mnuHelpQuickTour = mnuHelp->addAction(QStringLiteral("&Quick Tour"), this, &frmMain::mnuHelpQuickTour_Click);
    mnuHelp->addSeparator();
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("About Quillmere"), this, &frmMain::mnuHelpAbout_Click);
}

// Returns false only when the database belongs to another running copy: the program is then ended
// and the window never shown; on every other path, failures included, the window is shown and true
// returned. When the future holds no read, the same read is done here, synchronously. The app
// folder always ends in "/" from here on, as ctx.AppFolder and the help file path expect.
bool frmMain::Load(const QString& appFolder, std::future<StartRead> reading)
{
    // Sizing before CentreWindow places the window by the size it will show.
    adjustSize();  // placed by the size it shows, not the size of a window never shown
    CentreWindow(this, 210);
    TournamentContext& ctx = Context();
    bool settingsRowLost = false;
    QString folder = appFolder.isEmpty() ? QCoreApplication::applicationDirPath() : appFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    StartRead read = reading.valid() ? reading.get() : ReadAtStart(folder, UserDataFolder());
    try {
        ctx.AppFolder = folder;
        // place_ and the context's path are stored before any failure is rethrown, so the messages
        // below, StartReport and DatabaseReady can all name the file.
        place_ = read.database.place;
        ctx.DatabasePath = place_.path;
        SetHelpFile(folder + QStringLiteral("pelvor.hlp"));
        // A failure from placing or opening the database is raised here so that the one catch
        // below tells it.
        if (read.database.failure) std::rethrow_exception(read.database.failure);
        Recordset datCurrentTournament(QStringLiteral("tblProgramINI"));
        // An empty tblProgramINI is marked so that the catch tells a lost settings row instead of
        // the engine's "No current record."
        if (datCurrentTournament.IsEOF()) {
            settingsRowLost = true;
            throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
        }
        ctx.LoadFromSettingsRow(datCurrentTournament);
        // kNoTournaments is the name the settings row holds when there is no tournament; its
        // screens are then disabled.
        if (ctx.CurrentTournament == QLatin1String(kNoTournaments)) SetTournamentItemsEnabled(false);
        ShowCurrentTournament(ctx.CurrentTournament);
        // These notices come only after the current tournament is shown, so each box appears over
        // a filled-in window.
        if (Database::unreadSaves().unread > 0) TellUnreadSaves();
        if (!Database::keptCopy().isEmpty()) TellUpgrade();
    } catch (const DbError& e) {
        // The window opens all the same; without a tournament its screens stay shut,
        // also after a Quick Tour, until a tournament is committed.
        SetTournamentItemsEnabled(false);
        // startupFailed_ keeps cmdCancel_Click from enabling the tournament buttons again after a
        // Quick Tour; only SetTournamentItemsEnabled(true) clears it.
        startupFailed_ = true;
        // The database is another copy's: this one ends without it.
        if (e.number() == DbError::OpenInAnotherCopy) {
            // Ends the program before the window is shown, which is why Load returns false here.
            MsgBox(e.text(), Msg::Critical, QStringLiteral("Loading Main Screen"), kOneCopyHelp);
            endProgram();
            return false;
        }
        // A file found damaged is closed, whatever part of it the start read: nothing writes to
        // it, each screen sends the user back to this message, and it stays as it is for a rescue.
        if (e.isDamagedProgramDatabase()) Database::close();
        // A damaged file, and a database that is not the program's, are told in the program's
        // words, whatever the engine said of them; the box's Help button opens the topic on
        // backing up and restoring the database.
        const QString file = QDir::toNativeSeparators(ctx.DatabasePath);
        // told stays empty for any error not named below; that case falls through to the generic
        // ShowDbError box.
        QString told;
        if (e.number() == DbError::NotADatabase)
            told = QStringLiteral("The database %1 could not be opened: the file is damaged or is not a database. ")
                       .arg(file) +
                   DamagedDatabaseAdvice();
        else if (e.number() == DbError::NotProgramDatabase)
            told = QStringLiteral("The database %1 could not be opened: the file is a database, but not a Quillmere "
                                  "database. Put the club's Quillmere database in its place, from a backup if need be, "
                                  "then start the program again.")
                       .arg(file);
        else if (settingsRowLost) {
            // Without the row the screens cannot tell the current tournament or save it: the
            // database is closed, and each screen says so, until the row is back.
            Database::close();
            told = QStringLiteral("The database %1 has lost its settings row, the one row that names the current "
                                  "tournament, so the program cannot work on it. Restore the database from a backup, "
                                  "or put the row back as the Help says (the Help button opens the topic), then start "
                                  "the program again.")
                       .arg(file);
        } else if (e.isAboutTheFile() && !e.isDamagedProgramDatabase())
            // A sentence about the file (in use, read-only, a full disk, a folder that cannot be
            // made, a file system that cannot lock, a newer version, an upgrade refused): the
            // Help button opens the topic on the database, which tells each of them.
            told = e.text();
        // Exactly one box is shown per failed start: either the generic one or one with its own
        // text and Help part.
        if (told.isEmpty()) {
            ShowDbError(QStringLiteral("Loading Main Screen"), e);
        } else {
            // Each Help button opens the part of the topic that tells of its case; the screens'
            // box opens the same part later.
            MsgBox(told, Msg::Critical, QStringLiteral("Loading Main Screen"),
                   startFailureHelp_ =
                       e.number() == DbError::NotADatabase                                       ? kDamagedDatabaseHelp
                       : e.number() == DbError::NewerDatabase || e.number() == DbError::NotUpgraded ? kVersionsHelp
                       : !place_.unmadeFolder.isEmpty() || !place_.notMade.isEmpty()             ? kDataFolderHelp
                       : settingsRowLost || e.number() == DbError::NotProgramDatabase ? HelpPlace(kRestoreHelpTopic)
                                                                                      : kStartUpHelp);
            // Only a whole file has something other than itself in the way (a full disk, a
            // read-only folder, ...); a damaged one, or one that is not the club's, is to be
            // mended or restored.
            if (e.number() == DbError::NotADatabase || e.number() == DbError::NotProgramDatabase || settingsRowLost)
                startFailureHelp_ = HelpPlace();
        }
    }
    // The pictures are set outside the try, so the tiles show them also after a failed start. A
    // null image leaves its tile blank; read.pictures is indexed like Picture1.
    for (size_t i = 0; i < Picture1.size(); ++i) {
        QImage& picture = read.pictures[i];
        if (picture.isNull()) continue;
        auto* image = Picture1[i]->findChild<QLabel*>();
        // The copy made at the tile's size fits as it is; another size (a whole picture, a screen
        // of other dots to the inch) is scaled to the tile.
        const QSize room = image->size() - QSize(4, 4);
        // A picture is kept as it is only when fitting it to the room leaves its size unchanged,
        // that is when one side already equals the room and the other fits. Example: with room 196
        // by 65, a 196 by 40 picture fits to 196 by 40 and is kept; a 100 by 50 picture fits to
        // 130 by 65 and is scaled up.
        if (picture.size() != picture.size().scaled(room, Qt::KeepAspectRatio))
            picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image->setPixmap(QPixmap::fromImage(picture));
    }
    show();
    return true;
}

// The last saves before the program ended, left in the write-ahead log, that the start could not
// read: the database holds the work up to the save before them.
static QString UnreadSavesSentence()
{
    // Read afresh on each call, so the sentence reports the counts as Database holds them now:
    // saves.unread of saves.held saves were lost, the last written at saves.written.
    const UnreadSaves saves = Database::unreadSaves();
    return QStringLiteral("The program did not close the database %1 when it last worked on it, and the last %2 of "
                          "the %3 saves it had written to the database's write-ahead file (the last at %4) could not "
                          "be read: that file is damaged. The database holds the work up to the save before them; "
                          "what those saves changed is not in it. A copy of the write-ahead file as the program found "
                          "it is kept as %5.")
        .arg(QDir::toNativeSeparators(Database::path()))
        .arg(saves.unread)
        .arg(saves.held)
        .arg(QLocale().toString(saves.written, QLocale::ShortFormat), QDir::toNativeSeparators(saves.copy));
}

// Builds a newline-ended line for each file set aside at the first start (an "-shm" name is told
// as the log's index), then either a line saying the database could not be opened or one naming
// the database, noting when this start made it from the shipped one. Lines on unread saves and on
// a kept upgrade copy follow only when the database is open.
QString frmMain::StartReport() const
{
    QString lines;
    for (const QString& aside : place_.setAside)
        lines += (aside.endsWith(QLatin1String("-shm"))
                      ? QStringLiteral("The index of a write-ahead file left without its database was moved aside to %1\n")
                      : QStringLiteral("A write-ahead file left without its database was moved aside to %1\n"))
                     .arg(QDir::toNativeSeparators(aside));
    const QString database = QDir::toNativeSeparators(place_.path);
    if (!Database::isOpen())
        return lines + QStringLiteral("Quillmere could not open the database %1: its window says why and what to do.\n")
                           .arg(database);
    lines += QStringLiteral("Quillmere works on the database %1%2\n")
                 .arg(database, place_.seeded ? QStringLiteral(" (made on this first start from the empty database "
                                                               "that comes with the program)")
                                              : QString());
    if (Database::unreadSaves().unread > 0) lines += UnreadSavesSentence() + QLatin1Char('\n');
    if (!Database::keptCopy().isEmpty())
        lines += QStringLiteral("The database was brought up to date for this version of the program; a copy of it as "
                                "it was is kept as %1\n")
                     .arg(QDir::toNativeSeparators(Database::keptCopy()));
    return lines;
}

// The same sentence as in StartReport, followed by what to do; its Help button opens the part on
// an unread log.
void frmMain::TellUnreadSaves()
{
    MsgBox(UnreadSavesSentence() +
               QStringLiteral(" Check the latest work and enter again what is missing, or restore a backup; keep the "
                              "copy until you are sure (the Help button opens the topic)."),
           Msg::Exclamation, QStringLiteral("Loading Main Screen"), kUnreadLogHelp);
}

// Two wordings depending on whether the upgrade happened on this start or on an earlier one that
// ended before telling it; rows that already referred to missing rows are added to either.
// Database::upgradeTold() is called only after the box is shown.
void frmMain::TellUpgrade()
{
    const QString file = QDir::toNativeSeparators(Context().DatabasePath);
    const QString copy = QDir::toNativeSeparators(Database::keptCopy());
    QString told =
        Database::keptCopyByEarlierStart()
            ? QStringLiteral("The database %1 was made by an earlier version of Quillmere and was brought up to date "
                             "for this one, keeping every row, when the program last started; that start was cut "
                             "short before it could say so. A copy of it as it was is kept as %2: keep it until you "
                             "are sure of this version.")
                  .arg(file, copy)
            : QStringLiteral("The database %1 was made by an earlier version of Quillmere and has been brought up "
                             "to date for this one, keeping every row. A copy of it as it was is kept as %2: keep "
                             "it until you are sure of this version.")
                  .arg(file, copy);
    if (!Database::orphansKept().isEmpty())
        told += QStringLiteral(" Some rows already referred to rows that are not there (%1), left so by an edit "
                               "outside the program or by a rescue. They were kept as they were, as the earlier "
                               "version had them.")
                    .arg(Database::orphansKept());
    MsgBox(told, Msg::Information, QStringLiteral("Loading Main Screen"), kVersionsHelp);
    Database::upgradeTold();
}

// Only the six tournament-dependent tiles and their eight actions change here; courses,
// tournaments, members and the other menus stay as they are. Enabling also clears startupFailed_,
// which is how a tournament committed in the editor (through Link) opens the screens after a
// failed start.
void frmMain::SetTournamentItemsEnabled(bool enabled)
{
    if (enabled) startupFailed_ = false;
    for (QPushButton* b : {cmdShowPlayers, cmdShowScores, cmdShowReports, cmdFoursome, cmdTeeOffSchedule, cmdShowPrizes})
        b->setEnabled(enabled);
    for (QAction* a : {mnuEditGolfers, mnuEditScores, mnuEditReports, mnuEditGroups, mnuEditTeeTimes, mnuEditPrizeList,
                       mnuToolsTeamScores, mnuToolsClone})
        a->setEnabled(enabled);
}

// The blank before the name spaces it from the label's box; the import shows its caption without
// one.
void frmMain::ShowCurrentTournament(const QString& name)
{
    // A long name in capitals shows whole, in a smaller size where the box's size cannot hold it.
    ShowTextWhole(lblCurrentTournament, QLatin1Char(' ') + name, 18, 9);
}

// Called through Link when the tournament editor is done, bringing back the window that OpenScreen
// hid.
void frmMain::ShowAgain()
{
    show();
    raise();
    activateWindow();
}

// The lambda captures by reference, which holds because the other overload calls it before
// returning.
void frmMain::OpenScreen(const QString& name, const ScreenArgs& args)
{
    OpenScreen([&] { return OpenRegisteredScreen(name, args); });
}

// Every action that needs the database asks here first. The pointer is restored before the box
// because callers may hold an Hourglass. When startFailureHelp_ has a topic, the box points back
// to the start-up message and opens the same part of the database topic; otherwise the file itself
// must be mended or restored.
bool frmMain::DatabaseReady()
{
    if (Database::isOpen()) return true;
    RestorePointer();
    const QString file = QDir::toNativeSeparators(Context().DatabasePath);
    if (startFailureHelp_.topic != 0)
        MsgBox(QStringLiteral("The database %1 could not be opened when the program started, so this cannot be done "
                              "now. Put right what the message at start-up named (the Help button opens the part of the "
                              "Help that tells of it), then start the program again.")
                   .arg(file),
               // Every place a start-up box opens is a part of the topic on the database.
               Msg::Exclamation, QStringLiteral("Main"), HelpPlace(kRestoreHelpTopic, startFailureHelp_.section));
    else
        MsgBox(QStringLiteral("The database %1 could not be opened when the program started, so this cannot be done "
                              "now. Mend or restore the file, then start the program again.")
                   .arg(file),
               Msg::Exclamation, QStringLiteral("Main"));
    return false;
}

// The main window hides only after the screen is shown, so a screen that fails to open (null,
// having already said why) leaves this window up and unchanged.
void frmMain::OpenScreen(const std::function<QWidget*()>& open)
{
    if (!DatabaseReady()) return;
    Hourglass hourglass;  // held while the screen loads itself
    // A screen whose loading or setting up found the file damaged (and said so) stays closed.
    QWidget* screen = OpenedUnlessDamaged(open);
    if (!screen) return;
    screen->show();
    hide();
}

// True when the current tournament has at least one golfer row. An error is told by Trap under
// "Main", and found then stays false, as if there were none.
bool frmMain::CheckForPlayers()
{
    bool found = false;
    Trap(QStringLiteral("Main"), [&] {
        found = Database::scalar(QStringLiteral("SELECT 1 from tblPlayer WHERE [TournamentName] = ? LIMIT 1"),
                                 {Context().CurrentTournament})
                    .isValid();
    });
    return found;
}

// True when the current round of the current tournament has a team with at least one member; an
// error is told under "Teams" and reads as no teams.
bool frmMain::CheckForTeams()
{
    bool found = false;
    Trap(QStringLiteral("Teams"), [&] {
        found = Database::scalar(QStringLiteral("SELECT 1 from qryTeamRounds WHERE Round = ? AND [TournamentName] = ? "
                                                "AND (NumOfMembers>0) LIMIT 1"),
                                 {int(Context().CurrentRound), Context().CurrentTournament})
                    .isValid();
    });
    return found;
}

void frmMain::cmdShowCourses_Click()
{
    OpenScreen(QString::fromLatin1(screens::CourseEditor));
}

void frmMain::cmdShowTournaments_Click()
{
    OpenScreen(QString::fromLatin1(screens::TournamentEditor));
}

void frmMain::cmdShowMembers_Click()
{
    OpenScreen(QString::fromLatin1(screens::MemberDatabase));
}

void frmMain::cmdShowPlayers_Click()
{
    OpenScreen(QString::fromLatin1(screens::Golfers));
}

// The pairings screen needs golfers; without any the user is told and nothing opens. The pointer
// is restored before the box because the Hourglass is still held.
void frmMain::cmdFoursome_Click()
{
    if (!DatabaseReady()) return;
    Hourglass hourglass;
    Trap(QStringLiteral("Main"), [&] {
        if (!CheckForPlayers()) {
            RestorePointer();
            MsgBox(QStringLiteral("You must add golfers to the tournament first"), Msg::Exclamation,
                   QStringLiteral("Team and Foursome Editor"));
            return;
        }
        OpenScreen(QString::fromLatin1(screens::Pairings));
    });
}

void frmMain::cmdTeeOffSchedule_Click()
{
    OpenScreen(QString::fromLatin1(screens::TeeTimes));
}

// Scorecards need golfers, and for a scramble also teams in the current round; a scramble without
// teams is told and sent to the pairings screen instead.
void frmMain::cmdShowScores_Click()
{
    if (!DatabaseReady()) return;
    Hourglass hourglass;
    Trap(QStringLiteral("Main"), [&] {
        const TournamentContext& ctx = Context();
        if (!CheckForPlayers()) {
            RestorePointer();
            MsgBox(QStringLiteral("You must add golfers to the tournament first"), Msg::Exclamation,
                   QStringLiteral("Scoring"));
            return;
        }
        if (ctx.Scramble) {
            if (!CheckForTeams()) {
                RestorePointer();
                MsgBox(QStringLiteral("You must set up teams for round %1 first.").arg(ctx.CurrentRound),
                       Msg::Exclamation, QStringLiteral("Team Scoring"));
                OpenScreen(QString::fromLatin1(screens::Pairings));
                return;
            }
        }
        // The scorecard screen is set up for teams or for individuals before it is shown; when
        // set-up finds no cards it has already said so, and the screen is discarded rather than
        // shown empty.
        OpenScreen([&]() -> QWidget* {
            frmNetScore* scorecards = frmNetScore::Open();
            if (!scorecards) return nullptr;  // its loading failed and said why
            // A round without cards has been told and is not shown empty.
            if (!(ctx.Scramble ? scorecards->SetUpTeams() : scorecards->SetUpIndividuals())) {
                DiscardScreen(scorecards);
                return nullptr;
            }
            return scorecards;
        });
    });
}

// Fills in missing round rows, then recalculates every round, and tells the outcome in as few
// boxes as the case needs: no golfers ends at once; problems of single rounds are told together; a
// round without teams is told last and opens the pairings screen on it.
void frmMain::mnuToolsTeamScores_Click()
{
    if (!DatabaseReady()) return;
    Hourglass hourglass;
    Trap(QStringLiteral("Recalculate Scores."), [&] {
        // Rounds without their settings (a file an earlier build left so, ended between the
        // Tournament Editor's Save and its Close) get them as the editor gives them, with the
        // course of round 1, up to the tournament's own number of rounds (the settings row may
        // still hold the number from before that Save); Recalculate Scores then works them out
        // with the others.
        const TournamentContext& ctx = Context();
        AddMissingRoundRows(ctx.CurrentTournament, CourseOfRoundOne(ctx.CurrentTournament, ctx.CurrentCourse),
                            SavedTournamentContext(ctx.CurrentTournament).NumOfRounds);
        // The context is read again here because AddMissingRoundRows ran in between.
        const RecalcOutcome outcome = RecalculateScores(Context());
        RestorePointer();
        if (outcome.ending == RecalcOutcome::NoGolfers) {
            MsgBox(QStringLiteral("You must add golfers to the tournament first"), Msg::Exclamation,
                   QStringLiteral("Scoring"));
            return;
        }
        // Every other round is recalculated before a round without its teams is told.
        const QString lead = QStringLiteral("Scores have been recalculated, but");
        // problems is empty when every round was worked out cleanly.
        QString problems = RoundWorkMessage(outcome.work, lead);
        // Cards waiting for their Peoria holes are told alone: the box says first that the run is done.
        if (!problems.isEmpty() && !problems.contains(lead))
            problems = QStringLiteral("Scores have been recalculated.\n\r") + problems;
        if (!problems.isEmpty()) MsgBox(problems, Msg::Exclamation, QStringLiteral("Recalculate Scores"));
        if (outcome.ending == RecalcOutcome::NoTeams) {
            // The round without teams stays current, so that the pairings screen opens on it; the
            // other rounds were recalculated, which the box says unless the box before did.
            const QString others = problems.isEmpty() && Context().NumOfRounds > 1
                                       ? QStringLiteral("The scores of the other rounds have been recalculated.\n\r")
                                       : QString();
            MsgBox(others + QStringLiteral("You must set up teams for round %1 first.").arg(outcome.round), Msg::Exclamation,
                   QStringLiteral("Team Scoring"));
            OpenScreen(QString::fromLatin1(screens::Pairings));
            return;
        }
        // The plain success box appears only when nothing at all was told.
        if (problems.isEmpty())
            MsgBox(QStringLiteral("Scores have been recalculated"), Msg::Information, QStringLiteral("Recalculate Scores"));
    });
}

void frmMain::cmdShowReports_Click()
{
    OpenScreen(QString::fromLatin1(screens::Reports));
}

void frmMain::cmdShowPrizes_Click()
{
    OpenScreen(QString::fromLatin1(screens::PrizeList));
}

void frmMain::mnuToolsClone_Click()
{
    OpenScreen(QString::fromLatin1(screens::CloneTournament));
}

void frmMain::mnuToolsImport_Click()
{
    // The caption is optional: the import returns one only when it made a tournament current.
    if (!DatabaseReady()) return;
    // The import shows the name of a tournament it made current as it stands, no blank before it.
    if (const auto caption = ImportDataFromVersion3(this)) ShowTextWhole(lblCurrentTournament, *caption, 18, 9);
}

void frmMain::cmdExit_Click()
{
    endProgram();
}

// Hides every other visible top-level window and then this one. A set exit hook replaces the call
// to QCoreApplication::exit(0); it does not run beside it.
void frmMain::endProgram()
{
    // Close every other window first, then end.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible()) w->hide();
    }
    hide();
    if (exitHook()) exitHook()();
    else QCoreApplication::exit(0);
}

// A spontaneous close comes from the window system (the user's close button) and ends the program;
// a close called from code takes the default handling.
void frmMain::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        // Closed by the user: the program ends at once.
        event->accept();
        endProgram();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Starts the tour at step 0: tiles 1 to 8 are hidden so that only the courses tile shows, every
// tile button and menu is disabled, and the tour controls replace Exit and the help label.
// Previous starts disabled because there is no step before 0.
void frmMain::mnuHelpQuickTour_Click()
{
    Trap(QStringLiteral("Main"), [&] {
        for (int i = 1; i < 9; ++i) Picture1[i]->hide();
        for (QPushButton* b : {cmdShowCourses, cmdShowTournaments, cmdShowMembers, cmdShowPlayers, cmdFoursome,
                               cmdTeeOffSchedule, cmdShowScores, cmdShowReports, cmdShowPrizes})
            b->setEnabled(false);
        for (QMenu* m : {mnuFile, mnuEdit, mnuTools, mnuHelp}) m->menuAction()->setEnabled(false);
        // Disabling the menus alone would leave the F1 shortcut working, so the action itself is
        // disabled too.
        mnuHelpContents->setEnabled(false);  // F1 goes with the menu bar
        cmdNext->setEnabled(true);
        cmdNext->show();
        cmdPrevious->setEnabled(false);
        cmdPrevious->show();
        cmdCancel->show();
        lblQuickTour->show();
        lblHelp->hide();
        cmdExit->hide();
        QuickTourStep = 0;
        lblQuickTour->setText(QuickTourText(0));
    });
}

// Hides the tile of the step being left and shows the new one, so exactly one tile is visible
// during the tour. There is no bounds check; the Next and Previous buttons keep step within 0..8.
void frmMain::showTourStep(int step)
{
    Picture1[QuickTourStep]->hide();
    QuickTourStep = step;
    lblQuickTour->setText(QuickTourText(step));
    Picture1[step]->show();
}

void frmMain::cmdNext_Click()
{
    Trap(QStringLiteral("Main"), [&] {
        showTourStep(QuickTourStep + 1);
        // Previous is enabled on leaving step 0, and Next is disabled on reaching step 8, the last
        // entry of kTour.
        if (QuickTourStep == 1) cmdPrevious->setEnabled(true);
        if (QuickTourStep == 8) cmdNext->setEnabled(false);
    });
}

void frmMain::cmdPrevious_Click()
{
    Trap(QStringLiteral("Main"), [&] {
        showTourStep(QuickTourStep - 1);
        // The mirror of cmdNext_Click: Previous goes off at step 0, and Next comes back on leaving
        // step 8.
        if (QuickTourStep == 0) cmdPrevious->setEnabled(false);
        if (QuickTourStep == 7) cmdNext->setEnabled(true);
    });
}

// Restores the normal window. The tournament buttons are not put back as they were before the tour
// but worked out again from the context: they stay disabled after a failed start, with no current
// tournament, or while the current one is kNoTournaments. The menu actions themselves were never
// disabled by the tour, so only the menus are switched back on.
void frmMain::cmdCancel_Click()
{
    Trap(QStringLiteral("Main"), [&] {
        for (QFrame* tile : Picture1) tile->show();
        const QString& current = Context().CurrentTournament;
        const bool tournament = !startupFailed_ && !current.isEmpty() && current != QLatin1String(kNoTournaments);
        for (QPushButton* b : {cmdShowPlayers, cmdFoursome, cmdTeeOffSchedule, cmdShowScores, cmdShowReports, cmdShowPrizes})
            b->setEnabled(tournament);
        for (QPushButton* b : {cmdShowCourses, cmdShowTournaments, cmdShowMembers}) b->setEnabled(true);
        for (QMenu* m : {mnuFile, mnuEdit, mnuTools, mnuHelp}) m->menuAction()->setEnabled(true);
        mnuHelpContents->setEnabled(true);
        for (QWidget* w : {static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(cmdPrevious),
                           static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(lblQuickTour)})
            w->hide();
        cmdExit->show();
        lblHelp->show();
    });
}

void frmMain::mnuHelpAbout_Click()
{
    // The about box runs modally on this window and is destroyed when it closes.
    frmSplash box(this);
    box.exec();
}

}  // namespace quillmere
