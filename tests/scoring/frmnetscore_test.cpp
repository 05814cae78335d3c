#include "app/frmmain.h"
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/updown.h"
#include "recorders.h"
#include "shownreports.h"
#include "scoring/frmnetscore.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "textinput.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

const QString kOpen = QStringLiteral("Open");
const Holes kPars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
const Holes kIndexes{1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};

// The program's context, reset to the tournament of the test's database.
TournamentContext& ContextOf(const test::TestDatabase& db, const QString& tournament, int rounds)
{
    TournamentContext& ctx = Context();
    ctx.Reset();
    ctx.AppFolder = db.appFolder();
    ctx.DatabasePath = db.databasePath();
    ctx.CurrentTournament = tournament;
    ctx.NumOfRounds = short(rounds);
    return ctx;
}

// Tournament "Open" of two rounds on "Links": Cy unpaired, Ann in pairing 1 and team 1,
// Bob in pairing 2 and team 1; the round's team scoring "Best 1 Ball". The context is the
// tournament's, on round 1.
void setUp(const test::TestDatabase& db)
{
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(kOpen, QStringLiteral("Links"), 2);
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 1 Ball'"));
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) "
                           "VALUES ('Open', 1, 1, 'Team 01', 2)"));
    db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, 1)"));
    db.addGolfer(kOpen, QStringLiteral("Ann"), 2, QStringLiteral("Mens"), 12.0);
    db.addGolfer(kOpen, QStringLiteral("Bob"), 2, QStringLiteral("Ladies"), 20.0);
    db.addGolfer(kOpen, QStringLiteral("Cy"), 2, QStringLiteral("Mens"), 10.0);
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, Team = 1 WHERE GolfersName = 'Ann'"));
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 2, Team = 1 WHERE GolfersName = 'Bob'"));
    db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = 'Open', CourseName = 'Links', Round = 1, "
                           "NumOfRounds = 2, FlightType = 0, CurrentGPT = 4, CurrentGPG = 4, Slope = 1, AdjustHDCP = 1, "
                           "Scramble = 0, TeamScoringMethod = 'Best 1 Ball', StablefordScoring = 1, "
                           "TieBreakMethod = 'USGA'"));
    TournamentContext& ctx = ContextOf(db, kOpen, 2);
    ctx.SlopeMethod = true;
    ctx.AdjustHDCP = true;
    ctx.StablefordScoring = true;
    ctx.LoadRoundSettings(1);
}

// The scorecard screen on the golfers' cards (or, in a one-ball round, the teams'), shown and active.
frmNetScore* openGolferCards(bool teams = false)
{
    frmNetScore* w = frmNetScore::Open();
    if (teams) w->SetUpTeams();
    else w->SetUpIndividuals();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("the scorecard screen did not become active");
    return w;
}

void closeScreen(frmNetScore* w)
{
    w->closeByCode();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Print Blank Scorecards pressed: the reports it shows.
std::vector<ReportOutput> printBlankScorecards(frmNetScore* w)
{
    std::vector<ReportOutput> shown;
    const ReportPreviewHook previous = setReportPreviewHook([&](const ReportOutput& out) { shown.push_back(out); });
    QTest::mouseClick(w->cmdPrintScorecards, Qt::LeftButton);
    setReportPreviewHook(previous);
    return shown;
}

QVariant cardValue(const test::TestDatabase& db, const QString& golfer, const QString& field, int round = 1)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM qryRounds WHERE TournamentName = 'Open' AND GolfersName = ? "
                                    "AND RoundNumber = ?").arg(field),
                     {golfer, round});
}

}  // namespace

class ScorecardScreenTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { delete frmNetScore::instance(); }

    void typingASavedCard()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        // Unpaired golfers first, then by pairing.
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        QCOMPARE(w->CardCount, 3);
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblAdjCourseHdcp->text(), QStringLiteral(" 10"));
        QCOMPARE(w->lblCourseParTotal->text(), QStringLiteral(" 72"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());
        QVERIFY(w->lblStablefordGross->isVisible());

        // 1 then 4 is 14; every other digit moves on at once.
        w->txtScore[0]->setFocus();
        test::TypeKeys(QStringLiteral("14") + QStringLiteral("3") + QString(15, QLatin1Char('5')) + QStringLiteral("6"));
        QCOMPARE(w->txtScore[0]->text(), QStringLiteral("14"));
        QCOMPARE(w->txtScore[1]->text(), QStringLiteral("3"));
        QCOMPARE(w->txtScore[17]->text(), QStringLiteral("6"));
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(!w->cmdCancel->isEnabled());
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->cmdFind->isEnabled());
        QVERIFY(!w->spnRound->isEnabled());
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Close"));
        // The holes left so far are totalled: hole 1 (index 1) gets a stroke.
        QCOMPARE(w->lblNetScore[0]->text(), QStringLiteral("13"));

        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(w->cmdCancel->isEnabled());
        QVERIFY(w->spnRound->isEnabled());
        QCOMPARE(w->lblScoreTotal->text(), QStringLiteral(" 98"));
        Holes scores{14, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6};
        const CardFigures expected = ScoreCard(scores, kPars, kIndexes, 10, {5, 4, 3, 2, 1, 0});
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole1Score")).toInt(), 14);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("GrossScoreTotal")).toInt(), 98);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("NetScoreTotal")).toInt(), expected.netSums.total);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("StablefordNetTotal")).toInt(),
                 expected.stablefordNetSums.total);
        QCOMPARE(w->lblNetScoreTotal->text(), QLatin1Char(' ') + QString::number(expected.netSums.total));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[0]));  // Cy has no team

        // Ann's card rebuilds her team's card.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Ann"));
        QVERIFY(w->cmdPrevious->isEnabled());
        test::TypeKeys(QString(18, QLatin1Char('4')));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Team = 1 AND Round = 1")).toInt(),
                 72);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdNext));
        closeScreen(w);
    }

    // A one-ball team's handicap stored with a fraction (in a file another program wrote: this
    // one stores whole handicaps) is played off as its whole number, a half to the even
    // neighbour, as the flights place it: the card shows that handicap, and the net worked out
    // when its scores are saved comes from it.
    void aStoredHalfHandicapPlaysOffItsEvenNeighbour_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("playsOff");
        QTest::newRow("12.5") << QVariant(12.5) << 12;
        QTest::newRow("13.5") << QVariant(13.5) << 14;
        QTest::newRow("-0.5") << QVariant(-0.5) << 0;
        QTest::newRow("12.4") << QVariant(12.4) << 12;
        QTest::newRow("whole") << QVariant(7) << 7;
    }
    void aStoredHalfHandicapPlaysOffItsEvenNeighbour()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, playsOff);
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble' WHERE Round = 1"));
        db.exec(QStringLiteral("UPDATE tblTeam SET CourseHandicap = ?, AdjCourseHandicap = ?, HandicapTyped = 1 "
                               "WHERE Round = 1 AND Team = 1"),
                {stored, stored});
        Context().LoadRoundSettings(1);
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards(true);
        QVERIFY(w->isActiveWindow());
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Team 01"));
        const QString shown = QLatin1Char(' ') + QString::number(playsOff);
        QCOMPARE(w->lblAdjCourseHdcp->text(), shown);
        w->txtScore[0]->setFocus();
        test::TypeKeys(QString(18, QLatin1Char('4')));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        Holes fours;
        fours.fill(4);
        const int net = ScoreCard(fours, kPars, kIndexes, playsOff, {5, 4, 3, 2, 1, 0}).netSums.total;
        QCOMPARE(w->lblAdjCourseHdcp->text(), shown);
        QCOMPARE(w->lblNetScoreTotal->text(), QLatin1Char(' ') + QString::number(net));
        QCOMPARE(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = 1")).toInt(),
                 net);
        closeScreen(w);
    }

    void keysOfTheScoreBoxesAndTheWindow()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmNetScore* w = openGolferCards();
        w->txtScore[0]->setFocus();
        test::TypeKeys(QStringLiteral("1\t"));
        QCOMPARE(w->txtScore[0]->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[1]));
        test::TypeKeys(QStringLiteral("11"));
        QCOMPARE(w->txtScore[1]->text(), QStringLiteral("11"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[2]));
        test::TypeKeys(QStringLiteral("x"));
        QCOMPARE(beeps.count, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[1]));
        w->txtScore[0]->setFocus();
        QTest::keyClick(w->txtScore[0], Qt::Key_Left);
        w->txtScore[17]->setFocus();
        QTest::keyClick(w->txtScore[17], Qt::Key_Right);
        QCOMPARE(beeps.count, 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[17]));

        // The close box is refused while a card is being edited: Save keeps the changes, Escape drops them.
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(!w->close());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Save the card, or press Escape to drop the changes.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Scorecard"));
        QVERIFY(w->isVisible());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole2Score")).toInt(), 11);

        // Escape starts no edit; Delete does.
        w->txtScore[3]->setFocus();
        QTest::keyClick(w->txtScore[3], Qt::Key_Escape);
        QVERIFY(!w->cmdSave->isEnabled());
        QTest::keyClick(w->txtScore[3], Qt::Key_Delete);
        QVERIFY(w->cmdSave->isEnabled());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY(w->close());  // browsing: the close box closes
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmNetScore::instance());
    }

    void browsingAndFinding()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmNetScore* w = openGolferCards();
        QCOMPARE(w->lstSelect->count(), 3);  // every golfer of the round, by name
        QCOMPARE(w->lstSelect->item(0)->text(), QStringLiteral("Ann"));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Bob"));
        QVERIFY(!w->cmdNext->isEnabled());
        // Bob plays the ladies' holes; his index is 20.0.
        QCOMPARE(w->lblIndex->text(), QStringLiteral(" 20.0"));
        QCOMPARE(w->lblAdjCourseHdcp->text(), QStringLiteral(" 20"));

        QTest::mouseClick(w->cmdFind, Qt::LeftButton);
        QVERIFY(w->frmSelect->isVisible());
        QVERIFY(!w->picScorecard->isVisible());
        QVERIFY(!w->cmdPrevious->isEnabled());
        QVERIFY(!w->framScore->isEnabled());
        // The list takes the focus with its first name chosen: Enter takes that name.
        QCOMPARE(w->lstSelect->currentItem()->text(), QStringLiteral("Ann"));
        QVERIFY(w->lstSelect->currentItem()->isSelected());
        w->lstSelect->setCurrentRow(-1);
        QTest::mouseClick(w->cmdSelect, Qt::LeftButton);  // nothing chosen
        QCOMPARE(beeps.count, 1);
        QVERIFY(w->frmSelect->isVisible());
        w->lstSelect->setCurrentRow(2);  // "Cy"
        w->lstSelect->setFocus();
        QTest::keyClick(w->lstSelect, Qt::Key_Return);  // Enter chooses Select
        QVERIFY(!w->frmSelect->isVisible());
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());

        // Escape cancels the find and leaves the card.
        QTest::mouseClick(w->cmdFind, Qt::LeftButton);
        QTest::keyClick(w->lstSelect, Qt::Key_Escape);
        QVERIFY(!w->frmSelect->isVisible());
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        QVERIFY(w->cmdFind->isEnabled());

        // Group members: the golfers of the shown card's pairing.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);  // Ann, pairing 1
        w->optTeamOrAll[1]->setChecked(true);
        QCOMPARE(w->lstSelect->count(), 1);
        QCOMPARE(w->lstSelect->item(0)->text(), QStringLiteral("Ann"));
        QVERIFY(boxes.empty());
        closeScreen(w);
    }

    void roundSpinner()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmNetScore* w = openGolferCards();
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);  // Ann
        QTest::mouseClick(w->spnRound->downButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 1);
        QTest::mouseClick(w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 2"));
        QCOMPARE(Context().CurrentRound, short(2));
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Ann"));  // the same golfer
        QCOMPARE(w->frmSelect->title(), QStringLiteral("Select Golfer"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[0]));
        QTest::mouseClick(w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 2);
        QVERIFY(boxes.empty());
        QTest::mouseClick(w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The round number cannot exceed the number of\n\r"
                                                           "rounds designated in the Tournament Setup screen")});
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        QTest::mouseClick(w->spnRound->downButton(), Qt::LeftButton);
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 1"));

        // A one-ball round without teams is refused; the round shown stays.
        db.exec(QStringLiteral("DELETE FROM tblTeam WHERE Round = 2"));  // made for its golfers when it was shown
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble' WHERE Round = 2"));
        boxes.clear();
        QTest::mouseClick(w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("You must set up teams for round 2 first.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Team Scoring"));
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 1"));
        QCOMPARE(Context().CurrentRound, short(1));
        QVERIFY(!Context().Scramble);

        // With a team it shows the team's card and its members.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers, "
                               "AdjCourseHandicap, HandicapTyped) VALUES ('Open', 2, 1, 'Team 01', 2, 5, 1)"));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 2, 1)"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE RoundNumber = 2 AND GolfersName <> 'Cy'"));
        QTest::mouseClick(w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Team 01"));
        QCOMPARE(w->framTeamOrGolfer->title(), QStringLiteral("Team or Captain"));
        QVERIFY(w->framMembers->isVisible());
        QCOMPARE(w->lblGroup1[0]->text(), QStringLiteral("Ann"));
        QCOMPARE(w->lblGroup1[1]->text(), QStringLiteral("Bob"));
        QVERIFY(!w->lblGroup1[2]->isVisible());
        QVERIFY(!w->lblIndex->isVisible());
        QCOMPARE(w->lblAdjCourseHdcp->text(), QStringLiteral(" 5"));
        QCOMPARE(boxes.count(), 1);
        closeScreen(w);
    }

    // A digit is the hole's score wherever a click left the caret; a wrong one is abandoned with
    // Escape, which puts the stored card back.
    void clickIntoTheBoxThenTypeAndEscape()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole1Score = 5, Hole2Score = 5, Hole3Score = 5"));
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        w->txtScore[0]->setFocus();
        QVERIFY(w->txtScore[0]->hasSelectedText());
        // A click inside the focused box clears the selection and leaves the caret after the 5.
        QTest::mouseClick(w->txtScore[0], Qt::LeftButton, {}, w->txtScore[0]->rect().center() + QPoint(8, 0));
        QVERIFY(!w->txtScore[0]->hasSelectedText());
        test::TypeKeys(QStringLiteral("6"));
        QCOMPARE(w->txtScore[0]->text(), QStringLiteral("6"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[1]));
        // 1 waits for its second digit, wherever the caret is then.
        test::TypeKeys(QStringLiteral("1"));
        QTest::mouseClick(w->txtScore[1], Qt::LeftButton, {}, QPoint(2, w->txtScore[1]->height() / 2));
        test::TypeKeys(QStringLiteral("2"));
        QCOMPARE(w->txtScore[1]->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[2]));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole1Score")).toInt(), 6);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole2Score")).toInt(), 12);

        // A wrong digit: Escape gives back the stored card and browsing, and nothing is written.
        w->txtScore[2]->setFocus();
        test::TypeKeys(QStringLiteral("9"));
        QCOMPARE(w->txtScore[2]->text(), QStringLiteral("9"));
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->cmdCancel->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(w->cmdNext->isEnabled());
        QVERIFY(w->cmdCancel->isEnabled());
        QVERIFY(w->cmdFind->isEnabled());
        QVERIFY(w->spnRound->isEnabled());
        QCOMPARE(w->txtScore[2]->text(), QStringLiteral("5"));
        QCOMPARE(w->lblScoreTotal->text(), QStringLiteral(" 23"));
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole3Score")).toInt(), 5);
        QVERIFY(w->close());  // browsing again: the close box closes
        QVERIFY(boxes.empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The focus coming by a click from elsewhere into a box that shows 0 (no score yet), the
    // caret after the 0: a typed digit is the score, not a 0 with a digit after it.
    void clickFromElsewhereIntoAnUnscoredBox()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        w->cmdNext->setFocus();
        for (int hole : {0, 4}) {
            ScoreBox* box = w->txtScore[hole];
            QCOMPARE(box->text(), QStringLiteral("0"));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            test::TypeKeys(hole == 0 ? QStringLiteral("5") : QStringLiteral("14"));
            QCOMPARE(box->text(), hole == 0 ? QStringLiteral("5") : QStringLiteral("14"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtScore[hole + 1]));
        }
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole1Score")).toInt(), 5);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole5Score")).toInt(), 14);
    }

    // Next follows the tee sheet: by pairing, and by name within a pairing.
    void nextFollowsTheTeeSheet()
    {
        test::TestDatabase db;
        setUp(db);
        for (const char* g : {"Zoe", "Abe", "Max"}) db.addGolfer(kOpen, QString::fromLatin1(g), 2);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 3 WHERE GolfersName IN ('Zoe', 'Abe', 'Max')"));
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        QStringList order{w->lblGolfer->text()};
        while (w->cmdNext->isEnabled()) {
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
            order << w->lblGolfer->text();
        }
        QCOMPARE(order, (QStringList{"Cy", "Ann", "Bob", "Abe", "Max", "Zoe"}));
        QVERIFY(boxes.empty());
        closeScreen(w);
    }

    // The card is written whatever its team step meets: a team without team rows gets them
    // (after a bulk add and a move on the golfers screen), a team that cannot be worked out is
    // named in one sentence, and the screen is browsing again.
    void aCardIsSavedWhateverItsTeamMeets_data()
    {
        QTest::addColumn<int>("others");  // golfers of Bob's team, beside Bob, with scores
        QTest::addColumn<QString>("told");
        QTest::newRow("team without rows") << 0 << QString();
        QTest::newRow("seven scored members")
            << 6
            << QStringLiteral("The card is saved, but this card could not be worked out, and it has no handicaps and no "
                              "net figures until what it lacks is put right:\n\rRound 1, Team 05: has more than 6 members "
                              "with scores; take a member out of the team in the Pairings/Teams screen.");
    }
    void aCardIsSavedWhateverItsTeamMeets()
    {
        QFETCH(int, others);
        QFETCH(QString, told);
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 5 WHERE GolfersName = 'Bob'"));
        for (int i = 0; i < others; ++i) {
            const QString name = QStringLiteral("Mate %1").arg(i);
            db.addGolfer(kOpen, name, 2);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 9, Team = 5, Hole1Score = 4, GrossScoreTotal = 4 "
                                   "WHERE GolfersName = ?"),
                    {name});
        }
        if (others > 0) {
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, NumOfMembers) "
                                   "VALUES ('Open', 1, 5, 'Team 05', 12, 7)"));
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, GrossScoreTotal) "
                                   "VALUES ('Open', 1, 5, 30)"));
        }
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        const QString team = QStringLiteral("SELECT %1 FROM qryTeamRounds WHERE TournamentName = 'Open' AND Round = 1 "
                                            "AND Team = 5");
        const QVariant teamBefore = db.scalar(team.arg(QStringLiteral("GrossScoreTotal")));
        while (w->lblGolfer->text() != QLatin1String("Bob")) QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        w->txtScore[0]->setFocus();
        test::TypeKeys(QString(18, QLatin1Char('4')));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.texts().join('\n'), told);
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("GrossScoreTotal")).toInt(), 72);
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(w->cmdCancel->isEnabled());
        QVERIFY(w->cmdFind->isEnabled());
        QCOMPARE(db.scalar(team.arg(QStringLiteral("GolfersName"))).toString(), QStringLiteral("Team 05"));
        if (others == 0) {
            // The team made for it counts its golfer, and its card is Bob's (Best 1 Ball).
            QCOMPARE(db.scalar(team.arg(QStringLiteral("NumOfMembers"))).toInt(), 1);
            QCOMPARE(db.scalar(team.arg(QStringLiteral("Handicap"))).toInt(),
                     cardValue(db, QStringLiteral("Bob"), QStringLiteral("AdjCourseHandicap")).toInt());
            QCOMPARE(db.scalar(team.arg(QStringLiteral("GrossScoreTotal"))).toInt(), 72);
            QCOMPARE(db.count(QStringLiteral("tblTeam")), 2);  // no other team was made
        } else {
            // A team card that cannot be worked out is stored empty, not left as it was.
            QVERIFY(teamBefore.toInt() > 0);
            QVERIFY(db.scalar(team.arg(QStringLiteral("GrossScoreTotal"))).isNull());
            QCOMPARE(boxes.last().title, QStringLiteral("Scoring"));
        }
        closeScreen(w);
    }

    // A card that cannot be worked out (Cy has no tee for round 1): opening the round names it,
    // the card shows no handicaps and no net while it is typed, and Save keeps the typed scores
    // with the gross figures and tells what the card lacks; his index stays as typed.
    void aCardWithoutATeeIsSavedWithItsGross()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = 'Cy' AND RoundNumber = 1"));
        const QString lacks = QStringLiteral("could not be worked out, and it has no handicaps and no net figures until "
                                             "what it lacks is put right:\n\rRound 1, Cy: has no tee; choose one in the "
                                             "Tee Color box of the Golfers screen for round 1.");
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("This card of round 1 ") + lacks});
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        QCOMPARE(w->lblAdjCourseHdcp->text(), QString());
        QCOMPARE(w->lblCourseHdcp->text(), QString());
        QCOMPARE(w->lblIndex->text(), QStringLiteral(" 10.0"));
        w->txtScore[0]->setFocus();
        test::TypeKeys(QString(18, QLatin1Char('5')));
        QVERIFY(!w->lblNet->isVisible());
        QCOMPARE(w->lblScoreTotal->text(), QStringLiteral(" 90"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.texts().mid(1), QStringList{QStringLiteral("The card is saved, but this card ") + lacks});
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole18Score")).toInt(), 5);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("GrossScoreTotal")).toInt(), 90);
        const CardFigures gross = GrossFigures(Holes{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, kPars,
                                               {5, 4, 3, 2, 1, 0});
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("StablefordGrossTotal")).toInt(),
                 gross.stablefordGrossSums.total);
        for (const char* empty : {"CourseHandicap", "AdjCourseHandicap", "NetScore1", "NetScoreTotal", "StablefordNetTotal"})
            QVERIFY2(cardValue(db, QStringLiteral("Cy"), QLatin1String(empty)).isNull(), empty);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Handicap")).toDouble(), 10.0);
        QVERIFY(!w->lblNet->isVisible());
        QCOMPARE(w->lblScoreTotal->text(), QStringLiteral(" 90"));
        QCOMPARE(w->lblAdjCourseHdcp->text(), QString());
        // The next card, and its team's, are whole: its save tells nothing of Cy's card again.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Ann"));
        w->txtScore[0]->setFocus();
        test::TypeKeys(QString(18, QLatin1Char('4')));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(cardValue(db, QStringLiteral("Ann"), QStringLiteral("GrossScoreTotal")).toInt(), 72);
        closeScreen(w);
    }

    // A lady's card on a course without ladies' pars and hole handicaps: her card shows blank
    // Par and Hdcp rows (never the card shown before it), no points while she types, and no
    // engine text; her card is saved with its gross.
    void aCardWithoutItsHoleRow()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("DELETE FROM tblCourseHoles WHERE CourseName = 'Links' AND [Mens/Ladies] = 'Ladies'"));
        WorkOutRounds(kOpen, {}, {});
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        QCOMPARE(boxes.count(), 1);  // the opening box names her card
        QVERIFY2(boxes.last().text.contains(QStringLiteral("Bob: is played on Links, which has no ladies' pars")),
                 qPrintable(boxes.last().text));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Ann"));
        QCOMPARE(w->lblCoursePar[0]->text(), QStringLiteral("4"));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Bob"));
        QCOMPARE(boxes.count(), 1);
        for (int i = 0; i < 18; ++i) {
            QCOMPARE(w->lblCoursePar[i]->text(), QString());
            QCOMPARE(w->lblHdcp[i]->text(), QString());
        }
        QCOMPARE(w->lblCourseParTotal->text(), QString());
        w->txtScore[0]->setFocus();
        test::TypeKeys(QString(18, QLatin1Char('5')));
        QCOMPARE(w->lblScoreTotal->text(), QStringLiteral(" 90"));
        QVERIFY(!w->lblNet->isVisible());
        QCOMPARE(w->lblStablefordGrossScore[0]->text(), QString());
        QCOMPARE(w->lblStablefordGrossScoreTotal->text(), QString());
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY(!w->cmdSave->isEnabled());
        for (const QString& text : boxes.texts())
            QVERIFY2(!text.contains(QStringLiteral("Unexpected error")), qPrintable(text));
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("GrossScoreTotal")).toInt(), 90);
        QVERIFY(cardValue(db, QStringLiteral("Bob"), QStringLiteral("StablefordGrossTotal")).isNull());
        QCOMPARE(w->lblStablefordGrossScoreTotal->text(), QString());
        // Back on a man's card, his pars show again.
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Ann"));
        QCOMPARE(w->lblCourseParTotal->text(), QStringLiteral(" 72"));
        // Her blank scorecard prints, without handicap strokes; the box names her card again.
        db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                               "StartHoleNumber) VALUES ('Open', 1, 1, '09:00', 1), ('Open', 1, 2, '09:10', 1)"));
        boxes.clear();
        const std::vector<ReportOutput> shown = printBlankScorecards(w);
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith(QStringLiteral("Every scorecard is printed, but")), qPrintable(boxes.last().text));
        QCOMPARE(int(shown.size()), 1);
        QVERIFY(shown.front().text().contains(QStringLiteral("Bob")));
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("Hole1HdcpStrokes")).toString(), QString());
        closeScreen(w);
    }

    // A "None" card plays off 0, and its save leaves the golfer's index as it was typed.
    void aNoneCardKeepsTheIndex()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'None', Handicap = 12.4 WHERE GolfersName = 'Cy'"));
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        w->txtScore[0]->setFocus();
        test::TypeKeys(QString(18, QLatin1Char('4')));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("AdjCourseHandicap")).toInt(), 0);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("NetScoreTotal")).toInt(), 72);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Handicap FROM tblPlayer WHERE GolfersName = 'Cy'")).toDouble(), 12.4);
        closeScreen(w);
    }

    void worstHolesCardCutToTwicePar()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Worst Holes', Handicap = 0 WHERE GolfersName = 'Cy'"));
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        QCOMPARE(w->lblHdcpMethod->text(), QStringLiteral("Worst Holes"));
        w->txtScore[0]->setFocus();
        // Hole 3 (par 3) typed 9: cut to 6, so the gross is 74 (half a hole and -1: 2 strokes).
        test::TypeKeys(QStringLiteral("449") + QString(15, QLatin1Char('4')));
        QVERIFY(!w->lblNet->isVisible());  // a one-day card shows no net until it is saved
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QString::fromLatin1(kTwiceParMessage)});
        QCOMPARE(boxes.last().title, QStringLiteral("Scoring"));
        QCOMPARE(w->txtScore[2]->text(), QStringLiteral("6"));
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("Hole3Score")).toInt(), 6);
        QCOMPARE(cardValue(db, QStringLiteral("Cy"), QStringLiteral("AdjCourseHandicap")).toInt(), 2);
        QCOMPARE(w->lblAdjCourseHdcp->text(), QStringLiteral(" 2"));
        QVERIFY(w->lblNet->isVisible());
        QCOMPARE(w->lblNetScore[0]->text(), QStringLiteral("3"));  // index 1 gets one of the two strokes
        closeScreen(w);
    }

    void blankScorecards()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 0"));
        QTest::mouseClick(w->cmdPrintScorecards, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                    "There are no Pairings set up for this round, which are required for this report.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Schedule"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1 WHERE GolfersName <> 'Cy'"));
        db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                               "StartHoleNumber) VALUES ('Open', 1, 1, NULL, 1)"));
        boxes.clear();
        QTest::mouseClick(w->cmdPrintScorecards, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Printing Scorecard"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("No tee times to have been set up for this round")));
        QVERIFY(w->cmdPrintScorecards->isVisible());
        QCOMPARE(w->lblHelp->text(), QStringLiteral("F1 = HELP"));

        db.exec(QStringLiteral("UPDATE tblTeeTimes SET StartTime = '09:00'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 20 WHERE GolfersName = 'Ann'"));
        boxes.clear();
        std::vector<ReportOutput> shown = printBlankScorecards(w);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(int(shown.size()), 1);
        const QString text = shown.front().text();
        QVERIFY(text.contains(QStringLiteral("Ann")));
        QVERIFY(text.contains(QStringLiteral("Cy")));  // every card of the round
        // A card names its tee time where the golfer's pairing has one, and nothing where not.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Ann "))) QVERIFY2(line.contains(QStringLiteral("Tee time 09:00 AM, hole 1")), qPrintable(line));
            if (line.startsWith(QLatin1String("Cy "))) QVERIFY2(!line.contains(QStringLiteral("Tee time")), qPrintable(line));
        }
        QCOMPARE(shown.front().title(), QStringLiteral("Blank Scorecards - Round 1"));
        QVERIFY(text.contains(QStringLiteral("**")));
        QCOMPARE(cardValue(db, QStringLiteral("Ann"), QStringLiteral("Hole1HdcpStrokes")).toString(), QStringLiteral("**"));
        QCOMPARE(cardValue(db, QStringLiteral("Ann"), QStringLiteral("Hole18HdcpStrokes")).toString(), QStringLiteral("*"));
        const QString pdf = db.appFolder() + QStringLiteral("cards.pdf");
        shown.front().writePdf(pdf);
        QVERIFY(QFileInfo(pdf).size() > 0);

        // A second print writes the marks afresh from the handicaps of the moment.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 0 WHERE GolfersName = 'Ann'"));
        shown = printBlankScorecards(w);
        QCOMPARE(cardValue(db, QStringLiteral("Ann"), QStringLiteral("Hole1HdcpStrokes")).toString(), QString());
        for (const QString& line : shown.front().text().split(QLatin1Char('\n')))  // a handicap of 0 is printed
            if (line.startsWith(QLatin1String("Ann "))) QVERIFY2(line.trimmed().endsWith(QStringLiteral("Course handicap 0")), qPrintable(line));

        // A card that cannot be worked out (Bob has no tee) prints too, without a handicap or
        // strokes, and is named after the preview; the print changes no figure.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 20 WHERE GolfersName = 'Ann'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL, CourseHandicap = NULL, AdjCourseHandicap = "
                               "NULL WHERE GolfersName = 'Bob' AND RoundNumber = 1"));
        boxes.clear();
        shown = printBlankScorecards(w);
        QCOMPARE(int(shown.size()), 1);
        QVERIFY(shown.front().text().contains(QStringLiteral("Bob")));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                    "Every scorecard is printed, but this card could not be worked out, and it has no "
                                    "handicaps and no net figures until what it lacks is put right:\n\rRound 1, Bob: has "
                                    "no tee; choose one in the Tee Color box of the Golfers screen for round 1.")});
        for (const QString& line : shown.front().text().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Bob "))) QVERIFY2(!line.contains(QStringLiteral("handicap")), qPrintable(line));
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("Hole1HdcpStrokes")).toString(), QString());
        QCOMPARE(cardValue(db, QStringLiteral("Ann"), QStringLiteral("AdjCourseHandicap")).toInt(), 20);
        closeScreen(w);
    }

    // Every card prints whole on one page, its captions whole, however long the names on it:
    // each page holds as many card headings as Net rows, and the Par row carries Out and In.
    void blankScorecardsPrintWholeCards_data()
    {
        QTest::addColumn<QString>("tournament");
        QTest::addColumn<QString>("course");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("cardsAPage");  // 0: whatever fits
        QTest::newRow("short names, four a page") << "Spring Medal" << "Links" << 17 << 4;
        QTest::newRow("longest names in capitals")
            << "WEDNESDAY SENIORS CLUB CHAMPIONSHIP 2027" << QString(45, QLatin1Char('W')) << 22 << 0;
    }
    void blankScorecardsPrintWholeCards()
    {
        QFETCH(QString, tournament);
        QFETCH(QString, course);
        QFETCH(int, nameLength);
        QFETCH(int, cardsAPage);
        test::TestDatabase db;
        db.addCourse(course);
        db.addTournament(tournament, course, 1);
        const int cards = 14;
        QStringList names;
        for (int g = 0; g < cards; ++g) {
            // "GOLFER A, WWWW...": capitals of the full length, each name its own.
            QString name = QStringLiteral("GOLFER %1, ").arg(QChar(u'A' + g));
            name += QString(nameLength - name.size(), QLatin1Char('W'));
            names << name;
            db.addGolfer(tournament, name, 1, QStringLiteral("Mens"), 18.0);
        }
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1 + rowid % 4, AdjCourseHandicap = 18"));
        for (int slot = 1; slot <= 4; ++slot)
            db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                                   "StartHoleNumber) VALUES (?, 1, ?, '09:00', 10)"),
                    {tournament, slot});
        ContextOf(db, tournament, 1).LoadRoundSettings(1);
        test::MsgBoxRecorder boxes;
        frmNetScore* w = openGolferCards();
        const std::vector<ReportOutput> shown = printBlankScorecards(w);
        closeScreen(w);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(int(shown.size()), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        shown.front().writePdf(pdf);
        const QStringList pages = test::pdfPages(pdf);
        QVERIFY(!pages.isEmpty());
        static const QRegularExpression row(QStringLiteral("^\\s*(Hole|Par|Handicap|Strokes|Score|Net)\\b"),
                                            QRegularExpression::MultilineOption);
        static const QRegularExpression parRow(QStringLiteral("^\\s*Par\\s.*\\b36\\s+4\\s.*\\b36\\s+72\\s*$"));
        int printed = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString& page = pages.at(p);
            QMap<QString, int> captions;
            for (auto it = row.globalMatch(page); it.hasNext();) ++captions[it.next().captured(1)];
            int headings = 0;
            for (const QString& name : names) headings += page.count(name);
            // Each card on the page has its heading and all six rows, every caption whole.
            for (const char* caption : {"Hole", "Par", "Handicap", "Strokes", "Score", "Net"})
                QVERIFY2(captions.value(QString::fromLatin1(caption)) == headings,
                         qPrintable(QStringLiteral("page %1, %2:\n%3").arg(p + 1).arg(caption, page)));
            for (const QString& line : page.split(QLatin1Char('\n')))
                if (line.trimmed().startsWith(QLatin1String("Par ")))
                    QVERIFY2(parRow.match(line).hasMatch(), qPrintable(line));  // Out 36, In 36, Total 72
            if (cardsAPage > 0 && p + 1 < pages.size()) QCOMPARE(headings, cardsAPage);
            printed += headings;
        }
        QCOMPARE(printed, cards);
        // Below the last card the page is blank to its foot: no edge of the card that starts the
        // next page shows at the foot of this one (pages of 8.5 inches drawn at 100 dots an inch,
        // the body ending half an inch above the foot).
        for (int p = 1; p <= pages.size(); ++p) {
            const QString image = dir.filePath(QStringLiteral("page-%1").arg(p));
            QProcess render;
            render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                                     QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                                     QString::number(p), QStringLiteral("-singlefile"), pdf, image});
            QVERIFY(render.waitForFinished(30000) && render.exitCode() == 0);
            const QImage page(image + QStringLiteral(".pgm"));
            QCOMPARE(page.height(), 850);
            for (int y = 796; y < 801; ++y)
                for (int x = 0; x < page.width(); ++x)
                    QVERIFY2(qGray(page.pixel(x, y)) > 240, qPrintable(QStringLiteral("page %1: a mark at %2,%3").arg(p).arg(x).arg(y)));
        }
    }

    // In a one-ball round a blank scorecard is printed for each team with members, never for a
    // team that has none.
    void blankTeamScorecardsOfTeamsWithMembers()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble', "
                               "GolfersPerGroup = 2, GolfersPerTeam = 2 WHERE Round = 1"));
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', 1, 4, 'Team 04')"));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, 4)"));
        db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                               "StartHoleNumber) VALUES ('Open', 1, 1, '09:00', 1)"));
        Context().LoadRoundSettings(1);
        test::MsgBoxRecorder boxes;
        frmNetScore* w = frmNetScore::Open();
        w->SetUpTeams();
        w->show();
        const std::vector<ReportOutput> shown = printBlankScorecards(w);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(int(shown.size()), 1);
        const QString text = shown.front().text();
        QVERIFY(text.contains(QStringLiteral("Team 01")));
        QVERIFY2(!text.contains(QStringLiteral("Team 04")), qPrintable(text));
        closeScreen(w);
    }
};

