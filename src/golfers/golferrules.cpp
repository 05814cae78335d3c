#include "golferrules.h"

#include "data/database.h"
#include "data/rowwriter.h"
#include "golfers/handicap.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>
#include <vector>

namespace quillmere {

QString IndexFormat(double value)
{
    const double tenths = std::round(value * 10.0);  // a half away from zero
    return QString::number(tenths / 10.0, 'f', 1);
}

QString HandicapBoxText(const QString& text)
{
    double value = text.trimmed().isEmpty() ? 0.0 : NumericValue(text);
    if (value > 999) value = 999;
    if (value < -10) value = -10;
    return IndexFormat(value);
}

PairingStep StepPairing(int pairing, bool up)
{
    if (up) return {pairing < 32767 ? pairing + 1 : pairing, pairing >= 32767};
    if (pairing <= 0) return {pairing, true};
    return {pairing - 1, false};
}

namespace {

int CountOf(const QString& sql, const QVariantList& values)
{
    CachedStatement q(sql);
    return q.exec(values).next() ? q.value(0).toInt() : 0;
}

}  // namespace

int PairingSize(const QString& tournament, int round, int pairing)
{
    return CountOf(QStringLiteral("SELECT count(*) FROM tblRoundScores WHERE TournamentName = ? AND Foursome = ? "
                                  "AND RoundNumber = ?"),
                   {tournament, pairing, round});
}

int TeamSize(const QString& tournament, int round, int team)
{
    return CountOf(QStringLiteral("SELECT count(*) FROM tblRoundScores WHERE TournamentName = ? AND Team = ? "
                                  "AND RoundNumber = ?"),
                   {tournament, team, round});
}

std::vector<QPair<int, int>> AddGolferRounds(const QString& tournament, const QString& name, int rounds, int pairing,
                                             const QVariant& tee, const QVariant& skins)
{
    for (int r = 2; r <= rounds; ++r)
        InsertRow(QStringLiteral("tblRoundScores"),
                  {{QStringLiteral("GolfersName"), name}, {QStringLiteral("TournamentName"), tournament},
                   {QStringLiteral("RoundNumber"), r}, {QStringLiteral("Foursome"), pairing},
                   {QStringLiteral("Team"), pairing}, {QStringLiteral("TeeColour"), tee}, {QStringLiteral("Skins"), skins}});
    if (pairing > 0) return AddMissingTeams(tournament, rounds, pairing);
    return {};
}

bool AddTeamRows(const QString& tournament, int round, int team)
{
    bool added = false;
    if (CountOf(QStringLiteral("SELECT count(*) FROM tblTeam WHERE TournamentName = ? AND Team = ? AND Round = ?"),
                {tournament, team, round}) == 0) {
        // A new team: its name, the third tee, men's, gross and net skins, an established handicap.
        InsertRow(QStringLiteral("tblTeam"),
                  {{QStringLiteral("TournamentName"), tournament}, {QStringLiteral("Team"), team},
                   {QStringLiteral("GolfersName"), TeamName(team)}, {QStringLiteral("Round"), round},
                   {QStringLiteral("TeeColour"), QStringLiteral("three")}, {QStringLiteral("MensLadies"), QStringLiteral("Mens")},
                   {QStringLiteral("Skins"), QStringLiteral("Gross+Net")},
                   {QStringLiteral("HandicapMethod"), QStringLiteral("Established")}});
        added = true;
    }
    if (CountOf(QStringLiteral("SELECT count(*) FROM tblTeamRoundScores WHERE TournamentName = ? AND Team = ? AND Round = ?"),
                {tournament, team, round}) == 0) {
        InsertRow(QStringLiteral("tblTeamRoundScores"),
                  {{QStringLiteral("TournamentName"), tournament}, {QStringLiteral("Team"), team}, {QStringLiteral("Round"), round}});
        added = true;
    }
    return added;
}

std::vector<QPair<int, int>> AddMissingTeams(const QString& tournament, int rounds, int upToTeam)
{
    std::vector<QPair<int, int>> made;
    for (int t = 1; t <= upToTeam; ++t)
        for (int r = 1; r <= rounds; ++r)
            if (AddTeamRows(tournament, r, t)) made.push_back({r, t});
    return made;
}

std::optional<FullRound> FirstFullRound(const TournamentContext& context, const std::vector<int>& rounds, int number,
                                        bool team)
{
    for (int round : rounds) {
        // The round shown keeps the sizes the screen loaded with it; another round has those of its settings.
        QVariant size = team ? context.GolfersPerTeam : context.GolfersPerGroup;
        if (round != context.CurrentRound) {
            CachedStatement settings(QStringLiteral(
                "SELECT GolfersPerGroup, GolfersPerTeam FROM tblTournamentScoring WHERE TournamentName = ? AND Round = ?"));
            size = settings.exec({context.CurrentTournament, round}).next() ? settings.value(team ? 1 : 0) : QVariant();
        }
        if (size.isNull()) continue;  // a round without settings has no size to keep
        const int golfers =
            team ? TeamSize(context.CurrentTournament, round, number) : PairingSize(context.CurrentTournament, round, number);
        if (golfers > size.toInt() - 1) return FullRound{round, size.toInt()};
    }
    return std::nullopt;
}

namespace {

std::optional<int> Limit(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

DbError NoRow(const QString& what)
{
    return DbError(DbError::NoCurrentRecord, what);
}

// The course handicap each round gives an index, by the defaults' tee and sex on the
// round's course (read once for the run).
struct RoundCourses {
    std::vector<int> slope, par;
    std::vector<double> rating;
};

RoundCourses ReadRoundCourses(const BulkAddDefaults& defaults, const TournamentContext& context)
{
    const int rounds = context.NumOfRounds;
    RoundCourses courses;
    courses.slope.assign(rounds + 1, 0);
    courses.par.assign(rounds + 1, 0);
    courses.rating.assign(rounds + 1, 0.0);
    QStringList names;
    {
        CachedStatement scoring(
            QStringLiteral("SELECT CourseName FROM tblTournamentScoring WHERE TournamentName = ? ORDER BY Round"));
        scoring.exec({context.CurrentTournament});
        while (scoring.next()) names << scoring.value(0).toString();
    }
    if (names.size() < rounds) throw NoRow(QStringLiteral("The tournament has no settings for round %1.").arg(names.size() + 1));
    const bool mens = defaults.mensLadies == QLatin1String("Mens");
    const QString tee = mens ? QStringLiteral("SELECT MensSlope, MensRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?")
                             : QStringLiteral("SELECT LadiesSlope, LadiesRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?");
    const QString par = QStringLiteral("SELECT ParTotal FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?");
    for (int r = 1; r <= rounds; ++r) {
        const QString& course = names.at(r - 1);
        QVariant slope, rating, parTotal;
        {
            CachedStatement t(tee);
            if (t.exec({course, defaults.teeNumber}).next()) {
                slope = t.value(0);
                rating = t.value(1);
            }
        }
        {
            CachedStatement p(par);
            if (p.exec({course, mens ? QStringLiteral("Mens") : QStringLiteral("Ladies")}).next()) parTotal = p.value(0);
        }
        if (slope.isNull() || rating.isNull())
            throw NoRow(QStringLiteral("The course %1 has no slope and rating for this tee.").arg(course));
        if (parTotal.isNull()) throw NoRow(QStringLiteral("The course %1 has no par total.").arg(course));
        courses.slope[r] = int(std::lround(slope.toDouble()));
        courses.rating[r] = rating.toDouble();
        courses.par[r] = parTotal.toInt();
    }
    return courses;
}

}  // namespace

BulkAddResult AddMembers(const QStringList& names, const BulkAddDefaults& defaults, const TournamentContext& context)
{
    BulkAddResult result;
    if (names.isEmpty()) return result;
    const QString& tournament = context.CurrentTournament;
    const int rounds = context.NumOfRounds;
    if (rounds < 1 || rounds > 9) throw DbError(DbError::Other, QStringLiteral("The tournament has no rounds."));
    if (defaults.teeNumber.isEmpty()) throw NoRow(QStringLiteral("No tee is chosen."));

    Transaction run;
    RoundCourses courses;
    if (context.SlopeMethod) courses = ReadRoundCourses(defaults, context);
    std::optional<int> maxHdcp, minHdcp;
    int percent = 0;
    {
        CachedStatement settings(QStringLiteral(
            "SELECT MaxHandicap, MinHandicap, HandicapPercent FROM tblTournament WHERE TournamentName = ?"));
        if (!settings.exec({tournament}).next())
            throw NoRow(QStringLiteral("The tournament %1 does not exist.").arg(tournament));
        maxHdcp = Limit(settings.value(0));
        minHdcp = Limit(settings.value(1));
        percent = settings.value(2).toInt();
    }

    const QString member = QStringLiteral("SELECT GolfersName, [Handicap/Index] FROM tblMember WHERE GolfersName = ?");
    const QString player = QStringLiteral(
        "INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, HandicapMethod, UserDefinedFlight, Handicap) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    const QString round = QStringLiteral(
        "INSERT INTO tblRoundScores (GolfersName, TournamentName, TeeColour, CourseHandicap, AdjCourseHandicap, Skins, "
        "RoundNumber) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant flight = defaults.flight.toString().isEmpty() ? QVariant() : defaults.flight;

    for (const QString& name : names) {
        QString stored;
        QVariant index;
        {
            CachedStatement m(member);
            if (!m.exec({name}).next()) throw NoRow(QStringLiteral("%1 is not in the member list.").arg(name));
            stored = m.value(0).toString();
            index = m.value(1);
        }
        if (index.isNull()) throw NoRow(QStringLiteral("The member %1 has no handicap index.").arg(stored));
        const double hdcp = index.toDouble();

        Transaction one;
        try {
            CachedStatement(player).exec({tournament, stored, defaults.mensLadies, defaults.handicapMethod, flight, hdcp});
            for (int r = 1; r <= rounds; ++r) {
                const int course = context.SlopeMethod ? CalcCourseHdcp(hdcp, courses.slope[r], courses.rating[r],
                                                                        courses.par[r], true, context.AdjustHDCP)
                                                       : CalcCourseHdcp(hdcp);
                const int adjusted = ApplyHdcpAllowance(course, percent, maxHdcp, minHdcp);
                CachedStatement(round).exec({stored, tournament, defaults.teeNumber, course, adjusted, defaults.skins, r});
            }
        } catch (const DbError& e) {
            if (e.number() != DbError::DuplicateKey) throw;
            one.rollback();
            ++result.notAdded;
            continue;
        }
        one.commit();
        ++result.added;
    }
    run.commit();
    return result;
}

QString BulkAddMessage(const BulkAddResult& result)
{
    return QString::number(result.added) + QStringLiteral(" Golfer(s) were added to the tournament.") +
           QStringLiteral("\n\r") + QString::number(result.notAdded) +
           QStringLiteral(" golfer(s) were not added because they already exist in the tournament.");
}

}  // namespace quillmere
