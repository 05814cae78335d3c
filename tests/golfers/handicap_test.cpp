#include "data/database.h"
#include "golfers/handicap.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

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

        QTest::newRow("no slope, 12.4") << 12.4 << 0 << 0.0 << 0 << false << false << 12;
        QTest::newRow("no slope, exact half 12.5") << 12.5 << 0 << 0.0 << 0 << false << false << 13;
        QTest::newRow("no slope, plus half -2.5") << -2.5 << 0 << 0.0 << 0 << false << false << -3;
        QTest::newRow("no slope, -0.4") << -0.4 << 0 << 0.0 << 0 << false << false << 0;
        QTest::newRow("no slope, 0") << 0.0 << 0 << 0.0 << 0 << false << false << 0;
        QTest::newRow("no slope, rating ignored") << 8.5 << 130 << 74.0 << 72 << false << true << 9;
        QTest::newRow("no slope, index 999") << 999.0 << 0 << 0.0 << 0 << false << false << 999;

        QTest::newRow("slope 113") << 10.0 << 113 << 0.0 << 0 << true << false << 10;
        QTest::newRow("slope 130") << 10.0 << 130 << 0.0 << 0 << true << false << 12;
        QTest::newRow("slope, plus index") << -3.0 << 130 << 0.0 << 0 << true << false << -3;
        QTest::newRow("slope, rating not used") << 10.0 << 113 << 70.0 << 72 << true << false << 10;

        QTest::newRow("adjusted, below par") << 10.0 << 113 << 71.3 << 72 << true << true << 9;
        QTest::newRow("adjusted, index 0, -1.5") << 0.0 << 113 << 70.5 << 72 << true << true << -2;
        QTest::newRow("adjusted, index 0, +0.5") << 0.0 << 113 << 72.5 << 72 << true << true << 0;
        QTest::newRow("adjusted, index 0, +2") << 0.0 << 113 << 74.0 << 72 << true << true << 2;
        QTest::newRow("adjusted, plus index") << -3.0 << 113 << 72.0 << 72 << true << true << -3;
        QTest::newRow("adjusted, plus index slope 130") << -3.0 << 130 << 72.0 << 72 << true << true << -3;
        QTest::newRow("adjusted, plus index hard course") << -3.0 << 113 << 74.0 << 72 << true << true << -1;
        QTest::newRow("adjusted, positive index negative result") << 0.2 << 113 << 69.0 << 72 << true << true << -3;
        QTest::newRow("exact half 12.5 rounds up") << 12.3 << 113 << 72.2 << 72 << true << true << 13;
        QTest::newRow("exact half from stored singles") << double(12.3f) << 113 << double(72.2f) << 72 << true << true << 13;
        QTest::newRow("plus index exact half -12.5") << -12.3 << 113 << 71.8 << 72 << true << true << -13;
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
        QTest::newRow("allowance 999 in 32 bits") << 40 << 999 << none << none << false << 0.0 << 400;
        QTest::newRow("400 at 100") << 400 << 100 << none << none << false << 0.0 << 400;

        QTest::newRow("upper limit") << 40 << 100 << QVariant(36) << none << false << 0.0 << 36;
        QTest::newRow("lower limit") << -8 << 100 << none << QVariant(-5) << false << 0.0 << -5;
        QTest::newRow("within limits") << 20 << 100 << QVariant(36) << QVariant(-5) << false << 0.0 << 20;
        QTest::newRow("min above max: lower wins") << 15 << 100 << QVariant(10) << QVariant(20) << false << 0.0 << 20;
        QTest::newRow("card, min above max: upper wins") << 15 << 100 << QVariant(10) << QVariant(20) << true << 1.0 << 10;
        QTest::newRow("card, limits 0 and 0") << 15 << 100 << QVariant(0) << QVariant(0) << true << 1.0 << 0;
        QTest::newRow("card, empty limits") << 60 << 100 << none << none << true << 50.0 << 60;

        QTest::newRow("card 13 at 90") << 13 << 90 << none << none << true << 12.4 << 12;
        QTest::newRow("card 25 at 90") << 25 << 90 << none << none << true << 18.0 << 23;
        QTest::newRow("card -5 at 90") << -5 << 90 << none << none << true << -3.0 << -5;
        QTest::newRow("card 3 at 50") << 3 << 50 << none << none << true << 1.0 << 2;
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
        QVERIFY_THROWS_EXCEPTION(DbError, ApplyHdcpAllowance(32767, 999, std::nullopt, std::nullopt));
        QVERIFY_THROWS_EXCEPTION(DbError, CalcCourseHdcp(9999.0, 400, 72.0, 72, true, true));
    }

    void cardHandicaps()
    {
        // Index 12.4, slope 125, rating 71.3, par 72 at 90 percent: 13 and 12.
        const CourseHdcps h = CalcCardHdcps(12.4, 125, 71.3, 72, 90, 36, -10, true, true);
        QCOMPARE(h.course, 13);
        QCOMPARE(h.adjusted, 12);
    }

    void teamHandicap_data()
    {
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<int>("expected");
        QTest::newRow("9, 10") << QList<int>{9, 10} << 10;
        QTest::newRow("12, 15, 20") << QList<int>{12, 15, 20} << 16;
        QTest::newRow("7, 8, 8, 8") << QList<int>{7, 8, 8, 8} << 8;
        QTest::newRow("5, 6, 6, 6") << QList<int>{5, 6, 6, 6} << 6;
        QTest::newRow("-1, -2") << QList<int>{-1, -2} << -1;
        QTest::newRow("-2, -3") << QList<int>{-2, -3} << -2;
        QTest::newRow("-1, -2, -5") << QList<int>{-1, -2, -5} << -3;
        QTest::newRow("none") << QList<int>{} << 0;
    }

    void teamHandicap()
    {
        QFETCH(QList<int>, members);
        QFETCH(int, expected);
        long long sum = 0;
        for (int m : members) sum += m;
        QCOMPARE(TeamHdcp(sum, members.size()), expected);
    }
};

