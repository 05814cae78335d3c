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

using CardLacks = CardCannotBeWorkedOut;

const QVariant& needed(const QVariant& value, const QString& lacks, const QString& remedy)
{
    if (value.isNull()) throw CardLacks(lacks, remedy);
    return value;
}

QString sexOf(bool mens)
{
    return mens ? QStringLiteral("men's") : QStringLiteral("ladies'");
}

const QString kInTournamentEditor = QStringLiteral("set it in the Tournament Editor (Tournaments on the main screen)");
const QString kInCourses = QStringLiteral("enter it in the Courses screen");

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
    c.key = teamCard ? CardKey::teamCardOf(tournament, round, StoredNumber(q.value(24)))
                     : CardKey::golferCard(tournament, round, c.name);
    c.handicapMethod = q.value(1).toString();
    c.handicap = IndexFigureOf(q.value(2));
    c.mensLadies = q.value(3).toString();
    c.teeColour = q.value(4);
    c.handicapPercent = q.value(5);
    c.minHandicap = q.value(6);
    c.maxHandicap = q.value(7);
    for (int i = 0; i < 6; ++i) c.stablefordPoints[i] = q.value(8 + i);
    for (int i = 0; i < 3; ++i) c.callawayHoles[i] = StoredNumber(q.value(14 + i));
    for (int i = 0; i < 6; ++i) c.peoriaHoles[i] = StoredNumber(q.value(17 + i));
    c.foursome = StoredNumber(q.value(23));
    c.team = StoredNumber(q.value(24));
    c.numOfMembers = StoredNumber(q.value(25));
    c.courseHandicap = FigureOf(q.value(26));
    c.adjCourseHandicap = FigureOf(q.value(27));
    int i = kFixedColumns;
    // A hole's score as typed: empty or 0 is a hole not played.
    for (int& v : c.scores) v = StoredNumber(q.value(i++));
    if (wanted == CardColumns::ForScoring) return c;
    i = kFixedColumns;
    HoleFigures* holes[4] = {&c.figures.gross, &c.figures.net, &c.figures.stablefordGross, &c.figures.stablefordNet};
    for (HoleFigures* h : holes)
        for (Figure& v : *h) v = FigureOf(q.value(i++));
    StoredSums* sums[4] = {&c.figures.grossSums, &c.figures.netSums, &c.figures.stablefordGrossSums,
                           &c.figures.stablefordNetSums};
    for (StoredSums* s : sums) {
        s->out = FigureOf(q.value(i++));
        s->in = FigureOf(q.value(i++));
        s->total = FigureOf(q.value(i++));
    }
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
        if (it == holes_.end()) {
            try {
                it = holes_.emplace(mens, LoadCourseHoles(course_, mensLadies)).first;
            } catch (const DbError& e) {
                if (e.isAboutTheFile()) throw;
                throw CardLacks(QStringLiteral("is played on %1, which has no %2 pars and hole handicaps")
                                    .arg(course_, sexOf(mens)),
                                kInCourses);
            }
        }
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
        if (!q.exec({course_, teeNumber}).next())
            throw CardLacks(QStringLiteral("plays the tee \"%1\", which %2 does not have").arg(teeNumber, course_),
                            QStringLiteral("choose another in the Tee Color box of the Golfers screen"));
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
    const int percent =
        needed(card.handicapPercent, QStringLiteral("has no handicap allowance"), kInTournamentEditor).toInt();
    // The Golfers screen's box is captioned as the tournament's method reads it.
    if (!card.handicap)
        throw CardLacks(QStringLiteral("has no handicap"),
                        QStringLiteral("enter it in the %1 box of the Golfers screen")
                            .arg(slopeMethod ? QStringLiteral("Index") : QStringLiteral("Handicap")));
    const double index = *card.handicap;
    if (!slopeMethod)
        return CalcCardHdcps(index, 0, 0.0, 0, percent, limit(card.maxHandicap), limit(card.minHandicap), false, false);
    const bool mens = PlaysMens(card.mensLadies);
    // What a card lacks is worded only when it lacks it: every card of every round passes here.
    if (card.teeColour.isNull())
        throw CardLacks(QStringLiteral("has no tee"),
                        QStringLiteral("choose one in the Tee Color box of the Golfers screen for round %1").arg(card.key.round));
    const QString tee = card.teeColour.toString();
    const auto [slopeValue, ratingValue] = course.tee(tee, mens);
    const auto teeLacks = [&](const QString& what) {
        return CardLacks(
            QStringLiteral("plays the tee \"%1\" of %2, which has no %3 %4").arg(tee, course.name(), sexOf(mens), what),
            kInCourses);
    };
    if (slopeValue.isNull()) throw teeLacks(QStringLiteral("slope"));
    // A slope stored as a number is one; one stored as text must read as one.
    bool ok = true;
    const double slope = slopeValue.typeId() == QMetaType::QString ? slopeValue.toString().toDouble(&ok)
                                                                    : slopeValue.toDouble(&ok);
    if (!ok) throw teeLacks(QStringLiteral("slope as a number"));
    if (ratingValue.isNull()) throw teeLacks(QStringLiteral("rating"));
    const double rating = ratingValue.toDouble();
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
    if (card.courseHandicap != r.courseHdcp || card.adjCourseHandicap != r.adjHdcp) {
        CachedStatement(QStringLiteral("UPDATE tblTeam SET CourseHandicap = ?, AdjCourseHandicap = ? "
                                       "WHERE TournamentName = ? AND Round = ? AND Team = ?"))
            .exec({r.courseHdcp, r.adjHdcp, key.tournament, key.round, key.team});
    }
}

