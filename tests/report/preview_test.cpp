#include "platform/help.h"
#include "platform/report/previewmodule.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "platform/wholefile.h"
#include "faults.h"
#include "recorders.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillmere;

namespace {

// Runs what once the modal window of the given kind is up (retrying while it opens).
template <class Window>
void whenModal(std::function<void(Window*)> what, int tries = 50)
{
    QTimer::singleShot(20, [what, tries] {
        if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            what(w);
        } else if (tries > 0) {
            whenModal<Window>(what, tries - 1);
        } else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            other->reject();  // never leave the test waiting on a window
        }
    });
}

// Runs the member list with the real preview window (no test hook), asked for by `from`.
void runMembersWithPreview(QWidget* from = nullptr)
{
    const ReportPreviewHook previous = setReportPreviewHook({});
    Report report(from);
    report.ReportFileName = QStringLiteral(QUILLMERE_TEST_DIR "/report/templates/members.rpt");
    report.Action = 1;
    setReportPreviewHook(previous);
}

}  // namespace

// The preview window that a run shows when no test hook is installed.
class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void previewSavesTheReportAsPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES ('Alice Archer', 5.2)"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("members.pdf"));

        bool sawPreview = false;
        QString title;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            sawPreview = true;
            title = preview->windowTitle();
            QAction* save = nullptr;
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == QLatin1String("Save as PDF")) save = a;
            if (save) {
                whenModal<QFileDialog>([&](QFileDialog* files) {
                    files->selectFile(pdf);
                    QMetaObject::invokeMethod(files, "accept");
                });
                save->trigger();
            }
            preview->reject();
        });

        runMembersWithPreview();

        QVERIFY(sawPreview);
        QCOMPARE(title, QStringLiteral("members"));
        QVERIFY(QFile::exists(pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Alice Archer|5.2|")));
    }

    // Save as PDF into a folder that cannot take the file says which file and why, and writes
    // nothing; the dialog opens in the folder last chosen.
    void saveAsPdfNamesTheFileAndRemembersTheFolder()
    {
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Alice Archer')"));
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("club reports"));
        QVERIFY(QDir().mkpath(folder));
        const QString saved = QDir(folder).filePath(QStringLiteral("members.pdf"));
        // A folder taken away between the choice and the save (a removable disk pulled out).
        const QString gone = QDir(dir.path()).filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(gone));
        const QString unwritable = QDir(gone).filePath(QStringLiteral("members.pdf"));

        QString secondFolder, message;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            QAction* save = nullptr;
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == QLatin1String("Save as PDF")) save = a;
            if (!save) return preview->reject();
            whenModal<QFileDialog>([&](QFileDialog* files) {
                files->selectFile(saved);
                QMetaObject::invokeMethod(files, "accept");
            });
            save->trigger();
            whenModal<QFileDialog>([&](QFileDialog* files) {
                secondFolder = files->directory().absolutePath();
                whenModal<QMessageBox>([&](QMessageBox* box) {
                    message = box->text();
                    box->accept();
                });
                files->selectFile(unwritable);
                QDir(gone).removeRecursively();
                QMetaObject::invokeMethod(files, "accept");
            });
            save->trigger();
            preview->reject();
        });

        runMembersWithPreview();

        QVERIFY(QFile::exists(saved));
        QCOMPARE(secondFolder, QFileInfo(folder).absoluteFilePath());
        QVERIFY2(message.contains(QDir::toNativeSeparators(unwritable)), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("No such file or directory")), qPrintable(message));
        QVERIFY(!QFile::exists(unwritable));
    }

    // Under a limit on the size of files that the shell which started the program set (ulimit
    // -f), a file written past it is told as "File too large": the program's start ignores the
    // signal that would otherwise end it at once, with no word. (In a child process, whose limit
    // and signal are its own.)
    void fileSizeLimitOfTheShellEndsNothing()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("members.pdf"));
        int told[2];
        QCOMPARE(pipe(told), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(told[0]);
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            IgnoreFileSizeSignal();
            const QByteArray reason = WriteFileWhole(pdf, QByteArray(64 * 1024, 'x')).toUtf8();
            _exit(::write(told[1], reason.constData(), size_t(reason.size())) == reason.size() ? 0 : 1);
        }
        ::close(told[1]);
        QByteArray reason;
        char buffer[256];
        for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
        ::close(told[0]);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 WIFSIGNALED(status) ? qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))) : "failed");
        QCOMPARE(QString::fromUtf8(reason), QStringLiteral("File too large"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Save as PDF over a file in a folder that may not be written (a read-only file system): its
    // routine gives the system's reason, not the toolkit's "Existing file ... is not writable",
    // and the file stays as it was. (In a child process with a file system of its own.)
    void saveOverAFileInAReadOnlyFolderGivesTheSystemsReason()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("members.pdf"));
        const QByteArray earlier("%PDF-1.4 an earlier report, whole\n%%EOF\n");
        const QString told = test::OnOwnFileSystem(
            dir.path(), true,
            [&] {
                QFile f(pdf);
                if (f.open(QIODevice::WriteOnly)) f.write(earlier);
            },
            [&] {
                const QString reason = WriteFileWhole(pdf, QByteArray(8192, 'x'));
                QFile f(pdf);
                return reason + QStringLiteral("\nkept: ") +
                       QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
            });
        if (told == QLatin1String("skip")) QSKIP("this system gives a process no file system of its own");
        QCOMPARE(told, QStringLiteral("Read-only file system\nkept: ") + QString::fromLatin1(earlier));
    }

    // Save as PDF where the disk cannot take the whole file (a file-size limit stands in for a full
    // disk): the box gives the system's reason, nothing of the attempt is left under any name, and
    // a good file of the chosen name (replaced with Yes) stays as it was.
    void saveAsPdfThatCannotBeWholeLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("existing");  // the file of that name before the save; null for none
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("over a good file") << QByteArray("%PDF-1.4 an earlier report, whole\n%%EOF\n");
    }
    void saveAsPdfThatCannotBeWholeLeavesNothing()
    {
        QFETCH(QByteArray, existing);
        test::TestDatabase db;
        for (int i = 0; i < 40; ++i)
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Member %1 Archer')").arg(i));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("members.pdf"));
        if (!existing.isNull()) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(existing) == existing.size());
        }

        QString message, asked;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            QAction* save = nullptr;
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text() == QLatin1String("Save as PDF")) save = a;
            if (!save) return preview->reject();
            // The box that asks whether to replace the file is answered Yes; the next one is told.
            std::function<void(QMessageBox*)> answer = [&](QMessageBox* box) {
                if (box->text().contains(QStringLiteral("already exists"))) {
                    asked = box->text();
                    whenModal<QMessageBox>(answer);
                    box->button(QMessageBox::Yes)->click();
                    return;
                }
                message = box->text();
                box->accept();
            };
            whenModal<QFileDialog>([&](QFileDialog* files) {
                whenModal<QMessageBox>(answer);
                files->selectFile(pdf);
                QMetaObject::invokeMethod(files, "accept");
            });
            test::FileSizeLimit limit(4096);
            save->trigger();
            preview->reject();
        });

        runMembersWithPreview();

        QCOMPARE(asked.isEmpty(), existing.isNull());
        QVERIFY2(message.startsWith(QStringLiteral("The report \"members\" cannot be saved as \"%1\": ")
                                        .arg(QDir::toNativeSeparators(pdf))),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral(": File too large.")), qPrintable(message));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 existing.isNull() ? QStringList() : QStringList{QStringLiteral("members.pdf")});
        if (!existing.isNull()) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), existing);
        }
    }

    // F1 in the preview opens the page of the window the report was asked from (the reports
    // window's page on reports).
    void f1InThePreviewOpensThePageOfItsWindow()
    {
        test::TestDatabase db;
        test::HelpRecorder help;
        InstallHelpKey();
        QWidget reports;
        SetHelpTopic(&reports, 180);
        reports.show();
        bool sawPreview = false;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            sawPreview = true;
            InstallHelpKey(preview);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == preview ? focus : preview, Qt::Key_F1);
            preview->reject();
        });
        runMembersWithPreview(&reports);
        QVERIFY(sawPreview);
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.last().kind, HelpRequest::Topic);
        QCOMPARE(help.last().topic, 180);
    }

    // A run started under the hourglass (as the reports window starts one): the pointer is
    // normal over the preview, and stays so once it is closed.
    void pointerIsNormalOverThePreview()
    {
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Alice Archer')"));
        bool sawPreview = false;
        const QCursor* overPreview = nullptr;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            sawPreview = true;
            overPreview = QApplication::overrideCursor();
            preview->reject();
        });
        {
            Hourglass hourglass;
            runMembersWithPreview();
        }
        QVERIFY(sawPreview);
        QVERIFY2(!overPreview, "the hourglass shows over the preview");
        QVERIFY(!QApplication::overrideCursor());
    }

    // A printer that cannot be written (what Print hands over once its dialog is accepted):
    // the preview says so instead of closing as if printed.
    void printerThatCannotBeWrittenIsReported()
    {
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Alice Archer')"));
        const QString pdf = db.appFolder() + QStringLiteral("no such folder/members.pdf");

        QString message;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            whenModal<QMessageBox>([&](QMessageBox* box) {
                message = box->text();
                box->accept();
            });
            emit preview->paintRequested(&printer);
            preview->reject();
        });

        runMembersWithPreview();

        QCOMPARE(message, QStringLiteral("The report \"members\" cannot be printed or written."));
        QVERIFY(!QFile::exists(pdf));
    }

    // The program shows the preview through the module beside it: the module of the application
    // folder shows the preview with its tool bar and Save as PDF.
    void previewComesFromTheModuleBesideTheProgram()
    {
        test::TestDatabase db;
        QString failure;
        const PreviewFunction fromModule = LoadPreviewModule(QStringLiteral(QUILLMERE_APP_DIR), failure);
        QVERIFY2(fromModule, qPrintable(failure));
        QVERIFY(fromModule != &QuillmereShowPreview1);
        UsePreviewFunction(fromModule);
        QString title;
        bool saveShown = false;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            title = preview->windowTitle();
            for (QAction* a : preview->findChildren<QAction*>())
                saveShown = saveShown || a->text() == QLatin1String("Save as PDF");
            preview->reject();
        });
        runMembersWithPreview();
        UsePreviewFunction(QuillmereShowPreview1);
        QCOMPARE(title, QStringLiteral("members"));
        QVERIFY(saveShown);
    }

    // A module that is missing or is no module: no function, and the message names the file, says
    // what is wrong with it and what to do.
    void moduleThatCannotBeLoadedIsTold_data()
    {
        QTest::addColumn<QByteArray>("content");  // of the file in the folder; null for no file
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("is missing.\n\nInstall Quillmere again");
        QTest::newRow("no module") << QByteArray("not a library") << QStringLiteral("cannot be loaded.\n\nInstall Quillmere again");
    }
    void moduleThatCannotBeLoadedIsTold()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("quillmere-preview.so"));
        if (!content.isNull()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QString failure;
        QVERIFY(!LoadPreviewModule(folder.path(), failure));
        QVERIFY2(failure.startsWith(QStringLiteral("The report cannot be shown: the print preview's file \"%1\" %2")
                                        .arg(QDir::toNativeSeparators(file), told)),
                 qPrintable(failure));
        QCOMPARE(failure.contains(QStringLiteral("The system's reason: ")), !content.isNull());
    }

    // A preview asked for without the module: the box tells so over the report's title, and
    // nothing opens.
    void previewWithoutItsModuleSaysSo()
    {
        test::TestDatabase db;
        test::MsgBoxRecorder boxes;
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/quillmere-preview.so");
        QVERIFY(!QFile::exists(file));  // the test program has no module beside it
        UsePreviewFunction(nullptr);
        runMembersWithPreview();
        UsePreviewFunction(QuillmereShowPreview1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("members"));
        QCOMPARE(Msg::icon(boxes.last().style), int(Msg::Critical));
        QVERIFY2(boxes.last().text.contains(QDir::toNativeSeparators(file)), qPrintable(boxes.last().text));
    }
};

QUILLMERE_TEST(PreviewTest)
#include "preview_test.moc"
