#pragma once
// The team scoring methods of a round: the texts the lists show and the rounds store, and
// which method each text names.
#include <QString>
#include <QStringList>

namespace quillmere {

// In the order the lists show them.
enum class TeamScoring {
    None,
    TotalAllGolfers,
    Best1Ball,
    Best2Balls,
    Best3Balls,
    Best4Balls,
    Scramble,
    ProAm,
    HeroBum,
    Foursomes,
    Greensomes,
    ChapmanFoursomes,
};

// The methods' texts, "No Team Scoring" first.
const QStringList& TeamScoringMethods();
// The method a text names, compared exactly; any other text is no team scoring.
TeamScoring TeamScoringOf(const QString& text);
// The balls a "Best n Ball(s)" method counts; 0 for every other method.
int BestBalls(TeamScoring method);
// The team plays one ball: "Scramble", "Foursomes", "Greensomes" and "Chapman Foursomes".
bool IsOneBallMethod(const QString& text);

}  // namespace quillmere
