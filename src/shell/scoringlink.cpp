#include "scoringlink.h"

namespace quillmere {

namespace {

GolferCardsStep& installed()
{
    static GolferCardsStep step;
    return step;
}

}  // namespace

void SetGolferCardsStep(GolferCardsStep step)
{
    installed() = std::move(step);
}

QStringList RecalculateGolferCardsOnSave(const QString& golfer, const std::vector<QPair<int, int>>& teamsLeft,
                                         const TournamentContext& context)
{
    if (!installed()) return {};
    return installed()(golfer, teamsLeft, context);
}

}  // namespace quillmere
