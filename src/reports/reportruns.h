#pragma once
// The steps every report run of the reports window shares.
#include <QString>

namespace quillmere {

class Report;

// Empties the five settings a run may have left: template, sort field, data file, group
// condition and selection, in that order.
void ClearReport(Report& report);

// Points the main report and each subreport of the template at the database.
void PointSubreports(Report& report, const QString& databasePath);

}  // namespace quillmere
