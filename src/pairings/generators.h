#pragma once
// The pairing and team generators of a round, and the cart letters within its pairings.
//
// Each generator reads the round's golfers, works out their new pairing or team numbers
// with the rules below, and writes them in one transaction: a failure leaves the round as
// it was. Earlier rounds are matched to a golfer by name. Random draws take their numbers
// from the generator they are given, so that a test can fix the draw.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/figure.h"
#include "platform/services.h"  // Msg::Style
#include "shell/helpers.h"  // TeamName
#include "shell/scoringlink.h"

namespace quillmere {

// The pairing methods, numbered as the pairings screen's options.
enum class PairingMethod {
    Random = 0,
    HandicapAscending = 1,
    HandicapDescending = 2,
    GrossAscending = 3,
    GrossDescending = 4,
    NetAscending = 5,
    NetDescending = 6,
    CopyPreviousDay = 7,
    ReversePreviousDay = 8,
    Teams = 9,
};

// The team methods, numbered as the pairings screen's options.
enum class TeamMethod {
    Random = 0,
    HandicapTiers = 1,
    SameAsPairings = 2,
    CopyPreviousDay = 3,
};

// A generator that declines to run, with the box that says why; nothing was written.
struct Refusal {
    QString text;
    Msg::Style style = Msg::OkOnly;  // buttons and icon
    QString title;
};

// The round a generator works on, with its settings.
struct GeneratorRound {
    QString tournament;
    int round = 1;
    int golfersPerGroup = 4;
    int golfersPerTeam = 4;
    bool stableford = false;  // the score methods sum Stableford points
    bool oneBall = false;      // each team plays one ball: its card is typed, not worked out
    QString teamScoringMethod;
};
// The current round of the tournament context.
GeneratorRound CurrentGeneratorRound();

// One golfer of the round as the generators see it.
struct RoundGolfer {
    QString name;
    QString mensLadies;
    int foursome = 0;
    int team = 0;
    Figure courseHandicap;       // empty: not known (the golfer's card cannot be worked out)
    Figure adjCourseHandicap;    // empty: the golfer cannot be counted in a team handicap
    Figure earlierTotal;         // the sum of the golfer's totals of the earlier rounds he played:
                                 // empty when one of them is not known (the caller refuses such a round)
    int earlierRounds = 0;       // how many of the earlier rounds he played (a card with a score)
    int previousFoursome = 0;    // the golfer's numbers in the round before
    int previousTeam = 0;
    QVariant drawKey;            // the sort key a method drew or summed (empty: none)
    bool covered = false;        // a pass numbered the golfer
};

// A draw's generator: seeded from the clock, or from the seed a test fixed.
QRandomGenerator NewDraw();
// Fixes the seed of every later draw (tests); no value returns to the clock.
void FixDrawSeed(std::optional<quint32> seed);

// Numbers the pairings of the golfers (given in name order) by the method. With `separate`
// the ladies are paired first, then the men from the next number; a golfer who is neither
// keeps his pairing. `minimum` is the least number of pairings of a pass (the previous
// round's highest pairing for the copy and reverse methods). The methods by earlier totals rank
// the golfers as the boards over those rounds do (more rounds played first, then the better
// total; `stableford`: the totals are points, the more the better) and list that ranking from
// its head where the option puts the best first (strokes ascending, points descending), else
// from its tail: a golfer who played fewer of the rounds, or none, is paired with the tail of
// the field in either direction.
void NumberPairings(std::vector<RoundGolfer>& golfers, PairingMethod method, bool separate, int golfersPerGroup,
                    int golfersPerTeam, int minimum, QRandomGenerator& draw, bool stableford = false);

// A team of the round as the team generator makes it.
struct TeamRow {
    int number = 0;
    QString name;
    // The members' average adjusted course handicap, a half rounded up (TeamHdcp); empty when a
    // member has none (his card cannot be worked out).
    QVariant handicap;
    int members = 0;
};

// Puts the golfers (given in name order) into teams by the method and returns the teams,
// numbered from 1. With `separate` the ladies' teams come first; golfers of neither pass get
// no team. `minimum` is the least number of teams (the highest pairing or previous team).
// The handicap tiers rank the golfers by their adjusted course handicaps: that method throws
// DbError when a golfer it places has none (GenerateTeams refuses the run before).
std::vector<TeamRow> NumberTeams(std::vector<RoundGolfer>& golfers, TeamMethod method, bool separate,
                                 int golfersPerTeam, int minimum, QRandomGenerator& draw);

// The cart numbers of a round's golfers, given in pairing order: within each pairing the
// riders go two to a cart, " 3A", " 3A", " 3B", ...; walkers and unpaired golfers get none.
struct CartRider {
    int foursome = 0;
    bool cartRequired = false;
};
QStringList CartNumbers(const std::vector<CartRider>& rows);

// The refusal of a pairing or team method in the round, if any (reads the previous round's
// settings where the method needs them). The handicap tiers ("Course Handicap - Random by
// A,B,C...", with the men and ladies `separate` or not) refuse a round where a golfer has no
// handicap, naming each with what his card lacks, before anything is asked or changed.
std::optional<Refusal> PairingRefusal(const GeneratorRound& round, PairingMethod method);
std::optional<Refusal> TeamRefusal(const GeneratorRound& round, TeamMethod method, bool separate = false);

// Generates the round's pairings and their cart numbers in one transaction. Returns the
// refusal instead when the method cannot run; throws DbError on a failure. The pairings by
// handicap rank the golfers by their handicaps: a golfer whose card cannot be worked out refuses
// the run, named with what the card lacks and where that is put right, and no pairing changes.
std::optional<Refusal> GeneratePairings(const GeneratorRound& round, PairingMethod method, bool separate,
                                        QRandomGenerator& draw);

// Replaces the round's teams (team rows, their cards, the golfers' team numbers) in one
// transaction; outside one-ball rounds each new team's card is worked out from its
// members' cards. What working the round out met goes into `work` when given. Returns the
// refusal instead when the method cannot run; throws DbError. A golfer whose card cannot be
// worked out is placed like any other (his team has no handicap until it is put right, and
// `work` names both), except by the handicap tiers, which rank the golfers by their handicaps:
// they refuse the run, naming each such golfer with what the card lacks and where that is put
// right, and change no team.
std::optional<Refusal> GenerateTeams(const GeneratorRound& round, TeamMethod method, bool separate,
                                     QRandomGenerator& draw, RoundWorkReport* work = nullptr);

// Throwing away a round's teams throws their cards away too (in a one-ball round the only
// record of the typed scores), so where the round holds a scored card the user is asked first:
// Yes/No, No the default, before Generate New Teams or, with `clearAll`, Clear All Teams; true
// when the user answers Yes or the round holds no scored card.
bool ConfirmTeamsThrownAway(const QString& tournament, int round, bool clearAll, const QString& title);

// Gives the golfers of the round their cart numbers in one transaction; throws DbError.
void AssignCarts(const QString& tournament, int round);

}  // namespace quillmere
