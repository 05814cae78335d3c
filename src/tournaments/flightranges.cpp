/*
 * Works out flight ranges and stores them in tblFlights. GenerateFlightRanges checks the count and
 * method and, for handicap flights, gathers the round's positive handicaps in ascending order.
 * ComputeFlightRanges then picks the handicap, Stableford or gross scale, and the tournament's
 * flights of that method are replaced in one transaction. Every range is named by FlightRangeName
 * and numbered from 1.
 */
#include "tournaments/flightranges.h"

#include "data/database.h"
#include "data/figure.h"
#include "data/recordset.h"

#include <cmath>

namespace quillmere {

QString FlightRangeName(int method, int k)
{
    // Any method other than FlightsByHandicap is named as a gross score group.
    const QString base = method == FlightsByHandicap ? QStringLiteral("Handicap-Group")
                                                     : QStringLiteral("Gross Score-Group");
    return base + QLatin1Char(' ') + QString::number(k);
}


namespace {

QVector<FlightRange> named(int method, const QVector<short>& lower, const QVector<short>& upper)
{
    QVector<FlightRange> ranges;
    for (int k = 0; k < lower.size(); ++k)
        ranges.append({FlightRangeName(method, k + 1), lower[k], upper[k]});
    return ranges;
}

// Ranges side by side, walking from start upward or downward: the first ends at firstEnd, each
// next begins one past the end of the one before and ends d further on. begins gets the bound
// each range starts from, ends the bound it walks to (lower and upper limits, or the reverse).
void WalkRanges(short start, short firstEnd, short d, bool upward, QVector<short>& begins, QVector<short>& ends)
{
    const int step = upward ? 1 : -1;
    begins[0] = start;
    ends[0] = firstEnd;
    for (int i = 1; i < begins.size(); ++i) {
        // Each range starts one step past the end of the previous one, so neighbouring ranges
        // never share a bound.
        begins[i] = short(ends[i - 1] + step);
        ends[i] = short(begins[i] + step * d);
    }
}

}  // namespace

QVector<FlightRange> HandicapFlightRanges(const QVector<short>& handicaps, int n)
{
    if (n < 1) return {};
    QVector<short> lower(n, 0), upper(n, 0);
    // Expects ascending handicaps. b is how many handicaps each flight holds by count; an empty
    // list counts as one, so it drops to the fixed scale.
    const int m = handicaps.isEmpty() ? 1 : int(handicaps.size());
    const int b = m / n;
    // With twelve handicaps 5 to 16 and three flights, b is 4, giving the flights 4 to 8, 9 to 12
    // and 13 to 16.
    if (b >= 2) {
        // Each flight ends at the handicap of its last member by count.
        auto h = [&](int i) { return handicaps[i - 1]; };
        lower[0] = short(h(1) - 1);
        upper[0] = h(b);
        for (int i = 2; i <= n; ++i) {
            lower[i - 1] = short(upper[i - 2] + 1);
            upper[i - 1] = h(i * b);
            // Repeated handicaps can put a flight's last handicap below its start; the flight then
            // shrinks to that one value.
            if (upper[i - 1] < lower[i - 1]) upper[i - 1] = lower[i - 1];
        }
    } else {
        // Too few handicaps: the fixed scale from -3 to 64.
        lower[0] = -3;
        // Three flights give -3 to 22, 23 to 44 and 45 to 64, using integer division of 67.
        upper[0] = short(67 / n);
        for (int i = 2; i <= n - 1; ++i) {
            lower[i - 1] = short(upper[i - 2] + 1);
            upper[i - 1] = short(i * 67 / n);
        }
        if (n >= 2) {
            lower[n - 1] = short(upper[n - 2] + 1);
            upper[n - 1] = 64;
        }
    }
    return named(FlightsByHandicap, lower, upper);
}

QVector<FlightRange> StablefordFlightRanges(int n)
{
    if (n < 1) return {};
    QVector<short> lower(n, 0), upper(n, 0);
    // Five flights give d 10: 50 to 40, 39 to 29, 28 to 18, 17 to 7, and 6 to -4, whose lower
    // limit is then raised to 0.
    const short d = short(RoundHalfEven(50.0 / n));
    WalkRanges(50, short(50 - d), d, false, upper, lower);
    lower[n - 1] = 0;  // the last flight reaches down to 0 (with one flight, 50 - d is 0 already)
    return named(FlightsByGross, lower, upper);
}

QVector<FlightRange> GrossScoreFlightRanges(int n)
{
    if (n < 1) return {};
    QVector<short> lower(n, 0), upper(n, 0);
    const short d = short(RoundHalfEven(50.0 / n));
    // The first range is 70 wider than the others. Five flights with d 10 give 0 to 80, 81 to 91,
    // 92 to 102, 103 to 113 and 114 to 124.
    WalkRanges(0, short(d + 70), d, true, lower, upper);
    return named(FlightsByGross, lower, upper);
}

QVector<FlightRange> ComputeFlightRanges(int method, int n, bool stableford, const QVector<short>& handicaps)
{
    // One flight, more than kMaxGeneratedFlights, or an unknown method gives no ranges.
    if (n < 2 || n > kMaxGeneratedFlights) return {};
    if (method == FlightsByHandicap) return HandicapFlightRanges(handicaps, n);
    if (method == FlightsByGross) return stableford ? StablefordFlightRanges(n) : GrossScoreFlightRanges(n);
    return {};
}

bool RoundIsOneBall(const QString& tournament, int round)
{
    const QVariant flag = Database::scalar(
        QStringLiteral("SELECT Scramble FROM tblTournamentScoring WHERE TournamentName = ? AND Round = ?"),
        {tournament, round});
    // A missing round or an empty flag counts as not one-ball.
    return flag.isValid() && !flag.isNull() && flag.toInt() != 0;
}

QVector<short> FlightSourceHandicaps(const QString& tournament, int round, bool oneBall)
{
    // A one-ball round's flights follow its teams' handicaps, and any other round's follow its
    // golfers' handicaps. Zero and negative handicaps are left out, and HandicapFlightRanges
    // relies on the ascending order.
    const QString sql = oneBall
        ? QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE TournamentName = ? AND Round = ? "
                         "AND AdjCourseHandicap > 0 ORDER BY AdjCourseHandicap")
        : QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? "
                         "AND AdjCourseHandicap > 0 ORDER BY AdjCourseHandicap");
    QSqlQuery query = Database::exec(sql, {tournament, round});
    QVector<short> handicaps;
    // Rows that FigureOf yields no figure for are skipped.
    while (query.next())
        if (const Figure handicap = FigureOf(query.value(0))) handicaps.append(short(*handicap));
    return handicaps;
}

