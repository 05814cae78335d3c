/*
 * Drives the main window's Courses tile and Edit Course menu item and checks that each opens the
 * single course editor, hides the main window while it is up, and shows the window again once the
 * editor closes. The first pass starts from a database with no course, types a course name and one
 * par, and saves with the rest still blank. The second pass reopens the editor through the menu
 * and expects that saved course to be loaded and not in edit mode. Deferred deletes are flushed
 * after each close so the old editor is destroyed before the next step.
 */
#include "courses/frmcoursemain.h"
#include "data/database.h"
#include "recorders.h"
#include "app/frmmain.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

// The main window's Courses tile and menu item open the course editor, which gives the main window back.
class CoursesFromMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tileAndMenuOpenTheEditor()
    {
        Context().Reset();
        test::TestDatabase db(false);
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        // Loading the folder must raise no message box, so the single box counted later comes only
        // from the save.
        QVERIFY(boxes.empty());

        QTest::mouseClick(main.cmdShowCourses, Qt::LeftButton);
        frmCourseMain* editor = frmCourseMain::instance();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QVERIFY(main.isHidden());
        QVERIFY(editor->AddingCourse);  // the shipped database has no course
        QTest::keyClicks(editor->txtCourseName, QStringLiteral("Heathland"));
        editor->txtMens_Par[0]->setFocus();
        // Only the first hole's par is typed, which leaves the card incomplete on purpose.
        QTest::keyClick(editor->txtMens_Par[0], '4');
        QTest::mouseClick(editor->cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);  // the pars and hole handicaps still missing
        QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);  // "&Close"
        QVERIFY(!frmCourseMain::instance());
        QVERIFY(!main.isHidden());
        // Exactly one Heathland row, so neither the warned save nor the close wrote a duplicate.
        QCOMPARE(db.count(QStringLiteral("tblCourse"), QStringLiteral("CourseName = 'Heathland'")), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        main.mnuEditCourse->trigger();
        editor = frmCourseMain::instance();
        QVERIFY(editor);
        QVERIFY(main.isHidden());
        QCOMPARE(editor->txtCourseName->text(), QStringLiteral("Heathland"));
        // An existing course opens for viewing, not in edit mode.
        QVERIFY(!editor->editing());
        editor->close();
        QVERIFY(!main.isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QUILLMERE_TEST(CoursesFromMainWindowTest)
#include "mainwindow_courses_test.moc"
