// Where the club's database lies: beside the program when a copy of the program carries one,
// else in the user's data folder, made once from the shipped empty database; and no rebuild of
// the program ever writes it.
#include "app/databaseplace.h"
#include "app/frmmain.h"
#include "app/startread.h"
#include "faults.h"
#include "data/database.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "platform/services.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <functional>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillmere;

namespace {

const QString kShipped = QStringLiteral(QUILLMERE_SHIPPED_DB);

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A copy of the shipped database holding one course, as a club's database would after some work.
void makeClubDatabase(const QString& path, const QString& course)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    QVERIFY(QFile::copy(kShipped, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("club"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES (?, 4)")));
        q.addBindValue(course);
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("club"));
}

// Runs a program to its end; fails the test when it does not succeed.
void runToTheEnd(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    QVERIFY2(p.waitForStarted(), qPrintable(program));
    QVERIFY2(p.waitForFinished(20 * 60 * 1000), qPrintable(args.join(' ')));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(args.join(' ') + QStringLiteral("\n") + QString::fromLocal8Bit(p.readAll())));
}

// A copy of the shipped database at `path`, in the write-ahead mode the program leaves it in,
// holding `members` members that are only in its write-ahead log: the state of the files after
// the program was killed. The files are copied while the connection that wrote them is open.
void databaseKilledWithMembersInItsLog(const QString& path, int members)
{
    QTemporaryDir work;
    const QString live = work.filePath(QStringLiteral("pelvor4.mdb"));
    QVERIFY(QFile::copy(kShipped, live));
    QFile::setPermissions(live, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("killed"));
        db.setDatabaseName(live);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES (?)")));
        for (int i = 0; i < members; ++i) {
            q.addBindValue(QStringLiteral("Member %1").arg(i));
            QVERIFY(q.exec());
        }
        QDir().mkpath(QFileInfo(path).path());
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY(QFile::copy(live + suffix, path + suffix));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("killed"));
}

// Runs the statements on the file with a connection of its own, outside the program.
void sqlExec(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& sql : statements) QVERIFY2(q.exec(sql), qPrintable(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
}

// What a file shares with any other that this build brought up to date from a database of about
// its size: the version of its schema, its pages and its free pages.
QString fileFigures(const QString& path)
{
    QStringList figures;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("figures"));
        db.setDatabaseName(path);
        if (db.open()) {
            for (const char* pragma : {"schema_version", "page_count", "freelist_count"}) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))) && q.next())
                    figures << q.value(0).toString();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("figures"));
    return figures.join(QLatin1Char(':'));
}

int membersOf(const QString& path)
{
    int members = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM tblMember")) && q.next()) members = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return members;
}

