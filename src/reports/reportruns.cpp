/*
 * Holds the steps the report runs share: resetting the Report settings a run may leave behind, and
 * pointing a template and all its subreports at the database. It also assigns automatic flights
 * before a run of one flight. AssignRunFlights wraps the assignment in Trap and tells the user
 * which golfers or teams ended up in no flight. It then tells the caller whether the run may go
 * on.
 */
#include "reports/reportruns.h"

#include "data/database.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "tournaments/flightranges.h"

namespace quillmere {

void ClearReport(Report& report)
{
    // Only index 0 of the indexed settings is cleared, the only index the runs in these files set.
    report.ReportFileName.clear();
    report.SortFields(0).clear();
    report.DataFiles(0).clear();
    report.GroupCondition(0).clear();
    report.SelectionFormula.clear();
    report.WindowTitle.clear();
}

void PointSubreports(Report& report, const QString& databasePath)
{
    const int n = report.GetNSubreports();
    report.SubreportToChange.clear();  // the main report
    report.DataFiles(0) = databasePath;
    // Each subreport is selected by name in turn and given the same path; with no subreports only
    // the main report is pointed.
    for (int i = 0; i < n; ++i) {
        report.SubreportToChange = report.GetNthSubreportName(i);
        report.DataFiles(0) = databasePath;
    }
}

bool AssignRunFlights(const TournamentContext& ctx, FlightCards cards, FlightAssignment* result)
{
    FlightAssignment assigned = FlightAssignment::NotAutomatic;
    QStringList unplaced;
    // A failure in AssignFlights is shown by Trap under "Flights" and stops the run, leaving
    // result untouched.
    if (!Trap(QStringLiteral("Flights"), [&] { assigned = AssignFlights(ctx, cards, &unplaced); })) return false;
    // result is written before the messages, so the caller gets the assignment's outcome even when
    // entries were left unplaced.
    if (result) *result = assigned;
    if (!unplaced.isEmpty()) {
        // The wording follows count and kind: one team gives "this team ... has ... is", several
        // golfers "these golfers ... have ... are".
        const bool one = unplaced.size() == 1;
        const bool teams = cards == FlightCards::Teams;
        const QString who = one ? (teams ? QStringLiteral("this team") : QStringLiteral("this golfer"))
                                : (teams ? QStringLiteral("these teams") : QStringLiteral("these golfers"));
        QString text;
        if (ctx.TypeOfFlights == FlightsByGross) {
            // A team short of a ball its method counts has no total (a golfer's card always has its gross).
            const QString points = ctx.StablefordScoring ? QStringLiteral("gross points") : QStringLiteral("gross score");
            const QStringList lines = LackingNameLines(
                ctx.CurrentRound, unplaced,
                teams ? QStringLiteral("the team is short of a net ball on a hole it played, so its card has no total")
                      : QStringLiteral("the card has no total"),
                teams);
            text = QStringLiteral("The flights are by %1, and %2 of round %3 %4 no total and %5 in no flight:\n\r%6")
                       .arg(points, who, QString::number(ctx.CurrentRound), one ? QStringLiteral("has") : QStringLiteral("have"),
                            one ? QStringLiteral("is") : QStringLiteral("are"), lines.join(QStringLiteral("\n\r")));
        } else {
            // Named with what each card lacks, as the round's work finds it (tried and undone: the
            // report changes no figure).
            RoundWorkReport work;
            Trap(QStringLiteral("Flights"), [&] {
                Transaction tried;
                // The round is worked out in a transaction that is rolled back, only to learn what
                // each card lacks; if this fails, Trap shows it and work keeps its default.
                work = WorkOutTournamentRounds(ctx.CurrentTournament, {int(ctx.CurrentRound)});
                tried.rollback();
            });
            text = QStringLiteral("The flights are by handicap, and %1 of round %2 %3 no handicap and %4 in no flight:\n\r%5")
                       .arg(who, QString::number(ctx.CurrentRound), one ? QStringLiteral("has") : QStringLiteral("have"),
                            one ? QStringLiteral("is") : QStringLiteral("are"),
                            WithoutHandicapLines(work, ctx.CurrentRound, unplaced, teams).join(QStringLiteral("\n\r")));
        }
        // Unplaced entries only produce this message: the run goes on unless the ranges are
        // missing below.
        RestorePointer();
        MsgBox(text + QStringLiteral("\n\rPut that right and view the report again."), Msg::Information,
               QStringLiteral("Flights"));
    }
    // Missing ranges stop the run, after any message about unplaced entries.
    if (assigned == FlightAssignment::NoRanges) {
        RestorePointer();
        MsgBox(QStringLiteral("You must set up the flight ranges first"), Msg::Exclamation, QStringLiteral("Flights"));
        return false;
    }
    return true;
}

}  // namespace quillmere
