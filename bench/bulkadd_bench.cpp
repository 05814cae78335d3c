// The bulk add of 360 members into a 4-round tournament on the generated tournament's
// course (slope method on), timed beside a floor that makes the same reads and writes as
// plain prepared statements in the same transactions: one for the run, a savepoint per member.
#include "generated_tournament.h"
#include "data/database.h"
#include "golfers/golferrules.h"
#include "shell/tournamentcontext.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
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

// The run's reads (the rounds' courses, each round's tee and par, the tournament's limits,
// each member) and writes (a player row and four round rows per member, each member in
// its own savepoint) as plain prepared statements.
qint64 timeFloor()
{
    emptyTournament();
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    QSqlQuery courses = prepare(QStringLiteral("SELECT CourseName FROM tblTournamentScoring WHERE TournamentName = ? ORDER BY Round"));
    QSqlQuery tee = prepare(QStringLiteral("SELECT MensSlope, MensRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?"));
    QSqlQuery par = prepare(QStringLiteral("SELECT ParTotal FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?"));
    QSqlQuery limits = prepare(QStringLiteral("SELECT MaxHandicap, MinHandicap, HandicapPercent FROM tblTournament WHERE TournamentName = ?"));
    QSqlQuery member = prepare(QStringLiteral("SELECT GolfersName, [Handicap/Index] FROM tblMember WHERE GolfersName = ?"));
    QSqlQuery savepoint = prepare(QStringLiteral("SAVEPOINT member"));
    QSqlQuery release = prepare(QStringLiteral("RELEASE member"));
    QSqlQuery player = prepare(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, HandicapMethod, "
                                              "UserDefinedFlight, Handicap) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery round = prepare(QStringLiteral("INSERT INTO tblRoundScores (GolfersName, TournamentName, TeeColour, CourseHandicap, "
                                             "AdjCourseHandicap, Skins, RoundNumber) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    QStringList names;
    run(courses, {kCup});
    while (courses.next()) names << courses.value(0).toString();
    double slope[kRounds + 1] = {};
    double rating[kRounds + 1] = {};
    int parTotal[kRounds + 1] = {};
    for (int r = 1; r <= kRounds; ++r) {
        run(tee, {names.at(r - 1), QStringLiteral("Three")});
        if (tee.next()) {
            slope[r] = tee.value(0).toDouble();
            rating[r] = tee.value(1).toDouble();
        }
        run(par, {names.at(r - 1), QStringLiteral("Mens")});
        if (par.next()) parTotal[r] = par.value(0).toInt();
    }
    run(limits, {kCup});
    const int percent = limits.next() ? limits.value(2).toInt() : 100;
    for (const QString& name : g_members) {
        run(member, {name});
        const double index = member.next() ? member.value(1).toDouble() : 0.0;
        run(savepoint, {});
        run(player, {kCup, name, QStringLiteral("Mens"), QStringLiteral("Established"), QVariant(), index});
        for (int r = 1; r <= kRounds; ++r) {
            const int course = int(std::floor(index * slope[r] / 113.0 + rating[r] - parTotal[r] + 0.5));
            run(round, {name, kCup, QStringLiteral("Three"), course, course * percent / 100, QStringLiteral("Gross+Net"), r});
        }
        run(release, {});
    }
    for (QSqlQuery* q : {&courses, &tee, &par, &limits, &member, &savepoint, &release, &player, &round}) q->finish();
    transaction.commit();
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOnGeneratedTournament(argc, argv, [] {
        prepareMembers();
        PrintBestOf(kRepeats,
                    QStringLiteral("bulk add of %1 members into a %2-round tournament").arg(kGolfers).arg(kRounds),
                    QStringLiteral("AddMembers (one transaction, a savepoint per member)"),
                    QStringLiteral("the same reads and writes as prepared statements in the same transactions"),
                    timeBulkAdd, timeFloor);
    });
}
