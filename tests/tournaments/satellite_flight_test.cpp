/*
 * Drives frmFlight against a test database: the option buttons that choose and store a
 * tournament's flight method, the grid of ranges with its count spinner and generate button, the
 * list of user-defined flights with its add and delete buttons, and the link through which it
 * tells the tournament editor the method in words on closing. EditorStub stands in for the editor,
 * tournament() creates one tournament and fills the shared Context the screen reads, and addRange
 * writes tblFlights rows directly. Message boxes and beeps are recorded, and triggers that abort
 * writes show the screen keeping its state when the file refuses a change.
 */
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/updown.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmflight.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

// What the flights screen did to the tournament editor.
struct EditorStub {
    // What the screen reads as the editor's Stableford box; when it is true, option 2 reads Gross
    // Points.
    bool stableford = false;
    // The last text the screen gave the editor's label.
    QString lblCurrentFilght;
    // How many times the screen handed control back to the editor.
    int returned = 0;
    // The three callables capture this, so the stub must outlive the window built from the link;
    // each test declares it before the window, which is then destroyed first.
    FlightScreenLink link()
    {
        return {[this] { return stableford; }, [this](const QString& text) { lblCurrentFilght = text; },
                [this] { ++returned; }};
    }
};

// Creates a one-round tournament with the given method and makes it current in a freshly reset
// Context with round 1, which is where the screen finds its tournament.
void tournament(const test::TestDatabase& db, int typeOfFlights)
{
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
    db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = ?"), {typeOfFlights});
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().CurrentRound = 1;
    Context().NumOfRounds = 1;
}

// Writes one flight row for Open; type is the method the row belongs to, stored as FlightType.
void addRange(const test::TestDatabase& db, int type, const QString& name, int lower, int upper)
{
    db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                           "VALUES ('Open', ?, ?, ?, ?)"),
            {name, type, lower, upper});
}

// Each test has only one tournament, so no filter is needed.
int storedMethod(const test::TestDatabase& db)
{
    return db.scalar(QStringLiteral("SELECT TypeOfFlights FROM tblTournament")).toInt();
}

}  // namespace

class SatelliteFlightTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheStoredMethod()
    {
        test::TestDatabase db;
        tournament(db, 2);
        // Five gross ranges of method 2 and one handicap range of method 1; the grid and the count
        // must show only the five.
        for (int k = 1; k <= 5; ++k) addRange(db, 2, QStringLiteral("Gross Score-Group %1").arg(k), k * 10, k * 10 + 9);
        addRange(db, 1, QStringLiteral("Handicap-Group 1"), 0, 9);
        EditorStub editor;
        editor.stableford = true;
        test::MsgBoxRecorder boxes;
        frmFlight w(editor.link());
        w.show();
        QVERIFY(w.optFlight[2]->isChecked());
        QCOMPARE(w.optFlight[2]->text(), QStringLiteral("Auto Flighted by Gross Points"));
        // The count label follows the stored ranges of the chosen method.
        QCOMPARE(w.lblFlight->text(), QStringLiteral("5"));
        QCOMPARE(w.tdbgrdFlight->model()->rowCount(), 5);
        QVERIFY(w.tdbgrdFlight->isVisible());
        QVERIFY(!w.framFlight->isVisible());
        // Opening also copies the stored method into Context.
        QCOMPARE(Context().TypeOfFlights, short(2));

        // Method 1 without ranges of its own... has one here; method 3 shows the list frame.
        w.optFlight[1]->click();
        // Each click stores the method at once, and the grid switches to that method's one range.
        QCOMPARE(storedMethod(db), 1);
        QCOMPARE(w.tdbgrdFlight->model()->rowCount(), 1);
        QCOMPARE(w.lblFlight->text(), QStringLiteral("1"));
        // Method 3 swaps the grid for the list frame and hides the generate button.
        w.optFlight[3]->click();
        QCOMPARE(storedMethod(db), 3);
        QVERIFY(w.framFlight->isVisible());
        QVERIFY(!w.tdbgrdFlight->isVisible());
        QVERIFY(!w.cmdGenFlight->isVisible());
        // Method 0 hides all three panels.
        w.optFlight[0]->click();
        QVERIFY(!w.framFlight->isVisible() && !w.tdbgrdFlight->isVisible() && !w.framNumOfFlights->isVisible());
        QCOMPARE(db.count(QStringLiteral("tblFlights")), 6);  // switching deletes nothing
        QCOMPARE(boxes.texts().join("|"), QString());

        // The close box tells the editor the method in words.
        w.optFlight[2]->click();
        // Closing with the window's close box, not Cancel, also reports to the editor, once.
        w.close();
        QCOMPARE(editor.lblCurrentFilght, QStringLiteral(" Auto Flighted By Gross Points"));
        QCOMPARE(editor.returned, 1);
    }

    void generatesRangesFromTheCount()
    {
        test::TestDatabase db;
        // Method 1 with no ranges stored.
        tournament(db, 1);
        EditorStub editor;
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmFlight w(editor.link());
        w.show();
        QCOMPARE(w.tdbgrdFlight->model()->rowCount(), 0);
        // With no ranges stored, the count starts at 2.
        QCOMPARE(w.lblFlight->text(), QStringLiteral("2"));
        // Going down from 2 beeps and leaves 2; the spinner takes no lower count here.
        w.spnFlight->downButton()->click();
        QCOMPARE(beeps.count, 1);
        QCOMPARE(w.lblFlight->text(), QStringLiteral("2"));
        w.spnFlight->upButton()->click();
        QCOMPARE(w.lblFlight->text(), QStringLiteral("3"));
        // Generate writes one range per counted flight, named by the method with a running number.
        w.cmdGenFlight->click();
        QCOMPARE(w.tdbgrdFlight->model()->rowCount(), 3);
        QCOMPARE(w.tdbgrdFlight->model()->index(2, 0).data().toString(), QStringLiteral("Handicap-Group 3"));
        // Column 2 holds the upper limit; 64 is what the generator gives the third of three
        // handicap ranges.
        QCOMPARE(w.tdbgrdFlight->model()->index(2, 2).data().toString(), QStringLiteral("64"));
        QVERIFY(boxes.empty());
        // Cancel reports the method in words; with Stableford off, method 1 reads By Handicap.
        w.cmdCancel->click();
        QCOMPARE(editor.lblCurrentFilght, QStringLiteral(" Auto Flighted By Handicap"));
    }

    void countOfOneGeneratesNothing()
    {
        test::TestDatabase db;
        // Method 2 with exactly one range; the window is never shown and has no editor link.
        tournament(db, 2);
        addRange(db, 2, QStringLiteral("Only"), 0, 200);
        test::MsgBoxRecorder boxes;
        frmFlight w;
        // The count follows the one stored range, below the 2 the down button would not pass when
        // nothing was stored.
        QCOMPARE(w.lblFlight->text(), QStringLiteral("1"));
        // Generating at a count of 1 leaves the single range as it was and shows no box.
        w.cmdGenFlight->click();
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(FlightName) FROM tblFlights")).toString(),
                 QStringLiteral("Only"));
        QVERIFY(boxes.empty());
    }

    void limitCells()
    {
        test::TestDatabase db;
        tournament(db, 2);
        // Grid row 0 is group 1 and row 1 is group 2; column 1 holds the lower limit and column 2
        // the upper.
        addRange(db, 2, QStringLiteral("Gross Score-Group 1"), 10, 80);
        addRange(db, 2, QStringLiteral("Gross Score-Group 2"), 81, 120);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmFlight w;
        w.show();
        // Key events need the window active and the grid focused.
        QApplication::setActiveWindow(&w);
        DataGrid* grid = w.tdbgrdFlight;
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // A letter in a limit cell is refused with a beep.
        QTest::keyClick(grid, Qt::Key_A);
        QCOMPARE(beeps.count, 1);
        // Clearing the lower limit stores 0.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Tab);
        // An emptied limit is stored as 0, not as null.
        QCOMPARE(db.scalar(QStringLiteral("SELECT LowerLimit FROM tblFlights WHERE FlightName = 'Gross Score-Group 1'")),
                 QVariant(0));
        // A negative limit is taken.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        QTest::keyClick(grid, Qt::Key_Minus);  // typing starts the edit
        // The edit now reads -5, and Tab commits it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(db.scalar(QStringLiteral("SELECT UpperLimit FROM tblFlights WHERE FlightName = 'Gross Score-Group 2'"))
                     .toInt(),
                 -5);
        // A stray minus after the digits stores the number, never the text.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QTest::keyClick(grid, Qt::Key_7);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // typeof shows the cell holds the integer 7, so the trailing minus was dropped rather than
        // stored as text.
        QCOMPARE(db.scalar(QStringLiteral("SELECT typeof(LowerLimit) || ' ' || LowerLimit FROM tblFlights "
                                          "WHERE FlightName = 'Gross Score-Group 2'"))
                     .toString(),
                 QStringLiteral("integer 7"));
        // A number too large for a limit is refused with a beep; the old value stays.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        const int beepsBefore = beeps.count;
        // Types 99999 into group 2's lower limit.
        QTest::keyClick(grid, Qt::Key_9);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The commit is refused with one beep and no box.
        QCOMPARE(beeps.count, beepsBefore + 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT LowerLimit FROM tblFlights WHERE FlightName = 'Gross Score-Group 2'"))
                     .toInt(),
                 7);
        // None of these refusals used a message box.
        QVERIFY(boxes.empty());
    }

    // A flight deleted behind the screen's back: Delete fails with "No current record." and the
    // list keeps the flight.
    void deleteOfAFlightGoneMeanwhileFails()
    {
        test::TestDatabase db;
        tournament(db, 3);
        // One user-defined flight, listed when the window opens.
        addRange(db, 3, QStringLiteral("Seniors"), 0, 0);
        test::MsgBoxRecorder boxes;
        frmFlight w;
        w.show();
        QApplication::setActiveWindow(&w);
        // Deletes the row behind the open screen, so its list still shows Seniors.
        db.exec(QStringLiteral("DELETE FROM tblFlights"));
        // Clicking the item selects it, which enables Delete.
        QTest::mouseClick(w.lstFlights->viewport(), Qt::LeftButton, {},
                          w.lstFlights->visualItemRect(w.lstFlights->item(0)).center());
        w.cmdDeleteFlight->click();
        // The error appears in a box titled Flights, and the list keeps the item.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unexpected error: No current record.")});
        QCOMPARE(boxes.last().title, QStringLiteral("Flights"));
        QCOMPARE(w.lstFlights->count(), 1);
        QCOMPARE(w.lstFlights->item(0)->text(), QStringLiteral("Seniors"));
    }

    // Two flights of the grid with one name would be one prize flight: a name another flight of
    // the same kind has, in any letter case, is refused with the sentence the user-defined flights
    // give; the flight's own name in other letters, and a name of the other kind, are taken. A
    // flight without a name could be neither chosen nor printed: blanks alone, or nothing, are
    // refused as a missing name.
    void rangeNamesAreOneEach_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // the second flight's name afterwards
        QTest::addColumn<QString>("told");    // the box that refused it; empty when taken
        // The two refusal sentences, reused across the rows below.
        const QString taken = QStringLiteral("A flight with this name already exists");
        const QString missing = QStringLiteral("Flight name must be entered");
        QTest::newRow("the other flight's name") << "B Flight" << "C Flight" << taken;
        QTest::newRow("in other letters") << "b flight" << "C Flight" << taken;
        QTest::newRow("its own name in other letters") << "c FLIGHT" << "c FLIGHT" << QString();
        QTest::newRow("a name of the other kind") << "Gross A" << "Gross A" << QString();
        QTest::newRow("a new name") << "Seniors" << "Seniors" << QString();
        // Blanks are cut before the name is compared, so these two rows still match B Flight.
        QTest::newRow("the other flight's name and a blank") << "B Flight " << "C Flight" << taken;
        QTest::newRow("blanks around the other flight's name") << "  b flight" << "C Flight" << taken;
        // A new name is stored trimmed.
        QTest::newRow("a new name with blanks, stored without") << " Seniors  " << "Seniors" << QString();
        // Blanks alone trim to nothing and count as a missing name, just like an empty entry.
        QTest::newRow("blanks alone") << "   " << "C Flight" << missing;
        QTest::newRow("nothing") << "" << "C Flight" << missing;
    }
    void rangeNamesAreOneEach()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        test::TestDatabase db;
        tournament(db, 1);
        // Grid row 1 is C Flight with lower limit 11; the rename is read back through that limit,
        // which does not change.
        addRange(db, 1, QStringLiteral("B Flight"), 0, 10);
        addRange(db, 1, QStringLiteral("C Flight"), 11, 36);
        // A method 2 name, which the method 1 grid must not treat as taken.
        addRange(db, 2, QStringLiteral("Gross A"), 60, 80);
        test::MsgBoxRecorder boxes;
        frmFlight w;
        w.show();
        QApplication::setActiveWindow(&w);
        DataGrid* grid = w.tdbgrdFlight;
        grid->setFocus();
        // Row 1, column 0 is the name cell of C Flight.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        // keyClicks with an empty string types nothing, so Delete empties the selected text
        // instead.
        if (typed.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
        else QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Tab);
        // The stored row and the grid must agree; a refused name leaves C Flight in both.
        QCOMPARE(db.scalar(QStringLiteral("SELECT FlightName FROM tblFlights WHERE LowerLimit = 11")).toString(), stored);
        QCOMPARE(grid->model()->index(1, 0).data().toString(), stored);
        // A refusal shows exactly one box, titled Flight Editor; an accepted name shows none.
        if (!told.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList{told});
            QCOMPARE(boxes.last().title, QStringLiteral("Flight Editor"));
        } else {
            QVERIFY(boxes.empty());
        }
    }

    void userDefinedFlights()
    {
        test::TestDatabase db;
        tournament(db, 3);
        // Seniors is the one user flight; Ladies is a method 1 range and must neither appear in
        // the list nor block the name.
        addRange(db, 3, QStringLiteral("Seniors"), 0, 0);
        addRange(db, 1, QStringLiteral("Ladies"), 0, 20);  // a range name of another method
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmFlight w;
        w.show();
        QApplication::setActiveWindow(&w);
        QCOMPARE(w.lstFlights->count(), 1);
        // Add starts disabled while the name box is empty.
        QVERIFY(!w.cmdAddFlight->isEnabled());

        // A name that differs only in case is refused, and the text stays.
        w.txtFlightName->setFocus();
        QTest::keyClicks(w.txtFlightName, QStringLiteral("SENIORS"));
        // Any typed text enables Add, blanks included, as the test checks further on.
        QVERIFY(w.cmdAddFlight->isEnabled());
        // Return in the name box adds the flight.
        QTest::keyClick(w.txtFlightName, Qt::Key_Return);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("A flight with this name already exists"));
        QCOMPARE(boxes.last().title, QStringLiteral("Flight Editor"));
        QCOMPARE(w.txtFlightName->text(), QStringLiteral("SENIORS"));
        // Still one user-defined flight.
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3")), 1);

        // Blanks around a name are no part of it.
        w.txtFlightName->clear();
        // The trailing blank is trimmed, so this name collides with Seniors too.
        QTest::keyClicks(w.txtFlightName, QStringLiteral("Seniors "));
        w.cmdAddFlight->click();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QStringLiteral("A flight with this name already exists"));
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3")), 1);

        // Blanks alone are no name: refused as a missing name, and they stay to be put right.
        w.txtFlightName->clear();
        // Blanks enable Add; the refusal comes only when adding.
        QTest::keyClicks(w.txtFlightName, QStringLiteral("   "));
        QVERIFY(w.cmdAddFlight->isEnabled());
        QTest::keyClick(w.txtFlightName, Qt::Key_Return);
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.last().text, QStringLiteral("Flight name must be entered"));
        QCOMPARE(boxes.last().title, QStringLiteral("Flight Editor"));
        // The box uses the exclamation style; the blanks stay and the focus returns to the name
        // box so they can be corrected.
        QCOMPARE(boxes.last().style, Msg::Exclamation);
        QCOMPARE(w.txtFlightName->text(), QStringLiteral("   "));
        QVERIFY(w.txtFlightName->hasFocus());
        QCOMPARE(w.lstFlights->count(), 1);
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3")), 1);

        // A name used only by a range of method 1 is taken; a double quote is not typed.
        w.txtFlightName->clear();
        // The quote is dropped with one beep, leaving Ladies, a name only a method 1 range uses.
        QTest::keyClicks(w.txtFlightName, QStringLiteral("La\"dies"));
        QCOMPARE(beeps.count, 1);
        w.cmdAddFlight->click();
        QCOMPARE(w.lstFlights->count(), 2);
        // A successful add empties the box and disables Add again.
        QCOMPARE(w.txtFlightName->text(), QString());
        QVERIFY(!w.cmdAddFlight->isEnabled());
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3 AND FlightName = 'Ladies'")), 1);

        // At most 20 characters.
        QTest::keyClicks(w.txtFlightName, QString(25, QLatin1Char('x')));
        // Twenty-five characters typed, twenty kept.
        QCOMPARE(w.txtFlightName->text().size(), 20);

        // Delete: nothing selected beeps; a clicked item goes, and Delete is off again.
        w.cmdDeleteFlight->setEnabled(true);
        // Delete is forced on so its handler runs with nothing selected, and it only beeps.
        w.cmdDeleteFlight->click();
        QCOMPARE(beeps.count, 2);
        // Item 0 is Seniors, the first flight added.
        QListWidgetItem* seniors = w.lstFlights->item(0);
        QTest::mouseClick(w.lstFlights->viewport(), Qt::LeftButton, {},
                          w.lstFlights->visualItemRect(seniors).center());
        QVERIFY(w.cmdDeleteFlight->isEnabled());
        w.cmdDeleteFlight->click();
        QCOMPARE(w.lstFlights->count(), 1);
        QVERIFY(!w.cmdDeleteFlight->isEnabled());
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3")), 1);
        // Only the user flight went; Ladies remains twice, as the new user flight and as the
        // method 1 range.
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightName = 'Ladies'")), 2);

        // Getting the focus in the name box clears the list's selection.
        QTest::mouseClick(w.lstFlights->viewport(), Qt::LeftButton, {},
                          w.lstFlights->visualItemRect(w.lstFlights->item(0)).center());
        QVERIFY(w.cmdDeleteFlight->isEnabled());
        // Focusing the name box clears the selection and disables Delete.
        w.txtFlightName->setFocus();
        QVERIFY(!w.cmdDeleteFlight->isEnabled());
        QVERIFY(w.lstFlights->selectedItems().isEmpty());

        // Enter elsewhere in the window adds the typed name too (Add flight is the default button).
        w.txtFlightName->clear();
        QTest::keyClicks(w.txtFlightName, QStringLiteral("Juniors"));
        // With the focus elsewhere, Return reaches Add through its role as default button.
        w.lstFlights->setFocus();
        QTest::keyClick(w.lstFlights, Qt::Key_Return);
        QCOMPARE(w.lstFlights->count(), 2);
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3 AND FlightName = 'Juniors'")), 1);
        QVERIFY(!w.cmdAddFlight->isEnabled());
        QTest::keyClick(w.lstFlights, Qt::Key_Return);  // with nothing typed, Enter adds nothing
        QCOMPARE(w.lstFlights->count(), 2);
        // Three boxes, all from the earlier refusals; the empty Enter added none.
        QCOMPARE(boxes.count(), 3);
    }

    // A method the file refuses to store is neither the program's nor the screen's: the option
    // goes back to the stored method and the editor is told that one.
    void failedMethodWriteChangesNothing()
    {
        test::TestDatabase db;
        // Method 0 with one method 1 range, so switching to method 1 would show the grid.
        tournament(db, 0);
        addRange(db, 1, QStringLiteral("Handicap-Group 1"), 0, 9);
        EditorStub editor;
        test::MsgBoxRecorder boxes;
        frmFlight w(editor.link());
        w.show();
        // From here on, every update of tblTournament is aborted.
        db.exec(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON tblTournament BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        w.optFlight[1]->click();
        // The refusal is reported, and the stored method, Context and the checked option all stay
        // at 0.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unexpected error: refused")});
        QCOMPARE(storedMethod(db), 0);
        QCOMPARE(Context().TypeOfFlights, short(0));
        QVERIFY(w.optFlight[0]->isChecked());
        QVERIFY(!w.optFlight[1]->isChecked());
        // Method 0's panels stay hidden.
        QVERIFY(!w.tdbgrdFlight->isVisible() && !w.framNumOfFlights->isVisible());

        // Once the file takes it again, the same click stores it.
        db.exec(QStringLiteral("DROP TRIGGER keep"));
        w.optFlight[1]->click();
        QCOMPARE(storedMethod(db), 1);
        QCOMPARE(Context().TypeOfFlights, short(1));
        QVERIFY(w.tdbgrdFlight->isVisible());
        // While the trigger refuses again, a click on 3 leaves option 1 checked and stored.
        db.exec(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON tblTournament BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        w.optFlight[3]->click();
        QCOMPARE(storedMethod(db), 1);
        QVERIFY(w.optFlight[1]->isChecked());
        w.close();
        // Closing tells the editor the stored method, 1, not the refused 3.
        QCOMPARE(editor.lblCurrentFilght, QStringLiteral(" Auto Flighted By Handicap"));
    }

    // A delete takes the one row its item shows, also where a stored file holds the same name
    // twice.
    void deleteTakesTheShownRow()
    {
        test::TestDatabase db;
        tournament(db, 3);
        // Two identical rows, each with its own ID, give two list items.
        addRange(db, 3, QStringLiteral("Seniors"), 0, 0);
        addRange(db, 3, QStringLiteral("Seniors"), 0, 0);
        test::MsgBoxRecorder boxes;
        frmFlight w;
        w.show();
        QApplication::setActiveWindow(&w);
        QCOMPARE(w.lstFlights->count(), 2);
        // The ID of the first row, the one that must survive.
        const QVariant first = db.scalar(QStringLiteral("SELECT min(ID) FROM tblFlights"));
        // Clicking the second item and deleting must remove the row with the other ID.
        QTest::mouseClick(w.lstFlights->viewport(), Qt::LeftButton, {},
                          w.lstFlights->visualItemRect(w.lstFlights->item(1)).center());
        w.cmdDeleteFlight->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(w.lstFlights->count(), 1);
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3")), 1);
        // The remaining row is the first one, so the item removed its own row and not just any row
        // named Seniors.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ID FROM tblFlights")), first);
    }

    // A delete the file refuses leaves the flight in the list.
    void failedDeleteKeepsTheFlight()
    {
        test::TestDatabase db;
        tournament(db, 3);
        addRange(db, 3, QStringLiteral("Seniors"), 0, 0);
        // Every delete on tblFlights is aborted.
        db.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tblFlights BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        test::MsgBoxRecorder boxes;
        frmFlight w;
        w.show();
        QApplication::setActiveWindow(&w);
        QTest::mouseClick(w.lstFlights->viewport(), Qt::LeftButton, {},
                          w.lstFlights->visualItemRect(w.lstFlights->item(0)).center());
        w.cmdDeleteFlight->click();
        // The same box and title as for a flight that vanished.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unexpected error: refused")});
        QCOMPARE(boxes.last().title, QStringLiteral("Flights"));
        QCOMPARE(w.lstFlights->count(), 1);
        QCOMPARE(w.lstFlights->item(0)->text(), QStringLiteral("Seniors"));
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightType = 3")), 1);
    }
};

QUILLMERE_TEST(SatelliteFlightTest)
#include "satellite_flight_test.moc"
