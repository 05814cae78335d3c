#pragma once
// The pairing and team editor's rules: the golfers of a page of four pairings or teams,
// the pool, the frame average, Clear All, the moves of one golfer and the team details a
// page writes back. Every write of one user action runs in one transaction.
#include "data/figure.h"
#include "shell/scoringlink.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace quillmere {

// A golfer shown in a slot: his name and adjusted course handicap (empty while his card cannot
// be worked out).
struct EditorSlot {
    QString golfer;
    Figure handicap;
};
using EditorPage = std::array<std::vector<EditorSlot>, 4>;

// The golfers of pairings start .. start + 3 in name order, one vector per frame. Reading
// writes nothing: a pairing with more golfers than the round now allows (its golfers per
// pairing lowered since) keeps them, and the page says so (OverfullPairingsMessage). Throws
// DbError; a golfer without a name is reported as one.
EditorPage ReadPairingPage(const QString& tournament, int round, int start);

// The round's golfers in no pairing (teams false) or in no team (teams true), by name.
QStringList PoolGolfers(const QString& tournament, int round, bool teams);

// The average handicap of a pairing's frame, from the handicaps of the golfers it shows: their
// mean rounded to the nearest, a half to the even neighbour; 0 for an empty frame. By the rule of
// a team's handicap (GroupHandicap): not known when a golfer's is not (his card could not be
// worked out), never the average of the others.
Figure FrameAverage(const std::vector<Figure>& handicaps);

// Takes every golfer of the round out of his pairing (cart numbers stay), in one
// transaction.
void ClearAllPairings(const QString& tournament, int round);

// Puts a golfer into a pairing (0: none) and takes away his cart number, in one
// transaction. False, and nothing written, when the round has no golfer of that name.
bool MoveToPairing(const QString& tournament, int round, const QString& golfer, int foursome);

// A golfer of the round as a drop reads him: his adjusted course handicap (empty while his card
// cannot be worked out) and his team.
struct DroppedGolfer {
    Figure handicap;
    int team = 0;
};
// The golfer of that name in the round; none when there is no such golfer (an empty name
// included).
std::optional<DroppedGolfer> FindRoundGolfer(const QString& tournament, int round, const QString& golfer);

// A team as its frame shows it: name, handicap, tees, skins and flight.
struct TeamDetails {
    int team = 0;
    QString name;
    Figure handicap;  // AdjCourseHandicap: empty while it cannot be worked out
    QString mensLadies;
    QString skins;
    QVariant flight;  // UserDefinedFlight
};
struct TeamPage {
    std::array<TeamDetails, 4> teams;
    EditorPage members;
    RoundWorkReport work;  // the round's work after teams were added
};

// The teams start .. start + 3 of the round and all their members in name order. First the
// round gets the team rows it lacks (each with its card row, named by TeamName, tees
// "three", "Mens", "Gross+Net", "Established"): every number from the one after the count
// of the round's teams, or from start when that comes first, up to start + 3. No golfer is
// moved: a team with more members than the round now allows (its golfers per team lowered
// since) keeps them, and the page says so (OverfullTeamsMessage). Where teams were added the
// round is worked out again with them (their handicaps, member counts and cards), and what of
// theirs could not be worked out is in the page's report. All in one transaction. Throws
// DbError; a team without a name, tees or skins, or a member without a name, is reported as one
// and nothing is written.
TeamPage ReadTeamPage(const QString& tournament, int round, int start);

// What the page tells the user of its teams with more than perTeam members (their names);
// empty when there is none.
QString OverfullTeamsMessage(const TeamPage& page, int perTeam);
// The same for the pairings start .. start + 3 of a page and the round's golfers per pairing.
QString OverfullPairingsMessage(const EditorPage& page, int start, int perGroup);

// Puts a golfer into a team (0: none) and works the round out again with the team left and the
// team joined changed (their handicaps, member counts and team cards), all in one transaction.
// A golfer not in the round, or a team without a row in the round, fails with DbError 3021 and
// nothing is written. A card of the round that cannot be worked out (the golfer's own
// included) refuses nothing: it is in the report returned, to be told (RoundWorkMessage).
RoundWorkReport MoveToTeam(const QString& tournament, int round, const QString& golfer, int team);

// A team's handicap as the round's work stored it (AdjCourseHandicap); empty while it cannot be
// worked out, or when the round has no such team.
Figure StoredTeamHandicap(const QString& tournament, int round, int team);

// The details of a shown team that leaving its page writes back. Tees and skins are
// written when given; the flight only when the tournament has user-defined flights
// (an empty flight is none). The handicap shown is not among them: the round's work keeps it
// (the members' average, or in a one-ball round a handicap typed for the team).
struct ShownTeam {
    int team = 0;
    QString name;
    QString mensLadies;
    QString skins;
    std::optional<QString> flight;
};
// Writes the shown teams into their rows of the round, by team number, in one transaction.
// A team without a row fails with DbError 3021 and nothing is written. When a team's tees
// changed (a one-ball team card plays the pars of its team's sex) the round is worked out
// again; what could not be is in the report returned.
RoundWorkReport SaveTeamDetails(const QString& tournament, int round, const std::vector<ShownTeam>& teams);

// Takes every golfer of the round out of his team and starts the round again from four
// new, empty teams 1 to 4 with their card rows, in one transaction; the round is worked out
// again, and what could not be is in the report returned.
RoundWorkReport ClearAllTeams(const QString& tournament, int round);

}  // namespace quillmere
