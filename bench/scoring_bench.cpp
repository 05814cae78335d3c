// The scoring rules over a generated tournament of 360 golfers in 90 teams over 4 rounds,
// every card scored: CalcGolferRoundHdcps for every golfer and CalcTeamScores for every
// team of every round, timed beside a floor that makes the same row reads and writes as
// plain prepared statements in one transaction.
#include "generated_tournament.h"
#include "data/database.h"
#include "golfers/handicap.h"
#include "scoring/scorerules.h"
#include "scoring/teamscores.h"
#include "shell/tournamentcontext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <vector>

using namespace quillmere;

namespace {

using namespace quillmere::bench;

constexpr int kRepeats = 5;

qint64 timeRules()
{
    QElapsedTimer timer;
    timer.start();
    for (int g = 0; g < kGolfers; ++g) CalcGolferRoundHdcps(golferName(g));
    const qint64 golfers = timer.nsecsElapsed();
    for (int r = 1; r <= kRounds; ++r)
        for (int t = 1; t <= kTeams; ++t) CalcTeamScores(t, r, QString::fromLatin1(kMethods[r - 1]));
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) std::printf("  rules golfers %.2f teams %.2f\n", golfers / 1e6, (timer.nsecsElapsed() - golfers) / 1e6);
    return timer.nsecsElapsed();
}

// The rows the rules read and write, as plain prepared statements: per golfer its player
// row, its round rows and the tournament row read, its round rows written; per team its
// members' cards read and its card written.
qint64 timeFloor()
{
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    QSqlQuery player = prepare(QStringLiteral("SELECT Handicap, MensLadies FROM tblPlayer WHERE TournamentName = ? AND GolfersName = ?"));
    QSqlQuery rounds = prepare(QStringLiteral("SELECT RoundNumber, TeeColour FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = ?"));
    QSqlQuery tournament = prepare(QStringLiteral("SELECT MaxHandicap, MinHandicap, HandicapPercent FROM tblTournament WHERE TournamentName = ?"));
    QSqlQuery writeRound = prepare(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ? "
                                                  "WHERE TournamentName = ? AND GolfersName = ? AND RoundNumber = ?"));
    const QStringList holes = cardColumns();
    QSqlQuery members = prepare(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? AND Team = ?")
                                    .arg(holes.join(',')));
    QStringList sets;
    for (const QString& c : holes + sumColumns()) sets << c + QStringLiteral(" = ?");
    QSqlQuery writeTeam = prepare(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? AND Team = ?")
                                      .arg(sets.join(',')));
    long long checksum = 0;
    for (int g = 0; g < kGolfers; ++g) {
        run(player, {kTournament, golferName(g)});
        while (player.next()) checksum += player.value(0).toInt();
        run(rounds, {kTournament, golferName(g)});
        while (rounds.next()) checksum += rounds.value(0).toInt() + rounds.value(1).toString().size();
        run(tournament, {kTournament});
        while (tournament.next()) checksum += tournament.value(2).toInt();
        for (int r = 1; r <= kRounds; ++r) run(writeRound, {r, r, kTournament, golferName(g), r});
    }
    const qint64 golfers = timer.nsecsElapsed();
    for (int r = 1; r <= kRounds; ++r) {
        for (int t = 1; t <= kTeams; ++t) {
            run(members, {kTournament, r, t});
            QVariantList values(holes.size() + 12 + 3, 0);
            while (members.next())
                for (int i = 0; i < holes.size(); ++i) values[i] = values[i].toInt() + members.value(i).toInt();
            values[values.size() - 3] = kTournament;
            values[values.size() - 2] = r;
            values[values.size() - 1] = t;
            run(writeTeam, values);
        }
    }
    for (QSqlQuery* q : {&player, &rounds, &tournament, &writeRound, &members, &writeTeam}) q->finish();
    transaction.commit();
    const qint64 elapsed = timer.nsecsElapsed();
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) std::printf("  floor golfers %.2f teams %.2f\n", golfers / 1e6, (elapsed - golfers) / 1e6);
    if (checksum == 42) std::puts("");  // keeps the reads from being optimised away
    return elapsed;
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOnGeneratedTournament(argc, argv, [] {
        PrintBestOf(kRepeats,
                QStringLiteral("%1 golfers in %2 teams over %3 rounds, every card scored").arg(kGolfers).arg(kTeams)
                    .arg(kRounds),
                QStringLiteral("rules: CalcGolferRoundHdcps x %1 + CalcTeamScores x %2").arg(kGolfers).arg(kTeams * kRounds),
                QStringLiteral("the same row reads and writes as prepared statements in one transaction"), timeRules, timeFloor);
    });
}
