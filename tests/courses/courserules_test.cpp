/*
 * Exercises the editor's rule functions without any window. CheckCourseEntries checks a
 * CourseEntries in place: it writes corrected values into bad slopes and ratings, writes "0" into
 * empty pars and totals, and returns a bitmask of findings that CourseWarningText turns into one
 * message. In these tests FillUnusedTees runs after the check and copies the first tee in use into
 * the tee slots before it. GoodCourse builds a course that raises no findings, and the tests built
 * on it spoil chosen entries, then check both the mask and the corrected strings. The other tests
 * cover the tee layout, par sums, rating format, per-key rules, arrow walks and the tee spinner.
 */
#include "courses/courserules.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// A course whose every value passes the checks.
CourseEntries GoodCourse(int tees = 4)
{
    // Tee indexes run from 0 to 3, and a course with n tees uses indexes 4 - n to 3. So
    // GoodCourse(3) leaves index 0 unused, yet colours, slopes and ratings are still filled for
    // all four.
    CourseEntries e;
    // The tee count is held as label text with a leading blank, e.g. " 4", the form the editor's
    // tee-count label shows, and the check reads it in that form.
    e.numOfTees = QStringLiteral(" %1").arg(tees);
    for (int h = 0; h < 18; ++h) {
        // Par 4 on every hole and stroke indexes 1 to 18 in hole order, so each row holds each
        // index once and 18 pars of 4 make the total of 72 below.
        e.mensPar[h] = e.ladiesPar[h] = QStringLiteral("4");
        e.mensHdcp[h] = e.ladiesHdcp[h] = QString::number(h + 1);
    }
    e.mensParTotal = e.ladiesParTotal = QStringLiteral(" 72");
    // Each index gets a distinct value inside the ranges the limit tests accept: men's slopes 120
    // to 123, ladies' 110 to 113, men's ratings 70.5 to 73.5 and ladies' 66.5 to 69.5. This lets a
    // test tell which tee a copied value came from.
    const char* colours[4] = {"Gold", "Blue", "White", "Red"};
    for (int k = 0; k < 4; ++k) {
        e.teeColour[k] = QString::fromLatin1(colours[k]);
        e.mensSlope[k] = QString::number(120 + k);
        e.ladiesSlope[k] = QString::number(110 + k);
        e.mensRating[k] = QString::number(70 + k) + QStringLiteral(".5");
        e.ladiesRating[k] = QString::number(66 + k) + QStringLiteral(".5");
    }
    return e;
}

}  // namespace

