#pragma once
// What the screens outside the scoring ask of it without depending on it: once something a
// round's stored figures come from has changed (a golfer's index, tee or team, a round's course
// or settings, a typed team handicap, the tournament's handicap settings), the rounds concerned
// are worked out again inside the change's own transaction. The program installs the scoring's
// step at start-up (app/screens.cpp); without one (a screen tested on its own) nothing is
// worked out.
#include "data/database.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quillmere {

struct TournamentContext;

// What working out rounds met.
struct RoundWorkReport {
    // A card, team card or team handicap that could not be worked out (it stays as it was), as
    // "Round 2, Ann Lee: <reason>".
    QStringList failures;
    // Complete "Peoria" cards that have no handicap because the tournament's Peoria holes are
    // not set up.
    int peoriaNotSetUp = 0;
    // Where the work went over several tournaments (a course saved): those that hold such cards.
    QStringList peoriaTournaments;
};

// A card, team card or team handicap that could not be worked out, its text naming it: the
// change's transaction is undone and the screen says what to put right. A failure of the
// database file itself (in use, read-only, full) is not one of these: it comes as the DbError
// it is, and is told as every such failure is.
class RoundWorkFailed : public DbError {
public:
    using DbError::DbError;
};

// Works out rounds `rounds` (empty: every round 1..NumOfRounds) of the context's tournament,
// with the context's handicap settings. `teamsMoved` are the teams, as (round, team), whose
// members changed: in a one-ball round only they take their members' average in place of a
// typed handicap. Throws DbError, naming the card or team, when one cannot be worked out or a
// write fails: the change's transaction is then undone whole.
using RoundWorkStep = std::function<RoundWorkReport(const TournamentContext& context, const std::vector<int>& rounds,
                                                    const std::vector<QPair<int, int>>& teamsMoved)>;

void SetRoundWorkStep(RoundWorkStep step);

// The installed step; an empty report when none is installed. Throws RoundWorkFailed, or the
// file's own DbError.
RoundWorkReport WorkOutRoundsAfterChange(const TournamentContext& context, const std::vector<int>& rounds = {},
                                         const std::vector<QPair<int, int>>& teamsMoved = {});

// After a change of a course's pars, hole handicaps, tees, slopes or ratings: every round of every
// tournament played on `course` worked out again, each tournament with its own handicap settings.
// A card or team that cannot be worked out throws RoundWorkFailed, its text led by the tournament's
// name.
RoundWorkReport WorkOutRoundsOnCourse(const QString& course);

// The sentence that tells, once, what could not be worked out after a change; empty when all was.
QString RoundWorkMessage(const RoundWorkReport& report);

}  // namespace quillmere
