#include "teamscores.h"

#include "data/database.h"
#include "data/textrule.h"
#include "shell/scoringlink.h"
#include "shell/teamscoring.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <functional>
#include <memory>

namespace quillmere {

namespace {

enum class Method { None, Total, Best, ProAm, HeroBum };

struct MethodRule {
    Method method = Method::None;
    int balls = 0;  // the "Best" methods
};

// The methods this pass counts; the one-ball methods and no team scoring give zeros.
MethodRule methodRule(const QString& text)
{
    const TeamScoring method = TeamScoringOf(text);
    switch (method) {
    case TeamScoring::TotalAllGolfers: return {Method::Total, 0};
    case TeamScoring::Best1Ball:
    case TeamScoring::Best2Balls:
    case TeamScoring::Best3Balls:
    case TeamScoring::Best4Balls: return {Method::Best, BestBalls(method)};
    case TeamScoring::ProAm: return {Method::ProAm, 0};
    case TeamScoring::HeroBum: return {Method::HeroBum, 0};
    default: return {};
    }
}

// One value of each member on one hole: a team has a few members, so they stay on the stack.
using HoleValues = QVarLengthArray<int, kMaxTeamMembers>;

// The sum of the `n` best values: the lowest for strokes, the highest for points.
int bestSum(HoleValues& values, int n, bool lowest)
{
    if (lowest) std::sort(values.begin(), values.end());
    else std::sort(values.begin(), values.end(), std::greater<int>());
    int sum = 0;
    for (int i = 0; i < n && i < int(values.size()); ++i) sum += values[i];
    return sum;
}

int lowPlusHigh(const HoleValues& values)
{
    if (values.empty()) return 0;
    if (values.size() == 1) return values.front();
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low + *high;
}

bool played(const MemberCard& m, int h)
{
    return m.gross[h] > 0;
}

bool hasNetBall(const MemberCard& m, int h)
{
    return played(m, h) && m.net[h].has_value();
}

// A member's points of hole h in a points column: a hole not played earns 0; a hole played
// whose points are not known earns nothing that can be counted (empty).
Figure pointsOf(const MemberCard& m, const HoleFigures MemberCard::*column, int h)
{
    if (!played(m, h)) return 0;
    return (m.*column)[h];
}

// The member who holds the "Pro Am" gross ball of hole h: the lowest gross of the members who
// scored the hole; on equal gross the member whose net leaves the most free takes it: one
// without a net ball before one with, else the higher net. -1 when nobody scored it.
int proAmGrossHolder(const std::vector<MemberCard>& members, int h)
{
    const auto takesTie = [h](const MemberCard& c, const MemberCard& held) {
        if (!hasNetBall(c, h)) return hasNetBall(held, h);
        return hasNetBall(held, h) && *c.net[h] > *held.net[h];
    };
    int holder = -1;
    for (int m = 0; m < int(members.size()); ++m) {
        const MemberCard& c = members[m];
        if (!played(c, h)) continue;
        if (holder < 0 || c.gross[h] < members[holder].gross[h] ||
            (c.gross[h] == members[holder].gross[h] && takesTie(c, members[holder])))
            holder = m;
    }
    return holder;
}

// The lowest net ball of hole h of a member other than `holder`; empty when there is none.
Figure proAmNetBall(const std::vector<MemberCard>& members, int h, int holder)
{
    Figure ball;
    for (int m = 0; m < int(members.size()); ++m)
        if (m != holder && hasNetBall(members[m], h) && (!ball || *members[m].net[h] < *ball)) ball = members[m].net[h];
    return ball;
}

// "Pro Am" strokes of hole h: the gross ball plus the lowest net of another member who has a
// net score there (0 when nobody scored the hole; a hole without that net ball has no value).
int proAmStrokes(const std::vector<MemberCard>& members, int h)
{
    const int holder = proAmGrossHolder(members, h);
    if (holder < 0) return 0;
    return members[holder].gross[h] + proAmNetBall(members, h, holder).value_or(0);
}

// How many of the balls played on a hole the method counts: "Hero Bum" counts the worst, which
// any ball may be, so every one.
int countedBalls(const MethodRule& rule, int played)
{
    switch (rule.method) {
    case Method::Total:
    case Method::HeroBum: return played;
    case Method::Best: return std::min(played, rule.balls);
    case Method::ProAm:
    case Method::None: break;
    }
    return 0;
}

// The member who holds the "Pro Am" gross-points ball of hole h: of the members who played it,
// the highest gross points (on equal points the member whose net points leave the most free: one
// without net points before one with, else the lower). Points not known take the ball only from
// points not known; -1 when nobody played the hole.
int proAmPointsHolder(const std::vector<MemberCard>& members, int h)
{
    const auto takesTie = [h](const MemberCard& c, const MemberCard& held) {
        const Figure& mine = c.stablefordNet[h];
        const Figure& theirs = held.stablefordNet[h];
        if (!mine) return theirs.has_value();
        return theirs && *mine < *theirs;
    };
    int holder = -1;
    for (int m = 0; m < int(members.size()); ++m) {
        const MemberCard& c = members[m];
        if (!played(c, h)) continue;
        if (holder < 0) {
            holder = m;
            continue;
        }
        const Figure& mine = c.stablefordGross[h];
        const Figure& held = members[holder].stablefordGross[h];
        if (!mine) continue;
        if (!held || *mine > *held || (*mine == *held && takesTie(c, members[holder]))) holder = m;
    }
    return holder;
}

// The highest net points of hole h of a member other than `holder` who played it; empty when
// there are none.
Figure proAmNetPointsBall(const std::vector<MemberCard>& members, int h, int holder)
{
    Figure ball;
    for (int m = 0; m < int(members.size()); ++m) {
        if (m == holder || !played(members[m], h)) continue;
        const Figure& p = members[m].stablefordNet[h];
        if (p && (!ball || *p > *ball)) ball = p;
    }
    return ball;
}

// "Pro Am" points of hole h: the gross-points ball plus the net-points ball of another member.
// Points not known count nothing here; KnownOfTeamCard says whether the hole has its value.
int proAmPoints(const std::vector<MemberCard>& members, int h)
{
    const int holder = proAmPointsHolder(members, h);
    if (holder < 0) return 0;
    return members[size_t(holder)].stablefordGross[h].value_or(0) + proAmNetPointsBall(members, h, holder).value_or(0);
}

// Whether the "Pro Am" points of a hole played are known: every member who played it has his
// gross points (any of them may hold the points ball), and a member other than the holder
// played it with his net points.
bool proAmPointsKnown(const std::vector<MemberCard>& members, int h)
{
    for (const MemberCard& m : members)
        if (played(m, h) && !m.stablefordGross[h]) return false;
    const int holder = proAmPointsHolder(members, h);
    return holder >= 0 && proAmNetPointsBall(members, h, holder).has_value();
}

// The team value of one hole in one column: the members' known values (in the stroke columns
// only the balls played there), counted by the method.
int columnValue(const MethodRule& rule, const std::vector<MemberCard>& members, int h, bool strokes,
                const std::function<Figure(const MemberCard&)>& valueOf)
{
    HoleValues values;
    for (const MemberCard& m : members) {
        if (strokes && !played(m, h)) continue;  // no ball
        if (const Figure v = valueOf(m)) values.push_back(*v);
    }
    switch (rule.method) {
    case Method::Total:
        return bestSum(values, int(values.size()), strokes);
    case Method::Best:
        return bestSum(values, rule.balls, strokes);
    case Method::HeroBum:
        return members.size() < 2 ? 0 : lowPlusHigh(values);
    case Method::ProAm:
    case Method::None:
        break;
    }
    return 0;
}

// The team card of the members by the method, what it does not know (`known`, as
// KnownOfTeamCard says) counting 0.
CardFigures teamCard(const std::vector<MemberCard>& members, const QString& teamScoringMethod,
                     const TeamCardKnown& known)
{
    const MethodRule rule = methodRule(teamScoringMethod);
    CardFigures card;
    for (int h = 0; h < 18; ++h) {
        if (rule.method == Method::ProAm) {
            card.gross[h] = card.net[h] = proAmStrokes(members, h);
            card.stablefordGross[h] = card.stablefordNet[h] = proAmPoints(members, h);
        } else {
            card.gross[h] = columnValue(rule, members, h, true, [h](const MemberCard& m) { return Figure(m.gross[h]); });
            card.net[h] = columnValue(rule, members, h, true, [h](const MemberCard& m) { return m.net[h]; });
            card.stablefordGross[h] = columnValue(rule, members, h, false, [h](const MemberCard& m) {
                return pointsOf(m, &MemberCard::stablefordGross, h);
            });
            card.stablefordNet[h] = columnValue(rule, members, h, false, [h](const MemberCard& m) {
                return pointsOf(m, &MemberCard::stablefordNet, h);
            });
        }
        // What is not known counts nothing in the sums.
        for (const auto& [row, has] : {std::pair{&card.gross, &known.gross}, {&card.net, &known.net},
                                       {&card.stablefordGross, &known.stablefordGross},
                                       {&card.stablefordNet, &known.stablefordNet}})
            if (!has->holes[size_t(h)]) (*row)[size_t(h)] = 0;
    }
    CalcNetScore(card);
    return card;
}

}  // namespace

CardFigures CalcTeamCard(const std::vector<MemberCard>& members, const QString& teamScoringMethod)
{
    return teamCard(members, teamScoringMethod, KnownOfTeamCard(members, teamScoringMethod));
}

TeamCardKnown KnownOfTeamCard(const std::vector<MemberCard>& members, const QString& teamScoringMethod)
{
    const MethodRule rule = methodRule(teamScoringMethod);
    TeamCardKnown known;
    TeamRowKnown* const rows[] = {&known.gross, &known.net, &known.stablefordGross, &known.stablefordNet};
    for (TeamRowKnown* row : rows) row->holes.fill(true);
    if (rule.method == Method::None) return known;
    // The holes played without all the balls a row counts.
    std::array<bool, 18> shortOfANetBall{}, shortOfPoints{};
    for (int h = 0; h < 18; ++h) {
        const auto count = [&](auto has) {
            return int(std::count_if(members.begin(), members.end(), has));
        };
        const int balls = count([h](const MemberCard& m) { return played(m, h); });
        if (rule.method == Method::ProAm) {
            const int holder = proAmGrossHolder(members, h);
            const bool netBall = proAmNetBall(members, h, holder).has_value();
            known.gross.holes[h] = holder < 0 || netBall;
            known.net.holes[h] = holder >= 0 && netBall;
            shortOfANetBall[h] = holder >= 0 && !netBall;
            const bool points = balls > 0 && proAmPointsKnown(members, h);
            known.stablefordGross.holes[h] = balls == 0 || points;
            known.stablefordNet.holes[h] = points;
            shortOfPoints[h] = balls > 0 && !points;
        } else {
            const int counted = countedBalls(rule, balls);
            const int netBalls = count([h](const MemberCard& m) { return hasNetBall(m, h); });
            const int pointsBalls = count([h](const MemberCard& m) { return played(m, h) && m.stablefordGross[h]; });
            known.net.holes[h] = known.stablefordNet.holes[h] = netBalls > 0 && netBalls >= counted;
            known.stablefordGross.holes[h] = pointsBalls >= counted;
            shortOfANetBall[h] = balls > 0 && !known.net.holes[h];
            shortOfPoints[h] = !known.stablefordGross.holes[h];
        }
    }
    // A row's sums: none where a hole played is short of a ball the row counts; the net rows
    // also need a net on some hole.
    const auto sums = [](TeamRowKnown& row, const std::array<bool, 18>& shortOf, bool needsAHole) {
        const auto whole = [&](int from, int to) {
            return std::none_of(shortOf.begin() + from, shortOf.begin() + to, [](bool b) { return b; });
        };
        const bool any = !needsAHole || std::any_of(row.holes.begin(), row.holes.end(), [](bool b) { return b; });
        row.out = any && whole(0, 9);
        row.in = any && whole(9, 18);
    };
    if (rule.method == Method::ProAm) sums(known.gross, shortOfANetBall, false);
    sums(known.net, shortOfANetBall, true);
    sums(known.stablefordGross, shortOfPoints, false);
    sums(known.stablefordNet, rule.method == Method::ProAm ? shortOfPoints : shortOfANetBall, true);
    return known;
}

namespace {

QStringList holeColumns()
{
    return CardHoleColumns();
}

// The members' cards with their golfers' handicap methods (cards of golfers of the tournament only).
const QString& memberSql()
{
    static const QString sql = [] {
        QStringList columns;
        for (const QString& name : holeColumns()) columns << QStringLiteral("rs.") + name;
        return QStringLiteral("SELECT %1, rs.GolfersName, p.HandicapMethod, rs.NetScoreTotal, rs.AdjCourseHandicap "
                              "FROM tblRoundScores rs "
                              "JOIN tblPlayer p ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
                              "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? AND rs.Team = ? AND rs.GrossScoreTotal > 0")
            .arg(columns.join(QStringLiteral(", ")));
    }();
    return sql;
}

}  // namespace

const QString& CardFiguresSetList()
{
    static const QString sets = [] {
        QStringList sets;
        for (const QString& name : CardHoleColumns() + CardSumColumns()) sets << name + QStringLiteral(" = ?");
        return sets.join(QStringLiteral(", "));
    }();
    return sets;
}

void AppendCardFiguresValues(QVariantList& values, const CardFigures& card, bool withNet, const TeamCardKnown* known)
{
    // In the order of CardFiguresSetList: the four rows' holes, then their sums. The net rows
    // of a card without its net are empty, and so is whatever a team card does not know.
    TeamCardKnown k = known ? *known : TeamCardKnown{};
    if (!known)
        for (TeamRowKnown* row : {&k.gross, &k.net, &k.stablefordGross, &k.stablefordNet}) row->holes.fill(true);
    if (!withNet)
        for (TeamRowKnown* row : {&k.net, &k.stablefordNet}) *row = TeamRowKnown{{}, false, false};
    const std::pair<const Holes*, const TeamRowKnown*> rows[] = {
        {&card.gross, &k.gross}, {&card.net, &k.net}, {&card.stablefordGross, &k.stablefordGross},
        {&card.stablefordNet, &k.stablefordNet}};
    const std::pair<const Sums*, const TeamRowKnown*> sums[] = {
        {&card.grossSums, &k.gross}, {&card.netSums, &k.net}, {&card.stablefordGrossSums, &k.stablefordGross},
        {&card.stablefordNetSums, &k.stablefordNet}};
    // Each value is made where it lies in the list, as a 64-bit number (what the engine stores):
    // a pass writes this many for every card, and a value made aside and moved in costs more
    // than the rest of its way to the statement.
    const qsizetype start = values.size();
    values.resize(start + kCardFigureCount);
    QVariant* out = values.data() + start;
    const auto append = [&out](bool has, int figure) {
        if (has) {
            std::destroy_at(out);
            std::construct_at(out, qlonglong(figure));
        }
        ++out;
    };
    for (const auto& [holes, has] : rows)
        for (int h = 0; h < 18; ++h) append(has->holes[size_t(h)], (*holes)[h]);
    for (const auto& [s, has] : sums) {
        append(has->out, s->out);
        append(has->in, s->in);
        append(has->out && has->in, s->total);
    }
}

void AppendStoredFiguresValues(QVariantList& values, const StoredCardFigures& card)
{
    for (const HoleFigures* holes : {&card.gross, &card.net, &card.stablefordGross, &card.stablefordNet})
        for (const Figure& v : *holes) values << StoredValue(v);
    for (const StoredSums* s : {&card.grossSums, &card.netSums, &card.stablefordGrossSums, &card.stablefordNetSums})
        values << StoredValue(s->out) << StoredValue(s->in) << StoredValue(s->total);
}

namespace {

void writeTeamCard(const QString& tournament, int round, int team, const QVariantList& figures)
{
    static const QString sql =
        QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? AND Team = ?")
            .arg(CardFiguresSetList());
    CachedStatement update(sql);
    QVariantList values = figures;
    values << tournament << round << team;
    if (update.exec(values).numRowsAffected() != 1)
        throw NoCurrentRecordError();
}

}  // namespace

void WriteTeamCardFigures(const QString& tournament, int round, int team, const CardFigures& card,
                          const TeamCardKnown* known)
{
    QVariantList values;
    values.reserve(kCardFigureCount + 3);
    AppendCardFiguresValues(values, card, true, known);
    writeTeamCard(tournament, round, team, values);
}

void WriteTeamCardFigures(const QString& tournament, int round, int team, const StoredCardFigures& card)
{
    QVariantList values;
    values.reserve(kCardFigureCount + 3);
    AppendStoredFiguresValues(values, card);
    writeTeamCard(tournament, round, team, values);
}

void CalcTeamScores(int iTeam, int iRound, const QString& strTeamScoringMethod)
{
    CalcTeamScores(iTeam, iRound, strTeamScoringMethod, Context().CurrentTournament);
}

void CalcTeamScores(int iTeam, int iRound, const QString& strTeamScoringMethod, const QString& tournament, bool withNet)
{
    // The members in the order of their names.
    std::vector<std::pair<QString, MemberCard>> named;
    bool memberWithoutHandicap = false;
    {
        CachedStatement rows(memberSql());
        rows.exec({tournament, iRound, iTeam});
        while (rows.next()) {
            MemberCard m;
            // A hole's score as typed: empty or 0 is a hole not played.
            for (int h = 0; h < 18; ++h) m.gross[h] = StoredNumber(rows.value(h));
            const Figure adjHdcp = FigureOf(rows.value(75));
            // A card without a net ball (no handicap, a one-day card without its one-day
            // handicap) has no net and no net points on any hole.
            const bool netBall = CardHasNet(rows.value(73).toString(), m.gross, adjHdcp, FigureOf(rows.value(74)));
            for (int h = 0; h < 18; ++h) {
                m.stablefordGross[h] = FigureOf(rows.value(36 + h));
                if (!netBall) continue;
                m.net[h] = FigureOf(rows.value(18 + h));
                m.stablefordNet[h] = FigureOf(rows.value(54 + h));
            }
            if (!adjHdcp) memberWithoutHandicap = true;
            named.emplace_back(rows.value(72).toString(), m);
        }
    }
    if (int(named.size()) > kMaxTeamMembers)
        throw CardCannotBeWorkedOut(QStringLiteral("has more than %1 members with scores").arg(kMaxTeamMembers),
                                    QStringLiteral("take a member out of the team in the Pairings/Teams screen"));
    // A member who played without his handicap (his card could not be worked out) is named.
    if (withNet && memberWithoutHandicap)
        throw CardCannotBeWorkedOut(QStringLiteral("has a member whose card could not be worked out"),
                                    QStringLiteral("put right what that card lacks"));
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        return CompareNames(a.first, b.first) < 0;
    });
    std::vector<MemberCard> members;
    for (const auto& n : named) members.push_back(n.second);

    // Without team scoring the card is all zeros, as it has always been; otherwise what the
    // team is short of is empty. A member whose card could not be worked out has no net ball,
    // as a one-day card not complete: the holes that need it have no net (in Pro Am no value).
    const TeamCardKnown known = KnownOfTeamCard(members, strTeamScoringMethod);
    const CardFigures card = teamCard(members, strTeamScoringMethod, known);

    Transaction transaction;
    WriteTeamCardFigures(tournament, iRound, iTeam, card, &known);
    transaction.commit();
}

}  // namespace quillmere
