#pragma once
// Automatic flights: each golfer card or team card of a round placed into one of the
// tournament's generated flight ranges (by adjusted course handicap, or by gross score,
// gross Stableford points in a Stableford tournament), its flight's name written into
// AutoFlight so that the reports can select one flight.
#include <QString>
#include <QStringList>
#include <QVector>

namespace quillmere {

struct TournamentContext;

// One generated range of the gross method: scores from lower to upper (points from upper
// down to lower in a Stableford tournament).
struct GrossRange {
    int lower = 0;
    int upper = 0;
};

// The most ranges one flight method holds.
constexpr int kMaxFlightRanges = 50;

// The flight (1 = the first range) of an adjusted course handicap: the first range whose
// upper limit is not below it; the last flight takes every handicap above the ranges.
// 0 when there are no ranges.
int FlightByHandicap(const QVector<double>& upperLimits, int handicap);
// The flight of a gross score (the first range whose upper limit is not below it) or, with
// Stableford scoring, of gross points (the first range whose lower limit is not above them);
// the last flight takes every value beyond the ranges. 0 when there are no ranges.
int FlightByGross(const QVector<GrossRange>& ranges, int value, bool stableford);

// Who gets flights: team cards or golfer cards of the round.
enum class FlightCards { Teams = 1, Golfers = 2 };

enum class FlightAssignment {
    Assigned,        // every card of the round has its flight (a round without cards has none to get)
    NoRanges,        // the method has no ranges: nothing written
    NotAutomatic,    // one flight or user-defined flights: nothing to assign
};

// Assigns the automatic flights of the context's tournament, flight method and current round:
// every card of the kind gets "Handicap-Group n" or "Gross Score-Group n" in AutoFlight (a
// golfer's is his entry's, for every round; a team's is that round's team), by its handicap or
// gross as stored, a half rounded to the even neighbour. A card whose handicap (by handicap) or
// gross total (by gross: a team short of a ball its method counts) is not known is placed in no
// flight (its AutoFlight empty) and its golfer's or team's name is put in `unplaced`; a stored 0
// is 0. A card without scores is placed as 0 strokes or points by gross. All cards or none: a
// failure (a range without a limit, more than 50 ranges, a refused write) throws DbError and
// leaves every card as it was.
FlightAssignment AssignFlights(const TournamentContext& ctx, FlightCards cards, QStringList* unplaced = nullptr);

}  // namespace quillmere
