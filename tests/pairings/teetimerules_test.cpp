/*
 * Unit tests for the tee-time rules, in two kinds. The first kind covers pure functions: pairing
 * counts, tee-list generation, time rounding and display, fill-down starts, cell parsing and key
 * filtering. These tests run as data-driven rows, where each X_data slot feeds X through QFETCH
 * column names. The second kind covers database operations: replacing, filling and copying a
 * round's slots, and reading and saving per-round settings. Each of these builds a fresh test
 * database, seeds tblTeeTimes through addSlot, calls the operation, then reads rows back with
 * teeSlotsOf. Both helpers hard-code tournament "Open", so every database test uses that name.
 */
#include "data/database.h"
#include "pairings/teetimerules.h"
#include "teetime_support.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// "n hh:mm AP h" for each slot, as the grid shows it.
QStringList shown(const QVector<TeeSlot>& list)
{
    // Builds one string per slot in list order, so index n - 1 holds slot n, and generateList
    // picks by that index. The hole goes through toInt, so an empty hole would print as 0.
    QStringList out;
    for (const TeeSlot& s : list)
        out << QStringLiteral("%1 %2 %3").arg(s.slotNumber).arg(StartTimeDisplay(s.startTime)).arg(s.hole.toInt());
    return out;
}

// Overload for SlotStart values, which carry no slot number, giving "hh:mm AP hole" as the
// fillDown rows expect.
QStringList shown(const QVector<SlotStart>& starts)
{
    QStringList out;
    for (const SlotStart& s : starts) out << QStringLiteral("%1 %2").arg(StartTimeDisplay(s.startTime)).arg(s.hole);
    return out;
}

// A null QVariant for time or hole stores NULL, which teeSlotsOf shows as "-".
void addSlot(const test::TestDatabase& db, int round, int slot, const QVariant& time, const QVariant& hole)
{
    db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                           "StartHoleNumber) VALUES ('Open', ?, ?, ?, ?)"),
            {round, slot, time, hole});
}

}  // namespace

class TeeTimeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void countPairings_data()
    {
        QTest::addColumn<int>("golfers");
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<int>("count");
        // The rows match golfers divided by group size, rounded up, with a floor of one. For
        // example, 13 in fours is 3.25, which gives 4, and 9 in fours is 2.25, which gives 3. Zero
        // golfers still gives 1, not 0.
        QTest::newRow("no golfers propose one pairing") << 0 << 4 << 1;
        QTest::newRow("9 in fours") << 9 << 4 << 3;
        QTest::newRow("10 in fours") << 10 << 4 << 3;
        QTest::newRow("12 in fours, exact") << 12 << 4 << 3;
        QTest::newRow("13 in fours, one more") << 13 << 4 << 4;
        QTest::newRow("7 in threes") << 7 << 3 << 3;
    }
    void countPairings()
    {
        QFETCH(int, golfers);
        QFETCH(int, perGroup);
        QFETCH(int, count);
        QCOMPARE(CountPairings(golfers, perGroup), count);
    }

    void countPairingsCountsEveryGolferOfTheTournament()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        db.addTournament(QStringLiteral("Other"), QStringLiteral("Links"));
        // The single golfer of "Other" must not be counted toward "Open".
        for (int i = 1; i <= 13; ++i) db.addGolfer(QStringLiteral("Open"), QStringLiteral("G%1").arg(i), 2);
        db.addGolfer(QStringLiteral("Other"), QStringLiteral("Elsewhere"));
        // The lowercase name still finds all 13, so the tournament name match ignores case.
        QCOMPARE(TournamentGolferCount(QStringLiteral("open")), 13);
        QCOMPARE(CountPairings(TournamentGolferCount(QStringLiteral("Open")), 4), 4);
        // A group size of zero throws std::invalid_argument rather than dividing by zero.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CountPairings(5, 0));
    }

    void generateList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("shotgun");
        QTest::addColumn<QList<int>>("picks");  // slot numbers to look at (1-based)
        QTest::addColumn<QStringList>("expected");
        // Sequential slots each start interval minutes after the one before, and all tee off hole
        // 1.
        QTest::newRow("3 sequential from 9:00")
            << 3 << QTime(9, 0) << 10 << false << QList<int>{1, 2, 3}
            << QStringList{"1 09:00 AM 1", "2 09:10 AM 1", "3 09:20 AM 1"};
        // Slot 18 is 9:00 plus 17 × 10 minutes, which is 11:50. Slot 30 is 9:00 plus 290 minutes,
        // which is 13:50, shown as 01:50 PM.
        QTest::newRow("30 sequential from 9:00 end at 01:50 PM")
            << 30 << QTime(9, 0) << 10 << false << QList<int>{18, 30} << QStringList{"18 11:50 AM 1", "30 01:50 PM 1"};
        // In shotgun mode each wave of 18 slots shares one time, and the hole is the slot's place
        // in the wave. Slot 19 opens the second wave at 8:12 on hole 1.
        QTest::newRow("20 shotgun every 12 from 8:00")
            << 20 << QTime(8, 0) << 12 << true << QList<int>{1, 2, 18, 19, 20}
            << QStringList{"1 08:00 AM 1", "2 08:00 AM 2", "18 08:00 AM 18", "19 08:12 AM 1", "20 08:12 AM 2"};
        // 37 slots make waves of 18, 18 and 1, so slot 37 starts at 8:00 plus 2 × 10 minutes,
        // which is 08:20.
        QTest::newRow("37 shotgun: three waves")
            << 37 << QTime(8, 0) << 10 << true << QList<int>{18, 19, 36, 37}
            << QStringList{"18 08:00 AM 18", "19 08:10 AM 1", "36 08:10 AM 18", "37 08:20 AM 1"};
        QTest::newRow("seconds of the start are dropped in every slot")
            << 3 << QTime(8, 0, 30) << 10 << false << QList<int>{1, 2, 3}
            << QStringList{"1 08:00 AM 1", "2 08:10 AM 1", "3 08:20 AM 1"};
        // 23:50 plus 10 minutes wraps to 00:00 on the clock instead of failing.
        QTest::newRow("past midnight the day is dropped")
            << 3 << QTime(23, 50) << 10 << false << QList<int>{1, 2, 3}
            << QStringList{"1 11:50 PM 1", "2 12:00 AM 1", "3 12:10 AM 1"};
    }
    void generateList()
    {
        QFETCH(int, count);
        QFETCH(QTime, start);
        QFETCH(int, interval);
        QFETCH(bool, shotgun);
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, expected);
        const QVector<TeeSlot> list = GenerateTeeList(count, start, interval, shotgun);
        QCOMPARE(list.size(), count);
        const QStringList all = shown(list);
        QStringList picked;
        // Picks are 1-based slot numbers, hence the minus one.
        for (int n : picks) picked << all.at(n - 1);
        QCOMPARE(picked, expected);
        // The stored form is the database's time of day: hours and minutes on a 24-hour clock.
        if (count == 30) QCOMPARE(list.last().startTime.toString(), QStringLiteral("13:50"));
    }

    void generateListOfNoneOrOneShotgunWave()
    {
        // A count of zero gives an empty list rather than a single default slot.
        QVERIFY(GenerateTeeList(0, QTime(9, 0), 10, false).isEmpty());
        // Exactly 18 shotgun slots fill one wave: holes 1 to 18, all at 09:00.
        const QVector<TeeSlot> wave = GenerateTeeList(18, QTime(9, 0), 10, true);
        for (int i = 0; i < 18; ++i) {
            QCOMPARE(wave.at(i).hole.toInt(), i + 1);
            QCOMPARE(wave.at(i).startTime.toString(), QStringLiteral("09:00"));
        }
    }

    void slotTimeRoundsToTheSecondThenDropsIt_data()
    {
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<QString>("text");
        // 9:09:59.6 rounds to 9:10:00 before the seconds are dropped, so it shows 09:10.
        QTest::newRow("a hair below the minute rounds up") << qint64(9 * 3600000 + 9 * 60000 + 59600) << "09:10 AM";
        // 9:00:59 is already a whole second, so the seconds are cut and it shows 09:00, not 09:01.
        QTest::newRow("seconds are dropped, not rounded") << qint64(9 * 3600000 + 59000) << "09:00 AM";
        QTest::newRow("noon") << qint64(12 * 3600000) << "12:00 PM";
        // 24 hours and 5 minutes drops the day and shows 12:05 AM.
        QTest::newRow("the next day") << qint64(24 * 3600000 + 5 * 60000) << "12:05 AM";
    }
    void slotTimeRoundsToTheSecondThenDropsIt()
    {
        QFETCH(qint64, msecs);
        QFETCH(QString, text);
        QCOMPARE(SlotTimeText(msecs), text);
    }

    void fillDown_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<int>("hole");
        QTest::addColumn<bool>("shotgun");
        QTest::addColumn<QStringList>("expected");
        // The three starts are for the slots after the given one. The call fixes the interval at
        // 10, so in sequential mode they run 10:10, 10:20 and 10:30, and the hole is kept.
        QTest::newRow("sequential keeps the hole")
            << QTime(10, 0) << 10 << false << QStringList{"10:10 AM 10", "10:20 AM 10", "10:30 AM 10"};
        // In shotgun mode the time stays put and the hole counts up: 17 gives 18, then 19 wraps to
        // 1, then 2.
        QTest::newRow("shotgun keeps the time, 19 becomes 1")
            << QTime(8, 0) << 17 << true << QStringList{"08:00 AM 18", "08:00 AM 1", "08:00 AM 2"};
        // Starting from 25 the holes count on to 26, 27 and 28 with no wrap back to 1.
        QTest::newRow("shotgun from hole 25 counts on")
            << QTime(8, 0) << 25 << true << QStringList{"08:00 AM 26", "08:00 AM 27", "08:00 AM 28"};
    }
    void fillDown()
    {
        QFETCH(QTime, from);
        QFETCH(int, hole);
        QFETCH(bool, shotgun);
        QFETCH(QStringList, expected);
        QCOMPARE(shown(FillDownStarts(from, hole, 10, shotgun, 3)), expected);
    }

    void startTimeCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // An accepted entry is rewritten in place to a 24-hour "HH:mm" string and displayed as
        // "hh:mm AP". The am/pm suffix is case-insensitive, a single-digit minute is padded, a
        // blank before the suffix is optional and missing minutes become 00.
        QTest::newRow("9:30 AM") << "9:30 AM" << true << QVariant("09:30") << "09:30 AM";
        QTest::newRow("9:30 am") << "9:30 am" << true << QVariant("09:30") << "09:30 AM";
        QTest::newRow("9:30 pm") << "9:30 pm" << true << QVariant("21:30") << "09:30 PM";
        QTest::newRow("9:5 pm") << "9:5 pm" << true << QVariant("21:05") << "09:05 PM";
        QTest::newRow("21:05") << "21:05" << true << QVariant("21:05") << "09:05 PM";
        QTest::newRow("9:05PM without a blank") << "9:05PM" << true << QVariant("21:05") << "09:05 PM";
        QTest::newRow("8 am without minutes") << "8 am" << true << QVariant("08:00") << "08:00 AM";
        QTest::newRow("seconds dropped") << "8:00:30 AM" << true << QVariant("08:00") << "08:00 AM";
        // 12 am maps to hour 00 and 12 pm stays 12.
        QTest::newRow("12:15 am is after midnight") << "12:15 am" << true << QVariant("00:15") << "12:15 AM";
        QTest::newRow("12 pm is noon") << "12 pm" << true << QVariant("12:00") << "12:00 PM";
        // Clearing the cell is accepted and stores a null QVariant.
        QTest::newRow("cleared") << "" << true << QVariant() << "";
        // Refusals: digits without a colon or suffix, hour 25, minute 60, 13 with pm, a suffix
        // with no digits, and m without a or p.
        QTest::newRow("bare digits are no time") << "930" << false << QVariant() << "";
        QTest::newRow("hour 25") << "25:00" << false << QVariant() << "";
        QTest::newRow("minute 60") << "9:60" << false << QVariant() << "";
        QTest::newRow("13 pm") << "13:00 pm" << false << QVariant() << "";
        QTest::newRow("letters only") << "am" << false << QVariant() << "";
        QTest::newRow("m without a or p") << "9:30 m" << false << QVariant() << "";
    }
    void startTimeCell()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        // value is both input and output: an accepted entry is replaced by its stored form.
        QVariant value = typed;
        QCOMPARE(TeeTimeCellUpdate(ColStartTime, value), accepted);
        // A refused entry leaves nothing to compare, so the stored and shown columns are not
        // checked.
        if (!accepted) return;
        QCOMPARE(value, stored);
        QCOMPARE(StartTimeDisplay(value), shown);
    }

    void holeCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::newRow("7") << "7" << true << 7;
        // Only the first two characters are kept, so "123" becomes 12. Neither 0 nor 99 is
        // refused, so no course hole range is applied.
        QTest::newRow("123 is cut to 12") << "123" << true << 12;
        QTest::newRow("0 is taken") << "0" << true << 0;
        QTest::newRow("99 is taken") << "99" << true << 99;
        QTest::newRow("empty is refused") << "" << false << 0;
    }
    void holeCell()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        QVariant value = typed;
        QCOMPARE(TeeTimeCellUpdate(ColHole, value), accepted);
        if (accepted) QCOMPARE(value.toInt(), stored);
    }

    void keyFilter_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("passed");
        // Pairing accepts no keys at all. Hole accepts digits and backspace. Start time accepts
        // digits, colon, blank, a, m and p in either case, and backspace; x, - and b are dropped.
        QTest::newRow("pairing takes nothing") << int(ColPairing) << QStringLiteral("1a\b") << QString();
        QTest::newRow("hole takes digits and backspace") << int(ColHole) << QStringLiteral("1x-:9\b") << "19\b";
        QTest::newRow("start time takes a time's characters")
            << int(ColStartTime) << QStringLiteral("9:30 aMpPx-b\b") << "9:30 aMpP\b";
    }
    void keyFilter()
    {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, passed);
        QString got;
        // Each character is tested on its own, so the passed characters keep their typed order.
        for (QChar c : keys)
            if (TeeTimeKeyAllowed(column, c)) got += c;
        QCOMPARE(got, passed);
    }

    void generatedListReplacesTheRoundOnly()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        // Round 1 holds 25 slots and round 2 holds one. Replacing round 1 with three slots must
        // delete slots 4 to 25 and leave round 2 as it was.
        for (int n = 1; n <= 25; ++n) addSlot(db, 1, n, QStringLiteral("07:00"), 1);
        addSlot(db, 2, 1, QStringLiteral("10:00"), 5);
        ReplaceRoundSlots(QStringLiteral("Open"), 1, GenerateTeeList(3, QTime(9, 0), 10, false));
        QCOMPARE(test::teeSlotsOf(1), (QStringList{"1 09:00 1", "2 09:10 1", "3 09:20 1"}));
        QCOMPARE(test::teeSlotsOf(2), QStringList{"1 10:00 5"});
    }

    void fillDownWritesTheSlotsBelow()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"));
        // Slots 1 to 4 have neither time nor hole, slot 5 does not exist, and slot 6 has hole 3.
        for (int n = 1; n <= 4; ++n) addSlot(db, 1, n, QVariant(), QVariant());
        addSlot(db, 1, 6, QVariant(), 3);
        // Fill-down starts below slot 2, with 10:00 as slot 2's time, hole 10 and interval 10. It
        // writes the existing slots 3, 4 and 6, skips the missing 5 and returns 3. Slot 6 gets
        // 10:30, so the step counts rows, not slot numbers, and its hole 3 is overwritten. Slots 1
        // and 2 stay empty.
        QCOMPARE(FillDownSlots(QStringLiteral("Open"), 1, 2, QTime(10, 0), 10, 10, false), 3);
        QCOMPARE(test::teeSlotsOf(1),
                 (QStringList{"1 - -", "2 - -", "3 10:10 10", "4 10:20 10", "6 10:30 10"}));
        // Nothing exists below the last slot, so no row is written and 0 is returned.
        QCOMPARE(FillDownSlots(QStringLiteral("Open"), 1, 6, QTime(7, 0), 1, 10, false), 0);
        // A shotgun fill below slot 3 from hole 17 keeps 08:00 and gives slot 4 hole 18 and slot 6
        // hole 1, so 2 rows change. mid(3) skips slots 1 to 3.
        QCOMPARE(FillDownSlots(QStringLiteral("Open"), 1, 3, QTime(8, 0), 17, 10, true), 2);
        QCOMPARE(test::teeSlotsOf(1).mid(3), (QStringList{"4 08:00 18", "6 08:00 1"}));
    }

    void copyPreviousDayTakesTheSetUpSlots()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 3);
        // Round 1 has 20 slots at 08:00, except slot 5 with no time and slot 7 with hole 0. Round
        // 2 starts with 24 slots at 11:00.
        for (int n = 1; n <= 20; ++n) addSlot(db, 1, n, n == 5 ? QVariant() : QVariant("08:00"), n == 7 ? 0 : n);
        for (int n = 1; n <= 24; ++n) addSlot(db, 2, n, QStringLiteral("11:00"), 1);
        // The copy returns true and replaces all of round 2 with round 1's slots that have a
        // non-zero hole. Slot 7 is skipped, leaving 19 rows, and slot numbers are kept, so slots
        // 21 to 24 of round 2 are gone.
        QVERIFY(CopyPreviousRoundSlots(QStringLiteral("Open"), 2));
        const QStringList round2 = test::teeSlotsOf(2);
        QCOMPARE(round2.size(), 19);
        QCOMPARE(round2.at(4), QStringLiteral("5 - 5"));  // an empty time is copied as empty
        QCOMPARE(round2.at(5), QStringLiteral("6 08:00 6"));
        QCOMPARE(round2.at(6), QStringLiteral("8 08:00 8"));  // slot 7 had no hole
        QCOMPARE(round2.last(), QStringLiteral("20 08:00 20"));
        // The source round is left with all 20 slots.
        QCOMPARE(test::teeSlotsOf(1).size(), 20);
    }

    void copyPreviousDayWithNothingSetUpChangesNothing()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        // Round 1's only slots have hole 0 or no hole, so nothing counts as set up. The copy
        // returns false and round 2 keeps its slot.
        addSlot(db, 1, 1, QStringLiteral("08:00"), 0);
        addSlot(db, 1, 2, QStringLiteral("08:10"), QVariant());
        addSlot(db, 2, 1, QStringLiteral("09:00"), 1);
        QVERIFY(!CopyPreviousRoundSlots(QStringLiteral("Open"), 2));
        QCOMPARE(test::teeSlotsOf(2), QStringList{"1 09:00 1"});
    }

    void copyPreviousDayHasNoRowLimit()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        // 151 shotgun slots, all with holes 1 to 18, so every one qualifies for the copy.
        ReplaceRoundSlots(QStringLiteral("Open"), 1, GenerateTeeList(151, QTime(7, 0), 1, true));
        QVERIFY(CopyPreviousRoundSlots(QStringLiteral("Open"), 2));
        QCOMPARE(db.count(QStringLiteral("tblTeeTimes"), QStringLiteral("RoundNumber = 2")), 151);
    }

    void settingsRowOfEachRoundIsKeptApart()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        bool created = false;
        // With no row for the round, a read creates one, sets created and returns the defaults
        // 9:00, 10 minutes and no shotgun value.
        TeeTimeSettings s = ReadRoundSettings(QStringLiteral("Open"), 1, &created);
        QVERIFY(created);
        QCOMPARE(s.startTime, QTime(9, 0));
        QCOMPARE(s.interval, 10);
        QVERIFY(!s.shotgun.has_value());
        // A new row holds the interval only; the start time stays empty, the flag at its default.
        QVERIFY(db.scalar(QStringLiteral("SELECT StartTime FROM tblTournamentTeeTime WHERE RoundNumber = 1")).isNull());
        QCOMPARE(db.scalar(QStringLiteral("SELECT StartTimeInterval FROM tblTournamentTeeTime WHERE RoundNumber = 1"))
                     .toInt(),
                 10);

        SaveRoundSettings(QStringLiteral("Open"), 1, QTime(8, 30), 12, true);
        // Round 2 gets its own new row even though round 1 was just saved.
        s = ReadRoundSettings(QStringLiteral("Open"), 2, &created);
        QVERIFY(created);
        QCOMPARE(s.interval, 10);
        SaveRoundSettings(QStringLiteral("Open"), 2, QTime(13, 5), 7, false);

        s = ReadRoundSettings(QStringLiteral("Open"), 1, &created);
        QVERIFY(!created);
        QCOMPARE(s.startTime, QTime(8, 30));
        QCOMPARE(s.interval, 12);
        QCOMPARE(s.shotgun, std::optional<bool>(true));
        // The created pointer may be left out.
        s = ReadRoundSettings(QStringLiteral("Open"), 2);
        QCOMPARE(s.startTime, QTime(13, 5));
        QCOMPARE(s.interval, 7);
        QCOMPARE(s.shotgun, std::optional<bool>(false));
        // Saves update the existing row of each round instead of adding rows, so only two rows
        // exist.
        QCOMPARE(db.count(QStringLiteral("tblTournamentTeeTime")), 2);
    }

    void settingsRowWithEmptyFieldsShowsTheDefaults()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"));
        // A row with NULL start time and interval but Shotgun set to 1.
        db.exec(QStringLiteral("INSERT INTO tblTournamentTeeTime (TournamentName, RoundNumber, StartTime, "
                               "StartTimeInterval, Shotgun) VALUES ('Open', 1, NULL, NULL, 1)"));
        // Each empty field falls back to its default on its own, while the stored shotgun flag is
        // still read.
        const TeeTimeSettings s = ReadRoundSettings(QStringLiteral("Open"), 1);
        QCOMPARE(s.startTime, QTime(9, 0));
        QCOMPARE(s.interval, 10);
        QCOMPARE(s.shotgun, std::optional<bool>(true));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QUILLMERE_TEST(TeeTimeRulesTest)
#include "teetimerules_test.moc"
