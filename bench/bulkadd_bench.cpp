// The bulk add of 360 members into a 4-round tournament on the generated tournament's
// course (slope method on), which works out every round with the new golfers as every change
// does, timed beside a floor that makes the same reads and writes as plain prepared statements
// in the same transactions: one for the run, a savepoint per member, then each round's work
// (RoundFloor) with its settings row read.
#include "generated_tournament.h"
#include "roundfloor.h"
#include "data/database.h"
#include "golfers/golferrules.h"
#include "scoring/cards.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

constexpr int kRepeats = 5;
const QString kCup = QStringLiteral("Bulk Cup");

QStringList g_members;

void prepareMembers()
{
    Transaction transaction;
    Database::exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds, HandicapPercent, MaxHandicap, "
                                  "MinHandicap) VALUES (?, ?, 90, 36, -5)"),
                   {kCup, kRounds});
    for (int r = 1; r <= kRounds; ++r)
        Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) VALUES (?, ?, ?)"),
                       {kCup, r, kCourse});
    QSqlQuery member = prepare(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES (?, ?, 0)"));
    for (int m = 0; m < kGolfers; ++m) {
        const QString name = QStringLiteral("Member %1").arg(m, 3, 10, QLatin1Char('0'));
        run(member, {name, (m % 300) / 10.0 - 2.0});
        g_members << name;
    }
    member.finish();
    transaction.commit();
}

void emptyTournament()
{
    Database::exec(QStringLiteral("DELETE FROM tblPlayer WHERE TournamentName = ?"), {kCup});
}

TournamentContext bulkContext()
{
    TournamentContext context = Context();
    context.CurrentTournament = kCup;
    context.NumOfRounds = kRounds;
    context.SlopeMethod = true;
    context.AdjustHDCP = true;
    return context;
}

qint64 timeBulkAdd()
{
    emptyTournament();
    const TournamentContext context = bulkContext();
    BulkAddDefaults defaults;
    defaults.teeNumber = QStringLiteral("Three");
    QElapsedTimer timer;
    timer.start();
    const BulkAddResult result = AddMembers(g_members, defaults, context);
    const qint64 elapsed = timer.nsecsElapsed();
    if (result.added != kGolfers) throw DbError(DbError::Other, QStringLiteral("not every member was added"));
    return elapsed;
}

// The run's reads (the rounds' settings counted, each member) and writes (a player row and four
// round rows per member, each member in its own savepoint), then per round its settings row and
// its work (RoundFloor), writing the figures the operation stores, as plain prepared statements.
qint64 timeFloor()
{
    RoundFloor floor(kCup, kCourse);
    for (int r = 1; r <= kRounds; ++r) floor.capture(r);
    emptyTournament();
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    QSqlQuery settingsCount = prepare(QStringLiteral("SELECT count(*) FROM tblTournamentScoring WHERE TournamentName = ? "
                                                     "AND Round BETWEEN 1 AND ?"));
    QSqlQuery member = prepare(QStringLiteral("SELECT GolfersName, [Handicap/Index] FROM tblMember WHERE GolfersName = ?"));
    QSqlQuery savepoint = prepare(QStringLiteral("SAVEPOINT member"));
    QSqlQuery release = prepare(QStringLiteral("RELEASE member"));
    QSqlQuery player = prepare(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, HandicapMethod, "
                                              "UserDefinedFlight, Handicap) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery round = prepare(QStringLiteral("INSERT INTO tblRoundScores (GolfersName, TournamentName, TeeColour, Skins, "
                                             "RoundNumber) VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery settings = prepare(QStringLiteral("SELECT * From tblTournamentScoring WHERE TournamentName = ? AND Round = ?"));
    run(settingsCount, {kCup, kRounds});
    if (settingsCount.next()) floor.checksum += settingsCount.value(0).toInt();
    for (const QString& name : g_members) {
        runBound(member, {name});
        const double index = member.next() ? member.value(1).toDouble() : 0.0;
        run(savepoint, {});
        runBound(player, {kCup, name, QStringLiteral("Mens"), QStringLiteral("Established"), QVariant(), index});
        for (int r = 1; r <= kRounds; ++r) runBound(round, {name, kCup, QStringLiteral("Three"), QStringLiteral("Gross+Net"), r});
        run(release, {});
    }
    Savepoint roundSavepoint;
    roundSavepoint.open();  // the rounds' work is one transaction inside the run's
    for (int r = 1; r <= kRounds; ++r) {
        run(settings, {kCup, r});
        while (settings.next()) floor.checksum += settings.value(1).toInt();
        floor.round(r, roundSavepoint);
    }
    roundSavepoint.release();
    for (QSqlQuery* q : {&settingsCount, &member, &savepoint, &release, &player, &round, &settings}) q->finish();
    transaction.commit();
    if (floor.checksum == 42) std::puts("");  // keeps the reads from being optimised away
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOnGeneratedTournament(argc, argv, [] {
        // The program's own step: the rounds are worked out again inside the run.
        SetRoundWorkStep(&WorkOutRounds);
        prepareMembers();
        PrintBestOf(Repeats(kRepeats),
                    QStringLiteral("bulk add of %1 members into a %2-round tournament").arg(kGolfers).arg(kRounds),
                    QStringLiteral("AddMembers (one transaction, a savepoint per member, then every round worked out)"),
                    QStringLiteral("the same reads and writes as prepared statements in the same transactions, the "
                                   "rounds' work writing the figures the operation stores"),
                    timeBulkAdd, timeFloor);
    });
}
