/*
 * Holds the run's single TournamentContext and fills it from the database. The program settings
 * row sets the tournament and round members, and a round's scoring row replaces the five round
 * members. SavedTournamentContext gives a copy carrying one tournament's stored settings and
 * leaves the shared context untouched.
 */
#include "tournamentcontext.h"

#include "data/database.h"
#include "data/recordset.h"

namespace quillmere {

namespace {

// Every field the loaders read goes through here, so an empty field stops the load with a DbError
// that names the field.
QVariant required(Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QLatin1String(field));
    if (v.isNull())
        throw DbError(DbError::Other, QStringLiteral("Invalid use of Null (%1).").arg(QLatin1String(field)));
    return v;
}

}  // namespace

TournamentContext& Context()
{
    // Built on the first call and shared by every caller for the rest of the run.
    static TournamentContext context;
    return context;
}

TournamentContext SavedTournamentContext(const QString& name)
{
    // Starts from a copy of the shared context, so the folders, course and round settings carry
    // over; only the four stored fields are replaced.
    TournamentContext context = Context();
    context.CurrentTournament = name;
    CachedStatement q(QStringLiteral("SELECT TournamentName, NumOfRounds, SlopeMethod, AdjustHDCP FROM tblTournament "
                                     "WHERE TournamentName = ?"));
    if (q.exec({name}).next()) {
        // The stored spelling of the name replaces the one passed in.
        context.CurrentTournament = q.value(0).toString();
        context.NumOfRounds = short(q.value(1).toInt());
        context.SlopeMethod = q.value(2).toInt() != 0;
        context.AdjustHDCP = q.value(3).toInt() != 0;
    } else {
        context.NumOfRounds = 0;  // no such tournament: no rounds to work out
    }
    return context;
}

// Also clears AppFolder and DatabasePath, not just the tournament members.
void TournamentContext::Reset()
{
    *this = TournamentContext();
}

void TournamentContext::LoadFromSettingsRow(Recordset& rs)
{
    CurrentTournament = required(rs, "LastTournament").toString();
    // With no tournament stored, only the course is read; the tournament and round members keep
    // their earlier values.
    if (CurrentTournament != QLatin1String(kNoTournaments)) {
        CurrentCourse = required(rs, "CourseName").toString();
        CurrentRound = short(required(rs, "Round").toInt());
        NumOfRounds = short(required(rs, "NumOfRounds").toInt());
        TypeOfFlights = short(required(rs, "FlightType").toInt());
        GolfersPerTeam = short(required(rs, "CurrentGPT").toInt());
        GolfersPerGroup = short(required(rs, "CurrentGPG").toInt());
        SlopeMethod = ReadYesNo(required(rs, "Slope"));
        AdjustHDCP = ReadYesNo(required(rs, "AdjustHDCP"));
        Scramble = ReadYesNo(required(rs, "Scramble"));
        TeamScoringMethod = required(rs, "TeamScoringMethod").toString();
        TieBreakMethod = required(rs, "TieBreakMethod").toString();
        StablefordScoring = ReadYesNo(required(rs, "StablefordScoring"));
    } else {
        CurrentCourse = required(rs, "CourseName").toString();
    }
}

void TournamentContext::LoadRoundSettings(int round)
{
    Recordset rs(QStringLiteral("SELECT * From tblTournamentScoring WHERE TournamentName = ? AND Round = ?"),
                 Recordset::Snapshot, {CurrentTournament, round});
    // A missing round throws before any member changes.
    if (rs.IsEOF())
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    // Read everything first, so that a failure leaves the previous round whole.
    const bool scramble = ReadYesNo(required(rs, "Scramble"));
    const short perGroup = short(required(rs, "GolfersPerGroup").toInt());
    const short perTeam = short(required(rs, "GolfersPerTeam").toInt());
    const QString method = required(rs, "TeamScoringMethod").toString();
    const QString course = required(rs, "CourseName").toString();
    CurrentRound = short(round);
    Scramble = scramble;
    GolfersPerGroup = perGroup;
    GolfersPerTeam = perTeam;
    TeamScoringMethod = method;
    CurrentCourse = course;
}

}  // namespace quillmere
