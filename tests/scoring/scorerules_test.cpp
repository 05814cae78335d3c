/*
 * Checks the per-hole and per-card scoring rules against worked figures. CalcNetHoleScore turns a
 * score, par, stroke index and adjusted handicap into a net score and gross and net Stableford
 * points, and StablefordPoints applies a points table to a score and par. ScoreCard builds the
 * 18-hole card with out, in and total sums, CardHasNet decides whether a card shows net figures,
 * and SumHoles adds the nines. The whole-card test cross-checks ScoreCard against CalcNetHoleScore
 * hole by hole.
 */
#include "data/database.h"
#include "scoring/scorerules.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// Points run from three under par (5) through par (2) to two over (0); netHole_data reads the
// table at net - par + 3, so a par-4 net 3 is index 2 and worth 3 points.
const StablefordTable kPoints{5, 4, 3, 2, 1, 0};

}  // namespace

class ScoreRulesTest : public QObject {
    Q_OBJECT
private slots:
    void netHole_data()
    {
        QTest::addColumn<int>("adjHdcp");
        QTest::addColumn<int>("strokeIndex");
        QTest::addColumn<int>("par");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("net");
        QTest::addColumn<int>("grossPoints");
        QTest::addColumn<int>("netPoints");

        // Par 4 scored 5 (1 over, 1 point gross) under every handicap on the hardest and easiest holes.
        struct Row {
            int hdcp;
            int nets[4];  // stroke indexes 1, 2, 17, 18
        };
        // Strokes are spread by stroke index: 9 gives one on indexes 1-9, so indexes 1 and 2 net 4
        // while 17 and 18 stay 5; 20 gives one everywhere and a second on indexes 1 and 2; 40
        // gives two everywhere and a third on 1-4; -2 takes one back on 17 and 18.
        const Row rows[] = {{0, {5, 5, 5, 5}},   {9, {4, 4, 5, 5}},   {18, {4, 4, 4, 4}}, {20, {3, 3, 4, 4}},
                            {36, {3, 3, 3, 3}},  {40, {2, 2, 3, 3}},  {-2, {5, 5, 6, 6}}, {-20, {6, 6, 6, 6}}};
        const int indexes[4] = {1, 2, 17, 18};
        for (const Row& r : rows) {
            for (int i = 0; i < 4; ++i) {
                const int net = r.nets[i];
                // A net above 6 (3 over par 4) would read past the table, so it is given 0 points
                // here; these rows only produce nets from 2 to 6, worth 4 down to 0.
                const int netPoints = net <= 6 ? kPoints[net - 4 + 3] : 0;
                QTest::addRow("handicap %d, index %d", r.hdcp, indexes[i])
                    << r.hdcp << indexes[i] << 4 << 5 << net << 1 << netPoints;
            }
        }
        // A score of 0 is an unplayed hole: net and both points stay 0, even with handicap strokes
        // due.
        QTest::newRow("blank hole") << 20 << 1 << 4 << 0 << 0 << 0 << 0;
        QTest::newRow("handicap 5, index 5 gets a stroke") << 5 << 5 << 4 << 5 << 4 << 1 << 2;
        QTest::newRow("handicap 5, index 6 gets none") << 5 << 6 << 4 << 5 << 5 << 1 << 1;
        // Handicap 20 gives index 1 two strokes, so 9 nets 7; 5 over gross and 3 over net both
        // fall off the table to 0.
        QTest::newRow("3 over gross and net") << 20 << 1 << 4 << 9 << 7 << 0 << 0;
        QTest::newRow("3 under gross") << 0 << 1 << 5 << 2 << 2 << 5 << 5;
        // One stroke better than the table's three-under entry adds the step between its first two
        // entries (5 - 4 = 1), so 4 under is worth 6.
        QTest::newRow("4 under gross") << 0 << 1 << 5 << 1 << 1 << 6 << 6;
        QTest::newRow("3 under gross, 5 under net") << 20 << 1 << 5 << 2 << 0 << 5 << 7;
        // Handicap 40 gives index 1 three strokes, so a 1 on par 3 nets -2: 5 under net is 5 + 2 =
        // 7, and 2 under gross is 4.
        QTest::newRow("hole in one on a stroke hole") << 40 << 1 << 3 << 1 << -2 << 4 << 7;
    }

    void netHole()
    {
        QFETCH(int, adjHdcp);
        QFETCH(int, strokeIndex);
        QFETCH(int, par);
        QFETCH(int, score);
        QFETCH(int, net);
        QFETCH(int, grossPoints);
        QFETCH(int, netPoints);
        // The arguments go in the order score, par, stroke index, handicap, table, which differs
        // from the order of the data columns.
        const HoleResult hole = CalcNetHoleScore(score, par, strokeIndex, adjHdcp, kPoints);
        QCOMPARE(hole.net, net);
        QCOMPARE(hole.stablefordGross, grossPoints);
        QCOMPARE(hole.stablefordNet, netPoints);
    }

