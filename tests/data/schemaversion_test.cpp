// The schema's version in the file, and the upgrade of a database an earlier version made: its
// rows kept, its views made again, a copy of it kept first; a newer program's file left alone.
#include "data/database.h"
#include "data/schemaversion.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTest>

#include <csignal>
#include <memory>
#include <cerrno>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillmere;

namespace {
// While true, the system's fsync of a folder fails as on a file system that syncs no folders.
bool g_foldersCannotSync = false;
}  // namespace

// The program's calls of fsync come here: a folder's fails with EINVAL while asked to.
extern "C" int fsync(int fd)
{
    struct stat info {};
    if (g_foldersCannotSync && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    return int(syscall(SYS_fsync, fd));
}

namespace {

const QString kShipped = QStringLiteral(QUILLMERE_SHIPPED_DB);

// Reads a database with a connection of its own (never the program's), which it closes.
template <class F>
void withFile(const QString& path, F&& read)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        read(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
}

QStringList rowsOf(QSqlDatabase& db, const QString& sql)
{
    QStringList rows;
    QSqlQuery q(db);
    if (!q.exec(sql)) return {QStringLiteral("failed: ") + sql};
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// Every row of every table, table by table.
QStringList tableRows(QSqlDatabase& db)
{
    QStringList all;
    for (const QString& table :
         rowsOf(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        all << table << rowsOf(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    return all;
}

// The shape of the schema: each table's columns and keys, the indexes, and the text of the
// views and triggers.
QStringList shapeOf(QSqlDatabase& db)
{
    QStringList shape;
    for (const QString& table :
         rowsOf(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        shape << table << rowsOf(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                    "pragma_table_info('%1')").arg(table))
              << rowsOf(db, QStringLiteral("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM "
                                           "pragma_foreign_key_list('%1')").arg(table));
    }
    shape << rowsOf(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type <> 'table' "
                                       "AND sql IS NOT NULL ORDER BY type, name"));
    return shape;
}

int versionOf(const QString& path)
{
    int version = -1;
    withFile(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) version = q.value(0).toInt();
    });
    return version;
}

QStringList copiesBeside(const QString& path)
{
    return QFileInfo(path).dir().entryList({QStringLiteral("*-before-upgrade-*")}, QDir::Files);
}

// A copy of the database of version 0 in a folder of its own.
QString olderDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("pelvor4.mdb"));
    QFile::copy(test::FixturePath(QStringLiteral("older/pelvor4-version0.mdb")), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void stepsAlone(const QString&, const std::vector<int>&) {}

}  // namespace

class SchemaVersionTest : public QObject {
    Q_OBJECT
private slots:
    // These tests are of the steps and the copy: the rounds they name are handed to a routine that
    // leaves them as the steps did (the program's own, with the scoring, is tested through the
    // program's start in UpgradedFileTest).
    void initTestCase() { SetUpgradedRoundsWork(stepsAlone); }
    void cleanup() { Database::close(); }

    // A build whose start installs no routine for the figures its upgrade changes refuses the
    // upgrade rather than commit the figures it emptied: the file stays as it was, no copy is
    // kept and nothing is left to tell.
    void upgradeWithoutTheRoundWorkIsRefused()
    {
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        const QByteArray bytes = test::FileBytes(path);
        SetUpgradedRoundsWork({});
        const std::unique_ptr<QTemporaryDir, void (*)(QTemporaryDir*)> reinstall(
            &dir, [](QTemporaryDir*) { SetUpgradedRoundsWork(stepsAlone); });
        try {
            Database::open(path);
            QFAIL("the upgrade went through");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NotUpgraded));
            QVERIFY2(e.text().contains(QStringLiteral("could not be brought up to date (this program cannot work out "
                                                      "the figures of the rounds it changes)")),
                     qPrintable(e.text()));
        }
        QVERIFY(!Database::isOpen());
        QCOMPARE(test::FileBytes(path), bytes);
        QCOMPARE(copiesBeside(path), QStringList());
        QVERIFY(!QFile::exists(path + QStringLiteral(".upgraded")));
    }

    // The shipped database records the program's version, which is the number of its steps.
    void shippedDatabaseRecordsTheProgramsVersion()
    {
        QVERIFY(ProgramSchemaSteps().size() >= 1);
        QCOMPARE(versionOf(kShipped), int(ProgramSchemaSteps().size()));
        QVERIFY(ProgramSchemaText().contains(
            QStringLiteral("PRAGMA user_version = %1;").arg(ProgramSchemaSteps().size())));
    }

    // A database made before the version was recorded: opened, it has this program's views and
    // version and the same shape as the shipped database, every row as it was, and a copy of the
    // file as it was beside it. Opened again, nothing more is done.
    void olderDatabaseIsBroughtUpToDate()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        QStringList rows, shippedShape;
        withFile(path, [&](QSqlDatabase& db) { rows = tableRows(db); });
        withFile(kShipped, [&](QSqlDatabase& db) { shippedShape = shapeOf(db); });
        QVERIFY(!rows.filter(QStringLiteral("Sam O'Neill|18")).isEmpty());  // the fixture's rows are there to keep

        Database::open(path);
        const QString copy = Database::keptCopy();
        QCOMPARE(QFileInfo(copy).dir(), QFileInfo(path).dir());
        QVERIFY2(QFileInfo(copy).fileName().startsWith(QStringLiteral("pelvor4-before-upgrade-")), qPrintable(copy));
        QVERIFY(copy.endsWith(QStringLiteral(".mdb")));
        // The blank scorecard's view of this version: an unscored one-day card has no handicap known.
        QCOMPARE(Database::scalar(QStringLiteral("SELECT HandicapKnown FROM qryScorecard1 WHERE GolfersName = ? "
                                                 "AND Round = 1"),
                                  {QStringLiteral("Sam O'Neill")})
                     .toInt(),
                 0);
        Database::close();

        QCOMPARE(versionOf(path), int(ProgramSchemaSteps().size()));
        withFile(path, [&](QSqlDatabase& db) {
            QCOMPARE(tableRows(db), rows);
            QCOMPARE(shapeOf(db), shippedShape);
        });
        QCOMPARE(versionOf(copy), 0);
        withFile(copy, [&](QSqlDatabase& db) {
            QCOMPARE(tableRows(db), rows);
            QVERIFY(!rowsOf(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'qryScorecard1'"))
                         .join(QString())
                         .contains(QStringLiteral("HandicapKnown")));
        });

        // The user was not told (the start was cut short once the upgrade was committed): the
        // next open names the same copy as an earlier start's, until the user is told.
        Database::open(path);
        QCOMPARE(Database::keptCopy(), copy);
        QVERIFY(Database::keptCopyByEarlierStart());
        Database::upgradeTold();
        Database::close();
        Database::open(path);
        QVERIFY(Database::keptCopy().isEmpty());
        QVERIFY(!Database::keptCopyByEarlierStart());
        Database::close();
        QCOMPARE(copiesBeside(path).size(), 1);
        QVERIFY(!QFile::exists(path + QStringLiteral(".upgraded")));
    }

    // A disk that fills while the upgrade's steps run, once the copy is kept: told as a full disk
    // (room is all that is missing), the file as it was and no copy kept; the next start with room
    // upgrades it.
    void fullDiskDuringTheStepsIsToldAsAFullDisk()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        const QByteArray bytes = test::FileBytes(path);
        const int next = int(ProgramSchemaSteps().size()) + 1;
        // The engine's limit on the file's pages fails the growing step as a full disk does.
        const QStringList filling{QStringLiteral("PRAGMA max_page_count = 1"),
                                  QStringLiteral("CREATE TABLE Filler(x BLOB)"),
                                  QStringLiteral("INSERT INTO Filler VALUES (zeroblob(1000000))"),
                                  QStringLiteral("PRAGMA user_version = %1").arg(next)};
        try {
            Database::open(path, SchemaSteps(ProgramSchemaSteps()) << filling);
            QFAIL("the upgrade went through");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NotUpgraded));
            QCOMPARE(e.text(), QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be "
                                              "brought up to date, but the disk that holds it is full. Nothing was "
                                              "changed. Make room on the disk, then start the program again.")
                                   .arg(QDir::toNativeSeparators(path)));
        }
        QVERIFY(!Database::isOpen());
        QCOMPARE(test::FileBytes(path), bytes);
        QCOMPARE(copiesBeside(path), QStringList());
        QVERIFY(!QFile::exists(path + QStringLiteral(".upgraded")));

        Database::open(path, SchemaSteps(ProgramSchemaSteps()) << filling.mid(1));
        QCOMPARE(Database::scalar(QStringLiteral("PRAGMA user_version")).toInt(), next);
        Database::close();
        QCOMPARE(copiesBeside(path).size(), 1);
    }

    // A team handicap of an earlier build counts as typed where that build took it for typed: in a
    // one-ball round, what the team's card plays off differs from its members' average. Every
    // other team, and every row, stays as it was.
    void earlierBuildsTypedTeamHandicapsAreKept()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        // The database as the build before the mark left it: version 2.
        Database::open(path, ProgramSchemaSteps().mid(0, 2));
        Database::exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble' "
                                      "WHERE Round = 1"));
        const QList<QVariantList> teams{{1, 1, 12, 8}, {1, 2, 12, 12}, {1, 3, 12, QVariant()}, {2, 1, 12, 8}};
        for (const QVariantList& t : teams)
            Database::exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, "
                                          "AdjCourseHandicap) VALUES ('Autumn Cup', ?, ?, 'A team', ?, ?)"),
                           t);
        Database::close();
        QStringList before;
        withFile(path, [&](QSqlDatabase& db) {
            before = rowsOf(db, QStringLiteral("SELECT Round, Team, Handicap, AdjCourseHandicap FROM tblTeam ORDER BY rowid"));
        });

        Database::open(path);
        QCOMPARE(Database::scalar(QStringLiteral("PRAGMA user_version")).toInt(), int(ProgramSchemaSteps().size()));
        Database::close();
        withFile(path, [&](QSqlDatabase& db) {
            QCOMPARE(rowsOf(db, QStringLiteral("SELECT Round, Team, Handicap, AdjCourseHandicap FROM tblTeam ORDER BY rowid")),
                     before);
            QCOMPARE(rowsOf(db, QStringLiteral("SELECT Round, Team, HandicapTyped FROM tblTeam ORDER BY rowid")),
                     (QStringList{"1|1|1", "1|2|0", "1|3|0", "2|1|0"}));
        });
    }

    // The steps of later versions: each runs from the database's own version on, in one
    // transaction with the views made again. A step that fails, one that does not record its
    // version and one that leaves rows referring to rows that are gone leave the file as it was,
    // and keep no copy of it (a start refused again adds none). Rows that referred to rows that
    // were not there before the upgrade (a card whose golfer was lost) stay, and are told.
    // A database of the version before: a card of a round added after its golfers were entered has
    // no tee. The upgrade gives each such card of rounds 1 to the tournament's number of rounds the
    // golfer's tee of the latest round that has one, empties the handicaps and nets stored for it
    // (0 from an earlier build), and keeps every row as it was besides.
    void cardsWithoutATeeTakeTheGolfersLatestTee()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvor4.mdb"));
        QVERIFY(QFile::copy(kShipped, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        withFile(path, [](QSqlDatabase& db) {
            QSqlQuery q(db);
            for (const char* sql :
                 {"INSERT INTO tblCourse (CourseName, NumOfTees) VALUES ('Heath', 4)",
                  "INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES ('Cup', 3)",
                  "INSERT INTO tblPlayer (TournamentName, GolfersName) VALUES ('Cup', 'Ann')",
                  "INSERT INTO tblPlayer (TournamentName, GolfersName) VALUES ('Cup', 'Bob')",
                  "INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, TeeColour) VALUES "
                  "('Cup', 'Ann', 1, 'Two'), ('Cup', 'Ann', 2, 'Three'), ('Cup', 'Ann', 3, NULL), ('Cup', 'Ann', 4, NULL), "
                  "('Cup', 'Bob', 1, NULL), ('Cup', 'Bob', 2, 'One'), ('Cup', 'Bob', 3, NULL)",
                  // An earlier build stored 0 for the handicaps and nets of a card without a tee.
                  "UPDATE tblRoundScores SET CourseHandicap = 0, AdjCourseHandicap = 0, NetScore1 = 0, NetScoreTotal = 0 "
                  "WHERE TeeColour IS NULL",
                  "UPDATE tblRoundScores SET CourseHandicap = 11, AdjCourseHandicap = 10, NetScore1 = 3, NetScoreTotal = 3 "
                  "WHERE TeeColour IS NOT NULL",
                  "PRAGMA user_version = 1"})
                QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
        });
        QStringList before;
        withFile(path, [&](QSqlDatabase& db) { before = tableRows(db); });
        // The shipped file's tables are of the program's last version: only the step from 1 to 2 runs.
        Database::open(path, ProgramSchemaSteps().mid(0, 2));
        QCOMPARE(Database::scalar(QStringLiteral("SELECT group_concat(GolfersName || RoundNumber || ':' || "
                                                 "ifnull(TeeColour, '-'), ' ') FROM (SELECT * FROM tblRoundScores "
                                                 "ORDER BY GolfersName, RoundNumber)")).toString(),
                 QStringLiteral("Ann1:Two Ann2:Three Ann3:Three Ann4:- Bob1:One Bob2:One Bob3:One"));
        // The cards that took a tee have no handicaps and no net until they are worked out, never
        // the 0 stored before; the others keep theirs.
        QCOMPARE(Database::scalar(QStringLiteral("SELECT group_concat(GolfersName || RoundNumber || ':' || "
                                                 "ifnull(CourseHandicap, '-') || '/' || ifnull(AdjCourseHandicap, '-') || '/' "
                                                 "|| ifnull(NetScore1, '-') || '/' || ifnull(NetScoreTotal, '-'), ' ') FROM "
                                                 "(SELECT * FROM tblRoundScores ORDER BY GolfersName, RoundNumber)")).toString(),
                 QStringLiteral("Ann1:11/10/3/3 Ann2:11/10/3/3 Ann3:-/-/-/- Ann4:0/0/0/0 Bob1:-/-/-/- Bob2:11/10/3/3 "
                                "Bob3:-/-/-/-"));
        Database::close();
        QStringList after;
        withFile(path, [&](QSqlDatabase& db) { after = tableRows(db); });
        QCOMPARE(after.size(), before.size());
    }

    void tableSteps_data()
    {
        QTest::addColumn<bool>("older");         // the version-0 fixture, else a copy of the shipped file
        QTest::addColumn<bool>("orphan");         // the file holds a card of a golfer who is not there
        QTest::addColumn<QStringList>("second");  // the step after the program's last
        QTest::addColumn<bool>("upgraded");
        const QStringList adds{QStringLiteral("ALTER TABLE tblCourse ADD COLUMN Designer TEXT DEFAULT 'unknown'"),
                               QStringLiteral("UPDATE tblCourse SET Designer = 'Old Tom'"),
                               QStringLiteral("PRAGMA user_version = %1").arg(ProgramSchemaSteps().size() + 1)};
        QTest::newRow("from version 0") << true << false << adds << true;
        QTest::newRow("from the shipped version") << false << false << adds << true;
        QTest::newRow("a step that fails")
            << true << false << QStringList{adds.at(0), QStringLiteral("UPDATE tblNoSuchTable SET x = 1"), adds.at(2)}
            << false;
        QTest::newRow("a step that does not record its version") << true << false << adds.mid(0, 2) << false;
        QTest::newRow("a step that leaves golfers without their tournament")
            << true << false << QStringList{QStringLiteral("DELETE FROM tblTournament"), adds.at(2)} << false;
        QTest::newRow("from version 0, a card of a lost golfer there before") << true << true << adds << true;
        QTest::newRow("from the shipped version, a card of a lost golfer there before") << false << true << adds << true;
        QTest::newRow("a card of a lost golfer there before, and a step that loses golfers' tournament")
            << true << true << QStringList{QStringLiteral("DELETE FROM tblTournament"), adds.at(2)} << false;
    }
    void tableSteps()
    {
        QFETCH(bool, older);
        QFETCH(bool, orphan);
        QFETCH(QStringList, second);
        QFETCH(bool, upgraded);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("pelvor4.mdb"));
        if (older) {
            QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
            path = olderDatabase(dir);
        } else {
            QVERIFY(QFile::copy(kShipped, path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            withFile(path, [](QSqlDatabase& db) {
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES ('Pine Valley', 4)")));
            });
        }
        if (orphan)
            withFile(path, [](QSqlDatabase& db) {
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber) "
                                              "VALUES ('Lost Open', 'Ann Lost', 1)")));
            });
        const int before = versionOf(path);
        QStringList rows;
        withFile(path, [&](QSqlDatabase& db) { rows = tableRows(db); });
        const QByteArray bytes = test::FileBytes(path);
        SchemaSteps steps = ProgramSchemaSteps();
        steps << second;

        if (upgraded) {
            Database::open(path, steps);
            QCOMPARE(Database::scalar(QStringLiteral("SELECT Designer FROM tblCourse")).toString(),
                     QStringLiteral("Old Tom"));
            QCOMPARE(Database::scalar(QStringLiteral("PRAGMA user_version")).toInt(), int(ProgramSchemaSteps().size()) + 1);
            // The views of the program are there and read the changed table.
            QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM qryRounds")).toInt(),
                     older ? 6 : 0);
            QCOMPARE(Database::orphansKept(),
                     orphan ? QStringLiteral("1 card whose golfer is not there")
                            : QString());
            QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblRoundScores WHERE GolfersName = ?"),
                                      {QStringLiteral("Ann Lost")})
                         .toInt(),
                     orphan ? 1 : 0);
            Database::close();
        } else {
            try {
                Database::open(path, steps);
                QFAIL("the upgrade went through");
            } catch (const DbError& e) {
                QVERIFY2(e.text().startsWith(QStringLiteral("The database ") + QDir::toNativeSeparators(path) +
                                             QStringLiteral(" was made by an earlier version of Quillmere and could "
                                                            "not be brought up to date (")),
                         qPrintable(e.text()));
                QVERIFY2(e.text().endsWith(QStringLiteral(
                             "). It was left as it was. To work on it with this version, save its rows into a new "
                             "database of this version with tools/rescue-database, as the Help says (the Help button "
                             "opens the topic), and put that database in its place; or go on with the earlier version "
                             "of Quillmere.")),
                         qPrintable(e.text()));
                QVERIFY(e.isAboutTheFile());
            }
            QVERIFY(!Database::isOpen());
            QCOMPARE(test::FileBytes(path), bytes);
            QCOMPARE(versionOf(path), before);
            QCOMPARE(copiesBeside(path), QStringList());
            return;
        }
        QCOMPARE(copiesBeside(path).size(), 1);
        const QString copy = QFileInfo(path).dir().filePath(copiesBeside(path).constFirst());
        QCOMPARE(versionOf(copy), before);
        withFile(copy, [&](QSqlDatabase& db) { QCOMPARE(tableRows(db), rows); });
    }

    // An upgrade cut short while it copied the file (here the copy outgrows what the process may
    // write, which ends it as a kill would): no file bears the copy's name, the database is as it
    // was, and the next start upgrades it, keeping one whole copy and nothing of the first one.
    void copyCutShortIsNeverNamed()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        const QByteArray bytes = test::FileBytes(path);
        const pid_t child = fork();
        if (child == 0) {
            const rlimit noCore{0, 0}, little{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &little);
            signal(SIGXFSZ, SIG_DFL);
            try {
                Database::open(path);
            } catch (...) {
            }
            _exit(0);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, "the copy was not cut short");
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.filter(QRegularExpression(QStringLiteral("before-upgrade-[0-9-]+\\.mdb$"))).isEmpty(),
                 qPrintable(left.join(QLatin1Char(' '))));
        QCOMPARE(test::FileBytes(path), bytes);

        Database::open(path);
        const QString copy = Database::keptCopy();
        Database::close();
        QCOMPARE(copiesBeside(path), QStringList{QFileInfo(copy).fileName()});
        QCOMPARE(versionOf(copy), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
    }

    // An upgrade cut short after its copy was whole (killed while its steps ran): the database is
    // as it was, and the next start upgrades it keeping that one copy, not a second of the same.
    void upgradeCutShortKeepsOneCopy()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        const QByteArray bytes = test::FileBytes(path);
        const int next = int(ProgramSchemaSteps().size()) + 1;
        const QStringList adds{QStringLiteral("ALTER TABLE tblCourse ADD COLUMN Designer TEXT"),
                               QStringLiteral("PRAGMA user_version = %1").arg(next)};
        // A step that never ends, so that the upgrade is under way when it is killed.
        const QString endless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                               "SELECT count(*) FROM c");
        const pid_t child = fork();
        if (child == 0) {
            try {
                Database::open(path, SchemaSteps(ProgramSchemaSteps()) << QStringList{adds.at(0), endless, adds.at(1)});
            } catch (...) {
            }
            _exit(0);
        }
        QVERIFY(child > 0);
        QElapsedTimer waited;
        waited.start();
        while (copiesBeside(path).filter(QRegularExpression(QStringLiteral("\\.mdb$"))).isEmpty() &&
               waited.elapsed() < 20000)
            QThread::msleep(10);
        QThread::msleep(100);  // well into the steps
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const QStringList first = copiesBeside(path);
        QCOMPARE(first.size(), 1);
        QCOMPARE(versionOf(path), 0);

        Database::open(path, SchemaSteps(ProgramSchemaSteps()) << adds);
        QVERIFY(test::FileBytes(path) != bytes);
        QCOMPARE(Database::scalar(QStringLiteral("PRAGMA user_version")).toInt(), next);
        QCOMPARE(QFileInfo(Database::keptCopy()).fileName(), first.constFirst());
        Database::close();
        QCOMPARE(copiesBeside(path), first);
    }

    // A folder whose file system syncs no folders (fsync answers EINVAL there, as some do) holds
    // the copy's name as that file system holds every name: the upgrade is made, not refused.
    void folderThatCannotBeSynced()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        g_foldersCannotSync = true;
        const std::unique_ptr<bool, void (*)(bool*)> syncAgain(&g_foldersCannotSync, [](bool* b) { *b = false; });
        try {
            Database::open(path);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
        QCOMPARE(Database::scalar(QStringLiteral("PRAGMA user_version")).toInt(), int(ProgramSchemaSteps().size()));
        QCOMPARE(copiesBeside(path), QStringList{QFileInfo(Database::keptCopy()).fileName()});
        QCOMPARE(versionOf(Database::keptCopy()), 0);
    }

    // An older database damaged where the copy must read: told as a damaged file, with no copy
    // (nor a piece of one) left beside it, and the file as it was.
    void damagedOlderDatabaseIsNotUpgraded()
    {
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QTemporaryDir dir;
        const QString path = olderDatabase(dir);
        QByteArray bytes = test::FileBytes(path);
        constexpr int kPage = 4096, kCardsRoot = 21;
        bytes.replace(qsizetype(kCardsRoot - 1) * kPage, kPage, QByteArray(kPage, '\0'));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        try {
            Database::open(path);
            QFAIL("the damaged database was opened");
        } catch (const DbError& e) {
            QVERIFY2(e.isDamagedProgramDatabase(), qPrintable(e.text()));
        }
        QCOMPARE(copiesBeside(path), QStringList());
        QCOMPARE(test::FileBytes(path), bytes);
    }

    // A database of a newer version than the program knows is refused with a sentence naming the
    // version it needs, and left as it is, byte for byte, with no copy and no log beside it.
    void newerDatabaseIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvor4.mdb"));
        QVERIFY(QFile::copy(kShipped, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const int newer = int(ProgramSchemaSteps().size()) + 1;
        withFile(path, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(newer)));
        });
        const QByteArray bytes = test::FileBytes(path);
        try {
            Database::open(path);
            QFAIL("the newer database was opened");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NewerDatabase));
            QCOMPARE(e.text(), QStringLiteral("The database %1 was made by a newer version of Quillmere: its database "
                                              "version is %2, and this program knows versions up to %3. Open it with "
                                              "a Quillmere that knows database version %2 (the one that made it, or a "
                                              "later one). The file was left as it is.")
                                   .arg(QDir::toNativeSeparators(path))
                                   .arg(newer)
                                   .arg(newer - 1));
        }
        QVERIFY(!Database::isOpen());
        QCOMPARE(test::FileBytes(path), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pelvor4.mdb")});
    }
};

QUILLMERE_TEST(SchemaVersionTest)
#include "schemaversion_test.moc"
