#pragma once
// The scoring of one card: the strokes each hole receives from the adjusted course
// handicap, the net score of a hole, gross and net Stableford points, and the out, in
// and total sums. Plain functions over values; the card screen and the recalculation
// feed them a card's 18 scores with the course's pars and stroke indexes.
#include "data/figure.h"

#include <QString>
#include <QVariant>
#include <QStringList>
#include <array>

namespace quillmere {

using Holes = std::array<int, 18>;

// The tournament's Stableford points for a hole played 3 under, 2 under, 1 under, level,
// 1 over and 2 over par (StablefordPoints1..6).
using StablefordTable = std::array<int, 6>;

// The handicap strokes a hole with stroke index `strokeIndex` (1 = hardest) receives from
// an adjusted course handicap: with a handicap above 0, floor((H - h) / 18) + 1 (one on
// each hole up to 18, two on the hardest holes from 19 up, ...); with 0 or less, -1 (a
// stroke given back) on the holes whose index exceeds H + 18, else 0.
int HandicapStrokes(int adjHdcp, int strokeIndex);

// Stableford points of a hole played in `score` strokes against `par`: the table's value
// from 3 under to 2 over, 0 from 3 over and for a hole without a score. A hole more than
// 3 under earns more: each stroke beyond 3 under adds StablefordPoints1 - StablefordPoints2.
int StablefordPoints(int score, int par, const StablefordTable& points);

struct HoleResult {
    int net = 0;
    int stablefordGross = 0;
    int stablefordNet = 0;
};

// One hole: its net score (0 for a hole without a score) and its gross and net points.
HoleResult CalcNetHoleScore(int score, int par, int strokeIndex, int adjHdcp, const StablefordTable& points);

struct Sums {
    int out = 0;    // holes 1-9
    int in = 0;     // holes 10-18
    int total = 0;  // out + in
};

// Out, in and total of 18 hole values; throws DbError "Overflow" beyond 16 bits.
Sums SumHoles(const Holes& values);

// The figures a card stores: per hole and summed.
struct CardFigures {
    Holes gross{};
    Holes net{};
    Holes stablefordGross{};
    Holes stablefordNet{};
    Sums grossSums;
    Sums netSums;
    Sums stablefordGrossSums;
    Sums stablefordNetSums;
};

// The out, in and total sums of the four rows from their holes.
void CalcNetScore(CardFigures& card);

// A card's figures as they are stored and read back: a figure the card does not have (its net
// while its handicap is not known) is empty, never 0.
struct StoredSums {
    Figure out;
    Figure in;
    Figure total;
};
struct StoredCardFigures {
    HoleFigures gross{};
    HoleFigures net{};
    HoleFigures stablefordGross{};
    HoleFigures stablefordNet{};
    StoredSums grossSums;
    StoredSums netSums;
    StoredSums stablefordGrossSums;
    StoredSums stablefordNetSums;
};
// Worked-out figures as they are stored: without `withNet` the net and net points are empty.
StoredCardFigures AsStored(const CardFigures& card, bool withNet = true);

// A whole card: every hole's net score and points from the scores, the course's pars and
// stroke indexes and the adjusted course handicap, then the sums.
CardFigures ScoreCard(const Holes& scores, const Holes& pars, const Holes& strokeIndexes, int adjHdcp,
                      const StablefordTable& points);

// The columns a card keeps its figures in: Hole1Score..Hole18Score, NetScore1..18,
// StablefordGross1..18 and StablefordNet1..18 (72), and the out, in and total sums of the
// four rows (GrossScoreOut .. StablefordNetTotal, 12).
QStringList CardHoleColumns();
QStringList CardSumColumns();

// Whether a stored card has a net ball: the one rule for every reader of a card's net (team
// cards, skins, standings, stroke marks, the scorecard screen). A card has none when its
// handicap is not known: it could not be worked out (`adjCourseHandicap`, its AdjCourseHandicap,
// empty), or it is a one-day card ("Worst Holes", "Peoria") without its one-day handicap, one
// not complete or whose net was not worked out (`netTotal`, its NetScoreTotal, empty: the
// tournament's Peoria holes were not set up). Such a card has no net anywhere: no net skin, no
// net ball in a team, no place in net standings, no handicap strokes on a blank scorecard (the
// printed scorecards' query gives the same rule as HandicapKnown).
bool CardHasNet(const QString& handicapMethod, const Holes& scores, const Figure& adjCourseHandicap,
                const Figure& netTotal);

}  // namespace quillmere
