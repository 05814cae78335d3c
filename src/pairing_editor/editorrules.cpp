/*
 * Reads and writes the pairing and team editor's data for one round of a tournament. A page covers
 * four groups numbered from `start`, and each group sits in slot number minus start. Moving a
 * golfer changes only tblRoundScores. Team moves, newly made teams and a change of a team's sex
 * then work the round out again with WorkOutRounds inside the same transaction, and the caller
 * gets that report. Team rows are made when needed by addTeam, which writes each team together
 * with its card row.
 */
#include "pairing_editor/editorrules.h"

#include "data/database.h"
#include "data/figure.h"
#include "data/rowwriter.h"
#include "golfers/handicap.h"
#include "pairings/cartletters.h"
#include "pairings/groupframe.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>
#include <algorithm>

namespace quillmere {

// Fills the slots from golfers whose Foursome is start..start+3, ordered by pairing and then by
// name. For example, with start 5 the golfers of pairing 7 go into slot 2.
EditorPage ReadPairingPage(const QString& tournament, int round, int start)
{
    EditorPage page;
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT GolfersName, Foursome, AdjCourseHandicap FROM tblRoundScores WHERE RoundNumber = ? "
                       "AND Foursome BETWEEN ? AND ? AND TournamentName = ? ORDER BY Foursome, GolfersName"),
        {round, start, start + 3, tournament});
    while (q.next())
        page[StoredNumber(q.value(1)) - start].push_back({RequiredValue(q.value(0), "GolfersName").toString(), FigureOf(q.value(2))});
    return page;
}

// Lists the pool: golfers of the round with Team 0 (for teams) or Foursome 0 (for pairings),
// ordered by name. The column name comes only from the two literals here.
QStringList PoolGolfers(const QString& tournament, int round, bool teams)
{
    QSqlQuery q = Database::exec(QStringLiteral("SELECT GolfersName FROM tblRoundScores WHERE RoundNumber = ? AND "
                                                "TournamentName = ? AND %1 = 0 ORDER BY GolfersName")
                                     .arg(teams ? QStringLiteral("Team") : QStringLiteral("Foursome")),
                                 {round, tournament});
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

Figure FrameAverage(const std::vector<Figure>& handicaps)
{
    // Rounds the exact quotient with RoundHalfEven, not TeamHdcp. GroupHandicap still makes the
    // whole average unknown when any golfer has no handicap, and gives 0 for an empty pairing.
    return GroupHandicap(handicaps, [](long long sum, int count) { return RoundHalfEven(double(sum) / count); });
}

void ClearAllPairings(const QString& tournament, int round)
{
    Transaction transaction;
    Database::execPrepared(QStringLiteral("UPDATE tblRoundScores SET Foursome = 0 WHERE TournamentName = ? AND RoundNumber = ?"),
                           {tournament, round});
    transaction.commit();
}

namespace {

// An empty name is never looked up and counts as absent.
bool golferExists(const QString& tournament, int round, const QString& golfer)
{
    return !golfer.isEmpty() &&
           Database::scalar(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? "
                                           "AND GolfersName = ?"),
                            {tournament, round, golfer})
               .isValid();
}

}  // namespace

// Returns false and writes nothing when the golfer has no row in the round. Moving to pairing 0
// puts the golfer back in the pool that PoolGolfers reads. CartNumber is cleared with every move.
bool MoveToPairing(const QString& tournament, int round, const QString& golfer, int foursome)
{
    if (!golferExists(tournament, round, golfer)) return false;
    Transaction transaction;
    Database::execPrepared(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, CartNumber = NULL "
                                          "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"),
                           {foursome, tournament, round, golfer});
    transaction.commit();
    return true;
}

// Gives the golfer's adjusted course handicap and team. Returns nothing for an empty name or for a
// golfer not in the round.
std::optional<DroppedGolfer> FindRoundGolfer(const QString& tournament, int round, const QString& golfer)
{
    if (golfer.isEmpty()) return std::nullopt;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT AdjCourseHandicap, Team FROM tblRoundScores WHERE TournamentName = ? "
                                                "AND RoundNumber = ? AND GolfersName = ?"),
                                 {tournament, round, golfer});
    if (!q.next()) return std::nullopt;
    return DroppedGolfer{FigureOf(q.value(0)), StoredNumber(q.value(1))};
}

