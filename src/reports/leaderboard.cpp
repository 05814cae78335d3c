#include "reports/leaderboard.h"

#include "data/database.h"
#include "platform/entrybox.h"
#include "platform/report/report.h"
#include "platform/report/selection.h"
#include "platform/services.h"
#include "reports/finishorder.h"
#include "reports/flights.h"
#include "reports/reportruns.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>

namespace quillmere {

namespace {

const char* const kTitle = "Leaderboard";

QString sourceOf(LeaderboardWho who)
{
    switch (who) {
    case LeaderboardWho::Golfers: return QStringLiteral("qryRounds");
    case LeaderboardWho::TeamsByTeam: return QStringLiteral("qryTeamRounds");
    case LeaderboardWho::TeamsByGolfer: break;
    }
    return QStringLiteral("qryTeamMultiRounds");
}

// The totals a board leaves a card out without: its net where LeavesOutCardsWithoutNet says so,
// and in a Stableford tournament by gross its gross points (a golfer's card that has none, a team
// short of a member's points ball).
QStringList totalsNeeded(const TournamentContext& ctx, const LeaderboardOptions& options)
{
    QStringList totals;
    if (LeavesOutCardsWithoutNet(ctx, options)) totals << QStringLiteral("NetScoreTotal");
    if (ctx.StablefordScoring && !FinishOrderIsNet(options.gross ? QStringLiteral("gross") : QStringLiteral("net"),
                                                   LeaderboardFinishKind(options), ctx.TeamScoringMethod))
        totals << QStringLiteral("StablefordGrossTotal");
    return totals;
}

// The condition on a team card (as "s") that leaves it out of the board: a total it is ranked
// without (the gross strokes, which a Pro Am team short of a ball lacks, where it needs none else).
QString leftOutTeams(const TournamentContext& ctx, const LeaderboardOptions& options)
{
    QStringList totals = totalsNeeded(ctx, options);
    if (totals.isEmpty()) totals << QStringLiteral("GrossScoreTotal");
    for (QString& total : totals) total = QStringLiteral("s.") + total + QStringLiteral(" IS NULL");
    return totals.join(QStringLiteral(" OR "));
}

// Whether the board's selection holds a card: the flight or the men or ladies chosen may hold
// none with a score (a team without a total is in no flight).
bool selectsACard(const QString& source, const QString& formula)
{
    const SqlCondition where =
        SelectionCondition(Selection::parse(formula), source, [](const QString& field) { return quoteIdentifier(field); });
    return Database::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdentifier(source), where.text),
                            where.values)
        .isValid();
}

}  // namespace

LeaderboardTemplate ChooseLeaderboard(LeaderboardWho who, bool gross, bool hideNet, bool stableford, bool proAm)
{
    const bool team = who != LeaderboardWho::Golfers;
    const bool teamCards = who == LeaderboardWho::TeamsByTeam;
    const QString prefix = team ? QStringLiteral("Team") : QString();
    const QString lead = team ? QStringLiteral(" ") : QString();
    const QString suffix = stableford ? QStringLiteral(" Stableford") : QString();
    const QString kindWord = team ? QStringLiteral("Team") : QStringLiteral("Ind");
    const QString multi = who == LeaderboardWho::TeamsByGolfer ? QStringLiteral("MultiRound") : QString();
    const QString sf = stableford ? QStringLiteral("Stableford") : QString();
    // File names: Gross|Net, Ind|Team, Stableford, MultiRound (Stableford before it), NN.
    auto file = [&](const QString& game, bool nn) {
        return game + kindWord + sf + multi + (nn ? QStringLiteral("NN") : QString()) + QStringLiteral(".rpt");
    };
    if (teamCards && proAm)
        return {file(QStringLiteral("Gross"), false), prefix, QStringLiteral(" Pro Am"), suffix};
    if (gross)
        return {file(QStringLiteral("Gross"), false), prefix,
                lead + (stableford ? QStringLiteral("Gross") : QStringLiteral("Low Gross")), suffix};
    return {file(QStringLiteral("Net"), hideNet), prefix,
            lead + (stableford ? QStringLiteral("Net") : QStringLiteral("Low Net")), suffix};
}

