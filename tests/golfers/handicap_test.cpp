/*
 * Data-driven Qt tests that pin the handicap arithmetic: course handicap from index, slope, rating
 * and par; the percentage allowance with optional upper and lower limits in its card and
 * golfer-save variants; the card pair; and team handicap from a sum and a count. Each _data slot
 * builds rows whose names often carry the unrounded value, and its paired slot fetches the columns
 * in the same order and compares one call's result. overflowFails expects out-of-range inputs to
 * raise DbError.
 */
#include "data/database.h"
#include "golfers/handicap.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// Turns a table cell into a limit. A null QVariant means no limit (nullopt) and anything else is
// read as an int, so QVariant(0) stays a real limit of 0.
std::optional<int> limitOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

}  // namespace

class CourseHandicapTest : public QObject {
    Q_OBJECT
private slots:
    void courseHandicap_data()
    {
        QTest::addColumn<double>("index");
        QTest::addColumn<int>("slope");
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("par");
        QTest::addColumn<bool>("slopeMethod");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<int>("expected");

        // Without the slope method only the index is rounded, and these rows put halves away from
        // zero: 12.5 gives 13, -2.5 gives -3 and -0.4 gives 0.
        QTest::newRow("no slope, 12.4") << 12.4 << 0 << 0.0 << 0 << false << false << 12;
        QTest::newRow("no slope, exact half 12.5") << 12.5 << 0 << 0.0 << 0 << false << false << 13;
        QTest::newRow("no slope, plus half -2.5") << -2.5 << 0 << 0.0 << 0 << false << false << -3;
        QTest::newRow("no slope, -0.4") << -0.4 << 0 << 0.0 << 0 << false << false << 0;
        QTest::newRow("no slope, 0") << 0.0 << 0 << 0.0 << 0 << false << false << 0;
        // Slope, rating, par and adjust are passed but must have no effect while slopeMethod is
        // false, so 8.5 still gives 9.
        QTest::newRow("no slope, rating ignored") << 8.5 << 130 << 74.0 << 72 << false << true << 9;
        QTest::newRow("no slope, index 999") << 999.0 << 0 << 0.0 << 0 << false << false << 999;

        // The slope method scales the index by slope/113: 10 at 130 is 11.50, giving 12, and a
        // plus index of -3 at 130 is -3.45, giving -3.
        QTest::newRow("slope 113") << 10.0 << 113 << 0.0 << 0 << true << false << 10;
        QTest::newRow("slope 130") << 10.0 << 130 << 0.0 << 0 << true << false << 12;
        QTest::newRow("slope, plus index") << -3.0 << 130 << 0.0 << 0 << true << false << -3;
        QTest::newRow("slope, rating not used") << 10.0 << 113 << 70.0 << 72 << true << false << 10;

        // With adjust on, rating minus par is added after scaling: 10 + (71.3 - 72) = 9.3 gives 9.
        // The index-0 rows expect -1.5 to give -2 but +0.5 to give 0.
        QTest::newRow("adjusted, below par") << 10.0 << 113 << 71.3 << 72 << true << true << 9;
        QTest::newRow("adjusted, index 0, -1.5") << 0.0 << 113 << 70.5 << 72 << true << true << -2;
        QTest::newRow("adjusted, index 0, +0.5") << 0.0 << 113 << 72.5 << 72 << true << true << 0;
        QTest::newRow("adjusted, index 0, +2") << 0.0 << 113 << 74.0 << 72 << true << true << 2;
        QTest::newRow("adjusted, plus index") << -3.0 << 113 << 72.0 << 72 << true << true << -3;
        QTest::newRow("adjusted, plus index slope 130") << -3.0 << 130 << 72.0 << 72 << true << true << -3;
        QTest::newRow("adjusted, plus index hard course") << -3.0 << 113 << 74.0 << 72 << true << true << -1;
        QTest::newRow("adjusted, positive index negative result") << 0.2 << 113 << 69.0 << 72 << true << true << -3;
        QTest::newRow("exact half 12.5 rounds up") << 12.3 << 113 << 72.2 << 72 << true << true << 13;
        // These are the previous row's values after passing through float, as single-precision
        // storage would hold them, and the result must still be 13.
        QTest::newRow("exact half from stored singles") << double(12.3f) << 113 << double(72.2f) << 72 << true << true << 13;
        QTest::newRow("plus index exact half -12.5") << -12.3 << 113 << 71.8 << 72 << true << true << -13;
        // From here the row names are the unrounded values: 12.4 * 125 / 113 = 13.72, minus 0.7,
        // is 13.02, giving 13. Index 999 at slope 155 gives 1370.3, so the result is not held to
        // 999.
        QTest::newRow("13.02") << 12.4 << 125 << 71.3 << 72 << true << true << 13;
        QTest::newRow("24.50") << 18.0 << 140 << 74.2 << 72 << true << true << 25;
        QTest::newRow("-0.84") << -1.6 << 130 << 73.0 << 72 << true << true << -1;
        QTest::newRow("-5.19") << -3.0 << 120 << 70.0 << 72 << true << true << -5;
        QTest::newRow("index 999, slope 155") << 999.0 << 155 << 72.0 << 72 << true << true << 1370;
    }

