#include "cards.h"

#include "data/database.h"
#include "golfers/golferrules.h"
#include "golfers/handicap.h"
#include "scoring/teamscores.h"
#include "shell/helpers.h"
#include "shell/scoringlink.h"
#include "shell/teamscoring.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace quillmere {

namespace {

const QString kNone = QStringLiteral("None");
const QString kWorstHoles = QStringLiteral("Worst Holes");
const QString kPeoria = QStringLiteral("Peoria");

std::optional<int> limit(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

// ---- Reading cards --------------------------------------------------------------------------

constexpr int kFixedColumns = 28;  // before the figures

// What a read of cards takes: everything the card holds, or only what working it out again
// needs (its settings and hole scores, without the figures stored from the last time).
enum class CardColumns { All, ForScoring };

QString cardSelect(bool teamCard, const QString& where, CardColumns wanted = CardColumns::All)
{
    QStringList columns{QStringLiteral("GolfersName"), QStringLiteral("HandicapMethod"), QStringLiteral("Handicap"),
                        QStringLiteral("MensLadies"), QStringLiteral("TeeColour"), QStringLiteral("HandicapPercent"),
                        QStringLiteral("MinHandicap"), QStringLiteral("MaxHandicap")};
    for (int i = 1; i <= 6; ++i) columns << QStringLiteral("StablefordPoints%1").arg(i);
    for (int i = 1; i <= 3; ++i) columns << QStringLiteral("CallawayHH%1").arg(i);
    for (int i = 1; i <= 6; ++i) columns << QStringLiteral("PeoriaHH%1").arg(i);
    if (teamCard) columns << QStringLiteral("0") << QStringLiteral("Team") << QStringLiteral("NumOfMembers");
    else columns << QStringLiteral("Foursome") << QStringLiteral("Team") << QStringLiteral("0");
    columns << QStringLiteral("CourseHandicap") << QStringLiteral("AdjCourseHandicap");
    Q_ASSERT(columns.size() == kFixedColumns);
    if (wanted == CardColumns::All) columns << CardHoleColumns() << CardSumColumns();
    else columns << CardHoleColumns().mid(0, 18);
    return QStringLiteral("SELECT %1 FROM %2 WHERE TournamentName = ? AND %3 = ?%4")
        .arg(columns.join(QStringLiteral(", ")),
             teamCard ? QStringLiteral("qryTeamRounds") : QStringLiteral("qryRounds"),
             teamCard ? QStringLiteral("Round") : QStringLiteral("RoundNumber"), where);
}

CardData readCard(const QSqlQuery& q, const QString& tournament, int round, bool teamCard, CardColumns wanted)
{
    CardData c;
    c.name = q.value(0).toString();
    c.key = teamCard ? CardKey::teamCardOf(tournament, round, q.value(24).toInt())
                     : CardKey::golferCard(tournament, round, c.name);
    c.handicapMethod = q.value(1).toString();
    c.handicap = q.value(2);
    c.mensLadies = q.value(3).toString();
    c.teeColour = q.value(4);
    c.handicapPercent = q.value(5);
    c.minHandicap = q.value(6);
    c.maxHandicap = q.value(7);
    for (int i = 0; i < 6; ++i) c.stablefordPoints[i] = q.value(8 + i);
    for (int i = 0; i < 3; ++i) c.callawayHoles[i] = q.value(14 + i).toInt();
    for (int i = 0; i < 6; ++i) c.peoriaHoles[i] = q.value(17 + i).toInt();
    c.foursome = q.value(23).toInt();
    c.team = q.value(24).toInt();
    c.numOfMembers = q.value(25).toInt();
    c.courseHandicap = q.value(26);
    c.adjCourseHandicap = q.value(27);
    int i = kFixedColumns;
    if (wanted == CardColumns::ForScoring) {
        for (int& v : c.figures.gross) v = q.value(i++).toInt();
        c.scores = c.figures.gross;
        return c;
    }
    Holes* holes[4] = {&c.figures.gross, &c.figures.net, &c.figures.stablefordGross, &c.figures.stablefordNet};
    for (Holes* h : holes)
        for (int& v : *h) v = q.value(i++).toInt();
    Sums* sums[4] = {&c.figures.grossSums, &c.figures.netSums, &c.figures.stablefordGrossSums,
                     &c.figures.stablefordNetSums};
    for (Sums* s : sums) {
        s->out = q.value(i++).toInt();
        s->in = q.value(i++).toInt();
        if (s == &c.figures.netSums) c.netTotal = q.value(i);
        s->total = q.value(i++).toInt();
    }
    c.scores = c.figures.gross;
    return c;
}

// The cards of a round (of one key when `key` is given) into `cards`, in place of what it held;
// team cards of teams with members only when `withMembersOnly`. A card is large: each has room
// of its own, so that reading many never moves those read before.
void readCards(std::deque<CardData>& cards, const QString& tournament, int round, bool teamCard, const QVariant& key,
               bool withMembersOnly, CardColumns wanted)
{
    cards.clear();
    QString where;
    QVariantList values{tournament, round};
    if (key.isValid()) {
        where = teamCard ? QStringLiteral(" AND Team = ?") : QStringLiteral(" AND GolfersName = ?");
        values << key;
    }
    if (withMembersOnly) where += QStringLiteral(" AND NumOfMembers > 0");
    CachedStatement q(cardSelect(teamCard, where, wanted));
    q.exec(values);
    while (q.next()) cards.push_back(readCard(q.query(), tournament, round, teamCard, wanted));
}

std::deque<CardData> readCards(const QString& tournament, int round, bool teamCard, const QVariant& key = {})
{
    std::deque<CardData> cards;
    readCards(cards, tournament, round, teamCard, key, false, CardColumns::All);
    return cards;
}

// ---- The course of a round ------------------------------------------------------------------

// The hole rows and tees of one course, read once each.
class RoundCourse {
public:
    explicit RoundCourse(const QString& course) : course_(course) {}

    const CourseHoles& holes(const QString& mensLadies)
    {
        const bool mens = PlaysMens(mensLadies);
        auto it = holes_.find(mens);
        if (it == holes_.end()) it = holes_.emplace(mens, LoadCourseHoles(course_, mensLadies)).first;
        return it->second;
    }

    // Slope and rating of a tee for one sex.
    std::pair<QVariant, QVariant> tee(const QString& teeNumber, bool mens)
    {
        // A course has a few tees: each card finds its own among those read, by its number
        // without regard to case, as the table compares it.
        for (const Tee& t : tees_)
            if (t.mens == mens && t.number.compare(teeNumber, Qt::CaseInsensitive) == 0) return t.slopeAndRating;
        CachedStatement q(
            mens ? QStringLiteral("SELECT MensSlope, MensRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?")
                 : QStringLiteral("SELECT LadiesSlope, LadiesRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?"));
        if (!q.exec({course_, teeNumber}).next()) throw NoCurrentRecordError();
        tees_.push_back({teeNumber, mens, {q.value(0), q.value(1)}});
        return tees_.back().slopeAndRating;
    }

    const QString& name() const { return course_; }

private:
    struct Tee {
        QString number;
        bool mens = false;
        std::pair<QVariant, QVariant> slopeAndRating;
    };
    QString course_;
    std::map<bool, CourseHoles> holes_;
    std::vector<Tee> tees_;
};

CourseHdcps indexHdcps(const CardData& card, RoundCourse& course, bool slopeMethod, bool adjustHdcp)
{
    const int percent = RequiredValue(card.handicapPercent, "HandicapPercent").toInt();
    const double index = RequiredValue(card.handicap, "Handicap").toDouble();
    if (!slopeMethod)
        return CalcCardHdcps(index, 0, 0.0, 0, percent, limit(card.maxHandicap), limit(card.minHandicap), false, false);
    const bool mens = PlaysMens(card.mensLadies);
    const auto [slopeValue, ratingValue] = course.tee(RequiredValue(card.teeColour, "TeeColour").toString(), mens);
    bool ok = false;
    const double slope = RequiredValue(slopeValue, "Slope").toString().toDouble(&ok);
    if (!ok) throw DbError(DbError::Other, QStringLiteral("Type mismatch (Slope)."));
    const double rating = RequiredValue(ratingValue, "Rating").toDouble();
    const int par = course.holes(card.mensLadies).parTotal;
    return CalcCardHdcps(index, int(std::lround(slope)), rating, par, percent, limit(card.maxHandicap),
                         limit(card.minHandicap), true, adjustHdcp);
}

// ---- Writing cards --------------------------------------------------------------------------

// What of a card is written: all of it, or (a golfer's card in a one-ball round, which is
// scored on its team's card) its handicaps alone.
enum class CardWrite { All, HandicapsOnly };

// Writes the card's handicaps and figures.
void writeCard(const CardData& card, const CardResult& r, CardWrite write = CardWrite::All)
{
    const CardKey& key = card.key;
    if (!key.teamCard && write == CardWrite::HandicapsOnly) {
        CachedStatement q(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ? "
                                         "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"));
        if (q.exec({r.courseHdcp, r.adjHdcp, key.tournament, key.round, key.golfer}).numRowsAffected() != 1)
            throw NoCurrentRecordError();
        return;
    }
    if (!key.teamCard) {
        static const QString sql =
            QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ?, %1 "
                           "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
                .arg(CardFiguresSetList());
        CachedStatement q(sql);
        QVariantList values;
        values.reserve(2 + kCardFigureCount + 3);
        values << r.courseHdcp << r.adjHdcp;
        AppendCardFiguresValues(values, r.figures, r.netScored);
        values << key.tournament << key.round << key.golfer;
        if (q.exec(values).numRowsAffected() != 1) throw NoCurrentRecordError();
        return;
    }
    WriteTeamCardFigures(key.tournament, key.round, key.team, r.figures);
    // A team's handicaps belong to the team row; they change only for a "None" or one-day card.
    if (card.courseHandicap != QVariant(r.courseHdcp) || card.adjCourseHandicap != QVariant(r.adjHdcp) ||
        card.courseHandicap.isNull() || card.adjCourseHandicap.isNull()) {
        CachedStatement(QStringLiteral("UPDATE tblTeam SET CourseHandicap = ?, AdjCourseHandicap = ? "
                                       "WHERE TournamentName = ? AND Round = ? AND Team = ?"))
            .exec({r.courseHdcp, r.adjHdcp, key.tournament, key.round, key.team});
    }
}

CourseHdcps storedHdcps(const CardData& card)
{
    return {card.courseHandicap.toInt(), card.adjCourseHandicap.toInt()};
}

// A card worked out again from what it comes from and written: see WorkOutRound.
CardResult recalculate(const CardData& card, RoundCourse& course, const TournamentContext& context,
                       CardWrite write = CardWrite::All)
{
    const CourseHoles& holes = course.holes(card.mensLadies);
    const CardResult r = WorkOutCard(card, card.scores, holes, [&] {
        if (card.key.teamCard) return storedHdcps(card);
        return indexHdcps(card, course, context.SlopeMethod, context.AdjustHDCP);
    });
    writeCard(card, r, write);
    return r;
}

bool tournamentHasGolfers(const QString& tournament)
{
    CachedStatement q(QStringLiteral("SELECT 1 FROM tblPlayer WHERE TournamentName = ? LIMIT 1"));
    return q.exec({tournament}).next();
}

// Whether the round has a team with members and a team card (counted from the golfers, not
// from the member counts stored).
bool roundHasTeamsWithMembers(const QString& tournament, int round)
{
    CachedStatement q(QStringLiteral("SELECT 1 FROM tblRoundScores rs JOIN tblTeamRoundScores s ON s.TournamentName = "
                                     "rs.TournamentName AND s.Round = rs.RoundNumber AND s.Team = rs.Team "
                                     "JOIN tblTeam t ON t.TournamentName = s.TournamentName AND t.Round = s.Round AND "
                                     "t.Team = s.Team WHERE rs.TournamentName = ? AND rs.RoundNumber = ? LIMIT 1"));
    return q.exec({tournament, round}).next();
}

}  // namespace

