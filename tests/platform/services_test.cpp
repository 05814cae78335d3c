/*
 * Tests for the platform services: the message box call and its recording hook, Trap's error box,
 * the Hourglass wait pointer, twips and window centring, the file dialog hooks, help from real
 * boxes, and the spinner limit warning. Most tests put a test recorder in place of the real box or
 * dialog, and that recorder notes each call and answers it from a list. Tests of the real box
 * queue a zero-delay timer before the blocking MsgBox call. The timer fires inside the box's modal
 * loop, finds the box as the active modal widget and clicks its buttons.
 */
#include "data/database.h"
#include "platform/help.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "recorders.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDialog>
#include <QLineEdit>
#include <QWindow>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace quillmere;

class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    // Two rows, both with YesNo buttons but different icons: one with no title, which must show
    // the program's name, and one with its own title, answered No.
    void msgBoxHookRecordsAndAnswers_data()
    {
        QTest::addColumn<Msg::Style>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shownTitle");
        QTest::newRow("no title shows the program") << (Msg::YesNo | Msg::Question) << QString() << int(Msg::Yes)
                                                    << QStringLiteral("Quillmere");
        QTest::newRow("own title, answered No") << (Msg::YesNo | Msg::Exclamation) << QStringLiteral("Course Editor")
                                               << int(Msg::No) << QStringLiteral("Course Editor");
    }
    void msgBoxHookRecordsAndAnswers()
    {
        QFETCH(Msg::Style, style);
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(QString, shownTitle);
        // Given the answer list {answer}, the recorder stands in for the real box, so MsgBox
        // returns that answer without showing anything, and each call's text, style and shown
        // title are kept.
        test::MsgBoxRecorder boxes({answer});
        QCOMPARE(MsgBox(QStringLiteral("First line\nsecond line"), style, title), answer);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("First line\nsecond line"));
        // Msg::icon and Msg::buttons each take one part of the combined style, so the icon is
        // checked against the caller's style and the buttons against YesNo, each on its own.
        QCOMPARE(Msg::icon(boxes.last().style), Msg::icon(style));
        QCOMPARE(Msg::buttons(boxes.last().style), int(Msg::YesNo));
        QCOMPARE(boxes.last().title, shownTitle);
    }

    void recorderDefaultsToFirstButtonAndRestoresHook()
    {
        {
            // Recorders nest. While the inner one lives it takes every box, and with no answer
            // list it answers the first button of each style: Yes for YesNoCancel, Retry for
            // RetryCancel. When it is destroyed, the outer hook is in force again.
            test::MsgBoxRecorder outer({Msg::Cancel});
            {
                test::MsgBoxRecorder inner;
                QCOMPARE(MsgBox(QStringLiteral("x"), Msg::YesNoCancel), int(Msg::Yes));
                QCOMPARE(MsgBox(QStringLiteral("y"), Msg::RetryCancel), int(Msg::Retry));
            }
            QCOMPARE(MsgBox(QStringLiteral("z"), Msg::OkCancel), int(Msg::Cancel));  // the outer hook again
            // Only the "z" box reached the outer recorder, so the two boxes answered by the inner
            // one were never counted by it.
            QCOMPARE(outer.count(), 1);
        }
    }

    void trapShowsUnexpectedErrorAndRestoresPointer()
    {
        // Trap runs the lambda and catches what it throws. It shows the exception's message after
        // "Unexpected error: " in a Critical box titled with its first argument, and returns
        // false. A lambda that returns normally makes it return true.
        test::MsgBoxRecorder boxes;
        // The throw unwinds only the inner Hourglass, yet the checks after Trap find no hourglass
        // and no override cursor, so Trap clears the waiting pointer even while the caller's own
        // Hourglass is still alive.
        Hourglass outer;  // a pointer left waiting by the caller
        const bool ran = Trap(QStringLiteral("Scoring"), [] {
            Hourglass inner;
            throw DbError(DbError::DuplicateKey, QStringLiteral("UNIQUE constraint failed"));
        });
        QVERIFY(!ran);
        QVERIFY(!HourglassShowing());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Unexpected error: UNIQUE constraint failed"));
        QCOMPARE(boxes.last().style, int(Msg::Critical));
        QCOMPARE(boxes.last().title, QStringLiteral("Scoring"));

        QVERIFY(Trap(QStringLiteral("Scoring"), [] {}));
        // A std::runtime_error goes through the same path as the DbError above: one more box, with
        // the exception's what() text.
        QVERIFY(!Trap(QStringLiteral("Leaderboard"), [] { throw std::runtime_error("disk full"); }));
        QCOMPARE(boxes.last().text, QStringLiteral("Unexpected error: disk full"));
        QCOMPARE(boxes.count(), 2);
    }

    // A write while another program holds the file: the box says which file and why, as a
    // sentence of its own, and nothing is written.
    void writeWhileAnotherProgramHoldsTheFile()
    {
        test::TestDatabase db;
        {
            // A second connection, named "other", opens the same file and takes the write lock
            // with BEGIN IMMEDIATE, so the insert inside Trap's transaction cannot write.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(db.databasePath());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            test::MsgBoxRecorder boxes;
            QVERIFY(!Trap(QStringLiteral("Course Editor"), [] {
                Transaction t;
                Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES (?)"), {QStringLiteral("Birch")});
                t.commit();
            }));
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QStringLiteral("Course Editor"));
            QCOMPARE(boxes.last().style, int(Msg::Critical));
            // The expected text is built from db.databasePath(), so the box must name the very
            // file that is locked, then give its advice as a separate sentence.
            QCOMPARE(boxes.last().text, QStringLiteral("The database ") + db.databasePath() +
                                            QStringLiteral(" is in use by another program, which holds it locked. Close "
                                                           "that program or wait until it is done, then try again. "
                                                           "Nothing was written."));
            // QTRY_VERIFY processes events and retries until the condition holds or it times out,
            // so the pointer may still be going back after Trap returns.
            QTRY_VERIFY(!HourglassShowing());
            // The lock is released while the query and the connection still exist. Both are scoped
            // to this block, so they are gone before removeDatabase drops the named connection.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // A count of zero shows that the failed transaction left no row behind.
        QCOMPARE(db.count(QStringLiteral("tblCourse")), 0);
    }

    void hourglassNestsAndRestores()
    {
        // Each Hourglass sets the wait cursor. After the inner b ends, a still holds the override
        // cursor, and only when a ends is no override cursor left.
        QVERIFY(!QApplication::overrideCursor());
        {
            Hourglass a;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                Hourglass b;
            }
            QVERIFY(QApplication::overrideCursor());
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void twipsConvert_data()
    {
        // Worked numbers at 15 twips to the pixel: 15 → 1, 210 → 14, 23 → 23/15 ≈ 1.53 → 2, 0 → 0.
        QTest::addColumn<int>("twipsValue");
        QTest::addColumn<int>("pixels");
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("the usual lift") << 210 << 14;
        QTest::newRow("rounds half up") << 23 << 2;
        QTest::newRow("zero") << 0 << 0;
    }
    void twipsConvert()
    {
        QFETCH(int, twipsValue);
        QFETCH(int, pixels);
        QCOMPARE(twips(twipsValue), pixels);
    }

    void centreWindowLiftsAboveCentre()
    {
        // With no lift argument, CentreWindow centres the frame horizontally and sets it 14 pixels
        // (twips(210)) above the vertical centre, and a lift of 0 centres it exactly. For example,
        // on a screen 1080 high with a frame 200 high, centredTop is 440 and the top goes to 426.
        QWidget w;
        w.resize(300, 200);
        CentreWindow(&w);
        const QRect screen = w.screen()->geometry();
        const int centredTop = screen.y() + (screen.height() - w.frameGeometry().height()) / 2;
        QCOMPARE(w.pos().y(), centredTop - 14);
        QCOMPARE(w.pos().x(), screen.x() + (screen.width() - w.frameGeometry().width()) / 2);
        CentreWindow(&w, 0);
        QCOMPARE(w.pos().y(), centredTop);
    }

    void fileDialogHooks()
    {
        // The recorder answers the dialogs from its list in order. The second call finds the list
        // used up and gets an empty string, yet every call is recorded with its arguments.
        test::FileDialogRecorder dialogs({QStringLiteral("/media/card/PVRMPC1.TXT")});
        QCOMPARE(OpenFileDialog(nullptr, QStringLiteral("Open"), QStringLiteral("/media"), QStringLiteral("Text (*.txt)")),
                 QStringLiteral("/media/card/PVRMPC1.TXT"));
        QCOMPARE(ChooseFolder(nullptr, QStringLiteral("Folder"), QStringLiteral("/tmp")), QString());  // cancelled
        QCOMPARE(dialogs.calls.size(), 2);
        QCOMPARE(dialogs.calls.at(0).filter, QStringLiteral("Text (*.txt)"));
        QCOMPARE(dialogs.calls.at(1).caption, QStringLiteral("Folder"));
    }

    // The real box: its buttons, its default title, and a Help button that leaves it open.
    void realBoxHelpButtonLeavesItOpen()
    {
        // The help recorder captures help requests instead of opening help. InstallHelpKey() is
        // called before the box exists, and again inside the timer with the box itself, so that F1
        // on the box is handled too.
        test::HelpRecorder help;
        InstallHelpKey();
        bool stillOpenAfterHelp = false;
        QString shownTitle;
        // Queued before MsgBox blocks, the timer runs inside the box's modal loop. processEvents
        // after the Help click lets anything the click would close happen before isVisible is
        // read.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownTitle = box->windowTitle();
            box->button(QMessageBox::Help)->click();
            QApplication::processEvents();
            stillOpenAfterHelp = box->isVisible();
            // F1 on the box opens the same page.
            InstallHelpKey(box);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_F1);
            box->button(QMessageBox::Ok)->click();
        });
        // The fourth argument, 100, is the box's help topic. The Help button and F1 each request
        // Topic 100, hence two requests, and the empty title makes the box show the program's
        // name.
        const int answer = MsgBox(QStringLiteral("Changing the golf course"), Msg::OkOnly | Msg::HelpButton, {}, 100);
        QCOMPARE(answer, int(Msg::Ok));
        QVERIFY(stillOpenAfterHelp);
        QCOMPARE(shownTitle, QStringLiteral("Quillmere"));
        QCOMPARE(help.count(), 2);
        for (const HelpRequest& r : help.requests) {
            QCOMPARE(r.kind, HelpRequest::Topic);
            QCOMPARE(r.topic, 100);
        }
    }

    // F1 in a real box, as a person presses it: the box's own page (at its section where it has
    // one), else the page of the screen the box stands over, else (over a window without a page,
    // as the main window) the contents. The box's Help button opens the box's own place.
    void f1InABoxOpensItsPageOrItsScreens_data()
    {
        // Columns: whether to show the damaged-database box, the topic given to the box, the topic
        // set on the screen under it, and the expected kind, topic and section of the F1 request.
        QTest::addColumn<bool>("damagedFileBox");
        QTest::addColumn<int>("boxTopic");
        QTest::addColumn<int>("screenTopic");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("section");
        QTest::newRow("damaged file: its part of the restore topic")
            << true << 0 << 150 << int(HelpRequest::Topic) << 12 << QStringLiteral("damaged");
        QTest::newRow("box with a page of its own") << false << 100 << 150 << int(HelpRequest::Topic) << 100 << QString();
        QTest::newRow("box without a page, over a screen") << false << 0 << 150 << int(HelpRequest::Topic) << 150 << QString();
        QTest::newRow("box without a page, over a window without one")
            << false << 0 << 0 << int(HelpRequest::Contents) << 0 << QString();
    }
    void f1InABoxOpensItsPageOrItsScreens()
    {
        QFETCH(bool, damagedFileBox);
        QFETCH(int, boxTopic);
        QFETCH(int, screenTopic);
        QFETCH(int, kind);
        QFETCH(int, topic);
        QFETCH(QString, section);
        test::HelpRecorder help;
        // The screen, with its line edit focused, must be active before MsgBox runs, because the
        // box is expected to take it as its parent, as the check of parent against &screen shows.
        InstallHelpKey();
        QWidget screen;
        QLineEdit field(&screen);
        SetHelpTopic(&screen, screenTopic);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        field.setFocus();
        QList<HelpRequest> onF1, onHelpButton;
        QWidget* parent = nullptr;
        bool focusInBox = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            parent = box->parentWidget();
            // The box takes the focus, as it does on a desktop.
            QApplication::setActiveWindow(box);
            QWidget* focus = QApplication::focusWidget();
            focusInBox = focus && focus->window() == box;
            if (focusInBox) QTest::keyClick(focus, Qt::Key_F1);
            onF1 = help.requests;
            // The requests are cleared between F1 and the Help click, so each list holds the
            // requests of one action only.
            help.requests.clear();
            // A box with no topic of its own may have no Help button. button() then returns null
            // and the click is skipped, as is the check of onHelpButton further down.
            if (QAbstractButton* button = box->button(QMessageBox::Help)) button->click();
            onHelpButton = help.requests;
            box->button(QMessageBox::Ok)->click();
        });
        if (damagedFileBox)
            MsgBox(QStringLiteral("The database cannot be read."), Msg::Critical, QStringLiteral("Golfers"),
                   kDamagedDatabaseHelp);
        else
            MsgBox(QStringLiteral("Changing the golf course"), Msg::OkOnly, QStringLiteral("Golfers"), boxTopic);
        QCOMPARE(parent, &screen);
        QVERIFY(focusInBox);
        QCOMPARE(onF1.size(), 1);
        QCOMPARE(int(onF1.first().kind), kind);
        QCOMPARE(onF1.first().topic, topic);
        QCOMPARE(onF1.first().section, section);
        if (damagedFileBox || boxTopic) {
            QCOMPARE(onHelpButton.size(), 1);
            QCOMPARE(onHelpButton.first().topic, topic);
            QCOMPARE(onHelpButton.first().section, section);
        }
    }

    // The Help button of a box that waits for an answer brings the help window up in front of
    // it, and the topic can be read and searched while the box is still open.
    void realBoxHelpIsUsableWhileTheBoxIsOpen()
    {
        // This test uses the real help window. setHelpHook({}) removes any hook so that requests
        // reach HelpWindow, and the previous hook, kept in none, is put back once MsgBox returns.
        const HelpHook none = setHelpHook({});
        SetHelpFile(QStringLiteral(QUILLMERE_APP_DIR "/pelvor.hlp"));
        HelpWindow* help = HelpWindow::instance();
        help->hide();
        bool shownOverTheBox = false;
        QString typedWhileOpen;
        int topicShown = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Help)->click();
            QApplication::processEvents();
            topicShown = help->currentTopic();
            // A transient parent equal to the box's window handle shows that the help window is
            // stacked over the box.
            shownOverTheBox = help->isVisible() && help->windowHandle()->transientParent() == box->windowHandle();
            help->searchBox()->setFocus();
            // The five letters go to the help window's own handle. Text arriving in its search box
            // shows that the help window takes keys while the modal box is still open.
            for (char c : QByteArray("slope")) QTest::keyClick(help->windowHandle(), c);
            typedWhileOpen = help->searchBox()->text();
            box->button(QMessageBox::Ok)->click();
        });
        MsgBox(QStringLiteral("Changing the golf course"), Msg::OkOnly, QStringLiteral("Tournament Editor"), 100);
        setHelpHook(none);
        QCOMPARE(topicShown, 100);
        QCOMPARE(typedWhileOpen, QStringLiteral("slope"));
        QVERIFY(shownOverTheBox);
        QVERIFY(help->isVisible());  // stays open after the box
        help->hide();
    }

    void realBoxAnswersNo()
    {
        // DefaultButton2 makes the second button of YesNo, which is No, the default. Clicking No
        // makes MsgBox return Msg::No.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));  // DefaultButton2
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(MsgBox(QStringLiteral("Delete?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2), int(Msg::No));
    }

    // A round spinner at its limit: beep, then the message, then a beep again.
    void spinnerLimitWarnsThenExplains()
    {
        // At the limit the calls alternate. The first only beeps and sets spin.tag to "warned".
        // The second shows an Information box with the given title, clears the tag and does not
        // beep. The third beeps again.
        test::BeepCounter beeps;
        test::MsgBoxRecorder boxes;
        UpDown spin;
        int ups = 0;
        connect(&spin, &UpDown::UpClick, [&] {
            ++ups;
            SpinnerLimit(&spin, true, QStringLiteral("The round number cannot exceed the number of\nrounds"),
                         QStringLiteral("Round Number"));
        });
        QTest::mouseClick(spin.upButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 1);
        QCOMPARE(spin.tag, QStringLiteral("warned"));
        QVERIFY(boxes.empty());
        QTest::mouseClick(spin.upButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().style, int(Msg::Information));
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        QVERIFY(spin.tag.isEmpty());
        QTest::mouseClick(spin.upButton(), Qt::LeftButton);
        QCOMPARE(beeps.count, 2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(ups, 3);

        // A spinner that does not explain only beeps.
        UpDown plain;
        // With explaining off the tag is never set, so each call beeps (two more, four in all) and
        // no box appears.
        SpinnerLimit(&plain, false, QStringLiteral("never shown"), {});
        SpinnerLimit(&plain, false, QStringLiteral("never shown"), {});
        QCOMPARE(beeps.count, 4);
        QVERIFY(plain.tag.isEmpty());
        QCOMPARE(boxes.count(), 1);
    }

    // An arrow held down at the limit: one message, and the arrow lets go instead of repeating
    // behind the box (the hook waits as a modal box would, its timers running).
    void heldArrowAtTheLimitShowsOneMessage()
    {
        test::BeepCounter beeps;
        int shown = 0;
        // The hook waits 150 ms with events running, as a modal box would, so the arrow's
        // auto-repeat timers can fire during it.
        const MsgBoxHook previous = setMsgBoxHook([&](const MsgBoxCall&) {
            ++shown;
            QTest::qWait(150);
            return int(Msg::Ok);
        });
        UpDown spin;
        spin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spin));
        // A repeat delay of 30 ms and an interval of 20 ms would give many repeats in 400 ms. ups
        // must still end at 2: the press warns, one repeat shows the box, and then the arrow lets
        // go.
        spin.upButton()->setAutoRepeatDelay(30);
        spin.upButton()->setAutoRepeatInterval(20);
        int ups = 0;
        connect(&spin, &UpDown::UpClick, [&] {
            ++ups;
            SpinnerLimit(&spin, true, QStringLiteral("The round number cannot exceed"), QStringLiteral("Round Number"));
        });
        QTest::mousePress(spin.upButton(), Qt::LeftButton);
        QTest::qWait(400);
        QTest::mouseRelease(spin.upButton(), Qt::LeftButton);
        setMsgBoxHook(previous);
        QCOMPARE(shown, 1);
        QCOMPARE(beeps.count, 1);
        QCOMPARE(ups, 2);

        // A box of the window's own, shown while the arrow is held, stops the repeat too.
        UpDown other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.downButton()->setAutoRepeatDelay(30);
        other.downButton()->setAutoRepeatInterval(20);
        // A modal dialog shown on the first DownClick must stop the repeat too, so pushes stays 1
        // although the arrow is held for 300 ms.
        QDialog box;
        box.setModal(true);
        int pushes = 0;
        connect(&other, &UpDown::DownClick, [&] {
            ++pushes;
            box.show();
        });
        QTest::mousePress(other.downButton(), Qt::LeftButton);
        QTest::qWait(300);
        box.hide();
        QTest::mouseRelease(other.downButton(), Qt::LeftButton);
        QCOMPARE(pushes, 1);
    }

    void spinnerArrowsSignalDown()
    {
        UpDown spin;
        int downs = 0;
        connect(&spin, &UpDown::DownClick, [&] { ++downs; });
        QTest::mouseClick(spin.downButton(), Qt::LeftButton);
        QCOMPARE(downs, 1);
    }
};

QUILLMERE_TEST(ServicesTest)
#include "services_test.moc"
