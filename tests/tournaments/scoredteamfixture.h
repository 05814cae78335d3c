#pragma once
// A team of two unscored golfers in one round whose team card holds 4 on every hole (72), teams
// whose handicaps were typed, and the cases of a round's team scoring method changed under them,
// shared by the tournament editor and Multi-Round Settings.
#include "platform/services.h"
#include "scoring/scorerules.h"
#include "shell/teamscoring.h"
#include "testdb.h"

#include <QStringList>
#include <QTest>

namespace quillmere::test {

// The round plays `method`, its one-ball flag set to match.
inline void PlayMethod(const TestDatabase& db, const QString& tournament, int round, const QString& method)
{
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = ?, Scramble = ? "
                           "WHERE TournamentName = ? AND Round = ?"),
            {method, IsOneBallMethod(method) ? 1 : 0, tournament, round});
}

// The round plays `method` (its one-ball flag set to match), and its team 1 has a scored card.
inline void AddScoredTeam(const TestDatabase& db, const QString& tournament, int round, const QString& method)
{
    PlayMethod(db, tournament, round, method);
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob")}) {
        db.addGolfer(tournament, name, round);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, Team = 1 WHERE RoundNumber = ? AND GolfersName = ?"),
                {round, name});
    }
    QStringList holes;
    for (int h = 1; h <= 18; ++h) holes << QStringLiteral("4");
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) "
                           "VALUES (?, ?, 1, 'Team 01', 2)"),
            {tournament, round});
    db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, %1, GrossScoreTotal) "
                           "VALUES (?, ?, 1, %2, 72)")
                .arg(CardHoleColumns().mid(0, 18).join(','), holes.join(',')),
            {tournament, round});
}

// The round's team card: scored 4 a hole to `total`, or emptied (0).
inline QString TeamCardOf(const TestDatabase& db, int round)
{
    return db.scalar(QStringLiteral("SELECT GrossScoreTotal || '/' || Hole1Score FROM tblTeamRoundScores WHERE Round = ?"),
                     {round})
        .toString();
}
inline QString TeamCard(int total) { return QStringLiteral("%1/%2").arg(total).arg(total > 0 ? 4 : 0); }

// One case of the method changed: the round's method before (its team card scored 72), the
// method picked, the answer to the question, the method stored afterwards, the team card's
// total afterwards and the boxes shown.
struct MethodChangeCase {
    QString before, picked;
    int answer = 0;
    QString stored;
    int teamTotal = 0;
    QStringList told;

    static void addColumns()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("teamTotal");
        QTest::addColumn<QStringList>("told");
    }
    static MethodChangeCase fetch()
    {
        QFETCH(QString, before);
        QFETCH(QString, picked);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QFETCH(int, teamTotal);
        QFETCH(QStringList, told);
        return {before, picked, answer, stored, teamTotal, told};
    }
    // Whether the first box is the question before typed team scores are lost.
    bool asked() const { return !told.isEmpty() && told.first().startsWith(QStringLiteral("Scores")); }
};

// The names of the teams that AddTypedHandicapTeams adds, in team order (the second as long as
// a team name can be).
inline QStringList TypedTeamNames()
{
    return {QStringLiteral("Eagles"), QStringLiteral("Albatross and Condor Club"), QStringLiteral("Hawks"),
            QStringLiteral("Owls"), QStringLiteral("Kites"), QStringLiteral("Falcons")};
}

// In a round that plays `method`, teams 2 to `count` + 1, named by TypedTeamNames, each of one
// golfer of index 10 whose team's handicap was typed: team n plays off 10 + n.
inline void AddTypedHandicapTeams(const TestDatabase& db, const QString& tournament, int round, const QString& method,
                                  int count)
{
    PlayMethod(db, tournament, round, method);
    for (int i = 0; i < count; ++i) {
        const int team = i + 2;
        const QString golfer = QStringLiteral("Golfer %1").arg(team);
        db.addGolfer(tournament, golfer, round);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, Team = ? WHERE RoundNumber = ? AND GolfersName = ?"),
                {team, team, round, golfer});
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers, Handicap, "
                               "AdjCourseHandicap, HandicapTyped) VALUES (?, ?, ?, ?, 1, 10, ?, 1)"),
                {tournament, round, team, TypedTeamNames().at(i), 10 + team});
    }
}

// The typed handicaps of the round's teams after AddTypedHandicapTeams, team by team: "12 typed"
// for one that stands, the handicap and the members' average ("10 = 10") for one that does not.
inline QStringList TypedHandicapsOf(const TestDatabase& db, int round, int count)
{
    QStringList teams;
    for (int team = 2; team <= count + 1; ++team)
        teams << db.scalar(QStringLiteral("SELECT CASE HandicapTyped WHEN 1 THEN AdjCourseHandicap || ' typed' "
                                          "ELSE AdjCourseHandicap || ' = ' || Handicap END FROM tblTeam "
                                          "WHERE Round = ? AND Team = ?"),
                           {round, team})
                     .toString();
    return teams;
}

