#include "generators.h"

#include "data/cardstate.h"
#include "data/database.h"
#include "data/textrule.h"
#include "golfers/handicap.h"
#include "pairings/cartletters.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"
#include "platform/services.h"
#include "shell/helpers.h"
#include "shell/scoredrounds.h"
#include "shell/tournamentcontext.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

const char* const kPairingsTitle = "Team and Pairings Editor";

std::optional<quint32> g_fixedSeed;

bool isSex(const RoundGolfer& g, const char* sex)
{
    return g.mensLadies.compare(QLatin1String(sex), Qt::CaseInsensitive) == 0;
}

// The golfers of each pass: one pass over all, or the ladies and then the men.
std::vector<std::vector<RoundGolfer*>> passes(std::vector<RoundGolfer>& golfers, bool separate)
{
    std::vector<std::vector<RoundGolfer*>> result;
    if (!separate) {
        result.emplace_back();
        for (RoundGolfer& g : golfers) result.back().push_back(&g);
        return result;
    }
    for (const char* sex : {"Ladies", "Mens"}) {
        result.emplace_back();
        for (RoundGolfer& g : golfers)
            if (isSex(g, sex)) result.back().push_back(&g);
    }
    return result;
}

int groupsFor(int golfers, int perGroup)
{
    return perGroup > 0 ? (golfers + perGroup - 1) / perGroup : 0;
}

// A key from 1 to 100 for each golfer, in the order given.
void drawKeys(const std::vector<RoundGolfer*>& pass, QRandomGenerator& draw)
{
    for (RoundGolfer* g : pass) g->drawKey = std::floor(draw.generateDouble() * 100 + 1);
}

// The pass in the order of its keys (equal keys keep the name order).
template <class Key>
void sortBy(std::vector<RoundGolfer*>& pass, Key key, bool descending = false)
{
    std::stable_sort(pass.begin(), pass.end(), [&](const RoundGolfer* a, const RoundGolfer* b) {
        return descending ? key(b) < key(a) : key(a) < key(b);
    });
}

double drawKeyOf(const RoundGolfer* g)
{
    return g->drawKey.toDouble();
}

// The pass in the order of a figure; a golfer whose figure is not known (the caller refuses such
// a round) comes after every known one, never ranked as 0.
void sortKnownFirst(std::vector<RoundGolfer*>& pass, Figure RoundGolfer::*figure, bool descending)
{
    std::stable_sort(pass.begin(), pass.end(), [&](const RoundGolfer* a, const RoundGolfer* b) {
        const Figure& x = a->*figure;
        const Figure& y = b->*figure;
        if (x.has_value() != y.has_value()) return x.has_value();
        if (!x) return false;
        return descending ? *y < *x : *x < *y;
    });
}

// Whether golfer a ranks ahead of golfer b over the earlier rounds, as the boards over those
// rounds rank them: more rounds played first, then the better total (fewer strokes, more
// points); a total not known (the caller refuses such a round) after the known ones.
bool ranksAhead(const RoundGolfer* a, const RoundGolfer* b, bool points)
{
    if (a->earlierRounds != b->earlierRounds) return a->earlierRounds > b->earlierRounds;
    const Figure& x = a->earlierTotal;
    const Figure& y = b->earlierTotal;
    if (x.has_value() != y.has_value()) return x.has_value();
    if (!x) return false;
    return points ? *x > *y : *x < *y;
}

// The pass in the order of the golfers' ranking over the earlier rounds, listed from its head
// (the best first: strokes ascending, points descending) or from its tail (the worst first:
// strokes descending, points ascending), so that a golfer who played fewer of the rounds goes
// out with the tail of the field in either direction, never with the leaders. Equal golfers keep
// the name order either way.
void sortByEarlierTotals(std::vector<RoundGolfer*>& pass, bool points, bool descending)
{
    const bool fromTail = descending != points;
    std::stable_sort(pass.begin(), pass.end(), [&](const RoundGolfer* a, const RoundGolfer* b) {
        return fromTail ? ranksAhead(b, a, points) : ranksAhead(a, b, points);
    });
}

}  // namespace