QString LeaderboardFormula(const TournamentContext& ctx, const LeaderboardOptions& options, bool leaveOut)
{
    const QString source = sourceOf(options.who);
    const bool golfers = options.who == LeaderboardWho::Golfers;
    auto field = [&](const char* name) { return FormulaField(source, QString::fromLatin1(name)); };
    QString formula = field("TournamentName") + QStringLiteral(" = ") + FormulaText(ctx.CurrentTournament);
    const QString round = field(golfers ? "RoundNumber" : "Round");
    if (options.roundsSoFar || options.who == LeaderboardWho::TeamsByGolfer)
        formula += QStringLiteral(" and %1 < %2").arg(round).arg(ctx.CurrentRound + 1);
    else
        formula += QStringLiteral(" and %1 = %2").arg(round).arg(ctx.CurrentRound);
    formula += QStringLiteral(" and ") + field("GrossScoreTotal") + QStringLiteral(" > 0");
    if (options.selectedFlight)
        formula += QStringLiteral(" and ") + field(ctx.TypeOfFlights == 3 ? "UserDefinedFlight" : "AutoFlight") +
                   QStringLiteral(" = ") + FormulaText(options.flight);
    if (options.sex != LeaderboardSex::Both)
        formula += QStringLiteral(" and ") + field("MensLadies") + QStringLiteral(" = ") +
                   FormulaText(options.sex == LeaderboardSex::Men ? QStringLiteral("Mens") : QStringLiteral("Ladies"));
    // The cards without the totals the board ranks by are left out.
    const QStringList needed = leaveOut ? totalsNeeded(ctx, options) : QStringList();
    for (const QString& total : needed)
        formula += QStringLiteral(" and ") + FormulaField(source, total) + QStringLiteral(" <> ''");
    if (options.who == LeaderboardWho::TeamsByTeam) formula += QStringLiteral(" and ") + field("NumOfMembers") + QStringLiteral(" > 0");
    return formula;
}

bool LeavesOutCardsWithoutNet(const TournamentContext& ctx, const LeaderboardOptions& options)
{
    // A Pro Am card short of its net ball has no total at all: its net total is as empty as its gross.
    if (options.who == LeaderboardWho::TeamsByTeam && ctx.TeamScoringMethod == QLatin1String("Pro Am")) return true;
    return !options.gross;
}

QString LeaderboardHeading(const LeaderboardTemplate& choice, int round, bool roundsSoFar)
{
    const QString rounds = roundsSoFar && round > 1 ? QStringLiteral(" - Rounds 1 to %1").arg(round)
                                                    : QStringLiteral(" - Round #%1").arg(round);
    return CutToLength(choice.prefix + choice.kind + choice.suffix + rounds, 40);
}

QString LeaderboardSubHeading(const LeaderboardOptions& options)
{
    QString text = options.selectedFlight ? options.flight + QStringLiteral("  ") : QString();
    if (options.sex == LeaderboardSex::Men) text += QStringLiteral(">Mens");
    else if (options.sex == LeaderboardSex::Ladies) text += QStringLiteral(">Ladies");
    return CutToLength(text, 30);
}

int LeaderboardFinishKind(const LeaderboardOptions& options)
{
    const int base = options.who == LeaderboardWho::Golfers ? 1 : options.who == LeaderboardWho::TeamsByTeam ? 3 : 5;
    return base + (options.selectedFlight ? 1 : 0);
}