// What a one-ball team card plays off: its team's handicap (AdjCourseHandicap, typed or its
// members' average, which is not known only where a member's card could not be worked out). A
// course handicap not stored beside it (a file another program wrote) is taken to be the same,
// and the card's write stores it.
CourseHdcps storedHdcps(const CardData& card)
{
    const QString lacks = QStringLiteral("has no team handicap, as a member's card could not be worked out");
    const QString remedy = QStringLiteral("put right what that card lacks");
    if (!card.adjCourseHandicap) throw CardLacks(lacks, remedy);
    return {card.courseHandicap.value_or(*card.adjCourseHandicap), *card.adjCourseHandicap};
}

// A card that could not be worked out keeps what does not need what it lacks: its typed
// scores, their gross sums and (where the course's pars and the tournament's points are there)
// its gross Stableford points. Its handicaps, nets and net points are stored empty, never left
// as they were. A one-ball team's handicaps belong to its team row and are not touched here.
void keepGrossFigures(const CardData& card, RoundCourse& course)
{
    StoredCardFigures kept;
    try {
        kept = AsStored(GrossFigures(card.scores, course.holes(card.mensLadies).pars, CardPoints(card)), false);
    } catch (const CardLacks&) {
        kept = GrossSumsOnly(card.scores);
    }
    const CardKey& key = card.key;
    if (key.teamCard) {
        WriteTeamCardFigures(key.tournament, key.round, key.team, kept);
        return;
    }
    static const QString sql =
        QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = NULL, AdjCourseHandicap = NULL, %1 "
                       "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
            .arg(CardFiguresSetList());
    QVariantList values;
    values.reserve(kCardFigureCount + 3);
    AppendStoredFiguresValues(values, kept);
    values << key.tournament << key.round << key.golfer;
    if (CachedStatement(sql).exec(values).numRowsAffected() != 1) throw NoCurrentRecordError();
}

// The statement that empties the columns `names` of one team card.
QString emptyTeamCardSql(const QStringList& names)
{
    QStringList sets;
    for (const QString& name : names) sets << name + QStringLiteral(" = NULL");
    return QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? AND Team = ?")
        .arg(sets.join(QStringLiteral(", ")));
}