GeneratorRound CurrentGeneratorRound()
{
    const TournamentContext& c = Context();
    return {c.CurrentTournament, c.CurrentRound, c.GolfersPerGroup, c.GolfersPerTeam, c.StablefordScoring, c.Scramble,
            c.TeamScoringMethod};
}

QRandomGenerator NewDraw()
{
    if (g_fixedSeed) return QRandomGenerator(*g_fixedSeed);
    return QRandomGenerator(quint32(QDateTime::currentMSecsSinceEpoch()));
}

void FixDrawSeed(std::optional<quint32> seed)
{
    g_fixedSeed = seed;
}

void NumberPairings(std::vector<RoundGolfer>& golfers, PairingMethod method, bool separate, int golfersPerGroup,
                    int golfersPerTeam, int minimum, QRandomGenerator& draw, bool stableford)
{
    const bool wholeRound = method == PairingMethod::CopyPreviousDay || method == PairingMethod::ReversePreviousDay ||
                            method == PairingMethod::Teams;
    int first = 1;
    for (std::vector<RoundGolfer*>& pass : passes(golfers, separate && !wholeRound)) {
        if (pass.empty()) continue;
        const int count = std::max(groupsFor(int(pass.size()), golfersPerGroup), minimum);
        auto fill = [&] {
            for (int i = 0; i < int(pass.size()); ++i) pass[i]->foursome = first + i / golfersPerGroup;
        };
        switch (method) {
        case PairingMethod::Random:
            drawKeys(pass, draw);
            sortBy(pass, drawKeyOf);
            for (int i = 0; i < int(pass.size()); ++i) pass[i]->foursome = first + i % count;
            break;
        case PairingMethod::HandicapAscending:
        case PairingMethod::HandicapDescending:
            sortKnownFirst(pass, &RoundGolfer::courseHandicap, method == PairingMethod::HandicapDescending);
            fill();
            break;
        case PairingMethod::GrossAscending:
        case PairingMethod::GrossDescending:
        case PairingMethod::NetAscending:
        case PairingMethod::NetDescending:
            for (RoundGolfer* g : pass) g->drawKey = StoredValue(g->earlierTotal);
            sortByEarlierTotals(pass, stableford,
                                method == PairingMethod::GrossDescending || method == PairingMethod::NetDescending);
            fill();
            break;
        case PairingMethod::CopyPreviousDay:
            for (RoundGolfer* g : pass) g->foursome = g->previousFoursome;
            break;
        case PairingMethod::ReversePreviousDay:
            for (RoundGolfer* g : pass) g->foursome = count - g->previousFoursome + 1;
            break;
        case PairingMethod::Teams: {
            // Whole teams, as many as fit into a pairing.
            const int teamsPerPairing = std::max(1, golfersPerGroup / std::max(1, golfersPerTeam));
            for (RoundGolfer* g : pass) g->foursome = g->team >= 1 ? (g->team - 1) / teamsPerPairing + 1 : 0;
            break;
        }
        }
        for (RoundGolfer* g : pass) g->covered = true;
        first += count;
    }
}

