/*
 * Tests the member database screen frmMember by driving it with keys, clicks, pastes and drops
 * over a test database. The MemberScreen fixture points the tournament context at the test
 * database, inserts the given members, and records boxes, beeps and main-window shows. The cases
 * cover opening on an empty table straight into adding, saving every field, refusing duplicate and
 * blank names, and cutting the name and notes boxes at their lengths only between whole
 * characters. They also cover browsing, deleting down to the last member, deleting a member
 * already removed elsewhere, the find list, and the rule that the close box is refused while an
 * edit is open.
 */
#include "golfers/frmmember.h"
#include "platform/datacontrol.h"
#include "mainwindowrecorder.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "textinput.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

namespace {

// The box text shown when the close box is refused during an edit.
const QString kSaveChanges = QStringLiteral("You Must Save Changes.");

struct MemberScreen {
    test::TestDatabase db;
    test::MainWindowRecorder mainWindow;
    test::MsgBoxRecorder boxes;
    test::BeepCounter beeps;
    frmMember* w = nullptr;

    // The context is reset first so that nothing left from an earlier case carries over. Each
    // given member is stored with an index of 10.4 and marked active.
    explicit MemberScreen(const QStringList& members = {})
    {
        Context().Reset();
        Context().AppFolder = db.appFolder();
        Context().DatabasePath = db.databasePath();
        for (const QString& m : members)
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES (?, 10.4, 0)"), {m});
    }
    // The buttons are reset and the adding flag cleared first, because the screen refuses to close
    // while an edit is open, as the cases show; without this step the screen would outlive the
    // case.
    ~MemberScreen()
    {
        if (frmMember* open = frmMember::instance()) {
            open->ButtonReset();
            open->AddingMember = false;
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Waits until the window is active so that keys sent to the focus widget reach the screen.
    bool open()
    {
        w = frmMember::Open();
        return w && QTest::qWaitForWindowActive(w);
    }
    // Each character goes to whichever widget has focus at that moment, so a Tab inside the string
    // moves on before the next character. Only Latin-1 characters can be sent this way; text
    // beyond Latin-1 is sent as one key event instead.
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            if (c == QLatin1Char('\t')) QTest::keyClick(focus, Qt::Key_Tab);
            else QTest::keyClick(focus, c.toLatin1());
        }
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // True only when the screen is gone once deferred deletes have run, which is the test for a
    // refused close.
    bool closeBox()
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !frmMember::instance();
    }
    // The field name is put in brackets because names such as Handicap/Index and e-mail need them
    // in SQL.
    QVariant member(const QString& name, const char* field) const
    {
        return db.scalar(QStringLiteral("SELECT [%1] FROM tblMember WHERE GolfersName = ?").arg(QLatin1String(field)), {name});
    }
};

}  // namespace

