// Every operation that writes several rows, with each of its writes failing in turn: the
// database stays exactly as it was, the failure is told, and the tournament context still
// matches the database.
#include "data/database.h"
#include "exchange/exchange.h"
#include "faults.h"
#include "golfers/golferrules.h"
#include "pairing_editor/editorrules.h"
#include "pairings/generators.h"
#include "pairings/teetimerules.h"
#include "platform/report/report.h"
#include "recorders.h"
#include "reports/finishorder.h"
#include "reports/flights.h"
#include "reports/golferlists.h"
#include "reports/leaderboard.h"
#include "reports/skins.h"
#include "scoring/cards.h"
#include "scoring/strokemarks.h"
#include "scoring/teamscores.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/clonerules.h"
#include "tournaments/flightranges.h"
#include "tournaments/tournamentrules.h"

#include <QTest>

#include "../reports/caughtreports.h"

using namespace quillmere;
using quillmere::test::CheckEveryWriteFault;
using quillmere::test::ContextDifference;
using quillmere::test::DumpDatabase;
using quillmere::test::TestDatabase;

namespace {

// The tournament name that every setup query, generator call and editor call below uses.
const QString kOpen = QStringLiteral("Open");
const QString kLinks = QStringLiteral("Links");
// Six golfers; their index i in this list sets each one's handicap, group, team and hole scores in
// MakeOpen.
const QStringList kGolfers{"Ann", "Bob", "Cy", "Di", "Ed", "Fay"};

// "Open", two rounds on "Links", pairings of two and teams of two with Best 1 Ball; six
// golfers scored in round 1, in three pairings and three teams; a tee list for round 1;
// "Open" current with round 1.
void MakeOpen(const TestDatabase& db)
{
    // The course the tournament is played on; stroke marks are written against this same name.
    db.addCourse(kLinks);
    db.addCourse(QStringLiteral("Dunes"), 2);
    db.addTournament(kOpen, kLinks, 2);
    // No WHERE clause, so both rounds' scoring rows get groups of two, teams of two and Best 1
    // Ball.
    db.exec("UPDATE tblTournamentScoring SET GolfersPerGroup = 2, GolfersPerTeam = 2, "
            "TeamScoringMethod = 'Best 1 Ball', Scramble = 0");
    // Handicap is 4 + 5i, so Ann 4, Bob 9, Cy 14, Di 19, Ed 24, Fay 29; i % 3 == 2 picks Cy and
    // Fay as Ladies. Each golfer is also added as a member.
    for (int i = 0; i < kGolfers.size(); ++i) {
        const QString& name = kGolfers.at(i);
        db.addGolfer(kOpen, name, 2, i % 3 == 2 ? "Ladies" : "Mens", 4.0 + 5 * i);
        db.exec("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES (?, ?, 0)", {name, 4.0 + 5 * i});
        QStringList sets;
        QVariantList values;
        // Hole scores cycle through 3 to 6 and are offset by the golfer's index, so no two
        // neighbouring golfers have the same card.
        for (int h = 1; h <= 18; ++h) {
            sets << QStringLiteral("Hole%1Score = ?").arg(h);
            values << 3 + (h + i) % 4;
        }
        // Values follow the placeholders in order: 18 holes, then Foursome, Team, both handicaps,
        // then the name. i / 2 + 1 puts Ann and Bob in pairing and team 1, Cy and Di in 2, Ed and
        // Fay in 3.
        values << (i / 2 + 1) << (i / 2 + 1) << 4 + 5 * i << 4 + 5 * i << name;
        db.exec(QStringLiteral("UPDATE tblRoundScores SET %1, Foursome = ?, Team = ?, CourseHandicap = ?, "
                               "AdjCourseHandicap = ? WHERE GolfersName = ? AND RoundNumber = 1")
                    .arg(sets.join(',')),
                values);
    }
    // Two members who are not in the tournament, so the bulk add run has golfers to add besides
    // Ann, who is already there.
    for (const char* m : {"Gus", "Hal"})
        db.exec("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES (?, 9.5, 0)", {QString::fromLatin1(m)});
    // One team row and one empty team score row for each of the three teams in round 1.
    for (int team = 1; team <= 3; ++team) {
        db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, MensLadies, AdjCourseHandicap, "
                "NumOfMembers) VALUES (?, 1, ?, ?, 'Mens', 10, 2)",
                {kOpen, team, QStringLiteral("Team %1").arg(team)});
        db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)", {kOpen, team});
    }
    // Three slots on hole 1, at 09:10, 09:20 and 09:30.
    for (int slot = 1; slot <= 3; ++slot)
        db.exec("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartHoleNumber, StartTime) "
                "VALUES (?, 1, ?, 1, ?)",
                {kOpen, slot, QStringLiteral("09:%1").arg(slot * 10)});
    // A single handicap flight running from -3 to 64, wide enough to hold every golfer's handicap.
    db.exec("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
            "VALUES (?, 'Handicap-Group 1', 1, -3, 64)",
            {kOpen});
    // The context is cleared, pointed at the test database, and then loaded from "Open". Every run
    // below reads and writes this shared context.
    Context().Reset();
    Context().AppFolder = db.appFolder();
    Context().DatabasePath = db.databasePath();
    CommitTournamentData(kOpen, Context());
}

