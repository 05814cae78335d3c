#pragma once
// The one door to the round routine. Once something a round's stored figures come from has
// changed (a golfer's index, tee or team, a round's course or settings, a typed team handicap,
// the tournament's handicap settings, a course's holes or tees, scores imported), the rounds
// concerned are worked out again inside the change's own transaction, through
// WorkOutTournamentRounds, which reads the tournament's settings as stored: no caller hands it
// what a screen holds in memory. The program installs the scoring's step at start-up
// (app/screens.cpp); without one (a screen tested on its own) nothing is worked out.
#include "data/database.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quillmere {

// A card, team card or team handicap that could not be worked out: the change goes on, and the
// card's worked-out figures are stored empty until what it lacks is put right.
struct RoundWorkFailure {
    QString tournament;
    int round = 0;
    QString name;    // the golfer's or the team's name ("team handicaps" for the round's team step)
    QString lacks;   // what it lacks, in the program's words ("has no tee for round 3")
    QString remedy;  // where that is put right ("give it one in the Golfers screen")
};

// Thrown while a card is worked out when it lacks something it needs (a tee, a slope, an
// allowance): the routine catches it, names the card in its report and goes on. Any other
// failure is the database's and undoes the change.
class CardCannotBeWorkedOut : public DbError {
public:
    CardCannotBeWorkedOut(const QString& lacks, const QString& remedy)
        : DbError(DbError::Other, QStringLiteral("The card %1; %2.").arg(lacks, remedy)), lacks_(lacks), remedy_(remedy)
    {
    }
    const QString& lacks() const { return lacks_; }
    const QString& remedy() const { return remedy_; }

private:
    QString lacks_;
    QString remedy_;
};

// What working out rounds met.
struct RoundWorkReport {
    std::vector<RoundWorkFailure> failures;
    // Complete "Peoria" cards that have no handicap because the tournament's Peoria holes are
    // not set up.
    int peoriaNotSetUp = 0;
    // Where the work went over several tournaments (a course saved): those that hold such cards.
    QStringList peoriaTournaments;
    // The work went over several tournaments (a course saved): each card is told with its
    // tournament.
    bool acrossTournaments = false;
};

// The step that does the work (the scoring's WorkOutRounds): rounds `rounds` of `tournament`
// (empty: every round), only rounds 1..NumOfRounds, with the tournament's settings as stored;
// `teamsMoved` are the teams, as (round, team), whose members changed (in a one-ball round only
// they take their members' average in place of a typed handicap). A card that cannot be worked
// out is reported, never thrown; what is thrown (DbError) is a failure of the database itself,
// and the caller's transaction is then undone whole.
using RoundWorkStep = std::function<RoundWorkReport(const QString& tournament, const std::vector<int>& rounds,
                                                    const std::vector<QPair<int, int>>& teamsMoved)>;

void SetRoundWorkStep(RoundWorkStep step);

// The door: the installed step on rounds `rounds` of `tournament` (empty: every round
// 1..NumOfRounds; rounds above its NumOfRounds, kept when the number was lowered, are never
// worked out), with the tournament's handicap settings and number of rounds as stored. Throws
// DbError only for a failure of the database (told by the caller as every such failure is);
// an empty report when no step is installed.
RoundWorkReport WorkOutTournamentRounds(const QString& tournament, const std::vector<int>& rounds = {},
                                        const std::vector<QPair<int, int>>& teamsMoved = {});

// After a change of a course's pars, hole handicaps, tees, slopes or ratings: every round of every
// tournament played on `course` worked out again through the door.
RoundWorkReport WorkOutRoundsOnCourse(const QString& course);

// Every round 1..NumOfRounds of each of `tournaments` worked out through the door (tournaments
// added whole, by an import), told as the work of several tournaments.
RoundWorkReport WorkOutTournaments(const QStringList& tournaments);

// The box's text that tells, once, what could not be worked out after a change; empty when all
// was. One line for each thing the cards lack (and where that is put right), with its rounds
// from the first, the card or how many cards with the first few names, and the tournament when
// it is not the current one; so the box stays short however many cards one missing figure
// leaves without a handicap. `lead` opens the sentence ("What you changed is saved, but" when
// empty).
QString RoundWorkMessage(const RoundWorkReport& report, const QString& lead = {});

// The lines that name `names` (golfers, or with `teams` teams, of round `round` without a
// handicap, in that order) with what their cards lack and where that is put right, as `work`
// (that round's work) found it: one line for each cause, with the name ("Ann: has no tee;
// choose one in ... for round 2.") or how many with the first few names ("120 golfers (Ann,
// Bob, Cy and 117 more): has no tee; ..."), so that the box stays short however many they are.
QStringList WithoutHandicapLines(const RoundWorkReport& work, int round, const QStringList& names, bool teams = false);

// The same for `names` of round `round` that all lack one thing, `lacks` ("the card has no
// total"): one line with the name, or how many with the first few names.
QStringList LackingNameLines(int round, const QStringList& names, const QString& lacks, bool teams);

// The same for cards of several rounds that lack a figure: each of `cards` (its round and name,
// with what it lacks where `work`, the work of those rounds, found nothing: a one-day card not
// finished, say) told with what the work found it lacking; one line for each cause with its rounds
// ("Round 1, Ann: has no tee; ...").
QStringList LackingCardLines(const RoundWorkReport& work, const std::vector<RoundWorkFailure>& cards);

// The box's text on opening a screen on rounds whose cards were worked out as it opened, when
// some could not be ("These cards of round 2 could not be worked out, ..."); empty when all were.
QString RoundOpeningMessage(const RoundWorkReport& report);
void TellRoundOpening(const RoundWorkReport& report, const QString& title);

// Shows that text, when there is any, in one information box titled `title`, the busy pointer
// put back first; the change it follows stands.
void TellRoundWork(const RoundWorkReport& report, const QString& title, const QString& lead = {});

}  // namespace quillmere
