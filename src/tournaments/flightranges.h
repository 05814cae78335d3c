#pragma once
// Flight ranges of a tournament: the ranges by adjusted course handicap (method 1),
// by gross score or gross Stableford points (method 2), their names and limits,
// and the replacement of a method's stored ranges by a new set.
#include "shell/helpers.h"

#include <QString>
#include <QVector>

namespace quillmere {

// Flight methods, as stored in TypeOfFlights and FlightType.
enum FlightMethod { OneFlightOnly = 0, FlightsByHandicap = 1, FlightsByGross = 2, UserDefinedFlights = 3 };

// The most flights one generation can make.
constexpr int kMaxGeneratedFlights = 50;

struct FlightRange {
    QString FlightName;
    short LowerLimit = 0;
    short UpperLimit = 0;
    bool operator==(const FlightRange&) const = default;
};

// The name of generated flight k: "Handicap-Group 1", "Gross Score-Group 10".
QString FlightRangeName(int method, int k);


// Method 1. handicaps: the positive adjusted course handicaps of the round in
// ascending order. With at least two per flight the ranges follow the handicaps;
// otherwise the fixed scale from -3 to 64 is used.
QVector<FlightRange> HandicapFlightRanges(const QVector<short>& handicaps, int n);
// Method 2 with Stableford scoring: gross points from 50 down to 0.
QVector<FlightRange> StablefordFlightRanges(int n);
// Method 2 without Stableford scoring: gross score upward from 0.
QVector<FlightRange> GrossScoreFlightRanges(int n);
// The ranges of a method (1 or 2) for n flights, 2 <= n <= 50.
QVector<FlightRange> ComputeFlightRanges(int method, int n, bool stableford, const QVector<short>& handicaps);

// --- The database side -------------------------------------------------------

// Whether round `round` of the tournament is a one-ball round (its Scramble flag);
// false when the round has no row.
bool RoundIsOneBall(const QString& tournament, int round);

// The positive adjusted course handicaps of the round, ascending: the teams' in a
// one-ball round, the golfers' otherwise.
QVector<short> FlightSourceHandicaps(const QString& tournament, int round, bool oneBall);

// Deletes the tournament's ranges of the method and writes the new ones, in one
// transaction: on a failure the old ranges stay.
void ReplaceFlightRanges(const QString& tournament, int method, const QVector<FlightRange>& ranges);

// The whole generation: checks the method and the count first (nothing is touched
// when n is outside 2..50 or the method is not 1 or 2; returns false then), reads the
// one-ball flag from the tournament's own round row and the handicaps of that round,
// and replaces the method's ranges. Throws DbError on a database failure.
bool GenerateFlightRanges(const QString& tournament, int round, int method, int n, bool stableford);

}  // namespace quillmere
