#pragma once
// The rules behind the tournament editor, free of widgets: the checks before a save,
// the one-ball correction of the pairing size, the leaving rules of the handicap boxes,
// the flight-method text, and the data side of Save and of the commit that makes a
// tournament current.
#include "shell/scoringlink.h"
#include "shell/teamscoring.h"

#include <QString>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace quillmere {

struct TournamentContext;

// ---- Lists and texts ----------------------------------------------------------

// The tie-break methods, in the order the list shows them (the team scoring methods are
// in shell/teamscoring.h).
const QStringList& TieBreakMethods();

// The flight method in words, with its leading blank; nothing for an unknown code.
std::optional<QString> FlightTypeText(int typeOfFlights, bool stableford);

// ---- Entry rules ----------------------------------------------------------------

// The number a box or a label holds: the number at the start of its text, rounded.
int BoxNumber(const QString& text);

// A box whose number reads 0 becomes "0" when left (allowance, Min, Max).
QString ZeroWhenNoNumber(const QString& text);
// Leaving Min: returns the new texts of Min and Max.
struct MinMaxTexts {
    QString min;
    QString max;
};
MinMaxTexts LeaveMinHandicap(const QString& min, const QString& max);
// Leaving Max: returns the new texts of Min and Max.
MinMaxTexts LeaveMaxHandicap(const QString& min, const QString& max);

// One push of a spinner: the new number, or nothing when the limit refuses it (beep).
std::optional<int> SpinnerStep(int number, int lowest, int highest, bool up);

// ---- FormCheck ----------------------------------------------------------------

struct FormCheckInput {
    QString name;        // the name box's text
    bool adding = false; // a new tournament is being added
    QString course;      // the course list's text
    bool stableford = false;
    QString tieBreak;    // the tie-break list's text
    QString storedName;  // while editing: the shown tournament's stored name
};

struct FormCheckFailure {
    enum Focus { Name, Course, TieBreak };
    QString message;
    Focus focus;
};

// The checks before a save, in order; empty when the tournament may be saved.
// The duplicate-name rule reads tblTournament (names compare without regard to case).
QVector<FormCheckFailure> CheckTournamentForm(const FormCheckInput& input);

// ---- One-ball rule -------------------------------------------------------------

struct OneBallResult {
    bool scramble = false;   // the round's Scramble flag
    bool corrected = false;  // the pairing size was set to the team size
    QString golfersPerGroup; // the text the pairing-size label ends with
};
OneBallResult ApplyOneBallRule(const QString& method, const QString& golfersPerTeam,
                               const QString& golfersPerGroup);

inline const char* const kPairingSizeCorrected =
    "The number of golfers per pairing has been set to equal the number of golfers per team, as is "
    "required for the selected type of Team Scoring.";

// ---- Save ----------------------------------------------------------------------

// What follows the write of a tournament row and its round-1 row (the editor's Save writes
// both through its data controls), inside the same transaction: the settings row follows a
// rename, every golfer gets card rows for the rounds added, and each round up to `rounds`
// without its settings row gets one with the course of round 1, so that the save's work
// (WorkOutTournamentRounds, after this) works the new cards out. Returns the number of card
// rows added.
int FinishTournamentSave(const QString& originalName, const QString& name, int previousRounds, int rounds);

// Card rows in tblRoundScores for rounds fromRounds + 1 .. toRounds of every golfer of
// the tournament, each with the tee and skins choice of the golfer's latest round that has
// them; a row that exists is kept. Returns the number of rows added.
int AddRoundScoreRows(const QString& tournament, int fromRounds, int toRounds);

// The tblTournamentScoring rows missing among rounds 1 .. numOfRounds, added with `course`
// inside the caller's transaction; nothing is worked out. Returns the rounds added.
std::vector<int> AddRoundSettingsRows(const QString& tournament, const QString& course, int numOfRounds);
// The same, and the cards of the rounds added are then worked out (WorkOutTournamentRounds),
// and what that met is put in `work` when given. Returns the number of rows added.
int AddMissingRoundRows(const QString& tournament, const QString& course, int numOfRounds,
                        RoundWorkReport* work = nullptr);
// The course new round rows take: that of the tournament's own round 1, else `fallback` (the
// context's course may belong to another tournament).
QString CourseOfRoundOne(const QString& tournament, const QString& fallback);

// ---- Commit --------------------------------------------------------------------

// Makes the tournament current: reads its row and its round-1 row (DbError 3021 when
// either is missing, before anything changes), sets the 13 members of the context,
// writes them into the settings row with Round = 1 and adds the missing round rows, whose
// cards are then worked out, the writes in one transaction. Returns what working them out met.
RoundWorkReport CommitTournamentData(const QString& tournament, TournamentContext& context);

// The commit of a cancelled add that leaves no tournament: CurrentCourse becomes
// "NoCurrentCourse" unless it is "NoCourses"; only LastTournament and CourseName of the
// settings row are written.
void CommitNoTournament(TournamentContext& context);

}  // namespace quillmere
