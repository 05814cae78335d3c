#pragma once
// The course-handicap rule (a golfer's handicap index turned into the strokes of one
// round) and the team-handicap rule (a team's handicap from its members').
//
// The arithmetic is exact: an index and a course rating are taken in tenths and worked
// as whole numbers, so that an exact half rounds the way the rule says (an index of
// 12.3 on slope 113, rating 72.2, par 72 is exactly 12.5 and gives 13).
#include "data/figure.h"

#include <QPair>
#include <QString>
#include <optional>
#include <vector>

namespace quillmere {

struct TournamentContext;

// The floor of a / b for b > 0 (rounds towards minus infinity, also for negative a).
long long FloorDiv(long long a, long long b);

// A value as the 16-bit field that stores it; throws DbError "Overflow" outside -32768..32767.
int CheckInt16(long long value);

// A stored real (index, rating) in whole tenths: 12.3 gives 123, -1.6 gives -16.
int Tenths(double value);

// The two passes that apply the allowance and limits. Golfer save rounds the allowance
// by the sign of the course handicap and applies the upper limit first (so a lower limit
// above the upper one wins); the card rounds half up whenever the index or the course
// handicap is above 0 and applies the lower limit first (so the upper one wins).
// In both an empty limit is no limit.
enum class HdcpVariant { GolferSave, Card };

// The course handicap of a round. With slopeMethod: index x slope / 113, with adjustHdcp
// also + (rating - par); without slopeMethod only the index counts. The sign of the
// index picks the rounding: above 0 half up, otherwise the magnitude is rounded and negated.
int CalcCourseHdcp(double index, int slope, double rating, int par, bool slopeMethod, bool adjustHdcp);
// Without the slope method: the index rounded.
int CalcCourseHdcp(double index);

// The adjusted course handicap: courseHdcp x percent / 100, rounded, then kept within the
// limits. The product is worked in 32 bits. `index` is read only by the card variant.
int ApplyHdcpAllowance(int courseHdcp, int percent, std::optional<int> maxHdcp, std::optional<int> minHdcp,
                       HdcpVariant variant = HdcpVariant::GolferSave, double index = 0.0);

// Whether a golfer's handicap method works out a one-day handicap from the card itself
// ("Worst Holes", "Peoria"), compared exactly.
bool IsOneDayMethod(const QString& handicapMethod);

// Course and adjusted course handicap together.
struct CourseHdcps {
    int course = 0;
    int adjusted = 0;
};

// The scorecard's own pass over one card: the course handicap as above, then the card
// variant of the allowance and limits.
CourseHdcps CalcCardHdcps(double index, int slope, double rating, int par, int percent, std::optional<int> maxHdcp,
                          std::optional<int> minHdcp, bool slopeMethod, bool adjustHdcp);

// A team's handicap from the sum of its members' adjusted course handicaps: the average
// rounded half up whatever its sign (9.5 gives 10, -1.5 gives -1); 0 without members.
int TeamHdcp(long long sum, int members);

// The average handicap of a group of golfers (a team's members, a pairing's golfers): `rounded`
// of their sum and count (TeamHdcp for a team). Not known when one of them has no handicap (his
// card could not be worked out): never the average of the others. 0 for no golfer.
Figure GroupHandicap(const std::vector<Figure>& handicaps, int (*rounded)(long long sum, int count));

// The teams of one round: every team row gets its member count, and its Handicap and
// AdjCourseHandicap (what its card plays off) become its members' average. In a one-ball round
// (`oneBall`) a handicap typed for a team (its HandicapTyped set) stays while its members do:
// only Handicap follows them. A team in `teamsMoved`, and every team of a round that is not
// one-ball, plays off its members' average and is no longer typed. A team with a member
// without an AdjCourseHandicap (a card that could not be worked out) gets an empty Handicap,
// and an empty AdjCourseHandicap unless typed; so does a one-ball team without members (its
// golfers all moved out), typed or not. Inside the caller's transaction; throws
// DbError, writing nothing, when a value is out of range.
void CalcRoundTeamHdcps(const QString& tournament, int round, bool oneBall, const std::vector<int>& teamsMoved);

}  // namespace quillmere