// Tests of the pure rule functions; none of them opens a window or touches the database.
class CourseRulesTest : public QObject {
    Q_OBJECT
private slots:
    // One row for each value 0 to 31, so every combination of the five finding bits is tried. The
    // word-for-word rows show the bits: pars 1, hole handicaps 2, slope 4, tee colours 8 and
    // rating 16.
    void everyMaskGivesItsTextAndCorrections_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("badSlope");
        // Only masks with bit 4 get a bad slope, picked by mask % 4. Mask 4 gives "74" (below 75),
        // 5 gives "151" (above 150), 6 the empty string and 7 "0", so each bad reading is tried
        // several times over the 32 rows.
        for (int mask = 0; mask <= 31; ++mask) {
            // The slope finding is produced with each bad reading in turn.
            const QString slope = (mask & SlopeReplaced) ? QStringList{"74", "151", "", "0"}[mask % 4] : QString();
            QTest::newRow(qPrintable(QStringLiteral("mask %1").arg(mask))) << mask << slope;
        }
    }
    // Spoils one entry per set bit on a three-tee course and expects the returned mask to equal
    // the row's mask exactly. No spoiled entry may raise a second bit or leave its own bit unset.
    void everyMaskGivesItsTextAndCorrections()
    {
        QFETCH(int, mask);
        QFETCH(QString, badSlope);
        // Three tees leave index 0 unused, which is why the values that follow, far outside every
        // range, must raise nothing.
        CourseEntries e = GoodCourse(3);
        // Tee "One" is not in use: nothing wrong there is ever a finding.
        e.teeColour[0] = QString();
        e.mensSlope[0] = QStringLiteral("999");
        e.mensRating[0] = QStringLiteral("5");
        if (mask & ParsMissing) e.ladiesPar[17].clear();
        // Hole 5 takes index 3, which hole 3 already holds, so the men's row has a repeat and also
        // lacks index 5.
        if (mask & HoleHdcpMissingOrRepeated) e.mensHdcp[4] = QStringLiteral("3");
        if (mask & SlopeReplaced) e.ladiesSlope[1] = badSlope;
        // Three blanks count as a missing colour, yet the check leaves them in the box, as the
        // compare below expects.
        if (mask & TeeColourMissing) e.teeColour[2] = QStringLiteral("   ");
        // 80.1 lies just above 80, the highest rating that passes.
        if (mask & RatingReplaced) e.mensRating[3] = QStringLiteral("80.1");

        // The check changes its argument, so the comparisons after it read the corrected entries.
        QCOMPARE(CheckCourseEntries(e), mask);
        // An empty par becomes "0", a bad slope "113" and a bad rating "72", while a repeated
        // index and a blank colour are reported but kept as typed.
        QCOMPARE(e.ladiesPar[17], (mask & ParsMissing) ? QStringLiteral("0") : QStringLiteral("4"));
        QCOMPARE(e.mensHdcp[4], (mask & HoleHdcpMissingOrRepeated) ? QStringLiteral("3") : QStringLiteral("5"));
        // Unspoiled, the ladies' slope at index 1 keeps GoodCourse's 110 + 1 = 111.
        QCOMPARE(e.ladiesSlope[1], (mask & SlopeReplaced) ? QStringLiteral("113") : QStringLiteral("111"));
        QCOMPARE(e.teeColour[2], (mask & TeeColourMissing) ? QStringLiteral("   ") : QStringLiteral("White"));
        // Unspoiled, the men's rating at index 3 is 70 + 3 followed by ".5", i.e. 73.5.
        QCOMPARE(e.mensRating[3], (mask & RatingReplaced) ? QStringLiteral("72") : QStringLiteral("73.5"));
        QCOMPARE(e.mensSlope[0], QStringLiteral("999"));  // not in use: not checked

        // The text names exactly the findings, leading with the rating, then pars,
        // hole handicaps, tee colours and slope.
        const QString text = CourseWarningText(mask);
        // Mask 0 is the only mask whose text is empty.
        QCOMPARE(text.isEmpty(), mask == 0);
        // Each finding has a phrase that appears only when its bit is set. The positions found
        // must rise through this list, which fixes the order of the sentences.
        const struct { int bit; const char* words; } parts[] = {
            {RatingReplaced, "course rating"}, {ParsMissing, "hole pars"}, {HoleHdcpMissingOrRepeated, "handicap holes"},
            {TeeColourMissing, "tee colors"}, {SlopeReplaced, "course slope"}};
        int last = -1;
        for (const auto& part : parts) {
            const int at = text.indexOf(QLatin1String(part.words));
            QCOMPARE(at >= 0, (mask & part.bit) != 0);
            if (at >= 0) {
                QVERIFY2(at > last, "the parts stand in their order");
                last = at;
            }
        }
        // Sentences are joined with two blanks, and no combination may produce three blanks in a
        // row.
        QVERIFY(!text.contains(QLatin1String("   ")));
        // The pointer to help closes the rating sentence only when the rating is the sole finding;
        // the texts for masks 20 and 31 show it dropped when other sentences follow.
        QCOMPARE(text.endsWith(QLatin1String("See help for further details.")), mask == RatingReplaced);
    }

    // Whole texts for chosen masks. The slope sentence varies with its neighbours: one blank after
    // "113." in masks 4 and 20, two in 14 and 31, and "changed to a" in place of "set to an" in
    // mask 12. That is why each combination's text is pinned separately.
    void warningTextsWordForWord_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        // Alone, the pars sentence carries its own follow-up sentence. In mask 31 that follow-up
        // is absent, and the tee colour sentence's follow-up closes the group.
        QTest::newRow("pars") << 1
            << "Some entries for the hole pars are missing.  These must be entered for the program to work properly.";
        QTest::newRow("slope, one blank after 113") << 4
            << "Some entries for course slope were invalid and have been set to an average value of 113. The minimum slope "
               "allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate "
               "handicaps, the correct slope should be entered for the program to work correctly.";
        QTest::newRow("colour and slope, changed to a") << 12
            << "Some tee colors are missing.  This should be corrected for the program to work correctly.  Some entries "
               "for course slope were invalid and have been changed to a average value of 113.  The minimum slope allowed "
               "is 75 and the maximum slope allowed is 150.  If the slope method is being used to calculate handicaps, the "
               "correct slope should be entered for the program to work correctly.";
        // The hole-handicap sentence has no follow-up of its own; the colour sentence's follow-up
        // comes after both.
        QTest::newRow("hole handicaps, colour, slope") << 14
            << "Some handicap holes are missing.  Some tee colors are missing.  This should be corrected for the program "
               "to work correctly.  Some entries for course slope were invalid and have been set to an average value of "
               "113.  The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being "
               "used to calculate handicaps, the correct slope should be entered for the program to work correctly.";
        QTest::newRow("rating") << 16
            << "Some entries for course rating were invalid and have been set to an average value of 72.  This may cause "
               "problems in calculating a course handicap.  See help for further details.";
        QTest::newRow("rating and slope") << 20
            << "Some entries for course rating were invalid and have been set to an average value of 72.  This may cause "
               "problems in calculating a course handicap.  Some entries for course slope were invalid and have been set "
               "to an average value of 113. The minimum slope allowed is 75 and the maximum slope allowed is 150.  If the "
               "slope method is being used to calculate handicaps, the correct slope should be entered for the program to "
               "work correctly.";
        QTest::newRow("all") << 31
            << "Some entries for course rating were invalid and have been set to an average value of 72.  This may cause "
               "problems in calculating a course handicap.  Some entries for the hole pars are missing.  Some handicap "
               "holes are missing.  Some tee colors are missing.  This should be corrected for the program to work "
               "correctly.  Some entries for course slope were invalid and have been set to an average value of 113.  The "
               "minimum slope allowed is 75 and the maximum slope allowed is 150.  If the slope method is being used to "
               "calculate handicaps, the correct slope should be entered for the program to work correctly.";
    }
    // Compares the whole string, blanks included.
    void warningTextsWordForWord()
    {
        QFETCH(int, mask);
        QFETCH(QString, text);
        QCOMPARE(CourseWarningText(mask), text);
    }

    // Edges of the accepted ranges: slopes 75 to 150 and ratings 50 to 80 pass as typed. The first
    // value outside either range, and an empty entry, is replaced by 113 or 72.
    void slopeAndRatingLimits_data()
    {
        QTest::addColumn<QString>("slope");
        QTest::addColumn<QString>("slopeAfter");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("ratingAfter");
        QTest::addColumn<int>("mask");
        QTest::newRow("74 and 49.9") << "74" << "113" << "49.9" << "72" << (SlopeReplaced | RatingReplaced);
        QTest::newRow("75 and 50 pass") << "75" << "75" << "50" << "50" << 0;
        QTest::newRow("150 and 80 pass") << "150" << "150" << "80" << "80" << 0;
        QTest::newRow("151 and 80.1") << "151" << "113" << "80.1" << "72" << (SlopeReplaced | RatingReplaced);
        QTest::newRow("empty slope, empty rating") << "" << "113" << "" << "72" << (SlopeReplaced | RatingReplaced);
        // A rating with a decimal comma passes and is left exactly as typed.
        QTest::newRow("decimal comma ends the rating") << "113" << "113" << "71,5" << "71,5" << 0;
    }
    void slopeAndRatingLimits()
    {
        QFETCH(QString, slope);
        QFETCH(QString, slopeAfter);
        QFETCH(QString, rating);
        QFETCH(QString, ratingAfter);
        QFETCH(int, mask);
        // With one tee only index 3 is in use, so the spoiled values sit on the only tee the check
        // reads.
        CourseEntries e = GoodCourse(1);
        e.mensSlope[3] = slope;
        e.ladiesRating[3] = rating;
        QCOMPARE(CheckCourseEntries(e), mask);
        QCOMPARE(e.mensSlope[3], slopeAfter);
        QCOMPARE(e.ladiesRating[3], ratingAfter);
    }

    // Rules for the 18-hole rows: repeats are looked for within one row only, empty indexes become
    // "0" and par totals are tidied.
    void holeChecks()
    {
        CourseEntries e = GoodCourse();
        // The same index in the men's and the ladies' row of one hole is no repeat.
        e.ladiesHdcp = e.mensHdcp;
        // Both rows holding 1 to 18 give no finding, since a repeat counts only inside one row.
        QCOMPARE(CheckCourseEntries(e), 0);

        // Two empty indexes in one row: both become "0", one finding; pars 7 and 19 pass.
        e = GoodCourse();
        e.ladiesHdcp[2].clear();
        e.ladiesHdcp[9].clear();
        e.mensPar[0] = QStringLiteral("7");
        e.mensHdcp[0] = QStringLiteral("19");
        // The mask holds a single bit however many hole-handicap problems there are. The men's 19
        // adds nothing the ladies' empties have not already set, and par 7 raises no bit at all.
        QCOMPARE(CheckCourseEntries(e), int(HoleHdcpMissingOrRepeated));
        QCOMPARE(e.ladiesHdcp[2], QStringLiteral("0"));
        QCOMPARE(e.ladiesHdcp[9], QStringLiteral("0"));

        // Empty par totals become "0" without a finding.
        e = GoodCourse();
        e.mensParTotal.clear();
        e.ladiesParTotal = QStringLiteral(" 0");
        // An empty total and " 0" both come back as a bare "0", the leading blank dropped, with no
        // finding. The totals are not compared with the pars, which sum to 72 here.
        QCOMPARE(CheckCourseEntries(e), 0);
        QCOMPARE(e.mensParTotal, QStringLiteral("0"));
        QCOMPARE(e.ladiesParTotal, QStringLiteral("0"));
    }

    // An index outside 1 to 18 is a finding in either row, three-digit entries included, while the
    // edges 1 and 18 pass.
    void holeHandicapOutsideOneToEighteen_data()
    {
        QTest::addColumn<bool>("ladies");
        QTest::addColumn<int>("hole");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mask");
        QTest::newRow("men's 19 in place of 1") << false << 0 << "19" << int(HoleHdcpMissingOrRepeated);
        QTest::newRow("ladies' 101 in place of 10") << true << 9 << "101" << int(HoleHdcpMissingOrRepeated);
        QTest::newRow("ladies' 25 in place of 18") << true << 17 << "25" << int(HoleHdcpMissingOrRepeated);
        QTest::newRow("18 stays 18") << false << 17 << "18" << 0;
        QTest::newRow("1 stays 1") << true << 0 << "1" << 0;
    }
    void holeHandicapOutsideOneToEighteen()
    {
        QFETCH(bool, ladies);
        QFETCH(int, hole);
        QFETCH(QString, text);
        QFETCH(int, mask);
        CourseEntries e = GoodCourse();
        (ladies ? e.ladiesHdcp : e.mensHdcp)[hole] = text;
        // The mask is compared for each row, whether or not the entry is out of range.
        QCOMPARE(CheckCourseEntries(e), mask);
        QCOMPARE((ladies ? e.ladiesHdcp : e.mensHdcp)[hole], text);  // reported, not changed
    }

    // With a tee count that is empty or outside 1 to 4, no tee slot counts as in use. A blank
    // colour and a slope of 10 raise nothing and stay, the hole checks still run, and
    // FillUnusedTees then copies nothing.
    void numberOfTeesOutsideRangeChecksNoTee()
    {
        for (const char* caption : {"", " 0", " 5"}) {
            CourseEntries e = GoodCourse();
            e.numOfTees = QString::fromLatin1(caption);
            e.teeColour[3].clear();
            e.mensSlope[3] = QStringLiteral("10");
            e.mensPar[4].clear();
            QCOMPARE(CheckCourseEntries(e), int(ParsMissing));
            QCOMPARE(e.mensSlope[3], QStringLiteral("10"));
            // A copy taken before the fill, to show that the fill leaves colours and slopes alone.
            const CourseEntries before = e;
            FillUnusedTees(e);
            QCOMPARE(e.teeColour, before.teeColour);
            QCOMPARE(e.mensSlope, before.mensSlope);
        }
    }

    void unusedTeesCopyTheLongestInUse_data()
    {
        QTest::addColumn<int>("tees");
        QTest::newRow("one tee") << 1;
        QTest::newRow("two tees") << 2;
        QTest::newRow("three tees") << 3;
        QTest::newRow("four tees") << 4;
    }
    // For each tee count, spoils the men's slope of the first tee in use, then checks and fills.
    // Each unused index gets an empty colour and that tee's values, including the slope as
    // corrected to 113. With four tees no index is unused, and the loop only confirms that nothing
    // moved.
    void unusedTeesCopyTheLongestInUse()
    {
        QFETCH(int, tees);
        CourseEntries e = GoodCourse(tees);
        e.mensSlope[4 - tees] = QStringLiteral("200");  // corrected first, then copied
        CheckCourseEntries(e);
        const CourseEntries checked = e;
        FillUnusedTees(e);
        // Index 4 - tees is the first one in use, e.g. 1 for three tees, which the layout captions
        // as the longest tee.
        const int longest = 4 - tees;
        for (int k = 0; k < 4; ++k) {
            if (k < longest) {
                // Unused tees get no colour rather than a copy of the longest tee's colour.
                QVERIFY(e.teeColour[k].isEmpty());
                QCOMPARE(e.mensSlope[k], QStringLiteral("113"));
                QCOMPARE(e.ladiesSlope[k], checked.ladiesSlope[longest]);
                QCOMPARE(e.mensRating[k], checked.mensRating[longest]);
                QCOMPARE(e.ladiesRating[k], checked.ladiesRating[longest]);
            } else {
                // Tees in use keep what the check left, so for four tees the 200 at index 0 reads
                // 113 here.
                QCOMPARE(e.teeColour[k], checked.teeColour[k]);
                QCOMPARE(e.mensSlope[k], checked.mensSlope[k]);
            }
        }
    }

    // The layout for each tee count: which of the four columns show and each caption. The row
    // strings list columns from the left, which means index 3 first.
    void teeLayout_data()
    {
        QTest::addColumn<int>("tees");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("captions");  // column 3 first, as they stand from the left
        // "0001" is read from index 0 to 3, so one tee shows only index 3, the leftmost column.
        QTest::newRow("one") << 1 << "0001" << QStringList{"Single Tees", "", "", ""};
        QTest::newRow("two") << 2 << "0011" << QStringList{"Short Tees", "Long Tees", "", ""};
        QTest::newRow("three") << 3 << "0111" << QStringList{"Shortest Tees", "Second", "Longest Tees", ""};
        QTest::newRow("four") << 4 << "1111" << QStringList{"Shortest Tees", "Second", "Third", "Longest Tees"};
    }
    void teeLayout()
    {
        QFETCH(int, tees);
        QFETCH(QString, shown);
        QFETCH(QStringList, captions);
        const TeeLayout layout = TeeLayoutFor(tees);
        QVERIFY(layout.valid);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(layout.shown[k], shown.at(k) == QLatin1Char('1'));
            // captions.at(3 - k) turns the left-to-right list into index order. For three tees,
            // index 1 is "Longest Tees" and index 0 has an empty caption.
            QCOMPARE(layout.caption[k], captions.at(3 - k));
        }
        // Counts 0 and 5 give a layout marked not valid.
        QVERIFY(!TeeLayoutFor(0).valid);
        QVERIFY(!TeeLayoutFor(5).valid);
    }

    void parSumsAndRatingFormat()
    {
        HoleTexts pars;
        // Pars cycle 3, 4, 5 from hole 1. Hole 1 is then emptied and hole 18 made unreadable, and
        // both count as zero.
        for (int h = 0; h < 18; ++h) pars[h] = QString::number(3 + h % 3);
        pars[0].clear();
        pars[17] = QStringLiteral("x");
        const ParSums sums = SumPars(pars);
        // Out is holes 1 to 9 and in is holes 10 to 18. Out drops hole 1's 3 to give 33, in drops
        // hole 18's 5 to give 31, and the total is their sum, 64.
        QCOMPARE(int(sums.out), 0 + 4 + 5 + 3 + 4 + 5 + 3 + 4 + 5);
        QCOMPARE(int(sums.in), 3 + 4 + 5 + 3 + 4 + 5 + 3 + 4 + 0);
        QCOMPARE(int(sums.total), sums.out + sums.in);

        // Every case here yields one decimal: empty or unreadable text gives 0.0, a whole number
        // gains ".0" and a second decimal rounds.
        QCOMPARE(FormatRating(QString()), QStringLiteral("0.0"));
        QCOMPARE(FormatRating(QStringLiteral("71")), QStringLiteral("71.0"));
        QCOMPARE(FormatRating(QStringLiteral("68.44")), QStringLiteral("68.4"));
        QCOMPARE(FormatRating(QStringLiteral("68.46")), QStringLiteral("68.5"));
        // A half rounds up, whichever side of it the binary value lies.
        QCOMPARE(FormatRating(QStringLiteral("71.55")), QStringLiteral("71.6"));
        QCOMPARE(FormatRating(QStringLiteral("68.45")), QStringLiteral("68.5"));
        QCOMPARE(FormatRating(QStringLiteral("70.05")), QStringLiteral("70.1"));
        // A lone comma reads as no number and gives 0.0.
        QCOMPARE(FormatRating(QStringLiteral(",")), QStringLiteral("0.0"));
    }

    // Per-key rules for pars, slopes and ratings. A KeyOutcome is compared as {refused, passes,
    // moves on}, the order the expected value is built in below.
    void keyRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("outcomes");  // per key: r refused, p passes, m passes and moves on
        // Pars take one digit from 2 to 6 and move to the next box. 1, 7 and letters are refused,
        // and Backspace passes without moving.
        QTest::newRow("par") << "par" << "1234567a\b" << "rmmmmmrrp";
        // Slopes take digits only; point, comma and minus are refused.
        QTest::newRow("slope") << "slope" << "09.,-a\b" << "pprrrrp";
        // Ratings take digits, a point and a comma, but no minus or letter.
        QTest::newRow("rating") << "rating" << "09.,-a\b" << "pppprrp";
    }
    void keyRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, keys);
        QFETCH(QString, outcomes);
        for (int i = 0; i < keys.size(); ++i) {
            const QChar c = keys.at(i);
            const KeyOutcome got = rule == "par" ? ParKey(c) : rule == "slope" ? SlopeKey(c) : RatingKey(c);
            const QChar want = outcomes.at(i);
            // 'r' builds {true, false, false}, 'p' {false, true, false} and 'm' {false, true,
            // true}.
            const KeyOutcome expected{want == 'r', want != 'r', want == 'm'};
            QVERIFY2(got == expected, qPrintable(QStringLiteral("key %1").arg(c.unicode())));
        }
    }

    // The hole-handicap rule also depends on the row's sex, the text already in the box, whether
    // all of it is selected, and a string carried from key to key. Two outcomes exist only here: a
    // beep that refuses yet moves on, and a silent drop that moves on.
    void holeHandicapKeys_data()
    {
        QTest::addColumn<bool>("ladies");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeSelected");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("outcomes");  // r refused, p passes, m passes and moves on, d dropped and moves on, b beep, dropped, moves on
        // A first 1 waits, since 10 to 18 may follow; a second 1 makes 11 and moves on.
        QTest::newRow("1 then 1 moves on") << false << "" << true << "11" << "pm";
        // Backspace between the two 1s passes, and the second 1 still moves on, so the carried
        // string is not cleared by the Backspace.
        QTest::newRow("1, backspace, 1 moves on") << false << "" << true << "1\b1" << "ppm";
        QTest::newRow("7 moves on") << false << "" << true << "7" << "m";
        QTest::newRow("letter refused") << true << "" << true << "a" << "r";
        // A 0 cannot start a men's index. Over a selected 5 it is taken and moves on, and after a
        // 1 it makes 10 and moves on.
        QTest::newRow("men's 0 on an empty box") << false << "" << true << "0" << "r";
        QTest::newRow("men's 0 over a selected 5") << false << "5" << true << "0" << "m";
        QTest::newRow("men's 10") << false << "1" << false << "0" << "m";
        // In the ladies' row, 0 on an empty box beeps and moves on, and over a selected 5 it is
        // dropped silently and moves on. After a 1 it makes 10 and waits, as the screen test shows
        // for Tab.
        QTest::newRow("ladies' 0 on an empty box") << true << "" << true << "0" << "b";
        QTest::newRow("ladies' 0 over a selected 5") << true << "5" << true << "0" << "d";
        QTest::newRow("ladies' 10 stays") << true << "1" << false << "0" << "p";
    }
    void holeHandicapKeys()
    {
        QFETCH(bool, ladies);
        QFETCH(QString, text);
        QFETCH(bool, wholeSelected);
        QFETCH(QString, keys);
        QFETCH(QString, outcomes);
        // One carried string per row of keys, starting empty and shared by every call of the row.
        QString ones;
        for (int i = 0; i < keys.size(); ++i) {
            const KeyOutcome got = HoleHdcpKey(keys.at(i), ladies, text, wholeSelected, ones);
            const QChar want = outcomes.at(i);
            KeyOutcome expected;
            if (want == 'r') expected = {true, false, false};
            if (want == 'p') expected = {false, true, false};
            if (want == 'm') expected = {false, true, true};
            if (want == 'd') expected = {false, false, true};
            if (want == 'b') expected = {true, false, true};
            QVERIFY2(got == expected, qPrintable(QStringLiteral("key %1").arg(i)));
        }
    }

    // Arrow moves in the hole grid (rows 0 to 3, holes 0 to 17) and along the tee columns (0 to
    // 3). A step off an edge is refused, a non-arrow key is ignored, and a move reports the new
    // row and index.
    void walks()
    {
        QCOMPARE(GridWalk(0, 0, Qt::Key_Left).kind, Walk::Refuse);
        QCOMPARE(GridWalk(2, 17, Qt::Key_Right).kind, Walk::Refuse);
        QCOMPARE(GridWalk(0, 5, Qt::Key_Up).kind, Walk::Refuse);
        QCOMPARE(GridWalk(3, 5, Qt::Key_Down).kind, Walk::Refuse);
        // Down keeps the hole index and adds one to the row.
        const Walk down = GridWalk(1, 4, Qt::Key_Down);
        QCOMPARE(down.kind, Walk::Move);
        QCOMPARE(down.row, 2);
        QCOMPARE(down.index, 4);
        QCOMPARE(GridWalk(1, 4, Qt::Key_A).kind, Walk::Ignore);
        // ColumnWalk takes only a tee index: Up lowers it, Down raises it and Left is ignored.
        QCOMPARE(ColumnWalk(0, Qt::Key_Up).kind, Walk::Refuse);
        QCOMPARE(ColumnWalk(3, Qt::Key_Down).kind, Walk::Refuse);
        QCOMPARE(ColumnWalk(0, Qt::Key_Down).index, 1);
        QCOMPARE(ColumnWalk(2, Qt::Key_Left).kind, Walk::Ignore);
    }

    // SpinTees takes the count as label text and a direction, true meaning up. Past 1 or 4 it
    // beeps and keeps the count; otherwise it reports which column becomes shown or hidden and the
    // colour of a shown one.
    void teeSpinner()
    {
        TeeSpin s = SpinTees(QStringLiteral(" 4"), true);
        QVERIFY(s.beep);
        QCOMPARE(s.n, 4);
        s = SpinTees(QStringLiteral(" 1"), false);
        QVERIFY(s.beep);
        s = SpinTees(QStringLiteral(" 2"), true);
        // From two tees to three, index 1 is shown and gets its standard colour, Blue, the one
        // GoodCourse also gives that index.
        QCOMPARE(s.n, 3);
        QCOMPARE(s.shownColumn, 1);
        QCOMPARE(s.colour, QStringLiteral("Blue"));
        // From four to three, index 0 is hidden, the rightmost column.
        s = SpinTees(QStringLiteral(" 4"), false);
        QCOMPARE(s.n, 3);
        QCOMPARE(s.hiddenColumn, 0);
        s = SpinTees(QString(), true);  // a new row without a number
        // From no number the count becomes 1, and shownColumn is -1 rather than a column index.
        QCOMPARE(s.n, 1);
        QCOMPARE(s.shownColumn, -1);
    }
};

QUILLMERE_TEST(CourseRulesTest)
#include "courserules_test.moc"
