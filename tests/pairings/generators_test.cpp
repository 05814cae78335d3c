/*
 * Tests the pairing and team generators at two levels. GeneratorRulesTest calls the in-memory
 * numbering functions (NumberPairings, NumberTeams, TeamName, CartNumbers) on RoundGolfer vectors
 * built by golfersOf. Each call gets a seeded QRandomGenerator so every draw repeats, and results
 * are read back through groups and numbers. GeneratorRunTest builds a tournament in a
 * test::TestDatabase with setUp, then runs GeneratePairings, GenerateTeams and AssignCarts. It
 * checks the rows written, the Refusal returned for rejected settings, and that a refused or
 * failing run leaves the round's rows as they were. Each data-driven slot X reads the rows of
 * X_data through QFETCH.
 */
#include "data/database.h"
#include "pairings/generators.h"
#include "platform/services.h"
#include "testdb.h"
#include "testmain.h"

#include <QMap>
#include <QTest>

using namespace quillmere;

namespace {

// Golfers named G01, G02, ... (so their name order is their place), of the sexes given as
// letters ("L" ladies, "M" men, anything else neither).
std::vector<RoundGolfer> golfersOf(const QString& sexes, const QList<int>& handicaps = {})
{
    std::vector<RoundGolfer> golfers;
    for (int i = 0; i < sexes.size(); ++i) {
        RoundGolfer g;
        // The index is zero-padded to two digits: i = 0 gives "G01" and i = 11 gives "G12". Text
        // order then matches vector order for up to 99 golfers, which the name-order expectations
        // rely on.
        g.name = QStringLiteral("G%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Any letter other than L or M gives "Junior". The test neitherSexKeepsItsPairing shows
        // the generators leave such a golfer unnumbered when ladies are kept apart.
        g.mensLadies = sexes[i] == QLatin1Char('L') ? QStringLiteral("Ladies")
                       : sexes[i] == QLatin1Char('M') ? QStringLiteral("Mens")
                                                      : QStringLiteral("Junior");
        // QList::value returns 0 for an index past the end, so a short or empty handicaps list
        // gives the remaining golfers a handicap of 0. Both handicap fields get the same value, so
        // the ranking is the same whichever field a method reads.
        g.courseHandicap = handicaps.value(i);
        g.adjCourseHandicap = handicaps.value(i);
        golfers.push_back(g);
    }
    return golfers;
}

// Group k (1, 2, ...) as the letters of its members' sexes, in name order.
QStringList groups(const std::vector<RoundGolfer>& golfers, int RoundGolfer::*number)
{
    // QMap keeps its keys sorted, so the groups come out in number order. Within a group, letters
    // are appended in vector order, which is name order.
    QMap<int, QString> byNumber;
    for (const RoundGolfer& g : golfers)
        if (g.*number > 0) byNumber[g.*number] += g.mensLadies.left(1);
    QStringList result;
    // The loop runs from 1 to the highest number used, and a number with no member yields an empty
    // string. Gaps therefore show in the result instead of closing up: numbers {1, 3} give three
    // entries, the middle one empty. An empty map gives an empty list.
    for (int k = 1; k <= (byNumber.isEmpty() ? 0 : byNumber.lastKey()); ++k) result << byNumber.value(k);
    return result;
}

// Returns the chosen number for every golfer in vector order, unplaced golfers included as 0. The
// member pointer lets one helper read either foursome or team.
QList<int> numbers(const std::vector<RoundGolfer>& golfers, int RoundGolfer::*number)
{
    QList<int> result;
    for (const RoundGolfer& g : golfers) result << g.*number;
    return result;
}

}  // namespace

// The numbering rules, without a database.
class GeneratorRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the method, whether ladies are kept apart, one letter per golfer, the pairing
    // size, and the expected groups as sex letters.
    void pairingGroups_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QString>("sexes");
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<QStringList>("expected");

