#include "scoredrounds.h"

#include "data/database.h"

#include <QSqlQuery>
#include <QStringList>

namespace quillmere {

bool RoundHasScores(const QString& tournament, int round)
{
    return Database::scalar(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM tblRoundScores WHERE TournamentName = ? "
                                           "AND RoundNumber = ? AND GrossScoreTotal > 0) OR EXISTS (SELECT 1 FROM "
                                           "tblTeamRoundScores WHERE TournamentName = ? AND Round = ? AND GrossScoreTotal > 0)"),
                            {tournament, round, tournament, round})
        .isValid();
}

TeamMethodChange StoredTeamMethod(const QString& tournament, int round)
{
    TeamMethodChange stored;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT Scramble, TeamScoringMethod FROM tblTournamentScoring "
                                                "WHERE TournamentName = ? AND Round = ?"),
                                 {tournament, round});
    if (!q.next()) return stored;
    stored.wasOneBall = q.value(0).toInt() != 0;
    stored.method = q.value(1).toString();
    stored.typedScores =
        stored.wasOneBall &&
        Database::scalar(QStringLiteral("SELECT 1 FROM tblTeamRoundScores WHERE TournamentName = ? AND Round = ? "
                                        "AND GrossScoreTotal > 0 LIMIT 1"),
                         {tournament, round})
            .isValid();
    return stored;
}

QString TypedTeamScoresQuestion(int round, const QString& newMethod)
{
    return QStringLiteral("Scores have already been entered for the teams of round %1, each of which plays one ball.  "
                          "With \"%2\" the team cards are worked out from the golfers' cards, and the team scores "
                          "typed in are lost.")
               .arg(round)
               .arg(newMethod) +
           QStringLiteral("\n\rDo you want to go on?");
}

bool EmptyTeamCardsForOneBall(const QString& tournament, int round, const TeamMethodChange& before)
{
    if (before.wasOneBall || !StoredTeamMethod(tournament, round).wasOneBall) return false;
    const bool scored = Database::scalar(QStringLiteral("SELECT 1 FROM tblTeamRoundScores WHERE TournamentName = ? "
                                                        "AND Round = ? AND GrossScoreTotal > 0 LIMIT 1"),
                                         {tournament, round})
                            .isValid();
    QStringList holes;
    for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 0").arg(h);
    Database::exec(QStringLiteral("UPDATE tblTeamRoundScores SET %1, GrossScoreOut = 0, GrossScoreIn = 0, "
                                  "GrossScoreTotal = 0 WHERE TournamentName = ? AND Round = ?")
                       .arg(holes.join(QStringLiteral(", "))),
                   {tournament, round});
    return scored;
}

QString TeamCardsEmptiedMessage(int round)
{
    return QStringLiteral("In round %1 each team now plays one ball: the team cards that were worked out from the "
                          "golfers' cards have been emptied, and the teams' scores are now typed on the Scorecard "
                          "screen.")
        .arg(round);
}

}  // namespace quillmere
