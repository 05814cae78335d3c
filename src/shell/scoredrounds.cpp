#include "scoredrounds.h"

#include "data/database.h"

namespace quillmere {

bool RoundHasScores(const QString& tournament, int round)
{
    return Database::scalar(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM tblRoundScores WHERE TournamentName = ? "
                                           "AND RoundNumber = ? AND GrossScoreTotal > 0) OR EXISTS (SELECT 1 FROM "
                                           "tblTeamRoundScores WHERE TournamentName = ? AND Round = ? AND GrossScoreTotal > 0)"),
                            {tournament, round, tournament, round})
        .isValid();
}

}  // namespace quillmere