    void pointsBeyondThreeUnderFollowTheTable()
    {
        // A modified table: 8 for 3 under, 5 for 2 under: each further stroke adds 3.
        const StablefordTable table{8, 5, 2, 0, -1, -3};
        QCOMPARE(StablefordPoints(2, 5, table), 8);
        QCOMPARE(StablefordPoints(1, 5, table), 11);
        QCOMPARE(StablefordPoints(1, 6, table), 14);
        // Two over is the table's last entry, -3; one stroke worse falls off the table and scores
        // 0, not a further step down.
        QCOMPARE(StablefordPoints(7, 5, table), -3);
        QCOMPARE(StablefordPoints(8, 5, table), 0);
    }

    void wholeCard_data()
    {
        QTest::addColumn<int>("adjHdcp");
        QTest::addColumn<int>("netTotal");
        // Net is gross 90 less the handicap for 0 to 40 (40 gives 50); a plus handicap adds, so -2
        // gives 92, but -20 adds only 18.
        QTest::newRow("0") << 0 << 90;
        QTest::newRow("9") << 9 << 81;
        QTest::newRow("20") << 20 << 70;
        QTest::newRow("40") << 40 << 50;
        QTest::newRow("-2") << -2 << 92;
        QTest::newRow("-20: one stroke back a hole at most") << -20 << 108;
    }

    void wholeCard()
    {
        QFETCH(int, adjHdcp);
        QFETCH(int, netTotal);
        // Both nines are par 36, so one over on every hole makes 45 out and 45 in; stroke indexes
        // are odd on the front nine and even on the back.
        const Holes pars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
        const Holes indexes{1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
        Holes scores;
        for (int i = 0; i < 18; ++i) scores[i] = pars[i] + 1;  // 90
        const CardFigures card = ScoreCard(scores, pars, indexes, adjHdcp, kPoints);
        QCOMPARE(card.grossSums.out, 45);
        QCOMPARE(card.grossSums.in, 45);
        QCOMPARE(card.grossSums.total, 90);
        QCOMPARE(card.netSums.total, netTotal);
        QCOMPARE(card.netSums.out + card.netSums.in, netTotal);
        // A bogey on every hole is worth 1 gross point a hole.
        QCOMPARE(card.stablefordGrossSums.total, 18);
        int netPoints = 0;
        // Net points are summed with the per-hole function, so the card's total must agree with it
        // for every handicap.
        for (int i = 0; i < 18; ++i) netPoints += CalcNetHoleScore(scores[i], pars[i], indexes[i], adjHdcp, kPoints).stablefordNet;
        QCOMPARE(card.stablefordNetSums.total, netPoints);
    }

    void netRows_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("handicapKnown");
        QTest::addColumn<bool>("visible");
        for (const char* method : {"Established", "None", "Worst Holes", "Peoria"}) {
            // Established and None show net on a 17-hole card; Worst Holes and Peoria show it only
            // once all 18 holes have scores.
            const bool always = QByteArray(method) == "Established" || QByteArray(method) == "None";
            QTest::addRow("%s, 17 holes", method) << method << false << true << always;
            QTest::addRow("%s, 18 holes", method) << method << true << true << true;
            // A card that could not be worked out has no net ball, whatever its method.
            QTest::addRow("%s, 18 holes, no handicap", method) << method << true << false << false;
        }
    }

    void netRows()
    {
        QFETCH(QString, method);
        QFETCH(bool, complete);
        QFETCH(bool, handicapKnown);
        QFETCH(bool, visible);
        Holes scores;
        scores.fill(4);
        // Leaving hole 18 at 0 makes the card incomplete.
        if (!complete) scores[17] = 0;
        // A card whose net was worked out: a one-day card has it only once complete.
        QCOMPARE(CardHasNet(method, scores, handicapKnown ? Figure(8) : Figure(), 72), visible);
    }

    void sums()
    {
        // The first nine positions make out and the last nine make in, so the 6 on hole 18 lands
        // in the in sum (38).
        const Holes holes{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6};
        const Sums s = SumHoles(holes);
        QCOMPARE(s.out, 36);
        QCOMPARE(s.in, 38);
        QCOMPARE(s.total, 74);
        Holes big;
        big.fill(2000);
        // A card of 2000 on every hole, 36000 in all, throws DbError instead of returning sums.
        QVERIFY_THROWS_EXCEPTION(DbError, SumHoles(big));
    }
};

QUILLMERE_TEST(ScoreRulesTest)

#include "scorerules_test.moc"
