// The scoring rules over a generated tournament of 360 golfers in 90 teams over 4 rounds,
// every card scored: CalcGolferRoundHdcps for every golfer and CalcTeamScores for every
// team of every round, the whole field in one transaction as the program runs it, timed beside
// a floor that makes the same row reads and writes as plain prepared statements in one
// transaction, with the savepoints the rules open around each golfer's and each team's writes.
// Prints both and their ratio.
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

// The program's way: the rules for the whole field inside one transaction, each rule with the
// savepoint of its own writes, as a recalculation of every score runs them.
qint64 timeRules()
{
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    for (int g = 0; g < kGolfers; ++g) CalcGolferRoundHdcps(golferName(g));
    const qint64 golfers = timer.nsecsElapsed();
    for (int r = 1; r <= kRounds; ++r)
        for (int t = 1; t <= kTeams; ++t) CalcTeamScores(t, r, QString::fromLatin1(kMethods[r - 1]));
    transaction.commit();
    const qint64 elapsed = timer.nsecsElapsed();
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::printf("  rules golfers %.2f teams %.2f\n", golfers / 1e6, (elapsed - golfers) / 1e6);
    return elapsed;
}

// The same row reads and writes as the rules make, as plain prepared statements in one
// transaction: per golfer its player row, its rounds' tees and course pars, the tournament's
// limits read and its round rows written inside its savepoint; per team its scored members'
// cards with their handicap methods read and its card written inside its savepoint.
qint64 timeFloor()
{
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    QSqlQuery player = prepare(QStringLiteral("SELECT Handicap, MensLadies FROM tblPlayer WHERE TournamentName = ? AND GolfersName = ?"));
    const QString teesSql = QStringLiteral(
        "SELECT rs.RoundNumber, tc.TeeNumber, tc.%1Slope, tc.%1Rating, ch.CourseName, ch.ParTotal "
        "FROM tblRoundScores rs "
        "LEFT JOIN tblTournamentScoring ts ON ts.TournamentName = rs.TournamentName AND ts.Round = rs.RoundNumber "
        "LEFT JOIN tblTeeColour tc ON tc.CourseName = ts.CourseName AND tc.TeeNumber = rs.TeeColour "
        "LEFT JOIN tblCourseHoles ch ON ch.CourseName = ts.CourseName AND ch.[Mens/Ladies] = ? "
        "WHERE rs.TournamentName = ? AND rs.GolfersName = ? AND rs.RoundNumber BETWEEN 1 AND ?");
    QSqlQuery mensTees = prepare(teesSql.arg(QLatin1String("Mens")));
    QSqlQuery ladiesTees = prepare(teesSql.arg(QLatin1String("Ladies")));
    QSqlQuery tournament = prepare(QStringLiteral("SELECT MaxHandicap, MinHandicap, HandicapPercent FROM tblTournament WHERE TournamentName = ?"));
    QSqlQuery writeRound = prepare(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ? "
                                                  "WHERE TournamentName = ? AND GolfersName = ? AND RoundNumber = ?"));
    const QStringList holes = cardColumns();
    QStringList memberColumns;
    for (const QString& c : holes) memberColumns << QStringLiteral("rs.") + c;
    QSqlQuery members = prepare(
        QStringLiteral("SELECT %1, rs.GolfersName, p.HandicapMethod FROM tblRoundScores rs "
                       "JOIN tblPlayer p ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
                       "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? AND rs.Team = ? AND rs.GrossScoreTotal > 0")
            .arg(memberColumns.join(QStringLiteral(", "))));
    QStringList sets;
    for (const QString& c : holes + sumColumns()) sets << c + QStringLiteral(" = ?");
    QSqlQuery writeTeam = prepare(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? AND Team = ?")
                                      .arg(sets.join(QStringLiteral(", "))));
    Savepoint savepoint;
    long long checksum = 0;
    for (int g = 0; g < kGolfers; ++g) {
        run(player, {kTournament, golferName(g)});
        const bool mens = player.next() && player.value(1).toString() == QLatin1String("Mens");
        checksum += player.value(0).toInt();
        player.finish();
        QSqlQuery& tees = mens ? mensTees : ladiesTees;
        run(tees, {mens ? QStringLiteral("Mens") : QStringLiteral("Ladies"), kTournament, golferName(g), kRounds});
        while (tees.next()) checksum += tees.value(0).toInt() + tees.value(2).toInt() + tees.value(5).toInt();
        tees.finish();
        run(tournament, {kTournament});
        while (tournament.next()) checksum += tournament.value(2).toInt();
        tournament.finish();
        savepoint.open();
        for (int r = 1; r <= kRounds; ++r) run(writeRound, {r, r, kTournament, golferName(g), r});
        savepoint.release();
    }
    const qint64 golfers = timer.nsecsElapsed();
    for (int r = 1; r <= kRounds; ++r) {
        for (int t = 1; t <= kTeams; ++t) {
            run(members, {kTournament, r, t});
            QVariantList values(holes.size() + 12 + 3, 0);
            while (members.next()) {
                for (int i = 0; i < holes.size(); ++i) values[i] = values[i].toInt() + members.value(i).toInt();
                checksum += members.value(holes.size()).toString().size() + members.value(holes.size() + 1).toString().size();
            }
            members.finish();
            values[values.size() - 3] = kTournament;
            values[values.size() - 2] = r;
            values[values.size() - 1] = t;
            savepoint.open();
            run(writeTeam, values);
            savepoint.release();
        }
    }
    for (QSqlQuery* q : {&player, &mensTees, &ladiesTees, &tournament, &writeRound, &members, &writeTeam}) q->finish();
    transaction.commit();
    const qint64 elapsed = timer.nsecsElapsed();
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::printf("  floor golfers %.2f teams %.2f\n", golfers / 1e6, (elapsed - golfers) / 1e6);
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
                QStringLiteral("rules: CalcGolferRoundHdcps x %1 + CalcTeamScores x %2 in one transaction")
                    .arg(QString::number(kGolfers), QString::number(kTeams * kRounds)),
                QStringLiteral("the same row reads and writes as plain prepared statements in one transaction, a "
                               "savepoint for each golfer and team"),
                timeRules,
                timeFloor);
    });
}