CardKey CardKey::golferCard(const QString& tournament, int round, const QString& golfer)
{
    CardKey k;
    k.tournament = tournament;
    k.round = round;
    k.golfer = golfer;
    return k;
}

CardKey CardKey::teamCardOf(const QString& tournament, int round, int team)
{
    CardKey k;
    k.tournament = tournament;
    k.round = round;
    k.teamCard = true;
    k.team = team;
    return k;
}

bool CardData::oneDay() const
{
    return IsOneDayMethod(handicapMethod);
}

bool CardData::hasNet() const
{
    return CardHasNet(handicapMethod, scores, netTotal);
}

bool PlaysMens(const QString& mensLadies)
{
    return mensLadies == QLatin1String("Mens");
}

CardData LoadCard(const CardKey& key)
{
    const std::deque<CardData> cards =
        readCards(key.tournament, key.round, key.teamCard, key.teamCard ? QVariant(key.team) : QVariant(key.golfer));
    if (cards.empty()) throw NoCurrentRecordError();
    return cards.front();
}

CourseHoles LoadCourseHoles(const QString& course, const QString& mensLadies)
{
    static const QString sql = [] {
        QStringList columns{QStringLiteral("ParTotal")};
        for (int n = 1; n <= 18; ++n) columns << QStringLiteral("Par%1").arg(n);
        for (int n = 1; n <= 18; ++n) columns << QStringLiteral("Hdcp%1").arg(n);
        return QStringLiteral("SELECT %1 FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?")
            .arg(columns.join(QStringLiteral(", ")));
    }();
    CachedStatement q(sql);
    if (!q.exec({course, PlaysMens(mensLadies) ? QStringLiteral("Mens") : QStringLiteral("Ladies")}).next())
        throw NoCurrentRecordError();
    CourseHoles holes;
    holes.parTotal = q.value(0).toInt();
    for (int i = 0; i < 18; ++i) {
        holes.pars[i] = q.value(1 + i).toInt();
        holes.strokeIndexes[i] = q.value(19 + i).toInt();
    }
    const QVariant parTotal = q.value(0);
    RequiredValue(parTotal, "ParTotal");
    return holes;
}

