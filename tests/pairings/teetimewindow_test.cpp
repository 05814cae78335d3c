// The tee-time window driven as a person would: the settings of each round, the slot grid
// and its cells, the row buttons, Generate List, Fill Down, the spinners, keys and closing.
#include "app/frmmain.h"
#include "data/database.h"
#include "pairings/frmteetimes.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/updown.h"
#include "recorders.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"
#include "teetime_support.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace quillmere;

namespace {

// "Open" with `rounds` rounds and `golfers` golfers, four to a pairing; current round 1.
void tournament(const test::TestDatabase& db, int rounds, int golfers = 0)
{
    // The tournament is created on the course added just before it, and each golfer is entered in
    // the same number of rounds as the tournament.
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), rounds);
    for (int i = 1; i <= golfers; ++i) db.addGolfer(QStringLiteral("Open"), QStringLiteral("Golfer %1").arg(i), rounds);
    // The window reads the tournament, its round count and the round's settings from the shared
    // Context. So Context is reset and filled here as the app would fill it. LoadRoundSettings(1)
    // makes round 1 current and loads its golfers per group, which the pairing count uses: 9
    // golfers at four a pairing give 3, and 13 give 4.
    Context().Reset();
    Context().AppFolder = db.appFolder();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = short(rounds);
    Context().LoadRoundSettings(1);
}

// Registers itself as the main-window link for as long as it lives, and counts ShowAgain calls so
// a test can see each way of closing the tee-time window bring the main window back. The
// destructor unregisters it, so no later test reaches a destroyed recorder.
struct MainWindowRecorder : MainWindowLink {
    MainWindowRecorder() { SetMainWindowLink(this); }
    ~MainWindowRecorder() override { SetMainWindowLink(nullptr); }
    int shown = 0;
    void SetTournamentItemsEnabled(bool) override {}
    void ShowCurrentTournament(const QString&) override {}
    void ShowAgain() override { ++shown; }
};

// The settings row of a round as "start interval shotgun" ("-" for empty).
QString settingsOf(const test::TestDatabase& db, int round)
{
    // Reads the stored row straight from the table, bypassing the window. With a NULL start time,
    // an interval of 10 and no shotgun, the result is "- 10 0". A missing row gives "none".
    QSqlQuery q = Database::exec(QStringLiteral("SELECT StartTime, StartTimeInterval, Shotgun FROM "
                                                "tblTournamentTeeTime WHERE TournamentName = 'Open' AND RoundNumber = ?"),
                                 {round});
    if (!q.next()) return QStringLiteral("none");
    QStringList parts;
    for (int i = 0; i < 3; ++i) parts << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
    // db is not read, because the query goes through Database::exec.
    Q_UNUSED(db);
    return parts.join(QLatin1Char(' '));
}

QString cell(frmTeeTimes& w, int row, int column)
{
    // Returns the text the grid shows, not the stored value: a start stored as "08:12" reads
    // "08:12 AM" here.
    return w.tdbgrdTeeTimes->model()->index(row, column).data().toString();
}

// Types into a grid cell and leaves it with Enter (which the window turns into Tab).
void typeInCell(frmTeeTimes& w, int row, int column, const QString& text, bool clear = false)
{
    DataGrid* grid = w.tdbgrdTeeTimes;
    // Key clicks go to the focused widget, and QApplication::focusWidget is looked up below. So
    // the window must be active first. A failed QVERIFY here returns only from this helper, though
    // the test is still marked failed.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    // With clear, F2 opens the cell's editor, and select-all plus Backspace empties it before the
    // whole text is typed. An empty text therefore commits an empty cell.
    if (clear) {
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
        // Otherwise the first character, typed on the grid, opens the editor and takes focus. The
        // rest is typed into that editor below.
        QTest::keyClicks(grid, text.left(1));
    }
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClicks(editor, clear ? text : text.mid(1));
    // Return commits the edit. The window turns it into Tab, so the current cell moves one column
    // right.
    QTest::keyClick(editor, Qt::Key_Return);
}