std::vector<TeamRow> NumberTeams(std::vector<RoundGolfer>& golfers, TeamMethod method, bool separate,
                                 int golfersPerTeam, int minimum, QRandomGenerator& draw)
{
    const bool drawn = method == TeamMethod::Random || method == TeamMethod::HandicapTiers;
    // The teams replace every team of the round: a golfer no pass takes has none.
    for (RoundGolfer& g : golfers) {
        g.team = 0;
        g.covered = true;
    }
    int first = 1;
    for (std::vector<RoundGolfer*>& pass : passes(golfers, separate && drawn)) {
        if (pass.empty()) continue;
        if (method == TeamMethod::HandicapTiers)
            for (const RoundGolfer* g : pass)
                if (!g->adjCourseHandicap)
                    throw DbError(DbError::Other, QStringLiteral("%1 has no adjusted course handicap to be ranked by.").arg(g->name));
        const int count = std::max(groupsFor(int(pass.size()), golfersPerTeam), minimum);
        switch (method) {
        case TeamMethod::Random:
        case TeamMethod::HandicapTiers:
            if (method == TeamMethod::Random) {
                drawKeys(pass, draw);
            } else {
                // Tiers of one golfer per team, lowest handicaps first; the draw orders each tier.
                sortBy(pass, [](const RoundGolfer* g) { return *g->adjCourseHandicap; });
                for (int i = 0; i < int(pass.size()); ++i)
                    pass[i]->drawKey = std::floor(10 * draw.generateDouble() + 10 * (i / count) + 1);
            }
            sortBy(pass, drawKeyOf);
            for (int i = 0; i < int(pass.size()); ++i) pass[i]->team = first + i % count;
            break;
        case TeamMethod::SameAsPairings:
            for (RoundGolfer* g : pass) g->team = g->foursome;
            break;
        case TeamMethod::CopyPreviousDay:
            for (RoundGolfer* g : pass) g->team = g->previousTeam;
            break;
        }
        first += count;
    }

    std::vector<TeamRow> teams;
    std::vector<std::vector<Figure>> handicaps(first);
    for (int k = 1; k < first; ++k) teams.push_back({k, TeamName(k), {}, 0});
    for (const RoundGolfer& g : golfers) {
        if (g.team < 1 || g.team >= first) continue;
        handicaps[g.team].push_back(g.adjCourseHandicap);
        ++teams[g.team - 1].members;
    }
    // A member without a handicap leaves the team's average unknown, never counted as 0.
    for (TeamRow& t : teams)
        t.handicap = StoredValue(GroupHandicap(handicaps[t.number], TeamHdcp));
    return teams;
}

QStringList CartNumbers(const std::vector<CartRider>& rows)
{
    QStringList numbers;
    int pairing = 0;
    int riders = 0;
    for (const CartRider& row : rows) {
        if (row.foursome != pairing) {
            pairing = row.foursome;
            riders = 0;
        }
        if (row.foursome == 0 || !row.cartRequired) {
            numbers << QString();
            continue;
        }
        // Two riders to a cart; any rider past the sixth shares the last cart.
        const int cart = std::min(riders++ / 2, 2);
        numbers << NumberText(qint64(row.foursome)) + QChar(QLatin1Char('A').unicode() + cart);
    }
    return numbers;
}

// ---- The database side ----

namespace {

std::optional<Refusal> information(const QString& text, const QString& title = QString::fromLatin1(kPairingsTitle))
{
    return Refusal{text, Msg::Information, title};
}

// The settings of the round before; a round without its row fails as a missing record.
int previousSetting(const GeneratorRound& round, const char* field)
{
    const QVariant value = Database::scalar(
        QStringLiteral("SELECT %1 FROM tblTournamentScoring WHERE TournamentName = ? AND Round = ?").arg(QLatin1String(field)),
        {round.tournament, round.round - 1});
    if (!value.isValid()) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    return value.toInt();
}

// The round's golfers in name order.
std::vector<RoundGolfer> readGolfers(const GeneratorRound& round)
{
    std::vector<RoundGolfer> golfers;
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT rs.GolfersName, p.MensLadies, rs.Foursome, rs.Team, rs.CourseHandicap, rs.AdjCourseHandicap "
                       "FROM tblRoundScores rs JOIN tblPlayer p "
                       "ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
                       "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? ORDER BY rs.GolfersName"),
        {round.tournament, round.round});
    while (q.next()) {
        RoundGolfer g;
        g.name = q.value(0).toString();
        g.mensLadies = q.value(1).toString();
        g.foursome = StoredNumber(q.value(2));
        g.team = StoredNumber(q.value(3));
        g.courseHandicap = FigureOf(q.value(4));
        g.adjCourseHandicap = FigureOf(q.value(5));
        golfers.push_back(g);
    }
    return golfers;
}

