// A club's database of an earlier version opened by the program: what the upgrade changed is
// worked out before the first screen reads it.
#include "app/frmmain.h"
#include "data/database.h"
#include "recorders.h"
#include "reports/frmreports.h"
#include "reports/leaderboard.h"
#include "reportsscreen.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

    // A file of version 1 whose round 2 was added after its golfers were entered: the round's
    // cards had no tee, and the build that made it stored 0 for their handicaps and nets. The
    // upgrade gives each card the golfer's tee and works the round out before the main window
    // is used, so the low net board read at once ranks every golfer (none left out as without a
    // handicap), and flights by handicap place each of them.
    void roundsTheUpgradeChangedAreWorkedOutAsItOpens()
    {
        test::TestDatabase db(false);
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QVERIFY(QFile::remove(db.databasePath()));
        QVERIFY(QFile::copy(fixture, db.databasePath()));
        QFile::setPermissions(db.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = s").arg(h);
        fill(db.databasePath(),
             {QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 1"),
              QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                             "VALUES ('Autumn Cup', 'Low', 1, -10, 14), ('Autumn Cup', 'High', 1, 15, 54)"),
              QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Established'"),
              QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL, CourseHandicap = 0, AdjCourseHandicap = 0 "
                             "WHERE RoundNumber = 2"),
              QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreTotal = 18 * s, NetScoreTotal = 0 FROM (SELECT "
                             "'Ann Baird' AS g, 5 AS s UNION ALL SELECT 'Sam O''Neill', 4 UNION ALL SELECT 'Kim Dale', 6) "
                             "WHERE GolfersName = g AND RoundNumber = 2")
                  .arg(holes.join(QStringLiteral(", "))),
              QStringLiteral("UPDATE tblProgramINI SET Round = 2, FlightType = 1"),
              QStringLiteral("PRAGMA user_version = 1")});

        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QCOMPARE(boxes.count(), 1);  // the upgrade told
        QVERIFY(boxes.last().text.contains(QStringLiteral("has been brought up to date")));
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("RoundNumber = 2 AND TeeColour = 'Four' AND AdjCourseHandicap IS NOT NULL AND "
                                         "NetScoreTotal IS NOT NULL")),
                 1);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("RoundNumber = 2 AND TeeColour = 'Three' AND AdjCourseHandicap > 10 AND "
                                         "NetScoreTotal = GrossScoreTotal - AdjCourseHandicap")),
                 2);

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
            QVERIFY(!board.contains(QLatin1String(kWithoutHandicapNote)));
        }
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 2 AND SortOrder > 0")), 3);
        {
            test::ShownReports shown;
            reports->SSTab1->setCurrentIndex(0);  // Golfers
            test::ClickOption(reports->optListType[3]);  // Flight Schedule
            QTest::mouseClick(reports->cmdViewTeeOff, Qt::LeftButton);
            QCOMPARE(shown.count(), 1);
        }
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight IS NOT NULL")), 3);
        reports->close();
    }
};

QUILLMERE_TEST(UpgradedFileTest)

#include "upgradedfile_test.moc"
