/*
 * Checks how flight ranges are built. With no handicaps, ComputeFlightRanges gives fixed scales by
 * handicap (method 1), by gross score (method 2), or by Stableford points when that flag is set.
 * HandicapFlightRanges splits sorted handicaps into flights, and RoundHalfEven rounds ties to
 * even. The database tests drive GenerateFlightRanges, which reads the round's handicaps, or the
 * teams' in a one-ball round. It replaces only the stored ranges of its own method, rejects a
 * count of 1 or 51, and throws DbError leaving tblFlights unchanged when a write fails. The scale
 * helper turns a range list into one string per case.
 */
#include "data/database.h"
#include "data/recordset.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/flightranges.h"

#include <QTest>

#include <limits>

using namespace quillmere;

// QTest data columns need a registered metatype, so QVector<short> is declared for the handicap
// rows.
Q_DECLARE_METATYPE(QVector<short>)

namespace {

// "lower to upper" pairs joined by ", ", as the ranges read from flight 1 on.
QString scale(const QVector<FlightRange>& ranges)
{
    QStringList parts;
    // Ranges are written in the order the list holds them, so points scales read from the highest
    // range down.
    for (const FlightRange& r : ranges) parts << QStringLiteral("%1 to %2").arg(r.LowerLimit).arg(r.UpperLimit);
    return parts.join(QStringLiteral(", "));
}

}  // namespace

class FlightRangesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows show adjacent ranges touching with no gap. Handicap scales run from -3 up to 64,
    // gross scales from 0 up, and points scales from 50 down to 0, listed highest first. Points
    // with two flights give 25 to 50 and 0 to 24.
    void scales_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("ranges");
        // Method 1 with no handicaps uses the fixed scale.
        QTest::newRow("handicap scale n=2") << 1 << false << 2 << "-3 to 33, 34 to 64";
        QTest::newRow("handicap scale n=3") << 1 << false << 3 << "-3 to 22, 23 to 44, 45 to 64";
        QTest::newRow("handicap scale n=4") << 1 << false << 4 << "-3 to 16, 17 to 33, 34 to 50, 51 to 64";
        QTest::newRow("handicap scale n=5") << 1 << false << 5
                                            << "-3 to 13, 14 to 26, 27 to 40, 41 to 53, 54 to 64";
        QTest::newRow("points n=2") << 2 << true << 2 << "25 to 50, 0 to 24";
        QTest::newRow("points n=3") << 2 << true << 3 << "33 to 50, 15 to 32, 0 to 14";
        QTest::newRow("points n=4") << 2 << true << 4 << "38 to 50, 25 to 37, 12 to 24, 0 to 11";
        QTest::newRow("points n=5") << 2 << true << 5 << "40 to 50, 29 to 39, 18 to 28, 7 to 17, 0 to 6";
        QTest::newRow("points n=8") << 2 << true << 8
                                    << "44 to 50, 37 to 43, 30 to 36, 23 to 29, 16 to 22, 9 to 15, 2 to 8, 0 to 1";
        // With ten flights the steps pass below 0: the ninth range starts at -3, and the last
        // keeps 0 as its lower limit with -4 as its upper.
        QTest::newRow("points n=10 runs below 0")
            << 2 << true << 10
            << "45 to 50, 39 to 44, 33 to 38, 27 to 32, 21 to 26, 15 to 20, 9 to 14, 3 to 8, -3 to 2, 0 to -4";
        QTest::newRow("gross n=2") << 2 << false << 2 << "0 to 95, 96 to 121";
        QTest::newRow("gross n=3") << 2 << false << 3 << "0 to 87, 88 to 105, 106 to 123";
        QTest::newRow("gross n=4, 12.5 rounds to 12") << 2 << false << 4 << "0 to 82, 83 to 95, 96 to 108, 109 to 121";
        QTest::newRow("gross n=5") << 2 << false << 5 << "0 to 80, 81 to 91, 92 to 102, 103 to 113, 114 to 124";
    }
    void scales()
    {
        QFETCH(int, method);
        QFETCH(bool, stableford);
        QFETCH(int, n);
        QFETCH(QString, ranges);
        // An empty handicap list makes ComputeFlightRanges use the method's fixed scale.
        QCOMPARE(scale(ComputeFlightRanges(method, n, stableford, {})), ranges);
    }

    // The last range always ends at 64 while its lower limit climbs with the count. With 22
    // flights it is the single value 64; with 23 it starts at 65, past its own end.
    void fixedScaleEnd_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("last");
        QTest::newRow("n=22 ends 64 to 64") << 22 << "64 to 64";
        QTest::newRow("n=23 ends 65 to 64") << 23 << "65 to 64";
    }
    void fixedScaleEnd()
    {
        QFETCH(int, n);
        QFETCH(QString, last);
        const auto ranges = ComputeFlightRanges(FlightsByHandicap, n, false, {});
        QCOMPARE(ranges.size(), n);
        QCOMPARE(scale({ranges.last()}), last);
    }

    // The rows show the split. Handicaps are sorted, and the first lower limit is one below the
    // smallest. Each flight takes the same whole number of golfers and ends at its last golfer's
    // handicap. Ten golfers in three flights take three each, ending at 10, 15 and 22, which
    // leaves 30 outside. With equal handicaps each repeated upper is lifted one above the
    // previous, giving 10, 11 and 12.
    void fromHandicaps_data()
    {
        QTest::addColumn<QVector<short>>("handicaps");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("ranges");
        QTest::newRow("ten golfers, three flights")
            << QVector<short>{5, 8, 10, 12, 12, 15, 18, 20, 22, 30} << 3 << "4 to 10, 11 to 15, 16 to 22";
        QTest::newRow("equal handicaps make single values")
            << QVector<short>{10, 10, 10, 10, 10, 10} << 3 << "9 to 10, 11 to 11, 12 to 12";
        QTest::newRow("seven golfers, two flights")
            << QVector<short>{3, 7, 9, 14, 14, 14, 21} << 2 << "2 to 9, 10 to 14";
        // Five golfers are too few for three flights here, and the expected ranges are the fixed
        // handicap scale.
        QTest::newRow("five for three flights is the fixed scale")
            << QVector<short>{5, 8, 10, 12, 15} << 3 << "-3 to 22, 23 to 44, 45 to 64";
    }
    void fromHandicaps()
    {
        QFETCH(QVector<short>, handicaps);
        QFETCH(int, n);
        QFETCH(QString, ranges);
        QCOMPARE(scale(HandicapFlightRanges(handicaps, n)), ranges);
    }

    // Names join the method's label with the flight's number counted from 1, so index 9 is Group
    // 10.
    void names()
    {
        const auto byHandicap = ComputeFlightRanges(FlightsByHandicap, 3, false, {});
        QCOMPARE(byHandicap.first().FlightName, QStringLiteral("Handicap-Group 1"));
        const auto byGross = ComputeFlightRanges(FlightsByGross, 12, false, {});
        QCOMPARE(byGross.at(9).FlightName, QStringLiteral("Gross Score-Group 10"));
    }

    // Ties go to the even neighbour: 12.5 and 2.5 go down, and 3.5 goes up. 6.25 and 50/3 are not
    // ties and go to the nearest integer. Values outside int clamp to its limits, and NaN gives 0.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("12.5 gives 12") << 12.5 << 12;
        QTest::newRow("2.5 gives 2") << 2.5 << 2;
        QTest::newRow("3.5 gives 4") << 3.5 << 4;
        QTest::newRow("6.25 gives 6") << 6.25 << 6;
        QTest::newRow("16.67 gives 17") << 50.0 / 3 << 17;
        QTest::newRow("-2.5 gives -2") << -2.5 << -2;
        QTest::newRow("a stored number beyond int") << 12345670891.0 << std::numeric_limits<int>::max();
        QTest::newRow("a stored number below int") << -12345670891.0 << std::numeric_limits<int>::min();
        QTest::newRow("the smallest int") << -2147483648.0 << std::numeric_limits<int>::min();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // ---- Against the database ----

    void generationFromGolfersOfTheRound()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        // Twelve golfers play round 1. The expected ranges match the ten-golfer row above, so the
        // handicaps 0 and -2 do not enter the split.
        const QVector<int> handicaps{22, 5, 12, 30, 8, 15, 10, 18, 20, 12, 0, -2};
        for (int i = 0; i < handicaps.size(); ++i) {
            const QString golfer = QStringLiteral("Golfer %1").arg(i);
            db.addGolfer(QStringLiteral("Open"), golfer, 2);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = ? WHERE GolfersName = ? "
                                   "AND RoundNumber = 1"),
                    {handicaps[i], golfer});
            // Round 2 has other handicaps that must not count.
            db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 40 WHERE GolfersName = ? "
                                   "AND RoundNumber = 2"),
                    {golfer});
        }
        // The ranges of the other methods stay; the method's old ones go.
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                               "VALUES ('Open', 'Old', 1, 0, 99), ('Open', 'Gross', 2, 0, 99), ('Open', 'A', 3, NULL, NULL)"));
        // Three handicap flights for round 1; the round 2 handicaps of 40 must not reach the
        // stored upper limits.
        QVERIFY(GenerateFlightRanges(QStringLiteral("Open"), 1, FlightsByHandicap, 3, false));
        Recordset rs(QStringLiteral("SELECT * FROM tblFlights WHERE TournamentName = 'Open' AND FlightType = 1 ORDER BY ID"),
                     Recordset::Snapshot);
        QVector<FlightRange> stored;
        for (; !rs.IsEOF(); rs.MoveNext())
            stored.append({rs["FlightName"].toString(), short(rs["LowerLimit"].toInt()), short(rs["UpperLimit"].toInt())});
        QCOMPARE(scale(stored), QStringLiteral("4 to 10, 11 to 15, 16 to 22"));
        QCOMPARE(stored.at(2).FlightName, QStringLiteral("Handicap-Group 3"));
        // The gross row and the type 3 row with null limits both survive; only type 1 was
        // replaced.
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType <> 1")), 2);

        // Generating again with another count leaves only the second set.
        QVERIFY(GenerateFlightRanges(QStringLiteral("Open"), 1, FlightsByHandicap, 2, false));
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 1")), 2);
    }

    void oneBallRoundUsesTeams()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
        // Marks round 1 as a Scramble, which RoundIsOneBall must report.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble'"));
        // Golfers whose handicaps would give other ranges.
        for (int i = 0; i < 6; ++i) {
            db.addGolfer(QStringLiteral("Open"), QStringLiteral("G%1").arg(i));
            db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = ? WHERE GolfersName = ?"),
                    {30 + i, QStringLiteral("G%1").arg(i)});
        }
        // Team handicaps are 4, 6, 9 and 11. Two teams per flight give uppers of 6 and 11 and a
        // first lower limit of 3, while the golfers' 30 to 35 would give other ranges.
        const int teams[] = {4, 6, 9, 11};
        for (int t = 0; t < 4; ++t)
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, AdjCourseHandicap) VALUES ('Open', 1, ?, ?)"),
                    {t + 1, teams[t]});
        QVERIFY(RoundIsOneBall(QStringLiteral("Open"), 1));
        QVERIFY(GenerateFlightRanges(QStringLiteral("Open"), 1, FlightsByHandicap, 2, false));
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(LowerLimit || '-' || UpperLimit, ' ') FROM "
                                          "(SELECT * FROM tblFlights ORDER BY ID)")).toString(),
                 QStringLiteral("3-6 7-11"));
    }

    void countOutsideTwoToFiftyTouchesNothing_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one flight") << 1;
        QTest::newRow("fifty-one flights") << 51;
    }
    void countOutsideTwoToFiftyTouchesNothing()
    {
        QFETCH(int, n);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                               "VALUES ('Open', 'Kept', 2, 1, 99)"));
        // A count of 1 or 51 returns false, and the existing gross row 'Kept' stays alone in the
        // table.
        QVERIFY(!GenerateFlightRanges(QStringLiteral("Open"), 1, FlightsByGross, n, false));
        QCOMPARE(db.scalar(QStringLiteral("SELECT FlightName FROM tblFlights")).toString(), QStringLiteral("Kept"));
        QCOMPARE(db.count(QStringLiteral("tblFlights")), 1);
    }

    void failedWriteKeepsTheOldRanges()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                               "VALUES ('Open', 'Kept', 2, 1, 99)"));
        // The trigger aborts the insert of the second gross flight, so the write fails partway
        // through.
        db.exec(QStringLiteral("CREATE TRIGGER failSecond BEFORE INSERT ON tblFlights "
                               "WHEN NEW.FlightName = 'Gross Score-Group 2' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, GenerateFlightRanges(QStringLiteral("Open"), 1, FlightsByGross, 3, false));
        // The table matches its state before the call. 'Kept', a gross row that a full run would
        // replace, is still there, and the first new flight is not.
        QCOMPARE(db.count(QStringLiteral("tblFlights")), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT FlightName FROM tblFlights")).toString(), QStringLiteral("Kept"));
    }

    void fiftyFlightsAreWritten()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
        // Fifty is the top accepted count; with Stableford on, the call still writes one row per
        // flight.
        QVERIFY(GenerateFlightRanges(QStringLiteral("Open"), 1, FlightsByGross, 50, true));
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 2")), 50);
    }
};

QUILLMERE_TEST(FlightRangesTest)
#include "flightranges_test.moc"
