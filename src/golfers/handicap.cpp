#include "handicap.h"

#include "data/database.h"
#include "shell/tournamentcontext.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere {

namespace {

DbError noCurrentRecord()
{
    return NoCurrentRecordError();
}

QVariant required(const QVariant& v, const char* field)
{
    return RequiredValue(v, field);
}

std::optional<int> limit(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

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

void CalcGolferRoundHdcps(const QString& golfersName)
{
    CalcGolferRoundHdcps(golfersName, Context());
}

void CalcGolferRoundHdcps(const QString& golfersName, const TournamentContext& context, RoundRows rowsWanted)
{
    const QString& tournament = context.CurrentTournament;
    const int rounds = context.NumOfRounds;

    bool playerFound = false;
    QVariant handicap;
    bool mens = false;
    bool oneDay = false;
    {
        CachedStatement player(QStringLiteral(
            "SELECT Handicap, MensLadies, HandicapMethod FROM tblPlayer WHERE TournamentName = ? AND GolfersName = ?"));
        player.exec({tournament, golfersName});
        playerFound = player.next();
        handicap = playerFound ? player.value(0) : QVariant();
        mens = playerFound && player.value(1).toString() == QLatin1String("Mens");
        const QString method = playerFound ? player.value(2).toString() : QString();
        oneDay = IsOneDayMethod(method);
    }
    if (!playerFound) throw noCurrentRecord();
    const double index = required(handicap, "Handicap").toDouble();

    std::vector<int> course(rounds + 1, 0);
    std::vector<bool> found(rounds + 1, true);
    if (context.SlopeMethod) {
        // Each round's tee row on that round's course, and the course's par for the golfer's sex.
        static const QString kSql = QStringLiteral(
            "SELECT rs.RoundNumber, tc.TeeNumber, tc.%1Slope, tc.%1Rating, ch.CourseName, ch.ParTotal "
            "FROM tblRoundScores rs "
            "LEFT JOIN tblTournamentScoring ts ON ts.TournamentName = rs.TournamentName AND ts.Round = rs.RoundNumber "
            "LEFT JOIN tblTeeColour tc ON tc.CourseName = ts.CourseName AND tc.TeeNumber = rs.TeeColour "
            "LEFT JOIN tblCourseHoles ch ON ch.CourseName = ts.CourseName AND ch.[Mens/Ladies] = ? "
            "WHERE rs.TournamentName = ? AND rs.GolfersName = ? AND rs.RoundNumber BETWEEN 1 AND ?");
        static const QString kMens = kSql.arg(QLatin1String("Mens"));
        static const QString kLadies = kSql.arg(QLatin1String("Ladies"));
        const QString sex = mens ? QStringLiteral("Mens") : QStringLiteral("Ladies");
        std::vector<QVariantList> rows;
        {
            CachedStatement tees(mens ? kMens : kLadies);
            tees.exec({sex, tournament, golfersName, rounds});
            while (tees.next())
                rows.push_back({tees.value(0), tees.value(1), tees.value(2), tees.value(3), tees.value(4), tees.value(5)});
        }
        std::fill(found.begin(), found.end(), false);
        for (const QVariantList& row : rows) {
            const int r = row[0].toInt();
            if (row[1].isNull() || row[4].isNull()) throw noCurrentRecord();
            const int slope = int(std::lround(required(row[2], "Slope").toDouble()));
            const double rating = required(row[3], "Rating").toDouble();
            const int par = required(row[5], "ParTotal").toInt();
            course[r] = CalcCourseHdcp(index, slope, rating, par, true, context.AdjustHDCP);
            found[r] = true;
        }
        if (rowsWanted == RoundRows::Every)
            for (int r = 1; r <= rounds; ++r)
                if (!found[r]) throw noCurrentRecord();
    } else {
        const int value = CalcCourseHdcp(index);
        for (int r = 1; r <= rounds; ++r) course[r] = value;
    }

    bool settingsFound = false;
    QVariantList limits;
    {
        CachedStatement settings(QStringLiteral(
            "SELECT MaxHandicap, MinHandicap, HandicapPercent FROM tblTournament WHERE TournamentName = ?"));
        settings.exec({tournament});
        settingsFound = settings.next();
        if (settingsFound) limits = {settings.value(0), settings.value(1), settings.value(2)};
    }
    if (!settingsFound) throw noCurrentRecord();
    const std::optional<int> maxHdcp = limit(limits[0]);
    const std::optional<int> minHdcp = limit(limits[1]);
    const int percent = required(limits[2], "HandicapPercent").toInt();

    std::vector<int> adjusted(rounds + 1, 0);
    for (int r = 1; r <= rounds; ++r) adjusted[r] = ApplyHdcpAllowance(course[r], percent, maxHdcp, minHdcp);

    // A complete card of a one-day method plays off the handicap worked out from its scores:
    // that card keeps the handicaps it has.
    std::vector<bool> workedOut(rounds + 1, false);
    if (oneDay) {
        static const QString kComplete = [] {
            QStringList holes;
            for (int n = 1; n <= 18; ++n) holes << QStringLiteral("coalesce(Hole%1Score, 0) <> 0").arg(n);
            return QStringLiteral("SELECT RoundNumber FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = ? AND ") +
                   holes.join(QStringLiteral(" AND "));
        }();
        CachedStatement complete(kComplete);
        complete.exec({tournament, golfersName});
        while (complete.next()) {
            const int r = complete.value(0).toInt();
            if (r >= 1 && r <= rounds) workedOut[r] = true;
        }
    }

    Transaction transaction;
    CachedStatement update(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ? "
                                          "WHERE TournamentName = ? AND GolfersName = ? AND RoundNumber = ?"));
    for (int r = 1; r <= rounds; ++r) {
        if (!found[r] || workedOut[r]) continue;
        const int written = update.exec({course[r], adjusted[r], tournament, golfersName, r}).numRowsAffected();
        if (written != 1 && rowsWanted == RoundRows::Every) throw noCurrentRecord();
    }
    transaction.commit();
}

int TeamHdcp(long long sum, int members)
{
    if (members <= 0) return 0;
    return CheckInt16(FloorDiv(2 * sum + members, 2LL * members));
}

void CalcTeamHdcp()
{
    CalcTeamHdcp(Context());
}

namespace {

struct TeamMembers {
    int count = 0;
    long long sum = 0;
    bool handicapMissing = false;  // a member without an AdjCourseHandicap
};

// The golfers of the tournament's teams (of one round's teams when `round` is given), by round
// and team; golfers without a team are in none.
QHash<QPair<int, int>, TeamMembers> teamMembers(const QString& tournament, const QVariant& round = {})
{
    static const QString kSql =
        QStringLiteral("SELECT RoundNumber, Team, count(*), count(AdjCourseHandicap), sum(AdjCourseHandicap) "
                       "FROM tblRoundScores WHERE TournamentName = ? AND Team <> 0%1 GROUP BY RoundNumber, Team");
    static const QString kAll = kSql.arg(QString());
    static const QString kRound = kSql.arg(QStringLiteral(" AND RoundNumber = ?"));
    QHash<QPair<int, int>, TeamMembers> teams;
    CachedStatement members(round.isValid() ? kRound : kAll);
    members.exec(round.isValid() ? QVariantList{tournament, round} : QVariantList{tournament});
    while (members.next()) {
        const int count = members.value(2).toInt();
        teams.insert({members.value(0).toInt(), members.value(1).toInt()},
                     {count, members.value(4).toLongLong(), members.value(3).toInt() != count});
    }
    return teams;
}

void requireHandicaps(const TeamMembers& members)
{
    if (members.handicapMissing) throw DbError(DbError::Other, QStringLiteral("Invalid use of Null (AdjCourseHandicap)."));
}

void writeTeamHdcps(const QString& tournament, const std::vector<QPair<int, int>>& keys,
                    const QHash<QPair<int, int>, TeamMembers>& teams)
{
    CachedStatement update(QStringLiteral("UPDATE tblTeam SET Handicap = ?, AdjCourseHandicap = ?, NumOfMembers = ? "
                                          "WHERE TournamentName = ? AND Round = ? AND Team = ?"));
    for (const auto& key : keys) {
        const TeamMembers m = key.second == 0 ? TeamMembers() : teams.value(key);
        const int value = TeamHdcp(m.sum, m.count);
        update.exec({value, value, m.count, tournament, key.first, key.second});
    }
}

}  // namespace

void CalcTeamHdcp(const TournamentContext& context)
{
    const QString& tournament = context.CurrentTournament;
    const QHash<QPair<int, int>, TeamMembers> teams = teamMembers(tournament);
    for (const TeamMembers& members : teams) requireHandicaps(members);
    std::vector<QPair<int, int>> keys;
    {
        QSqlQuery rows = Database::exec(QStringLiteral("SELECT Round, Team FROM tblTeam WHERE TournamentName = ?"),
                                        {tournament});
        while (rows.next()) keys.push_back({rows.value(0).toInt(), rows.value(1).toInt()});
    }
    Transaction transaction;
    writeTeamHdcps(tournament, keys, teams);
    transaction.commit();
}

void CalcTeamHdcp(const TournamentContext& context, const std::vector<QPair<int, int>>& roundTeams)
{
    const QString& tournament = context.CurrentTournament;
    std::vector<QPair<int, int>> keys;
    std::vector<int> rounds;
    QHash<QPair<int, int>, TeamMembers> teams;
    for (const auto& key : roundTeams) {
        if (key.second == 0 || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        // All teams of a round are counted at once.
        if (std::find(rounds.begin(), rounds.end(), key.first) != rounds.end()) continue;
        rounds.push_back(key.first);
        teams.insert(teamMembers(tournament, key.first));
    }
    for (const auto& key : keys) requireHandicaps(teams.value(key));
    Transaction transaction;
    writeTeamHdcps(tournament, keys, teams);
    transaction.commit();
}

void CalcRoundTeamHdcps(const QString& tournament, int round, bool oneBall, const std::vector<int>& teamsMoved)
{
    const QHash<QPair<int, int>, TeamMembers> teams = teamMembers(tournament, round);
    struct Row {
        int team = 0;
        QVariant handicap;
        QVariant adjusted;
        QVariant members;
    };
    std::vector<Row> rows;
    {
        CachedStatement q(QStringLiteral("SELECT Team, Handicap, AdjCourseHandicap, NumOfMembers FROM tblTeam "
                                         "WHERE TournamentName = ? AND Round = ?"));
        q.exec({tournament, round});
        while (q.next()) rows.push_back({q.value(0).toInt(), q.value(1), q.value(2), q.value(3)});
    }
    Transaction transaction;
    CachedStatement all(QStringLiteral("UPDATE tblTeam SET Handicap = ?, AdjCourseHandicap = ?, NumOfMembers = ? "
                                       "WHERE TournamentName = ? AND Round = ? AND Team = ?"));
    CachedStatement keep(QStringLiteral("UPDATE tblTeam SET Handicap = ?, NumOfMembers = ? "
                                        "WHERE TournamentName = ? AND Round = ? AND Team = ?"));
    for (const Row& row : rows) {
        const TeamMembers m = row.team == 0 ? TeamMembers() : teams.value({round, row.team});
        requireHandicaps(m);
        const int value = TeamHdcp(m.sum, m.count);
        // A handicap typed for the team (its card's AdjCourseHandicap made other than the
        // members' average kept in Handicap) stays in a one-ball round while its members do;
        // Handicap follows the members all the same.
        const bool typed = oneBall && !row.adjusted.isNull() && row.adjusted != row.handicap &&
                           std::find(teamsMoved.begin(), teamsMoved.end(), row.team) == teamsMoved.end();
        if (typed) {
            if (row.handicap != QVariant(value) || row.members != QVariant(m.count))
                keep.exec({value, m.count, tournament, round, row.team});
            continue;
        }
        if (row.handicap != QVariant(value) || row.adjusted != QVariant(value) || row.members != QVariant(m.count))
            all.exec({value, value, m.count, tournament, round, row.team});
    }
    transaction.commit();
}

}  // namespace quillmere
