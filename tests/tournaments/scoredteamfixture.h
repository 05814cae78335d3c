#pragma once
// A team of two unscored golfers in one round whose team card holds 4 on every hole (72), and
// the cases of a round's team scoring method changed under it, shared by the tournament editor
// and Multi-Round Settings.
#include "scoring/scorerules.h"
#include "shell/teamscoring.h"
#include "testdb.h"

#include <QStringList>
#include <QTest>

namespace quillmere::test {

// The round plays `method` (its one-ball flag set to match), and its team 1 has a scored card.
inline void AddScoredTeam(const TestDatabase& db, const QString& tournament, int round, const QString& method)
{
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = ?, Scramble = ? "
                           "WHERE TournamentName = ? AND Round = ?"),
            {method, IsOneBallMethod(method) ? 1 : 0, tournament, round});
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

// The round's team card: scored 4 a hole to `total`, or emptied (0).
inline QString TeamCardOf(const TestDatabase& db, int round)
{
    return db.scalar(QStringLiteral("SELECT GrossScoreTotal || '/' || Hole1Score FROM tblTeamRoundScores WHERE Round = ?"),
                     {round})
        .toString();
}
inline QString TeamCard(int total) { return QStringLiteral("%1/%2").arg(total).arg(total > 0 ? 4 : 0); }

}  // namespace quillmere::test
