#include "beep.h"

#include <QApplication>

namespace quillmere {

namespace {
BeepHook& hook()
{
    static BeepHook h;
    return h;
}
}  // namespace

void Beep()
{
    if (hook()) hook()();
    else QApplication::beep();
}

BeepHook setBeepHook(BeepHook h)
{
    BeepHook previous = hook();
    hook() = std::move(h);
    return previous;
}

}  // namespace quillmere