// Another copy of the program working on a database: a child process that opens it as the
// program does and waits; killed, it ends without closing anything.
class OtherCopy {
public:
    explicit OtherCopy(const QString& path)
    {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            char opened = 'n';
            try {
                Database::open(path);
                opened = 'y';
            } catch (...) {
            }
            if (write(ready[1], &opened, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char opened = 'n';
        if (pid_ > 0 && read(ready[0], &opened, 1) == 1) opened_ = opened == 'y';
        close(ready[0]);
    }
    ~OtherCopy() { kill(); }
    bool opened() const { return opened_; }
    void kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool opened_ = false;
};

// A program folder with the club's database beside the program, for a copy of the program
// carried with its database.
QString programWithDatabase(const QTemporaryDir& dir, const QString& name)
{
    const QString app = dir.filePath(name) + QLatin1Char('/');
    makeClubDatabase(app + QStringLiteral("pelvor4.mdb"), QStringLiteral("Pine Valley"));
    return app;
}

// A program folder with the shipped empty database and no database of the club's, and the
// user's data folder under `dataHome` (XDG_DATA_HOME) while it lives: a first start.
class FreshInstall {
public:
    FreshInstall(const QTemporaryDir& dir, const QString& dataHome)
        : previous_(qgetenv("XDG_DATA_HOME")), app(dir.filePath(QStringLiteral("program")) + QLatin1Char('/'))
    {
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        QDir().mkpath(app + QStringLiteral("shipped"));
        QFile::copy(kShipped, app + QStringLiteral("shipped/pelvor4.mdb"));
    }
    ~FreshInstall() { qputenv("XDG_DATA_HOME", previous_); }
    FreshInstall(const FreshInstall&) = delete;
    FreshInstall& operator=(const FreshInstall&) = delete;

private:
    QByteArray previous_;

public:
    const QString app;  // ends in "/"
};


// A program folder in `dir` with a database of an earlier version (the fixture) beside the
// program; the folder, ending in "/".
QString programWithOlderDatabase(const QTemporaryDir& dir, const QString& fixture)
{
    const QString app = dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
    QDir().mkpath(app);
    QFile::copy(fixture, app + QStringLiteral("pelvor4.mdb"));
    QFile::setPermissions(app + QStringLiteral("pelvor4.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    return app;
}

// A box of the main window: its title, its text, and the part of the topic on the database that
// its Help button opens.
void checkBox(const MsgBoxCall& call, const QString& title, const QString& text, const char* section)
{
    QCOMPARE(call.text, text);
    QCOMPARE(call.title, title);
    QCOMPARE(call.helpTopic, kRestoreHelpTopic);
    QCOMPARE(call.helpSection, QString::fromLatin1(section));
}

// The sentence of a start on a database that another copy of the program works on.
QString secondCopySentence(const QString& path)
{
    return QStringLiteral("The database %1 is open in another Quillmere window. Work on in that window, or close it "
                          "and start the program again. Two copies of the program on one database would write over "
                          "each other's work, so this one ends without opening it.")
        .arg(QDir::toNativeSeparators(path));
}

// What the start tells of the database it placed and opened: its failure's text, or "opened".
QString startFailure(const QString& app, const QString& data)
{
    const OpenedDatabase opened = PlaceAndOpenDatabase(app, data);
    if (!opened.failure) return QStringLiteral("opened");
    try {
        std::rethrow_exception(opened.failure);
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}
}  // namespace

class DatabasePlaceTest : public QObject {
    Q_OBJECT
private slots:
    // As the program's start does, also in the children that stand for a start.
    void initTestCase() { InstallUpgradedRoundsWork(); }
    void init()
    {
        Context().Reset();
        Database::close();
    }

    // Which file the program works on, and what it makes: only ever a copy of the shipped file
    // where none was, and never over a file that is there.
    void placeOfTheDatabase_data()
    {
        QTest::addColumn<bool>("beside");     // a pelvor4.mdb in the program's folder
        QTest::addColumn<bool>("inData");     // a pelvor4.mdb in the user's data folder
        QTest::addColumn<bool>("shipped");    // the shipped empty database in the program's folder
        QTest::addColumn<QString>("chosen");  // "beside", "data"
        QTest::addColumn<bool>("seeded");
        QTest::newRow("a program folder carried with its database") << true << true << true << "beside" << false;
        QTest::newRow("the user's database") << false << true << true << "data" << false;
        QTest::newRow("first start: a copy of the shipped file") << false << false << true << "data" << true;
        QTest::newRow("no shipped file: nothing made") << false << false << false << "data" << false;
    }
    void placeOfTheDatabase()
    {
        QFETCH(bool, beside);
        QFETCH(bool, inData);
        QFETCH(bool, shipped);
        QFETCH(QString, chosen);
        QFETCH(bool, seeded);
        QTemporaryDir dir;
        const QString app = dir.filePath(QStringLiteral("program"));
        const QString data = dir.filePath(QStringLiteral("data/Quillmere"));
        QDir().mkpath(app);
        const QByteArray besideBytes("beside the program"), dataBytes("the user's own");
        if (beside) writeFile(app + QStringLiteral("/pelvor4.mdb"), besideBytes);
        if (inData) writeFile(data + QStringLiteral("/pelvor4.mdb"), dataBytes);
        if (shipped) {
            QDir().mkpath(app + QStringLiteral("/shipped"));
            QVERIFY(QFile::copy(kShipped, app + QStringLiteral("/shipped/pelvor4.mdb")));
        }

        const DatabasePlace place = PlaceDatabase(app, data);
        QCOMPARE(place.path, chosen == QLatin1String("beside") ? app + QStringLiteral("/pelvor4.mdb")
                                                                : data + QStringLiteral("/pelvor4.mdb"));
        QCOMPARE(place.seeded, seeded);
        if (beside) QCOMPARE(test::FileBytes(app + QStringLiteral("/pelvor4.mdb")), besideBytes);
        else QVERIFY(!QFile::exists(app + QStringLiteral("/pelvor4.mdb")));
        if (inData) QCOMPARE(test::FileBytes(data + QStringLiteral("/pelvor4.mdb")), dataBytes);
        else if (seeded) {
            QCOMPARE(test::FileBytes(place.path), test::FileBytes(kShipped));
            QVERIFY(QFileInfo(place.path).isWritable());
        } else QVERIFY(!QFile::exists(data + QStringLiteral("/pelvor4.mdb")));
        if (shipped) QCOMPARE(test::FileBytes(app + QStringLiteral("/shipped/pelvor4.mdb")), test::FileBytes(kShipped));
        QCOMPARE(QDir(data).entryList(QDir::Files).filter(QStringLiteral(".part")), QStringList());
    }

    // A first start copies under a name of its own: another start's copy in progress beside the
    // database (under the name an earlier build used) is neither removed nor taken for the
    // database, and nothing of this start's copy is left.
    void firstStartLeavesAnotherStartsCopyAlone()
    {
        QTemporaryDir dir;
        const QString app = dir.filePath(QStringLiteral("program"));
        const QString data = dir.filePath(QStringLiteral("data/Quillmere"));
        QDir().mkpath(app + QStringLiteral("/shipped"));
        QVERIFY(QFile::copy(kShipped, app + QStringLiteral("/shipped/pelvor4.mdb")));
        const QString others = data + QStringLiteral("/pelvor4.mdb.part");
        const QByteArray half("half of another start's copy");
        writeFile(others, half);

        const DatabasePlace place = PlaceDatabase(app, data);
        QVERIFY(place.seeded);
        QCOMPARE(test::FileBytes(place.path), test::FileBytes(kShipped));
        QCOMPARE(test::FileBytes(others), half);
        QCOMPARE(QDir(data).entryList(QDir::Files).filter(QStringLiteral(".part")), QStringList{QStringLiteral("pelvor4.mdb.part")});
    }

    // As a new user: the first start makes the database in the data folder; the work done there
    // is found again by the next start, which makes nothing.
    void firstStartThenWorkThenStartAgain()
    {
        QTemporaryDir dir;
        const FreshInstall install(dir, dir.filePath(QStringLiteral("data")));
        const QString& app = install.app;
        const QString expected = dir.filePath(QStringLiteral("data/Quillmere/pelvor4.mdb"));
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            w.Load(app);
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(Context().DatabasePath, expected);
            QVERIFY(w.Place().seeded);
            QCOMPARE(Context().CurrentTournament, QStringLiteral("NoTournaments"));
            Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES (?, 4)"),
                           {QStringLiteral("Pine Valley")});
            Database::close();
        }
        Context().Reset();
        {
            frmMain w;
            w.Load(app);
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(Context().DatabasePath, expected);
            QVERIFY(!w.Place().seeded);
            QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblCourse")).toInt(), 1);
            Database::close();
        }
        QVERIFY(!QFile::exists(app + QStringLiteral("pelvor4.mdb")));
    }

    // One copy of the program works on a database at a time. A second start on the same file
    // says so and ends without opening it; a database in another folder opens beside it; once
    // the first copy has ended, even killed without releasing anything, the file opens again.
    // The same when the start reads the database on another core, as the program does, and the
    // window then works on it.
    void oneCopyOfTheProgramPerDatabase_data()
    {
        QTest::addColumn<bool>("aside");
        QTest::newRow("read by the window") << false;
        QTest::newRow("read on another core while the window is built") << true;
    }
    void oneCopyOfTheProgramPerDatabase()
    {
        QFETCH(bool, aside);
        const auto load = [aside](frmMain& w, const QString& app) {
            return aside ? w.Load(app, ReadAtStartAside(app, UserDataFolder())) : w.Load(app);
        };
        QTemporaryDir dir;
        const QString first = programWithDatabase(dir, QStringLiteral("first"));
        const QString second = programWithDatabase(dir, QStringLiteral("second"));
        const QString path = first + QStringLiteral("pelvor4.mdb");
        OtherCopy other(path);
        QVERIFY(other.opened());
        test::MsgBoxRecorder boxes;
        int ended = 0;
        frmMain::setExitHook([&] { ++ended; });
        const std::unique_ptr<int, void (*)(int*)> unhook(&ended, [](int*) { frmMain::setExitHook({}); });
        {
            frmMain w;
            QVERIFY(load(w, second));
            QCOMPARE(boxes.count(), 0);
            QVERIFY(Database::isOpen());
            Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES (?, 4)"),
                           {QStringLiteral("Oak Hill")});
            QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblCourse")).toInt(), 2);
        }
        Database::close();
        Context().Reset();
        {
            frmMain w;
            QVERIFY(!load(w, first));
            QCOMPARE(ended, 1);
            QVERIFY(!w.isVisible());
            QVERIFY(!Database::isOpen());
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.calls.first().text, secondCopySentence(path));
        }
        other.kill();
        Context().Reset();
        {
            frmMain w;
            QVERIFY(load(w, first));
            QCOMPARE(boxes.count(), 1);
            QVERIFY(Database::isOpen());
            QCOMPARE(Database::scalar(QStringLiteral("SELECT CourseName FROM tblCourse")).toString(),
                     QStringLiteral("Pine Valley"));
        }
        Database::close();
    }