// A team card built from its members' cards that cannot be built at all (more members with
// scores than a card takes): every figure of it is empty.
void clearBuiltTeamCard(const CardKey& key)
{
    static const QString sql = emptyTeamCardSql(CardHoleColumns() + CardSumColumns());
    CachedStatement(sql).exec({key.tournament, key.round, key.team});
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

// A one-ball team without members (its golfers all moved out) keeps its typed card as it is,
// but plays off no handicap (its team row has none): its net figures are empty.
void clearNetOfTeamWithoutMembers(const CardData& card)
{
    static const QString sql = [] {
        const QStringList holes = CardHoleColumns();
        const QStringList sums = CardSumColumns();
        return emptyTeamCardSql(holes.mid(18, 18) + holes.mid(54, 18) + sums.mid(3, 3) + sums.mid(9, 3));
    }();
    CachedStatement(sql).exec({card.key.tournament, card.key.round, card.key.team});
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
    if (std::optional<CourseHoles> holes = FindCourseHoles(course, mensLadies)) return *holes;
    throw NoCurrentRecordError();
}

std::optional<CourseHoles> FindCourseHoles(const QString& course, const QString& mensLadies)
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
        return std::nullopt;
    CourseHoles holes;
    holes.parTotal = StoredNumber(q.value(0));
    for (int i = 0; i < 18; ++i) {
        holes.pars[i] = StoredNumber(q.value(1 + i));
        holes.strokeIndexes[i] = StoredNumber(q.value(19 + i));
    }
    const QVariant parTotal = q.value(0);
    RequiredValue(parTotal, "ParTotal");
    return holes;
}

StoredCardFigures GrossSumsOnly(const Holes& scores)
{
    CardFigures gross;
    gross.gross = scores;
    CalcNetScore(gross);
    StoredCardFigures kept = AsStored(gross, false);
    kept.stablefordGross.fill(std::nullopt);
    kept.stablefordGrossSums = {};
    return kept;
}

StablefordTable CardPoints(const CardData& card)
{
    StablefordTable points{};
    for (int i = 0; i < 6; ++i)
        points[i] = StoredNumber(needed(card.stablefordPoints[i], QStringLiteral("has no Stableford points"), kInTournamentEditor));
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
        const int percent =
            needed(card.handicapPercent, QStringLiteral("has no handicap allowance"), kInTournamentEditor).toInt();
        r.cut = CapAtTwicePar(r.scores, holes.pars);
        oneDay = WorstHolesHdcp(r.scores, card.callawayHoles, percent);
    } else if (method == kPeoria && complete) {
        const int percent =
            needed(card.handicapPercent, QStringLiteral("has no handicap allowance"), kInTournamentEditor).toInt();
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

// The name a failure of the round's team step (the team handicaps) is reported under.
const QString kTeamHandicaps = QStringLiteral("team handicaps");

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
        while (q.next()) missing.push_back(StoredNumber(q.value(0)));
    }
    for (int team : missing) AddTeamRows(tournament, round, team);
}

// The teams of a round that have a team card.
std::vector<int> teamCardsOf(const QString& tournament, int round)
{
    CachedStatement q(QStringLiteral("SELECT Team FROM tblTeamRoundScores WHERE TournamentName = ? AND Round = ? ORDER BY Team"));
    q.exec({tournament, round});
    std::vector<int> teams;
    while (q.next()) teams.push_back(StoredNumber(q.value(0)));
    return teams;
}

// A card or team that lacks what it needs: named in the report with what it lacks. Any other
// failure (a write the database refuses, the file itself) is not caught: it ends the whole work.
void noteFailure(RoundWorkReport& report, const QString& tournament, int round, const QString& name, const CardLacks& e)
{
    report.failures.push_back({tournament, round, name, e.lacks(), e.remedy()});
}

// One card worked out and written, all of it or none; one that cannot be is named in the report
// and keeps what is known of it (`keepKnown`).
template <typename Name, typename Work, typename Keep>
void workOutOne(RoundWorkReport& report, const CardData& card, Name&& name, Work&& work, Keep&& keepKnown)
{
    Transaction cardTransaction;
    try {
        work();
        cardTransaction.commit();
        return;
    } catch (const CardLacks& e) {
        cardTransaction.rollback();
        noteFailure(report, card.key.tournament, card.key.round, name(), e);
    }
    Transaction kept;
    keepKnown();
    kept.commit();
}