        // Methods are stored as int columns and cast back to PairingMethod in the test.
        const int draw = int(PairingMethod::Random);
        const int byHandicap = int(PairingMethod::HandicapAscending);
        // With the draw, ten golfers in fours make three pairings sized 4, 3, 3, so no pairing is
        // more than one smaller than another. The next row, by handicap, fills fours in order and
        // leaves the remainder of 2 at the end.
        QTest::newRow("draw, 10 in fours") << draw << false << "MMMMMMMMMM" << 4 << QStringList{"MMMM", "MMM", "MMM"};
        QTest::newRow("by handicap, 10 in fours") << byHandicap << false << "MMMMMMMMMM" << 4 << QStringList{"MMMM", "MMMM", "MM"};
        // Twelve golfers in threes divide evenly, so every pairing is full.
        QTest::newRow("draw, 12 in threes") << draw << false << "MMMMMMMMMMMM" << 3 << QStringList{"MMM", "MMM", "MMM", "MMM"};
        // Five ladies and nine men with the box ticked: the ladies are numbered first (3 and 2),
        // then the men in threes. Neither sex's pairings take golfers of the other.
        QTest::newRow("draw, ladies apart") << draw << true << "LMLMMLMMLMMLMM" << 4
                                            << QStringList{"LLL", "LL", "MMM", "MMM", "MMM"};
        // By handicap with ladies apart, each sex fills fours in order: ladies 4 then 1, men 4, 4,
        // then 1.
        QTest::newRow("by handicap, ladies apart") << byHandicap << true << "LMLMMLMMLMMLMM" << 4
                                                   << QStringList{"LLLL", "L", "MMMM", "MMMM", "M"};
        // With ladies apart but no ladies, the men are grouped exactly as in a plain draw of five:
        // 3 and 2.
        QTest::newRow("ladies apart, no ladies") << draw << true << "MMMMM" << 4 << QStringList{"MMM", "MM"};
        // With no handicaps given, every key is 0. The equal keys keep name order, so G01 and G02,
        // the ladies, share pairing 1 even though the box is not ticked.
        QTest::newRow("mixed without the box") << byHandicap << false << "LLMM" << 2 << QStringList{"LL", "MM"};
        // No golfers gives no groups and must not fail.
        QTest::newRow("no golfers") << draw << false << "" << 4 << QStringList{};
    }
    // The same shape is expected for three different seeds, so the group sizes must not depend on
    // the draw.
    void pairingGroups()
    {
        QFETCH(int, method);
        QFETCH(bool, separate);
        QFETCH(QString, sexes);
        QFETCH(int, perGroup);
        QFETCH(QStringList, expected);
        for (quint32 seed : {1u, 7u, 2024u}) {
            std::vector<RoundGolfer> golfers = golfersOf(sexes);
            QRandomGenerator draw(seed);
            // The fifth and sixth arguments are the values that carry the team size and the
            // minimum number in pairingsFromTeams and previousDay.
            NumberPairings(golfers, PairingMethod(method), separate, perGroup, 2, 0, draw);
            QCOMPARE(groups(golfers, &RoundGolfer::foursome), expected);
            for (const RoundGolfer& g : golfers) {
                // Every golfer the run numbers is marked covered.
                QVERIFY(g.covered);
                if (method == int(PairingMethod::Random)) {
                    QVERIFY(g.drawKey.toInt() >= 1 && g.drawKey.toInt() <= 100);
                    QCOMPARE(g.drawKey.toDouble(), double(g.drawKey.toInt()));
                }
            }
        }
    }

    // One lady, two men and a golfer of neither sex, with ladies kept apart.
    void neitherSexKeepsItsPairing()
    {
        std::vector<RoundGolfer> golfers = golfersOf(QStringLiteral("LMJM"));
        // A number set before the run, to show whether the run overwrites it.
        golfers[2].foursome = 7;
        QRandomGenerator draw(1);
        NumberPairings(golfers, PairingMethod::Random, true, 4, 2, 0, draw);
        // The golfer of neither sex keeps the earlier 7 and stays uncovered, so the run did not
        // touch him.
        QCOMPARE(golfers[2].foursome, 7);
        QVERIFY(!golfers[2].covered);
        // The lady is numbered first as 1. The two men share pairing 2.
        QCOMPARE(golfers[0].foursome, 1);
        QCOMPARE(golfers[1].foursome, 2);
    }

    void pairingOrder_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QList<int>>("keys");  // course handicaps, or earlier totals
        QTest::addColumn<QList<int>>("expected");

        // Position i is golfer G(i+1).
        const QList<int> handicaps{12, 3, 25, 8, 17, 30, 1, 20, 9, 14};
        // Ascending in fours: 1, 3, 8, 9 (G07, G02, G04, G09) make pairing 1; 12, 14, 17, 20 make
        // pairing 2; 25 and 30 make pairing 3. Read per golfer, that gives 2, 1, 3, 1, ...
        QTest::newRow("handicap ascending: the four lowest first")
            << int(PairingMethod::HandicapAscending) << handicaps << QList<int>{2, 1, 3, 1, 2, 3, 1, 2, 1, 2};
        // Descending in fours: 30, 25, 20, 17 (G06, G03, G08, G05) make pairing 1; 14, 12, 9, 8
        // make pairing 2; 3 and 1 (G02, G07) make pairing 3.
        QTest::newRow("handicap descending: the four highest first")
            << int(PairingMethod::HandicapDescending) << handicaps << QList<int>{2, 3, 1, 2, 1, 1, 3, 1, 2, 2};
        // Five equal handicaps: ties keep name order, so G01 to G04 fill pairing 1 and G05 is
        // alone in pairing 2.
        QTest::newRow("equal handicaps keep the name order")
            << int(PairingMethod::HandicapAscending) << QList<int>{5, 5, 5, 5, 5} << QList<int>{1, 1, 1, 1, 2};
        // A total of 0: no earlier round played, which ranks at the tail: last where the best go
        // first, first where the worst go first.
        const QList<int> totals{150, 0, 160, 145, 0, 170};
        // Groups of three. Ascending: 145, 150, 160 (G04, G01, G03) make pairing 1. Then 170 and
        // the two zeros, which rank last, make pairing 2.
        QTest::newRow("gross ascending: no rounds played last")
            << int(PairingMethod::GrossAscending) << totals << QList<int>{1, 2, 1, 1, 2, 2};
        // Descending: the two zeros rank first with 170 in pairing 1, and 160, 150, 145 follow in
        // pairing 2.
        QTest::newRow("gross descending: no rounds played first")
            << int(PairingMethod::GrossDescending) << totals << QList<int>{2, 1, 2, 2, 1, 1};
        // The net rows use the same totals and expect the same numbers as the gross rows.
        QTest::newRow("net ascending") << int(PairingMethod::NetAscending) << totals << QList<int>{1, 2, 1, 1, 2, 2};
        QTest::newRow("net descending") << int(PairingMethod::NetDescending) << totals << QList<int>{2, 1, 2, 2, 1, 1};
    }
    void pairingOrder()
    {
        QFETCH(int, method);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, expected);
        // All men, so the ladies box cannot affect the order.
        std::vector<RoundGolfer> golfers = golfersOf(QString(keys.size(), QLatin1Char('M')), keys);
        // Relies on every score method following GrossAscending in the enum's integer values.
        const bool byScore = method >= int(PairingMethod::GrossAscending);
        for (int i = 0; i < keys.size(); ++i) {
            // For score methods the key goes into earlierTotal, and course handicap is zeroed so
            // it cannot decide the order. A zero total is given no earlier rounds, which marks it
            // as not played. For handicap methods the earlier fields are zeroed instead.
            golfers[i].earlierTotal = byScore ? keys[i] : 0;
            golfers[i].earlierRounds = byScore && keys[i] > 0 ? 2 : 0;
            golfers[i].courseHandicap = byScore ? 0 : keys[i];
        }
        QRandomGenerator draw(1);
        // The expected numbers above are groups of four for the handicap rows and groups of three
        // for the total rows.
        NumberPairings(golfers, PairingMethod(method), false, method >= 3 ? 3 : 4, 2, 0, draw);
        QCOMPARE(numbers(golfers, &RoundGolfer::foursome), expected);
        if (byScore)
            for (int i = 0; i < keys.size(); ++i) QCOMPARE(golfers[i].drawKey.toInt(), keys[i]);
    }

    void previousDay_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QList<int>>("previous");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QList<int>>("expected");

        // Ten golfers, one of them unplaced (0), over five earlier pairings.
        const QList<int> previous{1, 2, 3, 4, 5, 0, 1, 2, 3, 4};
        // Copy keeps each earlier number, and the unplaced golfer stays 0 despite the minimum of
        // 5.
        QTest::newRow("copy, unpaired stays unpaired") << int(PairingMethod::CopyPreviousDay) << previous << 5 << previous;
        // Reverse with a minimum of 5: each earlier n becomes 6 - n (1 to 5, 5 to 1). The unplaced
        // golfer gets 6, the number after the last.
        QTest::newRow("reverse of five, unpaired gets six")
            << int(PairingMethod::ReversePreviousDay) << previous << 5 << QList<int>{5, 4, 3, 2, 1, 6, 5, 4, 3, 2};
        // Nine golfers in threes, three of them unplaced, minimum 2. The expected values reverse
        // over three pairings (1 becomes 3, 2 stays 2), not over the minimum, and the unplaced
        // golfers share 4.
        QTest::newRow("reverse, more golfers than pairings before")
            << int(PairingMethod::ReversePreviousDay) << QList<int>{1, 1, 1, 2, 2, 2, 0, 0, 0} << 2
            << QList<int>{3, 3, 3, 2, 2, 2, 4, 4, 4};
    }
    void previousDay()
    {
        QFETCH(int, method);
        QFETCH(QList<int>, previous);
        QFETCH(int, minimum);
        QFETCH(QList<int>, expected);
        // All ladies, so a run that honoured the box would still give the same numbers.
        std::vector<RoundGolfer> golfers = golfersOf(QString(previous.size(), QLatin1Char('L')));
        // The earlier round's numbers are the only input these methods read.
        for (int i = 0; i < previous.size(); ++i) golfers[i].previousFoursome = previous[i];
        QRandomGenerator draw(1);
        // The box is ignored: copy and reverse number the whole round.
        NumberPairings(golfers, PairingMethod(method), true, 3, 2, minimum, draw);
        QCOMPARE(numbers(golfers, &RoundGolfer::foursome), expected);
    }

    void pairingsFromTeams_data()
    {
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<int>("perTeam");
        QTest::addColumn<QList<int>>("teams");
        QTest::addColumn<QList<int>>("expected");

        // Two teams of 2 fit in a pairing of 4: teams 1 and 2 share pairing 1, teams 3 and 4 share
        // pairing 2. The golfer in team 0 stays unplaced.
        QTest::newRow("two teams of 2 in a pairing of 4")
            << 4 << 2 << QList<int>{1, 1, 2, 2, 3, 3, 4, 0} << QList<int>{1, 1, 1, 1, 2, 2, 2, 0};
        // A team of 3 cannot share a pairing of 5 with another team, so each team becomes its own
        // pairing.
        QTest::newRow("one team of 3 in a pairing of 5: never overfilled")
            << 5 << 3 << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("one team of 4 in a pairing of 6") << 6 << 4 << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
        // Three teams fit in six, and the pairing follows the team number, not the count of teams
        // present. Teams 1 and 3 go to pairing 1, teams 4 and 6 to pairing 2, team 7 to pairing 3,
        // even though team 2 and team 5 are absent.
        QTest::newRow("three teams of 2 in a pairing of 6") << 6 << 2 << QList<int>{1, 3, 4, 6, 7} << QList<int>{1, 1, 2, 2, 3};
        // When sizes are equal each golfer keeps his team number as pairing, and 0 stays 0.
        QTest::newRow("equal sizes") << 4 << 4 << QList<int>{2, 1, 0} << QList<int>{2, 1, 0};
    }
    void pairingsFromTeams()
    {
        QFETCH(int, perGroup);
        QFETCH(int, perTeam);
        QFETCH(QList<int>, teams);
        QFETCH(QList<int>, expected);
        std::vector<RoundGolfer> golfers = golfersOf(QString(teams.size(), QLatin1Char('M')));
        // The team number is the only input read by the Teams method.
        for (int i = 0; i < teams.size(); ++i) golfers[i].team = teams[i];
        QRandomGenerator draw(1);
        NumberPairings(golfers, PairingMethod::Teams, false, perGroup, perTeam, 0, draw);
        QCOMPARE(numbers(golfers, &RoundGolfer::foursome), expected);
    }

    void drawFollowsTheSeed()
    {
        // Twenty men in a draw, returning the pairing numbers the seed produced.
        auto run = [](quint32 seed) {
            std::vector<RoundGolfer> golfers = golfersOf(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"));
            QRandomGenerator draw(seed);
            NumberPairings(golfers, PairingMethod::Random, false, 4, 2, 0, draw);
            return numbers(golfers, &RoundGolfer::foursome);
        };
        // Two runs with the same seed must give the same numbering.
        QCOMPARE(run(11), run(11));
        // With a fixed seed, two generators from NewDraw must start with the same value.
        FixDrawSeed(5);
        QRandomGenerator a = NewDraw();
        QRandomGenerator b = NewDraw();
        // The seed is cleared again so it does not carry into later tests.
        FixDrawSeed(std::nullopt);
        QCOMPARE(a.generate(), b.generate());
    }

    void teamGroups_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QString>("sexes");
        QTest::addColumn<QStringList>("expected");

        // Teams of four (the fixed size in teamGroups) follow the same shapes as the pairing draw:
        // three teams sized 4, 3, 3 for ten golfers.
        QTest::newRow("draw, 10 in fours") << int(TeamMethod::Random) << false << "MMMMMMMMMM" << QStringList{"MMMM", "MMM", "MMM"};
        QTest::newRow("draw, ladies apart") << int(TeamMethod::Random) << true << "LMLMMLMMLMMLMM"
                                            << QStringList{"LLL", "LL", "MMM", "MMM", "MMM"};
        // Tiers with ladies apart give the same team sizes as the draw.
        QTest::newRow("tiers, ladies apart") << int(TeamMethod::HandicapTiers) << true << "LMLMMLMMLMMLMM"
                                             << QStringList{"LLL", "LL", "MMM", "MMM", "MMM"};
        QTest::newRow("ladies apart, no ladies") << int(TeamMethod::Random) << true << "MMMMM" << QStringList{"MMM", "MM"};
    }
    void teamGroups()
    {
        QFETCH(int, method);
        QFETCH(bool, separate);
        QFETCH(QString, sexes);
        QFETCH(QStringList, expected);
        for (quint32 seed : {1u, 9u, 77u}) {
            // Every golfer gets handicap 10, so the tier method has a handicap to rank by.
            std::vector<RoundGolfer> golfers = golfersOf(sexes, QList<int>(sexes.size(), 10));
            QRandomGenerator draw(seed);
            // The returned rows hold one TeamRow per team, and row k carries number k + 1 and its
            // member count.
            const std::vector<TeamRow> teams = NumberTeams(golfers, TeamMethod(method), separate, 4, 0, draw);
            QCOMPARE(groups(golfers, &RoundGolfer::team), expected);
            QCOMPARE(int(teams.size()), expected.size());
            for (int k = 0; k < expected.size(); ++k) {
                QCOMPARE(teams[k].number, k + 1);
                QCOMPARE(teams[k].members, int(expected[k].size()));
            }
        }
    }

    void tiersGiveOneGolferOfEachTier()
    {
        // Eight handicaps make two teams of four. Sorted, the tiers are pairs: 2 and 5, 8 and 11,
        // 15 and 18, 20 and 25, matching the cut-offs used below.
        const QList<int> handicaps{20, 2, 15, 8, 25, 11, 5, 18};
        // Thirty seeds, so the rule holds for many draws, not one lucky order.
        for (quint32 seed = 1; seed <= 30; ++seed) {
            std::vector<RoundGolfer> golfers = golfersOf(QStringLiteral("MMMMMMMM"), handicaps);
            QRandomGenerator draw(seed);
            NumberTeams(golfers, TeamMethod::HandicapTiers, false, 4, 0, draw);
            QMap<int, QList<int>> tiersOfTeam;
            for (const RoundGolfer& g : golfers) {
                const int h = *g.adjCourseHandicap;
                // A handicap of 11 falls in tier 2 and 18 in tier 3, since each cut-off is
                // inclusive.
                const int tier = h <= 5 ? 1 : h <= 11 ? 2 : h <= 18 ? 3 : 4;
                tiersOfTeam[g.team] << tier;
                // The draw key falls in the tier's own band of ten: tier 1 from 1 to 10, tier 2
                // from 11 to 20, and so on.
                QVERIFY(g.drawKey.toInt() > 10 * (tier - 1) && g.drawKey.toInt() <= 10 * tier);
            }
            // Only teams 1 and 2 exist.
            QCOMPARE(tiersOfTeam.keys(), (QList<int>{1, 2}));
            for (QList<int> tiers : tiersOfTeam) {
                std::sort(tiers.begin(), tiers.end());
                // Each team holds exactly one golfer from every tier.
                QCOMPARE(tiers, (QList<int>{1, 2, 3, 4}));
            }
        }
    }

    void teamHandicaps_data()
    {
        QTest::addColumn<QList<int>>("pairings");
        QTest::addColumn<QList<int>>("handicaps");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QList<int>>("expectedHandicaps");
        QTest::addColumn<QList<int>>("expectedMembers");

        // Team 1 averages (11 + 14) / 2 = 12.5, which gives 13. Team 2 averages 13.5, which gives
        // 14. A half is always rounded up here.
        QTest::newRow("a half is rounded up")
            << QList<int>{1, 1, 2, 2} << QList<int>{11, 14, 13, 14} << 2 << QList<int>{13, 14} << QList<int>{2, 2};
        // Team 1 averages 8.5 to 9. The golfer with handicap 30 is unplaced and not counted. The
        // minimum of 3 still yields a row for team 2, with no members and handicap 0. Team 3 has
        // one member at 7.
        QTest::newRow("a team without members")
            << QList<int>{1, 1, 0, 3} << QList<int>{8, 9, 30, 7} << 3 << QList<int>{9, 0, 7} << QList<int>{2, 0, 1};
        // (-2 + 3 + 4 + 4) / 4 = 2.25 gives 2. The negative value is summed, not dropped.
        QTest::newRow("a negative handicap counts")
            << QList<int>{1, 1, 1, 1} << QList<int>{-2, 3, 4, 4} << 1 << QList<int>{2} << QList<int>{4};
    }
    void teamHandicaps()
    {
        QFETCH(QList<int>, pairings);
        QFETCH(QList<int>, handicaps);
        QFETCH(int, minimum);
        QFETCH(QList<int>, expectedHandicaps);
        QFETCH(QList<int>, expectedMembers);
        std::vector<RoundGolfer> golfers = golfersOf(QString(pairings.size(), QLatin1Char('M')), handicaps);
        // Each golfer's pairing is the source of his team under SameAsPairings.
        for (int i = 0; i < pairings.size(); ++i) golfers[i].foursome = pairings[i];
        QRandomGenerator draw(1);
        const std::vector<TeamRow> teams = NumberTeams(golfers, TeamMethod::SameAsPairings, true, 4, minimum, draw);
        QList<int> hcps, members;
        for (const TeamRow& t : teams) {
            // The handicap is read as a QVariant and converted to int, so a null handicap would
            // show as 0 here.
            hcps << t.handicap.toInt();
            members << t.members;
        }
        QCOMPARE(hcps, expectedHandicaps);
        QCOMPARE(members, expectedMembers);
        // Each golfer's team equals his pairing.
        QCOMPARE(numbers(golfers, &RoundGolfer::team), pairings);
    }

    void teamsCopiedFromThePreviousDay()
    {
        std::vector<RoundGolfer> golfers = golfersOf(QStringLiteral("MMMMM"), {1, 2, 3, 4, 5});
        // Golfer 2 was unplaced and golfer 5 was in team 4. Teams 1, 2 and 4 had members.
        const QList<int> previous{2, 0, 1, 2, 4};
        for (int i = 0; i < 5; ++i) golfers[i].previousTeam = previous[i];
        QRandomGenerator draw(1);
        // The minimum of 4 gives four team rows even though team 3 is empty.
        const std::vector<TeamRow> teams = NumberTeams(golfers, TeamMethod::CopyPreviousDay, false, 4, 4, draw);
        QCOMPARE(numbers(golfers, &RoundGolfer::team), previous);
        QCOMPARE(int(teams.size()), 4);
        QCOMPARE(teams[1].handicap.toInt(), 3);  // (1 + 4) / 2 = 2.5, a half up
        // Row index 2 is team 3, which nobody was in.
        QCOMPARE(teams[2].members, 0);
    }

    // A member without a handicap (his card cannot be worked out) is placed by the methods that
    // do not rank by it, and his team's average is unknown (never counted as 0); the tiers,
    // which rank by it, refuse him.
    void memberWithoutHandicap_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("draw") << int(TeamMethod::Random);
        QTest::newRow("same as pairings") << int(TeamMethod::SameAsPairings);
        QTest::newRow("tiers") << int(TeamMethod::HandicapTiers);
    }
    void memberWithoutHandicap()
    {
        QFETCH(int, method);
        std::vector<RoundGolfer> golfers = golfersOf(QStringLiteral("MMM"), {3, 4, 8});
        // Clears the adjusted handicap, leaving the golfer with no handicap at all.
        golfers[1].adjCourseHandicap.reset();
        // All three golfers share pairing 1, so SameAsPairings puts them all in team 1.
        for (RoundGolfer& g : golfers) g.foursome = 1;
        QRandomGenerator draw(1);
        if (TeamMethod(method) == TeamMethod::HandicapTiers) {
            // The tier method throws DbError instead of returning teams.
            QVERIFY_THROWS_EXCEPTION(DbError, NumberTeams(golfers, TeamMethod(method), false, 4, 0, draw));
            return;
        }
        const std::vector<TeamRow> teams = NumberTeams(golfers, TeamMethod(method), false, 4, 0, draw);
        QCOMPARE(int(teams.size()), 1);
        QCOMPARE(teams[0].members, 3);
        // With one handicap unknown, the team's average is null, not the mean of the two known
        // values.
        QVERIFY(teams[0].handicap.isNull());
        // The golfer without a handicap is still placed.
        QCOMPARE(golfers[1].team, 1);
    }

    void teamNames_data()
    {
        QTest::addColumn<int>("team");
        QTest::addColumn<QString>("name");
        // Numbers below 10 are zero-padded to two digits.
        QTest::newRow("1") << 1 << "Team 01";
        QTest::newRow("9") << 9 << "Team 09";
        QTest::newRow("10") << 10 << "Team 10";
        QTest::newRow("12") << 12 << "Team 12";
        // A number above 99 is written in full.
        QTest::newRow("120") << 120 << "Team 120";
    }
    void teamNames()
    {
        QFETCH(int, team);
        QFETCH(QString, name);
        QCOMPARE(TeamName(team), name);
    }

    void cartNumbers_data()
    {
        QTest::addColumn<QList<int>>("pairings");
        QTest::addColumn<QList<int>>("riders");
        QTest::addColumn<QStringList>("expected");

        // A cart label is a space, the pairing number and a letter, with two riders per cart. The
        // walker gets an empty label and does not take a seat, so the fourth golfer starts cart B.
        QTest::newRow("riders, walker, rider") << QList<int>{3, 3, 3, 3} << QList<int>{1, 1, 0, 1}
                                               << QStringList{" 3A", " 3A", "", " 3B"};
        QTest::newRow("one rider in pairing 12") << QList<int>{12} << QList<int>{1} << QStringList{" 12A"};
        // Six riders fill carts A, B and C, two each.
        QTest::newRow("six riders") << QList<int>{5, 5, 5, 5, 5, 5} << QList<int>{1, 1, 1, 1, 1, 1}
                                    << QStringList{" 5A", " 5A", " 5B", " 5B", " 5C", " 5C"};
        // Riders after the sixth join cart C, so it carries three here, while the walker in
        // between still gets no label.
        QTest::newRow("riders past six share the last cart")
            << QList<int>{2, 2, 2, 2, 2, 2, 2, 2} << QList<int>{1, 1, 1, 1, 1, 0, 1, 1}
            << QStringList{" 2A", " 2A", " 2B", " 2B", " 2C", "", " 2C", " 2C"};
        // Unpaired golfers (pairing 0) get no cart even when they ride.
        QTest::newRow("unpaired riders get none") << QList<int>{0, 0, 1} << QList<int>{1, 1, 1} << QStringList{"", "", " 1A"};
        // The letters restart at A with each new pairing.
        QTest::newRow("each pairing starts again") << QList<int>{1, 1, 1, 2, 2} << QList<int>{1, 1, 1, 1, 1}
                                                   << QStringList{" 1A", " 1A", " 1B", " 2A", " 2A"};
        QTest::newRow("no golfers") << QList<int>{} << QList<int>{} << QStringList{};
    }
    void cartNumbers()
    {
        QFETCH(QList<int>, pairings);
        QFETCH(QList<int>, riders);
        QFETCH(QStringList, expected);
        std::vector<CartRider> rows;
        // Each row carries the pairing number and whether the golfer rides.
        for (int i = 0; i < pairings.size(); ++i) rows.push_back({pairings[i], riders[i] != 0});
        QCOMPARE(CartNumbers(rows), expected);
    }
};

