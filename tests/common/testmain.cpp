#include "testmain.h"

#include "platform/report/previewmodule.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace quillmere::test {

std::vector<std::pair<const char*, TestFactory>>& TestRegistry::entries()
{
    static std::vector<std::pair<const char*, TestFactory>> list;
    return list;
}

bool TestRegistry::add(const char* name, TestFactory factory)
{
    entries().emplace_back(name, std::move(factory));
    return true;
}

}  // namespace quillmere::test

namespace {

const char* g_class = "";  // the test class being run

void writeText(const char* text)
{
    if (text) (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

// A crash names the test it ended and then ends the process at once with the signal's own
// outcome (SA_RESETHAND: the default action of the signal raised again).
void crashed(int signal)
{
    writeText("\nThe test crashed with signal ");
    writeText(sigabbrev_np(signal));
    writeText(" in ");
    writeText(g_class);
    writeText("::");
    writeText(QTest::currentTestFunction());
    writeText("\n");
    std::raise(signal);
}

// The test library's own crash handler is installed again by every run of a test class, and
// from the second run of a process on, the handlers chain to each other and a crash never ends.
// One handler for the whole process instead.
void handleCrashes()
{
    struct sigaction action {};
    action.sa_handler = crashed;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction previous {};
        // Another handler (a sanitizer's) keeps its place.
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_DFL) continue;
        sigaction(signal, &action, nullptr);
    }
}

// The test cases of a class, as the test library names them on its command line: a function
// without data ("name"), or each row of a function's data ("name:tag"), in their order. The test
// library tells them and then ends its process, so another run of this program tells them.
QStringList casesOf(const char* program, const char* testClass)
{
    QProcess lister;
    lister.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lister.start(QString::fromLocal8Bit(program), {QString::fromLatin1(testClass), QStringLiteral("--"),
                                                    QStringLiteral("-datatags")});
    if (!lister.waitForFinished(120000) || lister.exitStatus() != QProcess::NormalExit || lister.exitCode() != 0)
        return {};
    QStringList cases;
    const QString prefix = QString::fromLatin1(testClass) + QLatin1Char(' ');
    for (const QString& line : QString::fromUtf8(lister.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix)) continue;
        const QString rest = line.mid(prefix.size());
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        cases << (blank < 0 ? rest : rest.left(blank) + QLatin1Char(':') + rest.mid(blank + 1));
    }
    return cases;
}

}  // namespace

// Usage: test_<folder> [ClassName ...] [--part K/N] [-- qtest options]
// --part K/N runs the K-th of every N test cases of each class (a function, or one row of its
// data), so that a long class runs as N ctest entries side by side.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The print preview is shown by its code linked into the test, not by the program's module.
    quillmere::UsePreviewFunction(QuillmereShowPreview1);
    QStringList wanted;
    QStringList passOn{QString::fromLocal8Bit(argv[0]), QStringLiteral("-nocrashhandler")};
    int part = 0, parts = 0;
    bool options = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!options && arg == QLatin1String("--part") && i + 1 < argc) {
            const QStringList kn = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char('/'));
            part = kn.value(0).toInt();
            parts = kn.value(1).toInt();
            if (kn.size() != 2 || parts < 1 || part < 1 || part > parts) {
                fprintf(stderr, "FAIL!  : --part must be K/N with 1 <= K <= N, not %s\n", argv[i]);
                return 1;
            }
            continue;
        }
        if (arg == "--") { options = true; continue; }
        if (options || arg.startsWith('-')) passOn << arg; else wanted << arg;
    }
    handleCrashes();
    int failures = 0;
    // A class named that the executable does not hold runs nothing: a failure, never a pass.
    for (const QString& name : std::as_const(wanted)) {
        const auto& entries = quillmere::test::TestRegistry::entries();
        if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return name == QLatin1String(e.first); })) {
            fprintf(stderr, "FAIL!  : no test class %s in %s\n", qPrintable(name), argv[0]);
            ++failures;
        }
    }
    for (auto& [name, factory] : quillmere::test::TestRegistry::entries()) {
        if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(name))) continue;
        QStringList args = passOn;
        if (parts > 0) {
            const QStringList cases = casesOf(argv[0], name);
            if (cases.isEmpty()) {
                fprintf(stderr, "FAIL!  : %s: its test cases cannot be listed\n", name);
                ++failures;
                continue;
            }
            int mine = 0;
            for (int i = part - 1; i < cases.size(); i += parts, ++mine) args << cases.at(i);
            if (mine == 0) continue;  // fewer cases than parts: this part has none
        }
        g_class = name;
        auto object = factory();
        // An error a test lets escape fails its class (the test library has reported the
        // function it came from); the other classes still run.
        try {
            failures += QTest::qExec(object.get(), args);
        } catch (const std::exception& e) {
            fprintf(stderr, "FAIL!  : %s: an error escaped the test: %s\n", name, e.what());
            ++failures;
        } catch (...) {
            fprintf(stderr, "FAIL!  : %s: an error escaped the test\n", name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
