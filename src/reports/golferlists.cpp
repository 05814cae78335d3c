/*
 * Sets up the report control for the current round's Golfers-tab lists: the tee sheet, the list of
 * golfers, the power cart signs and the flight schedule. RunGolferList clears the report and
 * checks that the round has golfers, all inside Trap. For the tee sheet and the cart signs it then
 * checks pairings and tee times, and it fills in the template, data file, selection formula and
 * window title for the chosen list. TeeSheetFor turns the order into the tee sheet's formula,
 * sort, grouping and heading, and SetTeeSheet applies them. Every refusal restores the pointer
 * before its message box and returns before Action is set, so nothing prints.
 */
#include "reports/golferlists.h"

#include "data/database.h"
#include "platform/report/report.h"
#include "platform/report/selection.h"
#include "platform/services.h"
#include "reports/reportruns.h"
#include "shell/tournamentcontext.h"

namespace quillmere {

namespace {

// Serves both as the title of the messages and as the title Trap reports failures under.
const char* const kTitle = "Tee Schedule";

// A tee-time slot that counts as a tee time: a starting hole and a start time.
const char* const kTimedSlot = "StartHoleNumber > 0 AND IFNULL(StartTime, '') <> ''";

// "{source.round} = N and {source.TournamentName} = T": the rows of the current round.
QString RoundFormula(const TournamentContext& ctx, const QString& source, const QString& roundField)
{
    return FormulaField(source, roundField) + QStringLiteral(" = ") + QString::number(ctx.CurrentRound) +
           QStringLiteral(" and ") + FormulaField(source, QStringLiteral("TournamentName")) + QStringLiteral(" = ") +
           FormulaText(ctx.CurrentTournament);
}

bool HasRow(const QString& sql, const QVariantList& values)
{
    // Treats a valid scalar as a found row; each caller selects the constant 1 with LIMIT 1, so
    // only whether a row exists matters.
    return Database::scalar(sql, values).isValid();
}

// A check that stops the run: normal pointer, then its message.
void Refuse(const QString& text, Msg::Style style, const QString& title)
{
    // The pointer is restored first so the message box does not appear under the busy pointer that
    // the run's Hourglass sets up.
    RestorePointer();
    MsgBox(text, style, title);
}

// The tee sheet and the cart signs need pairings and timed slots; gaps are only warned of.
bool CheckPairingsAndTeeTimes(const TournamentContext& ctx)
{
    // Bound in placeholder order, so every query here must name TournamentName before RoundNumber.
    const QVariantList round{ctx.CurrentTournament, int(ctx.CurrentRound)};
    const QVariant highestPairing = Database::scalar(
        QStringLiteral("SELECT MAX(Foursome) FROM qryRounds WHERE TournamentName = ? AND Foursome > 0 "
                       "AND RoundNumber = ?"),
        round);
    // MAX over no rows is NULL, and Foursome > 0 ignores unpaired rows, so a round whose golfers
    // all have Foursome 0 also counts as having no pairings.
    if (highestPairing.isNull()) {
        Refuse(QStringLiteral("There are no pairings set up for this tournament, which are required for this report.  "
                              "You can go to the 'Pairings/Teams' screen and set up the pairings.  You may also need "
                              "to go to the 'Tee Times' screen to set up tee times."),
               Msg::Exclamation, QString::fromLatin1(kTitle));
        return false;
    }
    // Ensures at least one timed slot exists, so the MAX below finds a row and is not read as 0.
    if (!HasRow(QStringLiteral("SELECT 1 FROM qryTeeSchedule WHERE TournamentName = ? AND RoundNumber = ? AND %1 "
                               "LIMIT 1")
                    .arg(QLatin1String(kTimedSlot)),
                round)) {
        Refuse(QStringLiteral("There are no tee off times set up for this round of the tournament, which are required "
                              "for this report.  You can go to the 'Tee Times' screen and set up the Time Slots."),
               Msg::Exclamation, QString::fromLatin1(kTitle));
        return false;
    }
    // The highest numbers, not counts: a gap among the slots is no shortage.
    const int pairings = highestPairing.toInt();
    // Example: pairings numbered 1 to 12 and timed slots 1 to 10 with slot 7 missing give MAX
    // values 12 and 10, so the warning reads "12 Pairings and only 10 Tee Times".
    const int timedSlots = Database::scalar(QStringLiteral("SELECT MAX(SlotNumber) FROM tblTeeTimes WHERE TournamentName = ? "
                                                      "AND RoundNumber = ? AND %1")
                                           .arg(QLatin1String(kTimedSlot)),
                                       round)
                          .toInt();
    // Only a warning: the run goes on and the report prints the pairings that have a slot.
    if (pairings > timedSlots)
        MsgBox(QStringLiteral("There are %1 Pairings and only %2 Tee Times that have been set up.  Some pairings may "
                              "not appear in this report.  You can go to the 'Tee Times' screen and set up additional "
                              "Time Slots.")
                   .arg(pairings)
                   .arg(timedSlots),
               Msg::Exclamation, QString::fromLatin1(kTitle));
    // IFNULL makes a NULL Foursome count as unassigned, just like 0; this is also only a warning.
    if (HasRow(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? "
                              "AND IFNULL(Foursome, 0) = 0 LIMIT 1"),
               round))
        MsgBox(QStringLiteral("There are golfers in the tournament that have not been assigned to a pairing and have "
                              "no tee off time.  They will not appear in this report.  You can assign them to a pairing "
                              "in the 'Pairings/Teams' screen."),
               Msg::Exclamation, QString::fromLatin1(kTitle));
    return true;
}

// The tee sheet's settings; false when sorting by team in a tournament without teams.
bool SetTeeSheet(const TournamentContext& ctx, TeeSheetOrder order, Report& report)
{
    // The report fields are filled before the team check, so a refused team sort leaves them set
    // until the next run's ClearReport.
    const TeeSheetSettings settings = TeeSheetFor(ctx, order);
    report.ReportFileName = ctx.AppFolder + QStringLiteral("teesched.rpt");
    report.DataFiles(0) = ctx.DatabasePath;
    report.SelectionFormula = settings.formula;
    report.SortFields(0) = settings.sortField;
    report.GroupCondition(0) = settings.groupCondition;
    // Teams of any round will do.
    if (order == TeeSheetOrder::Team &&
        !HasRow(QStringLiteral("SELECT 1 FROM qryRounds WHERE TournamentName = ? AND Team > 0 LIMIT 1"),
                {ctx.CurrentTournament})) {
        Refuse(QStringLiteral("There are no teams set up for this tournament.  You can go to the 'Pairings/Teams' "
                              "screen and set up the teams, or choose to sort the report by name or pairing."),
               Msg::Exclamation, QString::fromLatin1(kTitle));
        return false;
    }
    // The sub-heading the template prints, in every golfer's round row.
    Transaction transaction;
    // The UPDATE has no WHERE clause, so it rewrites GolfersIncluded in every row of
    // tblRoundScores, not only in the current round's rows.
    Database::exec(QStringLiteral("UPDATE tblRoundScores SET GolfersIncluded = ?"), {settings.heading});
    transaction.commit();
    return true;
}

// The flight schedule's settings; false for a tournament of one flight.
bool SetFlightSchedule(const TournamentContext& ctx, Report& report, const FlightAssigner& assignFlights)
{
    // Method 1 makes automatic flights by handicap, 2 automatic flights by gross, and 3 uses the
    // tournament's own flights; any other value gives an empty template and is refused below.
    const int method = ctx.TypeOfFlights;
    const bool teams = ctx.Scramble;
    const QString file = FlightScheduleTemplate(method, teams);
    if (file.isEmpty()) {
        Refuse(QStringLiteral("No flights have been set up for this tournament."), Msg::Information,
               QStringLiteral("Flight Schedule"));
        return false;
    }
    // Only methods 1 and 2 get here with automatic flights. Teams pass 1 and golfers pass 2, and
    // an empty assigner is skipped without an error.
    if (method != 3 && assignFlights) assignFlights(teams ? 1 : 2);
    report.ReportFileName = ctx.AppFolder + file;
    report.DataFiles(0) = ctx.DatabasePath;
    // Team rows are keyed by Round and must have members; golfer rows are keyed by RoundNumber.
    report.SelectionFormula =
        teams ? RoundFormula(ctx, QStringLiteral("qryTeamRounds"), QStringLiteral("Round")) +
                    QStringLiteral(" AND {qryTeamRounds.NumOfMembers} > 0")
              : RoundFormula(ctx, QStringLiteral("qryRounds"), QStringLiteral("RoundNumber"));
    return true;
}

}  // namespace