    // A copy of the program whose database is a link to the file another copy works on (a
    // symbolic link to the file or its folder, or a hard link), and the other way round, is
    // refused as a second copy on that file: with one owner, no save writes over another's.
    void linkToADatabaseAnotherCopyHolds_data()
    {
        QTest::addColumn<QString>("link");    // "symbolic", "hard", "folder"
        QTest::addColumn<bool>("otherByLink");  // the other copy reached the file by the link
        for (const char* link : {"symbolic", "hard", "folder"}) {
            QTest::addRow("%s link to the file the other copy holds", link) << QString::fromLatin1(link) << false;
            QTest::addRow("the other copy holds the file by a %s link", link) << QString::fromLatin1(link) << true;
        }
    }
    void linkToADatabaseAnotherCopyHolds()
    {
        QFETCH(QString, link);
        QFETCH(bool, otherByLink);
        QTemporaryDir dir;
        const QString first = programWithDatabase(dir, QStringLiteral("first"));
        const QString real = first + QStringLiteral("pelvor4.mdb");
        QString second = dir.filePath(QStringLiteral("second")) + QLatin1Char('/');
        if (link == QLatin1String("folder")) {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("first")), dir.filePath(QStringLiteral("second"))));
        } else {
            QDir().mkpath(second);
            const QByteArray from = QFile::encodeName(real), to = QFile::encodeName(second + QStringLiteral("pelvor4.mdb"));
            QCOMPARE(link == QLatin1String("hard") ? ::link(from.constData(), to.constData())
                                                   : ::symlink(from.constData(), to.constData()),
                     0);
        }
        const QString linked = second + QStringLiteral("pelvor4.mdb");
        // The lock file of a copy that reached the file by a symbolic link lies beside the file
        // itself, where every other name of it finds it; none lies beside the link.
        const auto lockFileBesideTheFile = [&] {
            if (link != QLatin1String("symbolic")) return;
            QVERIFY(QFile::exists(real + QStringLiteral(".lock")));
            QVERIFY(!QFileInfo(linked + QStringLiteral(".lock")).exists());
        };
        OtherCopy other(otherByLink ? linked : real);
        QVERIFY(other.opened());
        if (otherByLink) lockFileBesideTheFile();
        const QString refused = otherByLink ? first : second;
        test::MsgBoxRecorder boxes;
        int ended = 0;
        frmMain::setExitHook([&] { ++ended; });
        const std::unique_ptr<int, void (*)(int*)> unhook(&ended, [](int*) { frmMain::setExitHook({}); });
        {
            frmMain w;
            QVERIFY(!w.Load(refused));
            QCOMPARE(ended, 1);
            QVERIFY(!Database::isOpen());
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.calls.first().text, secondCopySentence(refused + QStringLiteral("pelvor4.mdb")));
            QCOMPARE(boxes.calls.first().helpTopic, kRestoreHelpTopic);
            QCOMPARE(boxes.calls.first().helpSection, QStringLiteral("one-copy"));
        }
        other.kill();
        Context().Reset();
        {
            frmMain w;
            QVERIFY(w.Load(refused));
            QCOMPARE(boxes.count(), 1);
            QVERIFY(Database::isOpen());
            lockFileBesideTheFile();
        }
        Database::close();
    }

    // Each failure of a start is told by its cause, in the program's words, with what to do: a
    // data folder that is there but not writable and a full disk at the first start, a full disk
    // at a later start (the engine calls it a failed write), and a folder whose file system cannot
    // lock files. The window shows the sentence with the Help button.
    void startFailuresToldByTheirCause_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("first start, a data folder that is not writable") << "read-only";
        QTest::newRow("first start, a full disk") << "full";
        QTest::newRow("first start, a disk with room for the empty database alone") << "room for the file";
        QTest::newRow("a later start, a full disk") << "full later";
        QTest::newRow("a later start on a database to bring up to date, a full disk") << "full upgrade";
        // A database of an earlier build, in write-ahead mode as the program leaves it: room for the
        // copy kept before the upgrade, and the disk fills while the upgrade writes its log.
        QTest::newRow("a later start, the disk filling during the upgrade") << "full during upgrade";
        // A crash's log moved with the database and its index not (as ./run's move leaves them).
        QTest::newRow("a later start, a full disk, a log without its index") << "full with log";
    }
    void startFailuresToldByTheirCause()
    {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const FreshInstall install(dir, dir.filePath(QStringLiteral("data")));
        const QString data = dir.filePath(QStringLiteral("data/Quillmere"));
        const QString path = data + QStringLiteral("/pelvor4.mdb");
        QDir().mkpath(data);
        const bool first = failure == QLatin1String("read-only") || failure == QLatin1String("full") ||
                           failure == QLatin1String("room for the file");
        const bool later = !first;
        const QString club = dir.filePath(QStringLiteral("club.mdb"));
        if (failure.contains(QLatin1String("upgrade"))) {
            QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
            QVERIFY(QFile::copy(fixture, club));
            QFile::setPermissions(club, QFile::ReadOwner | QFile::WriteOwner);
            if (failure == QLatin1String("full during upgrade")) sqlExec(club, {QStringLiteral("PRAGMA journal_mode=WAL")});
        } else if (later) {
            // As the program leaves it: in write-ahead mode, without its log.
            makeClubDatabase(club, QStringLiteral("Pine Valley"));
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
                db.setDatabaseName(club);
                QVERIFY(db.open());
                QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("wal"));
            if (failure == QLatin1String("full with log")) {
                databaseKilledWithMembersInItsLog(club + QStringLiteral(".killed"), 3);
                QVERIFY(QFile::remove(club));
                QVERIFY(QFile::rename(club + QStringLiteral(".killed"), club));
                QVERIFY(QFile::rename(club + QStringLiteral(".killed-wal"), club + QStringLiteral("-wal")));
                QFile::remove(club + QStringLiteral(".killed-shm"));
            }
        }
        // The room left: none, or for the empty database alone, or during the upgrade for the
        // log's index and the copy kept first, and little more.
        qint64 room = 0;
        if (failure == QLatin1String("room for the file")) room = QFileInfo(kShipped).size();
        if (failure == QLatin1String("full during upgrade")) room = 32768 + QFileInfo(club).size() + 16384;
        // What the start leaves in the data folder follows its text.
        const QString result = test::OnOwnFileSystem(
            data, failure == QLatin1String("read-only"),
            [&] {
                if (!later) return;
                QFile::copy(club, path);
                if (QFile::exists(club + QStringLiteral("-wal")))
                    QFile::copy(club + QStringLiteral("-wal"), path + QStringLiteral("-wal"));
            },
            [&] {
                const QString text = startFailure(install.app, data);
                QStringList left = QDir(data).entryList(QDir::Files | QDir::Hidden);
                left.removeAll(QStringLiteral("filler"));
                return text + QStringLiteral("\nleft: ") + left.join(QLatin1Char(' '));
            },
            room);
        if (result == QLatin1String("skip")) QSKIP("this system gives a process no file system of its own");
        const QString told = result.section(QStringLiteral("\nleft: "), 0, 0);
        const QString left = result.section(QStringLiteral("\nleft: "), 1);
        // A first start that could not make the database leaves nothing of its attempt; a later
        // one leaves the database as it was, with no empty log or index of its attempt beside it.
        QCOMPARE(left, first                                     ? QString()
                       : failure == QLatin1String("full with log") ? QStringLiteral("pelvor4.mdb pelvor4.mdb-wal")
                                                                   : QStringLiteral("pelvor4.mdb"));
        const QString file = QDir::toNativeSeparators(path);
        if (failure == QLatin1String("read-only"))
            QCOMPARE(told, QStringLiteral("The database %1 could not be made on this first start from the empty "
                                          "database that comes with the program: the folder %2 is not writable. Make "
                                          "it writable, or set the environment variable XDG_DATA_HOME to a folder you "
                                          "may write to, then start the program again.")
                               .arg(file, QDir::toNativeSeparators(data)));
        else if (!later)
            // Room for the copy and none for the engine's files beside it is told alike.
            QCOMPARE(told, QStringLiteral("The database %1 could not be made on this first start from the empty "
                                          "database that comes with the program: the disk that holds the folder %2 is "
                                          "full. Free at least %3 MB on it, or set the environment variable "
                                          "XDG_DATA_HOME to a folder on a disk with room, then start the program "
                                          "again.")
                               .arg(file, QDir::toNativeSeparators(data))
                               .arg((QFileInfo(kShipped).size() + 2 * (1 << 20) + 999999) / 1000000));
        else if (failure == QLatin1String("full later") || failure == QLatin1String("full with log"))
            QCOMPARE(told, QStringLiteral("The disk that holds the database %1 is full. Make room on it, then try "
                                          "again. Nothing was written.")
                               .arg(file));
        else if (failure == QLatin1String("full during upgrade"))
            QCOMPARE(told, QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be "
                                          "brought up to date, but the disk that holds it is full. Nothing was "
                                          "changed. Make room on the disk, then start the program again.")
                               .arg(file));
        else
            QCOMPARE(told, QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be "
                                          "brought up to date, but the disk that holds it is full, so a copy of it as "
                                          "it is could not be kept first. Nothing was changed. Make room on the disk, "
                                          "then start the program again.")
                               .arg(file));
    }

    // A folder whose file system cannot lock files: the start says so and what to do, in the
    // window's box with its Help button, and opens nothing.
    void fileSystemThatCannotLock()
    {
        QTemporaryDir dir;
        const QString app = programWithDatabase(dir, QStringLiteral("program"));
        test::MsgBoxRecorder boxes;
        Database::failLocksWith(ENOLCK);
        const std::unique_ptr<test::MsgBoxRecorder, void (*)(test::MsgBoxRecorder*)> unfail(
            &boxes, [](test::MsgBoxRecorder*) { Database::failLocksWith(0); });
        frmMain w;
        w.Load(app);
        QVERIFY(!Database::isOpen());
        QCOMPARE(boxes.count(), 1);
        checkBox(boxes.calls.first(), QStringLiteral("Loading Main Screen"),
                 QStringLiteral("The database %1 cannot be opened: the file system of its folder cannot lock files, so "
                                "the program cannot make sure that no other copy of it works on the database at the "
                                "same time. Keep the database on a disk of this computer (in the data folder, or "
                                "beside the program in a copy of the program's folder), then start the program again. "
                                "Nothing was written.")
                     .arg(QDir::toNativeSeparators(app + QStringLiteral("pelvor4.mdb"))),
                 "start-up");
        // The terminal is told that the database could not be opened, not that the program works on it.
        QCOMPARE(w.StartReport(), QStringLiteral("Quillmere could not open the database %1: its window says why and "
                                                 "what to do.\n")
                                      .arg(QDir::toNativeSeparators(app + QStringLiteral("pelvor4.mdb"))));
        // No lock file is left of a start that could not lock.
        QCOMPARE(QDir(app).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pelvor4.mdb")});
        // The file is whole: a screen asked for sends the user back to what the start named, not
        // to mend or restore the file.
        boxes.calls.clear();
        w.cmdShowCourses->click();
        QCOMPARE(boxes.count(), 1);
        checkBox(boxes.calls.first(), QStringLiteral("Main"),
                 QStringLiteral("The database %1 could not be opened when the program started, so this cannot be done "
                                "now. Put right what the message at start-up named (the Help button opens the part of "
                                "the Help that tells of it), then start the program again.")
                     .arg(QDir::toNativeSeparators(app + QStringLiteral("pelvor4.mdb"))),
                 "start-up");
    }

    // A lock file left in a shared folder by another user's copy that crashed, which this user
    // may not write: its lock is taken through a read-only open, and the database opens.
    void lockFileLeftByAnotherUser()
    {
        QTemporaryDir dir;
        const QString app = programWithDatabase(dir, QStringLiteral("shared"));
        const QString path = app + QStringLiteral("pelvor4.mdb");
        writeFile(path + QStringLiteral(".lock"), "4242\nquillmere\nanother-computer\n");
        QFile::setPermissions(path + QStringLiteral(".lock"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                              QFile::ExeOther;
        QFile::setPermissions(dir.path(), everyone);
        QFile::setPermissions(app, everyone);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                        QFile::ReadOther | QFile::WriteOther);
        const QString told = test::InChildProcess([&]() -> QByteArray {
            // The superuser may write every file: the other user is played by "nobody".
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "could not become another user";
            try {
                Database::open(path);
            } catch (const DbError& e) {
                return e.text().toUtf8();
            }
            return "opened";
        });
        QCOMPARE(told, QStringLiteral("opened"));
    }

    // A database of an earlier version with a card whose golfer was lost before (left so by an
    // edit outside the program, or a rescue): the first start brings it up to date, says so in the
    // window once, naming its copy and the card kept, and keeps one copy; the next start says
    // nothing and makes no copy.
    void olderDatabaseWithALostRowIsUpgradedOnce()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString app = programWithOlderDatabase(dir, fixture);
        const QString path = app + QStringLiteral("pelvor4.mdb");
        QVERIFY(QFile::exists(path));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lost"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, "
                                                      "RoundNumber) VALUES ('Lost Open', 'Ann Lost', 1)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lost"));
        const auto copies = [&] {
            return QDir(app).entryList({QStringLiteral("pelvor4-before-upgrade-*")}, QDir::Files);
        };
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            QVERIFY(w.Load(app));
            QVERIFY(Database::isOpen());
            QCOMPARE(copies().size(), 1);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.calls.first().text,
                     QStringLiteral("The database %1 was made by an earlier version of Quillmere and has been brought "
                                    "up to date for this one, keeping every row. A copy of it as it was is kept as %2: "
                                    "keep it until you are sure of this version. Some rows already referred to rows "
                                    "that are not there (1 card whose golfer is not there), left so by an edit outside "
                                    "the program or by a rescue. They were kept as they were, as the earlier version "
                                    "had them.")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(app + copies().constFirst())));
            QCOMPARE(boxes.calls.first().style, Msg::Information);
            QCOMPARE(boxes.calls.first().helpTopic, kRestoreHelpTopic);
            QCOMPARE(boxes.calls.first().helpSection, QStringLiteral("versions"));
            QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblRoundScores WHERE GolfersName = ?"),
                                      {QStringLiteral("Ann Lost")})
                         .toInt(),
                     1);
        }
        Database::close();
        Context().Reset();
        {
            frmMain w;
            QVERIFY(w.Load(app));
            QVERIFY(Database::isOpen());
            QCOMPARE(boxes.count(), 1);
        }
        Database::close();
        QCOMPARE(copies().size(), 1);
    }

    // A start that brought the database up to date and was cut short after the upgrade was
    // committed, before it could say so: the next start says so once, naming the copy.
    void upgradeCutShortBeforeItWasToldIsToldNextStart()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString app = programWithOlderDatabase(dir, fixture);
        const QString path = app + QStringLiteral("pelvor4.mdb");
        QVERIFY(QFile::exists(path));
        const QString copy = test::InChildProcess([&]() -> QByteArray {
            try {
                Database::open(path);
            } catch (const DbError& e) {
                return "failed: " + e.text().toUtf8();
            }
            // Ends here, as a kill would, with nothing told.
            return Database::keptCopy().toUtf8();
        });
        QVERIFY2(QFileInfo(copy).isFile(), qPrintable(copy));
        test::MsgBoxRecorder boxes;
        for (int start = 1; start <= 2; ++start) {
            Context().Reset();
            frmMain w;
            QVERIFY(w.Load(app));
            QVERIFY(Database::isOpen());
            QCOMPARE(w.StartReport(),
                     QStringLiteral("Quillmere works on the database %1\n").arg(QDir::toNativeSeparators(path)) +
                         (start == 1 ? QStringLiteral("The database was brought up to date for this version of the "
                                                      "program; a copy of it as it was is kept as %1\n")
                                           .arg(QDir::toNativeSeparators(copy))
                                     : QString()));
            Database::close();
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.calls.first().text,
                 QStringLiteral("The database %1 was made by an earlier version of Quillmere and was brought up to "
                                "date for this one, keeping every row, when the program last started; that start was "
                                "cut short before it could say so. A copy of it as it was is kept as %2: keep it until "
                                "you are sure of this version.")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy)));
        QCOMPARE(boxes.calls.first().helpSection, QStringLiteral("versions"));
        QCOMPARE(QDir(app).entryList({QStringLiteral("pelvor4-before-upgrade-*")}, QDir::Files).size(), 1);
    }

    // A start that brought the database up to date was cut short before it could say so, and the
    // user then put another database in its place: a backup restored, as the Help says (the file
    // moved out with its log, the other copied in), or a backup copied over the file, which keeps
    // its inode and the time it was made. What the mark of the untold upgrade says belongs to the
    // file as the upgrade left it: the next start tells nothing of an upgrade, nor prints it, and
    // the mark goes.
    void untoldUpgradeOfAFileSinceReplaced_data()
    {
        QTest::addColumn<QString>("replaced");
        QTest::newRow("the file moved out, a backup put in its place") << "moved out";
        QTest::newRow("a backup copied over the file") << "copied over";
        // A backup of the same database with a member more, brought up to date by this build as
        // well: the same version of the schema, the same pages and free pages as the file.
        QTest::newRow("a backup upgraded alike copied over the file") << "upgraded alike";
    }
    void untoldUpgradeOfAFileSinceReplaced()
    {
        QFETCH(QString, replaced);
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString app = programWithOlderDatabase(dir, fixture);
        const QString path = app + QStringLiteral("pelvor4.mdb");
        const QString copy = test::InChildProcess([&]() -> QByteArray {
            try {
                Database::open(path);
            } catch (const DbError& e) {
                return "failed: " + e.text().toUtf8();
            }
            return Database::keptCopy().toUtf8();  // ends here, as a kill would, with nothing told
        });
        QVERIFY2(QFileInfo(copy).isFile(), qPrintable(copy));
        QVERIFY(QFile::exists(path + QStringLiteral(".upgraded")));
        const QString movedOut = dir.filePath(QStringLiteral("pelvor4-upgraded.mdb"));
        for (const char* log : {"-wal", "-shm"})
            if (QFile::exists(path + QLatin1String(log))) QVERIFY(QFile::rename(path + QLatin1String(log), movedOut + QLatin1String(log)));
        if (replaced != QLatin1String("moved out")) {
            const QString backup = dir.filePath(QStringLiteral("backup/pelvor4.mdb"));
            if (replaced == QLatin1String("copied over")) {
                makeClubDatabase(backup, QStringLiteral("Oak Hill"));
            } else {
                QDir().mkpath(QFileInfo(backup).path());
                QVERIFY(QFile::copy(fixture, backup));
                QFile::setPermissions(backup, QFile::ReadOwner | QFile::WriteOwner);
                sqlExec(backup, {QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Oak Hill')")});
                const QString upgraded = test::InChildProcess([&]() -> QByteArray {
                    try {
                        Database::open(backup);
                    } catch (const DbError& e) {
                        return "failed: " + e.text().toUtf8();
                    }
                    Database::upgradeTold();
                    Database::close();
                    return "upgraded";
                });
                QCOMPARE(upgraded, QStringLiteral("upgraded"));
                QCOMPARE(fileFigures(backup), fileFigures(path));
            }
            struct stat before {}, after {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
            QFile over(path);
            QVERIFY(over.open(QIODevice::ReadWrite | QIODevice::Truncate));
            QVERIFY(over.write(test::FileBytes(backup)) == QFileInfo(backup).size());
            over.close();
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
        } else {
            QVERIFY(QFile::rename(path, movedOut));
            makeClubDatabase(path, QStringLiteral("Oak Hill"));
        }
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            QVERIFY(w.Load(app));
            QVERIFY(Database::isOpen());
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(w.StartReport(),
                     QStringLiteral("Quillmere works on the database %1\n").arg(QDir::toNativeSeparators(path)));
            QCOMPARE(Database::scalar(replaced == QLatin1String("upgraded alike")
                                          ? QStringLiteral("SELECT GolfersName FROM tblMember WHERE GolfersName = 'Oak Hill'")
                                          : QStringLiteral("SELECT CourseName FROM tblCourse"))
                         .toString(),
                     QStringLiteral("Oak Hill"));
        }
        Database::close();
        QVERIFY(!QFile::exists(path + QStringLiteral(".upgraded")));
        QVERIFY(QFile::exists(copy));
    }

    // The program was killed with changes only in its write-ahead log, and the user started
    // afresh by moving pelvor4.mdb out. The next start makes an empty database, and the log, which
    // is the old file's, is kept aside under a dated name, where with the old file beside it
    // under the matching name it still gives that file's work.
    void firstStartBesideALeftoverLog()
    {
        QTemporaryDir dir;
        const FreshInstall install(dir, dir.filePath(QStringLiteral("data")));
        const QString& app = install.app;
        const QString data = dir.filePath(QStringLiteral("data/Quillmere"));
        const QString path = data + QStringLiteral("/pelvor4.mdb");
        databaseKilledWithMembersInItsLog(path, 24);
        const QByteArray log = test::FileBytes(path + QStringLiteral("-wal"));
        QVERIFY(log.size() > 0);
        const QString movedOut = dir.filePath(QStringLiteral("pelvor4-old.mdb"));
        QVERIFY(QFile::rename(path, movedOut));

        test::MsgBoxRecorder boxes;
        QStringList setAside;
        {
            frmMain w;
            QVERIFY(w.Load(app));
            QCOMPARE(boxes.count(), 0);
            QVERIFY(w.Place().seeded);
            QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblMember")).toInt(), 0);
            setAside = w.Place().setAside;
            // The terminal is told of the log and of its index, each by what it is.
            QStringList told;
            for (const QString& line : w.StartReport().split(QLatin1Char('\n')))
                if (line.contains(QStringLiteral(" was moved aside to ")))
                    told << line.section(QStringLiteral(" was moved aside to "), 0, 0);
            told.sort();
            QCOMPARE(told, (QStringList{QStringLiteral("A write-ahead file left without its database"),
                                        QStringLiteral("The index of a write-ahead file left without its database")}));
            Database::close();
        }
        Context().Reset();
        const QStringList aside = QDir(data).entryList({QStringLiteral("pelvor4-leftover-*.mdb-wal")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(QDir(data).entryList({QStringLiteral("pelvor4-leftover-*.mdb-shm")}, QDir::Files).size(), 1);
        QCOMPARE(setAside.size(), 2);
        QVERIFY(setAside.contains(data + QLatin1Char('/') + aside.first()));
        QCOMPARE(test::FileBytes(data + QLatin1Char('/') + aside.first()), log);
        QCOMPARE(membersOf(path), 0);
        // The old file put beside its log under the log's name opens with all its work.
        const QString old = data + QLatin1Char('/') + aside.first().chopped(4);
        QVERIFY(QFile::rename(movedOut, old));
        QCOMPARE(membersOf(old), 24);
    }

    // A first start while ./run moves a database into the data folder (the move holds the lock
    // file of the database to come, and names the database's log there first) makes no empty
    // database there in its way and leaves the log where it is: it ends as a second copy does,
    // and once the lock is let go a start makes the database.
    void firstStartWhileADatabaseIsMovedThere()
    {
        QTemporaryDir dir;
        const FreshInstall install(dir, dir.filePath(QStringLiteral("data")));
        const QString data = dir.filePath(QStringLiteral("data/Quillmere"));
        const QString path = data + QStringLiteral("/pelvor4.mdb");
        QVERIFY(QDir().mkpath(data));
        QFile lock(path + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
        const QByteArray log("the moved database's two last saves");
        writeFile(path + QStringLiteral("-wal"), log);

        test::MsgBoxRecorder boxes;
        int ended = 0;
        frmMain::setExitHook([&] { ++ended; });
        const std::unique_ptr<int, void (*)(int*)> unhook(&ended, [](int*) { frmMain::setExitHook({}); });
        {
            frmMain w;
            QVERIFY(!w.Load(install.app));
            QCOMPARE(ended, 1);
            QVERIFY(!Database::isOpen());
            QCOMPARE(boxes.texts(), QStringList{secondCopySentence(path)});
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(test::FileBytes(path + QStringLiteral("-wal")), log);
            QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{QStringLiteral("pelvor4.mdb-wal"), QStringLiteral("pelvor4.mdb.lock")}));
        }
        lock.close();
        QVERIFY(QFile::remove(path + QStringLiteral("-wal")));
        Context().Reset();
        {
            frmMain w;
            QVERIFY(w.Load(install.app));
            QVERIFY(w.Place().seeded);
            QVERIFY(Database::isOpen());
        }
        Database::close();
    }

    // The data folder's database is a link to a file that is not there (on a disk not connected):
    // the first start neither removes the link nor makes a database through it or in its place,
    // and says what the link is and what to do.
    void firstStartOnALinkThatLeadsNowhere()
    {
        QTemporaryDir dir;
        const FreshInstall install(dir, dir.filePath(QStringLiteral("data")));
        const QString data = dir.filePath(QStringLiteral("data/Quillmere"));
        const QString path = data + QStringLiteral("/pelvor4.mdb");
        const QString away = dir.filePath(QStringLiteral("stick/club.mdb"));
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QDir().mkpath(QFileInfo(away).path()));
        QVERIFY(QFile::link(away, path));
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            w.Load(install.app);
            QVERIFY(!Database::isOpen());
            QVERIFY(!w.Place().seeded);
            QCOMPARE(boxes.count(), 1);
            checkBox(boxes.calls.first(), QStringLiteral("Loading Main Screen"),
                     QStringLiteral("The database %1 is a link to %2, which is not there. Put the database back where "
                                    "the link leads (connect the disk that holds it, say), or remove the link to start "
                                    "with a new, empty database, then start the program again.")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(away)),
                     "data-folder");
        }
        QCOMPARE(QFileInfo(path).symLinkTarget(), away);
        QVERIFY(!QFileInfo::exists(away));
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{QStringLiteral("pelvor4.mdb")});
    }

    // A data folder that cannot be made (here its parent is a file) is told as such, with what
    // to do; nothing is made.
    void dataFolderThatCannotBeMade()
    {
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("not-a-folder"));
        writeFile(blocked, "a file");
        const FreshInstall install(dir, blocked);
        const QString& app = install.app;
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            QVERIFY(w.Load(app));
            QCOMPARE(boxes.count(), 1);
            checkBox(boxes.calls.first(), QStringLiteral("Loading Main Screen"),
                     QStringLiteral("The folder %1, where the program keeps its database, could not be made. Make the "
                                    "folder above it writable, or set the environment variable XDG_DATA_HOME to a "
                                    "folder you may write to, then start the program again.")
                         .arg(QDir::toNativeSeparators(blocked + QStringLiteral("/Quillmere"))),
                     "data-folder");
            QVERIFY(!Database::isOpen());
        }
        QCOMPARE(test::FileBytes(blocked), QByteArray("a file"));
    }

    // A rebuild after the schema changed (as after `touch src/data/schema.sql` or a pull that
    // changes it) remakes the shipped database and writes no database of the user's: neither the
    // one in the data folder nor one lying in the application folder where older builds kept it.
    // The build is made afresh in a temporary folder from this checkout; the schema is made newer
    // than the shipped file by dating that file back, which is what make sees after a touch.
    void rebuildAfterTheSchemaChangesKeepsTheUserDatabase()
    {
        QTemporaryDir dir;
        const QString build = dir.filePath(QStringLiteral("build"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.remove(QStringLiteral("MAKEFLAGS"));
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        QVERIFY2(!cmake.isEmpty(), "cmake, which builds the program, is not on the path");
        const QString source = QDir::cleanPath(QStringLiteral(QUILLMERE_TEST_DIR "/.."));
        runToTheEnd(cmake, {QStringLiteral("-S"), source, QStringLiteral("-B"), build}, env);
        if (QTest::currentTestFailed()) return;
        // Every rule that puts files into the application folder, besides compiling the program.
        const QStringList rebuild{QStringLiteral("--build"), build, QStringLiteral("--target"),
                                  QStringLiteral("shipped_database"), QStringLiteral("app_resources")};
        runToTheEnd(cmake, rebuild, env);
        if (QTest::currentTestFailed()) return;
        const QString shipped = build + QStringLiteral("/app/shipped/pelvor4.mdb");
        QVERIFY(QFile::exists(shipped));
        QVERIFY(!QFile::exists(build + QStringLiteral("/app/pelvor4.mdb")));

        const QStringList users{dir.filePath(QStringLiteral("data/Quillmere/pelvor4.mdb")),
                                build + QStringLiteral("/app/pelvor4.mdb")};
        QList<QByteArray> before;
        QList<QDateTime> stamps;
        for (const QString& user : users) {
            makeClubDatabase(user, QStringLiteral("Pine Valley"));
            before << test::FileBytes(user);
            stamps << QFileInfo(user).lastModified();
        }
        const QDateTime old(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        {
            QFile f(shipped);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        runToTheEnd(cmake, rebuild, env);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(QFileInfo(shipped).lastModified() > old, "the shipped database was not made again");
        for (int i = 0; i < users.size(); ++i) {
            QCOMPARE(test::FileBytes(users.at(i)), before.at(i));
            QCOMPARE(QFileInfo(users.at(i)).lastModified(), stamps.at(i));
        }
        // The build makes no other database anywhere in its folder.
        QStringList made;
        for (QDirIterator it(build, {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            made << QDir(build).relativeFilePath(it.next());
        made.sort();
        QCOMPARE(made, (QStringList{QStringLiteral("app/pelvor4.mdb"), QStringLiteral("app/shipped/pelvor4.mdb")}));
    }
};

QUILLMERE_TEST(DatabasePlaceTest)
#include "databaseplace_test.moc"
