#pragma once
// Every test executable holds several test classes; each registers itself here
// and the shared main runs them all (or those named on the command line).
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace quillmere::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

struct TestRegistry {
    static std::vector<std::pair<const char*, TestFactory>>& entries();
    static bool add(const char* name, TestFactory factory);
};

}  // namespace quillmere::test

#define QUILLMERE_TEST(Class)                                                               \
    static const bool registered_##Class = quillmere::test::TestRegistry::add(             \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