// Values of the golfers' rows of other rounds, matched by name: `select` gives the name
// and one value per row.
void matchByName(std::vector<RoundGolfer>& golfers, const QString& select, const QVariantList& values,
                 int RoundGolfer::*member)
{
    QHash<QString, int> byName;
    QSqlQuery q = Database::exec(select, values);
    while (q.next()) byName.insert(NameKey(q.value(0).toString()), StoredNumber(q.value(1)));
    for (RoundGolfer& g : golfers) g.*member = byName.value(NameKey(g.name), 0);
}

// The highest pairing or team number of a round. A round with none to read (no golfer rows,
// no team rows) fails before the generator writes anything: its numbers would all become 0.
int highest(const QString& sql, const QVariantList& values, const QString& missing)
{
    const QVariant value = Database::scalar(sql, values);
    if (value.isNull()) throw DbError(DbError::Other, missing);
    return value.toInt();
}

// The round's golfers per pairing or per team as the tournament screen allows them (2 to 6);
// any other stored value would leave the generators nothing sensible to divide by.
std::optional<Refusal> groupSizeRefusal(const GeneratorRound& round, int size, const char* what)
{
    if (size >= 2 && size <= 6) return std::nullopt;
    return Refusal{QStringLiteral("Round %1 is set up with %2 golfers per %3. Set 2 to 6 golfers per %3 for round %1 "
                                  "on the Tournament screen, then generate again.")
                       .arg(round.round)
                       .arg(size)
                       .arg(QLatin1String(what)),
                   Msg::Exclamation, QString::fromLatin1(kPairingsTitle)};
}

const QString kGolferKey = QStringLiteral(" WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?");

// Whether a ranking places the golfer: every golfer, or with `separate` the ladies and the men.
bool rankedGolfer(const RoundGolfer& g, bool separate)
{
    return !separate || isSex(g, "Ladies") || isSex(g, "Mens");
}

// The golfers a ranking by handicap would place who have no handicap.
QStringList unranked(const std::vector<RoundGolfer>& golfers, bool separate)
{
    QStringList names;
    for (const RoundGolfer& g : golfers)
        if (!g.adjCourseHandicap && rankedGolfer(g, separate)) names << g.name;
    return names;
}

// A method that ranks the golfers by their handicaps (the team tiers, the pairings by handicap)
// cannot place a golfer without one (his card cannot be worked out), and never ranks him as 0.
// The round is first worked out, so that no handicap is missing only because it was not yet;
// then each golfer still without one is named with what his card lacks and where that is put
// right, and nothing is changed. `method` is the method's caption, `what` "teams" or "pairings".
std::optional<Refusal> rankingRefusal(const GeneratorRound& round, std::vector<RoundGolfer>& golfers, bool separate,
                                      const QString& method, const QString& what)
{
    if (unranked(golfers, separate).isEmpty()) return std::nullopt;
    RoundWorkReport work;
    {
        Transaction transaction;
        work = WorkOutRounds(round.tournament, {round.round}, {});
        transaction.commit();
    }
    golfers = readGolfers(round);
    const QStringList names = unranked(golfers, separate);
    if (names.isEmpty()) return std::nullopt;
    const QStringList lines = WithoutHandicapLines(work, round.round, names);
    return Refusal{QStringLiteral("The %1 are left as they were. \"%2\" ranks the golfers by their handicaps, and %3 of "
                                  "round %4 %5 no handicap:\n\r%6\n\rPut that right and generate the %1 again, or choose "
                                  "another way to make the %1.")
                       .arg(what, method, names.size() == 1 ? QStringLiteral("this golfer") : QStringLiteral("these golfers"),
                            QString::number(round.round), names.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
                            lines.join(QStringLiteral("\n\r"))),
                   Msg::Exclamation, QString::fromLatin1(kPairingsTitle)};
}

