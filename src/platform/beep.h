#pragma once
// The system beep, behind a hook that tests can replace to count beeps.
#include <functional>

namespace quillmere {

void Beep();

using BeepHook = std::function<void()>;
// Replaces the beep; returns the previous hook. An empty hook restores the real beep.
BeepHook setBeepHook(BeepHook hook);

}  // namespace quillmere
