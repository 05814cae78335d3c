/*
 * Builds the database every benchmark runs on: generate() writes one course with its Mens and
 * Ladies hole rows and tees, the tournament and one scoring row per round, each round's teams, and
 * every golfer's scored card for each round, all in one transaction. OpenGeneratedTournament
 * copies the shipped database into a temporary folder, opens it, runs generate() and points the
 * shared Context() at the tournament with round 1's settings loaded. RunOnGeneratedTournament
 * wraps that and a body in a QCoreApplication, and PrintBestOf times an operation against its
 * floor.
 */
#pragma once
// A generated tournament for the benchmarks: 360 golfers in 90 teams of 4 over 4 rounds on
// one course, every card scored; the plain prepared statements of the floors are statements.h's.
#include "data/database.h"
#include "golfers/handicap.h"
#include "scoring/scorerules.h"
#include "shell/tournamentcontext.h"
#include "statements.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace quillmere::bench {

constexpr int kGolfers = 360;
constexpr int kTeamSize = 4;
constexpr int kTeams = kGolfers / kTeamSize;
constexpr int kRounds = 4;

inline const QString kTournament = QStringLiteral("Bench Open");
inline const QString kCourse = QStringLiteral("Bench Links");
// One method per round, read as kMethods[r - 1].
inline const char* const kMethods[kRounds] = {"Best 2 Balls", "Pro Am", "Hero Bum", "Total-All Golfers"};
// Each nine adds up to 36, so the pars total the 72 written as ParTotal and passed to
// CalcCardHdcps.
inline const Holes kPars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
inline const Holes kIndexes{1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
inline const StablefordTable kPoints{5, 4, 3, 2, 1, 0};

inline QString golferName(int g)
{
    // Zero-padded to three digits, so golfer 7 is "Golfer 007" and the names sort in number order.
    return QStringLiteral("Golfer %1").arg(g, 3, 10, QLatin1Char('0'));
}

inline QStringList cardColumns()
{
    return CardHoleColumns();
}

inline QStringList sumColumns()
{
    return CardSumColumns();
}

inline QString marks(int n)
{
    // marks(3) gives "?,?,?", one placeholder per column.
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

inline void generate()
{
    // A fixed seed, so every run generates the same tournament and timings stay comparable.
    std::mt19937 random(20261214);
    Transaction transaction;
    Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES (?)"), {kCourse});
    for (const char* sex : {"Mens", "Ladies"}) {
        QStringList cols{QStringLiteral("CourseName"), QStringLiteral("[Mens/Ladies]"), QStringLiteral("ParTotal")};
        QVariantList values{kCourse, QString::fromLatin1(sex), 72};
        for (int h = 0; h < 18; ++h) {
            // Par1, Hdcp1, Par2 and so on, with each value appended at the same position as its
            // column name.
            cols << QStringLiteral("Par%1").arg(h + 1) << QStringLiteral("Hdcp%1").arg(h + 1);
            values << kPars[h] << kIndexes[h];
        }
        Database::exec(QStringLiteral("INSERT INTO tblCourseHoles (%1) VALUES (%2)").arg(cols.join(','), marks(cols.size())),
                       values);
    }
    AddTees(kCourse);
    Database::exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds, HandicapPercent, MaxHandicap, "
                                  "MinHandicap) VALUES (?, ?, 90, 36, -5)"),
                   {kTournament, kRounds});
    for (int r = 1; r <= kRounds; ++r)
        Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName, TeamScoringMethod) "
                                      "VALUES (?, ?, ?, ?)"),
                       {kTournament, r, kCourse, QString::fromLatin1(kMethods[r - 1])});
    for (int r = 1; r <= kRounds; ++r) {
        for (int t = 1; t <= kTeams; ++t) {
            Database::exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES (?, ?, ?, ?)"),
                           {kTournament, r, t, QStringLiteral("Team %1").arg(t)});
            Database::exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"),
                           {kTournament, r, t});
        }
    }

    QSqlQuery player = prepare(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, Handicap) "
                                              "VALUES (?, ?, ?, ?)"));
    const QStringList columns = cardColumns() + sumColumns();
    QSqlQuery card = prepare(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, TeeColour, "
                                            "Skins, Foursome, Team, CourseHandicap, AdjCourseHandicap, %1) VALUES (%2)")
                                 .arg(columns.join(','), marks(9 + columns.size())));
    std::uniform_int_distribution<int> index(-30, 360);
    std::uniform_int_distribution<int> tee(0, 3);
    std::discrete_distribution<int> overPar{3, 30, 35, 20, 9, 3};  // -1 .. +4
    std::vector<std::vector<int>> teams(kRounds + 1, std::vector<int>(kGolfers));
    // Teams are reshuffled each round: after the shuffle, slots 0 to 3 go to team 1 and slot 359
    // to team 90, stored per golfer. Index 0 of teams is never used.
    for (int r = 1; r <= kRounds; ++r) {
        std::vector<int> order(kGolfers);
        for (int g = 0; g < kGolfers; ++g) order[g] = g;
        std::shuffle(order.begin(), order.end(), random);
        for (int slot = 0; slot < kGolfers; ++slot) teams[r][order[slot]] = slot / kTeamSize + 1;
    }
    for (int g = 0; g < kGolfers; ++g) {
        // Golfers 0, 5, 10 and so on are Ladies, which makes 72 of the 360.
        const bool mens = g % 5 != 0;
        const double handicap = index(random) / 10.0;
        run(player, {kTournament, golferName(g), mens ? QStringLiteral("Mens") : QStringLiteral("Ladies"), handicap});
        for (int r = 1; r <= kRounds; ++r) {
            const int t = tee(random);
            // Tee 0 to 3 gives Mens slopes 140, 132, 124, 116 with ratings 74.1 down to 71.4, and
            // Ladies slopes 130 down to 112 with ratings 73.3 down to 71.2.
            const int slope = mens ? 140 - 8 * t : 130 - 6 * t;
            const double rating = mens ? 74.1 - 0.9 * t : 73.3 - 0.7 * t;
            // Par 72, 90 percent and limits 36 and -5 match what the tournament row holds.
            const CourseHdcps h = CalcCardHdcps(handicap, slope, rating, 72, 90, 36, -5, true, true);
            Holes scores;
            for (int i = 0; i < 18; ++i) scores[i] = kPars[i] + overPar(random) - 1;
            const CardFigures f = ScoreCard(scores, kPars, kIndexes, h.adjusted, kPoints);
            QVariantList values{kTournament, golferName(g), r, QString::fromLatin1(kTeeNumbers[t]), QStringLiteral("Gross+Net"),
                                (teams[r][g] + 1) / 2, teams[r][g], h.course, h.adjusted};
            // These must line up one to one with cardColumns() then sumColumns(): four sets of 18
            // hole values, then out, in and total for each of the four sums.
            for (const Holes* column : {&f.gross, &f.net, &f.stablefordGross, &f.stablefordNet})
                for (int v : *column) values << v;
            for (const Sums* s : {&f.grossSums, &f.netSums, &f.stablefordGrossSums, &f.stablefordNetSums})
                values << s->out << s->in << s->total;
            run(card, values);
        }
    }
    // Both statements are finished before the commit.
    player.finish();
    card.finish();
    transaction.commit();
}

