#pragma once
// What the tournament editor does to the main window when it commits a tournament or
// closes: the label naming the current tournament, the 14 items that need one, and
// showing the window again. The main window installs its link at start-up.
class QLabel;

namespace quillmere {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    // Enables or disables the 14 tournament items, always together and in their order.
    virtual void SetTournamentItemsEnabled(bool enabled) = 0;
    // The label that shows a blank followed by the current tournament.
    virtual QLabel* lblCurrentTournament() = 0;
    // Shows the main window again when a screen returns to it.
    virtual void ShowAgain() = 0;
};

// The link in use (none until the main window sets one; the editor then skips these steps).
MainWindowLink* TheMainWindowLink();
void SetMainWindowLink(MainWindowLink* link);

}  // namespace quillmere
