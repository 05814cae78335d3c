// Times the program's start: from starting its process to its main window first on screen (the
// program run with QUILLMERE_QUIT_WHEN_SHOWN, platform/whenshown.h), on the database a first
// start made. The floor is an empty main window of the same size started the same way
// (startup_floor.cpp). Both run as whole processes, in turn, many times; the medians are printed.
// Beside them, for reading the ratio, the same window showing one line of text: its first text
// makes the toolkit find and load a font, which the empty window never does.
// Runs on the display or platform of its environment (under Xvfb, or QT_QPA_PLATFORM=offscreen).
//
//   startup_bench [runs [program [database]]]
//
// A database given is copied into the data folder first, in place of the one a first start makes:
// a large club's database shows what the start's reading and checking of the file cost.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double ms = -1;  // to the window on screen; -1 when it never said so
    QString size;    // "<width>x<height>"
    QString platform;
};

Run timeToWindow(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    Run run;
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    QByteArray out;
    while (run.ms < 0 && p.waitForReadyRead(20000)) {
        out += p.readAllStandardOutput();
        const qsizetype at = out.indexOf("shown ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            const QStringList said = QString::fromLatin1(out.mid(at + 6, out.indexOf('\n', at) - at - 6)).split(u' ');
            run.size = said.value(0);
            run.platform = said.value(1);
        }
    }
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // startup_bench [runs [program [database]]]: another build of the program may be timed in its
    // place, on a database of its own.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : qEnvironmentVariableIsSet("QUILLMERE_BENCH_ONCE") ? 1 : 21;
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("QUILLMERE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUILLMERE_APP_DIR "/quillmere");
    const QString floor = QStringLiteral(QUILLMERE_STARTUP_FLOOR);
    QString database;
    if (argc > 3) {
        database = QString::fromLocal8Bit(argv[3]);
        const QString folder = data.filePath(QStringLiteral("Quillmere"));
        if (!QDir().mkpath(folder) || !QFile::copy(database, folder + QStringLiteral("/pelvor4.mdb"))) {
            std::fprintf(stderr, "The database %s could not be copied into the data folder.\n", argv[3]);
            return 1;
        }
        QFile::setPermissions(folder + QStringLiteral("/pelvor4.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    }

    // The first start makes the database in the data folder; it and a start of each more warm the
    // system's caches and give the window's size.
    const Run first = timeToWindow(program, {}, env);
    if (first.ms < 0) {
        std::fprintf(stderr, "The program did not show its window.\n");
        return 1;
    }
    const QStringList floorArgs = first.size.split(QLatin1Char('x'));
    timeToWindow(program, {}, env);
    timeToWindow(floor, floorArgs, env);
    const QStringList captionArgs = floorArgs + QStringList{QStringLiteral("Current Tournament")};

    std::vector<double> programTimes, floorTimes, captionTimes;
    for (int i = 0; i < runs; ++i) {
        const Run f = timeToWindow(floor, floorArgs, env);
        const Run p = timeToWindow(program, {}, env);
        const Run c = timeToWindow(floor, captionArgs, env);
        if (f.ms < 0 || p.ms < 0 || c.ms < 0) {
            std::fprintf(stderr, "A window was not shown.\n");
            return 1;
        }
        floorTimes.push_back(f.ms);
        programTimes.push_back(p.ms);
        captionTimes.push_back(c.ms);
    }
    const double op = median(programTimes), fl = median(floorTimes);
    std::printf("start-up to the main window on screen (%s, platform %s), median of %d runs each\n",
                qPrintable(first.size), qPrintable(first.platform), runs);
    if (!database.isEmpty())
        std::printf("  on the database %s (%.1f MB)\n", qPrintable(database), double(QFileInfo(database).size()) / 1e6);
    std::printf("  operation: the program, on its database       %8.1f ms\n", op);
    std::printf("  floor:     an empty main window of that size  %8.1f ms\n", fl);
    std::printf("  ratio:     %.2f\n", op / fl);
    const double cap = median(captionTimes);
    std::printf("  beside:    that window showing one caption    %8.1f ms (the program %.2f times it)\n", cap, op / cap);
    return 0;
}
