#include "scoredrounds.h"

#include "data/database.h"

namespace quillmere {

bool RoundHasScores(const QString& tournament, int round)
{
    return Database::scalar(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? "
                                           "AND GrossScoreTotal > 0 UNION ALL SELECT 1 FROM tblTeamRoundScores WHERE "
                                           "TournamentName = ? AND Round = ? AND GrossScoreTotal > 0 LIMIT 1"),
                            {tournament, round, tournament, round})
        .isValid();
}

std::vector<QPair<QString, int>> ScoredRoundsOn(const QString& course)
{
    std::vector<QPair<QString, int>> rounds;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT TournamentName, Round FROM tblTournamentScoring "
                                                "WHERE CourseName = ? COLLATE NOCASE ORDER BY TournamentName, Round"),
                                 {course});
    while (q.next()) rounds.push_back({q.value(0).toString(), q.value(1).toInt()});
    q.finish();
    std::erase_if(rounds, [](const QPair<QString, int>& r) { return !RoundHasScores(r.first, r.second); });
    return rounds;
}

}  // namespace quillmere
