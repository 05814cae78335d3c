#include "testmain.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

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

// Usage: test_<folder> [ClassName ...] [-- qtest options]
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList wanted;
    QStringList passOn{QString::fromLocal8Bit(argv[0])};
    bool options = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--") { options = true; continue; }
        if (options || arg.startsWith('-')) passOn << arg; else wanted << arg;
    }
    int failures = 0;
    for (auto& [name, factory] : quillmere::test::TestRegistry::entries()) {
        if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(name))) continue;
        auto object = factory();
        failures += QTest::qExec(object.get(), passOn);
    }
    return failures == 0 ? 0 : 1;
}
