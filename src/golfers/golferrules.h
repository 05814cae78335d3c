#pragma once
// The rules behind the member, golfers and bulk-add screens: how their number boxes
// show a handicap, how the pairing spinner steps, the rows a new golfer gets beside the
// one the screen shows, and the entry of many members at once.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace quillmere {

struct TournamentContext;

// A handicap or index as the boxes show it after leaving: one decimal, at least one
// digit before the point, a half away from zero (12 gives "12.0", 5.46 "5.5", -3 "-3.0").
QString IndexFormat(double value);

// The golfer's handicap box when left: empty reads 0, the leading number is kept within
// -10..999, then shown as IndexFormat does ("1000" gives "999.0", "-15" gives "-10.0").
QString HandicapBoxText(const QString& text);


// The pairing spinner: down from 1 or more goes one lower, down at 0 or below beeps and
// stays; up goes one higher without a limit of its own (the field's 16 bits stop it).
struct PairingStep {
    int pairing = 0;
    bool beep = false;
};
PairingStep StepPairing(int pairing, bool up);

// How many golfers of the tournament play in a pairing (Foursome) or a team of a round.
int PairingSize(const QString& tournament, int round, int pairing);
int TeamSize(const QString& tournament, int round, int team);

// The first of `rounds` whose pairing (or team, when `team`) `number` already holds as many
// golfers as the round allows: the round shown by the context's sizes, every other round by
// its own settings. A golfer added joins that pairing in every round, so each must have room.
struct FullRound {
    int round = 0;
    int size = 0;  // the golfers the round allows in a pairing (a team)
};
std::optional<FullRound> FirstFullRound(const TournamentContext& context, const std::vector<int>& rounds, int number,
                                        bool team);

// What the stored figures of a golfer's cards are worked out from, as stored: the golfer's row of
// the tournament and every round row of the golfer, but for what no figure comes from (the cart
// wanted, paid and its details; a round's skins choice and cart). Any other column counts, one
// added later too. Two readings differ when a save changed any of them, the name included; a
// save that changes none has nothing to work out again.
QVariantList GolferFigureInputs(const QString& tournament, const QString& golfer);

// The rows of a new golfer beside its round-1 row: one round row for each round
// 2..rounds with the pairing as pairing and team, the tee word and the skins entry; then,
// when the pairing is above 0, every team 1..pairing a round lacks, with its team card.
// Inside the caller's transaction; throws DbError (3022 for a round row already there).
// Returns the teams made, as (round, team).
std::vector<QPair<int, int>> AddGolferRounds(const QString& tournament, const QString& name, int rounds, int pairing,
                                             const QVariant& tee, const QVariant& skins);
std::vector<QPair<int, int>> AddMissingTeams(const QString& tournament, int rounds, int upToTeam);
// The rows of one team in one round, each made when it is missing: the team row (named as
// new teams are, with their defaults) and its team card. True when a row was made.
bool AddTeamRows(const QString& tournament, int round, int team);

// The defaults the bulk add gives every member it enters.
struct BulkAddDefaults {
    QString teeNumber;  // the TeeNumber word ("One".."Four") of the chosen tee
    QString mensLadies = QStringLiteral("Mens");
    QString handicapMethod = QStringLiteral("Established");
    QString skins = QStringLiteral("Gross+Net");
    QVariant flight;  // the user-defined flight, or null
};

struct BulkAddResult {
    int added = 0;
    int notAdded = 0;  // already golfers of the tournament
    // What working out the rounds with the new golfers met, as one sentence (RoundWorkMessage);
    // empty when all was worked out.
    QString roundWork;
};

// Enters the members named, in order, into the context's tournament: a tblPlayer row each
// (the member's index as its handicap) and a round row for every round on the defaults' tee.
// Then every round is worked out again with the new golfers (WorkOutTournamentRounds), which
// gives them their course and adjusted handicaps; a card that cannot be worked out is named in
// roundWork and stops nothing. One transaction; a member already entered is counted as not
// added and the run goes on; any other failure undoes the whole run and throws DbError.
BulkAddResult AddMembers(const QStringList& names, const BulkAddDefaults& defaults, const TournamentContext& context);

// The message after a run in which some members were already entered.
QString BulkAddMessage(const BulkAddResult& result);

}  // namespace quillmere
