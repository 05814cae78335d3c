#include "testmain.h"

#include "platform/report/previewmodule.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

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

}  // namespace

// Usage: test_<folder> [ClassName ...] [-- qtest options]
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The print preview is shown by its code linked into the test, not by the program's module.
    quillmere::UsePreviewFunction(QuillmereShowPreview1);
    QStringList wanted;
    QStringList passOn{QString::fromLocal8Bit(argv[0]), QStringLiteral("-nocrashhandler")};
    bool options = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--") { options = true; continue; }
        if (options || arg.startsWith('-')) passOn << arg; else wanted << arg;
    }
    handleCrashes();
    int failures = 0;
    for (auto& [name, factory] : quillmere::test::TestRegistry::entries()) {
        if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(name))) continue;
        g_class = name;
        auto object = factory();
        // An error a test lets escape fails its class (the test library has reported the
        // function it came from); the other classes still run.
        try {
            failures += QTest::qExec(object.get(), passOn);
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
