#pragma once
// The wiring of the program's screens: registers the opener of every screen under
// its name (see shell/screenregistry.h), and the scoring's step that a golfer's save runs
// (shell/scoringlink.h). The main window does it when it is made.
namespace quillmere {

void RegisterProgramScreens();

}  // namespace quillmere
