#pragma once
// A figure the program stores but works out from others (a card's handicaps, its nets and
// points, a team's handicap and card), as it is read back. Empty in the database means "not
// known" (the card could not be worked out, a one-day card is not complete): it is read as an
// empty Figure, never as 0, so no reader can count it by a conversion. A stored 0 stays 0.
#include <QVariant>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace quillmere {

using Figure = std::optional<int>;
// A handicap index as stored (one decimal), or empty.
using IndexFigure = std::optional<double>;

// A whole number held in a double, as an int: the nearest int for values beyond its range,
// 0 for not a number.
inline int ClampedToInt(double whole)
{
    if (std::isnan(whole)) return 0;
    if (whole >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

// Rounds to the nearest whole number, a half to the even neighbour (12.5 gives 12, 13.5 gives
// 14, -0.5 gives 0): the one rounding of a number read where a whole number is wanted, from a
// box, a label or the database.
inline int RoundHalfEven(double value)
{
    return ClampedToInt(std::nearbyint(value));  // the default rounding mode rounds a half to even
}

// The stored value as a figure: empty for an empty value (NULL). The program stores whole
// figures; a number with a fraction (a file another program wrote) is read as its whole
// number, a half to the even neighbour, so that every reader takes it alike.
inline Figure FigureOf(const QVariant& value)
{
    if (value.isNull()) return std::nullopt;  // as is a value that holds nothing at all
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float) return RoundHalfEven(value.toDouble());
    return value.toInt();
}

inline IndexFigure IndexFigureOf(const QVariant& value)
{
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

// A stored number that is not a worked-out figure: a key (a team, a pairing, a round), a count,
// a setting, a course's pars and stroke indexes, a typed hole score (where empty is a hole not
// played). Empty reads 0. In a file that reads worked-out figures every stored number goes
// through FigureOf, IndexFigureOf or this (tools/checkfigures).
inline int StoredNumber(const QVariant& value)
{
    return value.toInt();
}

// The value a figure is stored as: empty (NULL) when it is not known.
inline QVariant StoredValue(const Figure& figure)
{
    return figure ? QVariant(*figure) : QVariant();
}

// Figures of 18 holes as stored.
using HoleFigures = std::array<Figure, 18>;

}  // namespace quillmere