// The generators on a database: what they write, what they refuse, and that a run is whole.
class GeneratorRunTest : public QObject {
    Q_OBJECT

    struct Golfer {
        // Golfer's name, also used to find his rows in the tables.
        QString name;
        // Sex as stored in the tables, e.g. "Mens" or "Ladies".
        QString sex;
        // Written as both course and adjusted course handicap in every round.
        int handicap;
        // Whether the golfer needs a cart, stored as 1 or 0.
        bool cart;
    };

    // Builds course "Links" and tournament "Open" with the given number of rounds, then adds each
    // golfer with his cart flag and handicaps.
    static void setUp(const test::TestDatabase& db, const QList<Golfer>& golfers, int rounds = 2)
    {
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), rounds);
        // This update has no WHERE clause, so every scoring row gets 4 per pairing and 4 per team.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 4, GolfersPerTeam = 4"));
        for (const Golfer& g : golfers) {
            // addGolfer is given the number of rounds, and the handicap update after it matches
            // rows by name alone, so every round of the golfer gets the same values.
            db.addGolfer(QStringLiteral("Open"), g.name, rounds, g.sex, g.handicap);
            db.exec(QStringLiteral("UPDATE tblPlayer SET CartRequired = ? WHERE GolfersName = ?"), {g.cart ? 1 : 0, g.name});
            db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ? WHERE GolfersName = ?"),
                    {g.handicap, g.handicap, g.name});
        }
    }

    static QList<Golfer> men(int n)
    {
        QList<Golfer> list;
        // Names are "Golfer 001" to "Golfer n", padded to three digits so text order matches
        // position. Handicaps run 1 to n and every golfer rides.
        for (int i = 1; i <= n; ++i) list << Golfer{QStringLiteral("Golfer %1").arg(i, 3, 10, QLatin1Char('0')), "Mens", i, true};
        return list;
    }

    static GeneratorRound round(int r, int perGroup = 4, int perTeam = 4)
    {
        // A round of "Open" with the given pairing and team sizes, both flags false and the last
        // member empty.
        return {QStringLiteral("Open"), r, perGroup, perTeam, false, false, {}};
    }

    static QVariant field(const test::TestDatabase& db, const char* name, const QString& golfer, int round)
    {
        // The column name is pasted into the SQL text, while golfer and round are bound as
        // parameters.
        return db.scalar(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE TournamentName = 'Open' AND GolfersName = ? "
                                        "AND RoundNumber = ?")
                             .arg(QLatin1String(name)),
                         {golfer, round});
    }

