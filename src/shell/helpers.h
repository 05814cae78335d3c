#pragma once
// Small helpers shared by every screen: reading a number from a box, the number
// text of labels, and the rounding rule of handicap arithmetic.
#include "data/figure.h"

#include <QString>
#include <QStringList>

namespace quillmere {

// The number at the start of a text: leading blanks skipped, digits with an optional
// point and more digits, a minus sign where allowed; 0 when there is no number.
// A comma ends the number (" 71,5" reads 71).
double NumericValue(const QString& text, bool allowMinus = true);

// A number as labels show it: one leading blank for non-negative numbers.
QString NumberText(long long n);
QString NumberText(double n);

// Rounds half up, symmetric about zero: 2.5 gives 3, -2.5 gives -3; the nearest int for values
// beyond its range (and 0 for not a number). A half to the even neighbour, as number boxes and
// labels are read where a whole number is wanted, is RoundHalfEven (data/figure.h).
int RoundHalfUp(double value);

// A new team's name: "Team 01" to "Team 09", then "Team 10", "Team 11", ...
QString TeamName(int team);

// Items as a sentence lists them: "a", "a and b", "a, b and c".
QString ListedNames(const QStringList& items);

// Names a box lists briefly however many there are: up to four all ("a, b, c and d"), more as
// the first three and how many more ("a, b, c and 5 more"). With `counts` (how many of what is
// counted each name stands for, as cards in several rounds), "more" counts those.
QString BriefNames(const QStringList& names, const QList<int>& counts = {});

}  // namespace quillmere