namespace {

FieldValues teamKey(const QString& tournament, int round, int team)
{
    // tblTeam names its round column Round, while tblRoundScores uses RoundNumber.
    return {{QStringLiteral("TournamentName"), tournament}, {QStringLiteral("Round"), round},
            {QStringLiteral("Team"), team}};
}

// A new team of the round with its card row.
void addTeam(const QString& tournament, int round, int team)
{
    const FieldValues key = teamKey(tournament, round, team);
    FieldValues row = key;
    row.insert(QStringLiteral("GolfersName"), TeamName(team));
    row.insert(QStringLiteral("TeeColour"), QStringLiteral("three"));
    row.insert(QStringLiteral("MensLadies"), QStringLiteral("Mens"));
    row.insert(QStringLiteral("Skins"), QStringLiteral("Gross+Net"));
    row.insert(QStringLiteral("HandicapMethod"), QStringLiteral("Established"));
    InsertRow(QStringLiteral("tblTeam"), row);
    // No card row outlives its team (they are deleted together), so the card is new as well.
    InsertRow(QStringLiteral("tblTeamRoundScores"), key);
}

// The round worked out again after a change of its teams, inside the change's transaction.
RoundWorkReport workOutTeamsRound(const QString& tournament, int round, const std::vector<int>& moved)
{
    // WorkOutRounds takes the changed teams as (round, team) pairs, and here every pair is in this
    // one round.
    std::vector<QPair<int, int>> movedInRound;
    for (int team : moved) movedInRound.push_back({round, team});
    return WorkOutRounds(tournament, {round}, movedInRound);
}

// Updates the team's row of the round; a team without one fails with "No current record.".
void updateTeam(const QString& tournament, int round, int team, const FieldValues& fields)
{
    UpdateRow(QStringLiteral("tblTeam"), teamKey(tournament, round, team), fields);
}

}  // namespace

// Makes sure the page's teams exist, then reads them. Creation starts at whichever is lower: one
// past the number of stored teams, or start. With 2 teams stored and start 9, teams 3..12 are
// made, so no gap is left below the page. With 10 stored and start 5, only the missing numbers
// among 5..8 are made.
TeamPage ReadTeamPage(const QString& tournament, int round, int start)
{
    // Creating the teams and reading them share one transaction, so the page already shows the new
    // rows.
    Transaction transaction;
    QList<int> existing;
    {
        QSqlQuery q = Database::exec(QStringLiteral("SELECT Team FROM tblTeam WHERE TournamentName = ? AND Round = ?"),
                                     {tournament, round});
        while (q.next()) existing << StoredNumber(q.value(0));
    }
    std::vector<int> added;
    for (int n = std::min(int(existing.size()) + 1, start); n <= start + 3; ++n)
        if (!existing.contains(n)) {
            addTeam(tournament, round, n);
            added.push_back(n);
        }

    TeamPage page;
    // The new teams' cards are worked out with them, never left empty for Recalculate Scores.
    // What the rest of the round cannot work out was told when it arose: the page tells only
    // what concerns the new teams.
    if (!added.empty()) {
        // WorkOutRounds reports failures for the whole round, so only those named after a team
        // just made are kept.
        QStringList names;
        for (int n : added) names << TeamName(n);
        for (const RoundWorkFailure& f : workOutTeamsRound(tournament, round, added).failures)
            if (names.contains(f.name)) page.work.failures.push_back(f);
    }
    {
        QSqlQuery q = Database::exec(
            QStringLiteral("SELECT Team, GolfersName, AdjCourseHandicap, MensLadies, Skins, UserDefinedFlight FROM tblTeam "
                           "WHERE TournamentName = ? AND Round = ? AND Team BETWEEN ? AND ? ORDER BY Team"),
            {tournament, round, start, start + 3});
        while (q.next()) {
            // Each team goes into slot Team minus start, as in ReadPairingPage.
            TeamDetails& t = page.teams[StoredNumber(q.value(0)) - start];
            t.team = StoredNumber(q.value(0));
            t.name = RequiredValue(q.value(1), "GolfersName").toString();
            t.handicap = FigureOf(q.value(2));
            t.mensLadies = RequiredValue(q.value(3), "MensLadies").toString();
            t.skins = RequiredValue(q.value(4), "Skins").toString();
            // The flight stays the raw stored value, so a null flight stays null.
            t.flight = q.value(5);
        }
    }
    {
        QSqlQuery q = Database::exec(
            QStringLiteral("SELECT Team, GolfersName, AdjCourseHandicap FROM tblRoundScores WHERE RoundNumber = ? "
                           "AND Team BETWEEN ? AND ? AND TournamentName = ? ORDER BY Team, GolfersName"),
            {round, start, start + 3, tournament});
        // Members go into the slot of their team, ordered by name.
        while (q.next())
            page.members[StoredNumber(q.value(0)) - start].push_back({RequiredValue(q.value(1), "GolfersName").toString(), FigureOf(q.value(2))});
    }
    transaction.commit();
    return page;
}

// Gathers each slot's golfer names and hands them on with a hint that names the group kind and the
// limit, e.g. "Drag golfers of the team onto the pool or into another team until it holds 4."
QString OverfullMessage(const std::array<QString, 4>& names, const EditorPage& members, int perGroup, bool teams)
{
    const QString kind = teams ? QStringLiteral("team") : QStringLiteral("pairing");
    std::array<QStringList, 4> golfers;
    for (int k = 0; k < 4; ++k)
        for (const EditorSlot& m : members[k]) golfers[k] << m.golfer;
    return OverfullGroupsMessage(
        names, golfers, perGroup, kind,
        QStringLiteral("Drag golfers of the %1 onto the pool or into another %1 until it holds %2.").arg(kind).arg(perGroup));
}

QString OverfullTeamsMessage(const TeamPage& page, int perTeam)
{
    std::array<QString, 4> names;
    for (int k = 0; k < 4; ++k) names[k] = page.teams[k].name;
    return OverfullMessage(names, page.members, perTeam, true);
}