TeeSheetSettings TeeSheetFor(const TournamentContext& ctx, TeeSheetOrder order)
{
    // By order: the sort field, the group field, whether only rows above 0 in the sort field
    // print, and the word of the heading.
    static const struct {
        const char* sort;
        const char* group;
        bool aboveZero;
        const char* by;
    } orders[] = {{"GolfersName", "TournamentName", false, "Name"},
                  {"Team", "Team", true, "Team"},
                  {"Foursome", "Foursome", true, "Pairing"},
                  {"AdjCourseHandicap", "TournamentName", false, "Handicap"}};
    // The enum value indexes the table directly, so the rows must stay in the enum's order: Name,
    // Team, Pairing, Handicap.
    const auto& o = orders[int(order)];
    const QString source = QStringLiteral("qryTeeSchedule");
    const QString sortField = FormulaField(source, QString::fromLatin1(o.sort));
    TeeSheetSettings s;
    s.formula = RoundFormula(ctx, source, QStringLiteral("RoundNumber"));
    // With the Team and Pairing orders this drops rows whose team or foursome is 0, meaning
    // golfers not yet assigned.
    if (o.aboveZero) s.formula += QStringLiteral(" AND ") + sortField + QStringLiteral(" > 0");
    s.sortField = QStringLiteral("+") + sortField;
    // Name and Handicap group on TournamentName, which the formula already fixes to one value, so
    // they print as one group. Pairing gives "GROUP1;" followed by the Foursome field and
    // ";ANYCHANGE;A".
    s.groupCondition =
        QStringLiteral("GROUP1;%1;ANYCHANGE;A").arg(FormulaField(source, QString::fromLatin1(o.group)));
    // Example: order Team in round 3 gives "Sorted By Team - Round# 3".
    s.heading = QStringLiteral("Sorted By %1 - Round# %2").arg(QLatin1String(o.by)).arg(ctx.CurrentRound);
    return s;
}

