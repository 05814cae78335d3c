/*
 * Tests the prizes screen and the screens it opens against a fresh test database per slot. Each
 * slot first calls tournament(), which resets the shared Context() and loads round 1's settings,
 * so no slot depends on what an earlier one left behind. The slot then opens the screen and drives
 * it by clicks and keys. Results are checked in three places: the grid's model, the stored
 * tblPrizes rows, and the message boxes and beeps caught by MsgBoxRecorder and BeepCounter.
 */
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/updown.h"
#include "recorders.h"
#include "mainwindowrecorder.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmclone.h"
#include "tournaments/frmprizes.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

// "Open" with `rounds` rounds, round 2 (when there is one) on "Heath"; current round 1.
void tournament(const test::TestDatabase& db, int rounds)
{
    // Two courses let round 2 sit on Heath while round 1 stays on Links, so a round change can be
    // seen in the context's course.
    db.addCourse(QStringLiteral("Links"));
    db.addCourse(QStringLiteral("Heath"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), rounds);
    // With one round no row has Round = 2, so this update changes nothing and the tournament keeps
    // a single Links row.
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET CourseName = 'Heath', TeamScoringMethod = 'Best 2 Balls' "
                           "WHERE Round = 2"));
    // The context is shared by every slot, so it is cleared before the tournament, its round count
    // and round 1's settings are set.
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = short(rounds);
    Context().LoadRoundSettings(1);
}

// Only the tournament, round and position are given; the round and position are bound in order to
// the two placeholders.
void addPrize(const test::TestDatabase& db, int round, const QString& position)
{
    db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position) VALUES ('Open', ?, ?)"),
            {round, position});
}


}  // namespace

class SatellitePrizesTest : public QObject {
    Q_OBJECT
private slots:
    // Opening with no prizes shows one blank row and stores it, so a second opening finds that row
    // instead of adding another.
    void emptyRoundShowsOneBlankRow()
    {
        test::TestDatabase db;
        tournament(db, 1);
        test::MsgBoxRecorder boxes;
        {
            frmPrizes w;
            QCOMPARE(w.grdPrizes->model()->rowCount(), 1);
            // The round label is expected with a leading space.
            QCOMPARE(w.lblRound->text(), QStringLiteral(" 1"));
        }
        // The first screen is destroyed at the end of the inner block, so this opening reads the
        // blank row the first one wrote: still one row, and one null-Position record.
        frmPrizes again;
        QCOMPARE(again.grdPrizes->model()->rowCount(), 1);
        QCOMPARE(db.count(QStringLiteral("tblPrizes"), QStringLiteral("RoundNumber = 1 AND Position IS NULL")), 1);
        QVERIFY(boxes.empty());
    }

