/*
 * Checks how members' hole figures combine into a team card. CalcTeamCard takes one MemberCard per
 * member and a method name, and returns the team's per-hole gross, net and Stableford figures with
 * their nine and total sums. TeamScoresTest drives it with single-hole cases built by
 * membersOnHole. TeamScoreRowsTest goes through CalcTeamScores, which reads the members' round
 * cards from a test database and writes the team's card row. It checks which cards count, how
 * blank holes and incomplete one-day cards behave, and that a failing call leaves the stored card
 * unchanged.
 */
#include "data/database.h"
#include "scoring/teamscores.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// One hole of a member: gross, net, gross points, net points, and optionally 0 for a card
// without net figures (a one-day card not complete).
using Ball = QList<int>;

// Builds one MemberCard per ball with only the given hole filled; a fifth entry of 0 leaves that
// member's net and net points unset, while value(4, 1) reads 1 for a four-entry ball.
std::vector<MemberCard> membersOnHole(const QList<Ball>& balls, int hole)
{
    std::vector<MemberCard> members;
    for (const Ball& b : balls) {
        MemberCard m;
        m.gross[hole] = b[0];
        m.stablefordGross[hole] = b[2];
        if (b.value(4, 1) != 0) {
            m.net[hole] = b[1];
            m.stablefordNet[hole] = b[3];
        }
        members.push_back(m);
    }
    return members;
}

}  // namespace

class TeamScoresTest : public QObject {
    Q_OBJECT
private slots:
    void teamHole_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<Ball>>("members");
        QTest::addColumn<Ball>("expected");

        // Each column is chosen on its own: best 2 takes gross 4 + 5, net 3 + 4, points 2 + 1 and
        // net points 3 + 2, not the figures of two whole members.
        const QList<Ball> four{{4, 3, 2, 3}, {5, 4, 1, 2}, {5, 5, 1, 1}, {6, 4, 0, 2}};
        QTest::newRow("total, four") << "Total-All Golfers" << four << Ball{20, 16, 4, 8};
        QTest::newRow("best 1, four") << "Best 1 Ball" << four << Ball{4, 3, 2, 3};
        QTest::newRow("best 2, four") << "Best 2 Balls" << four << Ball{9, 7, 3, 5};
        QTest::newRow("best 3, four") << "Best 3 Balls" << four << Ball{14, 11, 4, 7};
        QTest::newRow("best 4, four") << "Best 4 Balls" << four << Ball{20, 16, 4, 8};
        // Pro Am adds the best gross ball (4, whose own net is 3) to the best net among the other
        // members (4), giving 8 in both the gross and net columns; points work the same way, 2 +
        // 2.
        QTest::newRow("pro am, four") << "Pro Am" << four << Ball{8, 8, 4, 4};
        // Hero Bum adds the best and the worst in each column: gross 4 + 6, net 3 + 5, points 2 +
        // 0, net points 3 + 1.
        QTest::newRow("hero bum, four") << "Hero Bum" << four << Ball{10, 8, 2, 4};
        // Any other text gives 0 in every column, including a real method name written in
        // different case.
        for (const char* other : {"No Team Scoring", "Scramble", "Foursomes", "Greensomes", "Chapman Foursomes",
                                  "best 2 balls"})
            QTest::addRow("%s gives 0", other) << other << four << Ball{0, 0, 0, 0};