class MemberScreenTest : public QObject {
    Q_OBJECT
private slots:
    // With no members stored, the screen opens in adding mode. Cancel drops the typed "Half",
    // closes the screen and shows the main window once, and nothing is stored.
    void emptyTableOpensAddingAndCancelGoesBack()
    {
        MemberScreen s;
        QVERIFY(s.open());
        QCOMPARE(s.mainWindow.shown, 0);
        QVERIFY(s.w->AddingMember);
        QVERIFY(s.w->editing());
        QCOMPARE(s.w->cmdCancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(s.w->cmdSave->isEnabled());
        QVERIFY(!s.w->cmdAdd->isEnabled());
        QCOMPARE(QApplication::focusWidget(), s.w->txtGolfers_Name);
        // The close box is refused while a member is being entered.
        QVERIFY(!s.closeBox());
        QCOMPARE(s.boxes.last().text, kSaveChanges);
        QCOMPARE(s.boxes.last().title, QStringLiteral("Member Database"));
        QCOMPARE(s.boxes.last().style, Msg::Information);
        s.type(QStringLiteral("Half"));
        s.click(s.w->cmdCancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMember::instance());
        QCOMPARE(s.mainWindow.shown, 1);
        QCOMPARE(s.db.count(QStringLiteral("tblMember")), 0);
    }

    void savingANewMemberWritesEveryField()
    {
        MemberScreen s;
        QVERIFY(s.open());
        s.type(QStringLiteral("Ann \"Lee"));  // the double quote is refused
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(s.beeps.count, 1);
        s.key(Qt::Key_Return);  // Enter moves on as Tab does
        QCOMPARE(QApplication::focusWidget(), s.w->txtHandicap);
        s.type(QStringLiteral("x12"));  // only digits, sign, comma and point
        QCOMPARE(s.beeps.count, 2);
        s.key(Qt::Key_Down);  // the arrow chain: handicap, then address 1
        // Leaving the box formats the typed 12 with one decimal place.
        QCOMPARE(s.w->txtHandicap->text(), QStringLiteral("12.0"));
        QCOMPARE(QApplication::focusWidget(), s.w->txtAddress);
        s.type(QStringLiteral("1 Fairway"));
        s.w->txtEmail->setFocus();
        s.type(QStringLiteral("ann@club"));
        s.w->txtNotes->setFocus();
        s.type(QStringLiteral("Left handed"));
        // The box starts checked, since one click leaves Inactive stored as 1.
        QTest::mouseClick(s.w->chkActive, Qt::LeftButton);
        s.click(s.w->cmdSave);
        QVERIFY(s.boxes.empty());
        QVERIFY(!s.w->editing());
        QVERIFY(!s.w->AddingMember);
        QCOMPARE(s.w->MemberCount, 1);
        QCOMPARE(s.member("Ann Lee", "Handicap/Index").toDouble(), 12.0);
        QCOMPARE(s.member("Ann Lee", "Address1").toString(), QStringLiteral("1 Fairway"));
        QCOMPARE(s.member("Ann Lee", "e-mail").toString(), QStringLiteral("ann@club"));
        QCOMPARE(s.member("Ann Lee", "Notes").toString(), QStringLiteral("Left handed"));
        QCOMPARE(s.member("Ann Lee", "Inactive").toInt(), 1);
        // With the only member showing, neither browse button is enabled.
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
    }

    // The Notes box keeps at most 80 units and never half a character: a character outside the
    // basic plane that the length would split goes whole, and half of one pasted alone is left out.
    void notesKeepWholeCharacters_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("notes");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
        QTest::newRow("split by the length") << face << QString(79, 'i');
        QTest::newRow("a letter that fits, then one past the length") << QStringLiteral("b") + face << QString(79, 'i') + 'b';
        QTest::newRow("half of one alone") << QString(face.at(0)) << QString(79, 'i');
    }
    // 79 letters are typed first so that the pasted text meets the limit of 80. A face needs 2
    // units, making 81, so it is left out whole; "b" fills the 80th unit and the face after it
    // goes; a lone half face would fit the length but is left out all the same.
    void notesKeepWholeCharacters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, notes);
        MemberScreen s;
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        s.type(QStringLiteral("Ann Lee"));
        s.w->txtNotes->setFocus();
        s.type(QString(79, 'i'));
        test::ShiftInsertText(s.w->txtNotes, pasted);
        QCOMPARE(s.w->txtNotes->toPlainText(), notes);
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('|')));
        QCOMPARE(s.member("Ann Lee", "Notes").toString(), notes);
    }

    // Zed exists, so the screen opens browsing and Add starts the new member. An empty index is
    // stored as 0, not NULL, and shown as "0.0".
    void emptyHandicapSavesZero()
    {
        MemberScreen s({QStringLiteral("Zed")});
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        s.type(QStringLiteral("Bo"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.member("Bo", "Handicap/Index").toDouble(), 0.0);
        QVERIFY(!s.member("Bo", "Handicap/Index").isNull());
        QCOMPARE(s.w->txtHandicap->text(), QStringLiteral("0.0"));
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Bo"));
        QCOMPARE(s.w->MemberCount, 2);
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("same name in another case") << QStringLiteral("ann lee") << QStringLiteral("This member already exists.");
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("Member name must be entered");
    }
    // Both refusals leave the screen in adding mode, focus on the name and the table unchanged. A
    // name matching another member in a different case counts as the same name.
    void refusedEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        MemberScreen s({QStringLiteral("Ann Lee")});
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        s.type(name);
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{message});
        QVERIFY(s.w->editing());
        QVERIFY(s.w->AddingMember);
        QCOMPARE(QApplication::focusWidget(), s.w->txtGolfers_Name);
        QCOMPARE(s.db.count(QStringLiteral("tblMember")), 1);
    }

    // A name typed, pasted or dropped up to the box's 22 units is cut only between whole
    // characters; what is stored reads back as the box shows it, and the member can be found by
    // it, renamed and deleted.
    void nameCutAtItsLengthIsWholeAndStaysUsable_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("before");  // narrow letters typed first
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
        const QString mark = QString::fromUtf8("e\u0301");  // a letter and its combining mark
        for (const char* how : {"typed", "paste", "drop"}) {
            QTest::addRow("%s, outside the basic plane, split by the length", how) << how << 21 << face << QString(21, 'i');
            QTest::addRow("%s, outside the basic plane, fits", how) << how << 20 << face << QString(20, 'i') + face;
            QTest::addRow("%s, combining mark cut off", how) << how << 21 << mark << QString(21, 'i') + 'e';
        }
        QTest::newRow("paste, a tab and half a character")
            << "paste" << 19 << QStringLiteral("b\t") + face + face << QString(19, 'i') + 'b';
        QTest::newRow("drop, a line break") << "drop" << 20 << QStringLiteral("\nb") + face << QString(20, 'i') + 'b';
    }
    // The name box holds 22 units. For example, 21 letters plus a two-unit face would make 23, so
    // the face is left out; 20 plus the face makes exactly 22 and fits; 21 plus e and its mark
    // would make 23, so the mark goes and the e stays. In the drop row, the line break is left
    // out, b takes the 21st unit, and the single unit left is too few for the face.
    void nameCutAtItsLengthIsWholeAndStaysUsable()
    {
        QFETCH(QString, how);
        QFETCH(int, before);
        QFETCH(QString, text);
        QFETCH(QString, name);
        MemberScreen s({QStringLiteral("Zed")});
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        QCOMPARE(QApplication::focusWidget(), s.w->txtGolfers_Name);
        s.type(QString(before, 'i'));
        if (how == "paste") test::ShiftInsertText(s.w->txtGolfers_Name, text);
        else if (how == "drop") test::DropText(s.w->txtGolfers_Name, text);
        else QTest::sendKeyEvent(QTest::Click, s.w->txtGolfers_Name, Qt::Key_unknown, text, Qt::NoModifier);
        QCOMPARE(s.w->txtGolfers_Name->text(), name);
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('|')));
        // Read back both by scanning the table and by looking the name up, so the stored text
        // matches the shown text exactly.
        QCOMPARE(s.db.scalar(QStringLiteral("SELECT GolfersName FROM tblMember WHERE GolfersName <> 'Zed'")).toString(), name);
        QCOMPARE(s.member(name, "GolfersName").toString(), name);

        // Renamed, then deleted, by the stored name.
        s.w->txtGolfers_Name->selectAll();
        s.type(QStringLiteral("Renamed"));
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('|')));
        QCOMPARE(s.member("Renamed", "GolfersName").toString(), QStringLiteral("Renamed"));
        QCOMPARE(s.db.count(QStringLiteral("tblMember")), 2);
        s.click(s.w->cmdDelete);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('|')));
        QCOMPARE(s.db.count(QStringLiteral("tblMember")), 1);
    }

    // "BOB" matches Bob in a different case, so the rename is refused and Ann's stored name stays
    // as it was.
    void renamingToAnotherMembersNameIsRefused()
    {
        MemberScreen s({QStringLiteral("Ann"), QStringLiteral("Bob")});
        QVERIFY(s.open());
        s.w->txtGolfers_Name->selectAll();
        s.type(QStringLiteral("BOB"));
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral("This member already exists.")});
        QVERIFY(s.w->editing());
        QCOMPARE(s.member("Ann", "GolfersName").toString(), QStringLiteral("Ann"));
        // Cancel shows the stored values again.
        s.click(s.w->cmdCancel);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Ann"));
    }

    // Three members in name order, with the first one showing at open.
    void browsingDeletingAndTheLastMember()
    {
        MemberScreen s({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
        QVERIFY(s.open());
        QCOMPARE(s.w->MemberCount, 3);
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(s.w->cmdNext->isEnabled());
        s.click(s.w->cmdNext);
        s.click(s.w->cmdNext);
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Cy"));
        QVERIFY(!s.w->cmdNext->isEnabled());
        // Deleting the last member in order shows the one before.
        s.click(s.w->cmdDelete);
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Bob"));
        QCOMPARE(s.w->MemberCount, 2);
        QVERIFY(!s.w->cmdNext->isEnabled());
        // Any other shows the next one.
        s.click(s.w->cmdPrevious);
        s.click(s.w->cmdDelete);
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Bob"));
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
        // The only one: a blank new member.
        s.click(s.w->cmdDelete);
        QCOMPARE(s.db.count(QStringLiteral("tblMember")), 0);
        QVERIFY(s.w->AddingMember);
        QVERIFY(s.w->editing());
        QCOMPARE(s.w->txtGolfers_Name->text(), QString());
    }

    // A member deleted behind the screen's back (by another program): Delete fails, says so,
    // and the screen keeps showing the member.
    void deleteOfAMemberGoneMeanwhileFails()
    {
        MemberScreen s({QStringLiteral("Ann"), QStringLiteral("Bob")});
        QVERIFY(s.open());
        s.db.exec(QStringLiteral("DELETE FROM tblMember WHERE GolfersName = 'Ann'"));
        s.click(s.w->cmdDelete);
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral("Unexpected error: No current record.")});
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Ann"));
        QCOMPARE(s.w->MemberCount, 2);
        QCOMPARE(s.w->datGolfer->RecordCount(), 2);
        QCOMPARE(s.db.count(QStringLiteral("tblMember")), 1);
    }

    // Find shows the select list and disables the member frame and Cancel. Select with no current
    // row beeps and leaves the list open; with Cy, the third member, chosen, Previous is on and
    // Next is off.
    void findSelectAndTheCloseRules()
    {
        MemberScreen s({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
        QVERIFY(s.open());
        s.click(s.w->cmdFind);
        QVERIFY(s.w->frmSelect->isVisible());
        QVERIFY(!s.w->framMember->isEnabled());
        QVERIFY(!s.w->cmdCancel->isEnabled());
        QCOMPARE(s.w->lstSelect->count(), 3);
        s.w->lstSelect->setFocus();
        s.type(QStringLiteral("c"));  // typing in the list does not start editing
        QVERIFY(!s.w->editing());
        s.w->lstSelect->setCurrentRow(-1);
        s.click(s.w->cmdSelect);
        QCOMPARE(s.beeps.count, 1);
        QVERIFY(s.w->frmSelect->isVisible());
        s.w->lstSelect->setCurrentRow(2);
        s.key(Qt::Key_Return);  // Enter chooses Select
        QVERIFY(!s.w->frmSelect->isVisible());
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Cy"));
        QVERIFY(s.w->cmdPrevious->isEnabled());
        QVERIFY(!s.w->cmdNext->isEnabled());
        QVERIFY(s.w->framMember->isEnabled());

        // Editing: the close box is refused; Cancel drops the change; then it closes.
        s.type(QStringLiteral("x"));
        QVERIFY(s.w->editing());
        QVERIFY(!s.closeBox());
        QCOMPARE(s.boxes.last().text, kSaveChanges);
        s.click(s.w->cmdCancel);
        QCOMPARE(s.w->txtGolfers_Name->text(), QStringLiteral("Cy"));
        QVERIFY(s.closeBox());
        QCOMPARE(s.mainWindow.shown, 1);
        QCOMPARE(s.member("Cy", "GolfersName").toString(), QStringLiteral("Cy"));
    }
};

// Registers the class with the shared test main.
QUILLMERE_TEST(MemberScreenTest)

#include "frmmember_test.moc"
