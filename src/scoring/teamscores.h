#pragma once
// A team's card in one round, built hole by hole from its members' cards by the round's
// team scoring method: gross and net strokes, gross and net Stableford points.
//
// In the stroke columns a hole that a member did not score (0 or empty) is no ball: it is
// never the lowest score, and a team with fewer balls than the method takes counts the
// balls it has. The points columns count a blank hole as 0 points. A card without a net ball
// (CardHasNet: a one-day card not complete, a card that could not be worked out) plays no net
// ball and earns no net points, and a team short of a net ball its method counts has no net
// on that hole; a team short of the gross points of a ball its method counts has no gross
// points there (TeamCardKnown).
#include "scoring/scorerules.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

namespace quillmere {

// One member's card as stored: the typed gross scores (0 for a hole not played) and the
// worked-out figures, each empty where it is not known. A card without a net ball (CardHasNet)
// has its net and net points empty on every hole.
struct MemberCard {
    Holes gross{};
    HoleFigures net;
    HoleFigures stablefordGross;
    HoleFigures stablefordNet;
};

// The team card of `members` (in their order: it decides the "Pro Am" ties) by the method,
// given as its text, compared exactly. Methods: "Total-All Golfers", "Best 1 Ball" ..
// "Best 4 Balls", "Pro Am", "Hero Bum"; any other text gives a card of zeros. What the card
// does not know (TeamCardKnown) counts 0 here, and is stored empty.
CardFigures CalcTeamCard(const std::vector<MemberCard>& members, const QString& teamScoringMethod);

// What of a team card is known, row by row. A hole has its net (net strokes and net points)
// where the team has as many net balls as its method counts of the balls played there ("Best 2
// Balls": two, or one where only one member played; "Total-All Golfers" and "Hero Bum", which
// counts the worst ball: every ball played): a member whose card has no net leaves the team
// short of his ball. The gross points follow the same rule with the members' gross points: a
// member who played a hole whose points are not known (his card could not be worked out for
// them: the course has no pars for him, the tournament no points table) plays no points ball
// there. The gross strokes are known wherever every ball has its gross. A "Pro Am" hole played
// without another member's net ball has no value in its stroke rows, in its gross row neither;
// its points (the same value in both points rows) need every played member's gross points and
// the net points of a member other than the one holding the points ball. A hole no member
// played has no net and leaves the sums alone; a sum is known when every other hole it adds
// is, and the net sums need a net on some hole. Without team scoring the card of zeros is known
// whole.
struct TeamRowKnown {
    std::array<bool, 18> holes{};
    bool out = true;
    bool in = true;
};
struct TeamCardKnown {
    TeamRowKnown gross;
    TeamRowKnown net;
    TeamRowKnown stablefordGross;
    TeamRowKnown stablefordNet;
};
TeamCardKnown KnownOfTeamCard(const std::vector<MemberCard>& members, const QString& teamScoringMethod);

// The most members a team card is built from.
inline constexpr int kMaxTeamMembers = 6;

// The SET list of a card's 84 figure columns ("Hole1Score = ?, ..."), and the card's values
// in that order appended to the values to be bound.
inline constexpr int kCardFigureCount = 84;
const QString& CardFiguresSetList();
// Without `withNet` the net and net points columns are empty (a card without its net). With
// `known`, only what it marks known is written; the rest is empty.
void AppendCardFiguresValues(QVariantList& values, const CardFigures& card, bool withNet = true,
                             const TeamCardKnown* known = nullptr);
// The values of figures as stored (an empty one NULL), in the order of CardFiguresSetList.
void AppendStoredFiguresValues(QVariantList& values, const StoredCardFigures& card);
// Writes a team card's figures (only what `known` marks known, when given); throws DbError
// (3021 when the team has no card row).
void WriteTeamCardFigures(const QString& tournament, int round, int team, const CardFigures& card,
                          const TeamCardKnown* known = nullptr);

void WriteTeamCardFigures(const QString& tournament, int round, int team, const StoredCardFigures& card);

// Rebuilds the card of team `iTeam` in round `iRound` of the current tournament (or the one
// given) from the cards of its members that have a gross total above 0, and writes it in
// one transaction. A member whose card could not be worked out has no net ball (CardHasNet):
// what needs it is empty (TeamCardKnown). Throws DbError, leaving the card as it was, when the
// team has no card row, more than six members have scores, or a value is out of range;
// CardCannotBeWorkedOut, writing nothing, when with `withNet` a member with scores has no
// handicap, so that the round's work names the team (and then writes its card without `withNet`).
void CalcTeamScores(int iTeam, int iRound, const QString& strTeamScoringMethod);
void CalcTeamScores(int iTeam, int iRound, const QString& strTeamScoringMethod, const QString& tournament,
                    bool withNet = true);

}  // namespace quillmere