// Writes one number of the covered golfers, with their draw keys where a method drew them.
void writeGolfers(const GeneratorRound& round, const std::vector<RoundGolfer>& golfers, const char* field,
                  int RoundGolfer::*member)
{
    const QString plain = QStringLiteral("UPDATE tblRoundScores SET %1 = ?").arg(QLatin1String(field)) + kGolferKey;
    const QString keyed =
        QStringLiteral("UPDATE tblRoundScores SET %1 = ?, Randomnumber = ?").arg(QLatin1String(field)) + kGolferKey;
    for (const RoundGolfer& g : golfers) {
        if (!g.covered) continue;
        if (g.drawKey.isNull()) Database::execPrepared(plain, {g.*member, round.tournament, round.round, g.name});
        else Database::execPrepared(keyed, {g.*member, g.drawKey, round.tournament, round.round, g.name});
    }
}

// The golfers' cart numbers from their pairings, written inside the caller's transaction.
void writeCarts(const QString& tournament, int round)
{
    QStringList names;
    std::vector<CartRider> rows;
    {
        QSqlQuery q = Database::exec(
            QStringLiteral("SELECT rs.GolfersName, rs.Foursome, p.CartRequired FROM tblRoundScores rs JOIN tblPlayer p "
                           "ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
                           "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? ORDER BY rs.Foursome, rs.GolfersName"),
            {tournament, round});
        while (q.next()) {
            names << q.value(0).toString();
            rows.push_back({StoredNumber(q.value(1)), StoredNumber(q.value(2)) != 0});
        }
    }
    const QStringList numbers = CartNumbers(rows);
    std::vector<CartChange> changes;
    for (int i = 0; i < names.size(); ++i) changes.push_back({names[i], numbers[i]});
    WriteCartNumbers(tournament, round, changes);
}

bool needsEarlierRound(PairingMethod method)
{
    return method >= PairingMethod::GrossAscending && method <= PairingMethod::ReversePreviousDay;
}

RankedFigure earlierTotalFigure(PairingMethod method, bool stableford)
{
    const bool gross = method == PairingMethod::GrossAscending || method == PairingMethod::GrossDescending;
    return RankedFigureOf(!gross, stableford);
}

void readEarlierTotals(const GeneratorRound& round, RankedFigure figure, std::vector<RoundGolfer>& golfers,
                       std::vector<RoundWorkFailure>& unknown)
{
    QHash<QString, RoundGolfer*> byName;
    for (RoundGolfer& g : golfers) {
        g.earlierTotal = 0;
        g.earlierRounds = 0;
        byName.insert(NameKey(g.name), &g);
    }
    unknown.clear();
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT GolfersName, RoundNumber, GrossScoreTotal, %1, AdjCourseHandicap FROM tblRoundScores "
                       "WHERE TournamentName = ? AND RoundNumber < ? ORDER BY RoundNumber, GolfersName")
            .arg(TotalColumn(figure)),
        {round.tournament, round.round});
    while (q.next()) {
        RoundGolfer* g = byName.value(NameKey(q.value(0).toString()));
        if (!g) continue;
        const Figure total = FigureOf(q.value(3));
        switch (CardStateOf(FigureOf(q.value(2)), total)) {
        case CardState::NotPlayed: continue;  // a round not played adds nothing, not even a 0
        case CardState::Counted:
            ++g->earlierRounds;
            if (g->earlierTotal) *g->earlierTotal += *total;
            continue;
        case CardState::NotKnown: break;
        }
        g->earlierTotal.reset();
        const bool handicapped = FigureOf(q.value(4)).has_value();
        unknown.push_back({round.tournament, StoredNumber(q.value(1)), g->name,
                           handicapped ? QStringLiteral("has no net yet (a one-day card not finished)")
                                       : QStringLiteral("has no handicap"),
                           handicapped ? QStringLiteral("enter its scores in the Scorecard screen")
                                       : QStringLiteral("put right what the card lacks in the Golfers screen")});
    }
}

