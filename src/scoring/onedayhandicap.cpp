/*
 * Works out one-day handicaps from a card's own scores. CardComplete and CapAtTwicePar ready the
 * card, then WorstHolesHdcp or PeoriaHdcp finds the adjusted handicap and passes it through
 * OneDayCourseHdcp for the course handicap behind it. Sums are taken in long long and narrowed by
 * CheckInt16.
 */
#include "onedayhandicap.h"

#include "golfers/handicap.h"

#include <algorithm>

namespace quillmere {

bool CardComplete(const Holes& scores)
{
    return std::none_of(scores.begin(), scores.end(), [](int s) { return s == 0; });
}

bool CapAtTwicePar(Holes& scores, const Holes& pars)
{
    bool changed = false;
    for (int i = 0; i < 18; ++i) {
        // A par of 0 has no cap; with par 4 a score of 9 is cut to 8.
        if (pars[i] <= 0) continue;
        if (scores[i] > 2 * pars[i]) {
            scores[i] = 2 * pars[i];
            changed = true;
        }
    }
    return changed;
}

int OneDayCourseHdcp(int oneDayHdcp, int percent)
{
    if (percent <= 0) return oneDayHdcp;
    // floor((200D + p) / 2p) equals floor(100D / p + 0.5); e.g. D = 10 at 75: 2075 / 150 gives 13.
    return CheckInt16(FloorDiv(200LL * oneDayHdcp + percent, 2LL * percent));
}

OneDayHdcp WorstHolesHdcp(const Holes& scores, const std::array<int, 3>& hiddenHoles, int percent)
{
    long long gross = 0;
    for (int s : scores) gross += s;
    const int g = CheckInt16(gross);

    // Worst holes to deduct, in halves, and the adjustment.
    int halves = 0;
    int adjustment = 0;
    switch (g) {
    case 70: halves = 0; adjustment = 0; break;
    case 71: halves = 0; adjustment = 1; break;
    case 72: halves = 0; adjustment = 2; break;
    case 73: halves = 1; adjustment = -2; break;
    case 74: halves = 1; adjustment = -1; break;
    case 75: halves = 1; adjustment = 0; break;
    default: {
        // For gross 86, halves = (86 - 66) / 5 = 4, so two whole holes, and rest 1 gives
        // adjustment -2. Below 66, halves is negative and no hole is deducted.
        halves = int(FloorDiv(g - 66, 5));
        const int rest = int(g - 5 * FloorDiv(g, 5));
        adjustment = rest == 0 ? 2 : rest - 3;
    }
    }

    // The holes from the highest score down; which of two equal scores comes first does
    // not change the result.
    std::array<int, 18> order;
    for (int i = 0; i < 18; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    auto hidden = [&](int hole) {
        return std::find(hiddenHoles.begin(), hiddenHoles.end(), hole + 1) != hiddenHoles.end();
    };

    long long reduced = g;
    int p = 0;
    while (halves >= 2 && p < 18) {  // whole holes
        // A hidden hole adds back the two halves this step takes, so the next worst hole is taken
        // instead.
        if (hidden(order[p])) halves += 2;
        else reduced -= scores[order[p]];
        ++p;
        halves -= 2;
    }
    while (halves > 0 && p < 18) {  // the half hole
        if (hidden(order[p])) halves += 2;
        else reduced -= scores[order[p]] / 2;
        ++p;
        halves -= 2;
    }
    reduced -= adjustment;

    OneDayHdcp result;
    // The handicap is the deducted scores plus the adjustment: for 86 with worst holes 8 and 7,
    // reduced goes 71 then 73, giving 13.
    result.adjusted = CheckInt16(g - reduced);
    result.course = OneDayCourseHdcp(result.adjusted, percent);
    return result;
}

std::optional<OneDayHdcp> PeoriaHdcp(const Holes& scores, const Holes& pars, const std::array<int, 6>& peoriaHoles,
                                     int percent)
{
    long long scoreSum = 0;
    long long parSum = 0;
    for (int hole : peoriaHoles) {
        if (hole < 1 || hole > 18) return std::nullopt;
        const int par = pars[hole - 1];
        const int score = scores[hole - 1];
        int counted = score;
        if (par > 0) {
            // Par 4 counts at most 7, par 5 at most 9.
            const int cap = par < 5 ? par + 3 : par + 4;
            counted = std::min(score, cap);
        }
        parSum += par;
        scoreSum += counted;
    }
    OneDayHdcp result;
    // Int((S - P) x 2.8 + 0.5), exactly: (S - P) x 28 / 10 rounded half up.
    result.adjusted = CheckInt16(FloorDiv(56 * (scoreSum - parSum) + 10, 20));
    result.course = OneDayCourseHdcp(result.adjusted, percent);
    return result;
}

}  // namespace quillmere
