#pragma once
// A team of two unscored golfers in one round whose team card holds 4 on every hole (72).
#include "scoring/scorerules.h"
#include "testdb.h"

#include <QStringList>

namespace quillmere::test {

inline void AddScoredTeam(const TestDatabase& db, const QString& tournament, int round)
{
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

}  // namespace quillmere::test
