#pragma once
// The registry of screen openers: how a screen of one subsystem opens a screen of
// another without including its window. The program (app/) registers one opener per
// screen name at start-up; a screen asks for a name with its arguments, for example
//     OpenRegisteredScreen(screens::PairingEditor, {{QStringLiteral("Round"), 2}});
// A name nobody registered shows a clear message and opens nothing.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace quillmere {

// The names screens are registered and asked for by.
namespace screens {
inline constexpr char CourseEditor[] = "CourseEditor";
inline constexpr char TournamentEditor[] = "TournamentEditor";
inline constexpr char PrizeList[] = "PrizeList";
inline constexpr char CloneTournament[] = "CloneTournament";
// The pairings screen: a new one on the current round, or the one hidden behind an editor.
inline constexpr char Pairings[] = "Pairings";
// The pairing and team editor; args "Mode" ("Pairings" or "Teams") and "Round".
inline constexpr char PairingEditor[] = "PairingEditor";
inline constexpr char MemberDatabase[] = "MemberDatabase";
// Screens the main window opens by name; until a screen is wired its tile says it is not available.
inline constexpr char Golfers[] = "Golfers";
inline constexpr char TeeTimes[] = "TeeTimes";
inline constexpr char Reports[] = "Reports";
inline constexpr char ExportScorecards[] = "ExportScorecards";
inline constexpr char ImportScorecards[] = "ImportScorecards";
}  // namespace screens

// What a screen is opened with (e.g. {"Round", 2}); the opener reads what it needs.
using ScreenArgs = QVariantMap;
// Makes (or finds) the screen, loads and shows it, and returns it; null when it did not
// open (its own message has then been shown).
using ScreenOpener = std::function<QWidget*(const ScreenArgs&)>;

// Registers the opener of a screen name, replacing any earlier one; an empty opener
// removes the name.
void RegisterScreenOpener(const QString& name, ScreenOpener opener);
bool IsScreenRegistered(const QString& name);
QStringList RegisteredScreens();

// Opens the named screen with its arguments and returns it (null when it did not open).
// A name nobody registered shows "The screen <name> is not available in this version."
// and returns null.
QWidget* OpenRegisteredScreen(const QString& name, const ScreenArgs& args = {});

}  // namespace quillmere
