#pragma once
// The desktop's session bus, which the toolkit asks, as a window's menu bar is made, whether the
// desktop shows the menus itself. Where no bus runs (a bare X server, a remote display), the bus
// library would try to start one for that question, forking a helper from its own thread while
// the program's start-up threads are at work; in a build with the address sanitizer the child
// can then wait for good on the allocator that another thread held at the fork, and the program
// never shows. Where no bus can be reached, the program says so to the library first: the
// toolkit's question then fails at once, as it would after the helper found no bus.
#include <QByteArray>
#include <QString>

namespace quillmere {

// Whether a session bus can be reached: the environment names its address, or the user's
// runtime folder holds its socket ("bus"), where the library looks when none is named.
bool SessionBusReachable(const QByteArray& address, const QString& runtimeFolder);

// Where no session bus can be reached (above, from this process's environment), names the bus
// as disabled, so that nothing tries to start one. Called first in main(), before any thread.
void NoSessionBusWhereThereIsNone();

}  // namespace quillmere