QString FlightScheduleTemplate(int method, bool teams)
{
    // Example: method 2 for teams gives "TeamFlightSchedAutoGross.rpt".
    const QString prefix = teams ? QStringLiteral("Team") : QString();
    switch (method) {
    case 1: return prefix + QStringLiteral("FlightSchedAutoHdcp.rpt");
    case 2: return prefix + QStringLiteral("FlightSchedAutoGross.rpt");
    case 3: return prefix + QStringLiteral("FlightSchedUD.rpt");
    default: return {};
    }
}

bool RunGolferList(const TournamentContext& ctx, GolferList list, TeeSheetOrder order, Report& report,
                   const FlightAssigner& assignFlights)
{
    Hourglass hourglass;
    bool ran = false;
    // Each early return inside the lambda leaves ran false; it becomes true only after every check
    // has passed.
    Trap(QString::fromLatin1(kTitle), [&] {
        // The report is cleared before any check, so a refused run keeps no settings from an
        // earlier report.
        ClearReport(report);
        if (!HasRow(QStringLiteral("SELECT 1 FROM qryRounds WHERE TournamentName = ? AND RoundNumber = ? LIMIT 1"),
                    {ctx.CurrentTournament, int(ctx.CurrentRound)})) {
            Refuse(QStringLiteral("There are no golfers added to this tournament.  You can go to the 'Golfers' screen "
                                  "and add them."),
                   Msg::Exclamation, QStringLiteral("List of Golfers"));
            return;
        }
        // Only these two lists print by tee slot, so only they need pairings and timed slots.
        if ((list == GolferList::TeeoffSchedule || list == GolferList::PowerCartSigns) &&
            !CheckPairingsAndTeeTimes(ctx))
            return;
        // The preview's title and the file Save as PDF proposes name the list and its round.
        const auto titled = [&](const char* list) {
            // Example: the flight schedule in round 2 is titled "Flight Schedule - Round 2".
            report.WindowTitle = QStringLiteral("%1 - Round %2").arg(QLatin1String(list)).arg(ctx.CurrentRound);
        };
        switch (list) {
        case GolferList::TeeoffSchedule:
            if (!SetTeeSheet(ctx, order, report)) return;
            titled("Tee Schedule");
            break;
        case GolferList::FlightSchedule:
            if (!SetFlightSchedule(ctx, report, assignFlights)) return;
            titled("Flight Schedule");
            break;
        case GolferList::ListOfGolfers:
            titled("List of Golfers");
            report.ReportFileName = ctx.AppFolder + QStringLiteral("Golfers.rpt");
            report.DataFiles(0) = ctx.DatabasePath;
            report.SelectionFormula = RoundFormula(ctx, QStringLiteral("qryRounds"), QStringLiteral("RoundNumber"));
            break;
        case GolferList::PowerCartSigns:
            // A stored "NCR" means no cart, as an empty cart number does.
            if (!HasRow(QStringLiteral("SELECT 1 FROM qryTeeSchedule WHERE TournamentName = ? AND RoundNumber = ? "
                                       "AND CartNumber <> '' AND CartNumber <> 'NCR' LIMIT 1"),
                        {ctx.CurrentTournament, int(ctx.CurrentRound)})) {
                Refuse(QStringLiteral("There are no power carts assigned in this round, so there are no cart signs to "
                                      "print.  You can assign the carts in the 'Pairings/Teams' screen."),
                       Msg::Exclamation, QStringLiteral("Tee Schedule"));
                return;
            }
            report.ReportFileName = ctx.AppFolder + QStringLiteral("CartAssignment.rpt");
            titled("Power Cart Signs");
            report.DataFiles(0) = ctx.DatabasePath;
            // The report's selection repeats the SQL cart filter in formula syntax, so it prints
            // only the rows the check above found.
            report.SelectionFormula = RoundFormula(ctx, QStringLiteral("qryTeeSchedule"), QStringLiteral("RoundNumber")) +
                                      QStringLiteral(" AND {qryTeeSchedule.CartNumber} <> '' AND "
                                                     "{qryTeeSchedule.CartNumber} <> \"NCR\"");
            break;
        }
        // Set last, after every check and setting, so the report runs only when the whole setup
        // has succeeded.
        report.Action = 1;
        ran = true;
    });
    return ran;
}

}  // namespace quillmere
