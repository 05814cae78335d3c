#include "fontsearly.h"

#include <fontconfig/fontconfig.h>

#include <future>

namespace quillmere {

namespace {
std::future<void>& reading()
{
    static std::future<void> f;
    return f;
}
}  // namespace

void StartReadingFonts()
{
    if (reading().valid()) return;
    // The configuration read here is the one the toolkit then uses: the library keeps it for the
    // process, and its initialisation is safe to call from any thread.
    reading() = std::async(std::launch::async, [] { FcInit(); });
}

void AwaitFonts()
{
    if (reading().valid()) reading().get();
}

}  // namespace quillmere