    void courseHandicap()
    {
        QFETCH(double, index);
        QFETCH(int, slope);
        QFETCH(double, rating);
        QFETCH(int, par);
        QFETCH(bool, slopeMethod);
        QFETCH(bool, adjust);
        QFETCH(int, expected);
        QCOMPARE(CalcCourseHdcp(index, slope, rating, par, slopeMethod, adjust), expected);
        // Rows without the slope method also check the index-only overload, so each of them must
        // give the same value from the index alone.
        if (!slopeMethod) QCOMPARE(CalcCourseHdcp(index), expected);
    }

    void allowance_data()
    {
        QTest::addColumn<int>("course");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QVariant>("maxHdcp");
        QTest::addColumn<QVariant>("minHdcp");
        QTest::addColumn<bool>("card");
        QTest::addColumn<double>("index");
        QTest::addColumn<int>("expected");

        const QVariant none;
        // The allowance is course times percent / 100, rounded: 17 * 0.85 = 14.45 gives 14, 11 at
        // 50 = 5.5 gives 6, and -1 at 50 = -0.5 gives -1.
        QTest::newRow("17 at 85") << 17 << 85 << none << none << false << 0.0 << 14;
        QTest::newRow("11 at 50") << 11 << 50 << none << none << false << 0.0 << 6;
        QTest::newRow("10 at 50") << 10 << 50 << none << none << false << 0.0 << 5;
        QTest::newRow("27 at 50") << 27 << 50 << none << none << false << 0.0 << 14;
        QTest::newRow("-1 at 50") << -1 << 50 << none << none << false << 0.0 << -1;
        QTest::newRow("-3 at 90") << -3 << 90 << none << none << false << 0.0 << -3;
        QTest::newRow("0 at 75") << 0 << 75 << none << none << false << 0.0 << 0;
        for (const auto& [percent, expected] : {std::pair{50, 13}, {60, 15}, {75, 19}, {80, 20}, {90, 23}, {95, 24}, {100, 25}})
            QTest::addRow("25 at %d", percent) << 25 << percent << none << none << false << 0.0 << expected;
        for (const auto& [percent, expected] : {std::pair{50, -13}, {90, -23}, {100, -25}})
            QTest::addRow("-25 at %d", percent) << -25 << percent << none << none << false << 0.0 << expected;
        // 40 * 999 = 39960 is beyond 32767, yet 399.6 must come back as 400 without failing.
        QTest::newRow("allowance 999 in 32 bits") << 40 << 999 << none << none << false << 0.0 << 400;
        QTest::newRow("400 at 100") << 400 << 100 << none << none << false << 0.0 << 400;

        QTest::newRow("upper limit") << 40 << 100 << QVariant(36) << none << false << 0.0 << 36;
        QTest::newRow("lower limit") << -8 << 100 << none << QVariant(-5) << false << 0.0 << -5;
        QTest::newRow("within limits") << 20 << 100 << QVariant(36) << QVariant(-5) << false << 0.0 << 20;
        // When the lower limit exceeds the upper, golfer save expects the lower limit (20) and the
        // card variant expects the upper (10).
        QTest::newRow("min above max: lower wins") << 15 << 100 << QVariant(10) << QVariant(20) << false << 0.0 << 20;
        QTest::newRow("card, min above max: upper wins") << 15 << 100 << QVariant(10) << QVariant(20) << true << 1.0 << 10;
        // Limits of 0 are applied, not treated as missing, so 15 is clamped to 0.
        QTest::newRow("card, limits 0 and 0") << 15 << 100 << QVariant(0) << QVariant(0) << true << 1.0 << 0;
        QTest::newRow("card, empty limits") << 60 << 100 << none << none << true << 50.0 << 60;

        // 13 at 90 = 11.7 gives 12, 25 at 90 = 22.5 gives 23, and -5 at 90 = -4.5 gives -5.
        QTest::newRow("card 13 at 90") << 13 << 90 << none << none << true << 12.4 << 12;
        QTest::newRow("card 25 at 90") << 25 << 90 << none << none << true << 18.0 << 23;
        QTest::newRow("card -5 at 90") << -5 << 90 << none << none << true << -3.0 << -5;
        QTest::newRow("card 3 at 50") << 3 << 50 << none << none << true << 1.0 << 2;
        // For -3 at 50 = -1.5, the card expects -1 with index 0.2 but -2 with index -0.5, while
        // golfer save expects -2.
        QTest::newRow("card -3 at 50, index above 0") << -3 << 50 << none << none << true << 0.2 << -1;
        QTest::newRow("golfer save -3 at 50") << -3 << 50 << none << none << false << 0.2 << -2;
        QTest::newRow("card -3 at 50, plus index") << -3 << 50 << none << none << true << -0.5 << -2;
    }

