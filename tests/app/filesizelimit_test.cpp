// The program started from a shell that limits the size of the files it writes (ulimit -f): a
// write past the limit fails and is told, as on a full disk, instead of the system ending the
// program at once with no word.
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr rlim_t kLimit = 64 * 1024;

// Starts the program with its data folder in `dataHome`, under a limit on the size of files below
// the empty database that comes with it, as a shell leaves it: the limit set, the signal's default
// (which ends the process), and no core file. Every box of the start is written out and answered,
// and the program ends once its window is shown. What it wrote out; empty, the test failed.
QString startUnderLimit(const QString& dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUILLMERE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess start;
    start.setProcessEnvironment(env);
    start.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    start.start(QStringLiteral(QUILLMERE_APP_DIR "/quillmere"), {});
    if (!start.waitForFinished(60000)) {
        start.kill();
        start.waitForFinished();
        qWarning("the program did not end");
        return {};
    }
    const QString out = QString::fromLocal8Bit(start.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(start.readAllStandardError());
    if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
        qWarning("ended by a signal or failed: %s%s", qPrintable(out), qPrintable(err));
        return {};
    }
    return out;
}

}  // namespace

using namespace quillmere;

class FileSizeLimitTest : public QObject {
    Q_OBJECT
private slots:
    // A first start under a limit below the size of the empty database that comes with the
    // program: the copy cannot be made whole. The program says why, with the system's reason,
    // goes on to its window and ends as it is told to, leaving nothing in the data folder.
    void firstStartSaysWhyTheDatabaseCouldNotBeMade()
    {
        const QString shipped = QStringLiteral(QUILLMERE_APP_DIR "/shipped/pelvor4.mdb");
        if (QFile::exists(QStringLiteral(QUILLMERE_APP_DIR "/pelvor4.mdb")))
            QSKIP("a database lies beside the program in the build, so no start there is a first start");
        QVERIFY(QFileInfo(shipped).size() > qint64(kLimit));
        QTemporaryDir data;
        const QString out = startUnderLimit(data.path());
        QVERIFY(!out.isEmpty());
        const QString database = QDir::toNativeSeparators(QDir(data.path()).filePath(QStringLiteral("Quillmere/pelvor4.mdb")));
        const QString told = out.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(told.startsWith(QStringLiteral("told Loading Main Screen: The database %1 could not be made on this first "
                                                "start from the empty database that comes with the program: ")
                                     .arg(database)),
                 qPrintable(out));
        QVERIFY2(told.contains(QStringLiteral("File too large")), qPrintable(out));
        // The folder is not what is wrong, and the limit is named with what to do.
        QVERIFY2(!told.contains(QStringLiteral("Make sure that you may write to the folder")), qPrintable(out));
        QVERIFY2(told.contains(QStringLiteral("limits the size of the files it may write (ulimit -f)")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("Quillmere could not open the database %1").arg(database)), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("shown ")), qPrintable(out));
        QCOMPARE(QDir(data.path() + QStringLiteral("/Quillmere")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A later start on a database of an earlier version under the same limit: the copy kept before
    // the upgrade cannot be written whole. The program names the limit (neither the folder nor the
    // disk's room is wrong) and leaves the database as it was, with nothing beside it.
    void upgradeSaysTheLimit()
    {
        if (QFile::exists(QStringLiteral(QUILLMERE_APP_DIR "/pelvor4.mdb")))
            QSKIP("a database lies beside the program in the build, so the start does not use the data folder");
        QUILLMERE_FIXTURE(fixture, "older/pelvor4-version0.mdb");
        QVERIFY(QFileInfo(fixture).size() > qint64(kLimit));
        QTemporaryDir data;
        const QString folder = data.path() + QStringLiteral("/Quillmere");
        const QString path = folder + QStringLiteral("/pelvor4.mdb");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(fixture, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = test::FileBytes(path);
        const QString out = startUnderLimit(data.path());
        QVERIFY(!out.isEmpty());
        const QString told = out.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(told.startsWith(QStringLiteral("told Loading Main Screen: The database %1 was made by an earlier "
                                                "version of Quillmere and must be brought up to date, but the shell "
                                                "that started the program limits the size of the files it may write "
                                                "(ulimit -f)")
                                     .arg(QDir::toNativeSeparators(path))),
                 qPrintable(out));
        QVERIFY2(!told.contains(QStringLiteral("make room")) && !told.contains(QStringLiteral("disk I/O error")),
                 qPrintable(out));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("pelvor4.mdb")});
        QCOMPARE(test::FileBytes(path), before);
    }
};

QUILLMERE_TEST(FileSizeLimitTest)
#include "filesizelimit_test.moc"