// The context must be the one it was before the failed run.
std::function<QString()> ContextKept()
{
    // The copy is taken when ContextKept is called, so any setup made before the call counts as
    // the state to keep. The lambda gives an empty string while the live context still matches the
    // copy.
    const TournamentContext before = Context();
    return [before] { return ContextDifference(before, Context()); };
}

// Round-1 cards of the current tournament, marked entered with every hole set to 5, so applying
// them changes the stored scores.
ScorecardFile EnteredScorecards()
{
    ScorecardFile file = ScorecardsOfTournament(Context());
    for (ScorecardRecord& r : file.records) {
        if (r.round != 1) continue;
        r.entered = 1;
        r.holes.fill(5);
    }
    return file;
}

}  // namespace

// Each test builds its own TestDatabase, fails writes one at a time through test::WriteFault, and
// checks the database dump and the shared context afterwards.
class WriteFaultTest : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function and every data row, so no context leaks from one
    // case into the next.
    void init() { Context().Reset(); }

    // Each operation becomes two rows: one where the failed write aborts, and one, named with ",
    // disk full", where it fails as a full disk.
    void failedWriteLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("kind");
        for (const char* op :
             {"tournament commit", "clone", "flight ranges", "bulk add", "round worked out",
              "one-ball round worked out", "stroke marks", "stroke marks of team cards", "pairing generator",
              "team generator", "cart numbers", "tee list generated", "tee list filled down",
              "tee list copied from the day before", "pairing editor drop", "pairing editor Clear All",
              "team editor drop", "team editor Clear All",
              "team page with teams missing", "team details", "scorecard import", "skins", "flights of golfers",
              "flights of teams", "finish order", "finish order of teams", "leaderboard of a flight",
              "team leaderboard of a flight", "tee sheet"})
        {
            QTest::addRow("%s", op) << QString::fromLatin1(op) << int(test::WriteFault::Abort);
            QTest::addRow("%s, disk full", op) << QString::fromLatin1(op) << int(test::WriteFault::DiskFull);
        }
    }
    // Each row sets up the database, picks the run for its operation, then lets
    // CheckEveryWriteFault fail that run's writes one after another.
    void failedWriteLeavesNothingBehind()
    {
        QFETCH(QString, operation);
        QFETCH(int, kind);
        TestDatabase db;
        MakeOpen(db);
        // Seeded before any run, so the draws from NewDraw in the generator runs can repeat from
        // one fault run to the next.
        FixDrawSeed(7);
        // Read once, after MakeOpen, and captured by value by the generator lambdas, so every
        // fault run uses the same round.
        const GeneratorRound round = CurrentGeneratorRound();
        std::function<void()> run;
        std::function<QString()> told;  // a run that tells its failure in a box
        test::MsgBoxRecorder boxes;
        test::CaughtReports shown;
        Report report;
        // The flight, finish order and report runs: golfers scored, flights by handicap.
        if (operation.startsWith("flights of") || operation.startsWith("finish order") ||
            operation.endsWith("of a flight") || operation == "tee sheet") {
            // Gross totals of 81 to 83 follow the pairing number and team totals of 71 to 73, so
            // flights, finish orders and leaderboards have scores to place.
            db.exec("UPDATE tblRoundScores SET GrossScoreTotal = 80 + Foursome WHERE RoundNumber = 1");
            db.exec("UPDATE tblTeamRoundScores SET GrossScoreTotal = 70 + Team");
            Context().TypeOfFlights = FlightsByHandicap;
        }
        // Round 2 is made current in both the settings table and the context, and its scoring row
        // is removed before the commit runs.
        if (operation == "tournament commit") {
            db.exec("UPDATE tblProgramINI SET Round = 2");
            db.exec("DELETE FROM tblTournamentScoring WHERE Round = 2");
            Context().CurrentRound = 2;
            run = [] { CommitTournamentData(kOpen, Context()); };
        } else if (operation == "clone") {
            run = [] { CloneTournament(kOpen, QStringLiteral("Open Copy")); };
        } else if (operation == "flight ranges") {
            run = [] { GenerateFlightRanges(kOpen, 1, FlightsByHandicap, 3, false); };
        } else if (operation == "bulk add") {
            run = [] {
                BulkAddDefaults defaults;
                defaults.teeNumber = QStringLiteral("Two");
                AddMembers({"Gus", "Ann", "Hal"}, defaults, Context());
            };
        } else if (operation.endsWith("round worked out")) {
            // Net totals are zeroed so that working the round out has totals to write back.
            db.exec("UPDATE tblRoundScores SET NetScoreTotal = 0");
            db.exec("UPDATE tblTeamRoundScores SET NetScoreTotal = 0");
            if (operation.startsWith("one-ball"))
                db.exec("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Scramble', Scramble = 1");
            // As a change runs it: in its own transaction, undone whole when the file fails.
            run = [] {
                Transaction transaction;
                const RoundWorkReport work = WorkOutRounds(Context().CurrentTournament, {1}, {});
                // Throwing before commit leaves the transaction uncommitted, so a failure reported
                // inside the work report undoes the whole run and reaches FailureOf as an error.
                if (!work.failures.empty()) throw DbError(DbError::Other, RoundWorkMessage(work));
                transaction.commit();
            };
        } else if (operation.startsWith("stroke marks")) {
            const bool teams = operation.endsWith("team cards");
            // The flag is captured by value because the local goes out of scope before
            // CheckEveryWriteFault runs the lambda.
            run = [teams] { WriteStrokeMarks(kOpen, 1, kLinks, teams); };
        } else if (operation.startsWith("flights of")) {
            const FlightCards cards = operation.endsWith("teams") ? FlightCards::Teams : FlightCards::Golfers;
            run = [cards] { AssignFlights(Context(), cards); };
        } else if (operation.startsWith("finish order")) {
            // The value is passed on as it stands to SortFinishOrder, with teams and golfers
            // taking different values.
            const int kind = operation.endsWith("teams") ? 3 : 1;
            // Every sort order starts at 9, so sorting has to rewrite the rows.
            db.exec("UPDATE tblRoundScores SET SortOrder = 9");
            run = [kind] { SortFinishOrder(Context(), kind, QStringLiteral("gross"), {}); };
        } else if (operation.endsWith("leaderboard of a flight")) {
            LeaderboardOptions o;
            o.who = operation.startsWith("team") ? LeaderboardWho::TeamsByTeam : LeaderboardWho::Golfers;
            o.gross = true;
            o.selectedFlight = true;
            o.flight = FlightRangeName(FlightsByHandicap, 1);
            // These runs tell their failure in a message box instead of throwing. The options are
            // captured by copy because o is local to this branch, while boxes and report outlive
            // the check and are captured by reference.
            told = [&, o] { return boxes.toldBy([&] { RunLeaderboard(Context(), o, report); }); };
        } else if (operation == "tee sheet") {
            told = [&] {
                return boxes.toldBy(
                    [&] { RunGolferList(Context(), GolferList::TeeoffSchedule, TeeSheetOrder::Pairing, report, {}); });
            };
        } else if (operation == "pairing generator") {
            // A fresh generator comes from NewDraw on each run, so a run after a failed one does
            // not carry on from an advanced draw.
            run = [round] {
                QRandomGenerator draw = NewDraw();
                GeneratePairings(round, PairingMethod::HandicapDescending, true, draw);
            };
        } else if (operation == "team generator") {
            run = [round] {
                QRandomGenerator draw = NewDraw();
                GenerateTeams(round, TeamMethod::HandicapTiers, false, draw);
            };
        } else if (operation == "cart numbers") {
            // Every player is made to need a cart, so carts are assigned to all six.
            db.exec("UPDATE tblPlayer SET CartRequired = 1");
            run = [] { AssignCarts(kOpen, 1); };
        } else if (operation == "tee list generated") {
            // A five-slot list starting at 08:00 replaces round 1's three slots; the other
            // arguments are passed as they stand.
            run = [] { ReplaceRoundSlots(kOpen, 1, GenerateTeeList(5, QTime(8, 0), 9, false)); };
        } else if (operation == "tee list filled down") {
            run = [] { FillDownSlots(kOpen, 1, 1, QTime(8, 0), 1, 8, true); };
        } else if (operation == "tee list copied from the day before") {
            // Round 2 has no slots of its own, so copying round 1's three slots into it writes
            // every one of them.
            Context().CurrentRound = 2;
            run = [] { CopyPreviousRoundSlots(kOpen, 2); };
        } else if (operation == "pairing editor drop") {
            // Cy moves from pairing 2 to pairing 3; the team drop below moves Cy from team 2 to
            // team 3 in the same way.
            run = [] { MoveToPairing(kOpen, 1, QStringLiteral("Cy"), 3); };
        } else if (operation == "pairing editor Clear All") {
            run = [] { ClearAllPairings(kOpen, 1); };
        } else if (operation == "team editor drop") {
            run = [] { MoveToTeam(kOpen, 1, QStringLiteral("Cy"), 3); };
        } else if (operation == "team editor Clear All") {
            run = [] { ClearAllTeams(kOpen, 1); };
        } else if (operation == "team page with teams missing") {
            // Every round-1 golfer goes to team 1, so teams 2 and 3 have rows in tblTeam but no
            // members.
            db.exec("UPDATE tblRoundScores SET Team = 1 WHERE RoundNumber = 1");
            run = [] { ReadTeamPage(kOpen, 1, 5); };
        } else if (operation == "team details") {
            run = [] {
                SaveTeamDetails(kOpen, 1, {{1, QStringLiteral("Eagles"), QStringLiteral("Mens"), QStringLiteral("Net"), {}},
                                           {2, QStringLiteral("Hawks"), QStringLiteral("Ladies"), QStringLiteral("Gross"), {}}});
            };
        } else if (operation == "scorecard import") {
            // The cards are built once from the context before any fault and captured by value, so
            // every run applies the same file.
            const ScorecardFile file = EnteredScorecards();
            run = [file] { ApplyScorecards(file); };
        } else if (operation == "skins") {
            // The last run's rows go with the rebuild.
            db.exec("INSERT INTO tblSkins (TournamentName, RoundNumber, HoleNumber, Score) VALUES (?, 2, 1, 3)", {kOpen});
            // Every golfer enters both gross and net skins, so the rebuild writes skins for all
            // six.
            db.exec("UPDATE tblRoundScores SET Skins = 'Gross+Net' WHERE RoundNumber = 1");
            run = [] {
                SkinsOptions o;
                o.pot = SkinsPot::CarryOver;
                o.amount = 5;
                WriteSkins(Context(), o);
            };
        }
        // A row whose operation matches no branch would otherwise run nothing and pass.
        QVERIFY(run || told);
        // Runs that throw are wrapped so their failure text becomes what was told.
        if (!told) told = [&] { return test::FailureOf(run); };
        // ContextKept is evaluated here, after the row's setup, so those changes are part of the
        // state the check expects to find again. The result is how many writes the run made.
        const int writes = CheckEveryWriteFault(told, ContextKept(), test::WriteFault::Kind(kind));
        // With no write at all, no fault was ever injected and the row proved nothing.
        QVERIFY2(writes >= 1, qPrintable(QStringLiteral("%1 write(s)").arg(writes)));
    }

    // A card save with each of its writes failing in turn: a failed write of the card itself
    // leaves the database as it was and is told; a failed write of the team step never costs the
    // card: the card is written, the team's rows stay as they were, and the save says so.
    void cardSaveKeepsTheCardWhenItsTeamFails()
    {
        TestDatabase db;
        MakeOpen(db);
        Holes scores;
        // Eighteen holes of 6 give the gross of 108 checked below.
        scores.fill(6);
        const CardKey bob = CardKey::golferCard(kOpen, 1, QStringLiteral("Bob"));
        // The full database as it stood before any save, compared against after each failure of
        // the card's own writes.
        const QString before = DumpDatabase();
        // Bob is on team 1, so this is the team card his save rebuilds.
        const QString teamCard = QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = 1");
        const QVariant teamBefore = db.scalar(teamCard);
        int cardFailures = 0;
        int teamFailures = 0;
        // Write n fails on pass n; the loop ends on the first pass where no write was reached,
        // meaning the save made fewer than n writes.
        for (int n = 1;; ++n) {
            Transaction undo;  // each run starts from the same database
            CardResult result;
            QString told;
            bool fired = false;
            {
                // The fault is scoped so it is gone before the database is read back on this pass.
                test::WriteFault fault(n);
                told = test::FailureOf([&] { result = SaveCard(bob, scores); });
                fired = fault.fired();
            }
            // A pass with no fault is the clean save: nothing is told, and the team card is built.
            if (!fired) {
                QVERIFY(told.isEmpty());
                QCOMPARE(result.teamProblem, QString());
                QVERIFY(db.scalar(teamCard).toInt() > 0);  // the team card is built
                break;
            }
            // A thrown failure means the card write itself failed, so nothing may have changed.
            if (!told.isEmpty()) {
                QCOMPARE(DumpDatabase(), before);
                ++cardFailures;
            } else {
                QVERIFY(result.teamProblem.contains(QLatin1String(test::kInjectedFault)));
                // One sentence: the card is kept, and how the team card is worked out later.
                QVERIFY2(result.teamProblem.startsWith(QStringLiteral("The card is kept, and Recalculate Scores (Tools "
                                                                      "menu of the main screen) works out its team card")),
                         qPrintable(result.teamProblem));
                QVERIFY(!result.teamProblem.contains(QStringLiteral("Nothing was written")));
                // The card survives the team failure with its gross of 18 × 6.
                QCOMPARE(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblRoundScores WHERE GolfersName = 'Bob' "
                                                  "AND RoundNumber = 1")).toInt(), 108);
                // The team card keeps the value it had before the save.
                QCOMPARE(db.scalar(teamCard), teamBefore);
                ++teamFailures;
            }
        }
        // Both paths must be reached, or one of the two promises above was never tested.
        QVERIFY(cardFailures >= 1);
        QVERIFY(teamFailures >= 1);
    }

    // Recalculate Scores goes on past a card it cannot write and lists it; every card stays
    // whole: a golfer's rows are either as they were or as a run without a fault leaves them,
    // a team card the one its members' cards give (or as it was), and the run again without a fault ends
    // where a clean run does.
    void recalculateKeepsEveryCardWhole()
    {
        TestDatabase db;
        MakeOpen(db);
        // Zeroed handicaps and net totals make recalculation change every golfer's rows.
        db.exec("UPDATE tblRoundScores SET AdjCourseHandicap = 0, NetScoreTotal = 0");
        const QString before = DumpDatabase();
        QString clean;
        int writes = 0;
        {
            // A counting pass inside a transaction that is undone: a fault of 0 is used here only
            // to count writes. The pass records what a clean run leaves behind.
            Transaction undo;
            test::WriteFault counting(0);
            RecalculateScores(Context());
            clean = DumpDatabase();
            writes = counting.writes();
        }
        QVERIFY(clean != before);
        // The undone transaction put the database back exactly as it was.
        QCOMPARE(DumpDatabase(), before);
        // Six golfers' cards plus the team cards, so there are more writes than golfers.
        QVERIFY(writes > 6);
        // Any golfer row left after a failed run must be one of these rows, either the before
        // state or the clean one.
        const QStringList wholeRows = before.split('\n') + clean.split('\n');
        const TournamentContext context = Context();
        for (int n = 1; n <= writes; ++n) {
            Transaction undo;
            QStringList told;
            {
                test::WriteFault fault(n);
                try {
                    // Recalculation lists cards it could not write in its work report and goes on;
                    // anything it cannot go on past arrives as a DbError.
                    const QString problems = RoundWorkMessage(RecalculateScores(Context()).work);
                    if (!problems.isEmpty()) told << problems;
                } catch (const DbError& e) {
                    told << e.text();
                }
                // n never exceeds the counted writes, so every pass must reach its fault.
                QVERIFY(fault.fired());
            }
            QVERIFY2(!told.isEmpty(), qPrintable(QStringLiteral("write %1 failed and nobody was told").arg(n)));
            QVERIFY2(told.join('\n').contains(QLatin1String(test::kInjectedFault)), qPrintable(told.join('\n')));
            const QString after = DumpDatabase();
            // The prefix matches both tblTeam and tblTeamRoundScores; those rows are checked
            // against recomputed team cards below.
            for (const QString& row : after.split('\n'))
                QVERIFY2(row.startsWith(QLatin1String("tblTeam")) || wholeRows.contains(row),
                         qPrintable(QStringLiteral("write %1: a row half done: %2").arg(n).arg(row)));
            // A team card is what its members' cards give, or as it was when its own write failed.
            for (int team = 1; team <= 3; ++team) CalcTeamScores(team, 1, Context().TeamScoringMethod, kOpen);
            const QStringList recomputed = DumpDatabase().split('\n');
            // Each row left by the failed run must be either what the members' cards give or what
            // was there before.
            for (const QString& row : after.split('\n'))
                QVERIFY2(recomputed.contains(row) || before.split('\n').contains(row),
                         qPrintable(QStringLiteral("write %1: a team card half done: %2").arg(n).arg(row)));
            QCOMPARE(ContextDifference(context, Context()), QString());
            // A second run without a fault must finish where the clean pass did. The enclosing
            // transaction then undoes it before the next n.
            RecalculateScores(Context());
            QCOMPARE(test::FirstDifference(clean, DumpDatabase()), QString());
        }
    }

    // Two writes outside a transaction: the check must see the first one left behind.
    void halfWriteIsCaught()
    {
        TestDatabase db;
        MakeOpen(db);
        // The check is expected to fail here; Abort ends the test at that point, and a pass would
        // be reported as an unexpected pass.
        QEXPECT_FAIL("", "the second write fails after the first was kept", Abort);
        // Only the run is given; the other arguments take their defaults.
        CheckEveryWriteFault([] {
            return test::FailureOf([] {
                // There is no transaction around these two updates, so when the second update
                // fails, Ann's change stays behind.
                Database::exec("UPDATE tblPlayer SET Paid = 1 WHERE GolfersName = 'Ann'");
                Database::exec("UPDATE tblPlayer SET Paid = 1 WHERE GolfersName = 'Bob'");
            });
        });
    }
};

QUILLMERE_TEST(WriteFaultTest)
#include "writefaults_test.moc"