        // With one member, each best-n method returns that one ball whatever n is.
        const QList<Ball> one{{5, 4, 1, 2}};
        for (const char* method : {"Total-All Golfers", "Best 1 Ball", "Best 2 Balls", "Best 3 Balls", "Best 4 Balls"})
            QTest::addRow("%s, one member", method) << method << one << Ball{5, 4, 1, 2};
        // A Pro Am hole without another member's net ball has no value (it is stored empty).
        QTest::newRow("pro am, one member") << "Pro Am" << one << Ball{0, 0, 0, 0};
        // Hero Bum needs a best and a worst from two members, so one member gives 0.
        QTest::newRow("hero bum, one member") << "Hero Bum" << one << Ball{0, 0, 0, 0};
        QTest::newRow("best 3, two members") << "Best 3 Balls" << QList<Ball>{{4, 3, 2, 3}, {6, 5, 0, 1}} << Ball{10, 8, 2, 4};
        const QList<Ball> six{{4, 4, 2, 2}, {5, 4, 1, 2}, {3, 2, 3, 4}, {6, 5, 0, 1}, {7, 6, 0, 0}, {4, 3, 2, 3}};
        QTest::newRow("total, six") << "Total-All Golfers" << six << Ball{29, 24, 8, 12};
        QTest::newRow("best 4, six") << "Best 4 Balls" << six << Ball{16, 13, 8, 11};
        QTest::newRow("hero bum, six") << "Hero Bum" << six << Ball{10, 8, 3, 4};
        // The blank member is no stroke ball but counts as 0 in the points columns, so Hero Bum's
        // net points are 3 + 0, not 3 + 1, and best 3 takes points 3, 2 and 1 from 2, 1, 0, 3, 0.
        const QList<Ball> five{{4, 3, 2, 3}, {5, 5, 1, 1}, {0, 0, 0, 0}, {3, 3, 3, 3}, {6, 4, 0, 2}};
        QTest::newRow("total, five with a blank") << "Total-All Golfers" << five << Ball{18, 15, 6, 9};
        QTest::newRow("best 3, five with a blank") << "Best 3 Balls" << five << Ball{12, 10, 6, 8};
        // The best gross, 3, comes from a member whose net is 3, and another member also nets 3,
        // so the total is 6.
        QTest::newRow("pro am, five with a blank") << "Pro Am" << five << Ball{6, 6, 6, 6};
        QTest::newRow("hero bum, five with a blank") << "Hero Bum" << five << Ball{9, 8, 3, 3};
        QTest::newRow("no members") << "Best 2 Balls" << QList<Ball>{} << Ball{0, 0, 0, 0};

        QTest::newRow("best 2: gross 4 5 5 6, points 2 1 3 3")
            << "Best 2 Balls" << QList<Ball>{{4, 4, 2, 2}, {5, 5, 1, 1}, {5, 5, 3, 3}, {6, 6, 3, 3}} << Ball{9, 9, 6, 6};
        // On a gross tie the ball comes from the member with the higher net (4), which leaves the
        // better net 3 for the partner ball: 4 + 3 = 7.
        QTest::newRow("pro am: equal gross, higher net takes the gross ball")
            << "Pro Am" << QList<Ball>{{4, 3, 0, 0}, {4, 4, 0, 0}, {5, 3, 0, 0}} << Ball{7, 7, 0, 0};
        QTest::newRow("pro am: net ball of the other member")
            << "Pro Am" << QList<Ball>{{5, 4, 0, 0}, {4, 4, 0, 0}} << Ball{8, 8, 0, 0};
        // The points ball is chosen separately: on a tie at 2 points, the member with 2 net points
        // supplies it, which leaves 3 net points for the other side, giving 5.
        QTest::newRow("pro am: equal points, lower net points takes them")
            << "Pro Am" << QList<Ball>{{4, 3, 2, 3}, {4, 4, 2, 2}, {5, 3, 1, 3}} << Ball{7, 7, 5, 5};
        QTest::newRow("hero bum: 3, 4, 7") << "Hero Bum" << QList<Ball>{{3, 3, 0, 0}, {4, 4, 0, 0}, {7, 7, 0, 0}}
                                          << Ball{10, 10, 0, 0};

