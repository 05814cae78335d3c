// The tournament editor driven as a person would: typing, clicking, answering the
// boxes; then what the window shows, what the context holds and what is stored.
#include "platform/datacombo.h"
#include "platform/help.h"
#include "faults.h"
#include "platform/updown.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "scoredteamfixture.h"
#include "shell/teamscoring.h"
#include "shell/scoredrounds.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmtournament.h"
#include "shell/mainwindowlink.h"
#include "tournaments/tournamentrules.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

// The main window as the editor sees it.
class FakeMainWindow : public MainWindowLink {
public:
    FakeMainWindow() { SetMainWindowLink(this); }
    ~FakeMainWindow() override { SetMainWindowLink(nullptr); }
    void SetTournamentItemsEnabled(bool enabled) override { items << enabled; }
    // As the main window shows it: a blank, then the name.
    void ShowCurrentTournament(const QString& name) override { label.setText(QLatin1Char(' ') + name); }
    void ShowAgain() override { ++shown; }

    QLabel label;
    QList<bool> items;  // each switch of the 14 items
    int shown = 0;
};

// Opens the editor on the test database and removes it at the end of the test.
class Editor {
public:
    explicit Editor(const QString& current = QStringLiteral("NoTournaments"), short round = 1)
    {
        Context().Reset();
        Context().CurrentTournament = current;
        Context().CurrentRound = round;
        w = frmTournament::Open();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) qWarning("the editor did not become active");
    }
    ~Editor() { delete frmTournament::instance(); }
    frmTournament* operator->() const { return w; }

    frmTournament* w;
};

void typeInto(QLineEdit* box, const QString& text, bool replace = true)
{
    box->setFocus();
    if (replace) box->selectAll();
    QTest::keyClicks(box, text);
}

// Opens the list and clicks the item.
void choose(QComboBox* combo, const QString& text)
{
    const int row = combo->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(row, combo->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), text);
}

void click(QAbstractButton* b)
{
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
}

bool browsing(frmTournament* w)
{
    return !w->editing() && w->cmdCancel->text() == QLatin1String("&Close") && !w->cmdSave->isEnabled() &&
           w->cmdAdd->isEnabled() && w->cmdDelete->isEnabled() && w->cmdFind->isEnabled();
}

const QString kAreYouSure = QStringLiteral("Are You Sure ?");

}  // namespace

class TournamentEditorTest : public QObject {
    Q_OBJECT
private slots:
    // A save works the rounds out as the program does.
    void initTestCase() { SetRoundWorkStep(&WorkOutRounds); }
    void cleanupTestCase() { SetRoundWorkStep({}); }
    void cleanup() { delete frmTournament::instance(); }

