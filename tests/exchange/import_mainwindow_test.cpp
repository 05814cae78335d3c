#include "app/frmmain.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

// Tools, Import Data From Version 3 on the main window: the file dialog at once, and a file
// that cannot be read refused without touching the window or the database.
class ImportFromMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menuItemAsksForTheOlderFile()
    {
        Context().Reset();
        test::TestDatabase db(false);
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("pelvorw.mdb"));
        {
            QFile f(older);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\0'));
        }
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        const QString caption = main.lblCurrentTournament->text();
        QVERIFY(main.mnuToolsImport->isEnabled());

        test::FileDialogRecorder dialog({QString(), older});
        main.mnuToolsImport->trigger();  // cancelled: nothing
        QCOMPARE(dialog.calls.size(), 1);
        QCOMPARE(dialog.calls.first().filter, QStringLiteral("Database file (PelvorW.mdb)"));
        QVERIFY(boxes.empty());

        main.mnuToolsImport->trigger();
        QCOMPARE(boxes.texts(), QStringList{"'pelvorw.mdb' is not a database file of the older version."});
        QCOMPARE(boxes.last().style, Msg::Critical);
        QCOMPARE(boxes.last().title, QStringLiteral("Database Import"));
        QCOMPARE(main.lblCurrentTournament->text(), caption);
        QCOMPARE(db.count(QStringLiteral("tblMember")), 0);
    }
};

QUILLMERE_TEST(ImportFromMainWindowTest)
#include "import_mainwindow_test.moc"