    // Clicking the blank row's first cell and typing straight away keeps every character.
    void clickThenTypeKeepsTheText()
    {
        test::TestDatabase db;
        tournament(db, 1);
        test::MsgBoxRecorder boxes;
        frmPrizes w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        DataGrid* grid = w.grdPrizes;
        // The click lands on the centre of the blank row's first cell; the keys go at once to
        // whichever widget then holds focus, so no character may be lost while the editor opens.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        for (const char c : QByteArrayLiteral("Longest drive")) QTest::keyClick(QApplication::focusWidget(), c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const char c : QByteArrayLiteral("Ann")) QTest::keyClick(QApplication::focusWidget(), c);
        // Close stores the typed cells; the query joins Position and GolfersName with '/' to check
        // both in one value.
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Position || '/' || GolfersName FROM tblPrizes")).toString(),
                 QStringLiteral("Longest drive/Ann"));
        QVERIFY(boxes.empty());
    }

    void addAndDeleteRows()
    {
        test::TestDatabase db;
        tournament(db, 1);
        for (const char* p : {"First", "Second", "Third"}) addPrize(db, 1, QString::fromLatin1(p));
        test::MsgBoxRecorder boxes;
        frmPrizes w;
        w.show();
        QApplication::setActiveWindow(&w);
        // Add Record appends a fourth row after the three prizes, puts the current cell on its
        // first column and already writes a blank record for round 1.
        w.cmdAddRecord->click();
        QCOMPARE(w.grdPrizes->model()->rowCount(), 4);
        QCOMPARE(w.grdPrizes->currentIndex().row(), 3);
        QCOMPARE(w.grdPrizes->currentIndex().column(), 0);
        QCOMPARE(db.count(QStringLiteral("tblPrizes"), QStringLiteral("Position IS NULL AND TournamentName = 'Open' "
                                                                       "AND RoundNumber = 1")),
                 1);
        // Typing into the new row's "Award For": the double quote is refused.
        test::BeepCounter beeps;
        // The first key goes to the grid and starts the edit; the rest go to the editor. The
        // double quote gives exactly one beep and is left out of the stored text.
        QTest::keyClick(w.grdPrizes, 'L');
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ong\"est drive"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(beeps.count, 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Position FROM tblPrizes ORDER BY ID DESC")).toString(),
                 QStringLiteral("Longest drive"));

        // Delete Row takes the current row.
        w.grdPrizes->setCurrentIndex(w.grdPrizes->model()->index(1, 0));
        // Row 1 is "Second"; the group_concat ordered by ID shows the other three kept in
        // insertion order.
        w.cmdDeleteRecord->click();
        QCOMPARE(w.grdPrizes->model()->rowCount(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(Position) FROM (SELECT * FROM tblPrizes ORDER BY ID)"))
                     .toString(),
                 QStringLiteral("First,Third,Longest drive"));
        QVERIFY(boxes.empty());
    }

    void deletingTheOnlyRowLeavesABlankOne()
    {
        test::TestDatabase db;
        tournament(db, 1);
        addPrize(db, 1, QStringLiteral("First"));
        test::MsgBoxRecorder boxes;
        frmPrizes w;
        // Deleting the only prize makes the screen put a blank row back, both in the grid and as
        // one stored record with a null Position.
        w.cmdDeleteRecord->click();
        QCOMPARE(w.grdPrizes->model()->rowCount(), 1);
        QCOMPARE(db.count(QStringLiteral("tblPrizes")), 1);
        QVERIFY(db.scalar(QStringLiteral("SELECT Position FROM tblPrizes")).isNull());
    }

    void deleteKeyOnASelectedRow()
    {
        test::TestDatabase db;
        tournament(db, 1);
        addPrize(db, 1, QStringLiteral("First"));
        test::MsgBoxRecorder boxes;
        frmPrizes w;
        w.show();
        QApplication::setActiveWindow(&w);
        w.grdPrizes->setFocus();
        QHeaderView* selectors = w.grdPrizes->verticalHeader();
        // The click goes to row 0's selector, 3 pixels below its top, to select the whole row, so
        // Delete then uses the grid's own deletion rather than Delete Row.
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, selectors->sectionViewportPosition(0) + 3));
        QTest::keyClick(w.grdPrizes, Qt::Key_Delete);
        QCOMPARE(w.grdPrizes->model()->rowCount(), 0);  // the grid's own delete leaves no blank row
        QCOMPARE(db.count(QStringLiteral("tblPrizes")), 0);
    }

    // A prize deleted behind the screen's back, by Delete Row or by the Delete key on its
    // selected row: "No current record." and the grid keeps the row.
    void deleteOfARowGoneMeanwhileFails()
    {
        test::TestDatabase db;
        tournament(db, 1);
        for (const char* p : {"First", "Second"}) addPrize(db, 1, QString::fromLatin1(p));
        test::MsgBoxRecorder boxes;
        frmPrizes w;
        w.show();
        QApplication::setActiveWindow(&w);
        // The record is removed after the screen has loaded it. Both delete paths then report the
        // same error, two boxes in all, while the grid keeps both rows and the table keeps one.
        db.exec(QStringLiteral("DELETE FROM tblPrizes WHERE Position = 'First'"));
        w.grdPrizes->setCurrentIndex(w.grdPrizes->model()->index(0, 0));
        w.cmdDeleteRecord->click();
        w.grdPrizes->setFocus();
        QHeaderView* selectors = w.grdPrizes->verticalHeader();
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, selectors->sectionViewportPosition(0) + 3));
        QTest::keyClick(w.grdPrizes, Qt::Key_Delete);
        QCOMPARE(boxes.texts(), QStringList(2, QStringLiteral("Unexpected error: No current record.")));
        QCOMPARE(w.grdPrizes->model()->rowCount(), 2);
        QCOMPARE(w.grdPrizes->model()->index(0, 0).data().toString(), QStringLiteral("First"));
        QCOMPARE(db.count(QStringLiteral("tblPrizes")), 1);
    }

    void rightArrowAtTheEndOfARowGoesToTheNextRow()
    {
        test::TestDatabase db;
        tournament(db, 1);
        addPrize(db, 1, QStringLiteral("First"));
        addPrize(db, 1, QStringLiteral("Second"));
        frmPrizes w;
        w.show();
        QApplication::setActiveWindow(&w);
        DataGrid* grid = w.grdPrizes;
        grid->setFocus();
        // From column 2, Right reaches column 3. The next Right wraps to row 1's first column,
        // skipping the hidden column, and at the last row's end the cell does not move.
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 3));
        QTest::keyClick(grid, Qt::Key_Right);  // past "Prize Donated By", not into the hidden column
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 0));
        grid->setCurrentIndex(grid->model()->index(1, 3));
        QTest::keyClick(grid, Qt::Key_Right);  // the last row's end stays
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 3));
    }

    void roundSpinnerAtTheLimits()
    {
        test::TestDatabase db;
        tournament(db, 1);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmPrizes w;
        // With one round, pushes past the limit go beep, information box, beep. The three down
        // clicks at round 1 add three more beeps, five in all, and no second box.
        w.spnRound->upButton()->click();
        QCOMPARE(beeps.count, 1);
        QVERIFY(boxes.empty());
        w.spnRound->upButton()->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("The round number cannot exceed the number of\n"
                                                   "rounds designated in the Tournament Setup screen"));
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        QCOMPARE(Msg::icon(boxes.last().style), Msg::Information);
        w.spnRound->upButton()->click();
        QCOMPARE(beeps.count, 2);
        for (int i = 0; i < 3; ++i) w.spnRound->downButton()->click();
        QCOMPARE(beeps.count, 5);
        QCOMPARE(boxes.count(), 1);
    }

    void roundSpinnerChangesTheCurrentRound()
    {
        test::TestDatabase db;
        // Three rounds, with a prize only on round 2, so moving up must load that round's prizes
        // and its course and method from the Heath row.
        tournament(db, 3);
        addPrize(db, 2, QStringLiteral("Nearest the pin"));
        // MainWindowRecorder counts returns to the main window: Close gives one, and the context
        // keeps round 2 afterwards.
        test::MainWindowRecorder link;
        test::MsgBoxRecorder boxes;
        auto* w = new frmPrizes;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->spnRound->upButton()->click();
        QCOMPARE(w->lblRound->text(), QStringLiteral(" 2"));
        QCOMPARE(w->grdPrizes->model()->index(0, 0).data().toString(), QStringLiteral("Nearest the pin"));
        QCOMPARE(Context().CurrentRound, short(2));
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Heath"));
        QCOMPARE(Context().TeamScoringMethod, QStringLiteral("Best 2 Balls"));
        w->cmdClose->click();
        QCOMPARE(link.shown, 1);
        QCOMPARE(Context().CurrentRound, short(2));
        QVERIFY(boxes.empty());
    }

    void roundWithoutSettingsKeepsTheCurrentRound()
    {
        test::TestDatabase db;
        tournament(db, 1);
        // The count says two rounds but only round 1 has a settings row. Moving up therefore shows
        // one unexpected-error box titled "Prizes" and leaves everything on round 1, with no blank
        // prize written for round 2.
        Context().NumOfRounds = 2;  // the second round's row is missing
        addPrize(db, 1, QStringLiteral("First"));
        test::MsgBoxRecorder boxes;
        frmPrizes w;
        w.spnRound->upButton()->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Prizes"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QCOMPARE(Context().CurrentRound, short(1));
        QCOMPARE(w.lblRound->text(), QStringLiteral(" 1"));
        QCOMPARE(w.grdPrizes->model()->index(0, 0).data().toString(), QStringLiteral("First"));
        QCOMPARE(db.count(QStringLiteral("tblPrizes"), QStringLiteral("RoundNumber = 2")), 0);
    }

    // Opening a screen again before the closed one is discarded gives a live screen
    // whose Close returns to the main window.
    void reopeningRightAfterClosingGivesALiveScreen()
    {
        test::TestDatabase db;
        tournament(db, 1);
        test::MainWindowRecorder link;
        test::MsgBoxRecorder boxes;

        // Close only queues the screen's deletion, so opening again before the event loop runs
        // must give a new, visible screen rather than the dying one.
        QPointer<frmPrizes> prizes = ShowPrizeList();
        prizes->cmdClose->click();
        QCOMPARE(link.shown, 1);
        QPointer<frmPrizes> again = ShowPrizeList();  // before the deferred delete has run
        QVERIFY(again && again != prizes);
        QVERIFY(again->isVisible());
        QCOMPARE(again->grdPrizes->model()->rowCount(), 1);
        again->cmdClose->click();
        QCOMPARE(link.shown, 2);

        // The clone screen follows the same rule; its Exit button and close() each count as a
        // return, taking the count from 2 to 4.
        QPointer<frmClone> clone = ShowCloneScreen();
        clone->cmdExit->click();
        QPointer<frmClone> cloneAgain = ShowCloneScreen();
        QVERIFY(cloneAgain && cloneAgain != clone);
        QCOMPARE(cloneAgain->cmbTournament->count(), 1);
        cloneAgain->close();  // as the close box does
        QCOMPARE(link.shown, 4);

        // Running the queued deferred deletes removes all four closed screens, so every QPointer
        // is then null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!prizes && !again && !clone && !cloneAgain);
        QVERIFY(boxes.empty());
    }
};

QUILLMERE_TEST(SatellitePrizesTest)
#include "satellite_prizes_test.moc"
