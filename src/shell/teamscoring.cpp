/*
 * Turns the texts stored for a round's team scoring into TeamScoring values and sorts them into
 * kinds. A text's position in the one static list is its enum value, so the list and the enum must
 * keep the same order.
 */
#include "teamscoring.h"

namespace quillmere {

const QStringList& TeamScoringMethods()
{
    static const QStringList methods{
        QStringLiteral("No Team Scoring"), QStringLiteral("Total-All Golfers"), QStringLiteral("Best 1 Ball"),
        QStringLiteral("Best 2 Balls"),    QStringLiteral("Best 3 Balls"),      QStringLiteral("Best 4 Balls"),
        QStringLiteral("Scramble"),        QStringLiteral("Pro Am"),            QStringLiteral("Hero Bum"),
        QStringLiteral("Foursomes"),       QStringLiteral("Greensomes"),        QStringLiteral("Chapman Foursomes")};
    return methods;
}

TeamScoring TeamScoringOf(const QString& text)
{
    const qsizetype index = TeamScoringMethods().indexOf(text);  // exact, case and all
    // The position becomes the enum value: "Scramble" at index 6 gives TeamScoring::Scramble, and
    // an unknown text gives None.
    return index < 0 ? TeamScoring::None : TeamScoring(index);
}

int BestBalls(TeamScoring method)
{
    switch (method) {
    case TeamScoring::Best1Ball: return 1;
    case TeamScoring::Best2Balls: return 2;
    case TeamScoring::Best3Balls: return 3;
    case TeamScoring::Best4Balls: return 4;
    default: return 0;
    }
}

bool IsOneBallMethod(const QString& text)
{
    // An unlisted text maps to None, so it is never a one-ball method.
    switch (TeamScoringOf(text)) {
    case TeamScoring::Scramble:
    case TeamScoring::Foursomes:
    case TeamScoring::Greensomes:
    case TeamScoring::ChapmanFoursomes: return true;
    default: return false;
    }
}

}  // namespace quillmere
