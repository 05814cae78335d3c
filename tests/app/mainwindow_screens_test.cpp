// The main window's tiles open their screens, and the screens give the window back.
#include "data/database.h"
#include "recorders.h"
#include "app/frmmain.h"
#include "shell/tournamentcontext.h"
#include "shownwindow.h"
#include "testdb.h"
#include "testmain.h"
#include "platform/datacombo.h"
#include "platform/services.h"
#include "reports/frmreports.h"
#include "tournaments/frmclone.h"
#include "tournaments/frmprizes.h"
#include "tournaments/frmtournament.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

namespace {

// Notes, for each window shown while it lives, whether the hourglass showed then.
struct ShownUnderHourglass : QObject {
    // One entry per window shown, in order, true when the hourglass was up at that window's Show
    // event.
    QList<bool> hourglass;
    // Filtering on the application sees every object's events; the recorder is built just before
    // an action so only that action's windows are counted.
    ShownUnderHourglass() { qApp->installEventFilter(this); }
    // Removing the filter here keeps later steps and tests from being recorded.
    ~ShownUnderHourglass() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only top-level widgets other than the main window count, so the main window reappearing
        // is never logged.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            !qobject_cast<frmMain*>(o))
            hourglass << HourglassShowing();
        // Returning false lets the Show event reach its window unchanged.
        return false;
    }
};

}  // namespace

class MainWindowScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The first tournament, from the Tournaments tile to the enabled main window.
    void tournamentsTileCommitsToTheMainWindow()
    {
        Context().Reset();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        // With no tournament yet, the golfer tile starts disabled.
        QVERIFY(!main.cmdShowPlayers->isEnabled());

        ShownUnderHourglass shows;
        QTest::mouseClick(main.cmdShowTournaments, Qt::LeftButton);
        // Exactly one window, the editor, was shown, and the hourglass was up when it appeared.
        QCOMPARE(shows.hourglass, QList<bool>{true});  // the editor loads and shows under the hourglass
        // Once the click returns, the hourglass is gone.
        QVERIFY(!HourglassShowing());
        frmTournament* editor = frmTournament::instance();
        QVERIFY(editor);
        QVERIFY(main.isHidden());
        QVERIFY(editor->AddingTournament);
        editor->txtTournamentName->setFocus();
        QTest::keyClicks(editor->txtTournamentName, QStringLiteral("Captain's Day"));
        QComboBox* course = editor->cmbCourseName;
        // The course is picked by its text, so the test does not depend on its position in the
        // list.
        course->setCurrentIndex(course->findText(QStringLiteral("Oak Hill")));
        QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);  // "&Close"
        // Polled, because the editor may go away only after the event loop runs.
        QTRY_VERIFY(!frmTournament::instance());

        QVERIFY(main.isVisible());
        // The label shows the name with a leading space.
        QCOMPARE(main.lblCurrentTournament->text(), QStringLiteral(" Captain's Day"));
        // Buttons and menu actions are checked together; the cast decides which kind each object
        // is before its enabled state is read.
        for (QObject* o : {static_cast<QObject*>(main.cmdShowPlayers), static_cast<QObject*>(main.cmdShowPrizes),
                           static_cast<QObject*>(main.mnuToolsClone), static_cast<QObject*>(main.mnuEditScores)}) {
            if (auto* b = qobject_cast<QPushButton*>(o)) QVERIFY(b->isEnabled());
            else QVERIFY(qobject_cast<QAction*>(o)->isEnabled());
        }
        // The settings row now names the new tournament and its course as the last ones used.
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("Captain's Day"));
        QCOMPARE(db.scalar("SELECT CourseName FROM tblProgramINI").toString(), QStringLiteral("Oak Hill"));
    }

    // Prizes (tile and menu) and Clone open their screens and come back.
    void prizesAndCloneOpenFromTheMainWindow()
    {
        Context().Reset();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Oak Hill', Round=1, NumOfRounds=1, "
                "CurrentGPT=4, CurrentGPG=4, TeamScoringMethod='No Team Scoring', TieBreakMethod='USGA'");
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());

        QTest::mouseClick(main.cmdShowPrizes, Qt::LeftButton);
        QVERIFY(main.isHidden());
        frmPrizes* prizes = nullptr;
        // Polled until the prizes screen is shown, since it may appear after the click returns.
        QTRY_VERIFY((prizes = test::ShownWindow<frmPrizes>()) != nullptr);
        QCOMPARE(db.count("tblPrizes", "TournamentName = 'Club Cup' AND RoundNumber = 1"), 1);  // the blank row
        QTest::mouseClick(prizes->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(main.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The menu pass checks only that the screen opens and returns; the blank-row count is not
        // rechecked.
        main.mnuEditPrizeList->trigger();
        QVERIFY(main.isHidden());
        QTRY_VERIFY((prizes = test::ShownWindow<frmPrizes>()) != nullptr);
        QTest::mouseClick(prizes->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(main.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ShownUnderHourglass shows;
        main.mnuToolsClone->trigger();
        // Clone loads and shows its single window under the hourglass.
        QCOMPARE(shows.hourglass, QList<bool>{true});
        QVERIFY(main.isHidden());
        frmClone* clone = nullptr;
        QTRY_VERIFY((clone = test::ShownWindow<frmClone>()) != nullptr);
        QTest::mouseClick(clone->cmdExit, Qt::LeftButton);
        QTRY_VERIFY(main.isVisible());
        QVERIFY(boxes.empty());
    }

    // Reports (tile and menu) open the reports window on the current round; Close saves and comes back.
    void reportsOpenFromTheMainWindow()
    {
        Context().Reset();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        // A skin amount of 2 lets the reports screen's money formatting be checked as "$2.00".
        db.exec("UPDATE tblTournament SET SkinAmount = 2, TagLine = 'Welcome'");
        db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Oak Hill', Round=1, NumOfRounds=1, "
                "CurrentGPT=4, CurrentGPG=4, TeamScoringMethod='No Team Scoring', TieBreakMethod='USGA'");
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        // Pass 0 uses the tile and pass 1 the menu item, with the same checks for both.
        for (int way = 0; way < 2; ++way) {
            // Built inside the loop, so each pass's list starts empty.
            ShownUnderHourglass shows;
            if (way == 0) QTest::mouseClick(main.cmdShowReports, Qt::LeftButton);
            else main.mnuEditReports->trigger();
            QCOMPARE(shows.hourglass, QList<bool>{true});
            QVERIFY(main.isHidden());
            frmReports* reports = nullptr;
            QTRY_VERIFY((reports = test::ShownWindow<frmReports>()) != nullptr);
            QCOMPARE(reports->txtSkinAmount->text(), QStringLiteral("$2.00"));
            QTest::mouseClick(reports->cmdClose, Qt::LeftButton);
            QTRY_VERIFY(main.isVisible());
            // Destroys the closed reports window before the next pass opens another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // No message box in either pass.
        QVERIFY(boxes.empty());
    }
};

QUILLMERE_TEST(MainWindowScreensTest)
#include "mainwindow_screens_test.moc"