// The passes that read and write the rows.
class HandicapRowsTest : public QObject {
    Q_OBJECT

    static TournamentContext context(bool slope, bool adjust, int rounds)
    {
        TournamentContext c;
        c.CurrentTournament = QStringLiteral("Open");
        c.NumOfRounds = short(rounds);
        c.SlopeMethod = slope;
        c.AdjustHDCP = adjust;
        return c;
    }

    static void twoCourses(const test::TestDatabase& db)
    {
        db.addCourse(QStringLiteral("Links"));
        db.addCourse(QStringLiteral("Park"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET CourseName = 'Park' WHERE Round = 2"));
        db.exec(QStringLiteral("UPDATE tblTeeColour SET LadiesSlope = 130, LadiesRating = 73.0 "
                               "WHERE CourseName = 'Links' AND TeeNumber = 'Four'"));
        db.exec(QStringLiteral("UPDATE tblTeeColour SET LadiesSlope = 120, LadiesRating = 70.0 "
                               "WHERE CourseName = 'Park' AND TeeNumber = 'Three'"));
        db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = 90, MaxHandicap = NULL, MinHandicap = NULL"));
    }

    static QVariantList handicaps(const test::TestDatabase& db, const QString& golfer, int round)
    {
        return {db.scalar(QStringLiteral("SELECT CourseHandicap FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?"),
                          {golfer, round}),
                db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?"),
                          {golfer, round})};
    }

private slots:
    void golferRoundsBySlope()
    {
        test::TestDatabase db;
        twoCourses(db);
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Ann"), 2, QStringLiteral("Ladies"), 18.0);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Three' WHERE RoundNumber = 2"));

