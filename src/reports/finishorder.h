#pragma once
// The finishing order of a leaderboard: the golfer or team cards of the current round
// numbered 1, 2, 3 ... into SortOrder, in the order the tournament's tie-break method gives.
#include <QString>

namespace quillmere {

struct TournamentContext;

// Which cards are ranked (the leaderboard's who and flight options):
//   1 golfers, all flights      2 golfers, the selected flight
//   3 team cards, all flights   4 team cards, the selected flight
//   5 teams by golfer, all flights (each golfer of a team numbered on his own card)
//   6 teams by golfer, the selected flight
constexpr int kFinishKindFirst = 1;
constexpr int kFinishKindLast = 6;

// The tie-break methods.
inline const char* const kOneHoleRetrogression = "1 Hole Retrogression";
inline const char* const kThreeHoleRetrogression = "3 Hole Retrogression";
inline const char* const kUsga = "USGA";
inline const char* const kLowGross = "Low Gross";

// The ORDER BY text (with its leading blank) of a tie-break method for net or gross strokes,
// or Stableford points, for a kind. "USGA" ranks strokes only and rounds each comparison of
// the back nine, last six, last three and last hole to whole strokes (halves up); an unknown
// method gives no order. Every term puts a value that is not known (an empty hole, a term worked
// out from a handicap not known) after every known one, whichever its direction; and before
// them all the state of the card (data/cardstate.h) puts the cards counted first, then those
// whose total is not known, then those not played.
QString FinishOrderBy(const QString& tieBreakMethod, bool net, bool stableford, int kind);

// Whether the order is net: only "net" asks for it, and a Pro Am round's team cards (kinds 3
// and 4) always rank by gross. The golfers of teams (kinds 5 and 6) rank as the board chosen
// asks over all its rounds, whatever the method of the round shown.
bool FinishOrderIsNet(const QString& grossNet, int kind, const QString& teamScoringMethod);

// Numbers the cards of the kind in the context's tournament and current round (of the
// flight, for kinds 2, 4 and 6: a user-defined flight under flight method 3, an automatic
// one otherwise). First the old numbers go: kinds 1 and 2 empty every golfer card of the
// database, kinds 3 and 4 every team card, kinds 5 and 6 the tournament's golfer cards.
// All or nothing: a failure (a kind outside 1 to 6, a golfer without a card in the round,
// more than 32,767 cards) throws DbError and leaves every number as it was.
void SortFinishOrder(const TournamentContext& ctx, int kind, const QString& grossNet, const QString& flight);

}  // namespace quillmere
