#pragma once
// Rounds whose cards hold scores, and the advice that closes every message asking for
// Recalculate Scores.
#include <QString>

namespace quillmere {

// Whether round `round` of the tournament holds a scored card, a golfer's or a team's (a
// gross total above 0).
bool RoundHasScores(const QString& tournament, int round);

// The closing sentence of every message that asks for Recalculate Scores.
inline constexpr char kRecalculateAdvice[] = "Select 'Recalculate Scores' from the 'Tools' menu on the Main screen";

}  // namespace quillmere