    // F1 anywhere on the editor opens the page on setting up a tournament, and types nothing.
    void f1OpensTheTournamentTopic()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        test::HelpRecorder help;
        InstallHelpKey();
        Editor w(QStringLiteral("Club Cup"));
        for (QWidget* box : std::initializer_list<QWidget*>{w->txtTournamentName, w->txtHdcpPercent, w->cmdFind}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_F1);
            QCOMPARE(help.last().kind, HelpRequest::Topic);
            QCOMPARE(help.last().topic, 80);
        }
        QCOMPARE(help.count(), 3);
        QVERIFY(!w->editing());
        QVERIFY(boxes.empty());
    }

    // The first tournament of a new database: the editor opens adding; Save writes the
    // tournament and its round-1 row; Close makes it current everywhere.
    void firstTournamentSavedAndCommitted()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        Editor w;
        QVERIFY(w->AddingTournament);
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(w->cmdCancel->text(), QStringLiteral("&Cancel"));
        for (QPushButton* b : {w->cmdPrevious, w->cmdNext, w->cmdAdd, w->cmdDelete, w->cmdFind}) QVERIFY(!b->isEnabled());
        QVERIFY(!w->txtCallawayHH[0]->isVisible() && !w->txtPeoriaHH[0]->isVisible());
        QCOMPARE(w->lblCurrentFilght->text(), QStringLiteral("One Flight Only"));

        typeInto(w->txtTournamentName, "Spring Open");
        choose(w->cmbCourseName, "Oak Hill");
        click(w->cmdSave);
        QVERIFY(boxes.empty());
        QVERIFY(browsing(w.w));
        QVERIFY(!w->AddingTournament);
        QCOMPARE(w->TournamentCount, 1);
        QVERIFY(!w->cmdNext->isEnabled() && !w->cmdPrevious->isEnabled());
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Spring Open"));
        QCOMPARE(db.count("tblTournament", "TournamentName = 'Spring Open' AND NumOfRounds = 1"), 1);
        QCOMPARE(db.count("tblTournamentScoring",
                          "TournamentName = 'Spring Open' AND Round = 1 AND CourseName = 'Oak Hill' AND Scramble = 0"),
                 1);
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("NoTournaments"));

        click(w->cmdCancel);  // reads "&Close"
        QTRY_VERIFY(!frmTournament::instance());
        QCOMPARE(db.count("tblProgramINI", "LastTournament = 'Spring Open' AND CourseName = 'Oak Hill' AND Round = 1"),
                 1);
        QCOMPARE(main.label.text(), QStringLiteral(" Spring Open"));
        QCOMPARE(main.items, QList<bool>{true});
        QCOMPARE(main.shown, 1);
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Oak Hill"));
        QCOMPARE(Context().CurrentRound, short(1));

        // Opened again: a new window, browsing the current tournament.
        frmTournament* again = frmTournament::Open();
        QVERIFY(browsing(again));
        QCOMPARE(again->txtTournamentName->text(), QStringLiteral("Spring Open"));
        QCOMPARE(again->cmbCourseName->currentText(), QStringLiteral("Oak Hill"));
        QVERIFY(again->txtCallawayHH[0]->isVisibleTo(again) && !again->txtPeoriaHH[0]->isVisibleTo(again));
        QCOMPARE(again->lblCurrentFilght->text(), QStringLiteral(" One Flight Only"));
    }

    // A one-ball method with differing sizes: the pairing size follows the team size.
    void oneBallCorrection()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill");
        test::MsgBoxRecorder boxes;
        Editor w("Summer Cup");
        QCOMPARE(w->lblGolfersPerTeam->text(), QStringLiteral(" 4"));
        choose(w->cmbSelectTeamScoring, "Greensomes");
        QVERIFY(w->editing());
        click(w->spnGolfersPerGroup->downButton());
        QCOMPARE(w->lblGolfersPerGroup->text(), QStringLiteral(" 3"));
        click(w->cmdSave);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QLatin1String(kPairingSizeCorrected));
        QCOMPARE(boxes.last().title, QStringLiteral("Saving Tournament Information"));
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(w->lblGolfersPerGroup->text(), QStringLiteral(" 4"));
        QCOMPARE(db.count("tblTournamentScoring", "Round = 1 AND GolfersPerGroup = 4 AND GolfersPerTeam = 4 AND "
                                                  "Scramble = 1 AND TeamScoringMethod = 'Greensomes'"),
                 1);
        QVERIFY(Context().Scramble);

        // Back to a method of several balls: the flag goes, the sizes stay as entered.
        choose(w->cmbSelectTeamScoring, "Best 2 Balls");
        click(w->spnGolfersPerGroup->downButton());
        click(w->cmdSave);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(db.count("tblTournamentScoring", "Round = 1 AND GolfersPerGroup = 3 AND Scramble = 0"), 1);
        QVERIFY(!Context().Scramble);
        QVERIFY(!w->chkScramble->isChecked());
    }

    // Round 1's typed one-ball team scores are not thrown away unasked: Save asks first, and No
    // keeps the method and the scores. Round 1 made one-ball has
    // its team cards, worked out from the golfers', emptied, and the save says so.
    void teamScoresOfAChangedMethod_data()
    {
        test::MethodChangeCase::addColumns();
        const QString asked = QStringLiteral("Scores have already been entered for the teams of round 1, each of which "
                                             "plays one ball.  With \"No Team Scoring\" the team cards are worked out "
                                             "from the golfers' cards, and the team scores typed in are lost.\n\rDo "
                                             "you want to go on?");
        QTest::newRow("typed scores, No") << "Scramble" << "No Team Scoring" << int(Msg::No) << "Scramble" << 72
                                          << QStringList{asked};
        QTest::newRow("typed scores, Yes") << "Scramble" << "No Team Scoring" << int(Msg::Yes) << "No Team Scoring" << 0
                                           << QStringList{asked};
        QTest::newRow("a card of the golfers' becomes one-ball") << "Best 2 Balls" << "Greensomes" << int(Msg::Yes)
                                                                 << "Greensomes" << 0
                                                                 << QStringList{TeamCardsEmptiedMessage(1)};
    }
    void teamScoresOfAChangedMethod()
    {
        const test::MethodChangeCase c = test::MethodChangeCase::fetch();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill");
        test::AddScoredTeam(db, QStringLiteral("Summer Cup"), 1, c.before);
        test::MsgBoxRecorder boxes({c.answer});
        Editor w("Summer Cup");
        choose(w->cmbSelectTeamScoring, c.picked);
        click(w->cmdSave);
        QCOMPARE(boxes.texts(), c.told);
        if (c.asked()) {
            QCOMPARE(boxes.calls.first().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
            QCOMPARE(boxes.calls.first().title, QStringLiteral("Tournament Editor"));
        }
        QVERIFY(browsing(w.w));
        QCOMPARE(w->cmbSelectTeamScoring->currentText(), c.stored);
        QCOMPARE(db.scalar("SELECT TeamScoringMethod FROM tblTournamentScoring").toString(), c.stored);
        QCOMPARE(db.scalar("SELECT Scramble FROM tblTournamentScoring").toInt(), IsOneBallMethod(c.stored) ? 1 : 0);
        QCOMPARE(test::TeamCardOf(db, 1), test::TeamCard(c.teamTotal));
    }

    // Handicaps typed for the teams of a one-ball round are not dropped unasked either: the
    // question names each team with its typed handicap (briefly when there are many), also when
    // no team score was typed; No keeps the method and every typed handicap, Yes has the teams
    // play off their members' average.
    void typedTeamHandicapsOfAChangedMethod_data()
    {
        test::TypedHandicapCase::addColumns();
        test::TypedHandicapCase::addRows(QStringLiteral("Scramble"));
    }
    void typedTeamHandicapsOfAChangedMethod()
    {
        const test::TypedHandicapCase c = test::TypedHandicapCase::fetch();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill");
        c.addTeams(db, QStringLiteral("Summer Cup"), 1, QStringLiteral("Scramble"));
        test::MsgBoxRecorder boxes({c.answer});
        Editor w("Summer Cup");
        choose(w->cmbSelectTeamScoring, c.picked);
        click(w->cmdSave);
        QCOMPARE(boxes.texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question.arg(1)});
        if (!c.question.isEmpty()) {
            QCOMPARE(boxes.calls.first().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
            QCOMPARE(boxes.calls.first().title, QStringLiteral("Tournament Editor"));
        }
        QVERIFY(browsing(w.w));
        QCOMPARE(w->cmbSelectTeamScoring->currentText(), c.stored);
        c.checkStored(db, QStringLiteral("Summer Cup"), 1);
    }

    // Raising the rounds gives the golfers their cards; lowering deletes nothing.
    void raisingAndLoweringRounds()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill", 2);
        for (int i = 1; i <= 10; ++i) db.addGolfer("Summer Cup", QStringLiteral("Golfer %1").arg(i), 2);
        test::MsgBoxRecorder boxes;
        Editor w("Summer Cup", 2);
        QCOMPARE(Context().NumOfRounds, short(2));
        QVERIFY(w->cmdTournamentRound->isEnabled());
        click(w->spnNumOfRounds->upButton());
        click(w->spnNumOfRounds->upButton());
        QCOMPARE(w->lblNumOfRounds->text(), QStringLiteral(" 4"));
        click(w->cmdSave);
        QVERIFY(boxes.empty());
        QCOMPARE(db.count("tblRoundScores", "RoundNumber IN (3, 4)"), 20);
        QCOMPARE(Context().NumOfRounds, short(4));
        QCOMPARE(Context().CurrentRound, short(2));

        Context().CurrentRound = 3;
        for (int i = 0; i < 3; ++i) click(w->spnNumOfRounds->downButton());
        QCOMPARE(w->lblNumOfRounds->text(), QStringLiteral(" 1"));
        click(w->spnNumOfRounds->upButton());
        click(w->cmdSave);
        QCOMPARE(db.count("tblRoundScores"), 40);
        QCOMPARE(db.scalar("SELECT NumOfRounds FROM tblTournament").toInt(), 2);
        QCOMPARE(Context().CurrentRound, short(2));
        QVERIFY(w->cmdTournamentRound->isEnabled());
    }

    // Rounds added after the golfers were entered, under the slope method: each new card takes
    // the tee and skins choice of the golfer's latest round, and the Save that adds the round
    // gives it its settings and works its cards out, in its own transaction: what a program ended
    // between Save and Close leaves is whole (a card of a golfer without an index empty and
    // named, never 0). Close then adds and changes nothing.
    void roundsAddedGetTheirTeesAndHandicaps()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.exec("UPDATE tblTeeColour SET MensSlope = 140 WHERE TeeNumber = 'Three'");
        db.addTournament("Summer Cup", "Oak Hill", 2);
        db.addGolfer("Summer Cup", "Ann", 2, "Mens", 10.0);
        db.addGolfer("Summer Cup", "Bob", 2, "Mens", 10.0);
        db.addGolfer("Summer Cup", "Cy", 2, "Mens", 10.0);
        db.exec("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = 'Cy'");
        db.exec("UPDATE tblRoundScores SET CourseHandicap = NULL, AdjCourseHandicap = NULL WHERE GolfersName = 'Cy'");
        // Ann changed tees and skins after round 1: the new card takes round 2's, not round 1's.
        db.exec("UPDATE tblRoundScores SET TeeColour = 'Two', Skins = 'Gross' WHERE GolfersName = 'Ann' AND RoundNumber = 1");
        db.exec("UPDATE tblRoundScores SET TeeColour = 'Three', Skins = 'Net' WHERE GolfersName = 'Ann' AND RoundNumber = 2");
        SetRoundWorkStep(&WorkOutRounds);
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        const QString card = QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?");
        const auto roundsWorkedOut = [&] {
            QCOMPARE(db.count("tblTournamentScoring", "Round IN (3, 4) AND CourseName = 'Oak Hill'"), 2);
            for (int round : {3, 4}) {
                for (const QString& golfer : {QStringLiteral("Ann"), QStringLiteral("Bob")}) {
                    QCOMPARE(db.scalar(card.arg("TeeColour"), {golfer, round}), db.scalar(card.arg("TeeColour"), {golfer, 2}));
                    QCOMPARE(db.scalar(card.arg("Skins"), {golfer, round}), db.scalar(card.arg("Skins"), {golfer, 2}));
                    QCOMPARE(db.scalar(card.arg("CourseHandicap"), {golfer, round}),
                             db.scalar(card.arg("CourseHandicap"), {golfer, 2}));
                    QCOMPARE(db.scalar(card.arg("AdjCourseHandicap"), {golfer, round}),
                             db.scalar(card.arg("AdjCourseHandicap"), {golfer, 2}));
                }
                QVERIFY(db.scalar(card.arg("CourseHandicap"), {QStringLiteral("Cy"), round}).isNull());
                QVERIFY(db.scalar(card.arg("AdjCourseHandicap"), {QStringLiteral("Cy"), round}).isNull());
            }
        };
        {
            Editor w("Summer Cup");
            click(w->spnNumOfRounds->upButton());
            click(w->spnNumOfRounds->upButton());
            click(w->cmdSave);
            // As a program ended here leaves the file.
            roundsWorkedOut();
            if (QTest::currentTestFailed()) return;
            QCOMPARE(boxes.texts(),
                     QStringList{"What you changed is saved, but these cards could not be worked out, and they have no "
                                 "handicaps and no net figures until what they lack is put right:\n\rRounds 1, 2, 3 and "
                                 "4, 4 cards (Cy): has no handicap; enter it in the Index box of the Golfers screen."});
            boxes.clear();
            click(w->cmdCancel);  // Close
        }
        SetRoundWorkStep({});
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        roundsWorkedOut();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(db.scalar(card.arg("TeeColour"), {QStringLiteral("Ann"), 3}).toString(), QStringLiteral("Three"));
        QCOMPARE(db.scalar(card.arg("Skins"), {QStringLiteral("Ann"), 3}).toString(), QStringLiteral("Net"));
        // Ann's tee plays longer: her handicap is her tee's, not the first tee of her sex.
        QCOMPARE(db.scalar(card.arg("CourseHandicap"), {QStringLiteral("Bob"), 3}).toInt(), 10);
        QVERIFY(db.scalar(card.arg("CourseHandicap"), {QStringLiteral("Ann"), 3}).toInt() > 10);
    }

    // A card that cannot be worked out (a card without a tee) never refuses the tournament's save:
    // the tournament is saved, every other card follows the new settings, and one box names the
    // card with what it lacks and the screen where it is put right.
    void aCardWithoutATeeDoesNotStopTheSave()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill", 2);
        db.addGolfer("Summer Cup", "Ann", 2, "Mens", 20.0);
        db.addGolfer("Summer Cup", "Bob", 2, "Mens", 20.0);
        db.exec("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = 'Bob' AND RoundNumber = 2");
        SetRoundWorkStep(&WorkOutRounds);
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        Editor w("Summer Cup");
        typeInto(w->txtHdcpPercent, QStringLiteral("50"));
        click(w->cmdSave);
        SetRoundWorkStep({});
        QCOMPARE(boxes.texts(),
                 QStringList{"What you changed is saved, but this card could not be worked out, and it has no handicaps "
                             "and no net figures until what it lacks is put right:\n\rRound 2, Bob: has no tee; choose one "
                             "in the Tee Color box of the Golfers screen for round 2."});
        QVERIFY(browsing(w.w));
        QCOMPARE(db.scalar("SELECT HandicapPercent FROM tblTournament").toInt(), 50);
        // Index 20 on slope 113, rating 72, par 72: course handicap 20, half of it 10.
        const QString card = QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?");
        QCOMPARE(db.scalar(card, {QStringLiteral("Ann"), 2}).toInt(), 10);
        QCOMPARE(db.scalar(card, {QStringLiteral("Bob"), 1}).toInt(), 10);
        QVERIFY(db.scalar(card, {QStringLiteral("Bob"), 2}).isNull());
    }

    // The checks before a save, in order, with their texts and where the focus goes;
    // a refused save writes nothing and keeps the edit state.
    void checksBeforeSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("course");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        const QString usga = "The USGA tie breaking method cannot be used when Stableford Scoring has been selected.";
        QTest::newRow("blank name, nothing else checked")
            << "  " << false << true << "USGA" << QStringList{"Tournament name must be entered"} << "txtTournamentName";
        QTest::newRow("existing name in other letters")
            << "summer CUP" << false << true << "USGA" << QStringList{"A tournament with this name already exists."}
            << "txtTournamentName";
        QTest::newRow("no course") << "Autumn" << false << false << "USGA"
                                   << QStringList{"Golf course name must be entered"} << "cmbCourseName";
        QTest::newRow("Stableford with USGA") << "Autumn" << true << true << "USGA" << QStringList{usga}
                                              << "cmbTieBreakMethod";
        QTest::newRow("no course and USGA: both, course first")
            << "Autumn" << false << true << "USGA" << QStringList{"Golf course name must be entered", usga}
            << "cmbTieBreakMethod";
    }
    void checksBeforeSave()
    {
        QFETCH(QString, name);
        QFETCH(bool, course);
        QFETCH(bool, stableford);
        QFETCH(QString, tieBreak);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill");
        test::MsgBoxRecorder boxes;
        Editor w("Summer Cup");
        click(w->cmdAdd);
        QVERIFY(w->AddingTournament);
        typeInto(w->txtTournamentName, name);
        if (course) choose(w->cmbCourseName, "Oak Hill");
        if (stableford) QTest::mouseClick(w->chkStableford, Qt::LeftButton);
        choose(w->cmbTieBreakMethod, tieBreak);
        click(w->cmdSave);
        QCOMPARE(boxes.texts(), messages);
        for (const MsgBoxCall& c : boxes.calls) {
            QCOMPARE(c.title, QStringLiteral("Tournament Editor"));
            QCOMPARE(c.style, Msg::Exclamation);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(w->editing());
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(db.count("tblTournament"), 1);
        QCOMPARE(db.count("tblTournamentScoring"), 1);
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Summer Cup"));
    }

    // Cancelling an add on an empty table closes the editor into the no-tournament state.
    void cancelAddWithoutTournaments_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("written");
        QTest::newRow("a current course") << "Oak Hill" << "NoCurrentCourse";
        QTest::newRow("no courses") << "NoCourses" << "NoCourses";
    }
    void cancelAddWithoutTournaments()
    {
        QFETCH(QString, course);
        QFETCH(QString, written);
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.exec("UPDATE tblProgramINI SET LastTournament = 'NoTournaments', CourseName = ?, Round = 3, "
                "TieBreakMethod = 'USGA'",
                {course});
        FakeMainWindow main;
        Editor w;
        Context().CurrentCourse = course;
        typeInto(w->txtTournamentName, "Half Typed");
        click(w->cmdCancel);  // reads "&Cancel"
        QTRY_VERIFY(!frmTournament::instance());
        QCOMPARE(main.items, QList<bool>{false});
        QCOMPARE(main.label.text(), QStringLiteral(" NoTournaments"));
        QCOMPARE(main.shown, 1);
        QCOMPARE(db.count("tblProgramINI", "LastTournament = 'NoTournaments' AND CourseName = ? AND Round = 3 AND "
                                           "TieBreakMethod = 'USGA'",
                          {written}),
                 1);
        QCOMPARE(db.count("tblTournament"), 0);
        QCOMPARE(db.count("tblTournamentScoring"), 0);
    }

    // When the settings row cannot be written, the main window and the context keep what the
    // row still holds, and the editor stays open.
    void cancelAddWithoutTournamentsFailing()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.exec("UPDATE tblProgramINI SET LastTournament = 'NoTournaments', CourseName = 'Oak Hill'");
        db.exec("CREATE TRIGGER keep BEFORE UPDATE ON tblProgramINI BEGIN SELECT RAISE(ABORT, 'refused'); END");
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        Editor w;
        Context().CurrentCourse = QStringLiteral("Oak Hill");
        typeInto(w->txtTournamentName, "Half Typed");
        click(w->cmdCancel);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unexpected error: refused")});
        QVERIFY(frmTournament::instance());
        QVERIFY(main.items.isEmpty());
        QCOMPARE(main.label.text(), QString());
        QCOMPARE(main.shown, 0);
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Oak Hill"));
        QCOMPARE(db.count("tblProgramINI", "CourseName = 'Oak Hill'"), 1);
    }

    // Cancelling an add with tournaments present returns to the one shown before.
    void cancelAddReturnsToTournament()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Alpha", "Oak Hill", 2);
        db.addTournament("Beta", "Oak Hill", 3);
        db.exec("UPDATE tblTournament SET TypeOfFlights = 1 WHERE TournamentName = 'Beta'");
        FakeMainWindow main;
        Editor w("Beta");
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Beta"));
        click(w->cmdAdd);
        QCOMPARE(Context().NumOfRounds, short(1));
        QCOMPARE(Context().TypeOfFlights, short(0));
        typeInto(w->txtTournamentName, "Gamma");
        click(w->cmdCancel);
        QVERIFY(frmTournament::instance());
        QVERIFY(browsing(w.w));
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Beta"));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Beta"));
        QCOMPARE(Context().NumOfRounds, short(3));
        QCOMPARE(Context().TypeOfFlights, short(1));
        QCOMPARE(w->lblCurrentFilght->text(), QStringLiteral(" Auto Flighted By Handicap"));
        QVERIFY(main.items.isEmpty());
        QCOMPARE(main.shown, 0);
        QCOMPARE(db.count("tblTournament"), 2);
    }

    // Delete asks first; confirmed, the tournament goes with every row that names it.
    void deleteAsksAndRemovesEverything()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Alpha", "Oak Hill", 2);
        db.addTournament("Beta", "Oak Hill", 1);
        db.addGolfer("Alpha", "Ann", 2);
        db.addGolfer("Beta", "Bob", 1);
        db.exec("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES ('Alpha', 'A', 3)");
        db.exec("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position) VALUES ('Alpha', 1, '1st')");
        test::MsgBoxRecorder boxes({Msg::Cancel, Msg::Ok});
        Editor w("Alpha");
        click(w->cmdDelete);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kAreYouSure);
        QCOMPARE(boxes.last().title, QStringLiteral("Delete Tournament"));
        QCOMPARE(boxes.last().style, Msg::OkCancel | Msg::DefaultButton2);
        QCOMPARE(db.count("tblTournament"), 2);

        click(w->cmdDelete);
        QCOMPARE(db.count("tblTournament", "TournamentName = 'Alpha'"), 0);
        for (const char* table : {"tblTournamentScoring", "tblPlayer", "tblRoundScores", "tblFlights", "tblPrizes"})
            QCOMPARE(db.count(table, "TournamentName = 'Alpha'"), 0);
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Beta'"), 1);
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Beta"));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Beta"));
        QCOMPARE(w->TournamentCount, 1);
        QVERIFY(browsing(w.w));

        // Deleting the only one starts an add.
        click(w->cmdDelete);
        QCOMPARE(db.count("tblTournament"), 0);
        QVERIFY(w->AddingTournament);
        QCOMPARE(w->tournamentNameTag, QStringLiteral("NoTournaments"));
    }

    // A tournament deleted behind the editor's back: Delete fails with "No current record.", the
    // editor keeps showing it and the context is left as it was.
    void deleteOfATournamentGoneMeanwhileFails()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Alpha", "Oak Hill", 1);
        db.addTournament("Beta", "Oak Hill", 1);
        test::MsgBoxRecorder boxes({Msg::Ok});
        Editor w("Alpha");
        db.exec("DELETE FROM tblTournament WHERE TournamentName = 'Alpha'");
        click(w->cmdDelete);
        QCOMPARE(boxes.texts(), (QStringList{kAreYouSure, "Unexpected error: No current record."}));
        QCOMPARE(boxes.last().title, QStringLiteral("Tournament Editor"));
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Alpha"));
        QCOMPARE(w->TournamentCount, 2);
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Alpha"));
        QCOMPARE(db.count("tblTournament", "TournamentName = 'Beta'"), 1);
    }

    // Next, Previous, Find and Select keep the shown tournament current.
    void movingKeepsTheContext()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addCourse("Pine Vale");
        db.addTournament("Alpha", "Oak Hill", 2);
        db.addTournament("Beta", "Pine Vale", 3);
        db.addTournament("Gamma", "Oak Hill", 1);
        test::BeepCounter beeps;
        Editor w("Beta", 2);
        QCOMPARE(Context().CurrentRound, short(2));  // Load leaves the round
        QVERIFY(w->cmdNext->isEnabled() && w->cmdPrevious->isEnabled());
        QCOMPARE(w->cmbCourseName->currentText(), QStringLiteral("Pine Vale"));
        click(w->cmdNext);
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Gamma"));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Gamma"));
        QCOMPARE(Context().CurrentRound, short(1));
        QCOMPARE(Context().NumOfRounds, short(1));
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->cmdTournamentRound->isEnabled());
        QCOMPARE(w->courseNameTag, QString());
        click(w->cmdPrevious);
        click(w->cmdPrevious);
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Alpha"));
        QVERIFY(!w->cmdPrevious->isEnabled());

        click(w->cmdFind);
        QVERIFY(w->frmSelect->isVisible());
        QVERIFY(!w->picTournament->isVisible());
        QVERIFY(!w->framGolfCourse->isEnabled());
        for (QPushButton* b : {w->cmdPrevious, w->cmdNext, w->cmdAdd, w->cmdDelete, w->cmdFind, w->cmdCancel})
            QVERIFY(!b->isEnabled());
        QCOMPARE(w->lstSelect->count(), 3);
        click(w->cmdSelect);  // nothing chosen: a beep
        QCOMPARE(beeps.count, 1);
        w->lstSelect->setFocus();
        QTest::keyClick(w->lstSelect, Qt::Key_A);  // typing does not start editing here
        QVERIFY(!w->editing());
        QTest::keyClick(w->lstSelect, Qt::Key_Delete);  // the Delete key does
        QVERIFY(w->editing());
        QVERIFY(w->cmdSave->isEnabled());
        const QListWidgetItem* beta = w->lstSelect->item(1);
        const QPoint at = w->lstSelect->visualItemRect(beta).center();
        QTest::mouseClick(w->lstSelect->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->lstSelect->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!w->frmSelect->isVisible());
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Beta"));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Beta"));
        QCOMPARE(Context().NumOfRounds, short(3));
        QVERIFY(browsing(w.w));
        QVERIFY(w->cmdNext->isEnabled() && w->cmdPrevious->isEnabled());

        click(w->cmdFind);
        click(w->cmdCancelFind);
        QVERIFY(browsing(w.w));
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Beta"));
        QVERIFY(w->picTournament->isVisible());

        // From the keyboard: Enter selects the chosen line, Escape cancels the frame.
        click(w->cmdFind);
        w->lstSelect->setFocus();
        w->lstSelect->setCurrentRow(2);
        QTest::keyClick(w->lstSelect, Qt::Key_Return);
        QVERIFY(!w->frmSelect->isVisible());
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Gamma"));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Gamma"));
        click(w->cmdFind);
        w->lstSelect->setFocus();
        QTest::keyClick(w->lstSelect, Qt::Key_Escape);
        QVERIFY(!w->frmSelect->isVisible());
        QVERIFY(browsing(w.w));
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Gamma"));
    }

    // Changing a tournament's course after golfers are in warns once, with help topic 100.
    void courseWarning()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addCourse("Pine Vale");
        db.addTournament("Alpha", "Oak Hill");
        db.addTournament("Beta", "Oak Hill");
        db.addGolfer("Alpha", "Ann");
        test::MsgBoxRecorder boxes;
        Editor w("Alpha");
        choose(w->cmbCourseName, "Pine Vale");
        QVERIFY(w->editing());
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith("Changing the golf course after adding golfers"));
        QCOMPARE(boxes.last().title, QStringLiteral("Tournament Editor"));
        QCOMPARE(boxes.last().helpTopic, 100);
        QVERIFY(boxes.last().style & Msg::HelpButton);
        choose(w->cmbCourseName, "Oak Hill");
        QCOMPARE(boxes.count(), 1);  // once until the next save or move
        click(w->cmdSave);
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Alpha' AND CourseName = 'Oak Hill'"), 1);
        choose(w->cmbCourseName, "Pine Vale");
        QCOMPARE(boxes.count(), 2);
        click(w->cmdCancel);  // cancels the edit
        QCOMPARE(w->cmbCourseName->currentText(), QStringLiteral("Oak Hill"));
        click(w->cmdNext);  // a tournament without golfers: no warning
        choose(w->cmbCourseName, "Pine Vale");
        QCOMPARE(boxes.count(), 2);
        QVERIFY(w->editing());
    }

    // The close box: refused while editing, a commit without the items while browsing.
    void closeBox()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Alpha", "Oak Hill", 3);
        db.exec("DELETE FROM tblTournamentScoring WHERE Round = 3");
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        Editor w("Alpha");
        typeInto(w->txtHdcpPercent, "90");
        QVERIFY(w->editing());
        QVERIFY(!w->close());
        QCOMPARE(boxes.texts(), QStringList{"You Must Save Changes."});
        QCOMPARE(boxes.last().title, QStringLiteral("Tournament Setup"));
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("NoTournaments"));
        click(w->cmdCancel);
        QCOMPARE(w->txtHdcpPercent->text(), QStringLiteral("100"));
        QVERIFY(w->close());
        QTRY_VERIFY(!frmTournament::instance());
        QVERIFY(main.items.isEmpty());
        QCOMPARE(main.label.text(), QStringLiteral(" Alpha"));
        QCOMPARE(main.shown, 1);
        QCOMPARE(db.count("tblProgramINI", "LastTournament = 'Alpha' AND Round = 1 AND NumOfRounds = 3"), 1);
        QCOMPARE(db.count("tblTournamentScoring", "Round = 3 AND CourseName = 'Oak Hill'"), 1);
    }

    // A commit that fails: the Close button keeps the editor open; the close box still
    // closes it and gives the main window back.
    void failedCommit()
    {
        test::TestDatabase db;
        db.exec("INSERT INTO tblTournament (TournamentName) VALUES ('Bare')");  // no round rows at all
        FakeMainWindow main;
        test::MsgBoxRecorder boxes;
        Editor w("Bare");
        click(w->cmdCancel);
        QCOMPARE(boxes.texts(), QStringList{"Unexpected error: No current record."});
        QCOMPARE(boxes.last().title, QStringLiteral("Tournament Editor"));
        QCOMPARE(boxes.last().style, Msg::Critical);
        QVERIFY(frmTournament::instance());
        QCOMPARE(main.shown, 0);
        QVERIFY(main.items.isEmpty());
        QVERIFY(w->close());
        QTRY_VERIFY(!frmTournament::instance());
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(main.shown, 1);
        QVERIFY(main.items.isEmpty());
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("NoTournaments"));
        QCOMPARE(db.count("tblTournamentScoring"), 0);
    }

    // A commit whose write fails leaves the context and the main window's label as the settings
    // row still has them.
    void failedWriteLeavesTheContext()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addCourse("Pine Vale");
        db.addTournament("Alpha", "Oak Hill");
        db.addTournament("Beta", "Pine Vale", 2);
        db.exec("UPDATE tblTournament SET NumOfRounds = 3 WHERE TournamentName = 'Beta'");
        db.exec("UPDATE tblProgramINI SET LastTournament = 'Alpha', CourseName = 'Oak Hill'");
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblProgramINI BEGIN SELECT RAISE(ABORT, 'refused'); END");
        FakeMainWindow main;
        main.label.setText(QStringLiteral(" Alpha"));
        test::MsgBoxRecorder boxes;
        Editor w("Alpha");
        Context().CurrentCourse = QStringLiteral("Oak Hill");
        Context().GolfersPerTeam = 4;
        click(w->cmdNext);
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Beta"));
        click(w->cmdCancel);
        QCOMPARE(boxes.texts(), QStringList{"Unexpected error: refused"});
        QVERIFY(frmTournament::instance());
        QCOMPARE(main.label.text(), QStringLiteral(" Alpha"));
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Oak Hill"));
        QCOMPARE(Context().GolfersPerTeam, short(4));
        QVERIFY(main.items.isEmpty());
        QCOMPARE(main.shown, 0);
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Beta'"), 2);  // no round row added

        // Once the write goes through, the context and the label follow.
        db.exec("DROP TRIGGER refuse");
        click(w->cmdCancel);
        QTRY_VERIFY(!frmTournament::instance());
        QCOMPARE(main.label.text(), QStringLiteral(" Beta"));
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Pine Vale"));
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Beta'"), 3);
    }

    // A rename keeps the tournament's rows; a rename onto another name fails whole.
    void renameAndFailedSave()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Alpha", "Oak Hill", 2);
        db.addTournament("Beta", "Oak Hill", 1);
        db.addGolfer("Alpha", "Ann", 2);
        db.exec("UPDATE tblProgramINI SET LastTournament = 'Alpha'");
        test::MsgBoxRecorder boxes;
        Editor w("Alpha");
        typeInto(w->txtTournamentName, "Alpine");
        click(w->cmdSave);
        QVERIFY(boxes.empty());
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Alpine"));
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Alpine'"), 2);
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Alpine'"), 2);
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("Alpine"));

        typeInto(w->txtTournamentName, "BETA");
        click(w->spnNumOfRounds->upButton());
        click(w->cmdSave);
        QCOMPARE(boxes.texts(), QStringList{"A tournament with this name already exists."});
        QCOMPARE(boxes.last().title, QStringLiteral("Tournament Editor"));
        QVERIFY(w->editing());
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("BETA"));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Alpine"));
        QCOMPARE(w->tournamentNameTag, QStringLiteral("Alpine"));
        QCOMPARE(db.count("tblRoundScores"), 2);
        QCOMPARE(db.count("tblTournament", "TournamentName = 'Alpine' AND NumOfRounds = 2"), 1);
        click(w->cmdCancel);
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("Alpine"));
        QCOMPARE(w->lblNumOfRounds->text(), QStringLiteral(" 2"));
        QVERIFY(browsing(w.w));
    }

    // Save with each of its writes failing in turn (the rename passed on to every row of the
    // tournament, the round-1 row, the settings row, the card rows of the round added): nothing
    // is written, the failure is told, and the editor keeps what was typed with the context as
    // it was; the last Save writes it all.
    void failedSaveWritesNothing()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addCourse("Pine Vale");
        db.addTournament("Alpha", "Oak Hill", 2);
        db.addGolfer("Alpha", "Ann", 2);
        db.exec("UPDATE tblProgramINI SET LastTournament = 'Alpha'");
        test::MsgBoxRecorder boxes;
        Editor w("Alpha");
        Context().NumOfRounds = 2;
        typeInto(w->txtTournamentName, "Alpine");
        click(w->spnNumOfRounds->upButton());
        choose(w->cmbCourseName, "Pine Vale");
        const TournamentContext before = Context();
        const int writes = test::CheckEveryWriteFault(
            [&] { return boxes.toldBy([&] { click(w->cmdSave); }); },
            [&]() -> QString {
                if (!w->editing()) return QStringLiteral("the editor left the edit");
                if (w->txtTournamentName->text() != QLatin1String("Alpine") ||
                    w->lblNumOfRounds->text() != QLatin1String(" 3") || w->cmbCourseName->currentText() != "Pine Vale")
                    return QStringLiteral("what was typed was lost");
                if (w->tournamentNameTag != QLatin1String("Alpha")) return QStringLiteral("the name tag moved");
                return test::ContextDifference(before, Context());
            });
        QVERIFY(writes >= 5);
        QVERIFY(browsing(w.w));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Alpine"));
        QCOMPARE(Context().NumOfRounds, short(3));
        QCOMPARE(db.count("tblTournament", "TournamentName = 'Alpine' AND NumOfRounds = 3"), 1);
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Alpine' AND Round = 1 AND CourseName = 'Pine Vale'"), 1);
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Alpine'"), 3);
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("Alpine"));
    }

    // Keys and leaving rules of the settings boxes, and the spinners' limits.
    void entryRules()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Alpha", "Oak Hill");
        db.exec("UPDATE tblTournamentScoring SET GolfersPerTeam = 6, GolfersPerGroup = 2");
        test::BeepCounter beeps;
        Editor w("Alpha");
        // The golfer spinners at their limits only beep.
        QCOMPARE(w->lblGolfersPerTeam->text(), QStringLiteral(" 6"));
        QTest::mouseClick(w->spnGolfersPerTeam->upButton(), Qt::LeftButton);
        QTest::mouseClick(w->spnGolfersPerGroup->downButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 2);
        QVERIFY(!w->editing());
        QCOMPARE(w->lblGolfersPerTeam->text(), QStringLiteral(" 6"));
        // The rounds spinner at 1 beeps and still starts editing.
        QCOMPARE(w->lblNumOfRounds->text(), QStringLiteral(" 1"));
        QTest::mouseClick(w->spnNumOfRounds->downButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 3);
        QVERIFY(w->editing());
        QCOMPARE(w->lblNumOfRounds->text(), QStringLiteral(" 1"));
        click(w->cmdCancel);

        // A letter in the allowance box beeps, changes nothing, and starts editing.
        w->txtHdcpPercent->setFocus();
        QTest::keyClicks(w->txtHdcpPercent, "x");
        QCOMPARE(beeps.count, 4);
        QCOMPARE(w->txtHdcpPercent->text(), QStringLiteral("100"));
        QVERIFY(w->editing());
        typeInto(w->txtHdcpPercent, "00");
        typeInto(w->txtMinHdcp, "5");
        typeInto(w->txtMaxHdcp, "3");
        QCOMPARE(w->txtHdcpPercent->text(), QStringLiteral("0"));
        w->txtStablefordPts[0]->setFocus();  // leaving Max
        QCOMPARE(w->txtMaxHdcp->text(), QStringLiteral("5"));
        typeInto(w->txtStablefordPts[0], "");
        QTest::keyClick(w->txtStablefordPts[0], Qt::Key_Backspace);
        QTest::keyClick(w->txtStablefordPts[0], Qt::Key_Left);
        QCOMPARE(beeps.count, 5);
        QCOMPARE(QApplication::focusWidget(), w->txtStablefordPts[0]);
        QTest::keyClick(w->txtStablefordPts[0], Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w->txtStablefordPts[1]);
        QCOMPARE(w->txtStablefordPts[0]->text(), QStringLiteral("0"));
        typeInto(w->txtStablefordPts[1], "-2");
        typeInto(w->txtTournamentName, "A \"quoted\" name");
        QCOMPARE(w->txtTournamentName->text(), QStringLiteral("A quoted name"));
        click(w->cmdSave);
        QCOMPARE(db.count("tblTournament", "TournamentName = 'A quoted name' AND HandicapPercent = 0 AND "
                                           "MinHandicap = 5 AND MaxHandicap = 5 AND StablefordPoints1 = 0 AND "
                                           "StablefordPoints2 = -2"),
                 1);

        // The one-day boxes: one set shown at a time.
        const QRect peoria = w->lstHdcpType->visualItemRect(w->lstHdcpType->item(1));
        QTest::mouseClick(w->lstHdcpType->viewport(), Qt::LeftButton, {}, peoria.center());
        QVERIFY(w->txtPeoriaHH[5]->isVisible() && !w->txtCallawayHH[0]->isVisible());
        QTest::keyClick(w->lstHdcpType, Qt::Key_Up);  // the arrow keys choose as well
        QVERIFY(!w->txtPeoriaHH[5]->isVisible() && w->txtCallawayHH[0]->isVisible());
    }
};

QUILLMERE_TEST(TournamentEditorTest)
#include "tournament_editor_test.moc"
