#pragma once
// How the tournament editor opens its two satellite screens: the multi-round settings
// and the flights screen work on the tournament the editor shows, and show the editor
// again when they close.
namespace quillmere {

class frmFlight;
class frmTournament;
class frmTournamentRounds;

// Opens the multi-round settings screen for the editor's tournament (the editor hides itself).
frmTournamentRounds* OpenMultiRoundSettings(frmTournament* editor);
// Opens the flights screen; it reads the editor's chkStableford and writes its lblCurrentFilght.
frmFlight* OpenFlights(frmTournament* editor);

}  // namespace quillmere
