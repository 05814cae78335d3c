#include "golfers/frmmember.h"
#include "recorders.h"
#include "app/frmmain.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMember::instance());
        QVERIFY(!main.isHidden());
        QCOMPARE(db.count(QStringLiteral("tblMember")), 1);

        main.mnuEditMembers->trigger();
        members = frmMember::instance();
        QVERIFY(members);
        QVERIFY(main.isHidden());
        QCOMPARE(members->txtGolfers_Name->text(), QStringLiteral("Ann Lee"));
        members->close();  // the close box while browsing
        QVERIFY(!main.isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boxes.empty());
    }
};

QUILLMERE_TEST(GolfersFromMainWindowTest)
#include "mainwindow_golfers_test.moc"