        // A hole a member left blank is no ball in the stroke columns.
        QTest::newRow("blank: best 1") << "Best 1 Ball" << QList<Ball>{{5, 4, 1, 2}, {0, 0, 0, 0}} << Ball{5, 4, 1, 2};
        QTest::newRow("blank: best 2 of three")
            << "Best 2 Balls" << QList<Ball>{{4, 3, 2, 3}, {0, 0, 0, 0}, {6, 5, 0, 1}} << Ball{10, 8, 2, 4};
        QTest::newRow("blank: hero bum counts the ball it has")
            << "Hero Bum" << QList<Ball>{{5, 4, 1, 2}, {0, 0, 0, 0}} << Ball{5, 4, 1, 2};
        QTest::newRow("blank: pro am, first two blank")
            << "Pro Am" << QList<Ball>{{0, 0, 0, 0}, {0, 0, 0, 0}, {5, 4, 1, 2}} << Ball{0, 0, 0, 0};
        // Gross 4 plus the other played member's net 5 gives 9; the points are 2 gross plus the
        // best other net points, 1 from the played member against 0 for the blank.
        QTest::newRow("blank: pro am, net ball not blank")
            << "Pro Am" << QList<Ball>{{4, 4, 2, 2}, {0, 0, 0, 0}, {6, 5, 0, 1}} << Ball{9, 9, 3, 3};
        QTest::newRow("blank: everyone") << "Best 1 Ball" << QList<Ball>{{0, 0, 0, 0}, {0, 0, 0, 0}} << Ball{0, 0, 0, 0};
        // A zero net paired with a nonzero gross is not read as blank, so it wins best 1.
        QTest::newRow("net 0 is a ball (hole in one with a stroke)")
            << "Best 1 Ball" << QList<Ball>{{1, 0, 5, 6}, {4, 3, 2, 3}} << Ball{1, 0, 5, 6};

        // A one-day card not yet complete has a gross ball but no net ball and no net points.
        QTest::newRow("no net: best 1") << "Best 1 Ball" << QList<Ball>{{5, 4, 1, 2}, {4, 0, 2, 3, 0}} << Ball{4, 4, 2, 2};
        // ... and a team short of a net ball its method counts has no net on the hole.
        QTest::newRow("no net: total") << "Total-All Golfers" << QList<Ball>{{5, 4, 1, 2}, {6, 0, 0, 3, 0}}
                                       << Ball{11, 0, 1, 0};
        // With two members, best 2 needs both net balls, so one missing leaves the hole's net and
        // net points at 0 while gross and points still add up.
        QTest::newRow("no net: best 2 of two") << "Best 2 Balls" << QList<Ball>{{5, 4, 1, 2}, {6, 0, 0, 3, 0}}
                                               << Ball{11, 0, 1, 0};
        // With three members, the two who have net figures supply the best 2 nets, 4 + 4.
        QTest::newRow("no net: best 2 of three") << "Best 2 Balls" << QList<Ball>{{5, 4, 1, 2}, {6, 0, 0, 3, 0}, {4, 4, 2, 2}}
                                                 << Ball{9, 8, 3, 4};
        // "Hero Bum" counts the worst ball, which any ball without its net may be: no net.
        QTest::newRow("no net: hero bum") << "Hero Bum" << QList<Ball>{{5, 4, 1, 2}, {7, 0, 0, 0, 0}, {4, 3, 2, 3}}
                                          << Ball{11, 0, 2, 0};
        // A blank member is no ball, so the worst stroke ball is 5 from a member with a net, and
        // the net is 3 + 4.
        QTest::newRow("no net: hero bum, not played by the member without")
            << "Hero Bum" << QList<Ball>{{5, 4, 1, 2}, {0, 0, 0, 0, 0}, {4, 3, 2, 3}} << Ball{9, 7, 2, 3};
        // On a gross tie the gross ball comes from the member without a net, which leaves the
        // other member's net 4: 5 + 4.
        QTest::newRow("no net: pro am, it takes the gross ball on a tie")
            << "Pro Am" << QList<Ball>{{5, 4, 1, 2}, {5, 0, 1, 0, 0}} << Ball{9, 9, 3, 3};
        // The member without net figures never supplies the partner's net, so the net comes from
        // the third member, 5.
        QTest::newRow("no net: pro am, never the net ball")
            << "Pro Am" << QList<Ball>{{4, 4, 2, 2}, {5, 0, 1, 0, 0}, {6, 5, 0, 1}} << Ball{9, 9, 3, 3};
    }

    void teamHole()
    {
        QFETCH(QString, method);
        QFETCH(QList<Ball>, members);
        QFETCH(Ball, expected);
        // Each case runs on the first and last holes, so the sums land in out and in respectively.
        for (int hole : {0, 17}) {
            const CardFigures card = CalcTeamCard(membersOnHole(members, hole), method);
            QCOMPARE((Ball{card.gross[hole], card.net[hole], card.stablefordGross[hole], card.stablefordNet[hole]}),
                     expected);
            // The one scored hole makes its nine's sum and the total.
            QCOMPARE(hole == 0 ? card.grossSums.out : card.grossSums.in, expected[0]);
            QCOMPARE(hole == 0 ? card.netSums.out : card.netSums.in, expected[1]);
            QCOMPARE(card.stablefordGrossSums.total, expected[2]);
            QCOMPARE(card.stablefordNetSums.total, expected[3]);
        }
    }
};

