#pragma once
// The key filter and the select-all-on-focus routine used by entry boxes.
#include <QString>

namespace quillmere {

// Passes a typed character when its upper case is among the allowed characters
// (and Backspace when allowed); otherwise beeps and returns 0, which swallows it.
int FilterKey(int keyCode, const QString& allowed, bool backspace);

// Selects the whole text of the focused box when it is a plain text box.
void SelectAllText();

}  // namespace quillmere
