/*
 * Runs the installed hook in place of the system beep; swapping one in hands back the previous
 * hook.
 */
#include "beep.h"

#include <QApplication>
#include <utility>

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
    return std::exchange(hook(), std::move(h));
}

}  // namespace quillmere