StablefordTable CardPoints(const CardData& card)
{
    StablefordTable points{};
    for (int i = 0; i < 6; ++i) points[i] = RequiredValue(card.stablefordPoints[i], "StablefordPoints").toInt();
    return points;
}

CardFigures GrossFigures(const Holes& scores, const Holes& pars, const StablefordTable& points)
{
    CardFigures f;
    f.gross = scores;
    for (int i = 0; i < 18; ++i) f.stablefordGross[i] = StablefordPoints(scores[i], pars[i], points);
    CalcNetScore(f);
    return f;
}

CardResult WorkOutCard(const CardData& card, const Holes& scores, const CourseHoles& holes,
                       const std::function<CourseHdcps()>& playing)
{
    const StablefordTable points = CardPoints(card);
    CardResult r;
    r.scores = scores;
    const QString& method = card.handicapMethod;
    const bool complete = CardComplete(scores);
    std::optional<OneDayHdcp> oneDay;
    if (method == kWorstHoles && complete) {
        const int percent = RequiredValue(card.handicapPercent, "HandicapPercent").toInt();
        r.cut = CapAtTwicePar(r.scores, holes.pars);
        oneDay = WorstHolesHdcp(r.scores, card.callawayHoles, percent);
    } else if (method == kPeoria && complete) {
        const int percent = RequiredValue(card.handicapPercent, "HandicapPercent").toInt();
        oneDay = PeoriaHdcp(r.scores, holes.pars, card.peoriaHoles, percent);
        r.peoriaNotSetUp = !oneDay;
    }

    if (method == kNone) {
        r.courseHdcp = r.adjHdcp = 0;
    } else if (oneDay) {
        r.courseHdcp = oneDay->course;
        r.adjHdcp = oneDay->adjusted;
    } else {
        const CourseHdcps h = playing();
        r.courseHdcp = h.course;
        r.adjHdcp = h.adjusted;
        r.netScored = !card.oneDay();
    }

    if (r.netScored) {
        r.figures = ScoreCard(r.scores, holes.pars, holes.strokeIndexes, r.adjHdcp, points);
    } else {
        r.figures = GrossFigures(r.scores, holes.pars, points);
    }
    return r;
}

