// A small course window and a flights grid window built on the platform, driven
// as a person would: typing, clicking, answering boxes through the hooks.
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/entrybox.h"
#include "platform/help.h"
#include "platform/recordscreen.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "recorders.h"
#include "testdb.h"
#include "testmain.h"
#include "textinput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

// A record screen over the courses: name, notes, a member flag, the number of tees
// (a bound label moved by a spinner), and an unbound hole-handicap box with help topic 20.
class CourseWindow : public RecordScreen {
public:
    // setStateButtons hands the seven buttons to RecordScreen, which changes them with the editing
    // state. The tests show Save enabled and Next, Add and Find disabled while editing, with Close
    // relabelled "&Cancel" and back to "&Close" afterwards.
    CourseWindow()
    {
        setWindowTitle(QStringLiteral("Course Editor"));
        setSaveChangesTitle(QStringLiteral("Golf Course"));
        auto* grid = new QGridLayout(this);
        txtCourseName = new QLineEdit(this);
        txtNotes = new QLineEdit(this);
        txtHdcp = new QLineEdit(this);
        lblNumOfTees = new QLabel(this);
        spnTees = new UpDown(this);
        cmdPrevious = new QPushButton(QStringLiteral("&Previous"), this);
        cmdNext = new QPushButton(QStringLiteral("&Next"), this);
        cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
        cmdSave = new QPushButton(QStringLiteral("&Save"), this);
        cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
        cmdFind = new QPushButton(QStringLiteral("&Find"), this);
        cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
        grid->addWidget(txtCourseName, 0, 0);
        grid->addWidget(txtNotes, 1, 0);
        grid->addWidget(txtHdcp, 2, 0);
        grid->addWidget(lblNumOfTees, 3, 0);
        grid->addWidget(spnTees, 3, 1);
        int column = 0;
        for (QPushButton* b : {cmdPrevious, cmdNext, cmdAdd, cmdSave, cmdDelete, cmdFind, cmdCancel})
            grid->addWidget(b, 4, column++);
        setStateButtons(cmdAdd, cmdDelete, cmdFind, cmdPrevious, cmdNext, cmdSave, cmdCancel);
        // The name box refuses double quotes and control characters, with a beep. The numeric box,
        // with default arguments, takes digits only, as the "digits only" row of numericBoxes
        // shows.
        MakeNameBox(txtCourseName);
        MakeNumericBox(txtHdcp);
        SelectAllOnFocus(txtCourseName);
        // Topic 20 is what F1 in this box requests, while the other boxes have none and get the
        // contents.
        SetHelpTopic(txtHdcp, 20);

        // The record source is a sorted query, so setWriteTarget names tblCourse separately as the
        // table that writes go to.
        datCourse.setRecordSource(QStringLiteral("SELECT * FROM tblCourse ORDER BY CourseName"));
        datCourse.setWriteTarget(QStringLiteral("tblCourse"), {QStringLiteral("CourseName")});
        datCourse.bind(txtCourseName, QStringLiteral("CourseName"));
        datCourse.bind(txtNotes, QStringLiteral("Notes"));
        // NumOfTees is bound to a label, whose caption is written back as the field's value on
        // save.
        datCourse.bind(lblNumOfTees, QStringLiteral("NumOfTees"));
        addDataControl(&datCourse);
        // Each Reposition appends the absolute position, so the tests can check a sequence such as
        // {0, 1, 2, 2, 1}, or -1 for a new row.
        QObject::connect(&datCourse, &DataControl::Reposition, [this] { positions << datCourse.AbsolutePosition(); });

        QObject::connect(cmdNext, &QPushButton::clicked, [this] { datCourse.MoveNext(); });
        QObject::connect(cmdPrevious, &QPushButton::clicked, [this] { datCourse.MovePrevious(); });
        QObject::connect(cmdAdd, &QPushButton::clicked, [this] {
            // adding is set before AddNew, so suppressEditStart is already true while the new row
            // is set up and while it is typed into. setEditing(true) then switches the buttons
            // directly.
            adding = true;
            datCourse.AddNew();
            setEditing(true);
        });
        QObject::connect(cmdSave, &QPushButton::clicked, [this] {
            // The name is read before UpdateRecord so that FindFirst can go back to the saved row
            // after the write. If anything throws, Trap skips the remaining steps, so editing and
            // adding stay as they were.
            Trap(QStringLiteral("Course Editor"), [this] {
                const QString name = txtCourseName->text();
                datCourse.UpdateRecord();
                datCourse.FindFirst(QStringLiteral("CourseName"), name);
                adding = false;
                setEditing(false);
            });
        });
        // The Cancel button doubles as Close. While browsing it closes the window. While editing,
        // a new row is dropped with CancelNew, and an existing row has its controls reloaded with
        // UpdateControls.
        QObject::connect(cmdCancel, &QPushButton::clicked, [this] {
            if (!editing()) {
                close();
                return;
            }
            if (adding) datCourse.CancelNew();
            else datCourse.UpdateControls();
            adding = false;
            setEditing(false);
        });
        QObject::connect(spnTees, &UpDown::UpClick, [this] {
            // The caption can carry a leading space (" 4"), which toInt would not accept, so it is
            // trimmed first. At 4 or more the arrow only beeps, since explaining is off.
            const int n = lblNumOfTees->text().trimmed().toInt();
            if (n >= 4) {
                SpinnerLimit(spnTees, false);
                return;
            }
            lblNumOfTees->setText(QStringLiteral(" %1").arg(n + 1));
            // Setting the label's text from code is not typing, so DataHasChanged is called
            // directly to start editing.
            DataHasChanged();
        });
    }

