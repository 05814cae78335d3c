#include "sessionbus.h"

#include <QFileInfo>
#include <QtGlobal>

namespace quillmere {

bool SessionBusReachable(const QByteArray& address, const QString& runtimeFolder)
{
    if (!address.isEmpty()) return true;
    return !runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + QStringLiteral("/bus"));
}

void NoSessionBusWhereThereIsNone()
{
    if (SessionBusReachable(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"))) return;
    // An address of no transport the library knows: a connection to it fails without a try.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace quillmere