// The operation that reads the members' cards and writes the team card.
class TeamScoreRowsTest : public QObject {
    Q_OBJECT

    static void setUp(const test::TestDatabase& db)
    {
        // Creates two teams, each with an empty round-1 card in tblTeamRoundScores, so
        // CalcTeamScores has a row to write.
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        for (int team : {1, 2}) {
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', 1, ?, ?)"),
                    {team, QStringLiteral("Team 0%1").arg(team)});
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, ?)"),
                    {team});
        }
    }

    // A golfer in team `team` of round 1 whose every hole is `score` (net one less, points 2 and 3).
    static void addCard(const test::TestDatabase& db, const QString& name, int team, int score)
    {
        db.addGolfer(QStringLiteral("Open"), name, 2);
        QStringList sets{QStringLiteral("Team = ?"), QStringLiteral("GrossScoreTotal = ?")};
        QVariantList values{team, 18 * score};
        for (int n = 1; n <= 18; ++n) {
            sets << QStringLiteral("Hole%1Score = ?").arg(n) << QStringLiteral("NetScore%1 = ?").arg(n)
                 << QStringLiteral("StablefordGross%1 = ?").arg(n) << QStringLiteral("StablefordNet%1 = ?").arg(n);
            // A score of 0 leaves the hole blank: net and both points are 0 too, and the gross
            // total becomes 0.
            values << score << (score ? score - 1 : 0) << (score ? 2 : 0) << (score ? 3 : 0);
        }
        // The name is bound last, for the WHERE clause after all the SET values.
        values << name;
        db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE GolfersName = ? AND RoundNumber = 1").arg(sets.join(',')),
                values);
    }

    static QVariant team(const test::TestDatabase& db, const char* field, int team = 1)
    {
        // Reads one column of a team's round-1 card; a NULL column comes back as a null QVariant,
        // which the tests use to spot untouched or unknown figures.
        return db.scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE TournamentName = 'Open' AND Round = 1 "
                                        "AND Team = ?").arg(QLatin1String(field)),
                         {team});
    }

