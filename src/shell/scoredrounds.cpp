#include "scoredrounds.h"

#include "data/database.h"

namespace quillmere {

namespace {
// Whether the round that `tournament` and `round` name (columns, or "?" for values bound twice
// each: tournament, round, tournament, round) holds a scored card, a golfer's or a team's.
QString hasScoredCard(const QString& tournament, const QString& round)
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM tblRoundScores r WHERE r.TournamentName = %1 AND r.RoundNumber = %2 "
                          "AND r.GrossScoreTotal > 0) OR EXISTS (SELECT 1 FROM tblTeamRoundScores t WHERE "
                          "t.TournamentName = %1 AND t.Round = %2 AND t.GrossScoreTotal > 0))")
        .arg(tournament, round);
}
}  // namespace

bool RoundHasScores(const QString& tournament, int round)
{
    const QString value = QStringLiteral("?");
    return Database::scalar(QStringLiteral("SELECT 1 WHERE ") + hasScoredCard(value, value),
                            {tournament, round, tournament, round})
        .isValid();
}

std::vector<QPair<QString, int>> ScoredRoundsOn(const QString& course)
{
    std::vector<QPair<QString, int>> rounds;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT s.TournamentName, s.Round FROM tblTournamentScoring s "
                                                "WHERE s.CourseName = ? COLLATE NOCASE AND ") +
                                     hasScoredCard(QStringLiteral("s.TournamentName"), QStringLiteral("s.Round")) +
                                     QStringLiteral(" ORDER BY s.TournamentName, s.Round"),
                                 {course});
    while (q.next()) rounds.push_back({q.value(0).toString(), q.value(1).toInt()});
    return rounds;
}

}  // namespace quillmere