// The main window's Scorecards tile with its gate, and Tools, Recalculate Scores.
class ScorecardsFromMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { delete frmNetScore::instance(); }

    void scorecardGate()
    {
        test::TestDatabase db;
        setUp(db);
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QTest::mouseClick(main.cmdShowScores, Qt::LeftButton);
        frmNetScore* w = frmNetScore::instance();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(main.isHidden());
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Cy"));
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);  // "&Close"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmNetScore::instance());
        QVERIFY(!main.isHidden());

        // A one-ball round without teams with members: the message, and no scorecards.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1 WHERE Round = 1"));
        Context().LoadRoundSettings(1);
        db.exec(QStringLiteral("UPDATE tblTeam SET NumOfMembers = 0"));
        main.mnuEditScores->trigger();
        QVERIFY(!frmNetScore::instance());
        QCOMPARE(boxes.texts().value(0), QStringLiteral("You must set up teams for round 1 first."));

        db.exec(QStringLiteral("DELETE FROM tblPlayer"));
        boxes.clear();
        main.mnuEditScores->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("You must add golfers to the tournament first")});
        QCOMPARE(boxes.last().title, QStringLiteral("Scoring"));
    }

    // Golfers whose cards were lost (a database rescued from damage): the screen says in a
    // sentence that the round has no cards and does not open; the round spinner does not move to
    // such a round, and the card shown stays.
    void roundWithoutCards()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("DELETE FROM tblRoundScores WHERE RoundNumber = 2"));
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        QTest::mouseClick(main.cmdShowScores, Qt::LeftButton);
        frmNetScore* w = frmNetScore::instance();
        QVERIFY(w && w->isVisible());
        QVERIFY(boxes.empty());
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);  // Ann
        QTest::mouseClick(w->spnRound->upButton(), Qt::LeftButton);
        const auto noCards = [](int round) {
            return QStringLiteral("Round %1 has no scorecards: none of the tournament's golfers has a card for this "
                                  "round. A golfer's cards are made when the golfer is added to the tournament; where "
                                  "they were lost, as in a database rescued from damage, delete the golfer on the "
                                  "Golfers screen and add the golfer again, or restore a backup.")
                .arg(round);
        };
        QCOMPARE(boxes.texts(), QStringList{noCards(2)});
        QCOMPARE(boxes.last().title, QStringLiteral("Scoring"));
        QCOMPARE(Msg::icon(boxes.last().style), Msg::Exclamation);
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 1"));
        QCOMPARE(Context().CurrentRound, short(1));
        QCOMPARE(w->lblGolfer->text(), QStringLiteral("Ann"));
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);  // "&Close"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.isVisible());

        db.exec(QStringLiteral("DELETE FROM tblRoundScores"));
        boxes.clear();
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::mouseClick(main.cmdShowScores, Qt::LeftButton);
            QCOMPARE(boxes.texts(), QStringList{noCards(1)});
            boxes.clear();
            QVERIFY(main.isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frmNetScore::instance());
            for (QWidget* top : QApplication::topLevelWidgets())
                QVERIFY(!top->isVisible() || top->windowTitle() != QLatin1String("Scorecard"));
        }
    }

    // What an earlier build left when the program ended between the Tournament Editor's Save
    // that raised the rounds from 2 to 4 and its Close: the tournament's count raised, the
    // settings row (the main window's count) still at 2, rounds 3 and 4 without their settings,
    // their cards as made, 0/0 (a golfer without an index too). Recalculate Scores gives the rounds
    // their settings and works every card out; the card that cannot be is emptied and named.
    void recalculateAfterAnEndBetweenSaveAndClose()
    {
        test::TestDatabase db;
        setUp(db);
        db.addGolfer(kOpen, QStringLiteral("Dee"), 2, QStringLiteral("Mens"), 10.0);
        db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = 'Dee'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = NULL, AdjCourseHandicap = NULL WHERE "
                               "GolfersName = 'Dee'"));
        db.exec(QStringLiteral("UPDATE tblTournament SET NumOfRounds = 4"));
        db.exec(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, TeeColour, Skins) "
                               "SELECT TournamentName, GolfersName, 3, TeeColour, Skins FROM tblRoundScores WHERE RoundNumber = 2 "
                               "UNION ALL SELECT TournamentName, GolfersName, 4, TeeColour, Skins FROM tblRoundScores "
                               "WHERE RoundNumber = 2"));
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"),
                          QStringLiteral("RoundNumber > 2 AND CourseHandicap = 0 AND AdjCourseHandicap = 0")),
                 8);
        QCOMPARE(db.scalar(QStringLiteral("SELECT NumOfRounds FROM tblProgramINI")).toInt(), 2);
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        main.mnuToolsTeamScores->trigger();
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Scores have been recalculated, but these cards could not be worked out, and "
                                            "they have no handicaps and no net figures until what they lack is put "
                                            "right:\n\rRounds 1, 2, 3 and 4, 4 cards (Dee): has no handicap; enter it in "
                                            "the Index box of the Golfers screen.")});
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(Round || ':' || CourseName, ' ') FROM (SELECT * FROM "
                                          "tblTournamentScoring ORDER BY Round)"))
                     .toString(),
                 QStringLiteral("1:Links 2:Links 3:Links 4:Links"));
        for (int round : {3, 4}) {
            for (const QString& golfer : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}) {
                QVERIFY(!cardValue(db, golfer, QStringLiteral("AdjCourseHandicap"), round).isNull());
                QCOMPARE(cardValue(db, golfer, QStringLiteral("AdjCourseHandicap"), round),
                         cardValue(db, golfer, QStringLiteral("AdjCourseHandicap"), 1));
            }
            QVERIFY(cardValue(db, QStringLiteral("Dee"), QStringLiteral("CourseHandicap"), round).isNull());
            QVERIFY(cardValue(db, QStringLiteral("Dee"), QStringLiteral("AdjCourseHandicap"), round).isNull());
        }
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("AdjCourseHandicap"), 4).toInt(), 20);
        QCOMPARE(Context().CurrentRound, short(1));
    }

    void recalculateScores()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole1Score = 5, Hole2Score = 5"));
        // Round 2 without its settings, as a program ended between the editor's Save and its Close
        // leaves it: the run gives it its settings and works it out too.
        db.exec(QStringLiteral("DELETE FROM tblTournamentScoring WHERE Round = 2"));
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        QVERIFY(main.mnuToolsTeamScores->isEnabled());
        main.mnuToolsTeamScores->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Scores have been recalculated")});
        QCOMPARE(db.scalar(QStringLiteral("SELECT CourseName FROM tblTournamentScoring WHERE Round = 2")).toString(),
                 QStringLiteral("Links"));
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("AdjCourseHandicap"), 2).toInt(), 20);
        QCOMPARE(boxes.last().title, QStringLiteral("Recalculate Scores"));
        QCOMPARE(cardValue(db, QStringLiteral("Ann"), QStringLiteral("GrossScoreTotal"), 2).toInt(), 10);
        QCOMPARE(cardValue(db, QStringLiteral("Bob"), QStringLiteral("AdjCourseHandicap")).toInt(), 20);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores")).toInt(), 10);
        QCOMPARE(Context().CurrentRound, short(1));

        // A card that cannot be recalculated is named in the one box at the end.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = 'Bob' AND RoundNumber = 2"));
        boxes.clear();
        main.mnuToolsTeamScores->trigger();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("Round 2, Bob: has no tee; choose one in the Tee Color box of "
                                                           "the Golfers screen for round 2.")),
                 qPrintable(boxes.last().text));
        QVERIFY(main.isVisible());

        // Complete Peoria cards waiting for their Peoria holes are told after the run is said done.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Four'"));
        db.exec(QStringLiteral("UPDATE tblTournament SET PeoriaHH1 = NULL"));
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Peoria' WHERE GolfersName = 'Ann'"));
        for (int h = 1; h <= 18; ++h)
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole%1Score = 5 WHERE GolfersName = 'Ann' AND RoundNumber = 1")
                        .arg(h));
        boxes.clear();
        main.mnuToolsTeamScores->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                    "Scores have been recalculated.\n\r1 complete Peoria card has no handicap and no net "
                                    "until the Peoria holes are filled in correctly in the Tournament Editor screen; once "
                                    "they are, the cards are worked out again.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Recalculate Scores"));
    }
};

QUILLMERE_TEST(ScorecardScreenTest)
QUILLMERE_TEST(ScorecardsFromMainWindowTest)

#include "frmnetscore_test.moc"
