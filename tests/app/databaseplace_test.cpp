// Where the club's database lies: beside the program when a copy of the program carries one,
// else in the user's data folder, made once from the shipped empty database; and no rebuild of
// the program ever writes it.
#include "app/databaseplace.h"
#include "app/frmmain.h"
#include "data/database.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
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

}  // namespace

class DatabasePlaceTest : public QObject {
    Q_OBJECT
private slots:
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
            QCOMPARE(boxes.calls.first().text,
                     QStringLiteral("The database %1 is open in another Quillmere window. Work on in that window, or "
                                    "close it and start the program again. Two copies of the program on one database "
                                    "would write over each other's work, so this one ends without opening it.")
                         .arg(QDir::toNativeSeparators(path)));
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
            QCOMPARE(boxes.calls.first().text,
                     QStringLiteral("The folder %1, where the program keeps its database, could not be made. Make the "
                                    "folder above it writable, or set the environment variable XDG_DATA_HOME to a "
                                    "folder you may write to, then start the program again.")
                         .arg(QDir::toNativeSeparators(blocked + QStringLiteral("/Quillmere"))));
            QCOMPARE(boxes.calls.first().title, QStringLiteral("Loading Main Screen"));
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
