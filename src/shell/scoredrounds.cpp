/*
 * Reads a round's stored settings and cards to tell whether it has scores and whether its team
 * method plays one ball, words the question asked before leaving the one-ball methods, and empties
 * the team cards when a round enters them. StoredTeamMethod feeds both TypedTeamFiguresQuestion
 * and EmptyTeamCardsForOneBall, which compares the settings as written against the snapshot the
 * caller took before the change.
 */
#include "scoredrounds.h"

#include "data/database.h"
#include "data/figure.h"
#include "shell/helpers.h"

#include <QSqlQuery>
#include <QStringList>

namespace quillmere {

bool RoundHasScores(const QString& tournament, int round)
{
    // The outer SELECT returns a row only when either EXISTS holds, so a valid scalar means a
    // scored card; the four values bind as tournament and round twice, the golfers' table naming
    // its round column RoundNumber and the teams' table Round.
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
    // With no settings row for the round, every field keeps its default: not one ball, no typed
    // scores or handicaps, empty method.
    if (!q.next()) return stored;
    // The Scramble column holds the one-ball flag, and any nonzero value counts as one ball.
    stored.wasOneBall = StoredNumber(q.value(0)) != 0;
    stored.method = q.value(1).toString();
    q.finish();
    // A round not playing one ball keeps typedScores false and typedHandicaps empty, so losesTyped
    // is false for it.
    if (!stored.wasOneBall) return stored;
    stored.typedScores = Database::scalar(QStringLiteral("SELECT 1 FROM tblTeamRoundScores WHERE TournamentName = ? "
                                                         "AND Round = ? AND GrossScoreTotal > 0 LIMIT 1"),
                                          {tournament, round})
                             .isValid();
    // The typed handicaps that stand: those the round's work keeps (a team with members).
    QSqlQuery typed = Database::exec(QStringLiteral("SELECT Team, GolfersName, AdjCourseHandicap FROM tblTeam "
                                                    "WHERE TournamentName = ? AND Round = ? AND HandicapTyped <> 0 "
                                                    "AND AdjCourseHandicap IS NOT NULL AND NumOfMembers > 0 ORDER BY Team"),
                                     {tournament, round});
    while (typed.next()) {
        const QString name = typed.value(1).toString();
        // A team without a golfer name is shown by its number, so team 3 typed with 12 reads "Team
        // 03 (12)".
        stored.typedHandicaps << QStringLiteral("%1 (%2)").arg(name.isEmpty() ? TeamName(StoredNumber(typed.value(0))) : name,
                                                               typed.value(2).toString());
    }
    return stored;
}

QString TypedTeamFiguresQuestion(int round, const QString& newMethod, const TeamMethodChange& stored)
{
    const QString with = QStringLiteral("With \"%1\" ").arg(newMethod);
    QString average;  // what becomes of the typed handicaps
    // average holds the handicap sentence only when some team's typed handicap stands; one team is
    // named on its own, several are counted and then named through BriefNames.
    if (const QStringList& teams = stored.typedHandicaps; !teams.isEmpty())
        average = QStringLiteral("plays off the average of its members' handicaps, and ") +
                  (teams.size() == 1 ? QStringLiteral("the handicap typed for %1 is lost.").arg(teams.first())
                                     : QStringLiteral("the handicaps typed for %1 teams are lost: %2.")
                                           .arg(QString::number(teams.size()), BriefNames(teams)));
    QStringList parts;
    // With typed scores, the loss of the scores is told first, and the handicap sentence follows
    // as a part of its own.
    if (stored.typedScores) {
        parts << QStringLiteral("Scores have already been entered for the teams of round %1, each of which plays one "
                                "ball.  ")
                         .arg(round) +
                     with +
                     QStringLiteral("the team cards are worked out from the golfers' cards, and the team scores typed "
                                    "in are lost.");
        if (!average.isEmpty()) parts << QStringLiteral("Each team then ") + average;
    } else {
        parts << QStringLiteral("In round %1 each team plays one ball.  ").arg(round) + with +
                     QStringLiteral("each team ") + average;
    }
    parts << QStringLiteral("Do you want to go on?");
    return parts.join(QStringLiteral("\n\r"));
}

bool EmptyTeamCardsForOneBall(const QString& tournament, int round, const TeamMethodChange& before)
{
    // Only a change into one ball counts: a round that already played one ball, or that still does
    // not as now stored, is left alone and reports no score. The method is read again here, so
    // this must run after the settings are written.
    if (before.wasOneBall || !StoredTeamMethod(tournament, round).wasOneBall) return false;
    // Whether a card held a score is read before the update, since afterwards every gross total is
    // 0.
    const bool scored = Database::scalar(QStringLiteral("SELECT 1 FROM tblTeamRoundScores WHERE TournamentName = ? "
                                                        "AND Round = ? AND GrossScoreTotal > 0 LIMIT 1"),
                                         {tournament, round})
                            .isValid();
    QStringList holes;
    // Builds "Hole1Score = 0, ..., Hole18Score = 0", so every hole and the out, in and total sums
    // are zeroed while the other figure columns are left as they are.
    for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 0").arg(h);
    Database::exec(QStringLiteral("UPDATE tblTeamRoundScores SET %1, GrossScoreOut = 0, GrossScoreIn = 0, "
                                  "GrossScoreTotal = 0 WHERE TournamentName = ? AND Round = ?")
                       .arg(holes.join(QStringLiteral(", "))),
                   {tournament, round});
    return scored;
}

// Shown when EmptyTeamCardsForOneBall returns true.
QString TeamCardsEmptiedMessage(int round)
{
    return QStringLiteral("In round %1 each team now plays one ball: the team cards that were worked out from the "
                          "golfers' cards have been emptied, and the teams' scores are now typed on the Scorecard "
                          "screen.")
        .arg(round);
}

}  // namespace quillmere
