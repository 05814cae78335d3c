/*
 * Scores a card: HandicapStrokes gives a hole's strokes from the adjusted handicap and stroke
 * index, CalcNetHoleScore turns one score into net and Stableford figures, and ScoreCard runs it
 * over 18 holes before CalcNetScore totals each row. AsStored turns the figures into optional
 * values, leaving the net rows empty unless withNet; the two column functions name the matching 72
 * hole and 12 sum columns.
 */
#include "scorerules.h"

#include "golfers/handicap.h"
#include "scoring/onedayhandicap.h"

namespace quillmere {

int HandicapStrokes(int adjHdcp, int strokeIndex)
{
    // Adjusted 20 gives 2 strokes on indexes 1 and 2 and 1 elsewhere; adjusted 5 gives 0 on index
    // 10.
    if (adjHdcp >= 1) return int(FloorDiv(adjHdcp - strokeIndex, 18)) + 1;
    // A handicap of 0 or below gives strokes back: -2 gives -1 on indexes 17 and 18.
    return strokeIndex > adjHdcp + 18 ? -1 : 0;
}

namespace {

// The points of a result against par: slot 1 = 3 under .. 6 = 2 over.
int pointsForSlot(int slot, const StablefordTable& points)
{
    if (slot > 6) return 0;
    if (slot >= 1) return points[slot - 1];
    // Each stroke beyond 3 under adds the gap between the first two table entries.
    return points[0] + (points[0] - points[1]) * (1 - slot);
}

}  // namespace

int StablefordPoints(int score, int par, const StablefordTable& points)
{
    if (score < 1) return 0;
    // A par lands in slot 4; par 4 with 7 is slot 7 and earns 0.
    return pointsForSlot(score - par + 4, points);
}

HoleResult CalcNetHoleScore(int score, int par, int strokeIndex, int adjHdcp, const StablefordTable& points)
{
    HoleResult result;
    // An unscored hole keeps a default-built HoleResult.
    if (score < 1) return result;
    result.net = score - HandicapStrokes(adjHdcp, strokeIndex);
    result.stablefordGross = StablefordPoints(score, par, points);
    // A net score may be 0 or below (a hole in one with strokes): it still earns its points.
    result.stablefordNet = pointsForSlot(result.net - par + 4, points);
    return result;
}

Sums SumHoles(const Holes& values)
{
    long long out = 0;
    long long in = 0;
    // Out is holes 1 to 9, In holes 10 to 18, summed in long long before CheckInt16.
    for (int i = 0; i < 9; ++i) out += values[i];
    for (int i = 9; i < 18; ++i) in += values[i];
    Sums sums;
    sums.out = CheckInt16(out);
    sums.in = CheckInt16(in);
    sums.total = CheckInt16(out + in);
    return sums;
}

void CalcNetScore(CardFigures& card)
{
    // Reads only the four hole rows, so it runs after they are filled.
    card.grossSums = SumHoles(card.gross);
    card.netSums = SumHoles(card.net);
    card.stablefordGrossSums = SumHoles(card.stablefordGross);
    card.stablefordNetSums = SumHoles(card.stablefordNet);
}

CardFigures ScoreCard(const Holes& scores, const Holes& pars, const Holes& strokeIndexes, int adjHdcp,
                      const StablefordTable& points)
{
    CardFigures card;
    card.gross = scores;
    for (int i = 0; i < 18; ++i) {
        const HoleResult hole = CalcNetHoleScore(scores[i], pars[i], strokeIndexes[i], adjHdcp, points);
        card.net[i] = hole.net;
        card.stablefordGross[i] = hole.stablefordGross;
        card.stablefordNet[i] = hole.stablefordNet;
    }
    CalcNetScore(card);
    return card;
}

QStringList CardHoleColumns()
{
    QStringList names;
    for (const char* pattern : {"Hole%1Score", "NetScore%1", "StablefordGross%1", "StablefordNet%1"})
        for (int n = 1; n <= 18; ++n) names << QString::fromLatin1(pattern).arg(n);
    return names;
}

QStringList CardSumColumns()
{
    QStringList names;
    for (const char* row : {"GrossScore", "NetScore", "StablefordGross", "StablefordNet"})
        for (const char* part : {"Out", "In", "Total"}) names << QString::fromLatin1(row) + QLatin1String(part);
    return names;
}

bool CardHasNet(const QString& handicapMethod, const Holes& scores, const Figure& adjCourseHandicap,
                const Figure& netTotal)
{
    // Other methods always have a net; a one-day method only once the card is complete and its net
    // total known.
    if (!adjCourseHandicap) return false;
    if (!IsOneDayMethod(handicapMethod)) return true;
    return CardComplete(scores) && netTotal.has_value();
}

StoredCardFigures AsStored(const CardFigures& card, bool withNet)
{
    StoredCardFigures s;
    const auto holes = [](const Holes& from, HoleFigures& to, bool known) {
        for (int h = 0; h < 18; ++h) to[h] = known ? Figure(from[h]) : std::nullopt;
    };
    const auto sums = [](const Sums& from, StoredSums& to, bool known) {
        // Unknown sums leave the target as default-built.
        if (!known) return;
        to = {from.out, from.in, from.total};
    };
    holes(card.gross, s.gross, true);
    holes(card.net, s.net, withNet);
    holes(card.stablefordGross, s.stablefordGross, true);
    holes(card.stablefordNet, s.stablefordNet, withNet);
    sums(card.grossSums, s.grossSums, true);
    sums(card.netSums, s.netSums, withNet);
    sums(card.stablefordGrossSums, s.stablefordGrossSums, true);
    sums(card.stablefordNetSums, s.stablefordNetSums, withNet);
    return s;
}

}  // namespace quillmere
