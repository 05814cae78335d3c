/*
 * Tests the leaderboard report at two levels: the pure choice of template, heading, selection
 * formula and sub-heading, and full runs that print a small scored tournament and read the result
 * back as text or PDF pages. ScoredCup seeds a fresh TestDatabase with four golfers and two teams
 * over two rounds. CupContext gives the tournament context that matches the seeded data, and each
 * run test then calls RunLeaderboard with its own LeaderboardOptions. Every run test declares
 * CaughtReports and MsgBoxRecorder before the call, then reads the shown report and any message
 * boxes from them. The database is checked after runs as well, since a run writes headings, sort
 * orders and automatic flights into its tables.
 */
#include "caughtreports.h"
#include "data/database.h"
#include "platform/report/report.h"
#include "recorders.h"
#include "reports/leaderboard.h"
#include "scoredfixture.h"
#include "shownreports.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace quillmere;
using namespace quillmere::test;

// Registers LeaderboardWho with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to carry it as a column of the data tables below.
Q_DECLARE_METATYPE(LeaderboardWho)

namespace {

// The one tournament every test seeds and runs. The formula test expects this name, in double
// quotes, at the head of each selection formula, and the page checks look for it on every printed
// page.
const QString kCup = QStringLiteral("Club Cup");

// Two rounds of a par-4 course. Round 2 gross: Bob 73, Ann 74, Dee 75, Cal 90; net: Ann 64,
// Cal 70 and Dee 70 (Cal's net 18th is better), Bob 73; the points follow the same orders.
// Team 01 (Ann, Bob) and Team 02 (Cal, Dee): Team 02 leads on gross, Team 01 on net.
void ScoredCup(const TestDatabase& db, bool stableford = false)
{
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(kCup, QStringLiteral("Pines"), 2);
    // Sets the flag on every tournament row, and this database holds only the Cup. Callers pass
    // the same flag to CupContext, so the data and the context agree on Stableford.
    db.exec(QStringLiteral("UPDATE tblTournament SET StablefordScoring = ?"), {stableford ? 1 : 0});
    // Each card maps holes to strokes, with the other holes counted as par 4. Ann's round 1 has
    // six 5s, so 72 + 6 = 78; her round 2 is 74, giving a two-round gross of 152.
    AddScoredGolfer(db, kCup, {"Ann", {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}, 10}, 1, 2);
    AddScoredGolfer(db, kCup, {"Ann", {{1, 5}, {2, 5}}, 10}, 2, 2);
    // An empty map is a level-par 72. With round 2's 73, Bob has the low two-round gross of 145.
    AddScoredGolfer(db, kCup, {"Bob", {}, 0}, 1, 2);
    AddScoredGolfer(db, kCup, {"Bob", {{1, 5}}, 0}, 2, 2);
    // Nine 6s give Cal 90 in both rounds. His handicap of 20 brings round 2 to a net 70, level
    // with Dee.
    AddScoredGolfer(db, kCup, {"Cal", {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}}, 20}, 1, 2);
    AddScoredGolfer(db, kCup, {"Cal", {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}}, 20}, 2, 2);
    // Dee is the only golfer entered as Ladies, so a men-only run leaves her out. Her rounds are
    // 74 and 75, off a handicap of 5.
    AddScoredGolfer(db, kCup, {"Dee", {{1, 5}, {2, 5}}, 5}, 1, 2, QStringLiteral("Ladies"));
    AddScoredGolfer(db, kCup, {"Dee", {{1, 5}, {2, 5}, {3, 5}}, 5}, 2, 2, QStringLiteral("Ladies"));
    // Both teams get a card in each round. Over two rounds, Team 01 totals gross 72 + 73 = 145
    // against Team 02's 144, and net 62 + 63 = 125 against 64 + 64 = 128.
    for (int round = 1; round <= 2; ++round) {
        AddScoredTeam(db, kCup, round, 1, {"Team 01", round == 2 ? QMap<int, int>{{1, 5}} : QMap<int, int>{}, 10},
                      {"Ann", "Bob"});
        AddScoredTeam(db, kCup, round, 2, {"Team 02", {}, 8}, {"Cal", "Dee"});
    }
}

// The context every run uses. Its Stableford flag must match the one given to ScoredCup, and each
// test passes the same value to both.
TournamentContext CupContext(const TestDatabase& db, bool stableford = false)
{
    TournamentContext ctx = SecondRoundContext(db, kCup);
    // Settles the round-2 net tie between Cal and Dee at 70 in Cal's favour, giving the net order
    // Ann, Cal, Dee, Bob that the tests expect.
    ctx.TieBreakMethod = QStringLiteral("1 Hole Retrogression");
    ctx.StablefordScoring = stableford;
    ctx.TeamScoringMethod = QStringLiteral("Best 2 Balls");
    return ctx;
}