bool RunLeaderboard(const TournamentContext& ctx, const LeaderboardOptions& options, Report& report)
{
    Hourglass hourglass;
    bool ran = false;
    Trap(QString::fromLatin1(kTitle), [&] {
        ClearReport(report);
        const bool proAm = ctx.TeamScoringMethod == QLatin1String("Pro Am");
        const LeaderboardTemplate choice =
            ChooseLeaderboard(options.who, options.gross, options.hideNet, ctx.StablefordScoring, proAm);
        report.ReportFileName = ctx.AppFolder + choice.file;

        // The flights, the finish order and the headings are written whole or not at all.
        Transaction transaction;
        if (options.selectedFlight) {
            if (options.flight.isEmpty()) {
                RestorePointer();
                MsgBox(QStringLiteral("You must select a flight"), Msg::Exclamation, QString::fromLatin1(kTitle));
                return;
            }
            if (ctx.TypeOfFlights != 3 &&
                !AssignRunFlights(ctx, options.who == LeaderboardWho::TeamsByTeam ? FlightCards::Teams
                                                                                  : FlightCards::Golfers))
                return;
        }
        const QString game = options.gross ? QStringLiteral("gross") : QStringLiteral("net");
        if (!Trap(QStringLiteral("Sort Finish Order"),
                  [&] { SortFinishOrder(ctx, LeaderboardFinishKind(options), game, options.flight); }))
            return;

        report.SelectionFormula = LeaderboardFormula(ctx, options);

        const bool golfers = options.who == LeaderboardWho::Golfers;
        // The rows of the round shown, or of every round up to it.
        const QString compare = options.roundsSoFar ? QStringLiteral("<") : QStringLiteral("=");
        const QString rows =
            QStringLiteral("UPDATE %1 SET ReportType = ?, GolfersIncluded = ? WHERE TournamentName = ? "
                           "AND GrossScoreTotal > 0 AND %2 %3 ?")
                .arg(golfers ? QStringLiteral("tblRoundScores") : QStringLiteral("tblTeamRoundScores"),
                     golfers ? QStringLiteral("RoundNumber") : QStringLiteral("Round"), compare);
        const int round = options.roundsSoFar ? ctx.CurrentRound + 1 : ctx.CurrentRound;
        QString subHeading = LeaderboardSubHeading(options);
        const bool roundsSoFar = options.roundsSoFar || options.who == LeaderboardWho::TeamsByGolfer;
        // The cards the board leaves out, over the rounds it shows. Golfers: a card with scores
        // without a total the board needs (its net, or its gross points). Teams: a card of a team
        // whose members played (or, in a one-ball round, that was typed) without the total the
        // board ranks by.
        QStringList golferTotals = totalsNeeded(ctx, options);
        for (QString& total : golferTotals) total += QStringLiteral(" IS NULL");
        const QString leftOut =
            golfers ? QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND GrossScoreTotal > 0 "
                                     "AND (%2) AND RoundNumber %1 ?")
                          .arg(roundsSoFar ? QStringLiteral("<") : QStringLiteral("="),
                               golferTotals.join(QStringLiteral(" OR ")))
                    : QStringLiteral("SELECT 1 FROM tblTeamRoundScores s WHERE s.TournamentName = ? AND s.Round %1 ? AND "
                                     "(%2) AND EXISTS (SELECT 1 FROM tblRoundScores rs WHERE rs.TournamentName = "
                                     "s.TournamentName AND rs.RoundNumber = s.Round AND rs.Team = s.Team AND "
                                     "(rs.GrossScoreTotal > 0 OR s.GrossScoreTotal > 0)) LIMIT 1")
                          .arg(roundsSoFar ? QStringLiteral("<") : QStringLiteral("="), leftOutTeams(ctx, options));
        const QVariantList leftOutValues{ctx.CurrentTournament, roundsSoFar ? ctx.CurrentRound + 1 : ctx.CurrentRound};
        // Each note follows what the heading already says after a dash: the printed heading folds
        // runs of blanks into one, so blanks alone would run the flight's name into the note.
        QStringList notes;
        const auto note = [&](const char* text) {
            subHeading += (subHeading.isEmpty() ? QString() : QString::fromUtf8(" \u2013 ")) + QString::fromLatin1(text);
            notes << QString::fromLatin1(text);
        };
        if (golfers && !golferTotals.isEmpty()) {
            // Each reason a card is left out: a one-day card without its one-day handicap, and a
            // card without a handicap at all (it could not be worked out, so it has no points
            // either where the course has no pars for the golfer or the tournament no points).
            if (Database::scalar(leftOut + QStringLiteral(" AND AdjCourseHandicap IS NOT NULL LIMIT 1"), leftOutValues).isValid())
                note(kWithoutNetNote);
            if (Database::scalar(leftOut + QStringLiteral(" AND AdjCourseHandicap IS NULL LIMIT 1"), leftOutValues).isValid())
                note(kWithoutHandicapNote);
        } else if (!golfers && Database::scalar(leftOut, leftOutValues).isValid()) {
            note(kTeamsWithoutNetNote);
        }
        const int headed = Database::exec(rows, {LeaderboardHeading(choice, ctx.CurrentRound, roundsSoFar), subHeading,
                                                 ctx.CurrentTournament, round})
                               .numRowsAffected();
        transaction.commit();
        PointSubreports(report, ctx.DatabasePath);
        if (headed <= 0) {
            RestorePointer();
            MsgBox(golfers ? QStringLiteral("There are no golfers for which scores have been entered. You may have to "
                                            "add golfers to the tournament in the 'Golfers' screen and/or enter their "
                                            "scores in the 'Scores' screen.")
                           : QStringLiteral("There are no teams for which scores have been calculated.  You may have to "
                                            "go to the 'Pairings/Teams' screen and set up teams and/or enter the scores "
                                            "for the golfers and/or select 'Recalculate Scores' from the 'Tools' menu on "
                                            "the 'Main' screen."),
                   Msg::Information, QString::fromLatin1(kTitle));
            return;
        }
        // A board with nobody to show (a flight, or the men or the ladies, without a card, or
        // every card left out) prints no empty page: a box says so, with why cards are left out.
        if (!selectsACard(sourceOf(options.who), report.SelectionFormula)) {
            QString chosen = options.selectedFlight ? QStringLiteral(" in %1").arg(options.flight) : QString();
            if (options.sex != LeaderboardSex::Both)
                chosen += options.sex == LeaderboardSex::Men ? QStringLiteral(" among the men") : QStringLiteral(" among the ladies");
            QString text = QStringLiteral("There are no %1%2 with a score to show on this leaderboard.")
                               .arg(golfers ? QStringLiteral("golfers") : QStringLiteral("teams"), chosen);
            if (!notes.isEmpty() && selectsACard(sourceOf(options.who), LeaderboardFormula(ctx, options, false)))
                text += QStringLiteral("\n\r") + notes.join(QStringLiteral(".\n\r")) + QLatin1Char('.');
            RestorePointer();
            MsgBox(text, Msg::Information, QString::fromLatin1(kTitle));
            return;
        }
        // The preview is titled with the board's heading, also when every card is left out.
        report.WindowTitle = LeaderboardHeading(choice, ctx.CurrentRound, roundsSoFar);
        report.Action = 1;
        ran = true;
    });
    return ran;
}

}  // namespace quillmere
