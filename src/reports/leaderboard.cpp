#include "reports/leaderboard.h"

#include "data/cardstate.h"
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

// The figure the board ranks by, and leaves a card out without (data/cardstate.h): net or gross
// as the finish order ranks, in strokes or in Stableford points.
RankedFigure boardFigure(const TournamentContext& ctx, const LeaderboardOptions& options)
{
    return RankedFigureOf(LeavesOutCardsWithoutNet(ctx, options), ctx.StablefordScoring);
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
    // The cards played (data/cardstate.h): a gross total of 0 or below is a round not played; an
    // empty one is a card played short of a ball, which a board by points may rank.
    formula += QStringLiteral(" and not ") + field("GrossScoreTotal") + QStringLiteral(" <= 0");
    if (options.selectedFlight)
        formula += QStringLiteral(" and ") + field(ctx.TypeOfFlights == 3 ? "UserDefinedFlight" : "AutoFlight") +
                   QStringLiteral(" = ") + FormulaText(options.flight);
    if (options.sex != LeaderboardSex::Both)
        formula += QStringLiteral(" and ") + field("MensLadies") + QStringLiteral(" = ") +
                   FormulaText(options.sex == LeaderboardSex::Men ? QStringLiteral("Mens") : QStringLiteral("Ladies"));
    // The cards whose figure the board ranks by is not known are left out: a card is ranked by
    // that figure alone, so an empty strokes gross does not hold back a board by points.
    if (leaveOut)
        formula += QStringLiteral(" and ") + FormulaField(source, TotalColumn(boardFigure(ctx, options))) +
                   QStringLiteral(" <> ''");
    if (options.who == LeaderboardWho::TeamsByTeam) formula += QStringLiteral(" and ") + field("NumOfMembers") + QStringLiteral(" > 0");
    return formula;
}

bool LeavesOutCardsWithoutNet(const TournamentContext& ctx, const LeaderboardOptions& options)
{
    return FinishOrderIsNet(options.gross ? QStringLiteral("gross") : QStringLiteral("net"),
                            LeaderboardFinishKind(options), ctx.TeamScoringMethod);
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
                           "AND %4 AND %2 %3 ?")
                .arg(golfers ? QStringLiteral("tblRoundScores") : QStringLiteral("tblTeamRoundScores"),
                     golfers ? QStringLiteral("RoundNumber") : QStringLiteral("Round"), compare, CardPlayedSql());
        const int round = options.roundsSoFar ? ctx.CurrentRound + 1 : ctx.CurrentRound;
        QString subHeading = LeaderboardSubHeading(options);
        const bool roundsSoFar = options.roundsSoFar || options.who == LeaderboardWho::TeamsByGolfer;
        // The cards the board leaves out, over the rounds it shows: those played whose figure is
        // not known. A team card counts as played where its members played (or, in a one-ball
        // round, where it was typed).
        const RankedFigure figure = boardFigure(ctx, options);
        const QString within = roundsSoFar ? QStringLiteral("<") : QStringLiteral("=");
        const QVariantList leftOutValues{ctx.CurrentTournament, roundsSoFar ? ctx.CurrentRound + 1 : ctx.CurrentRound};
        // Each note follows what the heading already says after a dash: the printed heading folds
        // runs of blanks into one, so blanks alone would run the flight's name into the note.
        QStringList notes;
        const auto note = [&](const char* text) {
            subHeading += (subHeading.isEmpty() ? QString() : QString::fromUtf8(" \u2013 ")) + QString::fromLatin1(text);
            notes << QString::fromLatin1(text);
        };
        if (golfers) {
            // Each reason a card is left out, in one reading: a one-day card without its one-day
            // handicap, a card without a handicap at all (it could not be worked out, so it has no
            // points either where the course has no pars for the golfer), and a card with its net
            // but without points (the tournament has no points).
            QSqlQuery reasons = Database::exec(
                QStringLiteral("SELECT max(AdjCourseHandicap IS NOT NULL AND NetScoreTotal IS NULL), "
                               "max(AdjCourseHandicap IS NULL), max(AdjCourseHandicap IS NOT NULL AND NetScoreTotal IS NOT NULL) "
                               "FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber %1 ? AND %2 = %3")
                    .arg(within, CardStateSql(figure))
                    .arg(int(CardState::NotKnown)),
                leftOutValues);
            if (reasons.next()) {
                if (StoredNumber(reasons.value(0))) note(kWithoutNetNote);
                if (StoredNumber(reasons.value(1))) note(kWithoutHandicapNote);
                if (StoredNumber(reasons.value(2))) note(kWithoutPointsNote);
            }
        } else if (Database::scalar(
                       QStringLiteral("SELECT 1 FROM tblTeamRoundScores s WHERE s.TournamentName = ? AND s.Round %1 ? AND "
                                      "%2 = %3 AND EXISTS (SELECT 1 FROM tblRoundScores rs WHERE rs.TournamentName = "
                                      "s.TournamentName AND rs.RoundNumber = s.Round AND rs.Team = s.Team AND "
                                      "(rs.GrossScoreTotal > 0 OR s.GrossScoreTotal > 0)) LIMIT 1")
                           .arg(within, CardStateSql(figure, QStringLiteral("s")))
                           .arg(int(CardState::NotKnown)),
                       leftOutValues)
                       .isValid()) {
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