        CalcGolferRoundHdcps(QStringLiteral("Ann"), context(true, true, 2));
        // Round 1: 18 x 130 / 113 + 1 = 21.71 gives 22, at 90 percent 19.8 gives 20.
        QCOMPARE(handicaps(db, QStringLiteral("Ann"), 1), (QVariantList{22, 20}));
        // Round 2, the other course: 18 x 120 / 113 - 2 = 17.12 gives 17, at 90 percent 15.3 gives 15.
        QCOMPARE(handicaps(db, QStringLiteral("Ann"), 2), (QVariantList{17, 15}));
    }

    void golferRoundsWithoutSlope()
    {
        test::TestDatabase db;
        twoCourses(db);
        db.exec(QStringLiteral("UPDATE tblTournament SET MaxHandicap = 12, MinHandicap = 20"));
        // No tee is needed without the slope method.
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Bob"), 2, QStringLiteral("Mens"), 12.5);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL"));

        CalcGolferRoundHdcps(QStringLiteral("Bob"), context(false, true, 2));
        QCOMPARE(handicaps(db, QStringLiteral("Bob"), 1), (QVariantList{13, 20}));
        QCOMPARE(handicaps(db, QStringLiteral("Bob"), 2), (QVariantList{13, 20}));
    }

    void golferRoundsFailWritingNothing_data()
    {
        QTest::addColumn<bool>("slope");
        QTest::addColumn<QString>("fault");
        QTest::newRow("tee without a tee row")
            << true << QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Nine' WHERE RoundNumber = 2");
        QTest::newRow("course without a hole row")
            << true << QStringLiteral("DELETE FROM tblCourseHoles WHERE CourseName = 'Park'");
        QTest::newRow("empty slope")
            << true << QStringLiteral("UPDATE tblTeeColour SET MensSlope = NULL WHERE CourseName = 'Park'");
        QTest::newRow("round row missing, slope")
            << true << QStringLiteral("DELETE FROM tblRoundScores WHERE RoundNumber = 2");
        QTest::newRow("round row missing, no slope")
            << false << QStringLiteral("DELETE FROM tblRoundScores WHERE RoundNumber = 2");
        QTest::newRow("empty percent") << false << QStringLiteral("UPDATE tblTournament SET HandicapPercent = NULL");
    }

    void golferRoundsFailWritingNothing()
    {
        QFETCH(bool, slope);
        QFETCH(QString, fault);
        test::TestDatabase db;
        twoCourses(db);
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Cy"), 2, QStringLiteral("Mens"), 10.0);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 77, AdjCourseHandicap = 66"));
        db.exec(fault);
        QVERIFY_THROWS_EXCEPTION(DbError, CalcGolferRoundHdcps(QStringLiteral("Cy"), context(slope, true, 2)));
        QCOMPARE(handicaps(db, QStringLiteral("Cy"), 1), (QVariantList{77, 66}));
    }

    void teamHandicapsOfEveryRound()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        db.addTournament(QStringLiteral("Other"), QStringLiteral("Links"), 1);
        struct Row {
            const char* golfer;
            int round, team, adj;
        };
        const Row rows[] = {{"A", 1, 1, 9}, {"B", 1, 1, 10}, {"C", 1, 2, -1}, {"D", 1, 2, -2}, {"E", 1, 0, 30},
                            {"A", 2, 1, 20}, {"B", 2, 450, 3}, {"C", 2, 450, 4}};
        for (const char* g : {"A", "B", "C", "D", "E"})
            db.addGolfer(QStringLiteral("Open"), QString::fromLatin1(g), 2);
        for (const Row& r : rows)
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = ?, AdjCourseHandicap = ? WHERE GolfersName = ? AND RoundNumber = ?"),
                    {r.team, r.adj, QString::fromLatin1(r.golfer), r.round});
        db.addGolfer(QStringLiteral("Other"), QStringLiteral("A"), 1);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1, AdjCourseHandicap = 40 WHERE TournamentName = 'Other'"));
        struct Team {
            const char* tournament;
            int round, team;
            QVariantList expected;  // Handicap, AdjCourseHandicap, NumOfMembers
        };
        const Team teams[] = {{"Open", 1, 1, {10, 10, 2}},  {"Open", 1, 2, {-1, -1, 2}}, {"Open", 1, 3, {0, 0, 0}},
                              {"Open", 1, 0, {0, 0, 0}},    {"Open", 2, 1, {20, 20, 1}}, {"Open", 2, 450, {4, 4, 2}},
                              {"Other", 1, 1, {99, 98, 7}}};
        for (const Team& t : teams)
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, Handicap, AdjCourseHandicap, NumOfMembers) "
                                   "VALUES (?, ?, ?, 99, 98, 7)"),
                    {QString::fromLatin1(t.tournament), t.round, t.team});

        TournamentContext c = context(true, true, 2);
        CalcTeamHdcp(c);
        for (const Team& t : teams) {
            QVariantList got;
            for (const char* field : {"Handicap", "AdjCourseHandicap", "NumOfMembers"})
                got << db.scalar(QStringLiteral("SELECT %1 FROM tblTeam WHERE TournamentName = ? AND Round = ? AND Team = ?")
                                     .arg(QLatin1String(field)),
                                 {QString::fromLatin1(t.tournament), t.round, t.team});
            QCOMPARE(got, t.expected);
        }
    }

    // The teams named only: a round's teams are counted together, yet a team not named keeps
    // what it has, and only a named team's member without a handicap stops the run, before
    // any team is written.
    void teamHandicapsOfTheTeamsNamed()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        for (const char* g : {"A", "B", "C", "D", "E"})
            db.addGolfer(QStringLiteral("Open"), QString::fromLatin1(g), 2);
        struct Row {
            const char* golfer;
            int round, team;
            QVariant adj;
        };
        const Row rows[] = {{"A", 1, 1, 9},  {"B", 1, 1, 10}, {"C", 1, 2, -1}, {"D", 1, 2, -2}, {"E", 1, 3, QVariant()},
                            {"A", 2, 1, 20}, {"B", 2, 2, 3},  {"C", 2, 2, 4},  {"D", 2, 0, 5},  {"E", 2, 1, 7}};
        for (const Row& r : rows)
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = ?, AdjCourseHandicap = ? WHERE GolfersName = ? AND RoundNumber = ?"),
                    {r.team, r.adj, QString::fromLatin1(r.golfer), r.round});
        struct Team {
            int round, team;
            QVariantList expected;  // Handicap, AdjCourseHandicap, NumOfMembers
        };
        const Team teams[] = {{1, 1, {10, 10, 2}}, {1, 2, {-1, -1, 2}}, {1, 3, {99, 98, 7}},
                              {2, 1, {99, 98, 7}}, {2, 2, {4, 4, 2}},   {2, 4, {0, 0, 0}}};
        for (const Team& t : teams)
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, Handicap, AdjCourseHandicap, NumOfMembers) "
                                   "VALUES ('Open', ?, ?, 99, 98, 7)"),
                    {t.round, t.team});
        const auto stored = [&](int round, int team) {
            QVariantList got;
            for (const char* field : {"Handicap", "AdjCourseHandicap", "NumOfMembers"})
                got << db.scalar(QStringLiteral("SELECT %1 FROM tblTeam WHERE Round = ? AND Team = ?").arg(QLatin1String(field)),
                                 {round, team});
            return got;
        };

        const TournamentContext c = context(true, true, 2);
        CalcTeamHdcp(c, {{1, 1}, {2, 2}, {1, 2}, {1, 0}, {2, 4}, {1, 1}});
        for (const Team& t : teams) QCOMPARE(stored(t.round, t.team), t.expected);

        db.exec(QStringLiteral("UPDATE tblTeam SET Handicap = 99, AdjCourseHandicap = 98, NumOfMembers = 7"));
        QVERIFY_THROWS_EXCEPTION(DbError, CalcTeamHdcp(c, {{1, 1}, {1, 3}}));
        QCOMPARE(stored(1, 1), (QVariantList{99, 98, 7}));
    }
};

QUILLMERE_TEST(CourseHandicapTest)
QUILLMERE_TEST(HandicapRowsTest)

#include "handicap_test.moc"
