// The pairing and team generators over a generated tournament of 360 golfers over 4 rounds,
// every earlier card scored: each of the ten pairing methods and the four team methods run
// on round 4, timed beside a floor that makes the same row reads and writes as plain
// prepared statements in one transaction; the team generators' floor also works the round out
// again as they do.
#include "data/database.h"
#include "pairings/generators.h"
#include "roundfloor.h"
#include "statements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

constexpr int kGolfers = 360;
constexpr int kRounds = 4;
constexpr int kPerGroup = 4;
constexpr int kPerTeam = 4;
constexpr int kRepeats = 5;

const QString kTournament = QStringLiteral("Bench Open");
const QString kCourse = QStringLiteral("Bench Links");

const char* const kPairingNames[10] = {"draw",          "handicap asc", "handicap desc", "gross asc",
                                       "gross desc",    "net asc",      "net desc",      "copy previous day",
                                       "reverse previous day", "from teams"};
const char* const kTeamNames[4] = {"draw", "handicap tiers", "same as pairings", "copy previous day"};

QString golferName(int g)
{
    return QStringLiteral("Golfer %1").arg(g, 3, 10, QLatin1Char('0'));
}

void generate()
{
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> handicap(0, 36);
    std::uniform_int_distribution<int> gross(68, 110);
    Transaction transaction;
    Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES (?)"), {kCourse});
    // The course's holes: the team generators work the round out again from them.
    for (const char* sex : {"Mens", "Ladies"}) {
        QStringList columns{QStringLiteral("CourseName"), QStringLiteral("[Mens/Ladies]"), QStringLiteral("ParTotal")};
        QVariantList values{kCourse, QString::fromLatin1(sex), 72};
        for (int h = 1; h <= 18; ++h) {
            columns << QStringLiteral("Par%1").arg(h) << QStringLiteral("Hdcp%1").arg(h);
            values << 4 << h;
        }
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        Database::exec(QStringLiteral("INSERT INTO tblCourseHoles (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')),
                       values);
    }
    Database::exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES (?, ?)"),
                   {kTournament, kRounds});
    for (int r = 1; r <= kRounds; ++r)
        Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName, GolfersPerGroup, "
                                      "GolfersPerTeam) VALUES (?, ?, ?, ?, ?)"),
                       {kTournament, r, kCourse, kPerGroup, kPerTeam});
    for (int r = 1; r < kRounds; ++r)
        for (int t = 1; t <= kGolfers / kPerTeam; ++t)
            Database::exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES (?, ?, ?, ?)"),
                           {kTournament, r, t, QStringLiteral("Team %1").arg(t)});
    QSqlQuery player = prepare(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, CartRequired) "
                                              "VALUES (?, ?, ?, ?)"));
    QSqlQuery card = prepare(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, Foursome, "
                                            "Team, CourseHandicap, AdjCourseHandicap, GrossScoreTotal, NetScoreTotal) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int g = 0; g < kGolfers; ++g) {
        run(player, {kTournament, golferName(g), g % 5 ? QStringLiteral("Mens") : QStringLiteral("Ladies"), g % 3 ? 1 : 0});
        const int h = handicap(random);
        for (int r = 1; r <= kRounds; ++r) {
            const bool played = r < kRounds;
            const int score = gross(random);
            run(card, {kTournament, golferName(g), r, played ? g / kPerGroup + 1 : 0, played ? (g * 7 % kGolfers) / kPerTeam + 1 : 0,
                       h, h, played ? QVariant(score) : QVariant(), played ? QVariant(score - h) : QVariant()});
        }
    }
    player.finish();
    card.finish();
    transaction.commit();
}

GeneratorRound lastRound()
{
    return {kTournament, kRounds, kPerGroup, kPerTeam, false, false, {}};
}

qint64 timePairings(int method)
{
    QRandomGenerator draw(method + 1);
    QElapsedTimer timer;
    timer.start();
    if (GeneratePairings(lastRound(), PairingMethod(method), method <= 6, draw)) throw DbError(0, "refused");
    return timer.nsecsElapsed();
}

qint64 timeTeams(int method)
{
    QRandomGenerator draw(method + 1);
    QElapsedTimer timer;
    timer.start();
    if (GenerateTeams(lastRound(), TeamMethod(method), method <= 1, draw)) throw DbError(0, "refused");
    return timer.nsecsElapsed();
}

long long g_checksum = 0;

void readAll(QSqlQuery& q, const QVariantList& values)
{
    run(q, values);
    while (q.next()) g_checksum += q.value(0).toString().size() + q.value(1).toInt();
}

