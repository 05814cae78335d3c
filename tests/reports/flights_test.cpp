/*
 * Checks how golfers and teams are put into flights. FlightByHandicap and FlightByGross are tested
 * directly against lists of ranges. AssignFlights is run against a scratch database that the
 * fixtures fill with a course, a tournament, flight ranges and scored cards, and the test then
 * reads AutoFlight back from tblPlayer or tblTeam. The cases cover range limits, values outside
 * every range, cards with no handicap or no scores, renamed flights and team cards. They also
 * cover the results NoRanges and NotAutomatic, and a thrown DbError that leaves the stored flights
 * as they were.
 */
#include "data/database.h"
#include "reports/flights.h"
#include "scoredfixture.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

// Registers QVector<double> so that it can be used as a type for a QTest data column.
Q_DECLARE_METATYPE(QVector<double>)

namespace {

const QString kCup = QStringLiteral("Club Cup");

// Builds a one-round context at round 1 of kCup. In these tests TypeOfFlights 1 means flights by
// handicap and 2 means flights by gross, while 0 and 3 give NotAutomatic.
TournamentContext CupContext(int method, bool stableford = false)
{
    TournamentContext ctx;
    ctx.CurrentTournament = kCup;
    ctx.CurrentRound = 1;
    ctx.NumOfRounds = 1;
    ctx.TypeOfFlights = short(method);
    ctx.StablefordScoring = stableford;
    return ctx;
}

// A NULL AutoFlight reads back as an empty QString, which is what the "" entries in the expected
// flights are compared with.
QString FlightOf(const TestDatabase& db, const QString& golfer)
{
    return db.scalar(QStringLiteral("SELECT AutoFlight FROM tblPlayer WHERE GolfersName = ?"), {golfer}).toString();
}

}  // namespace

class FlightsTest : public QObject {
    Q_OBJECT
private slots:
    void byHandicap_data()
    {
        QTest::addColumn<int>("handicap");
        QTest::addColumn<int>("flight");
        // The values are upper limits taken in order. A handicap of 10 is above 9, so it goes to
        // flight 2. A handicap of 40 is above every limit and falls to the last flight, 3. A plus
        // handicap of -3 stays in flight 1.
        QTest::newRow("on the first limit") << 9 << 1;
        QTest::newRow("one above it") << 10 << 2;
        QTest::newRow("on the last limit") << 36 << 3;
        QTest::newRow("above every range: the last flight") << 40 << 3;
        QTest::newRow("plus handicap") << -3 << 1;
    }
    void byHandicap()
    {
        QFETCH(int, handicap);
        QFETCH(int, flight);
        QCOMPARE(FlightByHandicap({9, 18, 36}, handicap), flight);
    }

    void byGross_data()
    {
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("flight");
        // In strokes, 201 is beyond every range and goes to the last flight, 3, while a gross of 0
        // lands in the first range, {0, 85}. In points the ranges run from best to worst, so 55
        // goes to flight 1 and a card with no points goes to the last flight, 4.
        QTest::newRow("gross on an upper limit") << false << 95 << 2;
        QTest::newRow("gross just above it") << false << 96 << 3;
        QTest::newRow("gross beyond every range") << false << 201 << 3;
        QTest::newRow("gross, no scores") << false << 0 << 1;
        QTest::newRow("points on a lower limit") << true << 25 << 2;
        QTest::newRow("points between") << true << 30 << 2;
        QTest::newRow("points above the top") << true << 55 << 1;
        QTest::newRow("points, no scores: the last flight") << true << 0 << 4;
    }
    void byGross()
    {
        QFETCH(bool, stableford);
        QFETCH(int, value);
        QFETCH(int, flight);
        // Each pair is a lower and an upper limit, listed in flight order.
        const QVector<GrossRange> gross{{0, 85}, {86, 95}, {96, 200}};
        const QVector<GrossRange> points{{38, 50}, {25, 37}, {12, 24}, {0, 11}};
        QCOMPARE(FlightByGross(stableford ? points : gross, value, stableford), flight);
    }

