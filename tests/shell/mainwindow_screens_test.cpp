// The main window's tiles open their screens, and the screens give the window back.
#include "data/database.h"
#include "recorders.h"
#include "shell/frmmain.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "platform/datacombo.h"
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

class MainWindowScreensTest : public QObject {
    Q_OBJECT
private slots:
    // The first tournament, from the Tournaments tile to the enabled main window.
    void tournamentsTileCommitsToTheMainWindow()
    {
        // Context() is shared, so it is reset first to start with no current tournament.
        Context().Reset();
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        // Closes the connection the test database opened, so that Load opens the database from the
        // folder it is given.
        Database::close();
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        // With no tournament yet, the players tile starts disabled.
        QVERIFY(!main.cmdShowPlayers->isEnabled());

        QTest::mouseClick(main.cmdShowTournaments, Qt::LeftButton);
        frmTournament* editor = frmTournament::instance();
        QVERIFY(editor);
        // Opening the editor hides the main window; the window must be visible again once the
        // editor is gone.
        QVERIFY(main.isHidden());
        QVERIFY(editor->AddingTournament);
        editor->txtTournamentName->setFocus();
        QTest::keyClicks(editor->txtTournamentName, QStringLiteral("Captain's Day"));
        QComboBox* course = editor->cmbCourseName;
        course->setCurrentIndex(course->findText(QStringLiteral("Oak Hill")));
        QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
        // The recorder caught no message box, so saving raised no complaint.
        QVERIFY(boxes.empty());
        QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);  // "&Close"
        // The editor goes away after the click returns, so the check waits for it.
        QTRY_VERIFY(!frmTournament::instance());

        QVERIFY(main.isVisible());
        QCOMPARE(main.lblCurrentTournament->text(), QStringLiteral(" Captain's Day"));
        // Tiles are buttons and menu entries are actions, so each is cast to whichever it is
        // before it is checked as enabled.
        for (QObject* o : {static_cast<QObject*>(main.cmdShowPlayers), static_cast<QObject*>(main.cmdShowPrizes),
                           static_cast<QObject*>(main.mnuToolsClone), static_cast<QObject*>(main.mnuEditScores)}) {
            if (auto* b = qobject_cast<QPushButton*>(o)) QVERIFY(b->isEnabled());
            else QVERIFY(qobject_cast<QAction*>(o)->isEnabled());
        }
        // Committing the tournament also writes its name and course to the settings row.
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("Captain's Day"));
        QCOMPARE(db.scalar("SELECT CourseName FROM tblProgramINI").toString(), QStringLiteral("Oak Hill"));
    }
};

QUILLMERE_TEST(MainWindowScreensTest)
#include "mainwindow_screens_test.moc"
