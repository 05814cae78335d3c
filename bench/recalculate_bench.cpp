// Recalculate Scores over a generated tournament of 360 golfers in 90 teams over 4 rounds:
// every card's handicaps and figures and every team card, timed beside a floor that makes
// the same reads and writes as plain prepared statements in one transaction, with a savepoint
// around each card's and each team's write as the operation has; then one round worked out
// again as a change of what its figures come from does it, beside the same floor for that round.
#include "generated_tournament.h"
#include "roundfloor.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <cstdio>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

// Each timing is about as short as the machine's other work is uneven: the best of many runs
// of each, taken in turn, holds steady where the best of a few did not.
constexpr int kRepeats = 15;

qint64 timeRecalculate()
{
    QElapsedTimer timer;
    timer.start();
    const RecalcOutcome outcome = RecalculateScores(Context());
    if (outcome.ending != RecalcOutcome::Done || !outcome.work.failures.empty())
        throw DbError(DbError::Other, QStringLiteral("the run did not end well: ") + RoundWorkMessage(outcome.work));
    return timer.nsecsElapsed();
}

qint64 timeRound()
{
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    const RoundWorkReport work = WorkOutRounds(Context().CurrentTournament, {1}, {});
    transaction.commit();
    if (!work.failures.empty()) throw DbError(DbError::Other, RoundWorkMessage(work));
    return timer.nsecsElapsed();
}

// Per round (the last first): its settings row and the golfer check, then the round's work
// (RoundFloor), all in one transaction. `rounds`: every round, or round 1 alone as a change
// works it out (its settings row read, no golfer check).
qint64 timeFloor(bool everyRound)
{
    RoundFloor floor(kTournament, kCourse);
    for (int r = 1; r <= kRounds; ++r) floor.capture(r);
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    QSqlQuery settings = prepare(QStringLiteral("SELECT * From tblTournamentScoring WHERE TournamentName = ? AND Round = ?"));
    QSqlQuery golfers = prepare(QStringLiteral("SELECT 1 FROM tblPlayer WHERE TournamentName = ? LIMIT 1"));
    Savepoint savepoint;
    for (int r = everyRound ? kRounds : 1; r >= 1; --r) {
        run(settings, {kTournament, r});
        while (settings.next()) floor.checksum += settings.value(1).toInt();
        if (everyRound) {
            run(golfers, {kTournament});
            while (golfers.next()) ++floor.checksum;
        }
        floor.round(r, savepoint);
    }
    settings.finish();
    golfers.finish();
    transaction.commit();
    if (floor.checksum == 42) std::puts("");  // keeps the reads from being optimised away
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOnGeneratedTournament(argc, argv, [] {
        PrintBestOf(Repeats(kRepeats),
                QStringLiteral("%1 golfers in %2 teams over %3 rounds").arg(kGolfers).arg(kTeams).arg(kRounds),
                QStringLiteral("operation: Recalculate Scores"),
                QStringLiteral("the same reads and writes as prepared statements in one transaction, the figures "
                               "the operation stores written with its binding, a savepoint for each card and team"),
                timeRecalculate, [] { return timeFloor(true); });
        std::printf("\n");
        PrintBestOf(Repeats(kRepeats), QStringLiteral("round 1 of the same tournament"),
                    QStringLiteral("operation: the round worked out again after a change (WorkOutRounds)"),
                    QStringLiteral("the same reads and writes of that round as prepared statements"), timeRound,
                    [] { return timeFloor(false); });
    });
}
