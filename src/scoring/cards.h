#pragma once
// A scorecard as the scoring works on it: a golfer's card of one round, or a team's card of
// a one-ball round. The rules here work out a card's handicaps and figures, save a card
// typed on the scorecard screen, and recalculate every card of a tournament.
#include "golfers/handicap.h"
#include "scoring/onedayhandicap.h"
#include "scoring/scorerules.h"
#include "shell/scoringlink.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace quillmere {

struct TournamentContext;

// Which card: a golfer's (by name) or, on a one-ball round, a team's (by team number).
struct CardKey {
    QString tournament;
    int round = 0;
    bool teamCard = false;
    QString golfer;  // golfer cards
    int team = 0;    // team cards

    static CardKey golferCard(const QString& tournament, int round, const QString& golfer);
    static CardKey teamCardOf(const QString& tournament, int round, int team);
};

// What a card holds for its scoring, read from its row of qryRounds or qryTeamRounds. Its
// worked-out figures are read as stored: one that is not known (the card could not be worked
// out, a one-day card not complete) is empty, never 0.
struct CardData {
    CardKey key;
    QString name;            // the golfer's or the team's name
    QString handicapMethod;  // "None", "Established", "Worst Holes", "Peoria"
    IndexFigure handicap;    // the index (golfer cards) or the team handicap
    QString mensLadies;
    QVariant teeColour;      // the TeeNumber word of the tee played (golfer cards)
    QVariant handicapPercent;
    QVariant minHandicap;
    QVariant maxHandicap;
    std::array<QVariant, 6> stablefordPoints;
    std::array<int, 3> callawayHoles{};  // 0: none
    std::array<int, 6> peoriaHoles{};    // 0: not set up
    int foursome = 0;
    int team = 0;  // golfer cards: the team in the round
    int numOfMembers = 0;
    Holes scores{};              // as typed: 0 for a hole not played
    StoredCardFigures figures;   // as stored
    Figure courseHandicap;
    Figure adjCourseHandicap;

    bool oneDay() const;
};

// Whether the card as stored has a net ball (CardHasNet).
inline bool CardHasNet(const CardData& card)
{
    return CardHasNet(card.handicapMethod, card.scores, card.adjCourseHandicap, card.figures.netSums.total);
}

// The par and stroke index of each hole of a course, for one sex.
struct CourseHoles {
    Holes pars{};
    Holes strokeIndexes{};
    int parTotal = 0;
};

// What working out a card gives.
struct CardResult {
    Holes scores{};         // as stored: cut to twice par on a complete "Worst Holes" card
    bool cut = false;       // a score was cut
    int courseHdcp = 0;
    int adjHdcp = 0;
    bool netScored = true;  // false: no net figures yet (a one-day card not complete, or
                            // a "Peoria" card whose holes are not set up); they are stored
                            // empty and the card plays off what its index gives
    bool peoriaNotSetUp = false;
    CardFigures figures;
    // Saving a card: what could not be done beside it (the team card), as one sentence; else empty.
    QString teamProblem;
};

// The card of that key, read afresh; throws DbError 3021 when there is none.
CardData LoadCard(const CardKey& key);
// The course's hole row for a card's sex ("Mens" exactly, else "Ladies"); throws DbError 3021.
CourseHoles LoadCourseHoles(const QString& course, const QString& mensLadies);
// The same, empty where the course has no hole row for that sex.
std::optional<CourseHoles> FindCourseHoles(const QString& course, const QString& mensLadies);
// The figures of a card whose course has no pars for it: its gross and gross sums, no points.
StoredCardFigures GrossSumsOnly(const Holes& scores);
// Whether a card plays the men's holes and tees.
bool PlaysMens(const QString& mensLadies);

// The card's Stableford points table; throws DbError when a value is empty.
StablefordTable CardPoints(const CardData& card);
// The figures of a card without its net: the gross, its sums and the gross points.
CardFigures GrossFigures(const Holes& scores, const Holes& pars, const StablefordTable& points);

// A card's figures from its scores: the net, the gross and net Stableford points and the
// sums. `playing` gives the handicaps an "Established" card (and a one-day card without its
// one-day handicap) plays off; it is asked only for such a card. A "None" card plays off 0.
// A complete "Worst Holes" card is cut to twice par and plays off its one-day handicap, a
// complete "Peoria" card too; until then a one-day card has its gross figures and gross
// points only (net and net points 0). Throws DbError for an empty points value or allowance.
CardResult WorkOutCard(const CardData& card, const Holes& scores, const CourseHoles& holes,
                       const std::function<CourseHdcps()>& playing);

// Saving a card typed on the scorecard screen: its scores, handicaps and figures worked out by
// the rule of WorkOutRounds, with the tournament's settings as stored, and written in one
// transaction (a card that cannot be worked out is written with its scores and gross figures,
// its handicaps and net empty); then the rest of the round worked out again (WorkOutRounds),
// which brings its team's handicap and team card up to date and names what could not be worked
// out, the card itself included. The card stays written whatever that meets: what could not be
// worked out is in teamProblem, as the box's text ("The card is saved, but ..."). The golfer's
// index is never changed.
CardResult SaveCard(const CardKey& key, const Holes& scores);

// The one rule that keeps a round's stored figures current: every golfer card's course and
// adjusted handicap (from the golfer's index, method and tee on the round's course, the
// tournament's allowance and limits) and figures (from the typed scores; a complete one-day
// card gets its one-day handicap), then every team row's member count and handicap (the
// members' average; in a one-ball round a team keeps the handicap it has unless it is in
// `teamsMoved`), then every team card (in a one-ball round from its own scores and the team's
// handicap, otherwise from its members' cards).
// It works on rounds `rounds` of `tournament` (empty: every round; only rounds 1..NumOfRounds,
// a round without its settings row passed over), reading the tournament's handicap settings
// and each round's settings as stored, in one transaction. Every change to what the figures
// come from runs it for the rounds concerned inside its own transaction: the scoring's screens
// call it, every other subsystem reaches it through WorkOutTournamentRounds
// (shell/scoringlink.h), where the program installs it.
// A card or team that cannot be worked out (a card without a tee, a tee without its slope) stops
// nothing else: its worked-out figures are stored empty and it is named in the report with what
// it lacks. Throws DbError only for a failure of the database itself.
RoundWorkReport WorkOutRounds(const QString& tournament, const std::vector<int>& rounds,
                              const std::vector<QPair<int, int>>& teamsMoved);

// Recalculate Scores: WorkOutRounds over every round of the context's tournament, from the last
// round to the first, with no team moved (typed one-ball team handicaps stay).
struct RecalcOutcome {
    enum Ending { Done, NoGolfers, NoTeams };
    Ending ending = Done;
    int round = 0;  // NoTeams: the (last) one-ball round without a team with members
    // What could not be worked out.
    RoundWorkReport work;
};

// One transaction; each card (its handicaps, figures and team card) is written all or
// nothing. A one-ball round without a team with members is passed over, every other round is
// worked out, and NoTeams then leaves that round current with its settings (the pairings screen
// opens on it); otherwise the context's round is put back. Throws DbError for a failure of the
// run itself (a round without its settings row), after putting the round back; rounds already
// done stay recalculated.
RecalcOutcome RecalculateScores(TournamentContext& context);

}  // namespace quillmere
