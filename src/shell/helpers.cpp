#include "helpers.h"

#include <cmath>

namespace quillmere {

double NumericValue(const QString& text, bool allowMinus)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    bool negative = false;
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
        if (c.isDigit() && c.unicode() < 128) digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else break;
    }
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
    const double magnitude = std::floor(std::fabs(value) + 0.5);
    return static_cast<int>(value < 0 ? -magnitude : magnitude);
}

int RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return int(lower) + 1;
    if (fraction < 0.5) return int(lower);
    const int l = int(lower);
    return (l % 2 == 0) ? l : l + 1;
}

QString TeamName(int team)
{
    if (team >= 1 && team <= 9) return QStringLiteral("Team 0") + QString::number(team);
    return QStringLiteral("Team") + NumberText(static_cast<long long>(team));
}

}  // namespace quillmere
