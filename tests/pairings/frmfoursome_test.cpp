/*
 * Drives the pairings screen frmFoursome through QTest against a throwaway test database. It
 * checks which options the screen offers in each round and the checkbox settings it saves. It also
 * covers the round spinner and what Generate Teams, Generate Pairings and the cart and
 * team-handicap buttons write to the tables, show in message boxes or hand to other screens. The
 * helper tournament seeds an "Open" of eight golfers in fours and resets the shared Context before
 * frmFoursome::Open reads it. Each test creates its recorders for boxes, beeps, the main window
 * and the pairing editor before opening the screen, and cleanup deletes the screen so the next
 * test opens a new one.
 */
#include "data/database.h"
#include "mainwindowrecorder.h"
#include "pairings/frmfoursome.h"
#include "pairings/frmsetupcarts.h"
#include "pairings/frmteamhdcp.h"
#include "pairings/generators.h"
#include "platform/updown.h"
#include "recorders.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

// "Open" with `rounds` rounds of pairings and teams of 4 and eight golfers; the current round `round`.
void tournament(const test::TestDatabase& db, int rounds = 2, int round = 1, bool stableford = false)
{
    // The tournament names the course "Links", so the course row is added before it.
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), rounds);
    // The update has no WHERE clause, so every round of the tournament gets groups of four and
    // teams of four; roundSelector and refusalIsShown overwrite these afterwards for their own
    // cases.
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 4, GolfersPerTeam = 4, "
                           "TeamScoringMethod = 'Best 2 Balls'"));
    // Eight golfers in groups of four make two pairings per round, which the generate tests count
    // on (eight cards in Foursome 1 or 2, two teams of four).
    for (int g = 1; g <= 8; ++g) db.addGolfer(QStringLiteral("Open"), QStringLiteral("Golfer %1").arg(g), rounds);
    // Every player needs a cart, so a pairing run also assigns carts; cartButtons clears and
    // restores this flag to reach its other boxes.
    db.exec(QStringLiteral("UPDATE tblPlayer SET CartRequired = 1"));
    // Context is global and shared with the screen: Reset drops whatever the previous test left.
    // The tournament, round count and scoring type are set before LoadRoundSettings(round), which
    // reads that round's settings.
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = short(rounds);
    Context().StablefordScoring = stableford;
    Context().LoadRoundSettings(round);
}

// Returns the indices of the enabled pairing options as strings, e.g. {"0","1","2","9"}, so a
// failed QCOMPARE prints which buttons differ. The loop covers the ten buttons optFoursome[0] to
// [9].
QStringList enabledPairingOptions(const frmFoursome& w)
{
    QStringList enabled;
    for (int i = 0; i < 10; ++i)
        if (w.optFoursome[i]->isEnabled()) enabled << QString::number(i);
    return enabled;
}

// Clicks an option on its circle, as a person would.
void choose(QRadioButton* option)
{
    // The point is 6 pixels in from the left edge at half the height, on the indicator rather than
    // the label. A real mouse click, unlike setChecked, goes through the button's press and
    // release, so the screen's click and toggle handling runs.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Records what the pairing editor is asked to open with, standing in for it.
struct EditorRecorder {
    // The opener registered under screens::PairingEditor takes the place of any other for that
    // name while the recorder lives. Each call appends its arguments and returns the recorder's
    // own empty widget, so the screen has something to hide behind.
    EditorRecorder()
    {
        RegisterScreenOpener(QString::fromLatin1(screens::PairingEditor), [this](const ScreenArgs& args) -> QWidget* {
            calls << args;
            return &editor;
        });
    }
    // Registering an empty opener on destruction matters because the lambda captures this;
    // otherwise a later test would call into a destroyed recorder.
    ~EditorRecorder() { RegisterScreenOpener(QString::fromLatin1(screens::PairingEditor), {}); }
    QList<ScreenArgs> calls;
    // Owned by the recorder and returned to every caller, so it must outlive the screen's use of
    // it; tests declare the recorder before opening the screen.
    QWidget editor;
};

}  // namespace

class PairingsScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row; cleanup passes std::nullopt, so the value
    // 3 applies only while a test runs.
    void init() { FixDrawSeed(3); }
    void cleanup()
    {
        FixDrawSeed(std::nullopt);
        // Deleting the instance makes the next test's frmFoursome::Open build a new screen instead
        // of reusing one left hidden behind an editor.
        if (frmFoursome* w = frmFoursome::instance()) delete w;
    }

    void loadsOnTheRound_data()
    {
        QTest::addColumn<int>("round");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QStringList>("enabled");
        // In round 1 options 3 to 8 are disabled; from round 2 all ten are offered, with or
        // without Stableford scoring.
        QTest::newRow("round 1") << 1 << false << QStringList{"0", "1", "2", "9"};
        QTest::newRow("round 2") << 2 << false << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("round 2, Stableford") << 2 << true << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    }
    // Besides the enabled set, checks that Random (option 0) and the first team option start
    // checked, that team option 3 needs round 2 or later, and that options 3 and 6 name points
    // instead of scores under Stableford.
    void loadsOnTheRound()
    {
        QFETCH(int, round);
        QFETCH(bool, stableford);
        QFETCH(QStringList, enabled);
        test::TestDatabase db;
        tournament(db, 2, round, stableford);
        test::MsgBoxRecorder boxes;
        frmFoursome* w = frmFoursome::Open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Teams and Teeoff Pairings"));
        // The round label carries a leading space, e.g. " 2" for round 2.
        QCOMPARE(w->lblRound->text(), QStringLiteral(" %1").arg(round));
        QVERIFY(w->optFoursome[0]->isChecked());
        QVERIFY(w->optTeam[0]->isChecked());
        QCOMPARE(enabledPairingOptions(*w), enabled);
        QCOMPARE(w->optTeam[3]->isEnabled(), round >= 2);
        QCOMPARE(w->optFoursome[3]->text(), stableford ? QStringLiteral("Gross Stableford Points - Ascending (Lowest First)")
                                                       : QStringLiteral("Gross Score - Ascending (Lowest First)"));
        QCOMPARE(w->optFoursome[6]->text(), stableford ? QStringLiteral("Net Stableford Points - Descending (Highest First)")
                                                       : QStringLiteral("Net Score - Descending (Highest First)"));
        // Loading any of these rounds must raise no message box.
        QVERIFY(boxes.empty());
    }

    // Pairing options 7, 8 and 9 clear and disable the mix-pairing check; option 5 enables it
    // again but leaves it unchecked. Team options 2 and 3 do the same to the mix-team check, and
    // team option 1 enables it again.
    void optionsSwitchTheChecks()
    {
        test::TestDatabase db;
        // Round 2 is needed because options 7 and 8 are disabled in round 1, and a click on a
        // disabled button would select nothing.
        tournament(db, 2, 2);
        frmFoursome* w = frmFoursome::Open();
        w->chkMLMixPairing->setChecked(true);
        w->chkMLMixTeam->setChecked(true);
        for (int i : {7, 8, 9}) {
            choose(w->optFoursome[i]);
            QVERIFY(!w->chkMLMixPairing->isChecked());
            QVERIFY(!w->chkMLMixPairing->isEnabled());
        }
        choose(w->optFoursome[5]);
        QVERIFY(w->chkMLMixPairing->isEnabled());
        QVERIFY(!w->chkMLMixPairing->isChecked());
        for (int i : {2, 3}) {
            choose(w->optTeam[i]);
            QVERIFY(!w->chkMLMixTeam->isChecked());
            QVERIFY(!w->chkMLMixTeam->isEnabled());
        }
        choose(w->optTeam[1]);
        QVERIFY(w->chkMLMixTeam->isEnabled());
    }

    // Both the Close button and the window's own close write the two checks to tblProgramINI and
    // bring the main window back, counted by main.shown.
    void checksAreKeptInTheSettingsRow()
    {
        test::TestDatabase db;
        tournament(db);
        test::MainWindowRecorder main;
        frmFoursome* w = frmFoursome::Open();
        QVERIFY(!w->chkMLMixTeam->isChecked());
        QTest::mouseClick(w->chkMLMixTeam, Qt::LeftButton);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QCOMPARE(main.shown, 1);
        // The || joins MLMixTeam and MLMixPairing as text, so "10" means mix-team on and
        // mix-pairing off; the second run expects the reverse, "01".
        QCOMPARE(db.scalar(QStringLiteral("SELECT MLMixTeam || MLMixPairing FROM tblProgramINI")).toString(),
                 QStringLiteral("10"));
        frmFoursome* again = frmFoursome::Open();
        // After closing, Open builds a new screen, which reads the saved checks back from the
        // settings row.
        QVERIFY(again != w);
        QVERIFY(again->chkMLMixTeam->isChecked());
        QVERIFY(!again->chkMLMixPairing->isChecked());
        again->chkMLMixTeam->setChecked(false);
        again->chkMLMixPairing->setChecked(true);
        again->close();  // the close box saves too
        QCOMPARE(db.scalar(QStringLiteral("SELECT MLMixTeam || MLMixPairing FROM tblProgramINI")).toString(),
                 QStringLiteral("01"));
        QCOMPARE(main.shown, 2);
    }

    void roundSelector()
    {
        test::TestDatabase db;
        tournament(db, 2, 1);
        // Round 2 gets groups of three so the test can tell that moving up loads round 2's
        // settings: GolfersPerGroup becomes 3 instead of round 1's 4.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 3 WHERE Round = 2"));
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmFoursome* w = frmFoursome::Open();
        // Down at round 1: a beep every time, back on "Random".
        choose(w->optFoursome[1]);
        w->spnRound->downButton()->click();
        w->spnRound->downButton()->click();
        QCOMPARE(beeps.count, 2);
        QVERIFY(w->optFoursome[0]->isChecked());
        // Up to round 2: its settings are loaded and every option offered.
        w->spnRound->upButton()->click();
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 2"));
        QCOMPARE(Context().CurrentRound, short(2));
        QCOMPARE(Context().GolfersPerGroup, short(3));
        // Option 5 is one that round 1 disables, so its being enabled shows the option set was
        // rebuilt for round 2.
        QVERIFY(w->optFoursome[5]->isEnabled());
        // Up at the last round: a beep, then the message, then a beep again.
        w->spnRound->upButton()->click();
        QCOMPARE(beeps.count, 3);
        w->spnRound->upButton()->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The round number cannot exceed the number of\nrounds "
                                                           "designated in the Tournament Setup screen")});
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        w->spnRound->upButton()->click();
        QCOMPARE(beeps.count, 4);
        // Down from round 2 with a score option chosen: round 1, "Random".
        choose(w->optFoursome[5]);
        w->spnRound->downButton()->click();
        QCOMPARE(Context().CurrentRound, short(1));
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 1"));
        QVERIFY(!w->optFoursome[5]->isEnabled());
        QVERIFY(w->optFoursome[0]->isChecked());
        // The round stored in tblProgramINI is still 0 after these moves, while
        // Context().CurrentRound follows the spinner.
        QCOMPARE(db.scalar(QStringLiteral("SELECT Round FROM tblProgramINI")).toInt(), 0);
    }

    // Random pairing (option 1) of eight golfers fills pairings 1 and 2, assigns carts, then hides
    // the screen and opens the editor in "Pairings" mode with no message box.
    void generatePairingsOpensTheEditor()
    {
        test::TestDatabase db;
        tournament(db);
        test::MsgBoxRecorder boxes;
        EditorRecorder editor;
        frmFoursome* w = frmFoursome::Open();
        choose(w->optFoursome[1]);
        QTest::mouseClick(w->cmdGenerateGroups, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 1 AND Foursome IN (1, 2)")), 8);
        // The LIKE pattern matches three-character cart numbers of a space, any one character and
        // A; four of the eight cards match.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 1 AND CartNumber LIKE ' _A'")), 4);
        QCOMPARE(editor.calls.size(), 1);
        QCOMPARE(editor.calls[0].value(QStringLiteral("Mode")).toString(), QStringLiteral("Pairings"));
        QVERIFY(!w->isVisible());
        // Back from the editor: the same screen, as it was.
        QCOMPARE(frmFoursome::Open(), w);
        QVERIFY(w->optFoursome[1]->isChecked());
    }

    // No EditorRecorder is created, and earlier recorders register an empty opener when destroyed.
    // The screen therefore shows the "not available" box and stays visible, both after generating
    // two teams of four and for Edit Teams.
    void generateTeamsWithoutTheEditor()
    {
        test::TestDatabase db;
        tournament(db);
        test::MsgBoxRecorder boxes;
        frmFoursome* w = frmFoursome::Open();
        w->show();
        QTest::mouseClick(w->cmdGenerateTeams, Qt::LeftButton);
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 1 AND NumOfMembers = 4")), 2);
        // No editor yet: the screen says so and stays.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("The pairing and team editor is not available yet."));
        QVERIFY(w->isVisible());
        boxes.clear();
        QTest::mouseClick(w->cmdEditTeams, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(w->isVisible());
    }

    // Generate New Teams asks first where the round holds a scored card (a typed team card
    // of a one-ball round is the only record of its score); No keeps everything.
    void generateTeamsAsksWhereCardsAreScored_data()
    {
        QTest::addColumn<QString>("scored");  // "", "golfer" or "team"
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("generated");
        // An answer of 0 gives the recorder no scripted reply, which is right for rows where no
        // question is expected.
        QTest::newRow("nothing scored: no question") << "" << 0 << false << true;
        QTest::newRow("a golfer card, No") << "golfer" << int(Msg::No) << true << false;
        QTest::newRow("a typed team card, No") << "team" << int(Msg::No) << true << false;
        QTest::newRow("a typed team card, Yes") << "team" << int(Msg::Yes) << true << true;
        // Scores in round 2 do not count as scores of the round being generated, so round 1 is
        // generated without asking.
        QTest::newRow("round 2 scored: round 1 not asked") << "round 2" << 0 << false << true;
    }
    void generateTeamsAsksWhereCardsAreScored()
    {
        QFETCH(QString, scored);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, generated);
        test::TestDatabase db;
        tournament(db);
        // An old team 7 and its team score row are seeded in round 1; they are gone only when the
        // teams are generated again.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', 1, 7, 'Old')"));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, 7)"));
        if (scored == QLatin1String("golfer"))
            db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 80 WHERE GolfersName = 'Golfer 3' AND RoundNumber = 1"));
        else if (scored == QLatin1String("team"))
            db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET Hole1Score = 3, GrossScoreTotal = 70"));
        else if (!scored.isEmpty())
            db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 80 WHERE RoundNumber = 2"));
        // The recorder gets the one reply the question needs, Yes or No.
        test::MsgBoxRecorder boxes(answer ? QList<int>{answer} : QList<int>{});
        EditorRecorder editor;
        frmFoursome* w = frmFoursome::Open();
        QTest::mouseClick(w->cmdGenerateTeams, Qt::LeftButton);
        QCOMPARE(boxes.count(), asked ? 1 : 0);
        if (asked) {
            QVERIFY(boxes.last().text.startsWith(QStringLiteral("Scores have already been entered for round 1.")));
            // The style is compared as a whole: a yes/no question with the second button as
            // default.
            QCOMPARE(int(boxes.last().style), int(Msg::YesNo | Msg::Question | Msg::DefaultButton2));
        }
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 1 AND GolfersName = 'Old'")), generated ? 0 : 1);
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores"), QStringLiteral("Round = 1 AND Team = 7")), generated ? 0 : 1);
        // After generation all eight round-1 cards carry a team number; when No is answered, none
        // of the cards gains one.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 1 AND Team > 0")), generated ? 8 : 0);
        QCOMPARE(editor.calls.size(), generated ? 1 : 0);
    }

    // A golfer whose card cannot be worked out (Golfer 3 has no tee) is placed by a team draw, and
    // the box names his card and his team's; the methods that rank the golfers by their handicaps
    // (the team tiers, the pairings by handicap) refuse the run and name him with what his card
    // lacks, changing no team or pairing.
    void aGolferWithoutAHandicap_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("refusal");  // the opening of the refusal ("": the teams are made)
        QTest::addColumn<bool>("scored");      // a card of the round has scores
        const QString tiers = QStringLiteral("The teams are left as they were. \"Course Handicap - Random by A,B,C...\"");
        QTest::newRow("team draw: placed and named") << true << 0 << "" << false;
        QTest::newRow("team tiers: refused, named") << true << 1 << tiers << false;
        // The refusal comes before the question whether to throw the scored cards away.
        QTest::newRow("team tiers, scores entered: refused, nothing asked") << true << 1 << tiers << true;
        QTest::newRow("pairings by handicap: refused, named")
            << false << 2 << "The pairings are left as they were. \"Course Handicap - Descending (Highest First)\"" << false;
    }
    void aGolferWithoutAHandicap()
    {
        QFETCH(bool, teams);
        QFETCH(int, method);
        QFETCH(QString, refusal);
        QFETCH(bool, scored);
        test::TestDatabase db;
        tournament(db);
        // In the scored row Golfer 1's round-1 card gets 18 hole scores and a gross of 72. No
        // reply is scripted, so a question would have made a second box.
        if (scored) {
            QStringList holes;
            for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 4").arg(h);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreTotal = 72 WHERE GolfersName = 'Golfer 1' "
                                   "AND RoundNumber = 1")
                        .arg(holes.join(QStringLiteral(", "))));
        }
        // The old team lets the refusal rows show that nothing is deleted: tblTeam still holds
        // just this row afterwards.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', 1, 7, 'Old')"));
        // The tee taken away, as the round's work leaves the card: without handicaps.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL, CourseHandicap = NULL, AdjCourseHandicap = NULL "
                               "WHERE GolfersName = 'Golfer 3' AND RoundNumber = 1"));
        test::MsgBoxRecorder boxes;
        EditorRecorder editor;
        frmFoursome* w = frmFoursome::Open();
        choose(teams ? w->optTeam[method] : w->optFoursome[method]);
        QTest::mouseClick(teams ? w->cmdGenerateTeams : w->cmdGenerateGroups, Qt::LeftButton);
        // Every row expects exactly one box: either the warning after the teams are made, or the
        // refusal. In the scored row this also shows the question about scored cards never came.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Team and Pairings Editor"));
        const QString golfer3 = QStringLiteral("Golfer 3: has no tee; choose one in the Tee Color box of the Golfers screen "
                                               "for round 1.");
        if (refusal.isEmpty()) {
            QVERIFY2(boxes.last().text.startsWith(QStringLiteral("The teams are made, but this card could not be worked out")),
                     qPrintable(boxes.last().text));
            QVERIFY2(boxes.last().text.contains(QStringLiteral("Round 1, ") + golfer3), qPrintable(boxes.last().text));
            const int team = db.scalar(QStringLiteral("SELECT Team FROM tblRoundScores WHERE GolfersName = 'Golfer 3' AND "
                                                      "RoundNumber = 1")).toInt();
            QVERIFY(team > 0);
            // Golfer 3's team is found from his card, and that team's AdjCourseHandicap stays null
            // because one member has none.
            QVERIFY(db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE Round = 1 AND Team = ?"), {team}).isNull());
            QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 1 AND Team > 0")), 8);
        } else {
            const QString what = teams ? QStringLiteral("teams") : QStringLiteral("pairings");
            QCOMPARE(boxes.last().text,
                     refusal + QStringLiteral(" ranks the golfers by their handicaps, and this golfer of round 1 has no "
                                              "handicap:\n\r") +
                         golfer3 +
                         QStringLiteral("\n\rPut that right and generate the %1 again, or choose another way to make the %1.")
                             .arg(what));
            QCOMPARE(int(boxes.last().style), int(Msg::Exclamation));
            QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 1")), 1);
            // The column checked depends on the run: Team for team methods, Foursome for pairing
            // methods; no card of round 1 may have gained one.
            QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                              QStringLiteral("RoundNumber = 1 AND %1 > 0").arg(teams ? QStringLiteral("Team") : QStringLiteral("Foursome"))),
                     0);
        }
        // In every row Golfer 3's card still lacks AdjCourseHandicap afterwards.
        QVERIFY(db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE GolfersName = 'Golfer 3' AND "
                                         "RoundNumber = 1")).isNull());
        QCOMPARE(editor.calls.size(), refusal.isEmpty() ? 1 : 0);
    }

    // The pairings by the totals of the earlier rounds cannot rank a golfer whose total of an
    // earlier round is not known (Golfer 3's card of round 1 has no tee): they are refused, naming
    // the card with what it lacks, as the pairings by handicap are; never paired as if he had 0.
    void anEarlierTotalNotKnown_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QString>("opening");
        QTest::newRow("net ascending") << 5 << false
                                       << "\"Net Score - Ascending (Lowest First)\" ranks the golfers by their net totals "
                                          "of the earlier rounds, and this golfer has no net total";
        QTest::newRow("net points descending")
            << 6 << true
            << "\"Net Stableford Points - Descending (Highest First)\" ranks the golfers by their net points of the "
               "earlier rounds, and this golfer has no net points";
    }
    void anEarlierTotalNotKnown()
    {
        QFETCH(int, method);
        QFETCH(bool, stableford);
        QFETCH(QString, opening);
        test::TestDatabase db;
        tournament(db, 2, 2, stableford);
        // substr(GolfersName, -1) takes the last character, so Golfer 3 gets gross 73, net 63 and
        // 37 net points in round 1.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 70 + substr(GolfersName, -1), "
                               "NetScoreTotal = 60 + substr(GolfersName, -1), "
                               "StablefordNetTotal = 40 - substr(GolfersName, -1) WHERE RoundNumber = 1"));
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 4").arg(h);
        // Every card of round 1 gets 18 hole scores of 4, so those cards hold scores.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE RoundNumber = 1").arg(holes.join(QStringLiteral(", "))));
        // The tee taken away, as the round's work leaves the card: without handicaps and net.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL, CourseHandicap = NULL, AdjCourseHandicap = NULL, "
                               "NetScoreTotal = NULL, StablefordNetTotal = NULL WHERE GolfersName = 'Golfer 3' AND "
                               "RoundNumber = 1"));
        test::MsgBoxRecorder boxes;
        EditorRecorder editor;
        frmFoursome* w = frmFoursome::Open();
        choose(w->optFoursome[method]);
        QTest::mouseClick(w->cmdGenerateGroups, Qt::LeftButton);
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("The pairings are left as they were. ") + opening +
                             QStringLiteral(" in an earlier round:\n\rRound 1, Golfer 3: has no tee; choose one in the Tee "
                                            "Color box of the Golfers screen for round 1.\n\rPut that right and generate "
                                            "the pairings again, or choose another way to make the pairings.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Team and Pairings Editor"));
        QCOMPARE(int(boxes.last().style), int(Msg::Exclamation));
        // With the refusal, no card of round 2 is given a pairing and the editor is not opened.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 2 AND Foursome > 0")), 0);
        QVERIFY(editor.calls.isEmpty());

        // Once the card has its tee again, the pairings are made by the totals.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = (SELECT TeeColour FROM tblRoundScores WHERE "
                               "GolfersName = 'Golfer 1' AND RoundNumber = 1) WHERE GolfersName = 'Golfer 3' AND RoundNumber = 1"));
        QTest::mouseClick(w->cmdGenerateGroups, Qt::LeftButton);
        // The count stays at 1, so the second run raises no box of its own.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber = 2 AND Foursome > 0")), 8);
        QCOMPARE(editor.calls.size(), 1);
    }

    // Generate New Pairings by the totals of the earlier rounds in round 3, in each of the eight
    // score options. Golfers 1 to 9 played rounds 1 and 2 (Golfer 1 the best); Moss played round
    // 1 only (the best round of all) and Nash neither, their cards of the rounds missed left with
    // totals of 0. The field is ranked as the boards rank it: those who played both rounds by
    // their totals, then Moss, then Nash; an option that puts the best first lists that ranking
    // from its head, one that puts the worst first from its tail. Either way Moss and Nash go out
    // with the tail of the field, never with the leaders, and never as if they had shot 0.
    void aRoundNotPlayedIsNoZero_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<bool>("fromHead");
        // For strokes the lowest is best, so ascending lists from the head; for points the highest
        // is best, so it is descending that lists from the head.
        QTest::newRow("gross strokes ascending") << 3 << false << true;
        QTest::newRow("gross strokes descending") << 4 << false << false;
        QTest::newRow("net strokes ascending") << 5 << false << true;
        QTest::newRow("net strokes descending") << 6 << false << false;
        QTest::newRow("gross points ascending") << 3 << true << false;
        QTest::newRow("gross points descending") << 4 << true << true;
        QTest::newRow("net points ascending") << 5 << true << false;
        QTest::newRow("net points descending") << 6 << true << true;
    }
    void aRoundNotPlayedIsNoZero()
    {
        QFETCH(int, method);
        QFETCH(bool, stableford);
        QFETCH(bool, fromHead);
        test::TestDatabase db;
        // Three rounds with round 3 current, so rounds 1 and 2 are the earlier rounds summed.
        tournament(db, 3, 3, stableford);
        for (const char* name : {"Golfer 9", "Moss", "Nash"}) db.addGolfer(QStringLiteral("Open"), QLatin1String(name), 3);
        // Golfer g: gross 70 + g, net 60 + g, points 30 - g and 40 - g in each round; Moss's one
        // round is gross 60, net 50, 35 and 45 points.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 70 + substr(GolfersName, -1), "
                               "NetScoreTotal = 60 + substr(GolfersName, -1), StablefordGrossTotal = 30 - substr(GolfersName, -1), "
                               "StablefordNetTotal = 40 - substr(GolfersName, -1) WHERE RoundNumber < 3"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 60, NetScoreTotal = 50, StablefordGrossTotal = 35, "
                               "StablefordNetTotal = 45 WHERE GolfersName = 'Moss' AND RoundNumber = 1"));
        // The zeros stand in the missed rounds; ranked as plain numbers they would put Moss and
        // Nash at the head of the stroke orders.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 0, NetScoreTotal = 0, StablefordGrossTotal = 0, "
                               "StablefordNetTotal = 0 WHERE (GolfersName = 'Moss' AND RoundNumber = 2) OR "
                               "(GolfersName = 'Nash' AND RoundNumber < 3)"));
        test::MsgBoxRecorder boxes;
        EditorRecorder editor;
        frmFoursome* w = frmFoursome::Open();
        choose(w->optFoursome[method]);
        QTest::mouseClick(w->cmdGenerateGroups, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(editor.calls.size(), 1);
        const auto pairingOf = [&](const QString& golfer) {
            return db.scalar(QStringLiteral("SELECT Foursome FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = 3"),
                             {golfer})
                .toInt();
        };
        // The golfers who played both rounds in Moss's and in Nash's pairing: the worst of them
        // (the tail's last pairing holds three, its first four).
        const QStringList tail = fromHead ? QStringList{"Golfer 9"} : QStringList{"Golfer 8", "Golfer 9"};
        for (const QString& missed : {QStringLiteral("Moss"), QStringLiteral("Nash")}) {
            QStringList partners;
            for (int g = 1; g <= 9; ++g)
                if (pairingOf(QStringLiteral("Golfer %1").arg(g)) == pairingOf(missed)) partners << QStringLiteral("Golfer %1").arg(g);
            QCOMPARE(partners.join(QStringLiteral(", ")), tail.join(QStringLiteral(", ")));
        }
        // The full players keep the order of their totals, four to a pairing.
        QStringList pairings;
        for (const char* golfer : {"Golfer 1", "Golfer 2", "Golfer 3", "Golfer 4", "Golfer 5", "Golfer 6", "Golfer 7",
                                   "Golfer 8", "Golfer 9", "Moss", "Nash"})
            pairings << QString::number(pairingOf(QLatin1String(golfer)));
        // Each figure is a golfer's round-3 pairing, listed in the order Golfer 1 to 9, Moss,
        // Nash.
        QCOMPARE(pairings.join(QLatin1Char(' ')), fromHead ? QStringLiteral("1 1 1 1 2 2 2 2 3 3 3")
                                                           : QStringLiteral("3 3 3 2 2 2 2 1 1 1 1"));
        // Only round 3 is paired; cards of rounds 1 and 2 keep no pairing number.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("RoundNumber < 3 AND Foursome > 0")), 0);
    }

    void refusalIsShown()
    {
        test::TestDatabase db;
        tournament(db);
        // Teams of three against pairings of four, reloaded into Context so the screen sees the
        // change.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerTeam = 3"));
        Context().LoadRoundSettings(1);
        // Every card, in both rounds, is put in team 1 so the test can show the refusal changed
        // none of them: 8 golfers times 2 rounds gives 16.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1"));
        test::MsgBoxRecorder boxes;
        EditorRecorder editor;
        frmFoursome* w = frmFoursome::Open();
        // Team option 2 makes the teams the same as the pairings, which the sizes three and four
        // rule out.
        choose(w->optTeam[2]);
        QTest::mouseClick(w->cmdGenerateTeams, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                    "You cannot make the teams the same as the pairings since the tournament is set up "
                                    "to have 3 golfers per team and 4 golfers per pairing in this round.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Team and Pairings Editor"));
        QVERIFY(editor.calls.isEmpty());
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Team = 1")), 16);
    }

    void cartButtons()
    {
        test::TestDatabase db;
        tournament(db);
        test::MsgBoxRecorder boxes;
        frmFoursome* w = frmFoursome::Open();
        w->show();
        // Edit Carts before any carts exist shows only a box titled Cart Assignments.
        QTest::mouseClick(w->cmdEditCarts, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("You must generate cart assignments first.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Cart Assignments"));
        // With no pairings the screen refuses, stays visible and writes no cart number.
        QTest::mouseClick(w->cmdGenerateCartAssignments, Qt::LeftButton);
        QCOMPARE(boxes.last().text, QStringLiteral("There are no Pairings set up for this round, which are required "
                                                   "to Generate Cart Assignments."));
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Schedule"));
        QVERIFY(w->isVisible());
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("CartNumber IS NOT NULL")), 0);

        // All eight golfers are put in pairing 2, which the later run reports as over the round's
        // four.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 2 WHERE RoundNumber = 1"));
        // Paired, but no one needs a cart: the box says why there are none, not to generate them.
        db.exec(QStringLiteral("UPDATE tblPlayer SET CartRequired = 0"));
        // With pairings but no one needing a cart, the box explains why no carts were assigned
        // rather than asking for a run.
        QTest::mouseClick(w->cmdGenerateCartAssignments, Qt::LeftButton);
        QCOMPARE(boxes.last().text, QStringLiteral("No golfer in this round's pairings has \"Cart Required\" ticked "
                                                   "on the Golfers screen, so no carts were assigned."));
        QCOMPARE(boxes.last().title, QStringLiteral("Cart Assignments"));
        QVERIFY(w->isVisible());
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("CartNumber <> ''")), 0);

        db.exec(QStringLiteral("UPDATE tblPlayer SET CartRequired = 1"));
        boxes.clear();
        QTest::mouseClick(w->cmdGenerateCartAssignments, Qt::LeftButton);
        // Every golfer is in pairing 2, more than the round's 4: the cart editor says so and moves no one.
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Pairing 2 has ")));
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Foursome = 0 AND RoundNumber = 1")), 0);
        // Four cards end up with cart ' 2C' and no card is moved out of its pairing.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("CartNumber = ' 2C'")), 4);
        QVERIFY(!w->isVisible());
        frmSetupCarts* editor = nullptr;
        // The cart editor is found by scanning the visible top-level widgets for a frmSetupCarts.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmSetupCarts*>(top); c && c->isVisible()) editor = c;
        QVERIFY(editor);
        QCOMPARE(editor->lblGroup[1]->text(), QStringLiteral(" 2"));
        // Closing the cart editor brings the pairings screen back.
        QTest::mouseClick(editor->cmdClose, Qt::LeftButton);
        QVERIFY(w->isVisible());
    }

    // With no teams for the round, Edit Team Handicaps still opens the frmTeamHdcp grid after its
    // box and hides the screen; closing the grid shows the screen again.
    void teamGridHidesTheScreen()
    {
        test::TestDatabase db;
        tournament(db);
        test::MsgBoxRecorder boxes;
        frmFoursome* w = frmFoursome::Open();
        w->show();
        QTest::mouseClick(w->cmdEditTeamHdcp, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No teams have been created for this round")});
        QVERIFY(!w->isVisible());
        frmTeamHdcp* grid = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmTeamHdcp*>(top); g && g->isVisible()) grid = g;
        QVERIFY(grid);
        grid->close();
        QVERIFY(w->isVisible());
    }
};

QUILLMERE_TEST(PairingsScreenTest)

#include "frmfoursome_test.moc"
