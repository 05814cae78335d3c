#pragma once
// Small pieces of the screens: a caption, the number box beside a spinner, and the one
// instance of a screen.
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;

namespace quillmere {

// A caption at its place, its text centred vertically.
QLabel* Caption(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft);

// A number box: a bordered white label, centred, 12-point bold, written by the program only.
QLabel* MakeNumberBox(QWidget* parent, const char* objectName, const QRect& place);

// Shows the one instance of a screen, making it with make() on first use; it is discarded when
// it closes. A screen already closed but not yet discarded (its deferred delete still pending)
// is never shown again: it has unloaded, so a fresh one is made in its place.
template <class Screen, class Make>
Screen* ShowSingleScreen(QPointer<Screen>& screen, Make make)
{
    if (screen && !screen->isVisible()) {
        screen->deleteLater();
        screen = nullptr;
    }
    if (!screen) {
        screen = make();
        screen->setAttribute(Qt::WA_DeleteOnClose);
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
    return screen;
}

template <class Screen>
Screen* ShowSingleScreen(QPointer<Screen>& screen)
{
    return ShowSingleScreen(screen, [] { return new Screen; });
}

// The one instance of a screen while it is open (shown), else null: a screen that has closed
// is gone for its callers even before its deferred delete.
template <class Screen>
Screen* OpenSingleScreen(const QPointer<Screen>& screen)
{
    return screen && screen->isVisible() ? screen.data() : nullptr;
}

}  // namespace quillmere
