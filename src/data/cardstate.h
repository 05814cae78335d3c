#pragma once
// Whether a card counts in a ranking: the one rule that every board, finish order, generator,
// flight and skins run reads, in C++ (CardStateOf) or in the SQL it runs (CardStateSql).
//
// A card (a golfer's or a team's card of one round) is, for the figure a ranking counts:
//   - counted: it was played and the figure is known;
//   - not known: it was played, but the figure is empty (the card could not be worked out, a
//     one-day card is not complete, a team is short of a ball its method counts; a Pro Am team
//     short of a ball has no gross either, the course has no pars for the golfer's sex);
//   - not played: nothing was scored on it (its gross total is 0: no hole typed, or a team none
//     of whose members played; a total below 0 is no score either). A round not played is never
//     a 0.
// The rule reads one hole of a card the same way, from the hole's gross score and its figure
// ranked by (the skins games): a hole is counted only where both are known and the gross is a
// score.
// A ranking places the counted cards by their figure, then those not known, then those not
// played; a board shows only the counted ones and names those not known; a generator counts
// the rounds each golfer played before his totals.
#include "data/figure.h"

#include <QString>

namespace quillmere {

// The figure a ranking counts a card by.
enum class RankedFigure { GrossStrokes, NetStrokes, GrossPoints, NetPoints };

// The figure of net or gross, in strokes or in Stableford points.
constexpr RankedFigure RankedFigureOf(bool net, bool stableford)
{
    if (stableford) return net ? RankedFigure::NetPoints : RankedFigure::GrossPoints;
    return net ? RankedFigure::NetStrokes : RankedFigure::GrossStrokes;
}

// The card's total of the figure: GrossScoreTotal, NetScoreTotal, StablefordGrossTotal or
// StablefordNetTotal.
QString TotalColumn(RankedFigure figure);

// The states, numbered in the order a ranking places them.
enum class CardState { Counted = 0, NotKnown = 1, NotPlayed = 2 };

// The state of a card from its gross total and its total of the figure ranked by (or of one
// hole, from its gross score and its figure).
CardState CardStateOf(const Figure& grossTotal, const Figure& rankedTotal);

// The state's number (as in CardState) as an SQL expression over a card's columns; `table`
// names the table or alias that holds them (empty: unqualified).
QString CardStateSql(RankedFigure figure, const QString& table = {});

}  // namespace quillmere