    void load()
    {
        // Refresh reads the rows and shows the first. The wait for activation makes the focus and
        // key tests act on this window.
        datCourse.Refresh();
        setEditing(false);
        show();
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
    }

    // The program's own unload (not the close box): pending typing goes with the window.
    void unload()
    {
        // forced makes canClose return true, which passes over RecordScreen's refusal while
        // editing. The test shows the pending typing is not written.
        forced = true;
        close();
    }

    void DataHasChanged() override
    {
        // Counts every change notice, so the tests can check that typing while adding or finding
        // does not reach it.
        ++changes;
        RecordScreen::DataHasChanged();
    }

    QLineEdit *txtCourseName, *txtNotes, *txtHdcp;
    QLabel* lblNumOfTees;
    UpDown* spnTees;
    QPushButton *cmdPrevious, *cmdNext, *cmdAdd, *cmdSave, *cmdDelete, *cmdFind, *cmdCancel;
    DataControl datCourse;
    QList<int> positions;
    int changes = 0;
    bool adding = false;
    bool finding = false;
    bool forced = false;

protected:
    // While a row is being added or a find list is showing, typing does not start editing, as the
    // adding and finding tests show.
    bool suppressEditStart() const override { return adding || finding; }
    bool canClose() override { return forced || RecordScreen::canClose(); }
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT
private:
    static void addCourses(const test::TestDatabase& db)
    {
        // Three courses in name order. Alder Links gets 3 tees and Notes 'flat', which the tests
        // rely on.
        db.addCourse(QStringLiteral("Alder Links"), 3);
        db.addCourse(QStringLiteral("Birch Hills"));
        db.addCourse(QStringLiteral("Cedar Park"));
        db.exec(QStringLiteral("UPDATE tblCourse SET Notes = 'flat' WHERE CourseName = 'Alder Links'"));
    }

private slots:
    void cleanup()
    {
        // No window of a test outlives it.
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }

