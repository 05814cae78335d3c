// The data-bound grid over a tournament's flights and the data-bound tee combo of a
// golfer's card, driven by keys and clicks.
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/services.h"
#include "recorders.h"
#include "testdb.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;

namespace {

// A flights grid: digits only in the limit columns, and an upper limit below 100.
class FlightsWindow : public QWidget {
public:
    // Builds the window around one tournament. The data control reads that tournament's rows of
    // FlightType 3, sorted by LowerLimit, and writes back to tblFlights by ID. The grid shows
    // three fields in that order, so grid column 0 is the name, 1 the lower limit and 2 the upper
    // limit.
    explicit FlightsWindow(const QString& tournament)
    {
        setWindowTitle(QStringLiteral("Flights"));
        // Ordering by LowerLimit fixes the row order the tests rely on: in Spring Cup, A (lower
        // limit 0) is row 0 and B (lower limit 11) is row 1.
        datFlights.setRecordSource(
            QStringLiteral("SELECT * FROM tblFlights WHERE TournamentName = ? AND FlightType = 3 ORDER BY LowerLimit"),
            {tournament});
        datFlights.setWriteTarget(QStringLiteral("tblFlights"), {QStringLiteral("ID")});
        grdFlights = new DataGrid(this);
        // Widths are given in twips and the grid converts them, so column 0 measures twips(1500)
        // pixels, not 1500.
        grdFlights->addColumn(QStringLiteral("FlightName"), QStringLiteral("Flight Name"), 1500);
        grdFlights->addColumn(QStringLiteral("LowerLimit"), QStringLiteral("Lower"), 900);
        grdFlights->addColumn(QStringLiteral("UpperLimit"), QStringLiteral("Upper"), 900);
        grdFlights->setDataControl(&datFlights);
        // Returning false refuses the key: the tests then see a beep and no character, and on a
        // cell not yet being edited no edit starts. The name column takes any character; the limit
        // columns take only digits and character 8.
        grdFlights->setKeyFilter([](int column, QChar ch) {
            return column == 0 || ch.isDigit() || ch == QChar(8);
        });
        // Runs before a cell's value is written; returning false keeps the stored value and puts
        // the cell back to it. Only the upper limit is checked. "150" gives 150, which is not
        // below 100, so the box shows and the write is refused. Text that does not read as a
        // number gives 0 and passes.
        grdFlights->setBeforeUpdate([](int column, QVariant& value) {
            if (column != 2) return true;
            if (value.toString().toInt() < 100) return true;
            MsgBox(QStringLiteral("Limits must be less than 100"), Msg::Exclamation, QStringLiteral("Flights"));
            return false;
        });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grdFlights);
        resize(600, 300);
    }

    void load()
    {
        // Refresh fills the grid before the window shows. Waiting for activation lets the key
        // clicks that follow reach the focused widget. A failed wait returns from load only, not
        // from the calling test.
        datFlights.Refresh();
        show();
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
    }

    // Types into a cell as a person would: move to it, type, and leave it with Tab.
    void typeInto(int row, int column, const QString& text)
    {
        // F2 opens the editor on the current cell, which then holds the focus. Selecting all makes
        // the typed text replace the old value, and an empty text deletes it with Backspace, so
        // the cell is left empty. Tab leaves the cell, and leaving is what writes the value.
        grdFlights->setFocus();
        grdFlights->setCurrentIndex(grdFlights->model()->index(row, column));
        QTest::keyClick(grdFlights, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        static_cast<QLineEdit*>(editor)->selectAll();
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Backspace);
        else QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    // Reads the text the model shows, so it reflects a refused value that was put back as well as
    // an accepted one.
    QString cell(int row, int column) const { return grdFlights->model()->index(row, column).data().toString(); }

    DataControl datFlights;
    DataGrid* grdFlights;
};

}  // namespace

// Each test builds its own database and window, so tests share no rows. The flight tests go
// through FlightsWindow, and the combo tests build their controls inline.
class GridComboTest : public QObject {
    Q_OBJECT
private:
    // Spring Cup gets flights A (0 to 10) and B (11 to 20). Other Cup's Z makes the whole table's
    // count (3) differ from the grid's rows (2), which shows the tournament filter at work.
    static void addFlights(const test::TestDatabase& db)
    {
        db.addCourse(QStringLiteral("Alder Links"));
        db.addTournament(QStringLiteral("Spring Cup"), QStringLiteral("Alder Links"));
        db.addTournament(QStringLiteral("Other Cup"), QStringLiteral("Alder Links"));
        const QString insert = QStringLiteral(
            "INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) VALUES (?, ?, 3, ?, ?)");
        db.exec(insert, {QStringLiteral("Spring Cup"), QStringLiteral("A"), 0, 10});
        db.exec(insert, {QStringLiteral("Spring Cup"), QStringLiteral("B"), 11, 20});
        db.exec(insert, {QStringLiteral("Other Cup"), QStringLiteral("Z"), 0, 36});
    }
    // The field is spliced into the SQL, so it may be an expression: "typeof(UpperLimit) ||
    // UpperLimit" returns "integer28" only when 28 was stored as an integer rather than as text.
    static QVariant limit(const test::TestDatabase& db, const QString& flight, const char* field)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM tblFlights WHERE TournamentName = 'Spring Cup' AND FlightName = ?")
                             .arg(QLatin1String(field)),
                         {flight});
    }