namespace {

QString teamNameOf(const QString& tournament, int round, int team)
{
    QString name = Database::scalar(QStringLiteral("SELECT GolfersName FROM tblTeam WHERE TournamentName = ? "
                                                   "AND Round = ? AND Team = ?"),
                                    {tournament, round, team})
                       .toString();
    return name.isEmpty() ? TeamName(team) : name;
}

// Under a method that builds team cards from the members' cards, a team that golfers of the
// round are in gets its team row and team card when it has none.
void addMissingTeamRows(const QString& tournament, int round)
{
    std::vector<int> missing;
    {
        CachedStatement q(QStringLiteral(
            "SELECT DISTINCT rs.Team FROM tblRoundScores rs WHERE rs.TournamentName = ? AND rs.RoundNumber = ? "
            "AND rs.Team > 0 AND NOT EXISTS (SELECT 1 FROM tblTeamRoundScores s WHERE s.TournamentName = "
            "rs.TournamentName AND s.Round = rs.RoundNumber AND s.Team = rs.Team)"));
        q.exec({tournament, round});
        while (q.next()) missing.push_back(q.value(0).toInt());
    }
    for (int team : missing) AddTeamRows(tournament, round, team);
}

// The teams of a round that have a team card.
std::vector<int> teamCardsOf(const QString& tournament, int round)
{
    CachedStatement q(QStringLiteral("SELECT Team FROM tblTeamRoundScores WHERE TournamentName = ? AND Round = ? ORDER BY Team"));
    q.exec({tournament, round});
    std::vector<int> teams;
    while (q.next()) teams.push_back(q.value(0).toInt());
    return teams;
}

void noteFailure(RoundWorkReport& report, RoundFailures failures, int round, const QString& name, const DbError& e)
{
    // A failure of the file itself (in use, read-only, full) ends the whole work.
    if (e.isAboutTheFile()) throw e;
    const QString told = QStringLiteral("Round %1, %2: %3").arg(round).arg(name, e.text());
    if (failures == RoundFailures::Stop) throw DbError(e.number(), told);
    report.failures << told;
}

// The rounds' work, with the cards read into room made once for the whole run.
RoundWorkReport workOutRound(std::deque<CardData>& cards, const TournamentContext& roundContext, int round,
                             const std::vector<int>& teamsMoved, RoundFailures failures)
{
    const QString& tournament = roundContext.CurrentTournament;
    const bool oneBall = roundContext.Scramble;
    const QString& method = roundContext.TeamScoringMethod;
    RoundWorkReport report;
    Transaction transaction;
    RoundCourse course(roundContext.CurrentCourse);

    // The golfers' cards: their handicaps from index, tee and the round's course, and their
    // figures. In a one-ball round they carry the handicaps the team handicaps come from.
    readCards(cards, tournament, round, false, {}, false, CardColumns::ForScoring);
    for (const CardData& card : cards) {
        Transaction cardTransaction;
        try {
            const CardWrite write = oneBall ? CardWrite::HandicapsOnly : CardWrite::All;
            if (recalculate(card, course, roundContext, write).peoriaNotSetUp) ++report.peoriaNotSetUp;
            cardTransaction.commit();
        } catch (const DbError& e) {
            cardTransaction.rollback();
            noteFailure(report, failures, round, card.name, e);
        }
    }

    // The teams' member counts and handicaps, from the handicaps just worked out.
    const bool builds = !oneBall && TeamScoringOf(method) != TeamScoring::None;
    {
        Transaction teamTransaction;
        try {
            if (builds) addMissingTeamRows(tournament, round);
            CalcRoundTeamHdcps(tournament, round, oneBall, teamsMoved);
            teamTransaction.commit();
        } catch (const DbError& e) {
            teamTransaction.rollback();
            noteFailure(report, failures, round, QStringLiteral("team handicaps"), e);
        }
    }

    // The team cards: in a one-ball round from their own scores and the team's handicap,
    // otherwise from the members' cards (all zeros without team scoring, or without members).
    if (oneBall) {
        readCards(cards, tournament, round, true, {}, true, CardColumns::ForScoring);
        for (const CardData& card : cards) {
            Transaction cardTransaction;
            try {
                recalculate(card, course, roundContext);
                cardTransaction.commit();
            } catch (const DbError& e) {
                cardTransaction.rollback();
                noteFailure(report, failures, round, card.name, e);
            }
        }
    } else {
        for (int team : teamCardsOf(tournament, round)) {
            Transaction cardTransaction;
            try {
                CalcTeamScores(team, round, method, tournament);
                cardTransaction.commit();
            } catch (const DbError& e) {
                cardTransaction.rollback();
                noteFailure(report, failures, round, teamNameOf(tournament, round, team), e);
            }
        }
    }
    transaction.commit();
    return report;
}

// The context of one round of the given tournament's context.
TournamentContext roundContextOf(const TournamentContext& context, int round)
{
    TournamentContext roundContext = context;
    roundContext.LoadRoundSettings(round);
    return roundContext;
}

}  // namespace