// The rounds' work, with the cards read into room made once for the whole run.
RoundWorkReport workOutRound(std::deque<CardData>& cards, const TournamentContext& roundContext, int round,
                             const std::vector<int>& teamsMoved)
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
        workOutOne(
            report, card, [&] { return card.name; },
            [&] {
                const CardWrite write = oneBall ? CardWrite::HandicapsOnly : CardWrite::All;
                if (recalculate(card, course, roundContext, write).peoriaNotSetUp) ++report.peoriaNotSetUp;
            },
            [&] { keepGrossFigures(card, course); });
    }

    // The teams' member counts and handicaps, from the handicaps just worked out.
    const bool builds = !oneBall && TeamScoringOf(method) != TeamScoring::None;
    {
        Transaction teamTransaction;
        try {
            if (builds) addMissingTeamRows(tournament, round);
            CalcRoundTeamHdcps(tournament, round, oneBall, teamsMoved);
            teamTransaction.commit();
        } catch (const CardLacks& e) {
            teamTransaction.rollback();
            noteFailure(report, tournament, round, kTeamHandicaps, e);
        }
    }

    // The team cards: in a one-ball round from their own scores and the team's handicap,
    // otherwise from the members' cards (all zeros without team scoring, or without members).
    if (oneBall) {
        readCards(cards, tournament, round, true, {}, false, CardColumns::ForScoring);
        for (const CardData& card : cards)
            workOutOne(
                report, card, [&] { return card.name; },
                [&] {
                    if (card.numOfMembers > 0) recalculate(card, course, roundContext);
                    else clearNetOfTeamWithoutMembers(card);
                },
                [&] { keepGrossFigures(card, course); });
    } else {
        for (int team : teamCardsOf(tournament, round)) {
            CardData card;
            card.key = CardKey::teamCardOf(tournament, round, team);
            // A member who played without his handicap has no net ball (CalcTeamScores refuses him,
            // so that the team is named, and then writes what is known without it).
            workOutOne(
                report, card, [&] { return teamNameOf(tournament, round, team); },
                [&] { CalcTeamScores(team, round, method, tournament); },
                [&] {
                    // What needs his net ball is empty; the rest stays.
                    Transaction gross;
                    try {
                        CalcTeamScores(team, round, method, tournament, false);
                        gross.commit();
                    } catch (const CardLacks&) {
                        gross.rollback();
                        clearBuiltTeamCard(card.key);
                    }
                });
        }
    }
    transaction.commit();
    return report;
}

}  // namespace

RoundWorkReport WorkOutRounds(const QString& tournament, const std::vector<int>& rounds,
                              const std::vector<QPair<int, int>>& teamsMoved)
{
    const TournamentContext stored = SavedTournamentContext(tournament);
    std::vector<int> wanted;
    for (int r : rounds)
        if (r >= 1 && r <= stored.NumOfRounds) wanted.push_back(r);
    if (rounds.empty())
        for (int r = 1; r <= stored.NumOfRounds; ++r) wanted.push_back(r);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    RoundWorkReport report;
    std::deque<CardData> cards;
    Transaction transaction;
    for (int round : wanted) {
        TournamentContext roundContext = stored;
        try {
            roundContext.LoadRoundSettings(round);
        } catch (const DbError& e) {
            if (e.number() == DbError::NoCurrentRecord) continue;  // a round without its settings has no cards
            throw;
        }
        std::vector<int> moved;
        for (const auto& t : teamsMoved)
            if (t.first == round && t.second != 0) moved.push_back(t.second);
        const RoundWorkReport r = workOutRound(cards, roundContext, round, moved);
        report.failures.insert(report.failures.end(), r.failures.begin(), r.failures.end());
        report.peoriaNotSetUp += r.peoriaNotSetUp;
    }
    transaction.commit();
    return report;
}