private slots:
    void writesTheTeamCard()
    {
        test::TestDatabase db;
        setUp(db);
        addCard(db, QStringLiteral("Ann"), 1, 4);
        addCard(db, QStringLiteral("Bob"), 1, 5);
        addCard(db, QStringLiteral("Cy"), 1, 6);
        addCard(db, QStringLiteral("Di"), 1, 0);  // no gross total: not a member
        addCard(db, QStringLiteral("Ed"), 2, 3);  // another team
        // Ed is in team 2 for round 1 and in team 1 only for round 2; if he counted, his 3s would
        // lower the best balls.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE GolfersName = 'Ed' AND RoundNumber = 2"));

        // Best 2 of Ann's 4 and Bob's 5 gives gross 9, net 3 + 4 = 7, points 2 + 2 = 4 and net
        // points 3 + 3 = 6 on every hole, so gross out is 81 and the gross total 162.
        CalcTeamScores(1, 1, QStringLiteral("Best 2 Balls"), QStringLiteral("Open"));
        QCOMPARE(team(db, "Hole1Score").toInt(), 9);
        QCOMPARE(team(db, "NetScore18").toInt(), 7);
        QCOMPARE(team(db, "StablefordGross7").toInt(), 4);
        QCOMPARE(team(db, "StablefordNet9").toInt(), 6);
        QCOMPARE(team(db, "GrossScoreOut").toInt(), 81);
        QCOMPARE(team(db, "GrossScoreIn").toInt(), 81);
        QCOMPARE(team(db, "GrossScoreTotal").toInt(), 162);
        QCOMPARE(team(db, "NetScoreTotal").toInt(), 126);
        QCOMPARE(team(db, "StablefordGrossTotal").toInt(), 72);
        QCOMPARE(team(db, "StablefordNetIn").toInt(), 54);
        QVERIFY(team(db, "GrossScoreTotal", 2).isNull());  // the other team's card is untouched

        // The names of the methods compare exactly: another text clears the card.
        CalcTeamScores(1, 1, QStringLiteral("No Team Scoring"), QStringLiteral("Open"));
        QCOMPARE(team(db, "Hole1Score").toInt(), 0);
        QCOMPARE(team(db, "GrossScoreTotal").toInt(), 0);
        // Clearing writes 0; it does not set the columns back to NULL.
        QVERIFY(!team(db, "GrossScoreTotal").isNull());
    }

    void oneDayCardNotCompletePlaysNoNetBall()
    {
        test::TestDatabase db;
        setUp(db);
        addCard(db, QStringLiteral("Ann"), 1, 5);  // net 4
        addCard(db, QStringLiteral("Bob"), 1, 4);  // net 3 if he had a handicap
        // Bob's method becomes Worst Holes and his hole 18 is blanked, making his card an
        // incomplete one-day card; his NetScore1 and NetScore2 are zeroed, so any use of his
        // stored nets would show up as 0.
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Worst Holes' WHERE GolfersName = 'Bob'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole18Score = 0, NetScore1 = 0, NetScore2 = 0 "
                               "WHERE GolfersName = 'Bob' AND RoundNumber = 1"));

        CalcTeamScores(1, 1, QStringLiteral("Best 1 Ball"), QStringLiteral("Open"));
        // Best 1 gross is Bob's 4, but the net is Ann's 4 on every hole, including hole 3 where
        // Bob's stored net is 3, for a total of 72.
        QCOMPARE(team(db, "Hole1Score").toInt(), 4);
        QCOMPARE(team(db, "NetScore1").toInt(), 4);
        QCOMPARE(team(db, "NetScore3").toInt(), 4);
        QCOMPARE(team(db, "NetScoreTotal").toInt(), 72);

        // Complete, the card has its one-day handicap and its net figures count.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole18Score = 4, NetScoreTotal = 54 WHERE GolfersName = 'Bob' "
                               "AND RoundNumber = 1"));
        CalcTeamScores(1, 1, QStringLiteral("Best 1 Ball"), QStringLiteral("Open"));
        // Once his card is complete, Bob's net 3 on hole 3 wins best 1.
        QCOMPARE(team(db, "NetScore3").toInt(), 3);
    }

    // A Pro Am hole that only one member played (his partner left it blank) has no other
    // member's net points: its points, and the team's points totals, are not known, whatever
    // his score there, so that a worse score never keeps a team on a board a better one leaves.
    void proAmHolePlayedByOneMember_data()
    {
        QTest::addColumn<QString>("player");  // the member who played hole 5
        QTest::addColumn<int>("score");       // his score there, par 4, with a stroke
        for (const char* player : {"Ann", "Bob"}) {
            QTest::addRow("%s alone, at par", player) << player << 4;
            QTest::addRow("%s alone, bogey", player) << player << 5;
            QTest::addRow("%s alone, double bogey", player) << player << 6;
            QTest::addRow("%s alone, triple bogey", player) << player << 7;
        }
    }
    void proAmHolePlayedByOneMember()
    {
        QFETCH(QString, player);
        QFETCH(int, score);
        test::TestDatabase db;
        setUp(db);
        addCard(db, QStringLiteral("Ann"), 1, 4);
        addCard(db, QStringLiteral("Bob"), 1, 4);
        // The player's hole 5 gets the score, a net one less, and points clamped at 0: on par 4 a
        // 4 gives 2 and 3 points, a 7 gives 0 and 0.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole5Score = ?, NetScore5 = ?, StablefordGross5 = ?, "
                               "StablefordNet5 = ? WHERE GolfersName = ? AND RoundNumber = 1"),
                {score, score - 1, std::max(0, 6 - score), std::max(0, 7 - score), player});
        // The partner's hole 5 is set to NULL, so he has no ball there.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole5Score = NULL, NetScore5 = NULL, StablefordGross5 = NULL, "
                               "StablefordNet5 = NULL WHERE GolfersName <> ? AND RoundNumber = 1"),
                {player});

        CalcTeamScores(1, 1, QStringLiteral("Pro Am"), QStringLiteral("Open"));
        // Hole 5 is on the front nine, so gross out and the totals become unknown along with it,
        // while sums that leave hole 5 out keep their values.
        for (const char* column : {"Hole5Score", "NetScore5", "StablefordGross5", "StablefordNet5", "GrossScoreOut",
                                   "GrossScoreTotal", "StablefordGrossOut", "StablefordGrossTotal", "StablefordNetTotal"})
            QVERIFY2(team(db, column).isNull(), column);
        // The holes both played have their value: the gross points ball and the other's net points.
        QCOMPARE(team(db, "Hole1Score").toInt(), 7);
        QCOMPARE(team(db, "StablefordNet1").toInt(), 5);
        // Each back-nine hole has 2 + 3 = 5 points, so the nine holes make 45.
        QCOMPARE(team(db, "StablefordGrossIn").toInt(), 45);
    }

    void failureLeavesTheCard_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("teamNumber");
        // The failing inputs are seven members with scores, and a team number that has no card
        // row.
        QTest::newRow("seven members with scores") << 7 << 1;
        QTest::newRow("no team card") << 2 << 5;
    }

    void failureLeavesTheCard()
    {
        QFETCH(int, members);
        QFETCH(int, teamNumber);
        test::TestDatabase db;
        setUp(db);
        for (int i = 0; i < members; ++i) addCard(db, QStringLiteral("G%1").arg(i), teamNumber, 4);
        // Preset values go on every team card and are read back after the failure, to show that
        // nothing was written.
        db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET Hole1Score = 11, GrossScoreTotal = 111"));
        QVERIFY_THROWS_EXCEPTION(DbError, CalcTeamScores(teamNumber, 1, QStringLiteral("Total-All Golfers"),
                                                         QStringLiteral("Open")));
        // Team 1's card keeps its preset 11 and 111.
        QCOMPARE(team(db, "Hole1Score").toInt(), 11);
        QCOMPARE(team(db, "GrossScoreTotal").toInt(), 111);
    }
};

QUILLMERE_TEST(TeamScoresTest)
QUILLMERE_TEST(TeamScoreRowsTest)

#include "teamscores_test.moc"
