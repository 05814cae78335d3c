/*
 * Reads the leading number of a box's text, formats numbers for labels with a blank before
 * non-negative values, rounds half away from zero with a clamp to int, and builds team names and
 * sentence-style name lists. TeamName builds on NumberText, and BriefNames falls back to
 * ListedNames for short lists.
 */
#include "helpers.h"

#include <cmath>
#include <limits>

namespace quillmere {

double NumericValue(const QString& text, bool allowMinus)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    bool negative = false;
    // The minus is taken only when allowed; otherwise "-5" reads 0, because the '-' ends the digit
    // scan before any digit.
    if (allowMinus && i < n && text.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    } else if (i < n && text.at(i) == QLatin1Char('+')) {
        ++i;
    }
    QString digits;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits are kept, so digits of other scripts end the number, and a second
        // point ends it too ("1.2.3" reads 1.2).
        if (c.isDigit() && c.unicode() < 128) digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else break;
    }
    // A lone point has no digits and reads 0, while "5." and ".5" convert as 5 and 0.5.
    if (digits.isEmpty() || digits == QLatin1String(".")) return 0.0;
    const double value = digits.toDouble();
    return negative ? -value : value;
}

QString NumberText(long long n)
{
    const QString digits = QString::number(n);
    return n >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString NumberText(double n)
{
    const QString digits = QString::number(n, 'g', 15);
    return n >= 0 ? QLatin1Char(' ') + digits : digits;
}

int RoundHalfUp(double value)
{
    // Rounds the magnitude and then restores the sign: -2.4 gives floor(2.9) = 2, so -2.
    const double magnitude = std::floor(std::fabs(value) + 0.5);
    // A stored value far out of range (or not a number at all) must not reach an int
    // conversion, whose result is undefined.
    return ClampedToInt(value < 0 ? -magnitude : magnitude);
}

QString TeamName(int team)
{
    if (team >= 1 && team <= 9) return QStringLiteral("Team 0") + QString::number(team);
    // Team 0 reads "Team 0" and a negative team such as -3 reads "Team-3", because NumberText adds
    // the blank only for non-negative numbers.
    return QStringLiteral("Team") + NumberText(static_cast<long long>(team));
}

QString ListedNames(const QStringList& items)
{
    // No items give an empty string through value(0), and one item stands alone.
    if (items.size() <= 1) return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString BriefNames(const QStringList& names, const QList<int>& counts)
{
    constexpr int kNamesShown = 3;
    if (names.size() <= kNamesShown + 1) return ListedNames(names);
    qsizetype more = names.size() - kNamesShown;
    if (!counts.isEmpty()) {
        more = 0;
        // With counts, "more" sums the counts from the fourth name on: names a to e with counts 1,
        // 2, 1, 3, 2 give "a, b, c and 5 more".
        for (qsizetype k = kNamesShown; k < counts.size(); ++k) more += counts.at(k);
    }
    return names.mid(0, kNamesShown).join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(more);
}

}  // namespace quillmere
