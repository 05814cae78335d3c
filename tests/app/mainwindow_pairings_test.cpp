// The main window's Pairings/Teams tile and its menu item open the pairings screen, which
// gives the window back when it closes.
#include "app/frmmain.h"
#include "data/database.h"
#include "pairings/frmfoursome.h"
#include "platform/updown.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using namespace quillmere;

class MainWindowPairingsTest : public QObject {
    Q_OBJECT
private slots:
    void tileAndMenuOpenThePairingsScreen()
    {
        // Reset first so tournament and round choices held in the context from an earlier test do
        // not carry into this one.
        Context().Reset();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill", 2);
        db.addGolfer("Club Cup", "Ann Lee", 2);
        // NumOfRounds=2 gives the round spinner a second round to step up to.
        db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Oak Hill', Round=1, NumOfRounds=2, "
                "CurrentGPT=4, CurrentGPG=4, TeamScoringMethod='No Team Scoring', TieBreakMethod='USGA'");
        // The setup connection is closed before the main window loads the same folder.
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());

        QTest::mouseClick(main.cmdFoursome, Qt::LeftButton);
        QVERIFY(main.isHidden());
        frmFoursome* pairings = frmFoursome::instance();
        QVERIFY(pairings && pairings->isVisible());
        // The round label is the number with a leading space.
        QCOMPARE(pairings->lblRound->text(), QStringLiteral(" 1"));
        // One step up moves to round 2, which the menu pass later expects to find still chosen.
        QTest::mouseClick(pairings->spnRound->upButton(), Qt::LeftButton);
        QTest::mouseClick(pairings->cmdClose, Qt::LeftButton);
        // Polled, because the main window comes back only after the pairings screen has finished
        // closing.
        QTRY_VERIFY(main.isVisible());
        QVERIFY(!frmFoursome::instance());
        // Destroys the closed screen before the menu opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The round chosen there stays for the run; the menu item opens a fresh screen on it.
        main.mnuEditGroups->trigger();
        QVERIFY(main.isHidden());
        pairings = frmFoursome::instance();
        QVERIFY(pairings && pairings->isVisible());
        QCOMPARE(pairings->lblRound->text(), QStringLiteral(" 2"));
        pairings->close();
        QTRY_VERIFY(main.isVisible());
        // Neither pass may raise a message box.
        QVERIFY(boxes.empty());
    }
};

QUILLMERE_TEST(MainWindowPairingsTest)

#include "mainwindow_pairings_test.moc"