// The pages of the leaderboard's PDF, as pdftotext reads them; none when it did not run.
QStringList LeaderboardPages(const TestDatabase& db, const LeaderboardOptions& options, int* bodyPieces = nullptr)
{
    // The report the run shows is read from caught.shown. Unless exactly one report was shown, the
    // function returns no pages, and the callers' page and count checks then fail.
    CaughtReports caught;
    Report report;
    // Runs against the non-Stableford context, so this helper fits only a cup seeded without
    // Stableford, which is how its callers seed it.
    if (!RunLeaderboard(CupContext(db), options, report) || caught.shown.size() != 1) return {};
    // The folder and the PDF inside it are removed when dir goes out of scope. That happens only
    // after pdfPages has read the file at the return.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
    caught.shown.front().writePdf(pdf);
    // Passes out how many pieces the body was laid out in, for the check that a long body really
    // was split.
    if (bodyPieces) *bodyPieces = caught.shown.front().bodyPieces();
    return pdfPages(pdf);
}

}  // namespace

// A data-driven Qt test. Each slot named x_data fills a table whose rows QTest runs through slot x
// one at a time, and run tests build their own database for each row.
class LeaderboardTest : public QObject {
    Q_OBJECT
private slots:
    // Maps each mix of view, gross, hide-net, Stableford and pro-am to a template file and a
    // round-2 heading. Hide-net matters only for net boards, where it adds NN. Pro-am matters only
    // for teams by team, where even a net choice becomes the gross team template. Stableford
    // changes both the file and the heading.
    void choice_data()
    {
        QTest::addColumn<LeaderboardWho>("who");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<bool>("hideNet");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<bool>("proAm");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("heading");
        // Short names keep each row on one line: G for Golfers, T for TeamsByTeam, M for
        // TeamsByGolfer.
        const auto G = LeaderboardWho::Golfers, T = LeaderboardWho::TeamsByTeam, M = LeaderboardWho::TeamsByGolfer;
        QTest::newRow("golfers gross") << G << true << false << false << false << "GrossInd.rpt" << "Low Gross - Round #2";
        QTest::newRow("golfers gross, tick ignored") << G << true << true << false << true << "GrossInd.rpt" << "Low Gross - Round #2";
        QTest::newRow("golfers gross points") << G << true << false << true << false << "GrossIndStableford.rpt" << "Gross Stableford - Round #2";
        QTest::newRow("golfers net") << G << false << false << false << true << "NetInd.rpt" << "Low Net - Round #2";
        QTest::newRow("golfers net NN") << G << false << true << false << false << "NetIndNN.rpt" << "Low Net - Round #2";
        QTest::newRow("golfers net points") << G << false << false << true << false << "NetIndStableford.rpt" << "Net Stableford - Round #2";
        QTest::newRow("golfers net points NN") << G << false << true << true << false << "NetIndStablefordNN.rpt" << "Net Stableford - Round #2";
        QTest::newRow("teams gross") << T << true << false << false << false << "GrossTeam.rpt" << "Team Low Gross - Round #2";
        QTest::newRow("teams gross pro am") << T << true << false << false << true << "GrossTeam.rpt" << "Team Pro Am - Round #2";
        QTest::newRow("teams gross points") << T << true << false << true << false << "GrossTeamStableford.rpt" << "Team Gross Stableford - Round #2";
        QTest::newRow("teams gross points pro am") << T << true << false << true << true << "GrossTeamStableford.rpt" << "Team Pro Am Stableford - Round #2";
        QTest::newRow("teams net") << T << false << false << false << false << "NetTeam.rpt" << "Team Low Net - Round #2";
        QTest::newRow("teams net NN") << T << false << true << false << false << "NetTeamNN.rpt" << "Team Low Net - Round #2";
        QTest::newRow("teams net pro am prints gross") << T << false << true << false << true << "GrossTeam.rpt" << "Team Pro Am - Round #2";
        QTest::newRow("teams net points") << T << false << false << true << false << "NetTeamStableford.rpt" << "Team Net Stableford - Round #2";
        QTest::newRow("teams net points NN") << T << false << true << true << false << "NetTeamStablefordNN.rpt" << "Team Net Stableford - Round #2";
        QTest::newRow("teams net points pro am") << T << false << false << true << true << "GrossTeamStableford.rpt" << "Team Pro Am Stableford - Round #2";
        QTest::newRow("by golfer gross") << M << true << false << false << true << "GrossTeamMultiRound.rpt" << "Team Low Gross - Round #2";
        QTest::newRow("by golfer gross points") << M << true << false << true << false << "GrossTeamStablefordMultiRound.rpt" << "Team Gross Stableford - Round #2";
        QTest::newRow("by golfer net") << M << false << false << false << false << "NetTeamMultiRound.rpt" << "Team Low Net - Round #2";
        QTest::newRow("by golfer net NN") << M << false << true << false << false << "NetTeamMultiRoundNN.rpt" << "Team Low Net - Round #2";
        QTest::newRow("by golfer net points") << M << false << false << true << false << "NetTeamStablefordMultiRound.rpt" << "Team Net Stableford - Round #2";
        QTest::newRow("by golfer net points NN") << M << false << true << true << false << "NetTeamStablefordMultiRoundNN.rpt" << "Team Net Stableford - Round #2";
    }
    void choice()
    {
        QFETCH(LeaderboardWho, who);
        QFETCH(bool, gross);
        QFETCH(bool, hideNet);
        QFETCH(bool, stableford);
        QFETCH(bool, proAm);
        QFETCH(QString, file);
        QFETCH(QString, heading);
        // A pure choice with no database. The heading's third argument is left at its default,
        // which gives the single-round form, Round #2.
        const LeaderboardTemplate t = ChooseLeaderboard(who, gross, hideNet, stableford, proAm);
        QCOMPARE(t.file, file);
        QCOMPARE(LeaderboardHeading(t, 2), heading);
    }

