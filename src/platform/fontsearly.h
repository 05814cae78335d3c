#pragma once
// The system's font configuration (every font file the system knows, read through its many
// configuration files) takes the start of the program about 10 ms, and the main window needs it
// before it can measure its first caption. Read on another core from the first line of main(),
// while the toolkit and the window's menus are set up, it is ready by the time text is measured.

namespace quillmere {

// Starts reading the font configuration on another thread. Called once, first thing in main().
void StartReadingFonts();

// Waits until that reading is done; returns at once when it was never started (the tests) or
// has finished. Called before the first text is measured, so that the toolkit does not read the
// configuration a second time alongside.
void AwaitFonts();

}  // namespace quillmere
