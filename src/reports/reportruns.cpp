#include "reports/reportruns.h"

#include "data/database.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

namespace quillmere {

void ClearReport(Report& report)
{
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
    for (int i = 0; i < n; ++i) {
        report.SubreportToChange = report.GetNthSubreportName(i);
        report.DataFiles(0) = databasePath;
    }
}

bool AssignRunFlights(const TournamentContext& ctx, FlightCards cards, FlightAssignment* result)
{
    FlightAssignment assigned = FlightAssignment::NotAutomatic;
    QStringList unplaced;
    if (!Trap(QStringLiteral("Flights"), [&] { assigned = AssignFlights(ctx, cards, &unplaced); })) return false;
    if (result) *result = assigned;
    if (!unplaced.isEmpty()) {
        // Named with what each card lacks, as the round's work finds it (tried and undone: the
        // report changes no figure).
        RoundWorkReport work;
        Trap(QStringLiteral("Flights"), [&] {
            Transaction tried;
            work = WorkOutTournamentRounds(ctx.CurrentTournament, {int(ctx.CurrentRound)});
            tried.rollback();
        });
        const bool one = unplaced.size() == 1;
        RestorePointer();
        MsgBox(QStringLiteral("The flights are by handicap, and %1 of round %2 %3 no handicap and %4 in no flight:\n\r%5"
                              "\n\rPut that right and view the report again.")
                   .arg(one ? (cards == FlightCards::Teams ? QStringLiteral("this team") : QStringLiteral("this golfer"))
                            : (cards == FlightCards::Teams ? QStringLiteral("these teams") : QStringLiteral("these golfers")))
                   .arg(ctx.CurrentRound)
                   .arg(one ? QStringLiteral("has") : QStringLiteral("have"), one ? QStringLiteral("is") : QStringLiteral("are"),
                        WithoutHandicapLines(work, ctx.CurrentRound, unplaced, cards == FlightCards::Teams).join(QStringLiteral("\n\r"))),
               Msg::Information, QStringLiteral("Flights"));
    }
    if (assigned == FlightAssignment::NoRanges) {
        RestorePointer();
        MsgBox(QStringLiteral("You must set up the flight ranges first"), Msg::Exclamation, QStringLiteral("Flights"));
        return false;
    }
    return true;
}

}  // namespace quillmere