QString OverfullPairingsMessage(const EditorPage& page, int start, int perGroup)
{
    std::array<QString, 4> names;
    // Pairing names are numbered from start, the same way the slots are.
    for (int k = 0; k < 4; ++k) names[k] = QStringLiteral("Pairing %1").arg(start + k);
    return OverfullMessage(names, page, perGroup, false);
}

// Throws NoCurrentRecordError before writing anything when the golfer has no row in the round, or
// when a non-zero team on either side has no team row. Team 0 is the pool and needs no row.
RoundWorkReport MoveToTeam(const QString& tournament, int round, const QString& golfer, int team)
{
    Transaction transaction;
    const FieldValues key{{QStringLiteral("TournamentName"), tournament},
                          {QStringLiteral("RoundNumber"), round},
                          {QStringLiteral("GolfersName"), golfer}};
    const QVariant left = Database::scalar(
        QStringLiteral("SELECT Team FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"),
        {tournament, round, golfer});
    if (!left.isValid()) throw NoCurrentRecordError();
    // The team the golfer leaves and the one joined, each a row of the round's teams.
    std::vector<int> moved;
    // Leaving team 3 for team 3 gives moved {3}. Moving from the pool (0) to team 2 gives {2}.
    for (const int t : {left.toInt(), team}) {
        if (t == 0 || std::find(moved.begin(), moved.end(), t) != moved.end()) continue;
        if (!Database::scalar(QStringLiteral("SELECT 1 FROM tblTeam WHERE TournamentName = ? AND Round = ? AND Team = ?"),
                              {tournament, round, t})
                 .isValid())
            throw NoCurrentRecordError();
        moved.push_back(t);
    }
    UpdateRow(QStringLiteral("tblRoundScores"), key, {{QStringLiteral("Team"), team}});
    // The teams' handicaps, member counts and cards follow their members.
    const RoundWorkReport work = workOutTeamsRound(tournament, round, moved);
    transaction.commit();
    return work;
}

// Returns the team card's handicap exactly as stored in tblTeam.
Figure StoredTeamHandicap(const QString& tournament, int round, int team)
{
    return FigureOf(Database::scalar(
        QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE TournamentName = ? AND Round = ? AND Team = ?"),
        {tournament, round, team}));
}

// The name is always written. An empty mensLadies or skins leaves the stored value as it is. A
// flight that is not set leaves the stored flight alone, and an empty flight stores null.
RoundWorkReport SaveTeamDetails(const QString& tournament, int round, const std::vector<ShownTeam>& teams)
{
    Transaction transaction;
    bool teesChanged = false;
    for (const ShownTeam& t : teams) {
        // The comparison ignores case, so "mens" against a stored "Mens" does not cause the round
        // to be worked out again.
        if (!t.mensLadies.isEmpty() &&
            Database::scalar(QStringLiteral("SELECT MensLadies FROM tblTeam WHERE TournamentName = ? AND Round = ? AND Team = ?"),
                             {tournament, round, t.team})
                    .toString()
                    .compare(t.mensLadies, Qt::CaseInsensitive) != 0)
            teesChanged = true;
        FieldValues fields{{QStringLiteral("GolfersName"), t.name}};
        if (!t.mensLadies.isEmpty()) fields.insert(QStringLiteral("MensLadies"), t.mensLadies);
        if (!t.skins.isEmpty()) fields.insert(QStringLiteral("Skins"), t.skins);
        if (t.flight)
            fields.insert(QStringLiteral("UserDefinedFlight"),
                          t.flight->isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*t.flight));
        // Throws for a team without a row of the round, which leaves before the commit.
        updateTeam(tournament, round, t.team, fields);
    }
    // A one-ball team card plays the pars of its team's sex: the cards follow the tees written.
    RoundWorkReport work;
    // No team is passed as moved, so a team's typed handicap is not undone merely because its
    // details were saved.
    if (teesChanged) work = workOutTeamsRound(tournament, round, {});
    transaction.commit();
    return work;
}

RoundWorkReport ClearAllTeams(const QString& tournament, int round)
{
    Transaction transaction;
    // Every golfer of the round goes back to the pool before the team rows are removed.
    UpdateRowsIfAny(QStringLiteral("tblRoundScores"),
                    {{QStringLiteral("TournamentName"), tournament}, {QStringLiteral("RoundNumber"), round}},
                    {{QStringLiteral("Team"), 0}});
    // The teams' card rows go with them.
    DeleteRowsIfAny(QStringLiteral("tblTeam"), {{QStringLiteral("TournamentName"), tournament}, {QStringLiteral("Round"), round}});
    // The round is left with four new default teams, each with its card. Because all rows were
    // deleted first, these inserts cannot meet an existing team.
    for (int k = 1; k <= 4; ++k) addTeam(tournament, round, k);
    // All four teams count as moved, so none of them keeps a typed handicap.
    const RoundWorkReport work = workOutTeamsRound(tournament, round, {1, 2, 3, 4});
    transaction.commit();
    return work;
}

}  // namespace quillmere
