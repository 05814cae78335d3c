#include "fontsearly.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>

namespace quillmere {

namespace {
std::future<void>& reading()
{
    static std::future<void> f;
    return f;
}

std::promise<bool>& applicationMade()
{
    static std::promise<bool> made;
    return made;
}
bool g_toldMade = false;
}  // namespace

void StartReadingFonts()
{
    if (reading().valid()) return;
    // The configuration read here is the one the toolkit then uses: the library keeps it for the
    // process, and its initialisation is safe to call from any thread. The toolkit's font list
    // is guarded by the toolkit itself, and may be made on any thread once the application is.
    reading() = std::async(std::launch::async, [made = applicationMade().get_future()]() mutable {
        FcInit();
        if (made.get()) QFontDatabase::families();
    });
}

void ListFontsOnceReadIn()
{
    if (g_toldMade) return;
    g_toldMade = true;
    applicationMade().set_value(true);
}

void AwaitFonts()
{
    if (!reading().valid()) return;
    // Without the word that the application is made, only the configuration is read.
    if (!g_toldMade) {
        g_toldMade = true;
        applicationMade().set_value(false);
    }
    reading().get();
}

}  // namespace quillmere