// The methods that rank the golfers by their totals of the earlier rounds cannot place a golfer
// whose total of an earlier round is not known (his card could not be worked out, or a one-day
// card is not finished), and never rank him as 0, as the methods by handicap do not. The earlier
// rounds are first worked out, so that no total is missing only because it was not yet; then
// each card still without one is named with what it lacks and where that is put right, and
// nothing is changed.
std::optional<Refusal> earlierTotalsRefusal(const GeneratorRound& round, PairingMethod method,
                                            std::vector<RoundGolfer>& golfers, bool separate)
{
    const RankedFigure field = earlierTotalFigure(method, round.stableford);
    std::vector<RoundWorkFailure> unknown;
    const auto placed = [&] {
        std::vector<RoundWorkFailure> cards;
        for (const RoundWorkFailure& card : unknown)
            for (const RoundGolfer& g : golfers)
                if (NameKey(g.name) == NameKey(card.name) && rankedGolfer(g, separate))
                    cards.push_back(card);
        return cards;
    };
    readEarlierTotals(round, field, golfers, unknown);
    if (placed().empty()) return std::nullopt;
    std::vector<int> earlier;
    for (int r = 1; r < round.round; ++r) earlier.push_back(r);
    RoundWorkReport work;
    {
        Transaction transaction;
        work = WorkOutRounds(round.tournament, earlier, {});
        transaction.commit();
    }
    readEarlierTotals(round, field, golfers, unknown);
    const std::vector<RoundWorkFailure> cards = placed();
    if (cards.empty()) return std::nullopt;
    QStringList names;
    for (const RoundWorkFailure& card : cards)
        if (!names.contains(card.name)) names << card.name;
    const bool gross = method == PairingMethod::GrossAscending || method == PairingMethod::GrossDescending;
    const QString total = round.stableford ? (gross ? QStringLiteral("gross points") : QStringLiteral("net points"))
                                           : (gross ? QStringLiteral("gross total") : QStringLiteral("net total"));
    const QString totals = round.stableford ? total : total + QLatin1Char('s');
    static const char* const captions[] = {"Gross Score - Ascending (Lowest First)", "Gross Score - Descending (Highest First)",
                                           "Net Score - Ascending (Lowest First)", "Net Score - Descending (Highest First)"};
    static const char* const stablefordCaptions[] = {
        "Gross Stableford Points - Ascending (Lowest First)", "Gross Stableford Points - Descending (Highest First)",
        "Net Stableford Points - Ascending (Lowest First)", "Net Stableford Points - Descending (Highest First)"};
    const int option = int(method) - int(PairingMethod::GrossAscending);
    const bool one = names.size() == 1;
    return Refusal{QStringLiteral("The pairings are left as they were. \"%1\" ranks the golfers by their %2 of the "
                                  "earlier rounds, and %3 no %4 in an earlier round:\n\r%5\n\rPut that right and "
                                  "generate the pairings again, or choose another way to make the pairings.")
                       .arg(QLatin1String(round.stableford ? stablefordCaptions[option] : captions[option]), totals,
                            one ? QStringLiteral("this golfer has") : QStringLiteral("these golfers have"), total,
                            LackingCardLines(work, cards).join(QStringLiteral("\n\r"))),
                   Msg::Exclamation, QString::fromLatin1(kPairingsTitle)};
}

}  // namespace