private slots:
    // Hides every top-level window after each test, so no window left shown competes with the next
    // test's window for activation.
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }

    void gridShowsRowsWithoutAnAppendRow()
    {
        test::TestDatabase db;
        addFlights(db);
        FlightsWindow w(QStringLiteral("Spring Cup"));
        w.load();
        // Two rows for two flights means the grid has no empty row for appending. Pressing Down
        // from the last row, below, confirms that it adds none, either in the grid or in the
        // table.
        QCOMPARE(w.grdFlights->model()->rowCount(), 2);
        QCOMPARE(w.grdFlights->model()->columnCount(), 3);
        QCOMPARE(w.grdFlights->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Lower"));
        QCOMPARE(w.cell(1, 0), QStringLiteral("B"));
        QCOMPARE(w.cell(1, 2), QStringLiteral("20"));
        QCOMPARE(w.grdFlights->columnWidth(0), twips(1500));
        // Down past the last row adds nothing.
        w.grdFlights->setFocus();
        w.grdFlights->setCurrentIndex(w.grdFlights->model()->index(1, 0));
        QTest::keyClick(w.grdFlights, Qt::Key_Down);
        QCOMPARE(w.grdFlights->model()->rowCount(), 2);
        QCOMPARE(db.count(QStringLiteral("tblFlights")), 3);
    }

    void cellValueIsWrittenWhenTheCellIsLeft()
    {
        test::TestDatabase db;
        addFlights(db);
        FlightsWindow w(QStringLiteral("Spring Cup"));
        w.load();
        w.typeInto(1, 2, QStringLiteral("28"));
        QCOMPARE(w.cell(1, 2), QStringLiteral("28"));
        // Typing "28" and then Tab writes straight to the table, and the data control's recordset,
        // positioned on row 1, holds the same 28.
        QCOMPARE(limit(db, QStringLiteral("B"), "typeof(UpperLimit) || UpperLimit").toString(), QStringLiteral("integer28"));
        // The grid's row is the data control's current row.
        w.grdFlights->setCurrentIndex(w.grdFlights->model()->index(1, 0));
        // AbsolutePosition is zero-based, so the grid's second row is position 1.
        QCOMPARE(w.datFlights.AbsolutePosition(), 1);
        QCOMPARE(w.datFlights.recordset()->value(QStringLiteral("UpperLimit")).toInt(), 28);
        // An emptied cell stores an empty value.
        w.typeInto(0, 1, QString());
        QVERIFY(limit(db, QStringLiteral("A"), "LowerLimit").isNull());
    }

    void filteredKeyBeepsAndIsSwallowed()
    {
        test::TestDatabase db;
        addFlights(db);
        test::BeepCounter beeps;
        FlightsWindow w(QStringLiteral("Spring Cup"));
        w.load();
        // In the cell editor.
        w.typeInto(0, 2, QStringLiteral("1x5"));
        QCOMPARE(beeps.count, 1);
        QCOMPARE(limit(db, QStringLiteral("A"), "UpperLimit").toInt(), 15);
        // On a cell not yet being edited: the refused key does not start an edit.
        w.grdFlights->setCurrentIndex(w.grdFlights->model()->index(1, 1));
        QTest::keyClick(w.grdFlights, Qt::Key_Q);
        QCOMPARE(beeps.count, 2);
        QVERIFY(!w.grdFlights->editingCell());
        // Letters pass in the name column.
        w.typeInto(1, 0, QStringLiteral("Seniors"));
        QCOMPARE(beeps.count, 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tblFlights WHERE FlightName = 'Seniors'")).toInt(), 1);
        // Pasted into a limit cell, only what the keys could type stays: one beep.
        QApplication::clipboard()->setText(QStringLiteral("2 5x"));
        w.grdFlights->setFocus();
        w.grdFlights->setCurrentIndex(w.grdFlights->model()->index(1, 1));
        QTest::keyClick(w.grdFlights, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        editor->paste();
        QCOMPARE(editor->text(), QStringLiteral("25"));
        QCOMPARE(beeps.count, 3);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(limit(db, QStringLiteral("Seniors"), "typeof(LowerLimit) || LowerLimit").toString(), QStringLiteral("integer25"));
    }

    void beforeUpdateRefusesAValue()
    {
        test::TestDatabase db;
        addFlights(db);
        test::MsgBoxRecorder boxes;
        FlightsWindow w(QStringLiteral("Spring Cup"));
        w.load();
        w.typeInto(0, 2, QStringLiteral("150"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Limits must be less than 100"));
        // The refused 150 leaves both the table and the cell at the old value of 10.
        QCOMPARE(limit(db, QStringLiteral("A"), "UpperLimit").toInt(), 10);
        QCOMPARE(w.cell(0, 2), QStringLiteral("10"));
    }

    // A cell typed over with the text it showed writes nothing, unless its column counts a typed
    // edit (then the write, and what comes with it, runs as for a new value); a cell only opened
    // and left writes nothing either way.
    void unchangedCellWritesWhereATypedEditCounts_data()
    {
        QTest::addColumn<bool>("counts");  // the column counts a typed edit
        QTest::addColumn<QString>("typed");  // null: the cell opened and left with nothing typed
        QTest::addColumn<int>("writes");
        QTest::newRow("the same text") << false << "10" << 0;
        QTest::newRow("another text") << false << "12" << 1;
        QTest::newRow("the same text, where a typed edit counts") << true << "10" << 1;
        QTest::newRow("nothing typed, where a typed edit counts") << true << QString() << 0;
    }
    // Tracing the rows: with no typed-edit column, typing "10" over 10 writes nothing and typing
    // "12" writes once. With column 2 set, "10" over 10 still writes once and fires the also-write
    // callback, while F2 then Tab with nothing typed writes nothing. The stored value is the typed
    // text, or 10 when nothing was typed.
    void unchangedCellWritesWhereATypedEditCounts()
    {
        QFETCH(bool, counts);
        QFETCH(QString, typed);
        QFETCH(int, writes);
        test::TestDatabase db;
        addFlights(db);
        FlightsWindow w(QStringLiteral("Spring Cup"));
        int written = 0;
        // The callback asserts that it is only ever called for the upper-limit column, and counts
        // its calls.
        w.grdFlights->setAlsoWrite([&](int column) {
            QCOMPARE(column, 2);
            ++written;
        });
        // Set before load, so it is in place before any edit begins.
        if (counts) w.grdFlights->setTypedEditWrites(2);
        w.load();
        if (typed.isNull()) {
            w.grdFlights->setFocus();
            w.grdFlights->setCurrentIndex(w.grdFlights->model()->index(0, 2));
            QTest::keyClick(w.grdFlights, Qt::Key_F2);
            QVERIFY(w.grdFlights->editingCell());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            w.typeInto(0, 2, typed);
        }
        QCOMPARE(written, writes);
        QCOMPARE(limit(db, QStringLiteral("A"), "UpperLimit").toString(), typed.isNull() ? QStringLiteral("10") : typed);
    }

    void cellStillBeingEditedIsWrittenWhenTheWindowCloses()
    {
        test::TestDatabase db;
        addFlights(db);
        FlightsWindow w(QStringLiteral("Spring Cup"));
        w.load();
        w.grdFlights->setFocus();
        w.grdFlights->setCurrentIndex(w.grdFlights->model()->index(0, 0));
        // On a name cell not yet being edited, a key the filter passes starts the edit and becomes
        // its first character, so G then "old" gives "Gold". Hiding the window writes the open
        // edit without any Tab.
        QTest::keyClick(w.grdFlights, Qt::Key_G);  // typing starts the edit
        QVERIFY(w.grdFlights->editingCell());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("old"));
        w.hide();
        QCOMPARE(db.count(QStringLiteral("tblFlights"), QStringLiteral("FlightName = 'Gold'")), 1);
    }

    void gridFollowsRefresh()
    {
        test::TestDatabase db;
        addFlights(db);
        FlightsWindow w(QStringLiteral("Spring Cup"));
        w.load();
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                               "VALUES ('Spring Cup', 'C', 3, 21, 36)"));
        // A row inserted directly into the table appears in the grid only after Refresh; C, with
        // lower limit 21, sorts last.
        w.datFlights.Refresh();
        QCOMPARE(w.grdFlights->model()->rowCount(), 3);
        QCOMPARE(w.cell(2, 0), QStringLiteral("C"));
        // Moving the data control moves the grid's current row. This is the converse of the
        // earlier check that selecting a grid row sets AbsolutePosition.
        w.datFlights.MoveLast();
        QCOMPARE(w.grdFlights->currentIndex().row(), 2);
    }

    void comboShowsColourAndStoresTeeNumber()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder Links"));
        db.addTournament(QStringLiteral("Spring Cup"), QStringLiteral("Alder Links"));
        db.addGolfer(QStringLiteral("Spring Cup"), QStringLiteral("Ann Bell"));  // on tee "Four"
        QWidget w;
        auto* dbcTeeColour = new DataCombo(&w);
        // The list shows TeeColour and stores TeeNumber: the card's stored "Four" shows as "Red",
        // and picking "Blue" stores "Two".
        dbcTeeColour->setRowSource(
            QStringLiteral("SELECT TeeNumber, TeeColour FROM tblTeeColour WHERE CourseName = ? ORDER BY TeeNumber"),
            {QStringLiteral("Alder Links")}, QStringLiteral("TeeColour"), QStringLiteral("TeeNumber"));
        DataControl datRounds;
        datRounds.setRecordSource(QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ?"),
                                  {QStringLiteral("Spring Cup")});
        // Round scores are written back by tournament, golfer and round number together.
        datRounds.setWriteTarget(QStringLiteral("tblRoundScores"),
                                 {QStringLiteral("TournamentName"), QStringLiteral("GolfersName"), QStringLiteral("RoundNumber")});
        // The combo is bound to the round's TeeColour field, which holds the tee number the list
        // stores, not the colour the list shows.
        datRounds.bind(dbcTeeColour, QStringLiteral("TeeColour"));
        datRounds.Refresh();
        QCOMPARE(dbcTeeColour->currentText(), QStringLiteral("Red"));
        QCOMPARE(dbcTeeColour->boundText(), QStringLiteral("Four"));

        // The window must be shown and active before the combo can take focus for the key clicks.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        dbcTeeColour->setFocus();
        // The person picks "Blue" from the list with the keyboard.
        const int blue = dbcTeeColour->findText(QStringLiteral("Blue"));
        while (dbcTeeColour->currentIndex() < blue) QTest::keyClick(dbcTeeColour, Qt::Key_Down);
        while (dbcTeeColour->currentIndex() > blue) QTest::keyClick(dbcTeeColour, Qt::Key_Up);
        QCOMPARE(dbcTeeColour->currentText(), QStringLiteral("Blue"));
        // Picking from the list marks the record as changed, but nothing reaches the table until
        // UpdateRecord.
        QVERIFY(datRounds.DataChanged());
        datRounds.UpdateRecord();
        QCOMPARE(db.scalar(QStringLiteral("SELECT TeeColour FROM tblRoundScores WHERE GolfersName = 'Ann Bell'")).toString(),
                 QStringLiteral("Two"));
        // A stored word the list lacks is kept as it was.
        dbcTeeColour->setBoundText(QStringLiteral("Five"));
        // A bound value missing from the list leaves no row selected (index -1), yet boundText
        // still returns that value.
        QCOMPARE(dbcTeeColour->currentIndex(), -1);
        QCOMPARE(dbcTeeColour->boundText(), QStringLiteral("Five"));
        // listTextFor maps a stored value to the text the list shows for it; asked with "one", it
        // gives "Gold".
        QCOMPARE(dbcTeeColour->listTextFor(QStringLiteral("one")), QStringLiteral("Gold"));
    }

    void comboClickTellsTheAreas()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder Links"));
        QWidget w;
        auto* cmbCourseName = new DataCombo(&w);
        // A fixed size gives the arrow and the edit field separate, known rectangles to click.
        cmbCourseName->resize(200, 24);
        // Here the row source is a bare table name with no parameters, and CourseName is both the
        // shown and the stored field.
        cmbCourseName->setRowSource(QStringLiteral("tblCourse"), {}, QStringLiteral("CourseName"), QStringLiteral("CourseName"));
        QList<DataCombo::Area> areas;
        connect(cmbCourseName, &DataCombo::areaClicked, [&](DataCombo::Area a) { areas << a; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The option is built from the combo itself, so the style's sub-control rectangles match
        // this widget's size and state.
        QStyleOptionComboBox option;
        option.initFrom(cmbCourseName);
        const QRect arrow =
            cmbCourseName->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, cmbCourseName);
        const QRect text =
            cmbCourseName->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, cmbCourseName);
        QTest::mouseClick(cmbCourseName, Qt::LeftButton, {}, text.center());
        // Clicking the text part may open the list. Hiding it means the arrow click that follows
        // has to open the list afresh, so the visibility check tests that click.
        cmbCourseName->hidePopup();
        QTest::mouseClick(cmbCourseName, Qt::LeftButton, {}, arrow.center());
        QVERIFY(cmbCourseName->view()->isVisible());
        // A choice from the list.
        QTest::keyClick(cmbCourseName->view(), Qt::Key_Return);
        // Areas are reported in click order: the text part, the drop button, then the Return that
        // picks from the list.
        QCOMPARE(areas, (QList<DataCombo::Area>{DataCombo::TextPart, DataCombo::DropButton, DataCombo::ListPart}));
    }
};

QUILLMERE_TEST(GridComboTest)
#include "grid_combo_test.moc"