RoundWorkReport WorkOutRound(const TournamentContext& context, int round, const std::vector<int>& teamsMoved,
                             RoundFailures failures)
{
    std::deque<CardData> cards;
    return workOutRound(cards, roundContextOf(context, round), round, teamsMoved, failures);
}

RoundWorkReport WorkOutRounds(const TournamentContext& context, const std::vector<int>& rounds,
                              const std::vector<QPair<int, int>>& teamsMoved)
{
    std::vector<int> wanted = rounds;
    if (wanted.empty())
        for (int r = 1; r <= context.NumOfRounds; ++r) wanted.push_back(r);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    RoundWorkReport report;
    std::deque<CardData> cards;
    Transaction transaction;
    for (int round : wanted) {
        TournamentContext roundContext = context;
        try {
            roundContext.LoadRoundSettings(round);
        } catch (const DbError& e) {
            if (e.number() == DbError::NoCurrentRecord) continue;  // a round without its settings has no cards
            throw;
        }
        std::vector<int> moved;
        for (const auto& t : teamsMoved)
            if (t.first == round && t.second != 0) moved.push_back(t.second);
        const RoundWorkReport r = workOutRound(cards, roundContext, round, moved, RoundFailures::Stop);
        report.failures << r.failures;
        report.peoriaNotSetUp += r.peoriaNotSetUp;
    }
    transaction.commit();
    return report;
}