std::optional<Refusal> PairingRefusal(const GeneratorRound& round, PairingMethod method)
{
    if (auto refusal = groupSizeRefusal(round, round.golfersPerGroup, "pairing")) return refusal;
    if (method == PairingMethod::Teams)
        if (auto refusal = groupSizeRefusal(round, round.golfersPerTeam, "team")) return refusal;
    if (method == PairingMethod::Teams && round.golfersPerGroup < round.golfersPerTeam)
        return information(QStringLiteral("You cannot make the pairings the same as the teams since the tournament is set "
                                          "up to have %1 golfers per team and %2 golfers per pairing in this round.")
                               .arg(round.golfersPerTeam)
                               .arg(round.golfersPerGroup));
    if (needsEarlierRound(method) && round.round < 2)
        return Refusal{QStringLiteral("Round must be 2 or higher"), Msg::Exclamation, QStringLiteral("Foursome Editor")};
    if (method == PairingMethod::CopyPreviousDay || method == PairingMethod::ReversePreviousDay) {
        const int previous = previousSetting(round, "GolfersPerGroup");
        if (round.golfersPerGroup < previous)
            return information(QStringLiteral("You cannot base the current pairings on the previous round since the "
                                              "tournament is set up to have %1 golfers per pairing in the current round "
                                              "and %2 golfers per pairing in the prior round.")
                                   .arg(round.golfersPerGroup)
                                   .arg(previous));
    }
    return std::nullopt;
}

std::optional<Refusal> TeamRefusal(const GeneratorRound& round, TeamMethod method, bool separate)
{
    if (auto refusal = groupSizeRefusal(round, round.golfersPerTeam, "team")) return refusal;
    if (method == TeamMethod::SameAsPairings)
        if (auto refusal = groupSizeRefusal(round, round.golfersPerGroup, "pairing")) return refusal;
    if (method == TeamMethod::SameAsPairings && round.golfersPerTeam < round.golfersPerGroup)
        return information(QStringLiteral("You cannot make the teams the same as the pairings since the tournament is set "
                                          "up to have %1 golfers per team and %2 golfers per pairing in this round.")
                               .arg(round.golfersPerTeam)
                               .arg(round.golfersPerGroup));
    if (method == TeamMethod::CopyPreviousDay) {
        if (round.round < 2) return information(QStringLiteral("Round must be 2 or higher"));
        const int previous = previousSetting(round, "GolfersPerTeam");
        if (round.golfersPerTeam < previous)
            return information(QStringLiteral("You cannot use the same teams as the previous round since the tournament "
                                              "is set up to have %1 golfers per team in the current round and %2 golfers "
                                              "per team in the prior round.")
                                   .arg(round.golfersPerTeam)
                                   .arg(previous));
    }
    if (method == TeamMethod::HandicapTiers) {
        std::vector<RoundGolfer> golfers = readGolfers(round);
        if (auto refusal = rankingRefusal(round, golfers, separate, QStringLiteral("Course Handicap - Random by A,B,C..."),
                                          QStringLiteral("teams")))
            return refusal;
    }
    return std::nullopt;
}

std::optional<Refusal> GeneratePairings(const GeneratorRound& round, PairingMethod method, bool separate,
                                        QRandomGenerator& draw)
{
    if (auto refusal = PairingRefusal(round, method)) return refusal;
    std::vector<RoundGolfer> golfers = readGolfers(round);
    int minimum = 0;
    if (method == PairingMethod::CopyPreviousDay || method == PairingMethod::ReversePreviousDay) {
        minimum = highest(QStringLiteral("SELECT Max(Foursome) FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ?"),
                          {round.tournament, round.round - 1},
                          QStringLiteral("Round %1 has no golfers whose pairings could be used.").arg(round.round - 1));
        matchByName(golfers,
                    QStringLiteral("SELECT GolfersName, Foursome FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ?"),
                    {round.tournament, round.round - 1}, &RoundGolfer::previousFoursome);
    } else if (needsEarlierRound(method)) {
        if (auto refusal = earlierTotalsRefusal(round, method, golfers, separate)) return refusal;
    }
    if (method == PairingMethod::HandicapAscending || method == PairingMethod::HandicapDescending)
        if (auto refusal = rankingRefusal(round, golfers, separate,
                                          method == PairingMethod::HandicapAscending
                                              ? QStringLiteral("Course Handicap - Ascending (Lowest First)")
                                              : QStringLiteral("Course Handicap - Descending (Highest First)"),
                                          QStringLiteral("pairings")))
            return refusal;
    NumberPairings(golfers, method, separate, round.golfersPerGroup, round.golfersPerTeam, minimum, draw,
                   round.stableford);

    Transaction transaction;
    writeGolfers(round, golfers, "Foursome", &RoundGolfer::foursome);
    writeCarts(round.tournament, round.round);
    transaction.commit();
    return std::nullopt;
}

