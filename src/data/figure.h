#pragma once
// A figure the program stores but works out from others (a card's handicaps, its nets and
// points, a team's handicap and card), as it is read back. Empty in the database means "not
// known" (the card could not be worked out, a one-day card is not complete): it is read as an
// empty Figure, never as 0, so no reader can count it by a conversion. A stored 0 stays 0.
#include <QVariant>
#include <array>
#include <optional>

namespace quillmere {

using Figure = std::optional<int>;
// A handicap index as stored (one decimal), or empty.
using IndexFigure = std::optional<double>;

// The stored value as a figure: empty for an empty value (NULL).
inline Figure FigureOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    return value.toInt();
}

inline IndexFigure IndexFigureOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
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
