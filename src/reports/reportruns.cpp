#include "reports/reportruns.h"

#include "platform/report/report.h"
#include "platform/services.h"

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
    if (!Trap(QStringLiteral("Flights"), [&] { assigned = AssignFlights(ctx, cards); })) return false;
    if (result) *result = assigned;
    if (assigned == FlightAssignment::NoRanges) {
        RestorePointer();
        MsgBox(QStringLiteral("You must set up the flight ranges first"), Msg::Exclamation, QStringLiteral("Flights"));
        return false;
    }
    return true;
}

}  // namespace quillmere