// The floor of a run: the round's golfers read, the earlier rounds read where the method
// reads them, one write per golfer, and for pairings the cart read and one cart write per golfer;
// for teams the team rows deleted and added with their cards, then the round worked out again
// with its new teams (RoundFloor: the golfers' cards, the teams' handicaps, the team cards).
qint64 floorOf(bool teams, int method)
{
    RoundFloor round(kTournament, kCourse, false);
    if (teams) round.capture(kRounds);
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    QSqlQuery golfers = prepare(QStringLiteral(
        "SELECT rs.GolfersName, p.MensLadies, rs.Foursome, rs.Team, rs.CourseHandicap, rs.AdjCourseHandicap "
        "FROM tblRoundScores rs JOIN tblPlayer p ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
        "WHERE rs.TournamentName = ? AND rs.RoundNumber = ?"));
    readAll(golfers, {kTournament, kRounds});
    const bool earlier = !teams && method >= 3 && method <= 6;
    const bool previous = teams ? method == 3 : method == 7 || method == 8;
    if (earlier) {
        QSqlQuery sums = prepare(QStringLiteral("SELECT GolfersName, Sum(GrossScoreTotal) FROM tblRoundScores "
                                                "WHERE TournamentName = ? AND RoundNumber < ? GROUP BY GolfersName"));
        readAll(sums, {kTournament, kRounds});
    }
    if (previous) {
        QSqlQuery before = prepare(QStringLiteral("SELECT GolfersName, Foursome FROM tblRoundScores "
                                                  "WHERE TournamentName = ? AND RoundNumber = ?"));
        readAll(before, {kTournament, kRounds - 1});
    }
    QSqlQuery write = prepare(QStringLiteral("UPDATE tblRoundScores SET %1 = ?, Randomnumber = ? "
                                             "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
                                  .arg(teams ? QStringLiteral("Team") : QStringLiteral("Foursome")));
    if (teams) {
        QSqlQuery erase = prepare(QStringLiteral("DELETE FROM tblTeam WHERE TournamentName = ? AND Round = ?"));
        run(erase, {kTournament, kRounds});
        QSqlQuery team = prepare(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, "
                                                "AdjCourseHandicap, NumOfMembers) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery card = prepare(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"));
        for (int t = 1; t <= kGolfers / kPerTeam; ++t) {
            run(team, {kTournament, kRounds, t, QStringLiteral("Team %1").arg(t), 10, 10, kPerTeam});
            run(card, {kTournament, kRounds, t});
        }
    }
    for (int g = 0; g < kGolfers; ++g) run(write, {g / kPerGroup + 1, 1, kTournament, kRounds, golferName(g)});
    if (teams) {
        Savepoint savepoint;
        round.round(kRounds, savepoint);
        g_checksum += round.checksum;
    }
    if (!teams) {
        QSqlQuery carts = prepare(QStringLiteral(
            "SELECT rs.GolfersName, rs.Foursome, p.CartRequired FROM tblRoundScores rs JOIN tblPlayer p "
            "ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
            "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? ORDER BY rs.Foursome, rs.GolfersName"));
        readAll(carts, {kTournament, kRounds});
        QSqlQuery cart = prepare(QStringLiteral("UPDATE tblRoundScores SET CartNumber = ? "
                                                "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"));
        for (int g = 0; g < kGolfers; ++g) run(cart, {QStringLiteral(" 1A"), kTournament, kRounds, golferName(g)});
    }
    transaction.commit();
    return timer.nsecsElapsed();
}

struct Timing {
    qint64 rule = -1;
    qint64 floor = -1;
};

Timing best(bool teams, int method)
{
    Timing t;
    for (int i = 0; i <= kRepeats; ++i) {  // the first run warms up
        const qint64 f = floorOf(teams, method);
        const qint64 r = teams ? timeTeams(method) : timePairings(method);
        if (i == 0) continue;
        if (t.floor < 0 || f < t.floor) t.floor = f;
        if (t.rule < 0 || r < t.rule) t.rule = r;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/pelvor4.mdb");
    if (!QFile::copy(QStringLiteral(QUILLMERE_SHIPPED_DB), path)) {
        std::fprintf(stderr, "cannot copy the shipped database\n");
        return 1;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    try {
        Database::open(path);
        generate();
        std::printf("%d golfers over %d rounds, round %d generated (best of %d runs; generator ms / floor ms / ratio)\n",
                    kGolfers, kRounds, kRounds, kRepeats);
        Timing total;
        total.rule = total.floor = 0;
        auto show = [&](const char* kind, const char* name, const Timing& t) {
            std::printf("%-9s %-22s %8.2f %8.2f %6.2f\n", kind, name, t.rule / 1e6, t.floor / 1e6,
                        double(t.rule) / double(t.floor));
            total.rule += t.rule;
            total.floor += t.floor;
        };
        for (int m = 0; m < 10; ++m) show("pairings", kPairingNames[m], best(false, m));
        for (int m = 0; m < 4; ++m) show("teams", kTeamNames[m], best(true, m));
        std::printf("generators: every method once: %.2f ms\n", total.rule / 1e6);
        std::printf("floor: the same row reads and writes as prepared statements in one transaction: %.2f ms\n",
                    total.floor / 1e6);
        std::printf("ratio: %.2f\n", double(total.rule) / double(total.floor));
        if (g_checksum == 42) std::puts("");  // keeps the reads from being optimised away
        Database::close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
