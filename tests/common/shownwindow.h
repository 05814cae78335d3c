#pragma once
// The window of a kind that shows now, found as a user sees it: among the top-level windows.
#include <QApplication>
#include <QWidget>

namespace quillmere::test {

template <class W>
W* ShownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<W*>(w); screen && screen->isVisible()) return screen;
    return nullptr;
}

}  // namespace quillmere::test
