// The scoring rules over a generated tournament of 360 golfers in 90 teams over 4 rounds,
// every card scored: CalcGolferRoundHdcps for every golfer and CalcTeamScores for every
// team of every round, timed beside a floor that makes the same row reads and writes as
// plain prepared statements in one transaction.
#include "data/database.h"
#include "golfers/handicap.h"
#include "scoring/scorerules.h"
#include "scoring/teamscores.h"
#include "shell/tournamentcontext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace quillmere;

namespace {

constexpr int kGolfers = 360;
constexpr int kTeamSize = 4;
constexpr int kTeams = kGolfers / kTeamSize;
constexpr int kRounds = 4;
constexpr int kRepeats = 5;

const QString kTournament = QStringLiteral("Bench Open");
const QString kCourse = QStringLiteral("Bench Links");
const char* const kMethods[kRounds] = {"Best 2 Balls", "Pro Am", "Hero Bum", "Total-All Golfers"};
const Holes kPars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
const Holes kIndexes{1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
const StablefordTable kPoints{5, 4, 3, 2, 1, 0};

QSqlQuery prepare(const QString& sql)
{
    QSqlQuery q(Database::connection());
    if (!q.prepare(sql)) throw DbError::fromSql(q.lastError());
    return q;
}

void run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
    if (!q.exec()) throw DbError::fromSql(q.lastError());
}

QString golferName(int g)
{
    return QStringLiteral("Golfer %1").arg(g, 3, 10, QLatin1Char('0'));
}

QStringList cardColumns()
{
    QStringList names;
    for (const char* pattern : {"Hole%1Score", "NetScore%1", "StablefordGross%1", "StablefordNet%1"})
        for (int n = 1; n <= 18; ++n) names << QString::fromLatin1(pattern).arg(n);
    return names;
}

QStringList sumColumns()
{
    QStringList names;
    for (const char* sum : {"GrossScore", "NetScore", "StablefordGross", "StablefordNet"})
        for (const char* part : {"Out", "In", "Total"}) names << QString::fromLatin1(sum) + QLatin1String(part);
    return names;
}

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

void generate()
{
    std::mt19937 random(20261214);
    Transaction transaction;
    Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES (?)"), {kCourse});
    for (const char* sex : {"Mens", "Ladies"}) {
        QStringList cols{QStringLiteral("CourseName"), QStringLiteral("[Mens/Ladies]"), QStringLiteral("ParTotal")};
        QVariantList values{kCourse, QString::fromLatin1(sex), 72};
        for (int h = 0; h < 18; ++h) {
            cols << QStringLiteral("Par%1").arg(h + 1) << QStringLiteral("Hdcp%1").arg(h + 1);
            values << kPars[h] << kIndexes[h];
        }
        Database::exec(QStringLiteral("INSERT INTO tblCourseHoles (%1) VALUES (%2)").arg(cols.join(','), marks(cols.size())),
                       values);
    }
    const char* tees[4] = {"One", "Two", "Three", "Four"};
    for (int t = 0; t < 4; ++t)
        Database::exec(QStringLiteral("INSERT INTO tblTeeColour (CourseName, TeeNumber, TeeColour, MensSlope, LadiesSlope, "
                                      "MensRating, LadiesRating) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {kCourse, QString::fromLatin1(tees[t]), QString::fromLatin1(tees[t]), 140 - 8 * t, 130 - 6 * t,
                        74.1 - 0.9 * t, 73.3 - 0.7 * t});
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
    for (int r = 1; r <= kRounds; ++r) {
        std::vector<int> order(kGolfers);
        for (int g = 0; g < kGolfers; ++g) order[g] = g;
        std::shuffle(order.begin(), order.end(), random);
        for (int slot = 0; slot < kGolfers; ++slot) teams[r][order[slot]] = slot / kTeamSize + 1;
    }
    for (int g = 0; g < kGolfers; ++g) {
        const bool mens = g % 5 != 0;
        const double handicap = index(random) / 10.0;
        run(player, {kTournament, golferName(g), mens ? QStringLiteral("Mens") : QStringLiteral("Ladies"), handicap});
        for (int r = 1; r <= kRounds; ++r) {
            const int t = tee(random);
            const int slope = mens ? 140 - 8 * t : 130 - 6 * t;
            const double rating = mens ? 74.1 - 0.9 * t : 73.3 - 0.7 * t;
            const CourseHdcps h = CalcCardHdcps(handicap, slope, rating, 72, 90, 36, -5, true, true);
            Holes scores;
            for (int i = 0; i < 18; ++i) scores[i] = kPars[i] + overPar(random) - 1;
            const CardFigures f = ScoreCard(scores, kPars, kIndexes, h.adjusted, kPoints);
            QVariantList values{kTournament, golferName(g), r, QString::fromLatin1(tees[t]), QStringLiteral("Gross+Net"),
                                (teams[r][g] + 1) / 2, teams[r][g], h.course, h.adjusted};
            for (const Holes* column : {&f.gross, &f.net, &f.stablefordGross, &f.stablefordNet})
                for (int v : *column) values << v;
            for (const Sums* s : {&f.grossSums, &f.netSums, &f.stablefordGrossSums, &f.stablefordNetSums})
                values << s->out << s->in << s->total;
            run(card, values);
        }
    }
    player.finish();
    card.finish();
    transaction.commit();
}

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
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/pelvor4.mdb");
    if (!QFile::copy(QStringLiteral(QUILLMERE_APP_DIR "/pelvor4.mdb"), path)) {
        std::fprintf(stderr, "cannot copy the shipped database\n");
        return 1;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    try {
        Database::open(path);
        generate();
        TournamentContext& context = Context();
        context.CurrentTournament = kTournament;
        context.NumOfRounds = kRounds;
        context.SlopeMethod = true;
        context.AdjustHDCP = true;

        qint64 rules = -1;
        qint64 floor = -1;
        timeRules();  // warm-up
        timeFloor();
        for (int i = 0; i < kRepeats; ++i) {
            const qint64 f = timeFloor();
            const qint64 r = timeRules();
            if (floor < 0 || f < floor) floor = f;
            if (rules < 0 || r < rules) rules = r;
        }
        std::printf("%d golfers in %d teams over %d rounds, every card scored (best of %d runs)\n", kGolfers, kTeams,
                    kRounds, kRepeats);
        std::printf("rules: CalcGolferRoundHdcps x %d + CalcTeamScores x %d: %.2f ms\n", kGolfers, kTeams * kRounds,
                    rules / 1e6);
        std::printf("floor: the same row reads and writes as prepared statements in one transaction: %.2f ms\n",
                    floor / 1e6);
        std::printf("ratio: %.2f\n", double(rules) / double(floor));
        Database::close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