private slots:
    void pairingsByHandicapWithCarts()
    {
        test::TestDatabase db;
        QList<Golfer> golfers = men(10);
        // Golfer 002 walks.
        golfers[1].cart = false;
        setUp(db, golfers);
        // A second tournament with a golfer of the same name shows that only Open's rows are
        // written.
        db.addTournament(QStringLiteral("Other"), QStringLiteral("Links"));
        db.addGolfer(QStringLiteral("Other"), QStringLiteral("Golfer 001"));
        QRandomGenerator draw(1);
        // An empty optional means the run was not refused.
        QVERIFY(!GeneratePairings(round(1), PairingMethod::HandicapDescending, false, draw));
        // Descending in fours over handicaps 1 to 10: golfers 7 to 10 make pairing 1, golfers 3 to
        // 6 pairing 2, and golfers 1 and 2 pairing 3.
        const QList<int> expected{3, 3, 2, 2, 2, 2, 1, 1, 1, 1};
        // In pairing 3 only golfer 001 rides, so he is alone in cart 3A.
        const QStringList carts{" 3A", "", " 2A", " 2A", " 2B", " 2B", " 1A", " 1A", " 1B", " 1B"};
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(field(db, "Foursome", golfers[i].name, 1).toInt(), expected[i]);
            QCOMPARE(field(db, "CartNumber", golfers[i].name, 1).toString(), carts[i]);
            // Round 2 is left unpaired.
            QCOMPARE(field(db, "Foursome", golfers[i].name, 2).toInt(), 0);
        }
        // The walker's cart is stored as NULL, not as an empty string.
        QVERIFY(field(db, "CartNumber", golfers[1].name, 1).isNull());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Foursome FROM tblRoundScores WHERE TournamentName = 'Other'")).toInt(), 0);
    }

    void assignCartsOnTheRound()
    {
        test::TestDatabase db;
        setUp(db, {{"Ann", "Ladies", 1, true}, {"Bob", "Mens", 2, true}, {"Cid", "Mens", 3, false},
                   {"Dan", "Mens", 4, true}, {"Eve", "Ladies", 5, true}});
        // Every row starts in pairing 3 with a cart label that AssignCarts must replace.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 3, CartNumber = 'NCR'"));
        // Eve is unpaired in round 1, so her old label must be cleared.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 0 WHERE GolfersName = 'Eve'"));
        AssignCarts(QStringLiteral("Open"), 1);
        QStringList carts;
        for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve"}) carts << field(db, "CartNumber", name, 1).toString();
        // Ann and Bob share 3A, Cid walks, Dan starts 3B, and Eve gets none.
        QCOMPARE(carts, (QStringList{" 3A", " 3A", "", " 3B", ""}));
        // Only round 1 is touched: round 2 keeps its old label.
        QCOMPARE(field(db, "CartNumber", "Ann", 2).toString(), QStringLiteral("NCR"));
    }

    void scoreMethodsSumEarlierRoundsByName_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QList<int>>("expectedKeys");
        QTest::addColumn<QList<int>>("expectedPairings");

        // Totals of rounds 1 and 2 (gross, net, points gross, points net) are set below. Bob, who
        // played none, is at the tail of the ranking: last where the best go first, else first.
        QTest::newRow("gross") << int(PairingMethod::GrossAscending) << false << QList<int>{150, 0, 140}
                               << QList<int>{1, 2, 1};
        // Net descending puts the worst first, so Bob with no rounds ranks first and joins Ann
        // (130) in pairing 1. Cid (120) is left for pairing 2.
        QTest::newRow("net") << int(PairingMethod::NetDescending) << false << QList<int>{130, 0, 120} << QList<int>{1, 1, 2};
        QTest::newRow("stableford gross") << int(PairingMethod::GrossDescending) << true << QList<int>{50, 0, 60}
                                          << QList<int>{1, 2, 1};
        // Stableford net ascending still puts Bob at the head, next to Ann (70), while Cid's 80
        // goes to pairing 2.
        QTest::newRow("stableford net") << int(PairingMethod::NetAscending) << true << QList<int>{70, 0, 80}
                                        << QList<int>{1, 1, 2};
    }
    void scoreMethodsSumEarlierRoundsByName()
    {
        QFETCH(int, method);
        QFETCH(bool, stableford);
        QFETCH(QList<int>, expectedKeys);
        QFETCH(QList<int>, expectedPairings);
        test::TestDatabase db;
        // Three rounds, so rounds 1 and 2 can feed the totals used in round 3.
        setUp(db, {{"Ann", "Ladies", 1, true}, {"Bob", "Mens", 2, true}, {"Cid", "Mens", 3, true}}, 3);
        // Bob has no scores (totals 0, as his cards are worked out) and no row in round 1: matching by
        // place would give him Cid's.
        for (int r = 1; r <= 2; ++r) {
            // Ann's two rounds total 150 gross, 130 net, 50 points gross and 70 points net.
            db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 75, NetScoreTotal = 65, "
                                   "StablefordGrossTotal = 25, StablefordNetTotal = 35 WHERE GolfersName = 'Ann' AND RoundNumber = ?"),
                    {r});
            // Cid's two rounds total 140 gross, 120 net, 60 points gross and 80 points net.
            db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 70, NetScoreTotal = 60, "
                                   "StablefordGrossTotal = 30, StablefordNetTotal = 40 WHERE GolfersName = 'Cid' AND RoundNumber = ?"),
                    {r});
        }
        // Bob's only earlier row holds zeros.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 0, NetScoreTotal = 0, StablefordGrossTotal = 0, "
                               "StablefordNetTotal = 0 WHERE GolfersName = 'Bob' AND RoundNumber = 2"));
        // With Bob's round-1 row gone, his rows no longer line up by position with the others', so
        // the totals must be matched by name.
        db.exec(QStringLiteral("DELETE FROM tblRoundScores WHERE GolfersName = 'Bob' AND RoundNumber = 1"));
        QRandomGenerator draw(1);
        // Round 3 with two golfers per pairing.
        GeneratorRound r3 = round(3, 2);
        // Decides whether the Stableford totals are summed instead of the stroke totals.
        r3.stableford = stableford;
        QVERIFY(!GeneratePairings(r3, PairingMethod(method), false, draw));
        QList<int> keys;
        // Randomnumber stores the summed total that served as each golfer's key.
        for (const char* name : {"Ann", "Bob", "Cid"}) keys << field(db, "Randomnumber", name, 3).toInt();
        QCOMPARE(keys, expectedKeys);
        // Two to a pairing, Bob never ranked as 0.
        QList<int> pairings;
        for (const char* name : {"Ann", "Bob", "Cid"}) pairings << field(db, "Foursome", name, 3).toInt();
        QCOMPARE(pairings, expectedPairings);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<int>("perTeam");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");

        // Title shared by the size and copy refusals.
        const QString editor = QStringLiteral("Team and Pairings Editor");
        // A team of 4 cannot fit in a pairing of 3.
        QTest::newRow("pairings from teams larger than pairings")
            << false << int(PairingMethod::Teams) << 1 << 3 << 4
            << "You cannot make the pairings the same as the teams since the tournament is set up to have 4 golfers per "
               "team and 3 golfers per pairing in this round."
            << editor;
        // Copying needs pairings at least as large as round 1's (4 after setUp), and 3 is smaller.
        QTest::newRow("copy with smaller pairings than before")
            << false << int(PairingMethod::CopyPreviousDay) << 2 << 3 << 2
            << "You cannot base the current pairings on the previous round since the tournament is set up to have 3 "
               "golfers per pairing in the current round and 4 golfers per pairing in the prior round."
            << editor;
        QTest::newRow("reverse with smaller pairings than before")
            << false << int(PairingMethod::ReversePreviousDay) << 2 << 2 << 2
            << "You cannot base the current pairings on the previous round since the tournament is set up to have 2 "
               "golfers per pairing in the current round and 4 golfers per pairing in the prior round."
            << editor;
        // Each integer method 3 to 8 is refused in round 1 with a different title and icon.
        for (int m : {3, 4, 5, 6, 7, 8})
            QTest::addRow("pairing method %d in round 1", m)
                << false << m << 1 << 4 << 4 << "Round must be 2 or higher" << "Foursome Editor";
        // Pairings of 4 cannot become teams of 3.
        QTest::newRow("teams as pairings, teams smaller")
            << true << int(TeamMethod::SameAsPairings) << 1 << 4 << 3
            << "You cannot make the teams the same as the pairings since the tournament is set up to have 3 golfers "
               "per team and 4 golfers per pairing in this round."
            << editor;
        // Teams of 3 cannot copy round 1's teams of 4.
        QTest::newRow("team copy with smaller teams than before")
            << true << int(TeamMethod::CopyPreviousDay) << 2 << 4 << 3
            << "You cannot use the same teams as the previous round since the tournament is set up to have 3 golfers "
               "per team in the current round and 4 golfers per team in the prior round."
            << editor;
    }
    void refusals()
    {
        QFETCH(bool, teams);
        QFETCH(int, method);
        QFETCH(int, round);
        QFETCH(int, perGroup);
        QFETCH(int, perTeam);
        QFETCH(QString, text);
        QFETCH(QString, title);
        test::TestDatabase db;
        // Six men over two rounds make twelve score rows.
        setUp(db, men(6));
        // Marks every score row so any write by the refused run would show.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 2, Team = 1, CartNumber = ' 2A'"));
        // A team row for the round under test, to show it is not deleted.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', ?, 1, 'Mine')"),
                {round});
        QRandomGenerator draw(1);
        // Built by hand so perGroup and perTeam can differ from the database's 4.
        const GeneratorRound r{QStringLiteral("Open"), round, perGroup, perTeam, false, false, {}};
        const std::optional<Refusal> refusal = teams ? GenerateTeams(r, TeamMethod(method), false, draw)
                                                     : GeneratePairings(r, PairingMethod(method), false, draw);
        QVERIFY(refusal);
        QCOMPARE(refusal->text, text);
        QCOMPARE(refusal->title, title);
        // The Foursome Editor refusal uses the exclamation icon, and the others use the
        // information icon.
        QCOMPARE(Msg::icon(refusal->style), title == QLatin1String("Foursome Editor") ? Msg::Exclamation : Msg::Information);
        // All twelve marked rows are unchanged.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Foursome = 2 AND Team = 1 AND CartNumber = ' 2A'")), 12);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersName FROM tblTeam")).toString(), QStringLiteral("Mine"));
    }

    // A round whose golfers per pairing or team lies outside 2 to 6 (an imported file, a
    // database edited elsewhere) is refused before anything is written.
    void groupSizeOutOfRangeRefused_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<int>("perTeam");
        QTest::addColumn<QString>("text");

        // Expected text when round 2 has 0 golfers per pairing.
        const QString noPairing = QStringLiteral("Round 2 is set up with 0 golfers per pairing. Set 2 to 6 golfers per "
                                                 "pairing for round 2 on the Tournament screen, then generate again.");
        const QString noTeam = QStringLiteral("Round 2 is set up with 0 golfers per team. Set 2 to 6 golfers per team "
                                              "for round 2 on the Tournament screen, then generate again.");
        // Every pairing method from 0 to 9 is checked with a pairing size of 0.
        for (int m = 0; m <= 9; ++m)
            QTest::addRow("pairing method %d, 0 per pairing", m) << false << m << 0 << 4 << noPairing;
        // Pairings from teams also needs a valid team size.
        QTest::newRow("pairings from teams, 0 per team") << false << int(PairingMethod::Teams) << 4 << 0 << noTeam;
        // Every team method from 0 to 3 is checked with a team size of 0.
        for (int m = 0; m <= 3; ++m) QTest::addRow("team method %d, 0 per team", m) << true << m << 4 << 0 << noTeam;
        // Teams as pairings also needs a valid pairing size.
        QTest::newRow("teams as pairings, 0 per pairing") << true << int(TeamMethod::SameAsPairings) << 0 << 4 << noPairing;
        // Seven lies just above the allowed upper bound.
        QTest::newRow("draw, 7 per pairing")
            << false << int(PairingMethod::Random) << 7 << 4
            << "Round 2 is set up with 7 golfers per pairing. Set 2 to 6 golfers per pairing for round 2 on the "
               "Tournament screen, then generate again.";
    }
    void groupSizeOutOfRangeRefused()
    {
        QFETCH(bool, teams);
        QFETCH(int, method);
        QFETCH(int, perGroup);
        QFETCH(int, perTeam);
        QFETCH(QString, text);
        test::TestDatabase db;
        setUp(db, men(6));
        // Marks every score row so a write would show.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, Team = 1"));
        // Team rows in both rounds, which must both survive.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team) VALUES ('Open', 1, 1), ('Open', 2, 1)"));
        QRandomGenerator draw(1);
        const GeneratorRound r{QStringLiteral("Open"), 2, perGroup, perTeam, false, false, {}};
        const std::optional<Refusal> refusal = teams ? GenerateTeams(r, TeamMethod(method), false, draw)
                                                     : GeneratePairings(r, PairingMethod(method), false, draw);
        QVERIFY(refusal);
        QCOMPARE(refusal->text, text);
        QCOMPARE(refusal->title, QStringLiteral("Team and Pairings Editor"));
        // All twelve score rows keep their marks.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Foursome = 1 AND Team = 1")), 12);
        QCOMPARE(db.count(QStringLiteral("tblTeam")), 2);
    }

    // Copying from a round that has nothing to copy fails before anything is written: the
    // round's teams, their cards and the golfers' numbers stay.
    void copyFromARoundWithNothingFails_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("text");
        // Round 1 has golfers but no team rows.
        QTest::newRow("team copy, round 1 without teams")
            << true << int(TeamMethod::CopyPreviousDay) << "Round 1 has no teams to copy.";
        QTest::newRow("pairing copy, round 1 without golfers")
            << false << int(PairingMethod::CopyPreviousDay) << "Round 1 has no golfers whose pairings could be used.";
        QTest::newRow("pairing reverse, round 1 without golfers")
            << false << int(PairingMethod::ReversePreviousDay) << "Round 1 has no golfers whose pairings could be used.";
    }
    void copyFromARoundWithNothingFails()
    {
        QFETCH(bool, teams);
        QFETCH(int, method);
        QFETCH(QString, text);
        test::TestDatabase db;
        setUp(db, men(4));
        // For pairing runs, round 1 loses all its rows, so there are no golfers to copy from.
        if (!teams) db.exec(QStringLiteral("DELETE FROM tblRoundScores WHERE RoundNumber = 1"));
        // Round 2's rows are marked so a partial write would show.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, Team = 1, CartNumber = ' 1A' WHERE RoundNumber = 2"));
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', 2, 1, 'Mine')"));
        // A card for round 2's team, which a run replacing the teams would remove.
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, Hole1Score, GrossScoreTotal) "
                               "VALUES ('Open', 2, 1, 4, 70)"));
        QRandomGenerator draw(1);
        // This case throws DbError instead of returning a Refusal.
        try {
            teams ? GenerateTeams(round(2), TeamMethod(method), false, draw)
                  : GeneratePairings(round(2), PairingMethod(method), false, draw);
            // Reached only if no error was thrown.
            QFAIL("the run went on");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), text);
        }
        // All four of round 2's rows keep their pairing, team and cart.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("RoundNumber = 2 AND Foursome = 1 AND Team = 1 AND CartNumber = ' 1A'")),
                 4);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersName FROM tblTeam WHERE Round = 2")).toString(), QStringLiteral("Mine"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Round = 2")).toInt(), 70);
    }

    void teamsWithoutGolfersRefused()
    {
        test::TestDatabase db;
        // A tournament with no golfers.
        setUp(db, {});
        QRandomGenerator draw(1);
        const std::optional<Refusal> refusal = GenerateTeams(round(1), TeamMethod::Random, false, draw);
        QVERIFY(refusal);
        QCOMPARE(refusal->text, QStringLiteral("You must add golfers to the tournament before you create teams"));
        // This refusal has its own title.
        QCOMPARE(refusal->title, QStringLiteral("Generating Teams"));
    }

    void fortyEightGolfersMakeTwelveTeams()
    {
        test::TestDatabase db;
        // Forty-eight men with handicaps 1 to 48, in teams of four.
        setUp(db, men(48));
        for (int run = 0; run < 2; ++run) {  // a second run replaces the first, cards and all
            // A different seed each run, so the second run's teams can differ from the first.
            QRandomGenerator draw(run + 1);
            QVERIFY(!GenerateTeams(round(1), TeamMethod::HandicapTiers, false, draw));
        }
        // Twelve team rows and twelve cards, not twenty-four, so the second run replaced the
        // first.
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 1")), 12);
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores"), QStringLiteral("Round = 1")), 12);
        // Team rows are named with TeamName's padding.
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersName FROM tblTeam WHERE Team = 1")).toString(), QStringLiteral("Team 01"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersName FROM tblTeam WHERE Team = 12")).toString(), QStringLiteral("Team 12"));
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("NumOfMembers = 4 AND MensLadies = 'Mens' AND "
                                                                   "Skins = 'Gross+Net' AND TeeColour = 'three'")),
                 12);
        // Each round-1 golfer is placed in one of teams 1 to 12.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 1 AND Team BETWEEN 1 AND 12")), 48);
        // Round 2 is left with no teams.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 2 AND Team = 0")), 48);
        // One golfer of each tier of twelve: handicaps 1-12, 13-24, 25-36, 37-48.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT Team FROM tblRoundScores WHERE RoundNumber = 1 "
                                          "GROUP BY Team HAVING Sum(AdjCourseHandicap BETWEEN 1 AND 12) = 1 AND "
                                          "Sum(AdjCourseHandicap BETWEEN 37 AND 48) = 1)"))
                     .toInt(),
                 12);
        // The handicap is the members' average; team rows keep the rounding to the even neighbour.
        QCOMPARE(db.count(QStringLiteral("tblTeam t"),
                          QStringLiteral("Handicap = AdjCourseHandicap AND abs(Handicap - (SELECT avg(AdjCourseHandicap) "
                                         "FROM tblRoundScores r WHERE r.RoundNumber = 1 AND r.Team = t.Team)) <= 0.5")),
                 12);
    }

    void teamsCopiedByName()
    {
        test::TestDatabase db;
        setUp(db, {{"Ann", "Ladies", 1, true}, {"Bob", "Mens", 2, true}, {"Cid", "Mens", 3, true}});
        // Round 1 has teams 1 and 2, with Ann in team 2, Cid in team 1, and Bob in none.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team) VALUES ('Open', 1, 1), ('Open', 1, 2)"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 2 WHERE GolfersName = 'Ann' AND RoundNumber = 1"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE GolfersName = 'Cid' AND RoundNumber = 1"));
        // A golfer who played round 1 only: position would shift everyone after him.
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Abe"), 1);
        // Abe's only row is in round 1, team 1.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE GolfersName = 'Abe'"));
        QRandomGenerator draw(1);
        QVERIFY(!GenerateTeams(round(2), TeamMethod::CopyPreviousDay, false, draw));
        // Ann and Cid keep their round-1 teams, and Bob stays without one, so the match is by
        // name, not by position.
        QCOMPARE(field(db, "Team", "Ann", 2).toInt(), 2);
        QCOMPARE(field(db, "Team", "Bob", 2).toInt(), 0);
        QCOMPARE(field(db, "Team", "Cid", 2).toInt(), 1);
        // Round 2 gets rows for the two copied teams.
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 2")), 2);
    }

    void aFailedRunLeavesTheRound_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::newRow("pairings: the cart write fails") << false;
        QTest::newRow("teams: a golfer's write fails") << true;
    }
    void aFailedRunLeavesTheRound()
    {
        QFETCH(bool, teams);
        test::TestDatabase db;
        setUp(db, men(8));
        QRandomGenerator draw(1);
        // A first successful run of both generators sets up teams, pairings and carts to compare
        // against.
        QVERIFY(!GenerateTeams(round(1), TeamMethod::Random, false, draw));
        QVERIFY(!GeneratePairings(round(1), PairingMethod::Random, false, draw));
        // One string built from every score row's name, pairing, team, cart and key, with NULLs
        // shown as '-'.
        const QString before = db.scalar(QStringLiteral("SELECT group_concat(GolfersName || Foursome || Team || "
                                                        "IfNull(CartNumber, '-') || IfNull(Randomnumber, '-')) FROM tblRoundScores"))
                                   .toString();
        // A temporary trigger aborts any update of the chosen column for Golfer 008, the last of
        // the eight, so the run fails partway through.
        db.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF %1 ON tblRoundScores "
                               "WHEN NEW.GolfersName = 'Golfer 008' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(teams ? QStringLiteral("Team") : QStringLiteral("CartNumber")));
        // The failed update surfaces as DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, teams ? GenerateTeams(round(1), TeamMethod::Random, false, draw)
                                                : GeneratePairings(round(1), PairingMethod::Random, false, draw));
        // Every score row matches the snapshot, so the writes made before the failure were undone.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(GolfersName || Foursome || Team || "
                                          "IfNull(CartNumber, '-') || IfNull(Randomnumber, '-')) FROM tblRoundScores"))
                     .toString(),
                 before);
        // The two teams from the first run, and their cards, survive the failed run.
        QCOMPARE(db.count(QStringLiteral("tblTeam")), 2);
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores")), 2);
    }
};

QUILLMERE_TEST(GeneratorRulesTest)
QUILLMERE_TEST(GeneratorRunTest)

#include "generators_test.moc"
