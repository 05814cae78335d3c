#pragma once
// Small pieces of the screens: a caption, the number box beside a spinner, and the one
// instance of a screen.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QLabel;

namespace quillmere {

// A caption at its place, its text centred vertically.
QLabel* Caption(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft);

// A number box: a bordered white label, centred, 12-point bold, written by the program only.
QLabel* MakeNumberBox(QWidget* parent, const char* objectName, const QRect& place);

// Watches a screen's close: once the screen has accepted a close it counts as closed (its
// deferred delete pending), while a screen only hidden (behind a screen it opened) stays open.
void TrackScreenClose(QWidget* screen);
bool ScreenClosed(const QWidget* screen);
// Puts away a screen that must not open, without its closing steps (which would read or write
// what could not be read): hidden, counted as closed, deleted later.
void DiscardScreen(QWidget* screen);
// Runs open(), which makes a screen and loads it, and returns the screen; a screen whose making
// or loading told of a damaged database file is put away (DiscardScreen) and null returned.
QWidget* OpenedUnlessDamaged(const std::function<QWidget*()>& open);
// Runs a screen's closing step (a save or a commit that tells its own failure and says whether it
// went through) and says whether the screen may close: when the step went through, and also when
// it told of a damaged database file, which every later try would meet again; such a screen goes
// back to the main window after the box rather than hold the user.
bool ClosingStepLetsGo(const std::function<bool()>& step);

// Shows the one instance of a screen, making it with make() and loading it with load() on first
// use; it is discarded when it closes. A screen that has closed is never shown again, also
// before its deferred delete: a fresh one is made in its place. A screen hidden behind another
// (the tournament editor behind its flights) is the same screen, shown again. Returns null when
// the screen closed while it loaded, and when its making or loading told of a damaged database
// file: the screen is then put away, never shown empty. SingleScreen finds or makes it the same
// way without showing it, for a screen its caller sets up before it shows.
template <class Screen, class Make, class Load>
Screen* SingleScreen(QPointer<Screen>& screen, Make make, Load load)
{
    if (screen && ScreenClosed(screen)) screen = nullptr;
    if (!screen) {
        const bool opened = OpenedUnlessDamaged([&]() -> QWidget* {
            Screen* made = make();
            made->setAttribute(Qt::WA_DeleteOnClose);
            TrackScreenClose(made);
            screen = made;
            load(made);
            return screen.data();
        });
        if (!opened) screen = nullptr;
        if (!screen || ScreenClosed(screen)) return nullptr;
    }
    return screen;
}

template <class Screen, class Make>
Screen* SingleScreen(QPointer<Screen>& screen, Make make)
{
    return SingleScreen(screen, make, [](Screen*) {});
}

template <class Screen, class Make, class Load>
Screen* ShowSingleScreen(QPointer<Screen>& screen, Make make, Load load)
{
    if (!SingleScreen(screen, make, load)) return nullptr;
    screen->show();
    screen->raise();
    screen->activateWindow();
    return screen;
}

template <class Screen, class Make>
Screen* ShowSingleScreen(QPointer<Screen>& screen, Make make)
{
    return ShowSingleScreen(screen, make, [](Screen*) {});
}

template <class Screen>
Screen* ShowSingleScreen(QPointer<Screen>& screen)
{
    return ShowSingleScreen(screen, [] { return new Screen; });
}

// The one instance of a screen while it is open (shown, or hidden behind a screen it opened),
// else null: a screen that has closed is gone for its callers even before its deferred delete.
template <class Screen>
Screen* OpenSingleScreen(const QPointer<Screen>& screen)
{
    return screen && !ScreenClosed(screen) ? screen.data() : nullptr;
}

}  // namespace quillmere
