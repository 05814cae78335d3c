/*
 * Tests the main window: most cases build a test database (or a broken or missing one), install a
 * message-box hook that records every box and answers OK, make a frmMain and call Load with the
 * folder that holds the database. The checks then read the recorded boxes, whether each tile and
 * menu item is enabled, the shared Context and the files on disk. The Context, the open database
 * and the hooks for boxes, help, exit and screen openers are process-wide, so init clears the
 * first two before each test, and each test puts back any hook it replaced. Child screens and
 * modal boxes are driven through those hooks or through timers, so no test waits on a person.
 */
#include "data/database.h"
#include "platform/help.h"
#include "platform/services.h"
#include "app/frmmain.h"
#include "pairings/frmfoursome.h"
#include "app/frmsplash.h"
#include "app/screens.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace quillmere;

namespace {

// Records every message box and answers OK.
struct Boxes {
    // Every box asked for, in order; tests clear it between actions so that its size counts the
    // boxes a single action showed.
    QList<MsgBoxCall> calls;
    // The hook that was installed before this one, put back by the destructor so that later code
    // sees the earlier behaviour.
    MsgBoxHook previous;
    Boxes()
    {
        // The lambda captures this, so the installed hook writes into this object; the destructor
        // uninstalls it before the object goes away.
        previous = setMsgBoxHook([this](const MsgBoxCall& c) {
            calls << c;
            // Answering Ok means no box ever waits for input, and any code that branches on the
            // answer takes its Ok path.
            return Msg::Ok;
        });
    }
    ~Boxes() { setMsgBoxHook(previous); }
};

// The fourteen items that need a current tournament: they must all be disabled when none is
// loaded, and all enabled once a tournament is restored from the settings row.
QList<QObject*> tournamentItems(frmMain& w)
{
    return {w.cmdShowPlayers, w.cmdShowScores, w.cmdShowReports, w.cmdFoursome, w.cmdTeeOffSchedule,
            w.cmdShowPrizes, w.mnuEditGolfers, w.mnuEditScores, w.mnuEditReports, w.mnuEditGroups,
            w.mnuEditTeeTimes, w.mnuEditPrizeList, w.mnuToolsTeamScores, w.mnuToolsClone};
}

// Items that work without a tournament; the tests expect each of them enabled even when the
// database could not be opened.
QList<QObject*> alwaysItems(frmMain& w)
{
    return {w.cmdShowCourses, w.cmdShowTournaments, w.cmdShowMembers, w.cmdExit, w.mnuEditCourse,
            w.mnuEditTournaments, w.mnuEditMembers, w.mnuToolsFileExport, w.mnuToolsFileImport,
            w.mnuToolsImport, w.mnuHelpContents, w.mnuFileExit};
}

// Clicks a tile button or chooses a menu item.
void use(QObject* item)
{
    // A tile is clicked with the mouse so that its clicked signal fires as it would from a user;
    // anything that is not a QPushButton is treated as a QAction.
    if (auto* b = qobject_cast<QPushButton*>(item)) QTest::mouseClick(b, Qt::LeftButton);
    else static_cast<QAction*>(item)->trigger();
}

// Works for both kinds of item in the lists above: widgets report their own state, and anything
// else is read as an action.
bool enabled(QObject* o)
{
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isEnabled();
    return qobject_cast<QAction*>(o)->isEnabled();
}

// A tournament "Club Cup" on "Pine Valley" made current in the settings row.
void currentTournament(const test::TestDatabase& db, int rounds = 1)
{
    // The course row is added before the tournament row that names it.
    db.addCourse("Pine Valley");
    db.addTournament("Club Cup", "Pine Valley", rounds);
    // Fills every field of the settings row that the start-up load reads;
    // settingsRowWithAnEmptyField shows that a single NULL here stops the load. The round count is
    // bound as the one parameter.
    db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Pine Valley', Round=1, NumOfRounds=?, "
            "FlightType=0, CurrentGPT=4, CurrentGPG=4, Slope=1, AdjustHDCP=1, Scramble=0, "
            "TeamScoringMethod='No Team Scoring', StablefordScoring=0, TieBreakMethod='USGA'", {rounds});
}

// While it lives, the user's data folder is an empty temporary folder (a start with no
// database beside the program looks there).
struct EmptyDataFolder {
    // Removed together with its contents when the struct is destroyed.
    QTemporaryDir dir;
    // Member initialisers run in declaration order, so the old value is read here before the
    // constructor body replaces it.
    QByteArray previous = qgetenv("XDG_DATA_HOME");
    EmptyDataFolder() { qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit()); }
    ~EmptyDataFolder() { qputenv("XDG_DATA_HOME", previous); }
    // The path at which the program looks for its database in the data folder; tests check that it
    // is named in messages and that no file is made there.
    QString database() const { return dir.path() + QStringLiteral("/Quillmere/pelvor4.mdb"); }
};