// The best (shortest) of `repeats` timings of the operation and of its floor, taken in turn
// after one warm-up of each; prints them and their ratio under the title.
template <class Operation, class Floor>
void PrintBestOf(int repeats, const QString& title, const QString& operationName, const QString& floorName,
                 Operation operation, Floor floor)
{
    // -1 means that no timing has been taken yet.
    qint64 bestOperation = -1;
    qint64 bestFloor = -1;
    // The warm-up timings are discarded.
    operation();  // warm-up
    floor();
    for (int i = 0; i < repeats; ++i) {
        // Within each repeat, the floor runs before the operation.
        const qint64 f = floor();
        const qint64 o = operation();
        if (bestFloor < 0 || f < bestFloor) bestFloor = f;
        if (bestOperation < 0 || o < bestOperation) bestOperation = o;
    }
    std::printf("%s (best of %d runs)\n", qPrintable(title), repeats);
    std::printf("%s: %.2f ms\n", qPrintable(operationName), bestOperation / 1e6);
    std::printf("floor: %s: %.2f ms\n", qPrintable(floorName), bestFloor / 1e6);
    // A ratio above 1 means the operation took longer than its floor.
    std::printf("ratio: %.2f\n", double(bestOperation) / double(bestFloor));
}

// A copy of the shipped database in `dir`, opened, filled with the generated tournament and
// made current (round 1). Throws DbError.
inline void OpenGeneratedTournament(const QTemporaryDir& dir)
{
    const QString path = dir.path() + QStringLiteral("/pelvor4.mdb");
    // The copy goes into an empty temporary folder, because QFile::copy does not overwrite an
    // existing file.
    if (!QFile::copy(QStringLiteral(QUILLMERE_SHIPPED_DB), path))
        throw DbError(DbError::InvalidPath, QStringLiteral("cannot copy the shipped database"));
    // Gives the owner read and write permission on the copy, whatever permissions the shipped file
    // had.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(path);
    generate();
    // The shared context that the benchmarks read, for example through bulkContext().
    TournamentContext& context = Context();
    context.CurrentTournament = kTournament;
    context.NumOfRounds = kRounds;
    context.SlopeMethod = true;
    context.AdjustHDCP = true;
    context.LoadRoundSettings(1);
}

// The benchmark's main: a generated tournament in a fresh folder, then the body; a failure
// is printed and gives 1.
template <class Body>
int RunOnGeneratedTournament(int argc, char** argv, Body body)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        OpenGeneratedTournament(dir);
        body();
        // The database is only closed on success; a DbError goes straight to the message and exit
        // code 1.
        Database::close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}

}  // namespace quillmere::bench
