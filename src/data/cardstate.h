#pragma once
// Whether a card counts in a ranking: the one rule that every board, finish order, generator,
// flight and skins run reads, in C++ (CardStateOf) or in the SQL it runs (CardStateSql).
//
// A card (a golfer's or a team's card of one round) is, for the figure a ranking counts:
//   - not played: nothing was scored on it (its gross total is 0: no hole typed, or a team none
//     of whose members played; a total below 0 is no score either). A round not played is never
//     a 0;
//   - not known: it was played, but the figure ranked by is empty (the card could not be worked
//     out, a one-day card is not complete, a team is short of a ball its method counts, the
//     course has no pars for the golfer's sex);
//   - counted: it was played and the figure ranked by is known.
// A gross total that is empty is a card played: only a card with a hole played short of a ball
// has one (a Pro Am team short of the net ball of a hole), since a card of which no ball was
// played has a gross of 0. Such a card is not known in strokes, but where its points are known
// (the points of a hole are decided apart from its strokes) it is counted by them.
// A ranking places the counted cards by their figure, then those not known, then those not
// played; a board shows only the counted ones and names those not known; a generator counts
// the rounds each golfer played before his totals.
//
// One hole is read more strictly (the skins games, HoleStateOf): a hole is a score only where
// its gross score is known and above 0 and so is its figure; a hole without a gross was not
// played or is short of a ball.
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

// The state of a card from its gross total and its total of the figure ranked by.
CardState CardStateOf(const Figure& grossTotal, const Figure& rankedTotal);

// The state's number (as in CardState) as an SQL expression over a card's columns; `table`
// names the table or alias that holds them (empty: unqualified).
QString CardStateSql(RankedFigure figure, const QString& table = {});

// Whether a card was played (its state is not NotPlayed), as an SQL condition.
QString CardPlayedSql(const QString& table = {});

// The state of one hole from its gross score and its figure: counted only where both are known
// and the gross is above 0; not played where the gross is 0 or below; else not known.
CardState HoleStateOf(const Figure& gross, const Figure& figure);

}  // namespace quillmere
