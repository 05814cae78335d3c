// The program on an X display without a session bus, as a bare X server or a remote display
// offers one: it shows its window at every start. The toolkit asks for the bus as the menu bar is
// made; the bus library used to fork a helper to start one, which in the sanitizer build could
// wait for good on the allocator that a start-up thread held at the fork.
#include "platform/sessionbus.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

// Checks the session-bus probe directly, then starts the built program repeatedly on a private
// Xvfb display whose environment has no bus.
class StartWithoutBusTest : public QObject {
    Q_OBJECT
private slots:
    // Three cases: an address alone is enough, a socket named "bus" in the runtime folder alone is
    // enough, and neither means unreachable.
    void sessionBusReachable_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("socket");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("address named") << QByteArray("unix:path=/run/user/1000/bus") << false << true;
        QTest::newRow("socket in the runtime folder") << QByteArray() << true << true;
        QTest::newRow("neither") << QByteArray() << false << false;
    }
    void sessionBusReachable()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, socket);
        QFETCH(bool, reachable);
        QTemporaryDir runtime;
        if (socket) {
            // An empty file named "bus" stands for the socket; only its existence is probed here.
            QFile bus(runtime.filePath(QStringLiteral("bus")));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        QCOMPARE(SessionBusReachable(address, runtime.path()), reachable);
        // With no runtime folder the socket cannot count, so only a non-empty address makes the
        // bus reachable.
        QCOMPARE(SessionBusReachable(address, QString()), !address.isEmpty());
    }

    void showsItsWindowAtEveryStart()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) QSKIP("Xvfb is not installed: there is no X display without a session bus to start on");
        QProcess server;
        // "-displayfd 1" makes Xvfb write the display number it picked to its standard output, so
        // parallel runs never collide on a fixed display.
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(10000)) number += server.readAllStandardOutput();
        // No newline within the read waits means the server never reported a display.
        QVERIFY2(number.contains('\n'), "the X server did not start");
        QTemporaryDir data;
        QTemporaryDir runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the address removed and XDG_RUNTIME_DIR an empty temporary folder, neither way of
        // finding a bus applies.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("QUILLMERE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        // Leak reports at exit are switched off, so the sanitizer build's stderr holds only the
        // program's own output.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QStringList failed;
        // Several starts, because the hang depended on timing at start-up and may not appear on
        // any single run.
        for (int start = 1; start <= 7; ++start) {
            QProcess program;
            program.setProcessEnvironment(env);
            program.start(QStringLiteral(QUILLMERE_APP_DIR "/quillmere"), {});
            // A start that hangs is killed and recorded, and the loop goes on, so one run reports
            // every failing start.
            if (!program.waitForFinished(20000)) {
                program.kill();
                program.waitForFinished();
                failed << QStringLiteral("start %1 did not end").arg(start);
            } else if (!program.readAllStandardOutput().contains("shown ")) {
                failed << QStringLiteral("start %1 showed no window: %2")
                              .arg(start)
                              .arg(QString::fromLocal8Bit(program.readAllStandardError()));
            }
        }
        // The server is stopped before the verdict, because a failing QVERIFY2 returns at once and
        // would leave it running.
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished();
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    }
};

QUILLMERE_TEST(StartWithoutBusTest)
#include "startwithoutbus_test.moc"