CardResult SaveCard(const CardKey& key, const Holes& scores)
{
    CardResult r;
    QStringList concerned;  // the card saved and its team's card: what the save tells of
    {
        // The card first, on its own and by the rule that works out every card of a round, with
        // the tournament's settings as stored. A card that cannot be worked out is saved with
        // what is known of it (its scores and gross figures), and the round's work below names it
        // with what it lacks. The golfer's index is never changed here: a "None" card plays off 0.
        Transaction transaction;
        CardData card = LoadCard(key);
        card.scores = scores;
        concerned << card.name;
        if (!key.teamCard && card.team > 0) concerned << teamNameOf(key.tournament, key.round, card.team);
        TournamentContext roundContext = SavedTournamentContext(key.tournament);
        roundContext.LoadRoundSettings(key.round);
        RoundCourse course(roundContext.CurrentCourse);
        Transaction cardTransaction;
        try {
            r = recalculate(card, course, roundContext);
            cardTransaction.commit();
        } catch (const CardLacks&) {
            cardTransaction.rollback();
            keepGrossFigures(card, course);
            r.scores = scores;
            r.netScored = false;
        }
        transaction.commit();
    }
    // Then the rest of the round that follows from the card: its team's handicap and team card.
    // What else of the round cannot be worked out is told, and never costs the card.
    RoundWorkReport work;
    try {
        Transaction transaction;
        work = WorkOutRounds(key.tournament, {key.round}, {});
        transaction.commit();
    } catch (const DbError& e) {
        // A write of the rest of the round refused: it stays as it was, the card is kept.
        QString problem = e.text().trimmed();
        problem.remove(QStringLiteral(" Nothing was written."));
        if (!problem.endsWith(QLatin1Char('.'))) problem += QLatin1Char('.');
        r.teamProblem = QStringLiteral("The card is kept, and Recalculate Scores (Tools menu of the main screen) works "
                                       "out its team card and the rest of round %1 once this is put right: %2")
                            .arg(key.round)
                            .arg(problem);
        return r;
    }
    work.peoriaNotSetUp = 0;  // told by the card's own save
    // The other cards of the round that cannot be worked out were named as the round's cards
    // opened; a save tells only of its own card, its team's card and the round's team handicaps.
    std::erase_if(work.failures, [&](const RoundWorkFailure& f) {
        return !concerned.contains(f.name) && f.name != kTeamHandicaps;
    });
    r.teamProblem = RoundWorkMessage(work, QStringLiteral("The card is saved, but"));
    return r;
}

RecalcOutcome RecalculateScores(TournamentContext& context)
{
    const TournamentContext saved = context;
    const QString tournament = context.CurrentTournament;
    RecalcOutcome outcome;
    if (!tournamentHasGolfers(tournament)) {
        outcome.ending = RecalcOutcome::NoGolfers;
        return outcome;
    }
    // Every round with the tournament's settings as stored, from the last to the first; a
    // one-ball round without teams is passed over and told at the end.
    const TournamentContext stored = SavedTournamentContext(tournament);
    std::deque<CardData> cards;
    Transaction transaction;
    try {
        for (int round = stored.NumOfRounds; round >= 1; --round) {
            TournamentContext roundContext = stored;
            roundContext.LoadRoundSettings(round);
            if (roundContext.Scramble && !roundHasTeamsWithMembers(tournament, round)) {
                if (outcome.ending != RecalcOutcome::NoTeams) {
                    outcome.ending = RecalcOutcome::NoTeams;
                    outcome.round = round;
                }
                continue;
            }
            // The round as every change works it out: nothing moved, so typed one-ball team
            // handicaps stay.
            const RoundWorkReport r = workOutRound(cards, roundContext, round, {});
            outcome.work.failures.insert(outcome.work.failures.end(), r.failures.begin(), r.failures.end());
            outcome.work.peoriaNotSetUp += r.peoriaNotSetUp;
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
    // The pairings screen opens on the round without teams.
    if (outcome.ending == RecalcOutcome::NoTeams) context.LoadRoundSettings(outcome.round);
    return outcome;
}

}  // namespace quillmere