    // Checks the selection formula built from the options. Golfers read qryRounds, teams by team
    // read qryTeamRounds with an extra NumOfMembers > 0 clause, and teams by golfer read
    // qryTeamMultiRounds. One round tests RoundNumber = 2, while rounds so far tests Round < 3.
    // Flight type 1 filters on AutoFlight and type 3 on UserDefinedFlight. Sex 0 adds Mens, 1 adds
    // Ladies, and 2 adds no sex clause.
    void formula_data()
    {
        QTest::addColumn<LeaderboardWho>("who");
        QTest::addColumn<bool>("roundsSoFar");
        QTest::addColumn<int>("typeOfFlights");
        QTest::addColumn<QString>("flight");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("subHeading");
        // With no flight, the sub-heading is only the sex mark, with no leading spaces.
        QTest::newRow("golfers, round 2, men")
            << LeaderboardWho::Golfers << false << 0 << "" << 0
            << "{qryRounds.TournamentName} = \"Club Cup\" and {qryRounds.RoundNumber} = 2 and "
               "not {qryRounds.GrossScoreTotal} <= 0 and {qryRounds.MensLadies} = \"Mens\" and {qryRounds.NetScoreTotal} <> ''"
            << ">Mens";
        // With a flight, the sub-heading is the flight name, two spaces, then the sex mark.
        QTest::newRow("teams, rounds so far, automatic flight, ladies")
            << LeaderboardWho::TeamsByTeam << true << 1 << "Handicap-Group 1" << 1
            << "{qryTeamRounds.TournamentName} = \"Club Cup\" and {qryTeamRounds.Round} < 3 and "
               "not {qryTeamRounds.GrossScoreTotal} <= 0 and {qryTeamRounds.AutoFlight} = \"Handicap-Group 1\" and "
               "{qryTeamRounds.MensLadies} = \"Ladies\" and {qryTeamRounds.NetScoreTotal} <> '' and "
               "{qryTeamRounds.NumOfMembers} > 0"
            << "Handicap-Group 1  >Ladies";
        // Teams by golfer cover rounds so far even with roundsSoFar off. The flight's quotes are
        // doubled inside the formula's quoted string but print unchanged in the sub-heading, which
        // ends in two spaces when no sex is named.
        QTest::newRow("by golfer always rounds so far, user-defined flight")
            << LeaderboardWho::TeamsByGolfer << false << 3 << "Say \"A\"" << 2
            << "{qryTeamMultiRounds.TournamentName} = \"Club Cup\" and {qryTeamMultiRounds.Round} < 3 and "
               "not {qryTeamMultiRounds.GrossScoreTotal} <= 0 and {qryTeamMultiRounds.UserDefinedFlight} = \"Say \"\"A\"\"\" "
               "and {qryTeamMultiRounds.NetScoreTotal} <> ''"
            << "Say \"A\"  ";
    }
    // Sets only the context fields the formula reads, so nothing here touches a database.
    void formula()
    {
        QFETCH(LeaderboardWho, who);
        QFETCH(bool, roundsSoFar);
        QFETCH(int, typeOfFlights);
        QFETCH(QString, flight);
        QFETCH(int, sex);
        QFETCH(QString, formula);
        QFETCH(QString, subHeading);
        TournamentContext ctx;
        ctx.CurrentTournament = kCup;
        ctx.CurrentRound = 2;
        ctx.TypeOfFlights = short(typeOfFlights);
        LeaderboardOptions o;
        o.who = who;
        o.roundsSoFar = roundsSoFar;
        // A flight counts as chosen only when a name is given, which is why the first row, with
        // its empty flight, selects none.
        o.selectedFlight = !flight.isEmpty();
        o.flight = flight;
        o.sex = LeaderboardSex(sex);
        QCOMPARE(LeaderboardFormula(ctx, o), formula);
        QCOMPARE(LeaderboardSubHeading(o), subHeading);
    }

