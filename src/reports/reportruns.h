#pragma once
// The steps every report run of the reports window shares.
#include "reports/flights.h"

#include <QString>

namespace quillmere {

class Report;
struct TournamentContext;

// Empties the five settings a run may have left: template, sort field, data file, group
// condition and selection, in that order.
void ClearReport(Report& report);

// Points the main report and each subreport of the template at the database.
void PointSubreports(Report& report, const QString& databasePath);

// Assigns the automatic flights for a run that reports one flight, with the run's messages: a
// failure (titled "Flights"), or "You must set up the flight ranges first" when the method has
// no ranges. False when the run must stop; the assignment's result goes into `result`.
bool AssignRunFlights(const TournamentContext& ctx, FlightCards cards, FlightAssignment* result = nullptr);

}  // namespace quillmere
