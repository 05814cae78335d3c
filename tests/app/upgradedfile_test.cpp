// A club's database of an earlier version opened by the program: what the upgrade changed is
// worked out before the first screen reads it.
#include "app/frmmain.h"
#include "data/database.h"
#include "data/schemaversion.h"
#include "recorders.h"
#include "reports/frmreports.h"
#include "reports/leaderboard.h"
#include "reportsscreen.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QAction>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace quillmere;

namespace {

// Runs the statements on the file with a connection of its own, as an earlier build left it.
void fill(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& sql : statements) QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
}

// The number of rows of every table of the file.
QMap<QString, int> rowCounts(const QString& path)
{
    QMap<QString, int> counts;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("counted"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery tables(db);
            tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
            while (tables.next()) {
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tables.value(0).toString()));
                counts[tables.value(0).toString()] = rows.next() ? rows.value(0).toInt() : -1;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("counted"));
    return counts;
}

// The test's database as the build that wrote the given version had it: the older fixture
// brought up by the steps up to that version, its upgrade told and its copy gone.
void earlierFile(const test::TestDatabase& db, int version)
{
    QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
    QVERIFY(QFile::remove(db.databasePath()));
    QVERIFY(QFile::copy(fixture, db.databasePath()));
    QFile::setPermissions(db.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    Database::open(db.databasePath(), ProgramSchemaSteps().mid(0, version));
    Database::upgradeTold();
    const QString madeCopy = Database::keptCopy();
    Database::close();
    QVERIFY(QFile::remove(madeCopy));
}

frmReports* shownReports()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* reports = qobject_cast<frmReports*>(top); reports && reports->isVisible()) return reports;
    return nullptr;
}

}  // namespace

class UpgradedFileTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Context().Reset();
        Database::close();
    }

    // A file an earlier build left with figures of round 2 that only waited to be worked out (or
    // with 0 for handicaps that cannot be worked out), of the version that build wrote. The
    // upgrade works the round out before the main window is used, so the low net board read at
    // once ranks every golfer with an index and a tee (none left out as without a handicap),
    // flights by handicap place each of them, and the database holds their figures; a card
    // without a tee has none (never 0), and the board and the flights name it. Every row is kept,
    // and a copy of the file as it was.
    void roundsTheUpgradeChangedAreWorkedOutAsItOpens_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("left");     // what the earlier build left in the file
        QTest::addColumn<QString>("withoutTee");  // a golfer entered without a tee, or empty
        QTest::addColumn<int>("settingsAdded");   // rounds' settings rows the upgrade adds
        const QString scored = QStringLiteral("GolfersName IN ('Ann Baird', 'Sam O''Neill', 'Kim Dale') AND RoundNumber = 2");
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 5").arg(h);
        // Version 1: round 2 was added after the golfers were entered; its cards had no tee, and
        // that build stored 0 for their handicaps and nets.
        QTest::newRow("version 1, a round added without tees")
            << 1
            << QStringList{QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL, CourseHandicap = 0, "
                                          "AdjCourseHandicap = 0, NetScoreTotal = 0 WHERE RoundNumber = 2")}
            << QString() << 0;
        // Versions 2 and 3 before their upgrades worked anything out: the cards that took a tee
        // kept their figures empty.
        QTest::newRow("version 3, figures left empty")
            << 3
            << QStringList{QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = NULL, AdjCourseHandicap = NULL, "
                                          "NetScore1 = NULL, NetScoreTotal = NULL WHERE RoundNumber = 2")}
            << QString() << 0;
        // The Tournament Editor's Save that added round 2 made its cards (0 for their handicaps)
        // and left its settings row to the editor's Close, which never came.
        QTest::newRow("version 3, a round added and the editor not closed")
            << 3
            << QStringList{QStringLiteral("DELETE FROM tblTournamentScoring WHERE Round = 2"),
                           QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 0, AdjCourseHandicap = 0, "
                                          "NetScoreTotal = 0 WHERE RoundNumber = 2")}
            << QString() << 1;
        // A build before cards without a tee were told stored 0 for them, and the net as the gross.
        QTest::newRow("version 3, 0 for a card without a tee")
            << 3
            << QStringList{QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, Handicap, "
                                          "HandicapMethod) VALUES ('Autumn Cup', 'Lee Hart', 'Mens', 9.0, 'Established')"),
                           QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, "
                                          "Skins, CourseHandicap, AdjCourseHandicap, NetScoreTotal) VALUES ('Autumn "
                                          "Cup', 'Lee Hart', 1, 'None', 0, 0, 0), ('Autumn Cup', 'Lee Hart', 2, "
                                          "'None', 0, 0, 0)"),
                           QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreTotal = 90 WHERE GolfersName = 'Lee "
                                          "Hart' AND RoundNumber = 2")
                               .arg(holes.join(QStringLiteral(", "))),
                           QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 0, AdjCourseHandicap = 0, "
                                          "NetScoreTotal = 0 WHERE ") + scored}
            << QStringLiteral("Lee Hart") << 0;
    }
    void roundsTheUpgradeChangedAreWorkedOutAsItOpens()
    {
        QFETCH(int, version);
        QFETCH(QStringList, left);
        QFETCH(QString, withoutTee);
        QFETCH(int, settingsAdded);
        test::TestDatabase db(false);
        earlierFile(db, version);
        if (QTest::currentTestFailed()) return;
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = s").arg(h);
        fill(db.databasePath(),
             QStringList{QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 1"),
                         QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, "
                                        "UpperLimit) VALUES ('Autumn Cup', 'Low', 1, -10, 14), ('Autumn Cup', 'High', "
                                        "1, 15, 54)"),
                         QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Established'"),
                         QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreTotal = 18 * s FROM (SELECT 'Ann "
                                        "Baird' AS g, 5 AS s UNION ALL SELECT 'Sam O''Neill', 4 UNION ALL SELECT 'Kim "
                                        "Dale', 6) WHERE GolfersName = g AND RoundNumber = 2")
                             .arg(holes.join(QStringLiteral(", "))),
                         QStringLiteral("UPDATE tblProgramINI SET Round = 2, FlightType = 1")}
                 << left);
        const QMap<QString, int> rows = rowCounts(db.databasePath());
        QMap<QString, int> upgradedRows = rows;
        upgradedRows[QStringLiteral("tblTournamentScoring")] += settingsAdded;

        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QCOMPARE(boxes.count(), 1);  // the upgrade told
        QVERIFY(boxes.last().text.contains(QStringLiteral("has been brought up to date")));
        const QString copy = Database::keptCopy();
        QVERIFY(QFile::exists(copy));
        QCOMPARE(rowCounts(copy), rows);
        QCOMPARE(rowCounts(db.databasePath()), upgradedRows);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("RoundNumber = 2 AND TeeColour = 'Four' AND AdjCourseHandicap IS NOT NULL AND "
                                         "NetScoreTotal IS NOT NULL")),
                 1);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("RoundNumber = 2 AND TeeColour = 'Three' AND AdjCourseHandicap > 10 AND "
                                         "NetScoreTotal = GrossScoreTotal - AdjCourseHandicap")),
                 2);
        // A card without a tee cannot be worked out: empty, never 0.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("TeeColour IS NULL AND (CourseHandicap IS NOT NULL OR AdjCourseHandicap IS NOT "
                                         "NULL OR NetScoreTotal IS NOT NULL)")),
                 0);

        boxes.clear();
        QTest::mouseClick(w.cmdShowReports, Qt::LeftButton);
        frmReports* reports = shownReports();
        QVERIFY(reports);
        QVERIFY(test::ShowActive(*reports));
        {
            test::ShownReports shown;
            reports->SSTab1->setCurrentIndex(1);  // Leaderboard
            QTest::mouseClick(reports->cmdViewLeaders, Qt::LeftButton);
            QCOMPARE(shown.count(), 1);
            const QString board = shown.last().text();
            QVERIFY2(board.contains(QStringLiteral("Low Net - Round #2")), qPrintable(board));
            for (const QString& golfer : {QStringLiteral("Ann Baird"), QStringLiteral("Sam O'Neill"), QStringLiteral("Kim Dale")})
                QVERIFY2(board.contains(golfer), qPrintable(golfer));
            QCOMPARE(board.contains(QLatin1String(kWithoutHandicapNote)), !withoutTee.isEmpty());
        }
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 2 AND SortOrder > 0 AND GolfersName IS NOT ?"),
                          {withoutTee}),
                 3);
        {
            test::ShownReports shown;
            reports->SSTab1->setCurrentIndex(0);  // Golfers
            test::ClickOption(reports->optListType[3]);  // Flight Schedule
            QTest::mouseClick(reports->cmdViewTeeOff, Qt::LeftButton);
            QCOMPARE(shown.count(), 1);
        }
        if (withoutTee.isEmpty()) {
            QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        } else {
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.contains(withoutTee), qPrintable(boxes.last().text));
        }
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight IS NOT NULL")), 3);
        reports->close();
    }

    // Teams of a file the build before wrote, whose team scoring this build works out otherwise: a
    // team Review/Edit Teams added, its card never worked out, and a one-ball team whose course
    // handicap is empty beside the handicap it plays off. The upgrade works their rounds out, so
    // the one-ball team plays off its handicap at once and Recalculate Scores changes no team.
    void teamRoundsAreWorkedOutAsTheyOpen()
    {
        test::TestDatabase db(false);
        earlierFile(db, int(ProgramSchemaSteps().size()) - 1);  // the version before this one
        if (QTest::currentTestFailed()) return;
        QStringList fours;
        for (int h = 1; h <= 18; ++h) fours << QStringLiteral("Hole%1Score = 4").arg(h);
        fill(db.databasePath(),
             {QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Scramble', Scramble = 1 WHERE Round = 2"),
              QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, CourseHandicap, "
                             "AdjCourseHandicap, NumOfMembers, HandicapTyped) VALUES ('Autumn Cup', 2, 1, 'Team 01', 15, "
                             "NULL, 8, 2, 1), ('Autumn Cup', 2, 2, 'Team 02', 0, 0, 0, 0, 0)"),
              QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE RoundNumber = 2 AND GolfersName IN ('Ann Baird', "
                             "'Sam O''Neill')"),
              QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Autumn Cup', 2, 1), "
                             "('Autumn Cup', 2, 2)"),
              QStringLiteral("UPDATE tblTeamRoundScores SET %1, GrossScoreTotal = 72 WHERE Team = 1").arg(fours.join(", "))});
        const QMap<QString, int> rows = rowCounts(db.databasePath());

        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QStringLiteral("has been brought up to date")));
        QCOMPARE(rowCounts(db.databasePath()), rows);
        QCOMPARE(db.scalar(QStringLiteral("SELECT CourseHandicap FROM tblTeam WHERE Round = 2 AND Team = 1")).toInt(), 8);
        QCOMPARE(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Round = 2 AND Team = 1")).toInt(),
                 64);

        const auto teams = [&] {
            QStringList all;
            for (const char* table : {"tblTeam", "tblTeamRoundScores"}) {
                for (QSqlQuery q = Database::exec(
                         QStringLiteral("SELECT * FROM %1 ORDER BY Round, Team").arg(QLatin1String(table)));
                     q.next();) {
                    QStringList row;
                    for (int i = 0; i < q.record().count(); ++i)
                        row << (q.isNull(i) ? QStringLiteral("empty") : q.value(i).toString());
                    all << row.join('|');
                }
            }
            return all;
        };
        const QStringList upgraded = teams();
        QAction* recalculate = nullptr;
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == QStringLiteral("&Recalculate Scores")) recalculate = a;
        QVERIFY(recalculate);
        boxes.clear();
        recalculate->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Scores have been recalculated")});
        QCOMPARE(teams(), upgraded);
    }
};

QUILLMERE_TEST(UpgradedFileTest)

#include "upgradedfile_test.moc"
