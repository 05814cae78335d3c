#include "handicap.h"

#include "data/database.h"
#include "data/figure.h"
#include "shell/tournamentcontext.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere {

namespace {

// Rounds numerator / denominator (denominator > 0) to a whole number: half up when
// `halfUp`, otherwise the magnitude half up and the sign put back.
long long roundQuotient(long long numerator, long long denominator, bool halfUp)
{
    if (halfUp) return FloorDiv(2 * numerator + denominator, 2 * denominator);
    return -FloorDiv(2 * std::llabs(numerator) + denominator, 2 * denominator);
}

}  // namespace

long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int CheckInt16(long long value)
{
    if (value < -32768 || value > 32767) throw DbError(DbError::Other, QStringLiteral("Overflow"));
    return int(value);
}

int Tenths(double value)
{
    return int(std::llround(value * 10.0));
}

int CalcCourseHdcp(double index, int slope, double rating, int par, bool slopeMethod, bool adjustHdcp)
{
    if (!slopeMethod) return CalcCourseHdcp(index);
    const long long i10 = Tenths(index);
    // x = I x S / 113 + (R - P) = X / 1130, all in whole numbers.
    long long x = i10 * slope;
    if (adjustHdcp) x += 113LL * (Tenths(rating) - 10LL * par);
    if (i10 > 0) return CheckInt16(roundQuotient(x, 1130, true));
    return CheckInt16(-FloorDiv(-2 * x + 1130, 2260));
}

int CalcCourseHdcp(double index)
{
    const long long i10 = Tenths(index);
    return CheckInt16(roundQuotient(i10, 10, i10 > 0));
}

int ApplyHdcpAllowance(int courseHdcp, int percent, std::optional<int> maxHdcp, std::optional<int> minHdcp,
                       HdcpVariant variant, double index)
{
    const long long product = CheckInt16(courseHdcp) * (long long)percent;  // 32 bits at most
    const bool halfUp = variant == HdcpVariant::Card ? (Tenths(index) > 0 || courseHdcp > 0) : courseHdcp > 0;
    long long adjusted = roundQuotient(product, 100, halfUp);
    if (variant == HdcpVariant::Card) {
        if (minHdcp && adjusted < *minHdcp) adjusted = *minHdcp;
        if (maxHdcp && adjusted > *maxHdcp) adjusted = *maxHdcp;
    } else {
        if (maxHdcp && adjusted > *maxHdcp) adjusted = *maxHdcp;
        if (minHdcp && adjusted < *minHdcp) adjusted = *minHdcp;
    }
    return CheckInt16(adjusted);
}

bool IsOneDayMethod(const QString& handicapMethod)
{
    return handicapMethod == QLatin1String("Worst Holes") || handicapMethod == QLatin1String("Peoria");
}

CourseHdcps CalcCardHdcps(double index, int slope, double rating, int par, int percent, std::optional<int> maxHdcp,
                          std::optional<int> minHdcp, bool slopeMethod, bool adjustHdcp)
{
    CourseHdcps result;
    result.course = CalcCourseHdcp(index, slope, rating, par, slopeMethod, adjustHdcp);
    result.adjusted = ApplyHdcpAllowance(result.course, percent, maxHdcp, minHdcp, HdcpVariant::Card, index);
    return result;
}

int TeamHdcp(long long sum, int members)
{
    if (members <= 0) return 0;
    return CheckInt16(FloorDiv(2 * sum + members, 2LL * members));
}

Figure GroupHandicap(const std::vector<Figure>& handicaps, int (*rounded)(long long sum, int count))
{
    long long sum = 0;
    for (const Figure& h : handicaps) {
        if (!h) return std::nullopt;
        sum += *h;
    }
    return handicaps.empty() ? 0 : rounded(sum, int(handicaps.size()));
}

namespace {

struct TeamMembers {
    int count = 0;
    Figure sum = 0;  // of the members' AdjCourseHandicap: empty when one has none
};

// The golfers of one round's teams, by round and team; golfers without a team are in none.
QHash<QPair<int, int>, TeamMembers> teamMembers(const QString& tournament, int round)
{
    QHash<QPair<int, int>, TeamMembers> teams;
    CachedStatement members(
        QStringLiteral("SELECT RoundNumber, Team, count(*), "
                       "CASE WHEN count(AdjCourseHandicap) = count(*) THEN sum(AdjCourseHandicap) END "
                       "FROM tblRoundScores WHERE TournamentName = ? AND Team <> 0 AND RoundNumber = ? "
                       "GROUP BY RoundNumber, Team"));
    members.exec({tournament, round});
    while (members.next()) {
        teams.insert({StoredNumber(members.value(0)), StoredNumber(members.value(1))},
                     {StoredNumber(members.value(2)), FigureOf(members.value(3))});
    }
    return teams;
}

}  // namespace

void CalcRoundTeamHdcps(const QString& tournament, int round, bool oneBall, const std::vector<int>& teamsMoved)
{
    const QHash<QPair<int, int>, TeamMembers> teams = teamMembers(tournament, round);
    struct Row {
        int team = 0;
        Figure handicap;
        Figure adjusted;
        Figure members;
        bool typed = false;
    };
    std::vector<Row> rows;
    {
        CachedStatement q(QStringLiteral("SELECT Team, Handicap, AdjCourseHandicap, NumOfMembers, HandicapTyped "
                                         "FROM tblTeam WHERE TournamentName = ? AND Round = ?"));
        q.exec({tournament, round});
        while (q.next())
            rows.push_back({StoredNumber(q.value(0)), FigureOf(q.value(1)), FigureOf(q.value(2)), FigureOf(q.value(3)),
                            StoredNumber(q.value(4)) != 0});
    }
    Transaction transaction;
    CachedStatement all(QStringLiteral("UPDATE tblTeam SET Handicap = ?, AdjCourseHandicap = ?, NumOfMembers = ?, "
                                       "HandicapTyped = 0 WHERE TournamentName = ? AND Round = ? AND Team = ?"));
    CachedStatement keep(QStringLiteral("UPDATE tblTeam SET Handicap = ?, NumOfMembers = ? "
                                        "WHERE TournamentName = ? AND Round = ? AND Team = ?"));
    for (const Row& row : rows) {
        const TeamMembers m = row.team == 0 ? TeamMembers() : teams.value({round, row.team});
        // A member whose card could not be worked out has no handicap: the team's average is
        // not known either, and is stored empty (never counted as if the member played off 0).
        // A one-ball team without members plays no ball of its own: it has no handicap.
        const bool noBall = oneBall && m.count == 0;
        Figure value;
        if (m.sum && !noBall) value = TeamHdcp(*m.sum, m.count);
        // A handicap typed for the team stays in a one-ball round while its members do;
        // Handicap follows the members all the same. Anywhere else, or once a member has
        // changed, the team plays off its members' average and is no longer typed.
        const bool typed = oneBall && !noBall && row.typed && row.adjusted &&
                           std::find(teamsMoved.begin(), teamsMoved.end(), row.team) == teamsMoved.end();
        if (typed) {
            if (row.handicap != value || row.members != Figure(m.count))
                keep.exec({StoredValue(value), m.count, tournament, round, row.team});
            continue;
        }
        if (row.handicap != value || row.adjusted != value || row.members != Figure(m.count) || row.typed)
            all.exec({StoredValue(value), StoredValue(value), m.count, tournament, round, row.team});
    }
    transaction.commit();
}

}  // namespace quillmere
