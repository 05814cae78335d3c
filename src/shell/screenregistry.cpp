#include "screenregistry.h"

#include "platform/screenparts.h"
#include "platform/services.h"

#include <QHash>

namespace quillmere {

namespace {
QHash<QString, ScreenOpener>& openers()
{
    static QHash<QString, ScreenOpener> map;
    return map;
}
}  // namespace

void RegisterScreenOpener(const QString& name, ScreenOpener opener)
{
    if (opener) openers().insert(name, std::move(opener));
    else openers().remove(name);
}

bool IsScreenRegistered(const QString& name)
{
    return openers().contains(name);
}

QStringList RegisteredScreens()
{
    QStringList names = openers().keys();
    names.sort();
    return names;
}

QWidget* OpenRegisteredScreen(const QString& name, const ScreenArgs& args)
{
    const auto it = openers().constFind(name);
    if (it == openers().cend()) {
        RestorePointer();
        MsgBox(QStringLiteral("The screen %1 is not available in this version.").arg(name), Msg::Exclamation);
        return nullptr;
    }
    const ScreenOpener opener = it.value();  // a copy: the opener may register others
    // A screen whose loading or setting up found the file damaged (and said so) stays closed.
    return OpenedUnlessDamaged([&] { return opener(args); });
}

}  // namespace quillmere