void ReplaceFlightRanges(const QString& tournament, int method, const QVector<FlightRange>& ranges)
{
    Transaction transaction;
    // Only this method's flights are cleared; flights of the other type stay.
    Database::exec(QStringLiteral("DELETE FROM tblFlights WHERE TournamentName = ? AND FlightType = ?"),
                   {tournament, method});
    // With no ranges, the method's flights are simply removed.
    for (const FlightRange& range : ranges)
        Database::exec(QStringLiteral("INSERT INTO tblFlights (FlightName, LowerLimit, UpperLimit, FlightType, "
                                      "TournamentName) VALUES (?, ?, ?, ?, ?)"),
                       {range.FlightName, range.LowerLimit, range.UpperLimit, method, tournament});
    transaction.commit();
}

bool GenerateFlightRanges(const QString& tournament, int round, int method, int n, bool stableford)
{
    if (n < 2 || n > kMaxGeneratedFlights) return false;
    if (method != FlightsByHandicap && method != FlightsByGross) return false;
    QVector<short> handicaps;
    // Gross flights need no handicaps.
    if (method == FlightsByHandicap)
        handicaps = FlightSourceHandicaps(tournament, round, RoundIsOneBall(tournament, round));
    // The checks above match those in ComputeFlightRanges, so a true return means ranges were
    // stored.
    ReplaceFlightRanges(tournament, method, ComputeFlightRanges(method, n, stableford, handicaps));
    return true;
}

}  // namespace quillmere
