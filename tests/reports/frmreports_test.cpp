#include "mainwindowrecorder.h"
#include "platform/datacombo.h"
#include "platform/help.h"
#include "platform/report/report.h"
#include "platform/updown.h"
#include "recorders.h"
#include "reports/frmreports.h"
#include "reports/leaderboard.h"
#include "reports/money.h"
#include "reportsscreen.h"
#include "scoredfixture.h"
#include "shownreports.h"
#include "scoring/cards.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace {

const QString kCup = QStringLiteral("Club Cup");

// "Club Cup" of `rounds` rounds with two scored golfers in round 1, current at round 1.
void Cup(const TestDatabase& db, int rounds = 3, int flights = 1, bool scramble = false)
{
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(kCup, QStringLiteral("Pines"), rounds);
    db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = ?, SkinAmount = 5, TagLine = 'Have fun'"), {flights});
    if (scramble) db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble'"));
    AddScoredGolfer(db, kCup, {"Ann", {{1, 5}}, 12}, 1, rounds);
    AddScoredGolfer(db, kCup, {"Bob", {}, 4}, 1, rounds);
    AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
    Context().Reset();
    Context().AppFolder = db.appFolder();
    Context().DatabasePath = db.databasePath();
    Context().CurrentTournament = kCup;
    Context().NumOfRounds = short(rounds);
    Context().TypeOfFlights = short(flights);
    Context().TieBreakMethod = QStringLiteral("1 Hole Retrogression");
    Context().LoadRoundSettings(1);
}

void Show(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Calls a function at each event of one type that an object receives.
class EventWatch : public QObject {
public:
    EventWatch(QObject* target, QEvent::Type type, std::function<void()> call) : type_(type), call_(std::move(call))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) call_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> call_;
};

QString Amount(const TestDatabase& db)
{
    return db.scalar(QStringLiteral("SELECT SkinAmount FROM tblTournament")).toString();
}

}  // namespace

class FrmReportsTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheLeaderboard()
    {
        TestDatabase db;
        Cup(db);
        MsgBoxRecorder boxes;
        frmReports w;
        QCOMPARE(w.SSTab1->currentIndex(), 1);
        QCOMPARE(w.SSTab1->tabText(1), QStringLiteral("Leaderboard"));
        QCOMPARE(w.lblRound->text(), QStringLiteral(" 1"));
        QCOMPARE(w.txtSkinAmount->text(), QStringLiteral("$5.00"));
        QCOMPARE(w.txtTagLine->text(), QStringLiteral("Have fun"));
        QVERIFY(w.optGrossNet[1]->isChecked() && w.chkHideNet->isEnabled());
        QVERIFY(w.optRounds[0]->isChecked() && !w.optRounds[1]->isEnabled());
        QVERIFY(w.optTeamOrInd[0]->isChecked() && !w.optTeamOrInd[2]->isEnabled());
        QVERIFY(w.optLeaderboardMensLadies[2]->isChecked());
        QVERIFY(w.optSkinTeamOrInd[0]->isChecked() && w.optSkinTeamOrInd[1]->isEnabled());
        QVERIFY(w.optTeeSchedSort[2]->isChecked() && w.optReportType[0]->isChecked());
        QCOMPARE(w.dbcmbSelectFlight->count(), 2);
        QCOMPARE(w.FlightsAssigned, QStringLiteral("no"));
        QVERIFY(boxes.empty());

        // F1 anywhere on the window opens the page on reports.
        test::HelpRecorder help;
        InstallHelpKey();
        Show(w);
        w.txtTagLine->setFocus();
        QTest::keyClick(w.txtTagLine, Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.last().kind, HelpRequest::Topic);
        QCOMPARE(help.last().topic, 180);
    }

    // Older rows without an amount or a tag line open as $0.00 and an empty line.
    void emptyAmountAndTagLine()
    {
        TestDatabase db;
        Cup(db);
        db.exec(QStringLiteral("UPDATE tblTournament SET SkinAmount = NULL, TagLine = NULL"));
        MsgBoxRecorder boxes;
        frmReports w;
        QCOMPARE(w.txtSkinAmount->text(), QStringLiteral("$0.00"));
        QCOMPARE(w.txtTagLine->text(), QString());
        QVERIFY(boxes.empty());
    }

    // A one-ball round opens on gross, the skins fixed on teams, and only team standings.
    void oneBallRound()
    {
        TestDatabase db;
        Cup(db, 3, 1, true);
        frmReports w;
        QVERIFY(w.optGrossNet[0]->isChecked() && !w.chkHideNet->isEnabled());
        QVERIFY(w.optSkinTeamOrInd[1]->isChecked() && !w.optSkinTeamOrInd[0]->isEnabled() &&
                !w.optSkinTeamOrInd[1]->isEnabled());
        QVERIFY(w.optTeamOrInd[1]->isChecked());
        for (QRadioButton* o : w.optTeamOrInd) QVERIFY(!o->isEnabled());
    }

    void oneFlightDisablesTheFlightOptions()
    {
        TestDatabase db;
        Cup(db, 1, 0);
        frmReports w;
        for (QRadioButton* o : {w.optFlights[0], w.optFlights[1], w.optSkinFlights[0], w.optSkinFlights[1]})
            QVERIFY(!o->isEnabled());
        QVERIFY(w.optFlights[0]->isChecked());
    }

    void enablingRules()
    {
        TestDatabase db;
        Cup(db);
        frmReports w;
        Show(w);
        ClickOption(w.optGrossNet[0]);
        QVERIFY(!w.chkHideNet->isEnabled());
        ClickOption(w.optFlights[1]);
        QVERIFY(w.dbcmbSelectFlight->isVisible());
        ClickOption(w.optFlights[0]);
        QVERIFY(w.optFlights[0]->isChecked());
        QVERIFY(!w.dbcmbSelectFlight->isVisible());
        w.SSTab1->setCurrentIndex(0);
        ClickOption(w.optListType[1]);
        for (QRadioButton* o : w.optTeeSchedSort) QVERIFY(!o->isEnabled());
        w.SSTab1->setCurrentIndex(2);
        ClickOption(w.optSkinFlights[1]);
        QVERIFY(w.dbcmbSkinSelectFlight->isVisible());
    }

    // Up to round 2 enables rounds so far; down to round 1 takes it back. At the last round the
    // up arrow beeps, then explains, then beeps again; at round 1 the down arrow only beeps.
    void roundSelector()
    {
        TestDatabase db;
        Cup(db, 2);
        MsgBoxRecorder boxes;
        BeepCounter beeps;
        frmReports w;
        Show(w);
        QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(w.lblRound->text(), QStringLiteral(" 2"));
        QCOMPARE(Context().CurrentRound, short(2));
        QVERIFY(w.optRounds[1]->isEnabled());
        ClickOption(w.optRounds[1]);
        QVERIFY(w.optTeamOrInd[2]->isEnabled());

        QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 1);
        QVERIFY(boxes.empty());
        QTest::mouseClick(w.spnRound->downButton(), Qt::LeftButton);  // the warning is kept
        QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
        QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("The round number cannot exceed the number of")));
        QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 2);

        QTest::mouseClick(w.spnRound->downButton(), Qt::LeftButton);
        QCOMPARE(w.lblRound->text(), QStringLiteral(" 1"));
        QVERIFY(w.optRounds[0]->isChecked() && !w.optRounds[1]->isEnabled());
        QVERIFY(!w.optTeamOrInd[2]->isEnabled());
        QTest::mouseClick(w.spnRound->downButton(), Qt::LeftButton);
        QTest::mouseClick(w.spnRound->downButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 4);
        QCOMPARE(boxes.count(), 1);
    }

    // The amount reads back as money: typed, formatted on leaving, stored on Close; an amount
    // that is no number is refused and the last one comes back.
    void skinAmount()
    {
        TestDatabase db;
        Cup(db);
        MsgBoxRecorder boxes;
        BeepCounter beeps;
        MainWindowRecorder main;
        frmReports w;
        Show(w);
        w.SSTab1->setCurrentIndex(2);
        w.txtSkinAmount->setFocus();
        QTest::keyClicks(w.txtSkinAmount, QStringLiteral("$7.5"));
        QCOMPARE(beeps.count, 1);  // the dollar sign cannot be typed
        QTest::keyClick(w.txtSkinAmount, Qt::Key_Return);  // Enter moves on
        QVERIFY(!w.txtSkinAmount->hasFocus());
        QCOMPARE(w.txtSkinAmount->text(), QStringLiteral("$7.50"));

        w.txtSkinAmount->setFocus();
        QTest::keyClicks(w.txtSkinAmount, QStringLiteral(".."));
        QTest::keyClick(w.txtSkinAmount, Qt::Key_Tab);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(w.txtSkinAmount->text(), QStringLiteral("$5.00"));
        QCOMPARE(Amount(db), QStringLiteral("5"));

        w.txtSkinAmount->setFocus();
        QTest::keyClicks(w.txtSkinAmount, QStringLiteral("12.25"));
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(Amount(db), QStringLiteral("12.25"));
        QCOMPARE(main.shown, 1);
        QVERIFY(!w.isVisible());
    }

    // A changed tag line is written when the box is left, and again on Close.
    void tagLine()
    {
        TestDatabase db;
        Cup(db);
        MainWindowRecorder main;
        frmReports w;
        Show(w);
        w.SSTab1->setCurrentIndex(0);
        w.txtTagLine->setFocus();
        w.txtTagLine->selectAll();
        QTest::keyClicks(w.txtTagLine, QStringLiteral("Welcome to the Club Cup"));
        QTest::keyClick(w.txtTagLine, Qt::Key_Tab);
        QCOMPARE(db.scalar(QStringLiteral("SELECT TagLine FROM tblTournament")).toString(),
                 QStringLiteral("Welcome to the Club Cup"));
        db.exec(QStringLiteral("UPDATE tblTournament SET TagLine = 'changed elsewhere'"));
        w.close();  // the close box
        QCOMPARE(db.scalar(QStringLiteral("SELECT TagLine FROM tblTournament")).toString(),
                 QStringLiteral("Welcome to the Club Cup"));
        QCOMPARE(main.shown, 1);
    }

    // Without the tournament's row the Close button keeps the window open with its message;
    // the close box closes it all the same and the main window comes back.
    void closeWithoutTheRow()
    {
        TestDatabase db;
        Cup(db);
        MsgBoxRecorder boxes;
        MainWindowRecorder main;
        frmReports w;
        Show(w);
        Context().CurrentTournament = QStringLiteral("Gone");
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Reports"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QVERIFY(w.isVisible());
        QCOMPARE(main.shown, 0);
        w.close();
        QCOMPARE(boxes.count(), 2);
        QVERIFY(!w.isVisible());
        QCOMPARE(main.shown, 1);
    }

    // The leaderboard from its View button: the report shown; one flight asked for without a
    // flight chosen stops with the message.
    void viewLeaderboard()
    {
        TestDatabase db;
        Cup(db);
        MsgBoxRecorder boxes;
        std::vector<ReportOutput> shown;
        const ReportPreviewHook previous = setReportPreviewHook([&](const ReportOutput& out) { shown.push_back(out); });
        frmReports w;
        Show(w);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY(shown.front().text().contains(QStringLiteral("Low Net - Round #1")));
        QCOMPARE(w.report->ReportFileName, db.appFolder() + QStringLiteral("NetInd.rpt"));

        ClickOption(w.optFlights[1]);
        w.dbcmbSelectFlight->setCurrentIndex(-1);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(boxes.last().text, QStringLiteral("You must select a flight"));
        QCOMPARE(shown.size(), size_t(1));

        w.dbcmbSelectFlight->setCurrentIndex(1);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(shown.size(), size_t(2));
        QVERIFY(shown.back().text().contains(QStringLiteral("Ann")));
        QVERIFY(!shown.back().text().contains(QStringLiteral("Bob")));
        QCOMPARE(w.FlightsAssigned, QStringLiteral("yes"));
        setReportPreviewHook(previous);
    }

    // A board whose every scored card is left out prints no page of captions only: a box says
    // that nobody is shown and why the cards are left out.
    void aBoardWithEveryCardLeftOutSaysWhy_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<QString>("told");
        QTest::newRow("golfers, the only card without a handicap")
            << false << "There are no golfers with a score to show on this leaderboard.\n\rCards without a handicap are not ranked.";
        QTest::newRow("teams, the only team short of a net ball")
            << true << "There are no teams with a score to show on this leaderboard.\n\rTeams short of a net ball are not ranked.";
    }
    void aBoardWithEveryCardLeftOutSaysWhy()
    {
        QFETCH(bool, teams);
        QFETCH(QString, told);
        TestDatabase db;
        Cup(db);
        // Ann has no index, so her card cannot be worked out; Bob either plays beside her in a
        // team of two or did not play.
        db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = 'Ann'"));
        if (teams) {
            db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls'"));
            Context().LoadRoundSettings(1);
            AddScoredTeam(db, kCup, 1, 1, {"Team 01", {}, 0}, {"Ann", "Bob"});
        } else {
            QStringList holes;
            for (int n = 1; n <= 18; ++n) holes << QStringLiteral("Hole%1Score = NULL").arg(n);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE GolfersName = 'Bob'").arg(holes.join(',')));
        }
        WorkOutRounds(kCup, {1}, {});
        QVERIFY(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblRoundScores WHERE GolfersName = 'Ann' AND "
                                         "RoundNumber = 1")).isNull());
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        Show(w);
        ClickOption(w.optTeamOrInd[teams ? 1 : 0]);
        ClickOption(w.optGrossNet[1]);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{told});
        QCOMPARE(shown.count(), 0);
        // The board by gross shows the cards.
        ClickOption(w.optGrossNet[0]);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(shown.count(), 1);
        QVERIFY(shown.last().text().contains(teams ? QStringLiteral("Team 01") : QStringLiteral("Ann")));
    }

    // Flights by handicap: a golfer whose handicap is not known is in no flight, never with the
    // scratch players, and one box names him with what his card lacks; the report then shows the
    // flight without him. However many they are, the box has one line for each thing their cards
    // lack, with how many and the first names, and fits a screen of 1024x768.
    void aGolferWithoutAHandicapIsInNoFlight_data()
    {
        QTest::addColumn<int>("others");  // golfers without an index besides Bob
        QTest::addColumn<QString>("told");
        QTest::newRow("one golfer")
            << 0
            << "The flights are by handicap, and this golfer of round 1 has no handicap and is in no flight:\n\rBob: has "
               "no handicap; enter it in the Index box of the Golfers screen.\n\rPut that right and view the report again.";
        QTest::newRow("120 golfers, two causes")
            << 119
            << "The flights are by handicap, and these golfers of round 1 have no handicap and are in no flight:\n\rBob: has "
               "no tee; choose one in the Tee Color box of the Golfers screen for round 1.\n\r119 golfers (Golfer 001, "
               "Golfer 002, Golfer 003 and 116 more): has no handicap; enter it in the Index box of the Golfers screen."
               "\n\rPut that right and view the report again.";
    }
    void aGolferWithoutAHandicapIsInNoFlight()
    {
        QFETCH(int, others);
        QFETCH(QString, told);
        TestDatabase db;
        Cup(db);
        {
            Transaction t;
            for (int g = 1; g <= others; ++g)
                db.addGolfer(kCup, QStringLiteral("Golfer %1").arg(g, 3, 10, QLatin1Char('0')), 3);
            t.commit();
        }
        db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName <> 'Ann'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = NULL, AdjCourseHandicap = NULL "
                               "WHERE GolfersName <> 'Ann'"));
        // Where Bob is not the only one, his card lacks its tee instead.
        if (others > 0) {
            db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = 4 WHERE GolfersName = 'Bob'"));
            db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = 'Bob'"));
        }
        SetRoundWorkStep(&WorkOutRounds);
        MsgBoxRecorder boxes;
        std::vector<ReportOutput> shown;
        const ReportPreviewHook previous = setReportPreviewHook([&](const ReportOutput& out) { shown.push_back(out); });
        frmReports w;
        Show(w);
        ClickOption(w.optFlights[1]);
        w.dbcmbSelectFlight->setCurrentIndex(1);  // Ann's
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        setReportPreviewHook(previous);
        SetRoundWorkStep({});
        QCOMPARE(boxes.texts(), QStringList{told});
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(boxes.calls.first());
        QVERIFY2(box->sizeHint().height() <= 768 && box->sizeHint().width() <= 1024,
                 qPrintable(QStringLiteral("%1x%2").arg(box->sizeHint().width()).arg(box->sizeHint().height())));
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight IS NULL")), others + 1);
        QCOMPARE(shown.size(), size_t(1));
        QVERIFY(shown.front().text().contains(QStringLiteral("Ann")));
        QVERIFY(!shown.front().text().contains(QStringLiteral("Bob")));
    }

    // Flights by handicap: a stored handicap of a half goes to the even neighbour (10.5 is 10,
    // in the first flight, which ends at 10; 11.5 is 12).
    void aHalfHandicapRoundsToEven()
    {
        TestDatabase db;
        Cup(db);
        db.exec(QStringLiteral("UPDATE tblFlights SET UpperLimit = 10 WHERE FlightName = 'Handicap-Group 1'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 10.5 WHERE GolfersName = 'Ann'"));
        AddScoredGolfer(db, kCup, {"Cal", {}, 0}, 1, 3);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 11.5 WHERE GolfersName = 'Cal'"));
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        Show(w);
        ClickOption(w.optFlights[1]);
        w.dbcmbSelectFlight->setCurrentIndex(0);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        const auto flightOf = [&](const char* golfer) {
            return db.scalar(QStringLiteral("SELECT AutoFlight FROM tblPlayer WHERE GolfersName = ?"), {QLatin1String(golfer)})
                .toString();
        };
        QCOMPARE(flightOf("Ann"), QStringLiteral("Handicap-Group 1"));
        QCOMPARE(flightOf("Bob"), QStringLiteral("Handicap-Group 1"));
        QCOMPARE(flightOf("Cal"), QStringLiteral("Handicap-Group 2"));
        QCOMPARE(shown.count(), 1);
        QVERIFY(shown.last().text().contains(QStringLiteral("Ann")));
        QVERIFY(!shown.last().text().contains(QStringLiteral("Cal")));
    }

    // Flights by gross: a Pro Am team with no total (Cal plays alone, so no hole has another
    // member's net ball) is in no flight, never in a flight as if it had scored 0, and a box
    // names it; the best flight's board shows the team that belongs there, and a flight with
    // nobody to rank prints no empty board. However many such teams there are, the box names them
    // in one line, with how many and the first names.
    void aTeamWithoutATotalIsInNoFlight_data()
    {
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<int>("alone");  // teams of one member, each without a total
        QTest::addColumn<QString>("named");
        QTest::newRow("strokes") << false << 1 << "this team of round 1 has no total and is in no flight:\n\rTeam 02";
        QTest::newRow("points") << true << 1 << "this team of round 1 has no total and is in no flight:\n\rTeam 02";
        QTest::newRow("strokes, twelve teams")
            << false << 12
            << "these teams of round 1 have no total and are in no flight:\n\r12 teams (Team 02, Team 03, Team 04 and "
               "9 more)";
    }
    void aTeamWithoutATotalIsInNoFlight()
    {
        QFETCH(bool, stableford);
        QFETCH(int, alone);
        QFETCH(QString, named);
        TestDatabase db;
        Cup(db, 1, 2);
        db.exec(QStringLiteral("UPDATE tblTournament SET StablefordScoring = ?"), {stableford ? 1 : 0});
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Pro Am'"));
        Context().StablefordScoring = stableford;
        Context().LoadRoundSettings(1);
        AddScoredTeam(db, kCup, 1, 1, {"Team 01", {}, 0}, {"Ann", "Bob"});
        for (int team = 2; team <= alone + 1; ++team) {
            const QString golfer = team == 2 ? QStringLiteral("Cal") : QStringLiteral("Lone %1").arg(team);
            AddScoredGolfer(db, kCup, {golfer, {{2, 6}}, 8}, 1, 1);
            AddScoredTeam(db, kCup, 1, team, {QStringLiteral("Team %1").arg(team, 2, 10, QLatin1Char('0')), {}, 0}, {golfer});
        }
        // Team 01 in the best flight; every other total in the second.
        AddFlightRanges(db, kCup, 2, stableford ? QList<QPair<int, int>>{{60, 300}, {0, 59}} : QList<QPair<int, int>>{{0, 140}, {141, 300}});
        SetRoundWorkStep(&WorkOutRounds);
        WorkOutRounds(kCup, {1}, {});
        const char* total = stableford ? "StablefordGrossTotal" : "GrossScoreTotal";
        const auto teamTotal = [&](int team) {
            return db.scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE Round = 1 AND Team = ?").arg(QLatin1String(total)),
                             {team});
        };
        QVERIFY(teamTotal(2).isNull());
        QVERIFY(!teamTotal(1).isNull());
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        Show(w);
        ClickOption(w.optTeamOrInd[1]);
        ClickOption(w.optGrossNet[0]);
        ClickOption(w.optFlights[1]);
        w.dbcmbSelectFlight->setCurrentIndex(0);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        SetRoundWorkStep({});
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("The flights are by %1, and %2: the team is short of a net ball on a hole it "
                                            "played, so its card has no total.\n\rPut that right and view the report again.")
                                 .arg(stableford ? QStringLiteral("gross points") : QStringLiteral("gross score"), named)});
        QVERIFY(db.scalar(QStringLiteral("SELECT AutoFlight FROM tblTeam WHERE Round = 1 AND Team = 2")).isNull());
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 1 AND AutoFlight IS NULL")), alone);
        QCOMPARE(db.scalar(QStringLiteral("SELECT AutoFlight FROM tblTeam WHERE Round = 1 AND Team = 1")).toString(),
                 QStringLiteral("Gross Score-Group 1"));
        QCOMPARE(shown.count(), 1);
        QVERIFY(shown.last().text().contains(QStringLiteral("Team 01")));
        QVERIFY(!shown.last().text().contains(QStringLiteral("Team 02")));
        // The second flight holds nobody with a total: no empty board, a box says so.
        w.dbcmbSelectFlight->setCurrentIndex(1);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("There are no teams in Gross Score-Group 2 with a score to show on this leaderboard."));
        QCOMPARE(shown.count(), 1);
    }

    // A Pro Am team of a Stableford round is ranked by its points where they are known, though
    // its strokes are not. Every hole a par 4; Team 01: a pro without an index (5 on holes 1 to 17, 7 on the 18th)
    // and an amateur of index 18 (6 on every hole): on the 18th the amateur's gross ball has no
    // other member's net ball, so the team has no strokes total, but the pro's gross points and
    // the amateur's net points make every hole's points. Team 02 scores 10 points. By gross
    // points Team 01 is numbered and printed first, with no note, and flights by gross points
    // (15-60, 0-14) put it in the first flight.
    void aProAmTeamIsRankedByItsPoints()
    {
        TestDatabase db;
        Cup(db, 1, 2);
        db.exec(QStringLiteral("UPDATE tblTournament SET StablefordScoring = 1"));
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Pro Am'"));
        Context().StablefordScoring = true;
        Context().LoadRoundSettings(1);
        QStringList pars;
        for (int h = 1; h <= 18; ++h) pars << QStringLiteral("Par%1 = 4").arg(h);
        db.exec(QStringLiteral("UPDATE tblCourseHoles SET %1").arg(pars.join(QStringLiteral(", "))));
        const auto every = [](int score) {
            QMap<int, int> holes;
            for (int h = 1; h <= 18; ++h) holes[h] = score;
            return holes;
        };
        QMap<int, int> pro = every(5);
        pro[18] = 7;
        AddScoredGolfer(db, kCup, {"Pro", pro}, 1, 1);
        db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = 'Pro'"));
        AddScoredGolfer(db, kCup, {"Amy", every(6), 18}, 1, 1);
        QMap<int, int> cy = every(7);
        for (int h = 1; h <= 5; ++h) cy[h] = 4;
        AddScoredGolfer(db, kCup, {"Cy", cy}, 1, 1);
        AddScoredGolfer(db, kCup, {"Di", every(7)}, 1, 1);
        AddScoredTeam(db, kCup, 1, 1, {"Team 01", {}, 0}, {"Pro", "Amy"});
        AddScoredTeam(db, kCup, 1, 2, {"Team 02", {}, 0}, {"Cy", "Di"});
        AddFlightRanges(db, kCup, 2, {{15, 60}, {0, 14}});
        SetRoundWorkStep(&WorkOutRounds);
        WorkOutRounds(kCup, {1}, {});
        const auto team = [&](const char* column, int number) {
            return db.scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE Round = 1 AND Team = ?").arg(QLatin1String(column)),
                             {number});
        };
        QVERIFY(team("GrossScoreTotal", 1).isNull());
        QVERIFY(team("NetScoreTotal", 1).isNull());
        QCOMPARE(team("GrossScoreOut", 1).toInt(), 90);
        QCOMPARE(team("StablefordGrossTotal", 1).toInt(), 35);
        QCOMPARE(team("StablefordGrossTotal", 2).toInt(), 10);

        MsgBoxRecorder boxes;
        frmReports w;
        Show(w);
        const QString board = ViewTeamBoard(w, false);
        QVERIFY2(board.contains(QStringLiteral("Team 01")), qPrintable(board));
        QVERIFY(board.contains(QStringLiteral("Team 02")));
        QVERIFY(!board.contains(QString::fromLatin1(kTeamsWithoutNetNote)));
        QCOMPARE(FinishOrder(db, kCup, 1, true), (QStringList{"Team 01", "Team 02"}));

        ShownReports shown;
        ClickOption(w.optFlights[1]);
        w.dbcmbSelectFlight->setCurrentIndex(0);
        QTest::mouseClick(w.cmdViewLeaders, Qt::LeftButton);
        SetRoundWorkStep({});
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        const auto flightOf = [&](int number) {
            return db.scalar(QStringLiteral("SELECT AutoFlight FROM tblTeam WHERE Round = 1 AND Team = ?"), {number}).toString();
        };
        QCOMPARE(flightOf(1), QStringLiteral("Gross Score-Group 1"));
        QCOMPARE(flightOf(2), QStringLiteral("Gross Score-Group 2"));
        QCOMPARE(shown.count(), 1);
        QVERIFY(shown.last().text().contains(QStringLiteral("Team 01")));
        QVERIFY(!shown.last().text().contains(QStringLiteral("Team 02")));
    }

    // During a run the pointer is the hourglass and the window keeps painting (its timers run);
    // the pointer is normal again when the report shows.
    void runShowsTheHourglassAndKeepsPainting()
    {
        TestDatabase db;
        Cup(db);
        frmReports w;
        Show(w);
        int paintsInRun = 0;
        int shownAtTimer = -1;
        Qt::CursorShape atTimer = Qt::ArrowCursor;
        std::vector<const QCursor*> atPreview;
        const ReportPreviewHook previous =
            setReportPreviewHook([&](const ReportOutput&) { atPreview.push_back(QApplication::overrideCursor()); });
        EventWatch paints(&w, QEvent::Paint, [&] { paintsInRun += atPreview.empty(); });
        connect(w.cmdViewLeaders, &QPushButton::pressed, this, [&] {
            w.update();
            QTimer::singleShot(0, this, [&] {
                shownAtTimer = int(atPreview.size());
                if (const QCursor* c = QApplication::overrideCursor()) atTimer = c->shape();
            });
        });
        w.cmdViewLeaders->click();
        setReportPreviewHook(previous);
        QCOMPARE(atPreview.size(), size_t(1));
        QCOMPARE(shownAtTimer, 0);
        QCOMPARE(atTimer, Qt::WaitCursor);
        QVERIFY(paintsInRun > 0);
        QVERIFY2(!atPreview.front(), "the hourglass shows over the report");
        QVERIFY(!QApplication::overrideCursor());
    }

    // The skins from their View button, with the options of the tab and the amount typed; one
    // flight asked for without a flight chosen stops with the message.
    void viewSkins()
    {
        TestDatabase db;
        Cup(db);
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        Show(w);
        w.SSTab1->setCurrentIndex(2);
        ClickOption(w.optSkinFixedCarry[1]);
        ClickOption(w.optSkinsMensLadies[0]);
        w.txtSkinAmount->setFocus();
        w.txtSkinAmount->selectAll();
        QTest::keyClicks(w.txtSkinAmount, QStringLiteral("3"));
        QTest::mouseClick(w.cmdViewSkins, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(w.txtSkinAmount->text(), QStringLiteral("$3.00"));
        QCOMPARE(shown.count(), 1);
        QVERIFY(shown.last().text().contains(QStringLiteral("Gross Carry Over Skins")));
        QCOMPARE(w.report->ReportFileName, db.appFolder() + QStringLiteral("skins.rpt"));
        // Bob's 4 beats Ann's 5 on hole 1; two entries at $3 carry $6 a hole.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(HoleNumber || ' ' || GolfersName || ' ' || Winnings) "
                                          "FROM tblSkins WHERE GolfersName IS NOT NULL"))
                     .toString(),
                 QStringLiteral("1 Bob 6.0"));
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("GolfersIncluded = '>Mens'")), 18);

        ClickOption(w.optSkinFlights[1]);
        w.dbcmbSkinSelectFlight->setCurrentIndex(-1);
        QTest::mouseClick(w.cmdViewSkins, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Select a flight")});
        QCOMPARE(shown.count(), 1);

        // Bob alone in the first flight wins every hole he played.
        w.dbcmbSkinSelectFlight->setCurrentIndex(0);
        QTest::mouseClick(w.cmdViewSkins, Qt::LeftButton);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("GolfersName = 'Bob' AND Winnings = 3")), 18);
        QCOMPARE(w.FlightsAssigned, QStringLiteral("yes"));
    }

    // A golfer or team entered in the skins who did not play the round plays no hole and puts
    // nothing in the pot: Cal missed round 1, so two entries at $3 carry $6 a hole, not $9.
    void aCardNotPlayedPutsNothingInThePot_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<QString>("winner");
        QTest::newRow("golfers") << false << "Bob";
        QTest::newRow("teams") << true << "Team 02";
    }
    void aCardNotPlayedPutsNothingInThePot()
    {
        QFETCH(bool, teams);
        QFETCH(QString, winner);
        TestDatabase db;
        Cup(db);
        db.addGolfer(kCup, QStringLiteral("Cal"), 3);
        const QStringList members{"Ann", "Bob", "Cal"};
        for (int t = 1; t <= 3; ++t) {
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers, Skins) "
                                   "VALUES (?, 1, ?, ?, 1, 'Gross+Net')"),
                    {kCup, t, QStringLiteral("Team 0%1").arg(t)});
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)"), {kCup, t});
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = ? WHERE RoundNumber = 1 AND GolfersName = ?"),
                    {t, members.at(t - 1)});
        }
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 1 Ball' WHERE Round = 1"));
        WorkOutRounds(kCup, {1}, {});
        QCOMPARE(db.count(teams ? QStringLiteral("tblTeamRoundScores") : QStringLiteral("tblRoundScores"),
                          QStringLiteral("GrossScoreTotal = 0 AND %1 = 1").arg(teams ? "Round" : "RoundNumber")),
                 1);
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        Show(w);
        w.SSTab1->setCurrentIndex(2);
        ClickOption(w.optSkinTeamOrInd[teams ? 1 : 0]);
        ClickOption(w.optSkinFixedCarry[1]);
        w.txtSkinAmount->setFocus();
        w.txtSkinAmount->selectAll();
        QTest::keyClicks(w.txtSkinAmount, QStringLiteral("3"));
        QTest::mouseClick(w.cmdViewSkins, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(HoleNumber || ' ' || GolfersName || ' ' || Winnings) "
                                          "FROM tblSkins WHERE GolfersName IS NOT NULL"))
                     .toString(),
                 QStringLiteral("1 %1 6.0").arg(winner));
        QVERIFY2(shown.last().text().contains(QStringLiteral("$6.00")), qPrintable(shown.last().text()));

        // Fixed pot: the two entries' $6 for the round.
        ClickOption(w.optSkinFixedCarry[0]);
        QTest::mouseClick(w.cmdViewSkins, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Winnings FROM tblSkins WHERE GolfersName IS NOT NULL")).toDouble(), 6.0);
    }

    // The Members and Prizes tabs print what is chosen on them; the prizes are the round's shown.
    void viewMembersAndPrizes()
    {
        TestDatabase db;
        Cup(db, 2);
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, Inactive) VALUES ('Ann', 0), ('Zed', 1)"));
        db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position) VALUES (?, 1, 'Low Gross'), "
                               "(?, 2, 'Low Net')"),
                {kCup, kCup});
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        Show(w);
        QTabBar* tabs = w.SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
        QCOMPARE(w.SSTab1->currentIndex(), 4);
        ClickOption(w.optMemberSelect[2]);
        ClickOption(w.optReportType[1]);
        QTest::mouseClick(w.cmdViewMembers, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(w.report->ReportFileName, db.appFolder() + QStringLiteral("TournamentMemberList.rpt"));
        QVERIFY(shown.last().text().contains(QStringLiteral("Ann")));
        QVERIFY(!shown.last().text().contains(QStringLiteral("Zed")));
        ClickOption(w.optMemberSelect[0]);
        ClickOption(w.optReportType[2]);
        QTest::mouseClick(w.cmdViewMembers, Qt::LeftButton);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(w.report->ReportFileName, db.appFolder() + QStringLiteral("MemberMailList.rpt"));
        QVERIFY(shown.last().text().contains(QStringLiteral("Zed")));

        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
        QTest::mouseClick(w.cmdViewPrizes, Qt::LeftButton);
        QCOMPARE(shown.count(), 3);
        QCOMPARE(w.report->ReportFileName, db.appFolder() + QStringLiteral("PrizeList.rpt"));
        QVERIFY(shown.last().text().contains(QStringLiteral("Low Gross")));
        QVERIFY(!shown.last().text().contains(QStringLiteral("Low Net")));
        QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
        ClickOption(w.optListOrLabel[1]);
        QTest::mouseClick(w.cmdViewPrizes, Qt::LeftButton);
        QCOMPARE(shown.count(), 4);
        QCOMPARE(w.report->ReportFileName, db.appFolder() + QStringLiteral("PrizeLabel.rpt"));
        QVERIFY(shown.last().text().contains(QStringLiteral("Low Net")));
        QVERIFY(!shown.last().text().contains(QStringLiteral("Low Gross")));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));

        db.exec(QStringLiteral("DELETE FROM tblPrizes WHERE RoundNumber = 2"));
        QTest::mouseClick(w.cmdViewPrizes, Qt::LeftButton);
        QCOMPARE(shown.count(), 4);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("You must enter the prize winners.")});
    }
};

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void readBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");  // -1: refused
        QTest::newRow("as shown") << MoneyText(5) << 5.0;
        QTest::newRow("typed") << "7.5" << 7.5;
        QTest::newRow("thousands as shown") << MoneyText(1234.5) << 1234.5;
        QTest::newRow("zero") << "$0.00" << 0.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("only the symbol") << "$" << -1.0;
        QTest::newRow("two points") << "1.2.3" << -1.0;
        QTest::newRow("only points") << ".." << -1.0;
    }
    void readBack()
    {
        QFETCH(QString, text);
        QFETCH(double, amount);
        const std::optional<double> read = ReadMoney(text);
        if (amount < 0) QVERIFY(!read);
        else QCOMPARE(read.value_or(-1), amount);
    }
};

QUILLMERE_TEST(FrmReportsTest)
QUILLMERE_TEST(MoneyTest)

#include "frmreports_test.moc"