    // Golfers by handicap (a card whose handicap is not known in no flight, and named) and by
    // gross score or points (a card without scores is a round not played: in no flight, never
    // placed as 0, and not named, since it lacks nothing).
    void assignGolfers_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QStringList>("flights");  // of Ann, Bob, Cal, Dee
        QTest::addColumn<bool>("renamed");         // the flights renamed A, B, C Flight on the flights screen
        // By handicap, Ann's 9 is on the first limit, Bob's 12 falls in the second flight, and
        // Cal's 40 is above 36 but still goes to the third. By points, Ann's 36 and Bob's 33 both
        // fall in {30, 37}, so both are in group 2.
        QTest::newRow("by handicap") << 1 << false
                                     << QStringList{"Handicap-Group 1", "Handicap-Group 2", "Handicap-Group 3", ""}
                                     << false;
        QTest::newRow("by gross") << 2 << false
                                  << QStringList{"Gross Score-Group 1", "Gross Score-Group 2", "Gross Score-Group 3", ""}
                                  << false;
        QTest::newRow("by gross points") << 2 << true
                                         << QStringList{"Gross Score-Group 2", "Gross Score-Group 2",
                                                        "Gross Score-Group 3", ""}
                                         << false;
        // In these rows the expected names follow whatever is stored in tblFlights, not the
        // default group names.
        QTest::newRow("by handicap, renamed") << 1 << false
                                              << QStringList{"A Flight", "B Flight", "C Flight", ""} << true;
        QTest::newRow("by gross, renamed") << 2 << false
                                           << QStringList{"A Flight", "B Flight", "C Flight", ""} << true;
        QTest::newRow("by gross points, renamed") << 2 << true
                                                  << QStringList{"B Flight", "B Flight", "C Flight", ""} << true;
    }
    void assignGolfers()
    {
        QFETCH(int, method);
        QFETCH(bool, stableford);
        QFETCH(QStringList, flights);
        QFETCH(bool, renamed);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"));
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 18}, {19, 36}});
        // Stableford ranges are listed from the highest points down, so the first flight is the
        // best.
        if (stableford) AddFlightRanges(db, kCup, 2, {{38, 50}, {30, 37}, {0, 29}});
        else AddFlightRanges(db, kCup, 2, {{0, 72}, {73, 80}, {81, 200}});
        AddScoredGolfer(db, kCup, {"Ann", {}, 9});                                   // 72, 36 points
        AddScoredGolfer(db, kCup, {"Bob", {{1, 5}, {2, 5}, {3, 5}}, 12});            // 75, 33 points
        AddScoredGolfer(db, kCup, {"Cal", {{1, 9}, {2, 9}, {3, 9}, {4, 9}}, 40});    // 92, 28 points
        db.addGolfer(kCup, QStringLiteral("Dee"));                                   // no scores yet
        // Turns Dee's card into a round not yet played: no handicap and zero totals.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = NULL, GrossScoreTotal = 0, "
                               "StablefordGrossTotal = 0 WHERE GolfersName = 'Dee'"));
        if (renamed)
            db.exec(QStringLiteral("UPDATE tblFlights SET FlightName = char(64 + substr(FlightName, -1)) || ' Flight'"));
        // Fills in a stale flight for every golfer, so that Dee's empty result proves an old value
        // is cleared rather than kept.
        db.exec(QStringLiteral("UPDATE tblPlayer SET AutoFlight = 'Handicap-Group 1'"));  // as an earlier run left them
        QStringList unplaced;
        QCOMPARE(AssignFlights(CupContext(method, stableford), FlightCards::Golfers, &unplaced), FlightAssignment::Assigned);
        QCOMPARE((QStringList{FlightOf(db, "Ann"), FlightOf(db, "Bob"), FlightOf(db, "Cal"), FlightOf(db, "Dee")}),
                 flights);
        // Only flights by handicap report the unplaced golfer; a card without scores is left out
        // without being named.
        QCOMPARE(unplaced, method == 1 ? QStringList{QStringLiteral("Dee")} : QStringList{});
    }

    // Team cards get the flight of their round's team.
    void assignTeams()
    {
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"));
        // Team 01, with handicap 8, falls in the first range, and Team 02, with 15, falls in the
        // second.
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 18}});
        AddScoredGolfer(db, kCup, {"Ann", {}, 4});
        AddScoredTeam(db, kCup, 1, 1, {"Team 01", {}, 8}, {"Ann"});
        AddScoredTeam(db, kCup, 1, 2, {"Team 02", {}, 15}, {});
        QCOMPARE(AssignFlights(CupContext(1), FlightCards::Teams), FlightAssignment::Assigned);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(AutoFlight, '|') FROM (SELECT AutoFlight FROM tblTeam ORDER BY Team)")).toString(),
                 QStringLiteral("Handicap-Group 1|Handicap-Group 2"));
        // With FlightCards::Teams only team rows are written, so Ann's own AutoFlight stays empty.
        QCOMPARE(FlightOf(db, "Ann"), QString());
    }

    // Nothing to assign: no ranges, a method without automatic flights, a round without cards.
    // A range without a limit fails and leaves every card as it was.
    void nothingOrAll()
    {
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"), 2);
        AddScoredGolfer(db, kCup, {"Ann", {}, 4});
        AddScoredGolfer(db, kCup, {"Bob", {}, 20});
        db.exec(QStringLiteral("UPDATE tblPlayer SET AutoFlight = 'old'"));
        // The tournament has no ranges for method 2 yet.
        QCOMPARE(AssignFlights(CupContext(2), FlightCards::Golfers), FlightAssignment::NoRanges);
        QCOMPARE(AssignFlights(CupContext(0), FlightCards::Golfers), FlightAssignment::NotAutomatic);
        QCOMPARE(AssignFlights(CupContext(3), FlightCards::Golfers), FlightAssignment::NotAutomatic);
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 18}});
        // Ranges exist but there are no team cards, so this call reports Assigned and changes
        // nothing. The count below confirms that the golfer rows still hold 'old'.
        QCOMPARE(AssignFlights(CupContext(1), FlightCards::Teams), FlightAssignment::Assigned);  // no team cards
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight = 'old'")), 2);

        // A range with a NULL upper limit makes the call throw. The count that follows shows that
        // no card was written before the throw.
        db.exec(QStringLiteral("UPDATE tblFlights SET UpperLimit = NULL WHERE FlightName = 'Handicap-Group 2'"));
        QVERIFY_THROWS_EXCEPTION(DbError, AssignFlights(CupContext(1), FlightCards::Golfers));
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight = 'old'")), 2);
    }
};

QUILLMERE_TEST(FlightsTest)

#include "flights_test.moc"
