#pragma once
// The handicap-stroke marks printed on blank scorecards: for every hole the strokes the
// card receives there, from its adjusted course handicap and the hole's stroke index.
#include "scoring/scorerules.h"

#include <QString>
#include <array>

namespace quillmere {

// The mark for k strokes on a hole: "+" for a stroke given back, nothing for none, "*" and
// "**" for one and two, then k followed by "*" ("3*", "4*", ... also from 6 up).
QString StrokeMark(int strokes);

// The 18 marks of a card with adjusted course handicap `adjHdcp` on holes of these stroke indexes.
std::array<QString, 18> StrokeMarks(int adjHdcp, const Holes& strokeIndexes);

// What blank scorecards need: golfers of the round with a pairing number, and tee-time slots
// of the round with a starting hole and a start time.
bool RoundHasPairings(const QString& tournament, int round);
bool RoundHasTeeTimes(const QString& tournament, int round);

// Writes the marks of every card of a round of a tournament (team cards when `teamCards`,
// the one-ball rounds) from each card's stored AdjCourseHandicap and the stroke indexes of
// `course` for the card's sex, in one transaction; a card whose handicap is not known gets no
// marks. Throws DbError (nothing written) when a card's hole row is missing.
void WriteStrokeMarks(const QString& tournament, int round, const QString& course, bool teamCards);

}  // namespace quillmere
