#pragma once
// What a screen does to the main window without knowing it: shows the current
// tournament's name, switches the 14 items that need a tournament, and shows the
// window again when the screen returns to it. The main window installs its link at
// start-up; without one (a screen tested on its own) these steps do nothing.
#include <QString>

namespace quillmere {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // Enables or disables the 14 tournament items, always together and in their order.
    virtual void SetTournamentItemsEnabled(bool enabled) = 0;
    // Shows the tournament's name as the current tournament (the window's label shows
    // a blank followed by the name).
    virtual void ShowCurrentTournament(const QString& name) = 0;
    // Shows the main window again when a screen returns to it.
    virtual void ShowAgain() = 0;
};

// The link in use (none until the main window sets one).
MainWindowLink* TheMainWindowLink();
void SetMainWindowLink(MainWindowLink* link);

// The same three steps through the link in use; nothing when none is installed.
void SetMainWindowTournamentItems(bool enabled);
void ShowCurrentTournamentOnMainWindow(const QString& name);
void ReturnToMainWindow();

}  // namespace quillmere
