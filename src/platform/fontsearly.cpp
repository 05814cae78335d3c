#include "fontsearly.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>

namespace quillmere {

namespace {
// The thread's own end (and the toolkit's clean-up of what it kept for the thread) is not waited
// for: the window waits for the fonts alone, and the thread is joined when the program ends.
std::future<void>& thread()
{
    static std::future<void> f;
    return f;
}

std::future<void>& listed()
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
    if (thread().valid()) return;
    std::promise<void> done;
    listed() = done.get_future();
    // The configuration read here is the one the toolkit then uses: the library keeps it for the
    // process, and its initialisation is safe to call from any thread. The toolkit's font list
    // is guarded by the toolkit itself, and may be made on any thread once the application is.
    thread() = std::async(std::launch::async,
                          [made = applicationMade().get_future(), done = std::move(done)]() mutable {
                              try {
                                  FcInit();
                                  if (made.get()) QFontDatabase::families();
                              } catch (const std::future_error&) {
                                  // The program ended before it made its application.
                              }
                              done.set_value();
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
    if (!listed().valid()) return;
    // Without the word that the application is made, only the configuration is read.
    if (!g_toldMade) {
        g_toldMade = true;
        applicationMade().set_value(false);
    }
    listed().get();
}

}  // namespace quillmere
