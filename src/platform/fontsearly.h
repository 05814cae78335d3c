#pragma once
// The fonts take the start of the program about 15 ms on one core: the system's font
// configuration (every font file the system knows, read through its many configuration files),
// then the toolkit's list of the families and styles in it. The main window needs both before it
// can measure its first caption. Read on another core from the first line of main(), while the
// toolkit and the window's menus are set up, they are ready by the time text is measured.

namespace quillmere {

// Starts reading the font configuration on another thread. Called once, first thing in main().
void StartReadingFonts();

// Called once the application object is made: the same thread then lists the toolkit's fonts
// (which needs the application), after the configuration.
void ListFontsOnceReadIn();

// Waits until that reading and listing are done; returns at once when they were never started
// (the tests) or have finished. Called before the first text is measured, so that the toolkit
// does not read the configuration a second time alongside.
void AwaitFonts();

}  // namespace quillmere
