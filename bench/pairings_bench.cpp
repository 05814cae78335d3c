// The pairing and team generators over a generated tournament of 360 golfers over 4 rounds,
// every earlier card scored: each of the ten pairing methods and the four team methods run
// on round 4, timed beside a floor that makes the same row reads and writes (of the values the
// generator stores) as plain prepared statements in the same transactions; the team generators'
// floor also works the round out again as they do.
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
    // The course's tees: every card is played from one, as the program gives each golfer.
    AddTees(kCourse);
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
    QSqlQuery player = prepare(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, CartRequired, "
                                              "Handicap) VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery card = prepare(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, Foursome, "
                                            "Team, CourseHandicap, AdjCourseHandicap, GrossScoreTotal, NetScoreTotal, "
                                            "TeeColour) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int g = 0; g < kGolfers; ++g) {
        const int h = handicap(random);
        run(player, {kTournament, golferName(g), g % 5 ? QStringLiteral("Mens") : QStringLiteral("Ladies"), g % 3 ? 1 : 0, h});
        for (int r = 1; r <= kRounds; ++r) {
            const bool played = r < kRounds;
            const int score = gross(random);
            run(card, {kTournament, golferName(g), r, played ? g / kPerGroup + 1 : 0, played ? (g * 7 % kGolfers) / kPerTeam + 1 : 0,
                       h, h, played ? QVariant(score) : QVariant(), played ? QVariant(score - h) : QVariant(),
                       QString::fromLatin1(kTeeNumbers[g % 4])});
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

// What a generator run stored in round 4, read after it (not timed): the floor writes the same.
struct Stored {
    // Per golfer in name order: pairing, team and draw key.
    std::vector<QVariantList> golfers;
    // Per golfer in the order carts are given (pairing, name): name and cart number.
    std::vector<QVariantList> carts;
    // Per team: number, name, handicaps and members.
    std::vector<QVariantList> teams;
};

Stored readStored()
{
    Stored stored;
    QSqlQuery golfers = prepare(QStringLiteral("SELECT GolfersName, Foursome, Team, Randomnumber FROM tblRoundScores "
                                               "WHERE TournamentName = ? AND RoundNumber = ? ORDER BY GolfersName"));
    run(golfers, {kTournament, kRounds});
    while (golfers.next())
        stored.golfers.push_back({golfers.value(0), golfers.value(1), golfers.value(2), golfers.value(3)});
    QSqlQuery carts = prepare(QStringLiteral("SELECT GolfersName, CartNumber FROM tblRoundScores WHERE TournamentName = ? "
                                             "AND RoundNumber = ? ORDER BY Foursome, GolfersName"));
    run(carts, {kTournament, kRounds});
    while (carts.next()) stored.carts.push_back({carts.value(0), carts.value(1)});
    QSqlQuery teams = prepare(QStringLiteral("SELECT Team, GolfersName, Handicap, AdjCourseHandicap, NumOfMembers "
                                             "FROM tblTeam WHERE TournamentName = ? AND Round = ? ORDER BY Team"));
    run(teams, {kTournament, kRounds});
    while (teams.next())
        stored.teams.push_back({teams.value(0), teams.value(1), teams.value(2), teams.value(3), teams.value(4)});
    return stored;
}

// The floor of a run, the statements in the generator's order: the checks of the round before
// where the method looks at it, the round's golfers and the earlier rounds' figures read; then in
// one transaction one write per golfer of the number (with its draw key where the method draws or
// sorts by one), and for pairings the carts read and one cart number written per golfer; for teams
// the team rows deleted and added with their cards first, and the round worked out again with its
// new teams after (RoundFloor: the golfers' cards, the teams' handicaps, the team cards). The
// values written are those the generator stored.
qint64 floorOf(bool teams, int method, const Stored& stored)
{
    RoundFloor round(kTournament, kCourse, false);
    if (teams) round.capture(kRounds);
    QElapsedTimer timer;
    timer.start();
    const bool previousPairings = !teams && (method == 7 || method == 8);
    const bool previousTeams = teams && method == 3;
    const bool earlier = !teams && method >= 3 && method <= 6;
    const bool drawKeys = teams ? method <= 1 : method == 0 || earlier;
    if (previousPairings || previousTeams) {
        QSqlQuery setting = prepare(QStringLiteral("SELECT %1 FROM tblTournamentScoring WHERE TournamentName = ? AND Round = ?")
                                        .arg(teams ? QStringLiteral("GolfersPerTeam") : QStringLiteral("GolfersPerGroup")));
        readAll(setting, {kTournament, kRounds - 1});
    }
    QSqlQuery golfers = prepare(QStringLiteral(
        "SELECT rs.GolfersName, p.MensLadies, rs.Foursome, rs.Team, rs.CourseHandicap, rs.AdjCourseHandicap "
        "FROM tblRoundScores rs JOIN tblPlayer p ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
        "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? ORDER BY rs.GolfersName"));
    readAll(golfers, {kTournament, kRounds});
    if (previousPairings || (teams && method == 2)) {
        QSqlQuery most = prepare(QStringLiteral("SELECT Max(Foursome) FROM tblRoundScores WHERE TournamentName = ? "
                                                "AND RoundNumber = ?"));
        readAll(most, {kTournament, previousPairings ? kRounds - 1 : kRounds});
    }
    if (previousTeams) {
        QSqlQuery most = prepare(QStringLiteral("SELECT Max(Team) FROM tblTeam WHERE TournamentName = ? AND Round = ?"));
        readAll(most, {kTournament, kRounds - 1});
    }
    if (previousPairings || previousTeams) {
        QSqlQuery before = prepare(QStringLiteral("SELECT GolfersName, %1 FROM tblRoundScores "
                                                  "WHERE TournamentName = ? AND RoundNumber = ?")
                                       .arg(teams ? QStringLiteral("Team") : QStringLiteral("Foursome")));
        readAll(before, {kTournament, kRounds - 1});
    }
    if (earlier) {
        const bool gross = method == 3 || method == 4;
        QSqlQuery sums = prepare(QStringLiteral("SELECT GolfersName, Sum(IfNull(%1, 0)) FROM tblRoundScores "
                                                "WHERE TournamentName = ? AND RoundNumber < ? GROUP BY GolfersName")
                                     .arg(gross ? QStringLiteral("GrossScoreTotal") : QStringLiteral("NetScoreTotal")));
        readAll(sums, {kTournament, kRounds});
    }
    Transaction transaction;
    if (teams) {
        QSqlQuery erase = prepare(QStringLiteral("DELETE FROM tblTeam WHERE TournamentName = ? AND Round = ?"));
        run(erase, {kTournament, kRounds});
        QSqlQuery team = prepare(QStringLiteral(
            "INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, TeeColour, MensLadies, Skins, HandicapMethod, "
            "Handicap, AdjCourseHandicap, NumOfMembers) VALUES (?, ?, ?, ?, 'three', 'Mens', 'Gross+Net', 'Established', "
            "?, ?, ?)"));
        QSqlQuery card = prepare(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"));
        for (const QVariantList& t : stored.teams) {
            runBound(team, {kTournament, kRounds, t[0], t[1], t[2], t[3], t[4]});
            runBound(card, {kTournament, kRounds, t[0]});
        }
    }
    const QString field = teams ? QStringLiteral("Team") : QStringLiteral("Foursome");
    QSqlQuery write = prepare(QStringLiteral("UPDATE tblRoundScores SET %1 = ?%2 "
                                             "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
                                  .arg(field, drawKeys ? QStringLiteral(", Randomnumber = ?") : QString()));
    for (const QVariantList& g : stored.golfers) {
        QVariantList values{g[teams ? 2 : 1]};
        if (drawKeys) values << g[3];
        values << kTournament << kRounds << g[0];
        runBound(write, values);
    }
    if (teams) {
        Savepoint savepoint;
        round.round(kRounds, savepoint);
        g_checksum += round.checksum;
    } else {
        QSqlQuery carts = prepare(QStringLiteral(
            "SELECT rs.GolfersName, rs.Foursome, p.CartRequired FROM tblRoundScores rs JOIN tblPlayer p "
            "ON p.TournamentName = rs.TournamentName AND p.GolfersName = rs.GolfersName "
            "WHERE rs.TournamentName = ? AND rs.RoundNumber = ? ORDER BY rs.Foursome, rs.GolfersName"));
        readAll(carts, {kTournament, kRounds});
        QSqlQuery cart = prepare(QStringLiteral("UPDATE tblRoundScores SET CartNumber = ? "
                                                "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"));
        for (const QVariantList& c : stored.carts) runBound(cart, {c[1], kTournament, kRounds, c[0]});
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
    // Every run of a method stores the same (its draw starts from the same seed).
    if (teams) timeTeams(method);
    else timePairings(method);
    const Stored stored = readStored();
    for (int i = 0; i <= Repeats(kRepeats); ++i) {  // the first run warms up
        const qint64 f = floorOf(teams, method, stored);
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
                    kGolfers, kRounds, kRounds, Repeats(kRepeats));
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
        std::printf("floor: the same row reads and writes as prepared statements in the same transactions: %.2f ms\n",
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
