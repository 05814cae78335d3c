/*
 * Rules for the golfers of a tournament: the values a golfer's figures depend on, the text of an
 * index or handicap box, stepping a pairing number, and counting golfers in a pairing or team. It
 * also adds a golfer's later round rows and any missing team rows, finds the first round in which
 * a pairing or team is already full, and adds many members at once. Most functions run SQL through
 * Database, CachedStatement or InsertRow from the data layer. The bulk add wraps the whole run in
 * one Transaction and each golfer in a nested one, so one duplicate golfer is skipped without
 * undoing the others.
 */
#include "golferrules.h"

#include "data/database.h"
#include "data/figure.h"
#include "data/rowwriter.h"
#include "shell/helpers.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <optional>
#include <vector>

namespace quillmere {

// Collects, in query order, every column of the golfer's tblPlayer row and then of its
// tblRoundScores rows by round number, leaving out the columns in kNoFigureFrom (matched
// case-insensitively), so the list stays the same when only those columns change.
QVariantList GolferFigureInputs(const QString& tournament, const QString& golfer)
{
    static const QStringList kNoFigureFrom{QStringLiteral("CartRequired"), QStringLiteral("Paid"),
                                           QStringLiteral("Details"), QStringLiteral("Skins"),
                                           QStringLiteral("CartNumber")};
    QVariantList inputs;
    const auto read = [&](const QString& sql) {
        QSqlQuery q = Database::exec(sql, {tournament, golfer});
        const QSqlRecord columns = q.record();
        while (q.next())
            for (int c = 0; c < columns.count(); ++c)
                if (!kNoFigureFrom.contains(columns.fieldName(c), Qt::CaseInsensitive)) inputs << q.value(c);
    };
    read(QStringLiteral("SELECT * FROM tblPlayer WHERE TournamentName = ? AND GolfersName = ?"));
    read(QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = ? ORDER BY RoundNumber"));
    return inputs;
}

QString IndexFormat(double value)
{
    const double tenths = std::round(value * 10.0);  // a half away from zero
    return QString::number(tenths / 10.0, 'f', 1);
}

// A blank box counts as 0.0, and the value is clamped to the range -10 to 999 before formatting,
// so "1200" gives "999.0" and "-15" gives "-10.0".
QString HandicapBoxText(const QString& text)
{
    double value = text.trimmed().isEmpty() ? 0.0 : NumericValue(text);
    if (value > 999) value = 999;
    if (value < -10) value = -10;
    return IndexFormat(value);
}

// Going up stops at 32767 and going down stops at 0, and the second member is true only when the
// step was refused: 32767 up gives {32767, true}, 0 down gives {0, true}, and 5 down gives {4,
// false}.
PairingStep StepPairing(int pairing, bool up)
{
    if (up) return {pairing < 32767 ? pairing + 1 : pairing, pairing >= 32767};
    if (pairing <= 0) return {pairing, true};
    return {pairing - 1, false};
}

namespace {

// Returns the first column of the first row, or 0 when the query returns no row.
int CountOf(const QString& sql, const QVariantList& values)
{
    CachedStatement q(sql);
    return q.exec(values).next() ? StoredNumber(q.value(0)) : 0;
}

}  // namespace

// Counts the round rows in the given pairing for one round; the bound values follow the
// placeholder order of tournament, pairing, round.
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

// Writes rows only for rounds 2 to rounds, so the round 1 row must be written by the caller, and a
// one-round tournament gets none here. Team is set to the pairing number, and a pairing above 0
// makes sure teams 1 to that pairing have rows in every round.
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

// Each of the two team tables gets a row only when it has none for this team and round, so
// repeated calls add nothing; the result is true if either insert happened.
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

// Checks every team from 1 to upToTeam in every round, for example 2 teams and 3 rounds gives 6
// checks, and returns the (round, team) pairs that gained a row.
std::vector<QPair<int, int>> AddMissingTeams(const QString& tournament, int rounds, int upToTeam)
{
    std::vector<QPair<int, int>> made;
    for (int t = 1; t <= upToTeam; ++t)
        for (int r = 1; r <= rounds; ++r)
            if (AddTeamRows(tournament, r, t)) made.push_back({r, t});
    return made;
}

// Returns the first round, in the order given, in which the pairing or team already holds at least
// its size: with a size of 4, 4 golfers count as full and 3 do not.
std::optional<FullRound> FirstFullRound(const TournamentContext& context, const std::vector<int>& rounds, int number,
                                        bool team)
{
    for (int round : rounds) {
        // The round shown keeps the sizes the screen loaded with it; another round has those of its settings.
        QVariant size = team ? context.GolfersPerTeam : context.GolfersPerGroup;
        if (round != context.CurrentRound) {
            CachedStatement settings(QStringLiteral(
                "SELECT GolfersPerGroup, GolfersPerTeam FROM tblTournamentScoring WHERE TournamentName = ? AND Round = ?"));
            // Column 1 holds GolfersPerTeam and column 0 holds GolfersPerGroup; a missing settings
            // row leaves a null size.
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

DbError NoRow(const QString& what)
{
    return DbError(DbError::NoCurrentRecord, what);
}

}  // namespace

// Before writing anything, it requires 1 to 9 rounds, a chosen tee and a settings row for every
// round. A member who is missing, or who has no index, throws and stops the whole run. A duplicate
// key only skips that golfer.
BulkAddResult AddMembers(const QStringList& names, const BulkAddDefaults& defaults, const TournamentContext& context)
{
    BulkAddResult result;
    if (names.isEmpty()) return result;
    const QString& tournament = context.CurrentTournament;
    const int rounds = context.NumOfRounds;
    if (rounds < 1 || rounds > 9) throw DbError(DbError::Other, QStringLiteral("The tournament has no rounds."));
    if (defaults.teeNumber.isEmpty()) throw NoRow(QStringLiteral("No tee is chosen."));

    Transaction run;
    // Every round's cards are worked out with its settings: a round without them takes no golfer.
    const int settings = CountOf(
        QStringLiteral("SELECT count(*) FROM tblTournamentScoring WHERE TournamentName = ? AND Round BETWEEN 1 AND ?"),
        {tournament, rounds});
    // For example, 3 rounds with settings only for rounds 1 and 2 gives a count of 2, so the
    // message names round 3.
    if (settings < rounds)
        throw NoRow(QStringLiteral("The tournament has no settings for round %1.").arg(settings + 1));

    const QString member = QStringLiteral("SELECT GolfersName, [Handicap/Index] FROM tblMember WHERE GolfersName = ?");
    const QString player = QStringLiteral(
        "INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, HandicapMethod, UserDefinedFlight, Handicap) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    const QString round = QStringLiteral(
        "INSERT INTO tblRoundScores (GolfersName, TournamentName, TeeColour, Skins, RoundNumber) VALUES (?, ?, ?, ?, ?)");
    // An empty flight string is stored as null.
    const QVariant flight = defaults.flight.toString().isEmpty() ? QVariant() : defaults.flight;

    for (const QString& name : names) {
        QString stored;
        QVariant index;
        {
            CachedStatement m(member);
            if (!m.exec({name}).next()) throw NoRow(QStringLiteral("%1 is not in the member list.").arg(name));
            // The inserts use the name as the member table spells it, not the name as it was
            // passed in.
            stored = m.value(0).toString();
            index = m.value(1);
        }
        if (index.isNull()) throw NoRow(QStringLiteral("The member %1 has no handicap index.").arg(stored));

        Transaction one;
        try {
            CachedStatement(player).exec(
                {tournament, stored, defaults.mensLadies, defaults.handicapMethod, flight, index.toDouble()});
            for (int r = 1; r <= rounds; ++r)
                CachedStatement(round).exec({stored, tournament, defaults.teeNumber, defaults.skins, r});
        } catch (const DbError& e) {
            // Only a duplicate key is absorbed, by rolling back this golfer's rows and counting
            // them as not added; any other error is rethrown.
            if (e.number() != DbError::DuplicateKey) throw;
            one.rollback();
            ++result.notAdded;
            continue;
        }
        one.commit();
        ++result.added;
    }
    // The new golfers' handicaps and cards, and every round with them, by the rule that keeps a
    // round's figures current; in the run's transaction, so that a card that cannot be worked
    // out undoes the run.
    if (result.added > 0) result.roundWork = RoundWorkMessage(WorkOutTournamentRounds(tournament));
    run.commit();
    return result;
}

// The two counts are joined by "\n\r".
QString BulkAddMessage(const BulkAddResult& result)
{
    return QString::number(result.added) + QStringLiteral(" Golfer(s) were added to the tournament.") +
           QStringLiteral("\n\r") + QString::number(result.notAdded) +
           QStringLiteral(" golfer(s) were not added because they already exist in the tournament.");
}

}  // namespace quillmere
