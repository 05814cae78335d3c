/*
 * Drives the main window as a person does: it loads a test database's app folder, clicks the
 * Members and Golfers tiles, and triggers the matching menu items. Each opens its screen as a
 * single instance while the main window hides. Closing that screen, by its Close button or its
 * close box, shows the main window again. Deferred deletes are then flushed, so the screen's
 * instance is gone before the next open. Every test resets the shared Context first, and its
 * message box recorder must stay empty to the end.
 */
#include "golfers/frmmember.h"
#include "golfers/frmplayers.h"
#include "recorders.h"
#include "app/frmmain.h"
#include "data/database.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

// The main window's Members and Golfers tiles and menu items open their screens, which give the main window back.
class GolfersFromMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void membersTileAndMenuOpenTheMemberScreen()
    {
        Context().Reset();
        test::TestDatabase db(false);
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        QVERIFY(boxes.empty());
        QVERIFY(main.cmdShowMembers->isEnabled());

        QTest::mouseClick(main.cmdShowMembers, Qt::LeftButton);
        frmMember* members = frmMember::instance();
        QVERIFY(members);
        QVERIFY(QTest::qWaitForWindowActive(members));
        QVERIFY(main.isHidden());
        QVERIFY(members->AddingMember);  // the shipped database has no member
        QTest::keyClicks(members->txtGolfers_Name, QStringLiteral("Ann Lee"));
        QTest::mouseClick(members->cmdSave, Qt::LeftButton);
        QTest::mouseClick(members->cmdCancel, Qt::LeftButton);  // "&Close"
        // Runs the pending deferred deletes, so the closed screen is destroyed and instance() can
        // report null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMember::instance());
        QVERIFY(!main.isHidden());
        // The Save before Close wrote the typed member, so the table holds exactly one row.
        QCOMPARE(db.count(QStringLiteral("tblMember")), 1);

        main.mnuEditMembers->trigger();
        members = frmMember::instance();
        QVERIFY(members);
        QVERIFY(main.isHidden());
        // Opened again, the screen browses the saved member instead of starting a new one.
        QCOMPARE(members->txtGolfers_Name->text(), QStringLiteral("Ann Lee"));
        members->close();  // the close box while browsing
        QVERIFY(!main.isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boxes.empty());
    }

    void golfersTileShowsThePairingOfTheFirstGolfer()
    {
        Context().Reset();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Club Cup", "Oak Hill");
        db.addGolfer("Club Cup", "Bob Ray");
        db.addGolfer("Club Cup", "Ann Lee");
        // Every round score row is put in pairing 2, so both golfers share one pairing.
        db.exec("UPDATE tblRoundScores SET Foursome = 2");
        db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Oak Hill', Round=1, NumOfRounds=1, "
                "CurrentGPT=4, CurrentGPG=4, TeamScoringMethod='No Team Scoring', TieBreakMethod='USGA'");
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        QVERIFY(main.cmdShowPlayers->isEnabled());

        QTest::mouseClick(main.cmdShowPlayers, Qt::LeftButton);
        frmPlayers* golfers = frmPlayers::instance();
        QVERIFY(golfers);
        QVERIFY(main.isHidden());
        // Ann Lee was added after Bob Ray, yet the screen opens on her: the first golfer by name.
        QCOMPARE(golfers->txtGolferName->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(golfers->teamTag(), golfers->lblTeam->text());
        // Both golfers are in pairing 2, so the team-mate list shows the two of them.
        QCOMPARE(golfers->lstTeamMates->count(), 2);
        QTest::mouseClick(golfers->cmdCancel, Qt::LeftButton);  // "&Close"
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPlayers::instance());
        QVERIFY(!main.isHidden());

        main.mnuEditGolfers->trigger();
        QVERIFY(frmPlayers::instance());
        QVERIFY(main.isHidden());
        // The close box also gives the main window back, as the Close button does.
        frmPlayers::instance()->close();
        QVERIFY(!main.isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boxes.empty());
    }
};

QUILLMERE_TEST(GolfersFromMainWindowTest)
#include "mainwindow_golfers_test.moc"
