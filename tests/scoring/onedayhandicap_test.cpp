/*
 * Data-driven tests of the one-day handicap routines: the Worst Holes and Peoria handicaps,
 * capping a score at twice par and the complete-card check. Each `_data` slot adds named rows, and
 * the matching slot fetches them and checks the adjusted and course handicaps returned. Cards come
 * from the `card` helper, and the local `gross` sum confirms that each row's card totals the gross
 * named in the row.
 */
#include "scoring/onedayhandicap.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// A card of fours with some holes (hole number, score) scored otherwise.
Holes card(std::initializer_list<std::pair<int, int>> holes, int base = 4)
{
    // Holes not named in the list keep `base`; a hole is given by its number, so hole 1 goes to
    // index 0.
    Holes scores;
    scores.fill(base);
    for (const auto& [hole, score] : holes) scores[hole - 1] = score;
    return scores;
}

int gross(const Holes& scores)
{
    int g = 0;
    for (int s : scores) g += s;
    return g;
}

}  // namespace

class OneDayHandicapTest : public QObject {
    Q_OBJECT
private slots:
    void worstHoles_data()
    {
        QTest::addColumn<Holes>("scores");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("gross");
        QTest::addColumn<int>("adjusted");
        QTest::addColumn<int>("course");

        // Zeros stand for no hidden hole; the last row shows that numbers outside the card, like
        // 19 or -1, hide nothing either.
        const QList<int> none{0, 0, 0};
        // The worked example: 8 on hidden hole 5 is passed over, one 7 is deducted whole, the other by half.
        QTest::newRow("example 85") << card({{5, 8}, {2, 7}, {9, 7}, {1, 5}, {3, 5}, {4, 5}}) << QList<int>{5, 0, 0} << 80
                                    << 85 << 12 << 15;
        // Twelve fours and six threes make 48 + 18 = 66, the gross the row states.
        QTest::newRow("66: -2") << card({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}) << none << 100 << 66 << -2 << -2;
        QTest::newRow("68: 0") << card({{1, 3}, {2, 3}, {3, 3}, {4, 3}}) << none << 100 << 68 << 0 << 0;
        QTest::newRow("69: +1") << card({{1, 3}, {2, 3}, {3, 3}}) << none << 100 << 69 << 1 << 1;
        QTest::newRow("70: 0") << card({{1, 3}, {2, 3}}) << none << 100 << 70 << 0 << 0;
        QTest::newRow("71: 1") << card({{1, 3}}) << none << 100 << 71 << 1 << 1;
        QTest::newRow("72: 2") << card({}) << none << 90 << 72 << 2 << 2;
        QTest::newRow("73: half the worst less 2") << card({{4, 7}, {1, 3}, {2, 3}}) << none << 100 << 73 << 1 << 1;
        QTest::newRow("73: hidden worst, half the next")
            << card({{4, 7}, {1, 3}, {2, 3}}) << QList<int>{4, 0, 0} << 100 << 73 << 0 << 0;
        QTest::newRow("76: the worst less 2") << card({{3, 8}}) << none << 100 << 76 << 6 << 6;
        QTest::newRow("76: hidden worst") << card({{3, 8}}) << QList<int>{3, 0, 0} << 100 << 76 << 2 << 2;
        // 9, 8 (hidden), 7, then fives from hole 4 (hidden) on: 2.5 holes deduct 9 + 7 + Int(5 / 2), less 1.
        QTest::newRow("92: two hidden")
            << card({{1, 9}, {2, 8}, {3, 7}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}})
            << QList<int>{2, 4, 0} << 90 << 92 << 17 << 19;
        // Six holes and 2 from 130: three hidden eights passed over, then 8 and five 7s.
        QTest::newRow("130: three hidden") << card({{1, 8}, {2, 8}, {3, 8}, {4, 8}}, 7) << QList<int>{1, 2, 3} << 100
                                           << 130 << 45 << 45;
        // With the allowance at 0 the course handicap equals the adjusted one, 6 as in the
        // full-allowance row above.
        QTest::newRow("allowance 0: the handicap itself") << card({{3, 8}}) << none << 0 << 76 << 6 << 6;
        QTest::newRow("hidden hole numbers out of range hide nothing")
            << card({{3, 8}}) << QList<int>{19, -1, 0} << 100 << 76 << 6 << 6;
    }

    void worstHoles()
    {
        QFETCH(Holes, scores);
        QFETCH(QList<int>, hidden);
        QFETCH(int, percent);
        QFETCH(int, gross);
        QFETCH(int, adjusted);
        QFETCH(int, course);
        // Checks the row's own card before the routine runs, so a wrong card in the data fails
        // here and not as a wrong handicap.
        QCOMPARE(::gross(scores), gross);
        // The fetched list becomes the three-element braced argument, so every row must carry
        // exactly three hidden entries.
        const OneDayHdcp h = WorstHolesHdcp(scores, {hidden[0], hidden[1], hidden[2]}, percent);
        QCOMPARE(h.adjusted, adjusted);
        QCOMPARE(h.course, course);
    }

    void twiceParCap()
    {
        Holes pars;
        pars.fill(4);
        pars[1] = 5;
        // A par of 0 means no par is given, so hole 3's 20 must survive the cap.
        pars[2] = 0;  // not given: left alone
        Holes scores = card({{1, 9}, {2, 10}, {3, 20}, {4, 12}});
        // Twice par 4 is 8, so the 9 on hole 1 and the 12 on hole 4 come down to 8, while the 10
        // on the par-5 hole 2 already equals its cap.
        QVERIFY(CapAtTwicePar(scores, pars));
        QCOMPARE(scores[0], 8);
        QCOMPARE(scores[1], 10);
        QCOMPARE(scores[2], 20);
        QCOMPARE(scores[3], 8);
        // A second pass finds nothing over its cap and returns false, so the result tells whether
        // any score changed.
        QVERIFY(!CapAtTwicePar(scores, pars));
    }

    void complete()
    {
        QVERIFY(CardComplete(card({})));
        // A zero on hole 18 counts as an unplayed hole and leaves the card incomplete.
        QVERIFY(!CardComplete(card({{18, 0}})));
    }

    void peoria_data()
    {
        QTest::addColumn<Holes>("scores");
        QTest::addColumn<Holes>("pars");
        QTest::addColumn<QList<int>>("holes");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<int>("adjusted");
        QTest::addColumn<int>("course");

        Holes pars;
        pars.fill(4);
        pars[2] = 3;
        pars[3] = 5;
        const QList<int> six{1, 2, 3, 4, 5, 6};
        // Pars 4 4 3 5 4 4, scores 6 9 4 10 5 4 count 6 7 4 9 5 4: 11 over gives 31, at 90 percent 34.
        const Holes example = card({{1, 6}, {2, 9}, {3, 4}, {4, 10}, {5, 5}, {6, 4}});
        QTest::newRow("example") << example << pars << six << 90 << true << 31 << 34;
        QTest::newRow("par 3 scored 8 counts 6") << card({{3, 8}}) << pars << six << 100 << true << 6 << 6;
        QTest::newRow("one under: -3") << card({{1, 3}}) << pars << QList<int>{1, 2, 7, 8, 10, 11} << 100 << true << -3 << -3;
        Holes noPar = pars;
        // With no par on hole 2, its 9 is no longer counted as 7, and the adjusted figure rises
        // from 31 to 48.
        noPar[1] = 0;
        QTest::newRow("a hole without par is not capped") << example << noPar << six << 100 << true << 48 << 48;
        QTest::newRow("allowance 0") << example << pars << six << 0 << true << 31 << 31;
        // A Peoria hole numbered 0 or 19 means the method is not set up, and the routine returns
        // no value.
        QTest::newRow("a Peoria hole missing") << example << pars << QList<int>{1, 2, 3, 0, 5, 6} << 90 << false << 0 << 0;
        QTest::newRow("a Peoria hole out of range") << example << pars << QList<int>{1, 2, 3, 19, 5, 6} << 90 << false << 0 << 0;
    }

    void peoria()
    {
        QFETCH(Holes, scores);
        QFETCH(Holes, pars);
        QFETCH(QList<int>, holes);
        QFETCH(int, percent);
        QFETCH(bool, setUp);
        QFETCH(int, adjusted);
        QFETCH(int, course);
        const auto h = PeoriaHdcp(scores, pars, {holes[0], holes[1], holes[2], holes[3], holes[4], holes[5]}, percent);
        QCOMPARE(h.has_value(), setUp);
        // Stops when there is no handicap, since the checks below read through the empty optional.
        if (!h) return;
        QCOMPARE(h->adjusted, adjusted);
        QCOMPARE(h->course, course);
    }
};

QUILLMERE_TEST(OneDayHandicapTest)

#include "onedayhandicap_test.moc"