// One case of a one-ball round whose teams have typed handicaps (and team 1 a typed card, when
// `scored`) changed to the method `picked`: the question asked (empty when none is; "%1" stands
// for the round), the answer, the method stored afterwards and whether the typed handicaps stand.
struct TypedHandicapCase {
    bool scored = false;
    int typedTeams = 0;
    QString picked;
    int answer = 0;
    QString question;
    QString stored;
    bool stand = false;

    static void addColumns()
    {
        QTest::addColumn<bool>("scored");
        QTest::addColumn<int>("typedTeams");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("stand");
    }
    // The rows both screens run, for a round that plays `before`; each row's name begins with
    // `prefix`.
    static void addRows(const QString& before, const QString& prefix = {})
    {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(prefix + QLatin1String(name)));
        };
        const QString method = QStringLiteral("Best 2 Balls");
        const QString one = QStringLiteral("In round %1 each team plays one ball.  With \"Best 2 Balls\" each team plays "
                                           "off the average of its members' handicaps, and the handicap typed for "
                                           "Eagles (12) is lost.\n\rDo you want to go on?");
        row("one typed handicap, No") << false << 1 << method << int(Msg::No) << one << before << true;
        row("one typed handicap, Yes") << false << 1 << method << int(Msg::Yes) << one << method << false;
        row("four typed handicaps, each named")
            << false << 4 << method << int(Msg::Yes)
            << QStringLiteral("In round %1 each team plays one ball.  With \"Best 2 Balls\" each team plays off the "
                              "average of its members' handicaps, and the handicaps typed for 4 teams are lost: Eagles "
                              "(12), Albatross and Condor Club (13), Hawks (14) and Owls (15).\n\rDo you want to go on?")
            << method << false;
        const QString many =
            QStringLiteral("Scores have already been entered for the teams of round %1, each of which plays one ball.  "
                           "With \"Best 2 Balls\" the team cards are worked out from the golfers' cards, and the team "
                           "scores typed in are lost.\n\rEach team then plays off the average of its members' handicaps, "
                           "and the handicaps typed for 6 teams are lost: Eagles (12), Albatross and Condor Club (13), "
                           "Hawks (14) and 3 more.\n\rDo you want to go on?");
        row("six typed handicaps and typed scores, No") << true << 6 << method << int(Msg::No) << many << before << true;
        row("six typed handicaps and typed scores, Yes") << true << 6 << method << int(Msg::Yes) << many << method
                                                          << false;
        row("another one-ball method") << true << 2 << QStringLiteral("Greensomes") << int(Msg::Yes) << QString()
                                       << QStringLiteral("Greensomes") << true;
    }
    static TypedHandicapCase fetch()
    {
        QFETCH(bool, scored);
        QFETCH(int, typedTeams);
        QFETCH(QString, picked);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, stored);
        QFETCH(bool, stand);
        return {scored, typedTeams, picked, answer, question, stored, stand};
    }
    // The round's fixture: its teams with typed handicaps, and team 1 with a typed card when scored.
    void addTeams(const TestDatabase& db, const QString& tournament, int round, const QString& before) const
    {
        if (scored) AddScoredTeam(db, tournament, round, before);
        AddTypedHandicapTeams(db, tournament, round, before, typedTeams);
    }
    // What is stored afterwards: the method, the typed handicaps (as TypedHandicapsOf) and the
    // typed card of team 1.
    void checkStored(const TestDatabase& db, const QString& tournament, int round) const
    {
        QCOMPARE(db.scalar(QStringLiteral("SELECT TeamScoringMethod || '/' || Scramble FROM tblTournamentScoring "
                                          "WHERE TournamentName = ? AND Round = ?"),
                           {tournament, round})
                     .toString(),
                 QStringLiteral("%1/%2").arg(stored).arg(IsOneBallMethod(stored) ? 1 : 0));
        const QStringList found = TypedHandicapsOf(db, round, typedTeams);
        for (int i = 0; i < typedTeams; ++i) {
            if (stand) {
                QCOMPARE(found.at(i), QStringLiteral("%1 typed").arg(12 + i));
            } else {
                // The team plays off its members' average (a handicap, not empty).
                const QStringList sides = found.at(i).split(QStringLiteral(" = "));
                QCOMPARE(sides.size(), 2);
                QVERIFY2(!sides.first().isEmpty() && sides.first() == sides.last(), qPrintable(found.at(i)));
            }
        }
        if (scored) QCOMPARE(TeamCardOf(db, round), TeamCard(stand ? 72 : 0));
    }
};

}  // namespace quillmere::test
