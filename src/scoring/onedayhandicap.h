#pragma once
// One-day handicaps, worked out from a complete card itself: "Worst Holes" (the gross less
// its worst holes, with a fixed adjustment) and "Peoria" (six hidden holes against par,
// scaled). Plain functions over a card's 18 scores and the course's pars.
#include "scoring/scorerules.h"

#include <array>
#include <optional>

namespace quillmere {

inline const char* const kTwiceParMessage =
    "No hole may be scored at more than twice it's par.  Scores will be adjusted as required.";
inline const char* const kPeoriaSetUpMessage =
    "The Peoria Holes have not been filled in correctly in the Tournament Editor screen.  "
    "This must be corrected for the Peoria handicap system to work.  "
    "Once they are filled in correctly there and saved, the cards are worked out again.";

// A card is complete when every one of its 18 holes holds a score other than 0.
bool CardComplete(const Holes& scores);

// Cuts every score above twice its hole's par down to twice the par ("Worst Holes", before
// the handicap is worked out). A hole whose par is 0 (not given) is left alone.
// Returns whether any score was cut.
bool CapAtTwicePar(Holes& scores, const Holes& pars);

// A one-day handicap: `adjusted` is the handicap itself (the card's adjusted course
// handicap), `course` the course handicap backed out of it through the allowance.
struct OneDayHdcp {
    int adjusted = 0;
    int course = 0;
};

// The course handicap behind a one-day handicap: D x 100 / percent rounded half up
// (not mirrored for negative values); with an allowance of 0 the handicap itself.
int OneDayCourseHdcp(int oneDayHdcp, int percent);

// "Worst Holes" of a complete card (scores already cut to twice par). `hiddenHoles` are the
// tournament's three hidden holes (hole numbers 1..18; 0 hides none): a hidden hole among
// the worst is passed over and the next worst taken instead.
OneDayHdcp WorstHolesHdcp(const Holes& scores, const std::array<int, 3>& hiddenHoles, int percent);

// "Peoria" of a complete card from its six Peoria holes (hole numbers 1..18). A hole counts
// at most par + 3 (par 5 or more: par + 4); a hole whose par is 0 counts as scored.
// No value when a Peoria hole is not a hole number 1..18: the set-up is to be corrected.
std::optional<OneDayHdcp> PeoriaHdcp(const Holes& scores, const Holes& pars, const std::array<int, 6>& peoriaHoles,
                                     int percent);

}  // namespace quillmere
