#pragma once
// Rounds whose cards hold scores. Their handicaps, nets and points were worked out from the
// round's course as it was; when the course of a round, or a course's tees or holes, change
// afterwards, the user is told to run Recalculate Scores.
#include <QPair>
#include <QString>
#include <vector>

namespace quillmere {

// Whether round `round` of the tournament holds a scored card, a golfer's or a team's (a
// gross total above 0).
bool RoundHasScores(const QString& tournament, int round);

// The rounds of every tournament played on `course` (its name in any case) that hold a scored
// card, as (tournament, round), by tournament and round.
std::vector<QPair<QString, int>> ScoredRoundsOn(const QString& course);

// The closing sentence of every message that asks for Recalculate Scores.
inline constexpr char kRecalculateAdvice[] = "Select 'Recalculate Scores' from the 'Tools' menu on the Main screen";

}  // namespace quillmere
