#pragma once
// What the golfers screen asks of the scoring without depending on it: once a golfer is
// saved, the golfer's saved cards are worked out again from the new handicap, tee and team.
// The program installs the scoring's step at start-up (app/screens.cpp); without one (a
// screen tested on its own) nothing is recalculated.
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quillmere {

struct TournamentContext;

// Works out the golfer's saved cards again, with the team cards they count in and those of
// the teams the golfer has left (as (round, team)). Returns one sentence for each card or team
// card that could not be worked out.
using GolferCardsStep = std::function<QStringList(const QString& golfer, const std::vector<QPair<int, int>>& teamsLeft,
                                                  const TournamentContext& context)>;

void SetGolferCardsStep(GolferCardsStep step);

// The installed step; an empty list when none is installed.
QStringList RecalculateGolferCardsOnSave(const QString& golfer, const std::vector<QPair<int, int>>& teamsLeft,
                                         const TournamentContext& context);

}  // namespace quillmere