    // Each of the 18 leaderboards of a small scored tournament, printed to PDF: its heading,
    // its rows in finishing order, the net holes only where the name does not say NN.
    void leaderboards_data()
    {
        QTest::addColumn<LeaderboardWho>("who");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<bool>("hideNet");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("netRow");  // the label of the hole row beneath the strokes, if any
        const auto G = LeaderboardWho::Golfers, T = LeaderboardWho::TeamsByTeam, M = LeaderboardWho::TeamsByGolfer;
        // Round-2 finishes. Gross runs 73, 74, 75, 90. Net runs 64, then Cal and Dee both on 70
        // with Cal ahead on the tie-break, then Bob on 73.
        const QStringList grossOrder{"Bob", "Ann", "Dee", "Cal"}, netOrder{"Ann", "Cal", "Dee", "Bob"};
        const QStringList teamGross{"Team 02", "Team 01"}, teamNet{"Team 01", "Team 02"};
        // Teammates share a place, so the order within a pair is left open and is compared as a
        // set below.
        const QStringList byGolferGross{"Cal|Dee", "Ann|Bob"}, byGolferNet{"Ann|Bob", "Cal|Dee"};
        QTest::newRow("GrossInd") << G << true << false << false << "GrossInd.rpt" << grossOrder << "";
        QTest::newRow("GrossIndStableford") << G << true << true << false << "GrossIndStableford.rpt" << grossOrder << "points";
        QTest::newRow("NetInd") << G << false << false << false << "NetInd.rpt" << netOrder << "net holes";
        QTest::newRow("NetIndNN") << G << false << false << true << "NetIndNN.rpt" << netOrder << "";
        QTest::newRow("NetIndStableford") << G << false << true << false << "NetIndStableford.rpt" << netOrder << "net points";
        QTest::newRow("NetIndStablefordNN") << G << false << true << true << "NetIndStablefordNN.rpt" << netOrder << "";
        QTest::newRow("GrossTeam") << T << true << false << false << "GrossTeam.rpt" << teamGross << "";
        QTest::newRow("GrossTeamStableford") << T << true << true << false << "GrossTeamStableford.rpt" << teamGross << "points";
        QTest::newRow("NetTeam") << T << false << false << false << "NetTeam.rpt" << teamNet << "net holes";
        QTest::newRow("NetTeamNN") << T << false << false << true << "NetTeamNN.rpt" << teamNet << "";
        QTest::newRow("NetTeamStableford") << T << false << true << false << "NetTeamStableford.rpt" << teamNet << "net points";
        QTest::newRow("NetTeamStablefordNN") << T << false << true << true << "NetTeamStablefordNN.rpt" << teamNet << "";
        QTest::newRow("GrossTeamMultiRound") << M << true << false << false << "GrossTeamMultiRound.rpt" << byGolferGross << "";
        QTest::newRow("GrossTeamStablefordMultiRound") << M << true << true << false << "GrossTeamStablefordMultiRound.rpt" << byGolferGross << "points";
        QTest::newRow("NetTeamMultiRound") << M << false << false << false << "NetTeamMultiRound.rpt" << byGolferNet << "net holes";
        QTest::newRow("NetTeamMultiRoundNN") << M << false << false << true << "NetTeamMultiRoundNN.rpt" << byGolferNet << "";
        QTest::newRow("NetTeamStablefordMultiRound") << M << false << true << false << "NetTeamStablefordMultiRound.rpt" << byGolferNet << "net points";
        QTest::newRow("NetTeamStablefordMultiRoundNN") << M << false << true << true << "NetTeamStablefordMultiRoundNN.rpt" << byGolferNet << "";
    }
    // Runs each template against the seeded cup. It checks the template file used, the heading,
    // the finishing order, which hole rows print, and that the heading was stored on the scored
    // rows.
    void leaderboards()
    {
        QFETCH(LeaderboardWho, who);
        QFETCH(bool, gross);
        QFETCH(bool, stableford);
        QFETCH(bool, hideNet);
        QFETCH(QString, file);
        QFETCH(QStringList, order);
        QFETCH(QString, netRow);
        TestDatabase db;
        ScoredCup(db, stableford);
        const TournamentContext ctx = CupContext(db, stableford);
        LeaderboardOptions o;
        o.who = who;
        o.gross = gross;
        o.hideNet = hideNet;
        // Only the teams-by-golfer view covers rounds 1 to 2, matching the formula that view
        // always builds. The other views show round 2 alone.
        o.roundsSoFar = who == LeaderboardWho::TeamsByGolfer;
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunLeaderboard(ctx, o, report));
        // Any message box fails the row, with the boxes' texts joined by | as the failure message.
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        // The template is looked up in the application folder, under the file name
        // ChooseLeaderboard gives.
        QCOMPARE(report.ReportFileName, db.appFolder() + file);
        QCOMPARE(caught.shown.size(), size_t(1));
        const ReportOutput& out = caught.shown.front();
        QTemporaryDir dir;
        out.writePdf(dir.filePath(QStringLiteral("board.pdf")));
        // Writing the PDF must produce a non-empty file. The content checks below read the
        // report's own text instead.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("board.pdf"))).size() > 0);

