#pragma once
// The wiring of the program's screens: registers the opener of every screen under
// its name (see shell/screenregistry.h). The main window does it when it is made.
namespace quillmere {

void RegisterProgramScreens();

}  // namespace quillmere