    void typingThenCancelRestoresTheRow()
    {
        test::TestDatabase db;
        addCourses(db);
        CourseWindow w;
        w.load();
        QCOMPARE(w.txtNotes->text(), QStringLiteral("flat"));
        QVERIFY(!w.cmdSave->isEnabled());
        w.txtNotes->setFocus();
        // Typing into the box starts editing by itself, with no call from the test, and the
        // buttons switch.
        QTest::keyClicks(w.txtNotes, QStringLiteral(" and windy"));
        QVERIFY(w.editing());
        QVERIFY(w.cmdSave->isEnabled());
        QVERIFY(!w.cmdNext->isEnabled() && !w.cmdAdd->isEnabled() && !w.cmdFind->isEnabled());
        QCOMPARE(w.cmdCancel->text(), QStringLiteral("&Cancel"));
        // Cancel reloads the row's stored values, and the database check shows nothing was
        // written.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(w.txtNotes->text(), QStringLiteral("flat"));
        QVERIFY(!w.editing());
        QCOMPARE(w.cmdCancel->text(), QStringLiteral("&Close"));
        QVERIFY(w.cmdNext->isEnabled());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse WHERE CourseName = 'Alder Links'")).toString(),
                 QStringLiteral("flat"));
    }

    void saveWritesBoxesAndLabelCaption()
    {
        test::TestDatabase db;
        addCourses(db);
        CourseWindow w;
        w.load();
        QCOMPARE(w.lblNumOfTees->text(), QStringLiteral("3"));
        w.txtNotes->setFocus();
        w.txtNotes->selectAll();
        // With the old text selected, the typing replaces it. The single quotes must be stored as
        // typed.
        QTest::keyClicks(w.txtNotes, QStringLiteral("hilly, 'windy'"));
        // The up arrow takes the caption from "3" to " 4" (the format adds a space) and starts
        // editing through DataHasChanged.
        QTest::mouseClick(w.spnTees->upButton(), Qt::LeftButton);
        QCOMPARE(w.lblNumOfTees->text(), QStringLiteral(" 4"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(!w.editing());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse WHERE CourseName = 'Alder Links'")).toString(),
                 QStringLiteral("hilly, 'windy'"));
        // The label's caption reached its field, as a number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT typeof(NumOfTees) || NumOfTees FROM tblCourse WHERE CourseName = 'Alder Links'"))
                     .toString(),
                 QStringLiteral("integer4"));
        // An emptied box stores an empty value, not an empty text.
        w.txtNotes->setFocus();
        w.txtNotes->selectAll();
        // Backspace on a full selection empties the box, and saving then must store NULL.
        QTest::keyClick(w.txtNotes, Qt::Key_Backspace);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse WHERE CourseName = 'Alder Links'")).isNull());
    }

    void closeBoxRefusedWhileEditingAndUnloadWritesNothing()
    {
        test::TestDatabase db;
        addCourses(db);
        test::MsgBoxRecorder boxes;
        CourseWindow w;
        w.load();
        w.txtNotes->setFocus();
        QTest::keyClicks(w.txtNotes, QStringLiteral("X"));
        // With typing pending, close() is refused. It shows a box with the text given to
        // setSaveChangesTitle as its title, and the window stays visible.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("You Must Save Changes."));
        QCOMPARE(boxes.last().title, QStringLiteral("Golf Course"));
        QCOMPARE(boxes.last().style, int(Msg::Information));
        // The forced close succeeds without a second box and without writing the pending "X".
        w.unload();
        QVERIFY(!w.isVisible());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse WHERE CourseName = 'Alder Links'")).toString(),
                 QStringLiteral("flat"));
        QCOMPARE(boxes.count(), 1);
    }

    // Without a record screen's "do not save", a data control writes what is pending when it unloads.
    void unloadWritesPendingChangesByDefault()
    {
        // A bare DataControl with no record screen. Validate is emitted once with ActionUnload and
        // *save already true. The handler leaves it true, so Unload writes the typed notes and
        // then leaves no recordset.
        test::TestDatabase db;
        addCourses(db);
        QLineEdit notes;
        DataControl dat;
        dat.setRecordSource(QStringLiteral("tblCourse"));
        dat.bind(&notes, QStringLiteral("Notes"));
        dat.Refresh();
        // "birch hills" finds "Birch Hills", so FindFirst here ignores case, and NoMatch stays
        // false.
        dat.FindFirst(QStringLiteral("CourseName"), QStringLiteral("birch hills"));
        QVERIFY(!dat.NoMatch());
        int unloadActions = 0;
        QObject::connect(&dat, &DataControl::Validate, [&](int action, bool* save) {
            if (action == DataControl::ActionUnload) {
                ++unloadActions;
                QVERIFY(*save);
            }
        });
        QTest::keyClicks(&notes, QStringLiteral("long par fives"));
        dat.Unload();
        QCOMPARE(unloadActions, 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse WHERE CourseName = 'Birch Hills'")).toString(),
                 QStringLiteral("long par fives"));
        QVERIFY(!dat.recordset());
    }

    void nextAndPreviousRepositionAndAddedRowHasNoPosition()
    {
        test::TestDatabase db;
        addCourses(db);
        CourseWindow w;
        w.load();
        // Refresh in load repositions to 0. Each Next moves one row, Next past the last
        // repositions again without moving (2, 2), and Previous gives 1.
        QCOMPARE(w.positions, QList<int>{0});
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Cedar Park"));
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);  // past the last: the last stays
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        QCOMPARE(w.positions, (QList<int>{0, 1, 2, 2, 1}));
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Birch Hills"));

        w.positions.clear();
        // AddNew repositions to -1, and the new row shows empty boxes and the table's default for
        // NumOfTees.
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        QCOMPARE(w.positions, QList<int>{-1});
        QCOMPARE(w.datCourse.AbsolutePosition(), -1);
        QVERIFY(w.txtCourseName->text().isEmpty());
        QCOMPARE(w.lblNumOfTees->text(), QStringLiteral("4"));  // the table's default shows
        // Typing while adding does not call the screen's change handler.
        const int before = w.changes;
        w.txtCourseName->setFocus();
        QTest::keyClicks(w.txtCourseName, QStringLiteral("Aspen Glen"));
        // adding makes suppressEditStart true, so typing the new name does not call
        // DataHasChanged.
        QCOMPARE(w.changes, before);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(db.count(QStringLiteral("tblCourse")), 4);
        // After the save, FindFirst finds the new row at 3, after the three rows read before,
        // although the record source orders by name.
        QCOMPARE(w.datCourse.AbsolutePosition(), 3);  // the added row, at the end of the rows read
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Aspen Glen"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT NumOfTees FROM tblCourse WHERE CourseName = 'Aspen Glen'")).toInt(), 4);
    }

    void cancelledAddWritesNothing()
    {
        test::TestDatabase db;
        addCourses(db);
        CourseWindow w;
        w.load();
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        QTest::keyClicks(w.txtCourseName, QStringLiteral("Never Saved"));
        // CancelNew goes back to the row that was current before Add, Birch Hills at position 1,
        // and writes nothing.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(db.count(QStringLiteral("tblCourse")), 3);
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Birch Hills"));
        QCOMPARE(w.datCourse.AbsolutePosition(), 1);
    }

    void failedSaveStaysEditingWithTheErrorBox()
    {
        test::TestDatabase db;
        addCourses(db);
        test::MsgBoxRecorder boxes;
        CourseWindow w;
        w.load();
        // A rename to a name in use: the duplicate key ends the save in the unexpected-error box.
        w.txtCourseName->setFocus();
        w.txtCourseName->selectAll();
        // Renaming Alder Links to an existing name makes the write fail on a duplicate key. Trap
        // shows the error, the window stays editing, and the row keeps its old name in the
        // database.
        QTest::keyClicks(w.txtCourseName, QStringLiteral("Cedar Park"));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QCOMPARE(boxes.last().style, int(Msg::Critical));
        QCOMPARE(boxes.last().title, QStringLiteral("Course Editor"));
        QVERIFY(w.editing());
        QCOMPARE(db.count(QStringLiteral("tblCourse"), QStringLiteral("CourseName = 'Alder Links'")), 1);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Alder Links"));
    }

    void keyPreview()
    {
        test::TestDatabase db;
        addCourses(db);
        test::BeepCounter beeps;
        CourseWindow w;
        w.load();
        // Enter acts as Tab.
        w.txtCourseName->setFocus();
        // Enter acts as Tab: focus moves to the notes box without starting editing.
        QTest::keyClick(w.txtCourseName, Qt::Key_Return);
        QVERIFY(w.txtNotes->hasFocus());
        QVERIFY(!w.editing());
        // Escape is swallowed: the window stays, nothing changes.
        QTest::keyClick(w.txtNotes, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QVERIFY(!w.editing());
        // Arrow keys start nothing; the Delete key starts editing.
        QTest::keyClick(w.txtNotes, Qt::Key_Left);
        QVERIFY(!w.editing());
        QTest::keyClick(w.txtNotes, Qt::Key_Delete);
        QVERIFY(w.editing());
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // An Alt+letter that no button takes (Save is disabled while browsing) is not typing.
        w.txtNotes->setFocus();
        // Save is disabled while browsing and no button has W, so neither Alt key is taken. Both
        // are kept out of the box and start no editing.
        QTest::keyClick(w.txtNotes, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(w.txtNotes, Qt::Key_W, Qt::AltModifier);
        QVERIFY(!w.editing());
        QCOMPARE(w.txtNotes->text(), QStringLiteral("flat"));
        // The Space bar on a command button presses it and starts no editing.
        w.cmdNext->setFocus();
        // Space on the focused Next button moves to the second row, which shows the press happened
        // without editing.
        QTest::keyClick(w.cmdNext, Qt::Key_Space);
        QVERIFY(!w.editing());
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Birch Hills"));
        w.txtNotes->setFocus();
        // While a find list shows, typing does not start editing, the Delete key does.
        w.finding = true;
        QTest::keyClicks(w.txtNotes, QStringLiteral("a"));
        QVERIFY(!w.editing());
        QTest::keyClick(w.txtNotes, Qt::Key_Delete);
        QVERIFY(w.editing());
        w.finding = false;
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // While a find list shows, Enter and Escape go to its Select and Cancel buttons.
        QPushButton cmdSelect(QStringLiteral("&Select"), &w);
        QPushButton cmdCancelFind(QStringLiteral("&Cancel"), &w);
        int selects = 0, cancels = 0;
        connect(&cmdSelect, &QPushButton::clicked, [&] { ++selects; });
        connect(&cmdCancelFind, &QPushButton::clicked, [&] { ++cancels; });
        cmdSelect.show();
        cmdCancelFind.show();
        // While the Select and Cancel buttons are visible, Enter and Escape click them and focus
        // stays in the box. Once they are hidden, Enter moves focus on to txtHdcp and Escape is
        // again swallowed.
        w.setDefaultButton(&cmdSelect);
        w.setCancelButton(&cmdCancelFind);
        w.txtNotes->setFocus();
        QTest::keyClick(w.txtNotes, Qt::Key_Return);
        QTest::keyClick(w.txtNotes, Qt::Key_Escape);
        QCOMPARE(selects, 1);
        QCOMPARE(cancels, 1);
        QVERIFY(w.txtNotes->hasFocus());
        cmdSelect.hide();
        cmdCancelFind.hide();
        QTest::keyClick(w.txtNotes, Qt::Key_Return);
        QTest::keyClick(w.txtHdcp, Qt::Key_Escape);
        QCOMPARE(selects, 1);
        QCOMPARE(cancels, 1);
        QVERIFY(w.txtHdcp->hasFocus());
        // A character the box then refuses still starts editing, and beeps.
        w.txtHdcp->setFocus();
        // The numeric box refuses "x" with a beep and stays empty, but the key still counts as
        // typing and starts editing.
        QTest::keyClicks(w.txtHdcp, QStringLiteral("x"));
        QVERIFY(w.editing());
        QCOMPARE(beeps.count, 1);
        QVERIFY(w.txtHdcp->text().isEmpty());
    }

    // Alt+S leaves the box first, as a click on Save would, so its leaving rules run.
    void accessKeyLeavesTheBoxFirst()
    {
        // LeaveCounter counts focus-out events of the notes box, and leftAtSave records that count
        // when Save's clicked signal runs. A value of 1 means focus left the box before Save ran.
        // QTRY_COMPARE allows for the click arriving later.
        test::TestDatabase db;
        addCourses(db);
        test::MsgBoxRecorder boxes;
        CourseWindow w;
        w.load();
        int left = 0;
        int leftAtSave = -1;
        struct LeaveCounter : QObject {
            int* n;
            explicit LeaveCounter(int* count) : n(count) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::FocusOut) ++*n;
                return false;
            }
        } counter(&left);
        w.txtNotes->installEventFilter(&counter);
        QObject::connect(w.cmdSave, &QPushButton::clicked, &w, [&] { leftAtSave = left; });
        w.txtNotes->setFocus();
        QTest::keyClicks(w.txtNotes, QStringLiteral("windy"));
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(leftAtSave, 1);  // the box was left before Save ran
        // No box means the save went through without an error.
        QVERIFY(boxes.empty());
    }

    void numericBoxes_data()
    {
        // Worked row "digits only": of "1a2-3.4,5 " the letter, minus, point, comma and space are
        // refused, which gives 12345 and 5 beeps. With minus allowed, "-12.5" loses only the
        // point, giving -125 and 1 beep.
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits only") << false << false << false << QStringLiteral("1a2-3.4,5 ") << QStringLiteral("12345") << 5;
        QTest::newRow("minus allowed") << true << false << false << QStringLiteral("-12.5") << QStringLiteral("-125") << 1;
        QTest::newRow("point allowed") << false << false << true << QStringLiteral("72.5") << QStringLiteral("72.5") << 0;
        QTest::newRow("comma allowed") << false << true << false << QStringLiteral("1,5x") << QStringLiteral("1,5") << 1;
        QTest::newRow("a double quote") << false << false << false << QStringLiteral("7\"") << QStringLiteral("7") << 1;
    }
    void numericBoxes()
    {
        QFETCH(bool, minus);
        QFETCH(bool, comma);
        QFETCH(bool, point);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        test::BeepCounter counter;
        QLineEdit box;
        MakeNumericBox(&box, minus, comma, point);
        QTest::keyClicks(&box, typed);
        // The closing Backspace must remove exactly the last character shown, so the text is
        // compared with shown minus its last character.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), shown.left(shown.size() - 1));
        QCOMPARE(counter.count, beeps);
    }

    void nameBoxRefusesDoubleQuoteTypedOrPasted()
    {
        test::BeepCounter beeps;
        QLineEdit box;
        MakeNameBox(&box);
        // Typed text keeps the apostrophe and refuses each double quote with its own beep, two in
        // all. A paste removes both quotes with a single beep.
        QTest::keyClicks(&box, QStringLiteral("O'Neil \"Red\""));
        QCOMPARE(box.text(), QStringLiteral("O'Neil Red"));
        QCOMPARE(beeps.count, 2);
        QApplication::clipboard()->setText(QStringLiteral("St \"Andrews\""));
        box.clear();
        box.paste();
        QCOMPARE(box.text(), QStringLiteral("St Andrews"));
        QCOMPARE(beeps.count, 3);
        // Pasted over a selection by the box's own menu: the rest of the text stays.
        QApplication::clipboard()->setText(QStringLiteral("\"Old\" "));
        // The context menu's paste replaces the selected "St " with the pasted text minus its
        // quotes ("Old "). The cursor ends after the inserted text at 4, with one more beep.
        box.setSelection(0, 3);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &menuEvent);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste"))) action->trigger();
        menu->close();
        QCOMPARE(box.text(), QStringLiteral("Old Andrews"));
        QCOMPARE(box.cursorPosition(), 4);
        QCOMPARE(beeps.count, 4);
    }

    // A name is one line: tabs, line breaks and the other control characters never enter a name
    // box, however they come; the rest of what came goes in, with one beep.
    void nameBoxRefusesControlCharacters_data()
    {
        // One beep for each paste, Shift+Insert or drop, however many characters it loses. A typed
        // control character adds nothing and does not beep, and accented letters pass with no
        // beep.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("paste, line feed") << "paste" << "Pat Q\nRo" << "Pat QRo" << 1;
        QTest::newRow("paste, CR LF at the end") << "paste" << "Pat Quinn\r\n" << "Pat Quinn" << 1;
        QTest::newRow("paste, tab") << "paste" << "Pat\tQuinn" << "PatQuinn" << 1;
        QTest::newRow("paste, bell, form feed, DEL") << "paste" << "P\aa\ft\x7f" << "Pat" << 1;
        QTest::newRow("paste, line and paragraph separators") << "paste" << "Pat\u2028Q\u2029" << "PatQ" << 1;
        QTest::newRow("paste, letters of other scripts stay") << "paste" << "M\u00fcller \u00c5s" << "M\u00fcller \u00c5s" << 0;
        QTest::newRow("Shift+Insert, line feed") << "shift+insert" << "Pat\nQuinn" << "PatQuinn" << 1;
        QTest::newRow("drop, line feed and tab") << "drop" << "Pat\n\tQuinn" << "PatQuinn" << 1;
        QTest::newRow("typed, a control character") << "typed" << "\v" << "" << 0;
    }
    void nameBoxRefusesControlCharacters()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        test::BeepCounter counter;
        QWidget window;
        auto* box = new QLineEdit(&window);
        MakeNameBox(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        if (how == "paste") {
            QApplication::clipboard()->setText(text);
            box->paste();
        } else if (how == "shift+insert") {
            test::ShiftInsertText(box, text);
        } else if (how == "drop") {
            test::DropText(box, text);
        } else {
            // A click event with Key_unknown and the row's text delivers that text as a key with
            // no key code.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
        }
        QCOMPARE(box->text(), shown);
        QCOMPARE(counter.count, beeps);
        // Whatever way the text came in, every character left in the box must pass
        // IsNameCharacter.
        for (QChar c : box->text()) QVERIFY(IsNameCharacter(c));
    }

    // A box with a length cuts only between whole characters, and half a character (what the
    // length cut, or a surrogate alone) never enters a box, however it comes: a name box and a
    // plain box of a window with rules alike. The boxes hold 5 and start with `start`.
    void boxesCutOnlyBetweenWholeCharacters_data()
    {
        // In the plain-box rows MakeNameBox goes to the second box, so the tested box keeps only
        // its length limit of 5 while the window still has a name box. Worked row: "abcd" (4
        // units) plus a two-unit character would make 6, so none of it enters and there is one
        // beep, while after "abc" it fits at exactly 5.
        QTest::addColumn<bool>("name");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // outside the basic plane: two units
        for (bool name : {true, false}) {
            const char* box = name ? "name box" : "plain box";
            for (const char* how : {"typed", "paste", "drop"}) {
                QTest::addRow("%s, %s, the last unit splits a character", box, how)
                    << name << how << "abcd" << face << "abcd" << 1;
                QTest::addRow("%s, %s, a character that fits", box, how) << name << how << "abc" << face << "abc" + face << 0;
            }
            QTest::addRow("%s, paste, cut after a whole letter", box) << name << "paste" << "abcd" << "e" + face << "abcde" << 0;
            QTest::addRow("%s, drop, cut after a whole letter", box) << name << "drop" << "abc" << "de" + face << "abcde" << 0;
            QTest::addRow("%s, paste, a combining mark cut off its letter", box)
                << name << "paste" << "abcd" << QString::fromUtf8("e\u0301") << "abcde" << 0;
            QTest::addRow("%s, paste, a combining mark that fits", box)
                << name << "paste" << "abc" << QString::fromUtf8("e\u0301") << QString::fromUtf8("abce\u0301") << 0;
            QTest::addRow("%s, paste, a surrogate alone", box)
                << name << "paste" << "ab" << QStringLiteral("x") + QChar(0xDC00) + QStringLiteral("y") << "abxy" << 1;
            // A typed lone high surrogate enters nothing and does not beep.
            QTest::addRow("%s, typed, a surrogate alone", box) << name << "typed" << "ab" << QString(QChar(0xD83D)) << "ab" << 0;
        }
        // A refused tab and the half character cut by the length cost one beep together.
        QTest::newRow("name box, paste, a tab and the half of a character cut")
            << true << "paste" << "abc" << "\t" + face << "abc" << 1;
        QTest::newRow("name box, drop, a line feed and a character that fits")
            << true << "drop" << "ab" << "\n" + face << "ab" + face << 1;
    }
    void boxesCutOnlyBetweenWholeCharacters()
    {
        QFETCH(bool, name);
        QFETCH(QString, how);
        QFETCH(QString, start);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setMaxLength(5);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        MakeNameBox(name ? box : other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setText(start);
        box->setFocus();
        // end(false) puts the cursor at the end without selecting, so the insertion appends to
        // start.
        box->end(false);
        // Made after setText, so the counter only counts beeps from the insertion.
        test::BeepCounter counter;
        if (how == "paste") test::ShiftInsertText(box, text);
        else if (how == "drop") test::DropText(box, text);
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
        QCOMPARE(box->text(), shown);
        QCOMPARE(counter.count, beeps);
        QVERIFY(!HasHalfCharacter(box->text()));
    }

    void cutToLengthKeepsWholeCharacters_data()
    {
        // Worked rows: "abc" plus a two-unit character cut at 4 ends on the pair's first unit,
        // which is dropped, leaving "abc". "abe" plus a combining mark cut at 3 keeps "abe". A
        // lone pair cut at 1 leaves nothing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("cut");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("short enough") << "abc" << 5 << "abc";
        QTest::newRow("a pair at the limit") << "ab" + face << 4 << "ab" + face;
        QTest::newRow("a pair split by the limit") << "abc" + face << 4 << "abc";
        QTest::newRow("a combining mark after the limit") << QString::fromUtf8("abe\u0301") << 3 << "abe";
        QTest::newRow("nothing") << face << 1 << "";
    }
    void cutToLengthKeepsWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, cut);
        QCOMPARE(CutToLength(text, length), cut);
        // Dropping the half character from the plain cut must give the same result as CutToLength.
        QCOMPARE(WithoutHalfCharacters(text.left(length)), cut);
        QVERIFY(!HasHalfCharacter(CutToLength(text, length)));
        QVERIFY(IsNameText(cut));
        // A lone high surrogate at the end makes the text fail IsNameText, while every cut result
        // passes, the empty one included.
        QVERIFY(!IsNameText(text.left(length) + QChar(0xD800)));
    }

    // A screen shown at most once: the same one while it is shown or only hidden (behind a
    // screen it opened), gone for its callers as soon as it has accepted a close (before its
    // deferred delete), still the open one when it refuses the close, and null when it closes
    // while it loads.
    void singleScreenTellsClosedFromHidden()
    {
        // ShowSingleScreen calls make only when single holds no open screen, and otherwise shows
        // the one it has. OpenSingleScreen returns that open screen, or null.
        struct Screen : QWidget {
            bool refuse = false;
            void closeEvent(QCloseEvent* e) override { e->setAccepted(!refuse); }
        };
        QPointer<Screen> single;
        int made = 0;
        auto make = [&made] { ++made; return new Screen; };
        Screen* first = ShowSingleScreen(single, make);
        QVERIFY(first && first->isVisible());
        QCOMPARE(ShowSingleScreen(single, make), first);
        first->hide();
        QCOMPARE(OpenSingleScreen(single), first);
        QCOMPARE(ShowSingleScreen(single, make), first);
        QVERIFY(first->isVisible());
        first->refuse = true;
        // A refused close leaves the screen as the open one.
        QVERIFY(!first->close());
        QCOMPARE(OpenSingleScreen(single), first);
        first->refuse = false;
        QVERIFY(first->close());
        // After an accepted close, OpenSingleScreen returns null at once, although the widget has
        // not yet been deleted.
        QCOMPARE(OpenSingleScreen(single), static_cast<Screen*>(nullptr));
        Screen* second = ShowSingleScreen(single, make);
        QVERIFY(second && second != first);
        QCOMPARE(made, 2);
        second->close();
        // The third argument runs on the new screen as it loads. A close there makes
        // ShowSingleScreen return null.
        QCOMPARE(ShowSingleScreen(single, make, [](Screen* s) { s->close(); }), static_cast<Screen*>(nullptr));
        // Running the pending deferred deletes destroys the closed screens, which clears the
        // QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!single);
    }

    // A numeric box keeps of pasted text what its keys could have typed.
    void numericBoxFiltersPastedText()
    {
        test::BeepCounter beeps;
        QLineEdit box;
        MakeNumericBox(&box, true);
        box.setText(QStringLiteral("7"));
        // Pasted at position 0 of "7", "-1.5 strokes" keeps "-15". The point, the space and the
        // letters cost one beep for the whole paste, giving "-157".
        QApplication::clipboard()->setText(QStringLiteral("-1.5 strokes"));
        box.setCursorPosition(0);
        box.paste();
        QCOMPARE(box.text(), QStringLiteral("-157"));
        QCOMPARE(beeps.count, 1);
        QApplication::clipboard()->setText(QStringLiteral("12"));
        // The cursor is left after the first paste (position 3), so "12" goes in there: "-15127",
        // with no refused character and no beep.
        box.paste();
        QCOMPARE(box.text(), QStringLiteral("-15127"));
        QCOMPARE(beeps.count, 1);
    }

    // A paste from a box's menu changes the box without a key: it starts editing all the same,
    // so that the change can be saved (or is cancelled), except while a record is being added.
    void pasteWithoutAKeyStartsEditing()
    {
        test::TestDatabase db;
        addCourses(db);
        CourseWindow w;
        w.load();
        QApplication::clipboard()->setText(QStringLiteral("windy"));
        w.txtNotes->selectAll();
        // A paste has no key, but it still starts editing, so Save can write the pasted text.
        w.txtNotes->paste();
        QVERIFY(w.editing());
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse WHERE CourseName = 'Alder Links'")).toString(),
                 QStringLiteral("windy"));
        w.finding = true;
        const int before = w.changes;
        // While finding, a paste neither calls DataHasChanged nor starts editing.
        w.txtNotes->paste();
        QCOMPARE(w.changes, before);
        QVERIFY(!w.editing());
    }

    // Escape anywhere in a screen clicks its Close button, and only while that button can be used.
    void escapeClicksTheEscapeButton()
    {
        QWidget w;
        auto* box = new QLineEdit(&w);
        auto* close = new QPushButton(QStringLiteral("&Close"), &w);
        close->move(0, 40);
        int clicks = 0;
        QObject::connect(close, &QPushButton::clicked, &w, [&] { ++clicks; });
        // Escape in any box of the window clicks the button, but not while the button is disabled.
        SetEscapeButton(&w, close);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(clicks, 1);
        close->setEnabled(false);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(clicks, 1);
    }

    void boxSelectsItsTextOnFocus()
    {
        test::TestDatabase db;
        addCourses(db);
        CourseWindow w;
        w.load();
        // Moving focus away and back makes the name box receive focus, which selects its whole
        // text.
        w.txtNotes->setFocus();
        w.txtCourseName->setFocus();
        QCOMPARE(w.txtCourseName->selectedText(), QStringLiteral("Alder Links"));
        QTest::keyClicks(w.txtCourseName, QStringLiteral("Z"));  // typing replaces the whole name
        QCOMPARE(w.txtCourseName->text(), QStringLiteral("Z"));
    }

    void f1OpensTheFocusedBoxTopicElseContents()
    {
        test::TestDatabase db;
        addCourses(db);
        test::HelpRecorder help;
        // Installed twice, yet a single F1 must give exactly one request, so the second call adds
        // no second handler.
        InstallHelpKey();
        InstallHelpKey();  // once only
        CourseWindow w;
        w.load();
        w.txtHdcp->setFocus();
        // txtHdcp has topic 20, so a Topic request for 20 is made. txtNotes has none, so its F1
        // asks for the contents and starts no editing.
        QTest::keyClick(w.txtHdcp, Qt::Key_F1);
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.last().kind, HelpRequest::Topic);
        QCOMPARE(help.last().topic, 20);
        w.txtNotes->setFocus();
        QTest::keyClick(w.txtNotes, Qt::Key_F1);
        QCOMPARE(help.count(), 2);
        QCOMPARE(help.last().kind, HelpRequest::Contents);
        QVERIFY(!w.editing());  // F1 is not typing
        // A window that handles F1 itself (or has it switched off) gets no context help.
        SetContextHelp(&w, false);
        QTest::keyClick(w.txtNotes, Qt::Key_F1);
        QCOMPARE(help.count(), 2);
        SetContextHelp(&w, true);
        QTest::keyClick(w.txtNotes, Qt::Key_F1);
        QCOMPARE(help.count(), 3);
        // So does a window whose own menu item carries F1, even while that item is switched off.
        auto* contents = new QAction(QStringLiteral("&Contents"), &w);
        contents->setShortcut(QKeySequence(Qt::Key_F1));
        contents->setEnabled(false);
        w.addAction(contents);
        QTest::keyClick(w.txtNotes, Qt::Key_F1);
        QCOMPARE(help.count(), 3);
    }
};

QUILLMERE_TEST(WindowTest)
#include "window_test.moc"
