#pragma once
// The lists of the reports window's Golfers tab for the current round: the tee sheet in four
// orders, the list of golfers, the power cart signs and the flight schedules of golfers or
// teams, with the checks and warnings that come before them.
#include <QString>
#include <functional>

namespace quillmere {

class Report;
struct TournamentContext;

enum class GolferList { TeeoffSchedule = 0, ListOfGolfers = 1, PowerCartSigns = 2, FlightSchedule = 3 };
enum class TeeSheetOrder { Name = 0, Team = 1, Pairing = 2, Handicap = 3 };

// What the tee sheet in one order sets on the report control, and the sub-heading it prints
// ("Sorted By Pairing - Round# 2").
struct TeeSheetSettings {
    QString formula;
    QString sortField;
    QString groupCondition;
    QString heading;
};
TeeSheetSettings TeeSheetFor(const TournamentContext& ctx, TeeSheetOrder order);

// The flight schedule's template for a flight method (1 by course handicap, 2 by gross score,
// 3 the tournament's own flights), of teams or of golfers; empty for any other method.
QString FlightScheduleTemplate(int method, bool teams);

// Has the automatic flights of the round assigned to team cards (1) or golfer cards (2); it
// shows its own messages, and the flight schedule prints after it all the same.
using FlightAssigner = std::function<void(int TeamOrInd)>;

// The View of the Golfers tab on the report control: the golfers of the round must exist; the
// tee sheet and the cart signs need pairings and timed tee-time slots, and warn of more pairings
// than timed slots and of golfers without a pairing; the tee sheet by team needs teams in the
// tournament; the flight schedule needs a flight method, and has the automatic flights
// assigned first. The tee sheet writes its sub-heading into GolfersIncluded of every golfer's
// round row. Failures show "Unexpected error: " with the title "Tee Schedule". True when the
// report ran.
bool RunGolferList(const TournamentContext& ctx, GolferList list, TeeSheetOrder order, Report& report,
                   const FlightAssigner& assignFlights);

}  // namespace quillmere