std::optional<Refusal> GenerateTeams(const GeneratorRound& round, TeamMethod method, bool separate,
                                     QRandomGenerator& draw, RoundWorkReport* work)
{
    if (auto refusal = TeamRefusal(round, method, separate)) return refusal;
    std::vector<RoundGolfer> golfers = readGolfers(round);
    if (golfers.empty())
        return information(QStringLiteral("You must add golfers to the tournament before you create teams"),
                           QStringLiteral("Generating Teams"));
    int minimum = 0;
    if (method == TeamMethod::SameAsPairings) {
        minimum = highest(QStringLiteral("SELECT Max(Foursome) FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ?"),
                          {round.tournament, round.round},
                          QStringLiteral("Round %1 has no golfers whose pairings could be used.").arg(round.round));
    } else if (method == TeamMethod::CopyPreviousDay) {
        minimum = highest(QStringLiteral("SELECT Max(Team) FROM tblTeam WHERE TournamentName = ? AND Round = ?"),
                          {round.tournament, round.round - 1},
                          QStringLiteral("Round %1 has no teams to copy.").arg(round.round - 1));
        matchByName(golfers,
                    QStringLiteral("SELECT GolfersName, Team FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ?"),
                    {round.tournament, round.round - 1}, &RoundGolfer::previousTeam);
    }
    const std::vector<TeamRow> teams = NumberTeams(golfers, method, separate, round.golfersPerTeam, minimum, draw);

    Transaction transaction;
    // The cards go with their team rows.
    Database::execPrepared(QStringLiteral("DELETE FROM tblTeam WHERE TournamentName = ? AND Round = ?"),
                           {round.tournament, round.round});
    for (const TeamRow& t : teams) {
        Database::execPrepared(
            QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, TeeColour, MensLadies, Skins, "
                           "HandicapMethod) VALUES (?, ?, ?, ?, 'three', 'Mens', 'Gross+Net', 'Established')"),
            {round.tournament, round.round, t.number, t.name});
        Database::execPrepared(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"),
                               {round.tournament, round.round, t.number});
    }
    writeGolfers(round, golfers, "Team", &RoundGolfer::team);
    // The round's figures follow its new teams (their handicaps, member counts and cards are
    // written only by the round's work): every team's members changed.
    std::vector<int> moved;
    for (const TeamRow& t : teams) moved.push_back(t.number);
    std::vector<QPair<int, int>> movedInRound;
    for (int team : moved) movedInRound.push_back({round.round, team});
    const RoundWorkReport report = WorkOutRounds(round.tournament, {round.round}, movedInRound);
    transaction.commit();
    if (work) *work = report;
    return std::nullopt;
}

bool ConfirmTeamsThrownAway(const QString& tournament, int round, bool clearAll, const QString& title)
{
    if (!RoundHasScores(tournament, round)) return true;
    const QString text =
        QStringLiteral("Scores have already been entered for round %1.  %2 throws away the round's teams and their "
                       "team cards; in a round where each team plays one ball, the team scores typed in are lost.")
            .arg(round)
            .arg(clearAll ? QStringLiteral("Clearing all teams") : QStringLiteral("Generating new teams")) +
        QStringLiteral("\n\rDo you want to go on?");
    RestorePointer();
    return MsgBox(text, Msg::YesNo | Msg::Question | Msg::DefaultButton2, title) == Msg::Yes;
}

void AssignCarts(const QString& tournament, int round)
{
    Transaction transaction;
    writeCarts(tournament, round);
    transaction.commit();
}

}  // namespace quillmere