    void allowance()
    {
        QFETCH(int, course);
        QFETCH(int, percent);
        QFETCH(QVariant, maxHdcp);
        QFETCH(QVariant, minHdcp);
        QFETCH(bool, card);
        QFETCH(double, index);
        QFETCH(int, expected);
        QCOMPARE(ApplyHdcpAllowance(course, percent, limitOf(maxHdcp), limitOf(minHdcp),
                                    card ? HdcpVariant::Card : HdcpVariant::GolferSave, index),
                 expected);
    }

    void overflowFails()
    {
        // 32767 at 999 percent, and index 9999 at slope 400 with adjust, must raise DbError rather
        // than return a value.
        QVERIFY_THROWS_EXCEPTION(DbError, ApplyHdcpAllowance(32767, 999, std::nullopt, std::nullopt));
        QVERIFY_THROWS_EXCEPTION(DbError, CalcCourseHdcp(9999.0, 400, 72.0, 72, true, true));
    }

    void cardHandicaps()
    {
        // Index 12.4, slope 125, rating 71.3, par 72 at 90 percent: 13 and 12.
        const CourseHdcps h = CalcCardHdcps(12.4, 125, 71.3, 72, 90, 36, -10, true, true);
        // 13 matches the 13.02 row above, and 13 at 90 percent = 11.7 gives 12. The limits 36 and
        // -10 do not bind here.
        QCOMPARE(h.course, 13);
        QCOMPARE(h.adjusted, 12);
    }

    void teamHandicap_data()
    {
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<int>("expected");
        // The expected value is the sum over the count with halves going up: 19/2 = 9.5 gives 10,
        // -3/2 = -1.5 gives -1, -5/2 = -2.5 gives -2, and 47/3 = 15.67 gives 16.
        QTest::newRow("9, 10") << QList<int>{9, 10} << 10;
        QTest::newRow("12, 15, 20") << QList<int>{12, 15, 20} << 16;
        QTest::newRow("7, 8, 8, 8") << QList<int>{7, 8, 8, 8} << 8;
        QTest::newRow("5, 6, 6, 6") << QList<int>{5, 6, 6, 6} << 6;
        QTest::newRow("-1, -2") << QList<int>{-1, -2} << -1;
        QTest::newRow("-2, -3") << QList<int>{-2, -3} << -2;
        QTest::newRow("-1, -2, -5") << QList<int>{-1, -2, -5} << -3;
        // An empty team passes a count of 0 and expects 0.
        QTest::newRow("none") << QList<int>{} << 0;
    }

    void teamHandicap()
    {
        QFETCH(QList<int>, members);
        QFETCH(int, expected);
        // The members are summed in long long and passed with the list size, because TeamHdcp
        // takes a sum and a count rather than the list.
        long long sum = 0;
        for (int m : members) sum += m;
        QCOMPARE(TeamHdcp(sum, members.size()), expected);
    }
};

QUILLMERE_TEST(CourseHandicapTest)

#include "handicap_test.moc"
