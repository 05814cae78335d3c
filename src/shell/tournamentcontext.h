#pragma once
// What the user is working on: where the program and its database lie, the current
// tournament with its settings, and the current round with that round's settings.
#include <QString>

namespace quillmere {

class Recordset;

struct TournamentContext {
    QString AppFolder;      // the program's folder, ending in "/"
    QString DatabasePath;   // the club's "pelvor4.mdb": beside the program, or in the user's data folder
    QString CurrentTournament;
    QString CurrentCourse;
    short CurrentRound = 0;
    short NumOfRounds = 0;
    short TypeOfFlights = 0;
    short GolfersPerTeam = 0;
    short GolfersPerGroup = 0;
    bool SlopeMethod = false;
    bool AdjustHDCP = false;
    bool Scramble = false;
    QString TeamScoringMethod;
    bool StablefordScoring = false;
    QString TieBreakMethod;
    short FlightNumber = 0;
    short NumOfFlights = 0;
    QString ScorecardFilePath;

    // Back to the empty start: texts empty, numbers 0, flags false.
    void Reset();

    // Fills the tournament and round members from the settings row (the current row
    // of rs, a record set on tblProgramINI). Stops at a missing row or an empty field
    // with DbError; what was read before stays.
    void LoadFromSettingsRow(Recordset& rs);

    // Reads the settings of CurrentTournament's round `round` and, only when that
    // succeeds, makes it CurrentRound with its five round members. Throws DbError
    // (3021 when the round has no row); the context then keeps the previous round whole.
    void LoadRoundSettings(int round);
    // The same for the round already in CurrentRound.
    void LoadRoundSettings() { LoadRoundSettings(CurrentRound); }
};

// The one context of the run.
TournamentContext& Context();

// The current context with tournament `name` as stored (its number of rounds and handicap rule),
// for working out its rounds right after a change of what they come from; no rounds when the
// tournament is not stored.
TournamentContext SavedTournamentContext(const QString& name);

inline const char* const kNoTournaments = "NoTournaments";
inline const char* const kNoCurrentCourse = "NoCurrentCourse";
inline const char* const kNoCourses = "NoCourses";
inline const char* const kNoGolfers = "NoGolfers";

}  // namespace quillmere