        const QString text = out.text();
        // Pro-am is off in every run here, so the expected heading comes from the same choice with
        // false in that place, in the rounds-so-far form for teams by golfer.
        const QString heading =
            LeaderboardHeading(ChooseLeaderboard(who, gross, hideNet, stableford, false), 2, o.roundsSoFar);
        QVERIFY2(text.contains(heading), qPrintable(text.left(300)));
        QVERIFY(text.contains(kCup));
        // A | in the expected first place marks the teams-by-golfer rows.
        if (order.first().contains('|')) {
            // Golfers of one team share their team's place.
            const QStringList all = PrintedOrder(text, {"Ann", "Bob", "Cal", "Dee"});
            // All four golfers must be found before their places are compared.
            QVERIFY2(all.size() == 4, qPrintable(text));
            auto set = [](const QStringList& l) { return QSet<QString>(l.begin(), l.end()); };
            // The first two names printed must be the leading team's golfers in either order, and
            // the last two the other team's.
            QCOMPARE(set(all.mid(0, 2)), set(order[0].split('|')));
            QCOMPARE(set(all.mid(2)), set(order[1].split('|')));
        } else {
            QCOMPARE(PrintedOrder(text, order), order);
        }
        // Each label must print exactly when expected. Because "points" is part of "net points", a
        // board that wants net points also shows points, and a board with no hole row shows none
        // of the three.
        for (const char* label : {"net holes", "net points", "points"}) {
            const bool wanted = netRow == QLatin1String(label) || (netRow == QLatin1String("net points") && QByteArray(label) == "points");
            QCOMPARE(text.contains(QString::fromLatin1(label)), wanted);
        }
        // The headings went into the rows the run covers.
        const QString table = who == LeaderboardWho::Golfers ? QStringLiteral("tblRoundScores") : QStringLiteral("tblTeamRoundScores");
        QVERIFY(db.count(table, QStringLiteral("ReportType = ?"), {heading}) > 0);
    }

    // Over the rounds so far each golfer's rounds print together, ordered by the running total.
    void roundsSoFar()
    {
        TestDatabase db;
        ScoredCup(db);
        LeaderboardOptions o;
        o.gross = true;
        o.roundsSoFar = true;
        CaughtReports caught;
        Report report;
        QVERIFY(RunLeaderboard(CupContext(db), o, report));
        const QString text = caught.shown.front().text();
        // Two-round gross totals set the order: Bob 145, Dee 149, Ann 152, Cal 180.
        QCOMPARE(PrintedOrder(text, {"Ann", "Bob", "Cal", "Dee"}), (QStringList{"Bob", "Dee", "Ann", "Cal"}));
        for (const char* total : {"145", "149", "152", "180"}) QVERIFY2(text.contains(total), total);
        // Four golfers times two rounds: each of the eight scored rows carries the rounds-so-far
        // heading.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("ReportType = 'Low Gross - Rounds 1 to 2'")), 8);
    }

    // Over the rounds so far, those who played every round rank above those who missed one,
    // however low a single round was (however many points it earned); the page says how many
    // rounds a shorter entry played.
    void missedRoundsRankLast_data()
    {
        // The rows cover all three views, gross and net, with and without Stableford. full names
        // the entries with two rounds and fewer the entries with one.
        QTest::addColumn<LeaderboardWho>("who");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QStringList>("full");   // who played both rounds
        QTest::addColumn<QStringList>("fewer");  // who played one, in the order expected
        QTest::addColumn<QString>("heading");
        const QStringList golfers{"Ann", "Bob", "Cal", "Dee"};
        const QStringList teams{"Team 01", "Team 02"};
        // Eve prints before Fay because her 65 beats Fay's 72, and in points her single round
        // earns more.
        const QStringList one{"Eve", "Fay"};
        const QStringList oneTeam{"Team 03", "Team 04"};
        const auto G = LeaderboardWho::Golfers, T = LeaderboardWho::TeamsByTeam, M = LeaderboardWho::TeamsByGolfer;
        QTest::newRow("golfers gross") << G << true << false << golfers << one << "Low Gross - Rounds 1 to 2";
        QTest::newRow("golfers net") << G << false << false << golfers << one << "Low Net - Rounds 1 to 2";
        QTest::newRow("teams by team gross") << T << true << false << teams << oneTeam << "Team Low Gross - Rounds 1 to 2";
        QTest::newRow("teams by team net") << T << false << false << teams << oneTeam << "Team Low Net - Rounds 1 to 2";
        QTest::newRow("teams by golfer gross") << M << true << false << golfers << one << "Team Low Gross - Rounds 1 to 2";
        QTest::newRow("teams by golfer net") << M << false << false << golfers << one << "Team Low Net - Rounds 1 to 2";
        // Stableford: Eve's one round earns more points than any golfer's or team's two.
        QTest::newRow("golfers gross points") << G << true << true << golfers << one << "Gross Stableford - Rounds 1 to 2";
        QTest::newRow("golfers net points") << G << false << true << golfers << one << "Net Stableford - Rounds 1 to 2";
        QTest::newRow("teams by team gross points")
            << T << true << true << teams << oneTeam << "Team Gross Stableford - Rounds 1 to 2";
        QTest::newRow("teams by team net points")
            << T << false << true << teams << oneTeam << "Team Net Stableford - Rounds 1 to 2";
        QTest::newRow("teams by golfer gross points")
            << M << true << true << golfers << one << "Team Gross Stableford - Rounds 1 to 2";
        QTest::newRow("teams by golfer net points")
            << M << false << true << golfers << one << "Team Net Stableford - Rounds 1 to 2";
    }
    void missedRoundsRankLast()
    {
        QFETCH(LeaderboardWho, who);
        QFETCH(bool, gross);
        QFETCH(bool, stableford);
        QFETCH(QStringList, full);
        QFETCH(QStringList, fewer);
        QFETCH(QString, heading);
        TestDatabase db;
        ScoredCup(db, stableford);
        // Eve played round 2 only, a 65 (in points, eagles on every hole off 20: 72 gross and 92
        // net points, more than anyone's two rounds); Fay round 1 only, a 72 (36 points); each
        // with a team of her own.
        QMap<int, int> eve{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}};
        if (stableford)
            for (int h = 1; h <= 18; ++h) eve[h] = 2;
        const int eveHdcp = stableford ? 20 : 0;
        // Round 2 only, so over rounds 1 to 2 Eve has one round where the cup's golfers have two.
        AddScoredGolfer(db, kCup, {"Eve", eve, eveHdcp}, 2, 2);
        AddScoredGolfer(db, kCup, {"Fay", {}, 0}, 1, 2);
        // Each one-round golfer gets a one-member team with the same card and handicap, so the
        // team views rank those teams the same way.
        AddScoredTeam(db, kCup, 2, 3, {"Team 03", eve, eveHdcp}, {"Eve"});
        AddScoredTeam(db, kCup, 1, 4, {"Team 04", {}, 0}, {"Fay"});
        LeaderboardOptions o;
        o.who = who;
        o.gross = gross;
        // Only a rounds-so-far board lets one entry have fewer rounds than the others.
        o.roundsSoFar = true;
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunLeaderboard(CupContext(db, stableford), o, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
        caught.shown.front().writePdf(pdf);
        // Read back from the PDF, so the checks see the printed page and not just the report's
        // text.
        const QString text = pdfPages(pdf).join(QLatin1Char('\n'));
        QVERIFY2(text.contains(heading), qPrintable(text.left(400)));
        QCOMPARE(caught.shown.front().title(), heading);  // the preview's title
        const QStringList order = PrintedOrder(text, full + fewer);
        QCOMPARE(order.size(), full.size() + fewer.size());
        // Every full entry must come before both short ones, however good their scores, and the
        // short ones must keep the expected order.
        QCOMPARE(order.mid(full.size()), fewer);
        // Only the two short entries carry a rounds-played note. Entries that played both rounds
        // print none.
        QCOMPARE(text.count(QStringLiteral("rounds played: 1")), 2);
        QVERIFY(!text.contains(QStringLiteral("rounds played: 2")));
    }

    // A long leaderboard over the rounds so far: every page after the first starts with an
    // entry's first row, so no entry's rounds are split by a page break, and every page names
    // the tournament, the date and the report.
    void longLeaderboardPages_data()
    {
        QTest::addColumn<LeaderboardWho>("who");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("inPieces");  // laid out in pieces of a few pages, as a long body is
        QTest::newRow("golfers") << LeaderboardWho::Golfers << 40 << "Low Net - Rounds 1 to 2" << false;
        QTest::newRow("golfers, laid out in pieces") << LeaderboardWho::Golfers << 80 << "Low Net - Rounds 1 to 2"
                                                     << true;
        QTest::newRow("teams") << LeaderboardWho::TeamsByTeam << 60 << "Team Low Net - Rounds 1 to 2" << false;
    }
    void longLeaderboardPages()
    {
        QFETCH(LeaderboardWho, who);
        QFETCH(int, entries);
        QFETCH(QString, heading);
        QFETCH(bool, inPieces);
        // Created before the run, for the in-pieces row only, and kept alive until the test ends.
        std::optional<BodyInPieces> pieces;
        if (inPieces) pieces.emplace(15000);
        TestDatabase db;
        ScoredCup(db);
        {
            // One transaction wraps the many inserts, and it is committed before the run starts.
            Transaction t;
            for (int g = 1; g <= entries; ++g) {
                // Zero-padded to three digits, as in Golfer 007, so no name is part of another and
                // each can be counted exactly below.
                const QString name = QStringLiteral("Golfer %1").arg(g, 3, 10, QLatin1Char('0'));
                for (int round = 1; round <= 2; ++round) {
                    // One hole off par per round: 6 in round 1 and 7 in round 2, on hole g % 18 +
                    // 1 (hole 2 for Golfer 001), with handicaps 0 to 19.
                    AddScoredGolfer(db, kCup, {name, {{g % 18 + 1, 5 + round}}, g % 20}, round, 2);
                    if (who != LeaderboardWho::Golfers)
                        AddScoredTeam(db, kCup, round, 2 + g,
                                      {QStringLiteral("Team %1").arg(g + 2, 3, 10, QLatin1Char('0')), {{g % 18 + 1, 5}}, g % 20},
                                      {name});
                }
            }
            t.commit();
        }
        LeaderboardOptions o;
        o.who = who;
        o.roundsSoFar = true;
        int bodyPieces = 0;
        const QStringList pages = LeaderboardPages(db, o, &bodyPieces);
        // At least three pages, so more than one page break is checked.
        QVERIFY(pages.size() >= 3);
        if (inPieces) QVERIFY2(bodyPieces >= 3, qPrintable(QString::number(bodyPieces)));
        // The date in month/day/year form, as every page header must show it.
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        // An entry's first row: a place number, then a name that starts with a capital followed by
        // a lower-case letter, such as "12 Golfer 012".
        static const QRegularExpression entryRow(QStringLiteral("^\\s*\\d+\\s+[A-Z][a-z]"));
        const QString column = who == LeaderboardWho::Golfers ? QStringLiteral("Golfer") : QStringLiteral("Team");
        for (int p = 0; p < pages.size(); ++p) {
            const QString& page = pages.at(p);
            const QString where = QStringLiteral("page %1 of %2:\n%3").arg(p + 1).arg(pages.size()).arg(page.left(600));
            QVERIFY2(page.contains(kCup) && page.contains(today) && page.contains(heading), qPrintable(where));
            // The first page has no break before it, so only the header checks apply to it.
            if (p == 0) continue;
            const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            qsizetype head = 0;
            // Finds the column-heading line, the one that names both Pos and the Golfer or Team
            // column.
            while (head < lines.size() && !(lines.at(head).contains(QStringLiteral("Pos")) && lines.at(head).contains(column)))
                ++head;
            QVERIFY2(head + 1 < lines.size(), qPrintable(where));
            // The first line after the column headings must open an entry, so no entry's rounds
            // are split across the break.
            QVERIFY2(entryRow.match(lines.at(head + 1)).hasMatch(), qPrintable(where));
        }
        const QString all = pages.join(QLatin1Char('\n'));
        // In the golfer view each name prints once, so no entry is lost or repeated across pages.
        // The team view prints team names only, so no golfer name appears at all.
        for (int g = 1; g <= entries; ++g)
            QCOMPARE(all.count(QStringLiteral("Golfer %1").arg(g, 3, 10, QLatin1Char('0'))),
                     who == LeaderboardWho::Golfers ? 1 : 0);
    }

    // Two teams of one round under the same name print as two teams, each with its own card.
    void teamsOfOneNameStayApart()
    {
        TestDatabase db;
        ScoredCup(db);
        // Every team row, in both rounds, gets the same name.
        db.exec(QStringLiteral("UPDATE tblTeam SET GolfersName = 'Twins'"));
        LeaderboardOptions o;
        o.who = LeaderboardWho::TeamsByTeam;
        o.gross = true;
        // A gross board of teams ranked as teams, over round 2 alone.
        const QString text = LeaderboardPages(db, o).join(QLatin1Char('\n'));
        QCOMPARE(text.count(QStringLiteral("Twins")), 2);
        // Team 02's 72 leads Team 01's 73; no line adds the two cards up.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("1\\s+Twins[^\\n]*\\b72\\b"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("2\\s+Twins[^\\n]*\\b73\\b"))), qPrintable(text));
        // 145 would be the two teams' round-2 cards, 72 and 73, added together.
        QVERIFY(!text.contains(QStringLiteral("145")));
    }

    // One flight, one sex: the automatic flights assigned, the flight and sex in the sub-heading.
    void selectedFlight()
    {
        TestDatabase db;
        ScoredCup(db);
        // Two handicap ranges for automatic flights: -3 to 9, which becomes Handicap-Group 1, and
        // 10 to 36, which becomes Handicap-Group 2.
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
        TournamentContext ctx = CupContext(db);
        ctx.TypeOfFlights = 1;
        LeaderboardOptions o;
        o.selectedFlight = true;
        o.sex = LeaderboardSex::Men;
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        // With no flight name, the run stops at this check, before any flight is assigned or
        // anything is shown.
        QVERIFY(!RunLeaderboard(ctx, o, report));  // no flight chosen
        QCOMPARE(boxes.last().text, QStringLiteral("You must select a flight"));
        QCOMPARE(boxes.last().title, QStringLiteral("Leaderboard"));
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight IS NOT NULL")), 0);
        QVERIFY(caught.shown.empty());

        // Group 2 holds Ann (10) and Cal (20), both men. Bob's 0 and Dee's 5 fall in group 1, and
        // Dee is not a man in any case.
        o.flight = QStringLiteral("Handicap-Group 2");
        QVERIFY(RunLeaderboard(ctx, o, report));
        const QString text = caught.shown.front().text();
        // Net order within the flight: Ann's 64, then Cal's 70.
        QCOMPARE(PrintedOrder(text, {"Ann", "Bob", "Cal", "Dee"}), (QStringList{"Ann", "Cal"}));
        // Either spacing between the flight and the sex mark is accepted in the printed text.
        QVERIFY(text.contains(QStringLiteral("Handicap-Group 2 >Mens")) || text.contains(QStringLiteral("Handicap-Group 2  >Mens")));
        // Bob's round-2 row carries the sub-heading even though he is outside the flight and not
        // printed.
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersIncluded FROM tblRoundScores WHERE GolfersName = 'Bob' AND RoundNumber = 2")).toString(),
                 QStringLiteral("Handicap-Group 2  >Mens"));
        // The run assigns automatic flights by handicap, and Bob's 0 falls in the first range.
        QCOMPARE(db.scalar(QStringLiteral("SELECT AutoFlight FROM tblPlayer WHERE GolfersName = 'Bob'")).toString(),
                 QStringLiteral("Handicap-Group 1"));

        // No ranges for the method: the run stops with the warning, nothing printed.
        db.exec(QStringLiteral("DELETE FROM tblFlights"));
        // Cleared so that the empty check below sees only the next run.
        caught.shown.clear();
        QVERIFY(!RunLeaderboard(ctx, o, report));
        QCOMPARE(boxes.last().text, QStringLiteral("You must set up the flight ranges first"));
        QCOMPARE(boxes.last().title, QStringLiteral("Flights"));
        QVERIFY(caught.shown.empty());
    }

    // Flights renamed on the flights screen: the leaderboard of one flight finds its golfers
    // by the name the reports window offers.
    void renamedFlight()
    {
        TestDatabase db;
        ScoredCup(db);
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
        // Turns each flight name's trailing group number into a letter, so group 1 becomes A
        // Flight and group 2 becomes B Flight.
        db.exec(QStringLiteral("UPDATE tblFlights SET FlightName = char(64 + substr(FlightName, -1)) || ' Flight'"));
        TournamentContext ctx = CupContext(db);
        ctx.TypeOfFlights = 1;
        LeaderboardOptions o;
        o.selectedFlight = true;
        // The run must match this renamed name, not Handicap-Group 2.
        o.flight = QStringLiteral("B Flight");
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunLeaderboard(ctx, o, report));
        QVERIFY(boxes.empty());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("flight.pdf"));
        caught.shown.front().writePdf(pdf);
        const QString text = pdfPages(pdf).join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("B Flight")), qPrintable(text));
        QCOMPARE(PrintedOrder(text, {"Ann", "Bob", "Cal", "Dee"}), (QStringList{"Ann", "Cal"}));
        // In name order, Ann, Bob, Cal and Dee have handicaps 10, 0, 20 and 5, so they land in B,
        // A, B and A.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(AutoFlight, '|') FROM (SELECT AutoFlight FROM tblPlayer "
                                          "ORDER BY GolfersName)")).toString(),
                 QStringLiteral("B Flight|A Flight|B Flight|A Flight"));
    }

    // Nothing scored: the message for golfers or for teams, no report.
    void noScores_data()
    {
        QTest::addColumn<LeaderboardWho>("who");
        QTest::addColumn<QString>("start");
        QTest::newRow("golfers") << LeaderboardWho::Golfers << "There are no golfers for which scores have been entered.";
        QTest::newRow("teams") << LeaderboardWho::TeamsByTeam << "There are no teams for which scores have been calculated.  You";
    }
    void noScores()
    {
        QFETCH(LeaderboardWho, who);
        QFETCH(QString, start);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"), 2);
        // One golfer, no teams. Her seeded cards are zeroed next.
        db.addGolfer(kCup, QStringLiteral("Ann"), 2);
        // Her cards as the round's work leaves a card without scores: a gross total of 0.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 0"));
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        LeaderboardOptions o;
        o.who = who;
        // The formula's not GrossScoreTotal <= 0 clause drops every zeroed card, leaving nothing
        // to print. For teams, no team rows exist at all.
        QVERIFY(!RunLeaderboard(CupContext(db), o, report));
        QVERIFY(boxes.last().text.startsWith(start));
        // An information box, not a warning or an error.
        QCOMPARE(boxes.last().style, Msg::Information);
        QVERIFY(caught.shown.empty());
    }

    // A template missing from the folder: the failure box titled for the view; the rows keep
    // their new finish order and headings.
    void missingTemplate()
    {
        TestDatabase db;
        ScoredCup(db);
        // NetInd.rpt is the template the default options lead to. With it removed, the run fails
        // when it reaches the template.
        QVERIFY(QFile::remove(db.appFolder() + QStringLiteral("NetInd.rpt")));
        MsgBoxRecorder boxes;
        CaughtReports caught;
        Report report;
        QVERIFY(!RunLeaderboard(CupContext(db), LeaderboardOptions{}, report));
        QCOMPARE(boxes.last().title, QStringLiteral("Leaderboard"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        // Four of the scored rows keep the sort order written before the failure, so the ranking
        // step is not undone when the template is missing.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("SortOrder IS NOT NULL")), 4);
    }
};

QUILLMERE_TEST(LeaderboardTest)

#include "leaderboard_test.moc"