// Start-up stopped with the "Unexpected error: " box; the window opens without a tournament.
void expectFailedStart(frmMain& w, const Boxes& boxes)
{
    // Exactly one box: the start stops at its first error instead of reporting again later.
    QCOMPARE(boxes.calls.size(), 1);
    QCOMPARE(boxes.calls.first().title, QStringLiteral("Loading Main Screen"));
    QVERIFY(boxes.calls.first().text.startsWith(QStringLiteral("Unexpected error: ")));
    QVERIFY(w.isVisible());
    // An empty label, unlike the " NoTournaments" that a good but fresh database shows.
    QVERIFY(w.lblCurrentTournament->text().isEmpty());
    for (QObject* o : tournamentItems(w)) QVERIFY(!enabled(o));
}

// The bytes of a database that is not the program's, made by the engine from the statements:
// none gives an empty database (its header written by setting its user version).
QByteArray foreignDatabase(const QStringList& statements)
{
    // The folder and the file in it are removed on return, after the bytes have been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    {
        // A connection name of its own keeps the program's connection untouched; the inner block
        // destroys this handle before removeDatabase, which Qt expects before it drops a
        // connection.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        other.setDatabaseName(path);
        if (other.open()) {
            QSqlQuery q(other);
            q.exec(QStringLiteral("PRAGMA user_version=7"));
            // Failures are ignored: the bytes returned are whatever the engine wrote.
            for (const QString& sql : statements) q.exec(sql);
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    QFile file(path);
    // A file that cannot be read gives an empty array, which a data row would then treat as an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function: the Context and the open database are process-wide, so one
    // test's tournament and connection would otherwise carry over into the next.
    void init()
    {
        Context().Reset();
        Database::close();
    }

    // A database with no tournament: the start shows no box, and the paths to the database and the
    // help file are both derived from the folder passed to Load.
    void freshDatabaseDisablesTheTournamentItems()
    {
        test::TestDatabase db(false);
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QVERIFY(boxes.calls.isEmpty());
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Quillmere"));
        // The label's text always carries a leading space before the name, as in " Club Cup"
        // further down.
        QCOMPARE(w.lblCurrentTournament->text(), QStringLiteral(" NoTournaments"));
        for (QObject* o : tournamentItems(w)) QVERIFY2(!enabled(o), qPrintable(o->objectName()));
        for (QObject* o : alwaysItems(w)) QVERIFY(enabled(o));
        QCOMPARE(Context().DatabasePath, db.appFolder() + "pelvor4.mdb");
        QCOMPARE(HelpFile(), db.appFolder() + "pelvor.hlp");
        QCOMPARE(Context().CurrentCourse, QStringLiteral("NoCourses"));

        // A fixed window, 210 twips above the centre of the screen.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // The window's size is fixed, and its central area is 9480 twips wide.
        QCOMPARE(w.centralWidget()->width(), twips(9480));
        const QRect screen = w.screen()->geometry();
        // Centred across the screen: on a 1920 px wide screen a window 800 px wide has its left
        // edge at left + 560.
        QCOMPARE(w.pos().x(), screen.left() + (screen.width() - w.width()) / 2);
        // Centred the same way vertically, then raised by twips(210).
        QCOMPARE(w.pos().y(), screen.top() + (screen.height() - w.height()) / 2 - twips(210));
    }

    // The Current Tournament box shows the name whole, a name of 40 capitals too: in its own
    // size where it fits, smaller where it does not.
    void currentTournamentShowsWhole_data()
    {
        // One row per name; the name must fit in every row.
        QTest::addColumn<QString>("name");
        // -1 is for a name whose fit in the box's own size depends on the font, so only the fit is
        // checked.
        QTest::addColumn<int>("ownSize");  // 1 in the box's own size, 0 smaller, -1 either
        QTest::newRow("short") << "Club Cup" << 1;
        QTest::newRow("40 capitals") << "WEDNESDAY SENIORS CLUB CHAMPIONSHIP 2027" << -1;
        QTest::newRow("40 of the widest capital") << QString(40, QLatin1Char('W')) << 0;
    }
    void currentTournamentShowsWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, ownSize);
        test::TestDatabase db;
        currentTournament(db);
        db.exec("UPDATE tblTournament SET TournamentName = ?", {name});
        db.exec("UPDATE tblProgramINI SET LastTournament = ?", {name});
        Database::close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QLabel* box = w.lblCurrentTournament;
        QCOMPARE(box->text(), QLatin1Char(' ') + name);
        const QFontMetrics metrics(box->font());
        const int indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;  // a framed label's
        // The text's width plus the label's indent must fit inside the contents rectangle; on
        // failure the message gives both widths.
        QVERIFY2(metrics.horizontalAdvance(box->text()) + indent <= box->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px in %2 px").arg(metrics.horizontalAdvance(box->text()) + indent)
                                .arg(box->contentsRect().width())));
        // 18 points is the box's own size: a row marked 1 needs exactly 18, a row marked 0 needs
        // any other size.
        if (ownSize >= 0) QCOMPARE(box->font().pointSizeF() == 18, ownSize == 1);
    }

    // Three rounds and one golfer: the round count and tie-break come from the settings row,
    // CheckForPlayers finds the golfer, and CheckForTeams finds no team rows.
    void settingsRowRestoresTheTournament()
    {
        test::TestDatabase db;
        currentTournament(db, 3);
        db.addGolfer("Club Cup", "Ann B", 3);
        Database::close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QCOMPARE(w.lblCurrentTournament->text(), QStringLiteral(" Club Cup"));
        for (QObject* o : tournamentItems(w)) QVERIFY(enabled(o));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Club Cup"));
        // Compared as a short, the type of Context().NumOfRounds.
        QCOMPARE(Context().NumOfRounds, short(3));
        QCOMPARE(Context().TieBreakMethod, QStringLiteral("USGA"));
        QVERIFY(w.CheckForPlayers());
        QVERIFY(!w.CheckForTeams());
    }

    // A file that does not start as a database (an empty one included) is the damaged case. A
    // database that is not the program's (an empty one, or one of another program's tables) is
    // told as such, never by the engine's "no such table". Both name the file in the program's
    // words with the Help topic on restoring a backup; the program opens without a tournament
    // and leaves the file exactly as it was.
    void fileThatIsNotADatabase_data()
    {
        // The bytes written in place of the database file.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");  // what follows the file's name
        // Text for files that fail before the engine can read them as databases.
        const QString damaged = QStringLiteral(
            " could not be opened: the file is damaged or is not a database. You may be able to repair the database "
            "or restore a previous version from a backup by running the UTILITIES program. ");
        // Text for files the engine reads as databases but which lack the program's tables.
        const QString notOurs = QStringLiteral(
            " could not be opened: the file is a database, but not a Quillmere database. Put the club's Quillmere "
            "database in its place, from a backup if need be, then start the program again.");
        QTest::newRow("empty file") << QByteArray() << damaged;
        QTest::newRow("text file") << QByteArray("Club Cup\nAnn B\n") << damaged;
        QTest::newRow("shorter than a header") << QByteArray("SQLite format") << damaged;
        QByteArray junk;
        // A deterministic pattern of 8192 bytes, so that every run writes the same file.
        for (int i = 0; i < 8192; ++i) junk.append(char((i * 31 + 7) % 253));
        QTest::newRow("pages of junk") << junk << damaged;
        // Made by foreignDatabase with no statements, so it holds nothing but the engine's header.
        QTest::newRow("empty database") << foreignDatabase({}) << notOurs;
        QTest::newRow("another program's tables")
            << foreignDatabase({QStringLiteral("CREATE TABLE Orders(Id INTEGER PRIMARY KEY, Customer TEXT)"),
                                QStringLiteral("INSERT INTO Orders(Customer) VALUES ('Ann B')")})
            << notOurs;
    }

    // Overwrites the database with each row's bytes, loads, and expects one critical box naming
    // the file and linking to Help topic 12; the bytes must be unchanged afterwards.
    void fileThatIsNotADatabase()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        // Made with false and then overwritten below, so the program's own tables never reach the
        // file.
        test::TestDatabase db(false);
        QFile file(db.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QCOMPARE(boxes.calls.size(), 1);
        const MsgBoxCall& box = boxes.calls.first();
        QCOMPARE(box.title, QStringLiteral("Loading Main Screen"));
        QCOMPARE(Msg::icon(box.style), Msg::Critical);
        QCOMPARE(box.text, QStringLiteral("The database ") + db.databasePath() + told);
        QCOMPARE(box.helpTopic, 12);  // backing up and restoring the database
        QVERIFY(w.isVisible());
        // The failed file is left closed, so later items see no open database.
        QVERIFY(!Database::isOpen());
        for (QObject* o : tournamentItems(w)) QVERIFY(!enabled(o));
        for (QObject* o : alwaysItems(w)) QVERIFY(enabled(o));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        // A -wal file beside it would show that the program had opened the file for writing in WAL
        // mode.
        QVERIFY(!QFile::exists(db.databasePath() + QStringLiteral("-wal")));
    }

    // Another program holds the file locked: the program waits under the hourglass, then says
    // which file and why in a sentence, and writes nothing (the file keeps its journal mode).
    void databaseLockedByAnotherProgram()
    {
        // DELETE journal mode is set first: under it an exclusive transaction blocks readers too,
        // while in WAL mode readers would still get through.
        test::TestDatabase db;
        db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // Closes the program's connection so that only the second connection holds the file.
        Database::close();
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(db.databasePath());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // Holds the exclusive lock until the ROLLBACK below, so Load meets a locked file.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

            QList<MsgBoxCall> calls;
            bool hourglassAtTheBox = false;
            const MsgBoxHook previous = setMsgBoxHook([&](const MsgBoxCall& c) {
                calls << c;
                // Records whether the hourglass is showing at the moment the box appears, proving
                // that the wait happened under it.
                hourglassAtTheBox = HourglassShowing();
                return Msg::Ok;
            });
            frmMain w;
            w.Load(db.appFolder());
            // The hook is put back before any check, so an early return from a failed QCOMPARE
            // leaves no hook that refers to these locals.
            setMsgBoxHook(previous);
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first().title, QStringLiteral("Loading Main Screen"));
            QCOMPARE(calls.first().text,
                     QStringLiteral("The database ") + db.databasePath() +
                         QStringLiteral(" is in use by another program, which holds it locked. Close that program or "
                                        "wait until it is done, then try again. Nothing was written."));
            QVERIFY(hourglassAtTheBox);
            // Polled, because the hourglass may clear only once pending events have been
            // processed.
            QTRY_VERIFY(!HourglassShowing());
            QVERIFY(w.isVisible());
            for (QObject* o : tournamentItems(w)) QVERIFY(!enabled(o));
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            QVERIFY(lock.exec(QStringLiteral("PRAGMA journal_mode")) && lock.next());
            // Still "delete": the program changed neither the file nor its journal mode.
            QCOMPARE(lock.value(0).toString(), QStringLiteral("delete"));
        }
        // Called after the block, once other and lock are gone.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    // Without a database every tile and menu item that opens a screen or runs a tool says so
    // once, opens nothing, and the main window stays in view; the program goes on.
    void withoutADatabaseEveryItemSaysSoOnce_data()
    {
        // Ignored by the "missing" row, which deletes the file instead.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QByteArray junk;
        for (int i = 0; i < 4096; ++i) junk.append(char((i * 31 + 7) % 253));
        QTest::newRow("damaged") << junk << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty database") << foreignDatabase({}) << true;
        QTest::newRow("another program's database")
            << foreignDatabase({QStringLiteral("CREATE TABLE Orders(Id INTEGER PRIMARY KEY, Customer TEXT)")}) << true;
    }

    // For each failed start, every enabled tile and every Edit and Tools menu item shows one box
    // titled "Main" that names the database, and opens no window.
    void withoutADatabaseEveryItemSaysSoOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        test::TestDatabase db(false);
        // An empty data folder, so that a missing file is not found in the user's real data
        // folder.
        const EmptyDataFolder data;
        QFile file(db.databasePath());
        if (present) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
            file.close();
        } else {
            // Neither beside the program nor in the user's data folder, and no shipped copy to
            // make one from: the program names the data folder's file and makes none.
            QVERIFY(QFile::remove(db.databasePath()));
        }
        // A file that is present is named where it lies; a missing one is named at the data
        // folder's path.
        const QString named = present ? db.databasePath() : data.database();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QCOMPARE(boxes.calls.size(), 1);  // the start-up box
        QList<QObject*> items;
        // Enabled, visible tiles only; Exit is left out because it ends the program.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->isEnabled() && b->isVisible() && b != w.cmdExit) items << b;
        // Menu items are taken whether enabled or not; the disabled ones are checked to show
        // nothing.
        for (QMenu* menu : {w.mnuEdit, w.mnuTools})
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) items << a;
        // A floor on the count, so a search that found almost nothing cannot pass unnoticed.
        QVERIFY(items.size() >= 10);
        for (QObject* item : items) {
            boxes.calls.clear();
            use(item);
            // Neither a click on a disabled button nor trigger on a disabled action does anything,
            // so no box is expected.
            if (!enabled(item)) {
                QVERIFY2(boxes.calls.isEmpty(), qPrintable(item->objectName()));
                continue;
            }
            QCOMPARE(boxes.calls.size(), 1);
            QCOMPARE(boxes.calls.first().title, QStringLiteral("Main"));
            QCOMPARE(boxes.calls.first().text,
                     QStringLiteral("The database ") + named +
                         QStringLiteral(" could not be opened when the program started, so this cannot be done now. "
                                        "Mend or restore the file, then start the program again."));
            QVERIFY(w.isVisible());
            // Menus are top-level widgets in Qt, so they are allowed; any other visible top-level
            // window would be a screen that opened.
            for (QWidget* top : QApplication::topLevelWidgets())
                QVERIFY2(top == &w || !top->isVisible() || top->inherits("QMenu"), qPrintable(top->objectName()));
            QVERIFY(!HourglassShowing());
        }
        // The file is neither removed nor created, and nothing is made in the data folder.
        QCOMPARE(file.exists(), present);
        QVERIFY(!QFile::exists(data.database()));
        if (present) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    // A tile or menu item whose screen is not wired yet says so and opens nothing; once the
    // screen registers its opener the same tile opens it.
    void tileOfAScreenNotWiredSaysSo_data()
    {
        QTest::addColumn<QString>("screen");
        // Index into the items list built in the test.
        QTest::addColumn<int>("item");  // in the order of items() below
        QTest::newRow("golfers tile") << QString::fromLatin1(screens::Golfers) << 0;
        QTest::newRow("golfers menu") << QString::fromLatin1(screens::Golfers) << 1;
        QTest::newRow("tee times tile") << QString::fromLatin1(screens::TeeTimes) << 2;
        QTest::newRow("tee times menu") << QString::fromLatin1(screens::TeeTimes) << 3;
        QTest::newRow("reports tile") << QString::fromLatin1(screens::Reports) << 4;
        QTest::newRow("reports menu") << QString::fromLatin1(screens::Reports) << 5;
        QTest::newRow("export scorecards") << QString::fromLatin1(screens::ExportScorecards) << 6;
        QTest::newRow("import scorecards") << QString::fromLatin1(screens::ImportScorecards) << 7;
    }

    void tileOfAScreenNotWiredSaysSo()
    {
        QFETCH(QString, screen);
        QFETCH(int, item);
        test::TestDatabase db;
        currentTournament(db);
        Database::close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QVERIFY(boxes.calls.isEmpty());
        // The same order as the data rows: each screen's tile, then its menu item; the last two
        // are the scorecard tools.
        const QList<QObject*> items{w.cmdShowPlayers,     w.mnuEditGolfers,    w.cmdTeeOffSchedule,  w.mnuEditTeeTimes,
                                    w.cmdShowReports,     w.mnuEditReports,    w.mnuToolsFileExport, w.mnuToolsFileImport};
        QObject* target = items.at(item);
        // An empty opener function stands for a screen that is not wired.
        RegisterScreenOpener(screen, {});  // not wired
        use(target);
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY2(boxes.calls.first().text.contains(QStringLiteral("not available")), qPrintable(boxes.calls.first().text));
        QVERIFY(w.isVisible());

        QWidget opened;
        // The opener returns a local widget, and the main window hides once it is shown.
        RegisterScreenOpener(screen, [&](const ScreenArgs&) -> QWidget* { return &opened; });
        use(target);
        // Still one box: the wired opener shows none.
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(opened.isVisible());
        QVERIFY(!w.isVisible());
        // Clears the test opener before the program's own wiring is registered again, so later
        // tests see real screens.
        RegisterScreenOpener(screen, {});
        RegisterProgramScreens();  // the program's own wiring back
    }

    // With no file beside the program and an empty data folder, the start fails with the
    // unexpected-error box; the data folder's path becomes the database path, and no file is made
    // anywhere.
    void missingDatabase()
    {
        test::TestDatabase db(false);
        const EmptyDataFolder data;
        QFile::remove(db.databasePath());
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        expectFailedStart(w, boxes);
        QCOMPARE(Context().DatabasePath, data.database());
        QVERIFY(!QFile::exists(db.databasePath()));
        QVERIFY(!QFile::exists(data.database()));
    }

    // The settings row stops the loading at an empty field: the window shows no
    // tournament and its screens stay shut, also after a Quick Tour.
    void settingsRowWithAnEmptyField()
    {
        test::TestDatabase db;
        currentTournament(db);
        // A single NULL in the settings row is enough to stop the load.
        db.exec("UPDATE tblProgramINI SET CurrentGPT = NULL");
        Database::close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        expectFailedStart(w, boxes);

        // Cancelling the tour restores the tiles, but only those that were usable before it
        // started.
        w.mnuHelpQuickTour->trigger();
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(w.cmdShowCourses->isEnabled());
        for (QPushButton* b : {w.cmdShowPlayers, w.cmdFoursome, w.cmdTeeOffSchedule, w.cmdShowScores,
                               w.cmdShowReports, w.cmdShowPrizes})
            QVERIFY(!b->isEnabled());

        // A tournament committed later opens them again.
        w.SetTournamentItemsEnabled(true);
        // After the items are enabled, the next tour's Cancel leaves the players tile enabled.
        w.mnuHelpQuickTour->trigger();
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(w.cmdShowPlayers->isEnabled());
    }

    // A tournament with no golfers: the Foursome tile and the Scores menu item each show one
    // exclamation box under their own title, open nothing, and leave no hourglass.
    void gatesWithoutGolfers()
    {
        test::TestDatabase db;
        currentTournament(db);
        Database::close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        QTest::mouseClick(w.cmdFoursome, Qt::LeftButton);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].text, QStringLiteral("You must add golfers to the tournament first"));
        QCOMPARE(boxes.calls[0].title, QStringLiteral("Team and Foursome Editor"));
        QCOMPARE(Msg::icon(boxes.calls[0].style), Msg::Exclamation);
        QVERIFY(w.isVisible());
        w.mnuEditScores->trigger();
        QCOMPARE(boxes.calls.size(), 2);
        QCOMPARE(boxes.calls[1].text, QStringLiteral("You must add golfers to the tournament first"));
        QCOMPARE(boxes.calls[1].title, QStringLiteral("Scoring"));
        QVERIFY(!HourglassShowing());
    }

    // Round 2 is a scramble with team scoring, and its only team has no members, so scoring asks
    // for teams and opens the pairings screen instead.
    void oneBallRoundWithoutTeams()
    {
        test::TestDatabase db;
        currentTournament(db, 2);
        db.addGolfer("Club Cup", "Ann B", 2);
        db.exec("UPDATE tblTournamentScoring SET TeamScoringMethod='Scramble', Scramble=1 WHERE Round=2");
        // A team without members does not count.
        db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, NumOfMembers) VALUES ('Club Cup', 2, 1, 0)");
        db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Club Cup', 2, 1)");
        Database::close();
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        // Makes round 2 current, since the settings row says round 1.
        Context().LoadRoundSettings(2);
        QTest::mouseClick(w.cmdShowScores, Qt::LeftButton);
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].text, QStringLiteral("You must set up teams for round 2 first."));
        QCOMPARE(boxes.calls[0].title, QStringLiteral("Team Scoring"));
        // The pairings screen opens in place of the scorecards.
        frmFoursome* pairings = frmFoursome::instance();
        QVERIFY(pairings && pairings->isVisible());
        QVERIFY(w.isHidden());
        // Closed so that no screen stays open into the next test.
        pairings->close();

        // Goes through the connection that Load opened; a team with one member now counts.
        Database::exec("UPDATE tblTeam SET NumOfMembers = 1");
        QVERIFY(w.CheckForTeams());
    }

    // Steps 0 to 8 each show their own text and only their own tile's picture; the File and Help
    // menus, Exit and the help label are out of reach while the tour runs.
    void quickTour()
    {
        test::TestDatabase db(false);
        Boxes boxes;
        frmMain w;
        w.Load(db.appFolder());
        w.mnuHelpQuickTour->trigger();
        QVERIFY(!w.mnuFile->menuAction()->isEnabled());
        QVERIFY(!w.mnuHelp->menuAction()->isEnabled());
        QVERIFY(w.cmdExit->isHidden());
        QVERIFY(w.lblHelp->isHidden());
        QVERIFY(!w.cmdPrevious->isEnabled());
        QCOMPARE(w.lblQuickTour->text(), QuickTourText(0));
        QVERIFY(w.lblQuickTour->text().startsWith(QStringLiteral("STEP 1: Add golf course information, including par, handicap, and \n")));
        // Nine steps, indexed 0 to 8; Next is clicked eight times.
        for (int step = 0; step < 9; ++step) {
            if (step > 0) QTest::mouseClick(w.cmdNext, Qt::LeftButton);
            QCOMPARE(w.QuickTourStep, step);
            QCOMPARE(w.lblQuickTour->text(), QuickTourText(step));
            for (int t = 0; t < 9; ++t) QCOMPARE(w.Picture1[t]->isVisible(), t == step);
        }
        QCOMPARE(w.lblQuickTour->text(),
                 QStringLiteral("STEP 9 (optional): Type in the list of winners and their prizes to be \n"
                                "                            printed out as a list or individual labels."));
        QVERIFY(!w.cmdNext->isEnabled());
        QVERIFY(w.cmdPrevious->isEnabled());
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        // The loop ends on step 8, so one Previous gives 7 and enables Next again.
        QCOMPARE(w.QuickTourStep, 7);
        QVERIFY(w.cmdNext->isEnabled());
        QCOMPARE(w.lblQuickTour->text(), QStringLiteral("STEP 8: Print out the Pairings, Leaderboard and Skins results."));

        // Cancel brings back every tile and the hidden controls; without a tournament only the
        // first three tiles are usable.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        for (QFrame* tile : w.Picture1) QVERIFY(tile->isVisible());
        QVERIFY(w.cmdShowCourses->isEnabled() && w.cmdShowTournaments->isEnabled() && w.cmdShowMembers->isEnabled());
        for (QPushButton* b : {w.cmdShowPlayers, w.cmdFoursome, w.cmdTeeOffSchedule, w.cmdShowScores,
                               w.cmdShowReports, w.cmdShowPrizes})
            QVERIFY(!b->isEnabled());
        QVERIFY(w.mnuFile->menuAction()->isEnabled());
        QVERIFY(w.cmdExit->isVisible() && w.lblHelp->isVisible());
        QVERIFY(w.lblQuickTour->isHidden() && w.cmdNext->isHidden());
        QVERIFY(!w.mnuToolsClone->isEnabled());  // the menu items keep their own states
        QVERIFY(boxes.calls.isEmpty());
    }

    // With a current tournament, Cancel re-enables every tournament tile, even after a step has
    // been taken.
    void quickTourCancelWithATournament()
    {
        test::TestDatabase db;
        currentTournament(db);
        Database::close();
        frmMain w;
        w.Load(db.appFolder());
        w.mnuHelpQuickTour->trigger();
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        for (QPushButton* b : {w.cmdShowCourses, w.cmdShowPlayers, w.cmdFoursome, w.cmdTeeOffSchedule,
                               w.cmdShowScores, w.cmdShowReports, w.cmdShowPrizes})
            QVERIFY(b->isEnabled());
    }

    // Each Help menu item sends exactly one request through the hook; Contents names the help file
    // in the folder passed to Load.
    void helpMenu()
    {
        test::TestDatabase db(false);
        frmMain w;
        w.Load(db.appFolder());
        QList<HelpRequest> asked;
        const HelpHook previous = setHelpHook([&](const HelpRequest& r) { asked << r; });
        w.mnuHelpContents->trigger();
        w.mnuHelpSearch->trigger();
        w.mnuHelpUsingHelp->trigger();
        // Put back before the checks, so that a failed check does not leave a hook that refers to
        // asked.
        setHelpHook(previous);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[0].kind, HelpRequest::Contents);
        QCOMPARE(asked[0].file, db.appFolder() + "pelvor.hlp");
        QCOMPARE(asked[1].kind, HelpRequest::Search);
        QCOMPARE(asked[2].kind, HelpRequest::OnHelp);
        QCOMPARE(w.mnuHelpContents->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // F1 on the main window opens the contents; not while the Quick Tour runs.
    void f1OpensTheContents()
    {
        test::TestDatabase db(false);
        frmMain w;
        w.Load(db.appFolder());
        // Shortcuts reach only the active window, so the test waits until it is active.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QList<HelpRequest> asked;
        const HelpHook previous = setHelpHook([&](const HelpRequest& r) { asked << r; });
        QTest::keyClick(w.cmdShowCourses, Qt::Key_F1);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, HelpRequest::Contents);
        QCOMPARE(asked[0].file, db.appFolder() + "pelvor.hlp");
        w.mnuHelpQuickTour->trigger();
        QTest::keyClick(w.cmdNext, Qt::Key_F1);
        // Still one request: F1 during the tour is ignored.
        QCOMPARE(asked.size(), 1);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QTest::keyClick(w.cmdShowCourses, Qt::Key_F1);
        // After Cancel, F1 works again.
        QCOMPARE(asked.size(), 2);
        setHelpHook(previous);
    }

    // The About box is modal and blocks inside trigger, so its checks are queued with a zero timer
    // and run inside its event loop; the two passes show that it opens again after closing.
    void aboutBox()
    {
        test::TestDatabase db(false);
        frmMain w;
        w.Load(db.appFolder());
        QString version;
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<frmSplash*>(QApplication::activeModalWidget());
                QVERIFY(box);
                version = box->Label2[0]->text();
                QCOMPARE(box->height(), twips(3200));
                // Continue covers no line of the box's text.
                for (QLabel* line : box->Label2) {
                    const QRect text(line->geometry().topLeft(),
                                     QSize(line->fontMetrics().horizontalAdvance(line->text()), line->height()));
                    QVERIFY2(!text.intersects(box->cmdClose->geometry()), qPrintable(line->text()));
                }
                QTest::keyClick(box, Qt::Key_Escape);  // only Continue closes the box
                QVERIFY(box->isVisible());
                QTest::mouseClick(box->cmdClose, Qt::LeftButton);
            });
            // Returns only once Continue has closed the box; the version read inside is compared
            // here.
            w.mnuHelpAbout->trigger();
            QCOMPARE(version, QStringLiteral("Version: 4.0.0"));
        }
    }

    // The exit hook replaces the program's real ending; the tile and File Exit each call it once
    // and hide every window, this one included.
    void exitEndsTheProgram()
    {
        test::TestDatabase db(false);
        frmMain w;
        w.Load(db.appFolder());
        QWidget other;
        other.show();
        int ended = 0;
        // Counts the calls instead of ending the test process.
        frmMain::setExitHook([&] { ++ended; });
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QCOMPARE(ended, 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!other.isVisible());
        w.show();
        w.mnuFileExit->trigger();
        QCOMPARE(ended, 2);

        // The user's close box ends the program, also during the Quick Tour; a close by
        // code (or by the system) only closes the window.
        w.show();
        w.mnuHelpQuickTour->trigger();
        QCloseEvent byUser;
        // A spontaneous close event is treated as coming from the user.
        QSpontaneKeyEvent::setSpontaneous(&byUser);
        qApp->notify(&w, &byUser);  // delivered as the window system delivers it
        QCOMPARE(ended, 3);
        w.show();
        // A close by code is not spontaneous, so the count stays at 3.
        w.close();
        QCOMPARE(ended, 3);
        QVERIFY(!w.isVisible());
        // Cleared so that later tests do not call into this test's locals.
        frmMain::setExitHook({});
    }

    // Each tile shows its picture scaled to the tile, as the picture in pictures/ is (the window
    // reads the copy made at the tile's size in pictures/tiles/): a copy left behind by a changed
    // picture shows here.
    void tilesShowTheirPictures()
    {
        // Copies the program's pictures and their tile-sized copies, then compares each tile with
        // the whole picture scaled here.
        test::TestDatabase db(false);
        // The program's pictures beside the test's database, as they lie beside the program.
        for (const QString& sub : {QStringLiteral("pictures/"), QStringLiteral("pictures/tiles/")}) {
            QVERIFY(QDir().mkpath(db.appFolder() + sub));
            const QDir from(QStringLiteral(QUILLMERE_APP_DIR "/") + sub);
            for (const QString& file : from.entryList({QStringLiteral("*.png")}, QDir::Files))
                QVERIFY(QFile::copy(from.filePath(file), db.appFolder() + sub + file));
        }
        frmMain w;
        w.Load(db.appFolder());
        for (QFrame* tile : w.Picture1) {
            auto* image = tile->findChild<QLabel*>();
            const QString name = image->property("pictureName").toString();
            const QImage whole(QStringLiteral(QUILLMERE_APP_DIR "/pictures/") + name + QStringLiteral(".png"));
            QVERIFY2(!whole.isNull(), qPrintable(name));
            const QImage expected = whole.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                        .scaled(image->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown.size(), expected.size());
            int worst = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                    // The largest difference in any channel over every pixel; up to 2 is accepted
                    // for rounding between the two scalings.
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1: off by %2").arg(name).arg(worst)));
        }
    }

    // The program's style reads the icon of a bar's overflow button only when it is drawn: a
    // menu bar and a tool bar too narrow for their items show the button with the icon the
    // style underneath gives.
    void overflowButtonsShowTheirIcon()
    {
        // Constructing the window installs the program's style on the application, which is
        // checked to be a QProxyStyle.
        frmMain main;  // the program's style
        auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        QMainWindow w;
        QToolBar* bar = w.addToolBar(QStringLiteral("Tools"));
        for (int i = 0; i < 8; ++i) {
            w.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
            bar->addAction(QStringLiteral("Action %1").arg(i));
        }
        // At 160 by 120, eight menus and eight actions cannot fit, so both bars show their
        // overflow buttons.
        w.resize(160, 120);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Qt's object names for the menu bar's and tool bar's overflow buttons.
        for (const char* name : {"qt_menubar_ext_button", "qt_toolbar_ext_button"}) {
            auto* button = w.findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(button && button->isVisible(), name);
            // A vertical tool bar uses the vertical extension icon; the menu bar and a horizontal
            // bar use the horizontal one.
            const QStyle::StandardPixmap which = button->parentWidget() == bar && bar->orientation() == Qt::Vertical
                                                     ? QStyle::SP_ToolBarVerticalExtensionButton
                                                     : QStyle::SP_ToolBarHorizontalExtensionButton;
            const QIcon expected = style->baseStyle()->standardIcon(which);
            // The base style must supply a real icon, or the comparison below would pass
            // trivially.
            QVERIFY(!expected.pixmap(16).isNull());
            QVERIFY(!button->icon().isNull());
            // Both the image and the size must match those of the style underneath.
            QCOMPARE(button->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
            QCOMPARE(button->icon().actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16)));
        }
    }
};

QUILLMERE_TEST(MainWindowTest)
#include "frmmain_test.moc"
