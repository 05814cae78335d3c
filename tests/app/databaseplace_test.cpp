// Where the club's database lies: beside the program when a copy of the program carries one,
// else in the user's data folder, made once from the shipped empty database; and no rebuild of
// the program ever writes it.
#include "app/databaseplace.h"
#include "app/frmmain.h"
#include "data/database.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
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

using namespace quillmere;

namespace {

const QString kShipped = QStringLiteral(QUILLMERE_SHIPPED_DB);

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        if (beside) QCOMPARE(bytesOf(app + QStringLiteral("/pelvor4.mdb")), besideBytes);
        else QVERIFY(!QFile::exists(app + QStringLiteral("/pelvor4.mdb")));
        if (inData) QCOMPARE(bytesOf(data + QStringLiteral("/pelvor4.mdb")), dataBytes);
        else if (seeded) {
            QCOMPARE(bytesOf(place.path), bytesOf(kShipped));
            QVERIFY(QFileInfo(place.path).isWritable());
        } else QVERIFY(!QFile::exists(data + QStringLiteral("/pelvor4.mdb")));
        if (shipped) QCOMPARE(bytesOf(app + QStringLiteral("/shipped/pelvor4.mdb")), bytesOf(kShipped));
        QCOMPARE(QDir(data).entryList(QDir::Files).filter(QStringLiteral(".part")), QStringList());
    }

    // As a new user: the first start makes the database in the data folder; the work done there
    // is found again by the next start, which makes nothing.
    void firstStartThenWorkThenStartAgain()
    {
        QTemporaryDir dir;
        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        const QString app = dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
        QDir().mkpath(app + QStringLiteral("shipped"));
        QVERIFY(QFile::copy(kShipped, app + QStringLiteral("shipped/pelvor4.mdb")));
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
        qputenv("XDG_DATA_HOME", previous);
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
            before << bytesOf(user);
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
            QCOMPARE(bytesOf(users.at(i)), before.at(i));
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