CardResult SaveCard(const CardKey& key, const Holes& scores, const TournamentContext& context)
{
    CardResult r;
    {
        // The card first, on its own and by the rule that works out every card of a round: a
        // round that cannot be worked out never costs the card.
        Transaction transaction;
        CardData card = LoadCard(key);
        card.scores = scores;
        RoundCourse course(context.CurrentCourse);
        r = recalculate(card, course, context);
        if (!key.teamCard && card.handicapMethod == kNone)
            CachedStatement(QStringLiteral("UPDATE tblPlayer SET Handicap = 0 WHERE TournamentName = ? AND GolfersName = ?"))
                .exec({key.tournament, key.golfer});
        transaction.commit();
    }
    // Then the rest of the round that follows from the card: its team's handicap and team card.
    // All of it or none: a round that cannot be worked out whole stays as it was.
    QString problem;
    {
        Transaction transaction;
        try {
            WorkOutRound(context, key.round, {});
            transaction.commit();
        } catch (const DbError& e) {
            problem = e.text();
        }
    }
    if (!problem.isEmpty()) {
        // The failure's own "Nothing was written" is true of the round's work only: the card is kept.
        problem.remove(QStringLiteral("Round %1, ").arg(key.round));
        problem.remove(QStringLiteral(" Nothing was written."));
        problem = problem.trimmed();
        if (!problem.endsWith(QLatin1Char('.'))) problem += QLatin1Char('.');
        r.teamProblem = QStringLiteral("The card is kept, and Recalculate Scores (Tools menu of the main screen) works "
                                       "out its team card and the rest of round %1 once this is put right: %2")
                            .arg(key.round)
                            .arg(problem);
    }
    return r;
}

RecalcOutcome RecalculateScores(TournamentContext& context)
{
    const TournamentContext saved = context;
    const QString tournament = context.CurrentTournament;
    RecalcOutcome outcome;
    // The cards of one round at a time, in room made once for the whole run.
    std::deque<CardData> cards;
    Transaction transaction;
    try {
        for (int round = context.NumOfRounds; round >= 1; --round) {
            context.LoadRoundSettings(round);
            if (!tournamentHasGolfers(tournament)) {
                outcome.ending = RecalcOutcome::NoGolfers;
                break;
            }
            if (context.Scramble && !roundHasTeamsWithMembers(tournament, round)) {
                outcome.ending = RecalcOutcome::NoTeams;
                outcome.round = round;
                transaction.commit();
                return outcome;  // the pairings screen opens on this round
            }
            // The round as every change works it out: nothing moved, so typed one-ball team
            // handicaps stay.
            outcome.failures << workOutRound(cards, context, round, {}, RoundFailures::GoOn).failures;
        }
        transaction.commit();
    } catch (...) {
        // What was recalculated stays; the round is put back.
        try {
            transaction.commit();
        } catch (const DbError&) {
        }
        context = saved;
        throw;
    }
    context = saved;
    return outcome;
}

}  // namespace quillmere