void push(UpDown* spinner, bool up, int times = 1)
{
    // Each click moves the spinner one step: two up-clicks take the interval from 10 to 12.
    for (int i = 0; i < times; ++i) QTest::mouseClick(up ? spinner->upButton() : spinner->downButton(), Qt::LeftButton);
}

}  // namespace

// Every test builds its own database and tournament, and init clears Context before each one, so
// no round or tournament carries over between tests.
class TeeTimeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Context().Reset(); }

    // On first opening, the round gets a settings row with no start time, interval 10 and no
    // shotgun, plus one slot "1 - 1": slot 1, no time, hole 1. Only the round shown gets a row;
    // round 2 stays without one.
    void firstOpeningMakesTheSettingsRowAndTheFirstSlot()
    {
        test::TestDatabase db;
        tournament(db, 2, 9);
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        QVERIFY(boxes.empty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Tee Times"));
        QCOMPARE(settingsOf(db, 1), QStringLiteral("- 10 0"));
        QCOMPARE(w.dtpStartTime->time(), QTime(9, 0));
        // The start-time box shows 09:00 AM even though the stored start time is NULL.
        QCOMPARE(w.dtpStartTime->text(), QStringLiteral("09:00 AM"));
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral("10"));
        QVERIFY(!w.sschkShotgun->isChecked());
        QCOMPARE(w.lblRound->text().trimmed(), QStringLiteral("1"));
        // The groups label carries a leading blank even when loaded. The interval label shows a
        // loaded "10" without one, but a value set by its spinner with one (" 12").
        QCOMPARE(w.lblGroups->text(), QStringLiteral(" 3"));
        // Round 1 has no earlier round to copy from.
        QVERIFY(!w.cmdCopyPreviousDay->isEnabled());
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 - 1"});
        QCOMPARE(w.tdbgrdTeeTimes->model()->rowCount(), 1);
        QCOMPARE(cell(w, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(w, 0, 1), QString());
        QCOMPARE(cell(w, 0, 2), QStringLiteral("1"));
        QCOMPARE(settingsOf(db, 2), QStringLiteral("none"));
    }

    void generateListFromTheSettingsShown()
    {
        test::TestDatabase db;
        tournament(db, 1, 13);
        frmTeeTimes w;
        w.show();
        QCOMPARE(w.lblGroups->text(), QStringLiteral(" 4"));
        // 4 pairings plus 16 steps gives 20.
        push(w.spnGroup, true, 16);  // 20 pairings
        push(w.spnTimeInterval, true, 2);
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral(" 12"));
        w.dtpStartTime->setTime(QTime(8, 0));
        QTest::mouseClick(w.sschkShotgun, Qt::LeftButton);
        QTest::mouseClick(w.cmdFillList, Qt::LeftButton);
        const QStringList slots20 = test::teeSlotsOf(1);
        QCOMPARE(slots20.size(), 20);
        // A shotgun sends one pairing to each of the 18 holes at 08:00. Slots 19 and 20 start the
        // next wave one 12-minute interval later, on holes 1 and 2.
        QCOMPARE(slots20.at(0), QStringLiteral("1 08:00 1"));
        QCOMPARE(slots20.at(17), QStringLiteral("18 08:00 18"));
        QCOMPARE(slots20.at(18), QStringLiteral("19 08:12 1"));
        QCOMPARE(slots20.at(19), QStringLiteral("20 08:12 2"));
        QCOMPARE(w.tdbgrdTeeTimes->model()->rowCount(), 20);
        QCOMPARE(cell(w, 19, 1), QStringLiteral("08:12 AM"));

        // A shorter sequential list replaces the whole list.
        QTest::mouseClick(w.sschkShotgun, Qt::LeftButton);
        // 20 minus 17 steps leaves 3 pairings. Sequential starts all use hole 1, 12 minutes apart,
        // and slots 4 to 20 are gone.
        push(w.spnGroup, false, 17);
        QTest::mouseClick(w.cmdFillList, Qt::LeftButton);
        QCOMPARE(test::teeSlotsOf(1), (QStringList{"1 08:00 1", "2 08:12 1", "3 08:24 1"}));
        QCOMPARE(cell(w, 2, 1), QStringLiteral("08:24 AM"));
    }

    void eachRoundKeepsItsOwnSettings()
    {
        test::TestDatabase db;
        tournament(db, 3);
        // Round 2 plays in threes, which Context must pick up when that round becomes current.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 3 WHERE Round = 2"));
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        w.dtpStartTime->setTime(QTime(8, 30));
        push(w.spnTimeInterval, true, 2);
        QTest::mouseClick(w.sschkShotgun, Qt::LeftButton);

        // Leaving round 1 writes its shown settings, which is why round 1 then reads "08:30 12 1".
        push(w.spnRound, true);
        QCOMPARE(Context().CurrentRound, short(2));
        QCOMPARE(Context().GolfersPerGroup, short(3));
        QCOMPARE(w.lblRound->text().trimmed(), QStringLiteral("2"));
        QVERIFY(w.cmdCopyPreviousDay->isEnabled());
        QCOMPARE(settingsOf(db, 1), QStringLiteral("08:30 12 1"));
        // A new round's row: interval 10, the start time 9:00 AM; the Shotgun box keeps its state.
        QCOMPARE(settingsOf(db, 2), QStringLiteral("- 10 0"));
        QCOMPARE(w.dtpStartTime->time(), QTime(9, 0));
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral("10"));
        QVERIFY(w.sschkShotgun->isChecked());
        QCOMPARE(test::teeSlotsOf(2), QStringList{"1 - 1"});

        // Three steps down from 10 give 7. Going back to round 1 saves round 2 with the 09:00
        // shown and the Shotgun box still checked, even though its row started with no time.
        push(w.spnTimeInterval, false, 3);
        push(w.spnRound, false);
        QCOMPARE(settingsOf(db, 2), QStringLiteral("09:00 7 1"));
        QCOMPARE(w.dtpStartTime->time(), QTime(8, 30));
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral("12"));
        QVERIFY(w.sschkShotgun->isChecked());
        QVERIFY(!w.cmdCopyPreviousDay->isEnabled());
        QCOMPARE(Context().CurrentRound, short(1));
        QVERIFY(boxes.empty());
    }

    void aRoundThatCannotBeReadLeavesTheRoundShown()
    {
        test::TestDatabase db;
        tournament(db, 2);
        // Without round 2's scoring row, round 2's settings cannot be loaded.
        db.exec(QStringLiteral("DELETE FROM tblTournamentScoring WHERE Round = 2"));
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        push(w.spnTimeInterval, true);
        // Round 1's interval, 10 + 1 = 11, is saved before the failed move. The move then shows
        // the error box, and the round stays 1 with no row made for round 2.
        push(w.spnRound, true);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Time Editor"));
        QCOMPARE(Context().CurrentRound, short(1));
        QCOMPARE(w.lblRound->text().trimmed(), QStringLiteral("1"));
        QCOMPARE(settingsOf(db, 1), QStringLiteral("09:00 11 0"));
        QCOMPARE(settingsOf(db, 2), QStringLiteral("none"));
        // Closing writes round 1 again with the same values, and still creates nothing for round
        // 2.
        w.close();
        QCOMPARE(settingsOf(db, 1), QStringLiteral("09:00 11 0"));
        QCOMPARE(settingsOf(db, 2), QStringLiteral("none"));
    }

    void emptySettingsShowTheDefaults()
    {
        test::TestDatabase db;
        tournament(db, 2);
        // A row whose start time and interval are NULL shows the defaults 9:00 and 10, while its
        // Shotgun value of 1 is shown as stored.
        db.exec(QStringLiteral("INSERT INTO tblTournamentTeeTime (TournamentName, RoundNumber, StartTime, "
                               "StartTimeInterval, Shotgun) VALUES ('Open', 2, NULL, NULL, 1)"));
        frmTeeTimes w;
        w.show();
        w.dtpStartTime->setTime(QTime(7, 0));
        push(w.spnTimeInterval, true);
        push(w.spnRound, true);
        QCOMPARE(w.dtpStartTime->time(), QTime(9, 0));
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral("10"));
        QVERIFY(w.sschkShotgun->isChecked());
    }

    void spinnerLimits()
    {
        test::TestDatabase db;
        tournament(db, 2);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmTeeTimes w;
        w.show();
        // Round 1 is the lowest, so the press only beeps.
        push(w.spnRound, false);
        QCOMPARE(beeps.count, 1);
        QVERIFY(boxes.empty());
        push(w.spnRound, true);  // to round 2, the last
        QCOMPARE(beeps.count, 1);
        // The first press beyond the last round beeps without a box. Of the two presses after it,
        // one raises the box, and the round never moves past 2.
        push(w.spnRound, true);
        QCOMPARE(beeps.count, 2);
        QVERIFY(boxes.empty());
        push(w.spnRound, true);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("The round number cannot exceed the number of\nrounds designated in the Tournament "
                                "Setup screen"));
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        push(w.spnRound, true);
        QCOMPARE(beeps.count, 3);
        QCOMPARE(boxes.count(), 1);

        beeps.count = 0;
        // 10 + 49 = 59 is the top interval, so the next press beeps.
        push(w.spnTimeInterval, true, 49);
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral(" 59"));
        QCOMPARE(beeps.count, 0);
        push(w.spnTimeInterval, true);
        QCOMPARE(beeps.count, 1);
        // 59 minus 58 steps reaches 1, and the 59th press beeps. The interval range is 1 to 59.
        push(w.spnTimeInterval, false, 59);
        QCOMPARE(w.lblTimeInterval->text(), QStringLiteral(" 1"));
        QCOMPARE(beeps.count, 2);
        // With no golfers, the pairing count starts at its lowest value, 1, so a step down only
        // beeps.
        QCOMPARE(w.lblGroups->text(), QStringLiteral(" 1"));
        push(w.spnGroup, false);
        QCOMPARE(beeps.count, 3);
        // 1 + 120 = 121, with no limit reached and no box.
        push(w.spnGroup, true, 120);
        QCOMPARE(w.lblGroups->text(), QStringLiteral(" 121"));
        QCOMPARE(boxes.count(), 1);
    }

    void typingInTheGrid()
    {
        // Enter in a cell closes its editor once: no save reaches the grid for an editor already gone.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        test::TestDatabase db;
        tournament(db, 1);
        test::BeepCounter beeps;
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        DataGrid* grid = w.tdbgrdTeeTimes;

        // A 12-hour time with "pm" is stored in 24-hour form as 21:30 and shown as 09:30 PM.
        typeInCell(w, 0, 1, QStringLiteral("9:30 pm"));
        QCoreApplication::processEvents();
        QCOMPARE(beeps.count, 0);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 21:30 1"});
        QCOMPARE(cell(w, 0, 1), QStringLiteral("09:30 PM"));
        QCOMPARE(grid->currentIndex().column(), 2);  // Enter moved on to the Hole cell

        typeInCell(w, 0, 2, QStringLiteral("7"));
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 21:30 7"});
        // After clearing, "123" is typed, but only 12 reaches the hole.
        typeInCell(w, 0, 2, QStringLiteral("123"), true);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 21:30 12"});

        // A hole cannot be cleared; a text that is no time is refused.
        typeInCell(w, 0, 2, QString(), true);
        QCOMPARE(beeps.count, 1);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 21:30 12"});
        // "930" has no separator and is not read as a time, so it beeps and the stored 21:30
        // stays.
        typeInCell(w, 0, 1, QStringLiteral("930"), true);
        QCOMPARE(beeps.count, 2);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 21:30 12"});

        // Keys a cell does not take beep and change nothing.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // The slot-number column takes no typing: both "5" and "a" beep, taking the count from 2
        // to 4.
        QTest::keyClicks(grid, QStringLiteral("5a"));
        QCOMPARE(beeps.count, 4);
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // In the time column, "x" and "-" each beep, taking the count to 6.
        QTest::keyClicks(grid, QStringLiteral("x-"));
        QCOMPARE(beeps.count, 6);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 21:30 12"});
        QVERIFY(boxes.empty());

        // Escape is dropped: the window stays.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void addAndDeleteRows()
    {
        test::TestDatabase db;
        tournament(db, 1);
        frmTeeTimes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // With no golfers, the count starts at 1; two steps give 3 slots, 10 minutes apart.
        push(w.spnGroup, true, 2);
        QTest::mouseClick(w.cmdFillList, Qt::LeftButton);
        QTest::mouseClick(w.cmdAddRow, Qt::LeftButton);
        // Add Row appends the next slot number with no time or hole, then puts the cursor on its
        // time cell with the grid focused.
        QCOMPARE(test::teeSlotsOf(1), (QStringList{"1 09:00 1", "2 09:10 1", "3 09:20 1", "4 - -"}));
        QCOMPARE(w.tdbgrdTeeTimes->currentIndex(), w.tdbgrdTeeTimes->model()->index(3, 1));
        QVERIFY(w.tdbgrdTeeTimes->hasFocus());

        // Each click deletes the current row, which starts on the new slot 4, so slots 4, 3 and 2
        // go in turn.
        for (int i = 0; i < 3; ++i) QTest::mouseClick(w.cmdDeleteRow, Qt::LeftButton);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 09:00 1"});
        QTest::mouseClick(w.cmdDeleteRow, Qt::LeftButton);
        // Deleting the only row does not empty the list: it is reset to a first slot with no time
        // on hole 1.
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 - 1"});
        QCOMPARE(w.tdbgrdTeeTimes->model()->rowCount(), 1);

        // A row chosen by its record selector goes with the Delete key; the list is never empty.
        QTest::mouseClick(w.cmdAddRow, Qt::LeftButton);
        DataGrid* grid = w.tdbgrdTeeTimes;
        grid->setFocus();
        QHeaderView* selectors = grid->verticalHeader();
        // The click lands 3 pixels inside row 0's record selector, halfway across the header.
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, selectors->sectionViewportPosition(0) + 3));
        QTest::keyClick(grid, Qt::Key_Delete);
        // Slot 2 keeps its number when slot 1 goes; slots are not renumbered.
        QCOMPARE(test::teeSlotsOf(1), QStringList{"2 - -"});
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, selectors->sectionViewportPosition(0) + 3));
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(test::teeSlotsOf(1), QStringList{"1 - 1"});
    }

    // A slot deleted behind the screen's back: Delete Row fails with "No current record." and
    // the grid keeps the row.
    void deleteOfASlotGoneMeanwhileFails()
    {
        test::TestDatabase db;
        tournament(db, 1);
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        push(w.spnGroup, true, 2);
        QTest::mouseClick(w.cmdFillList, Qt::LeftButton);
        // Slot 3 is removed from the table without the window knowing.
        db.exec(QStringLiteral("DELETE FROM tblTeeTimes WHERE SlotNumber = 3"));
        QTest::mouseClick(w.cmdDeleteRow, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unexpected error: No current record.")});
        // The grid still holds three rows while the table holds two: the failed delete leaves the
        // grid unchanged.
        QCOMPARE(w.tdbgrdTeeTimes->model()->rowCount(), 3);
        QCOMPARE(test::teeSlotsOf(1), (QStringList{"1 09:00 1", "2 09:10 1"}));
    }

    void fillDownFromTheCurrentRow()
    {
        test::TestDatabase db;
        tournament(db, 1);
        test::BeepCounter beeps;
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        // With no golfers, the count starts at 1; 1 + 5 = 6 slots, first filled 09:00 to 09:50 on
        // hole 1.
        push(w.spnGroup, true, 5);  // 6 pairings
        QTest::mouseClick(w.cmdFillList, Qt::LeftButton);
        typeInCell(w, 1, 1, QStringLiteral("10:00 am"), true);
        typeInCell(w, 1, 2, QStringLiteral("17"), true);
        w.tdbgrdTeeTimes->setCurrentIndex(w.tdbgrdTeeTimes->model()->index(1, 0));
        QTest::mouseClick(w.sschkShotgun, Qt::LeftButton);
        // With shotgun on, the rows below the current one keep its 10:00 start and take the
        // following holes, wrapping after 18: 18, 1, 2, 3. Rows above are untouched.
        QTest::mouseClick(w.cmdFillDown, Qt::LeftButton);
        QCOMPARE(test::teeSlotsOf(1), (QStringList{"1 09:00 1", "2 10:00 17", "3 10:00 18", "4 10:00 1", "5 10:00 2",
                                              "6 10:00 3"}));
        // After Fill Down, the cursor returns to the source row's time cell.
        QCOMPARE(w.tdbgrdTeeTimes->currentIndex(), w.tdbgrdTeeTimes->model()->index(1, 1));

        QTest::mouseClick(w.sschkShotgun, Qt::LeftButton);
        w.tdbgrdTeeTimes->setCurrentIndex(w.tdbgrdTeeTimes->model()->index(3, 0));
        // Sequential from row 4 (10:00, hole 1): each row below starts one 10-minute interval
        // after the one above it, on the same hole.
        QTest::mouseClick(w.cmdFillDown, Qt::LeftButton);
        QCOMPARE(test::teeSlotsOf(1).mid(3), (QStringList{"4 10:00 1", "5 10:10 1", "6 10:20 1"}));
        QCOMPARE(cell(w, 5, 1), QStringLiteral("10:20 AM"));

        // From the last row nothing changes; from a row without a time only a beep.
        w.tdbgrdTeeTimes->setCurrentIndex(w.tdbgrdTeeTimes->model()->index(5, 0));
        QTest::mouseClick(w.cmdFillDown, Qt::LeftButton);
        QCOMPARE(test::teeSlotsOf(1).mid(3), (QStringList{"4 10:00 1", "5 10:10 1", "6 10:20 1"}));
        QTest::mouseClick(w.cmdAddRow, Qt::LeftButton);
        QTest::mouseClick(w.cmdAddRow, Qt::LeftButton);
        // Row 7 is one of the two rows just added and has no time, so Fill Down from it only
        // beeps.
        w.tdbgrdTeeTimes->setCurrentIndex(w.tdbgrdTeeTimes->model()->index(6, 0));
        QTest::mouseClick(w.cmdFillDown, Qt::LeftButton);
        QCOMPARE(beeps.count, 1);
        QVERIFY(boxes.empty());
        // A row with a time and no hole: the failure box, and nothing below changes.
        typeInCell(w, 6, 1, QStringLiteral("11:00"), true);
        w.tdbgrdTeeTimes->setCurrentIndex(w.tdbgrdTeeTimes->model()->index(6, 0));
        QTest::mouseClick(w.cmdFillDown, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Time Editor"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QCOMPARE(test::teeSlotsOf(1).mid(6), (QStringList{"7 11:00 -", "8 - -"}));
    }

    void copyPreviousDay()
    {
        test::TestDatabase db;
        tournament(db, 2);
        test::MsgBoxRecorder boxes;
        frmTeeTimes w;
        w.show();
        // Round 1's first slot (hole 1, no time) counts for the copy, which looks at the hole only.
        db.exec(QStringLiteral("UPDATE tblTeeTimes SET StartHoleNumber = 0 WHERE RoundNumber = 1"));
        push(w.spnRound, true);
        QTest::mouseClick(w.cmdCopyPreviousDay, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("There are no tee times set up in the previous round."));
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Times"));
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(test::teeSlotsOf(2), QStringList{"1 - 1"});

        // Round 1 now has slot 1 at 08:00 on hole 1, slot 2 at 08:10 on hole 0 and slot 3 at 08:20
        // on hole 1.
        db.exec(QStringLiteral("UPDATE tblTeeTimes SET StartTime = '08:00', StartHoleNumber = 1 WHERE RoundNumber = 1"));
        db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                               "StartHoleNumber) VALUES ('Open', 1, 3, '08:20', 1), ('Open', 1, 2, '08:10', 0)"));
        // The copy raises no box and replaces round 2's "1 - 1". It takes only slots 1 and 3,
        // keeping their slot numbers and skipping slot 2 on hole 0.
        QTest::mouseClick(w.cmdCopyPreviousDay, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(test::teeSlotsOf(2), (QStringList{"1 08:00 1", "3 08:20 1"}));
        QCOMPARE(w.tdbgrdTeeTimes->model()->rowCount(), 2);
        QCOMPARE(cell(w, 1, 0), QStringLiteral("3"));
    }

    void everyWayOutSavesTheRoundShown()
    {
        test::TestDatabase db;
        tournament(db, 2);
        MainWindowRecorder main;
        {
            auto* w = new frmTeeTimes;
            // With this attribute, close() schedules the window's deletion. The scope ends here so
            // the pointer is not used again.
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            // 10 + 5 = 15, written when the close box is used, and ShowAgain is called once.
            push(w->spnTimeInterval, true, 5);
            w->close();  // the close box
        }
        QCOMPARE(settingsOf(db, 1), QStringLiteral("09:00 15 0"));
        QCOMPARE(main.shown, 1);
        {
            // The reopened window loads the saved 15, shown without a leading blank.
            frmTeeTimes* w = ShowTeeTimes();
            QCOMPARE(w->lblTimeInterval->text(), QStringLiteral("15"));
            push(w->spnRound, true);
            w->dtpStartTime->setTime(QTime(13, 10));
            // Round 1 was saved on the move; the Close button saves round 2's 13:10 and calls
            // ShowAgain a second time.
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        }
        QCOMPARE(settingsOf(db, 2), QStringLiteral("13:10 10 0"));
        QCOMPARE(main.shown, 2);
        QCOMPARE(Context().CurrentRound, short(2));  // stays current for the other screens
        // Runs the deletions of the closed windows before the test's database goes out of scope.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theTeeTimesTileAndItsMenuTwinOpenTheWindow()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Links"));
        // Sets the program settings so frmMain::Load opens "Club Cup" with one round as the
        // current tournament.
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Links', Round=1, "
                               "NumOfRounds=1, CurrentGPT=4, CurrentGPG=4, TeamScoringMethod='No Team Scoring', "
                               "TieBreakMethod='USGA'"));
        // The test's connection is closed before frmMain::Load is given the app folder.
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        for (int way = 0; way < 2; ++way) {
            // The first pass opens the window by the tile's button, the second by the menu item.
            // The main window hides while the tee-time window is open.
            if (way == 0) QTest::mouseClick(main.cmdTeeOffSchedule, Qt::LeftButton);
            else main.mnuEditTeeTimes->trigger();
            QVERIFY(main.isHidden());
            frmTeeTimes* w = nullptr;
            // The window is found as the visible frmTeeTimes among the top-level widgets, since
            // neither way of opening hands it back.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<frmTeeTimes*>(top); t && t->isVisible()) w = t;
            QVERIFY(w);
            QCOMPARE(w->lblTimeInterval->text(), QStringLiteral("10"));
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
            // The main window's return is waited for rather than checked at once.
            QTRY_VERIFY(main.isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(boxes.empty());
        // Opening twice leaves one settings row and one slot: the second opening finds the rows
        // the first one made.
        QCOMPARE(db.count(QStringLiteral("tblTournamentTeeTime")), 1);
        QCOMPARE(db.count(QStringLiteral("tblTeeTimes")), 1);
    }
};

QUILLMERE_TEST(TeeTimeWindowTest)
#include "teetimewindow_test.moc"
