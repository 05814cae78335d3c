#pragma once
// The report engine proper: reads a template, selects, sorts and groups the records of its
// source, renders the bands and returns the laid-out report. The report control (report.h)
// drives it; tests and benchmarks may call it directly.
#include "reportoutput.h"

#include <QString>

namespace quillmere {

struct ReportRequest {
    QString templatePath;
    QString selectionFormula;  // see selection.h; "" selects every record
    QString sortField;         // "+{source.Field}" (or "-" for descending); "" keeps the template's order
    QString groupCondition;    // "GROUP1;{source.Field};ANYCHANGE;A" (or ";D"); "" keeps the template's first group
};

// Runs a report on the program's open database. Throws ReportError for a template, formula,
// sort or group the engine cannot read, and DbError for a failure of the database.
ReportOutput RenderReport(const ReportRequest& request);

}  // namespace quillmere
