#pragma once
// Rounds whose cards hold scores, and the advice that closes every message asking for
// Recalculate Scores.
#include <QString>
#include <QStringList>

namespace quillmere {

// Whether round `round` of the tournament holds a scored card, a golfer's or a team's (a
// gross total above 0).
bool RoundHasScores(const QString& tournament, int round);

// A change of a round's team scoring method between a method whose team card is worked out from
// the golfers' cards and one where each team plays one ball (its card typed on the Scorecard
// screen, its handicap typed on the team grid), as the round is stored before the change.
struct TeamMethodChange {
    bool wasOneBall = false;  // the round as stored plays one ball
    bool typedScores = false; // ... and a team card holds a score typed in
    // ... and the teams whose typed handicap stands, by team number: "Eagles (12)". Once the
    // round no longer plays one ball each of them plays off its members' average, and its typed
    // handicap is gone for good (it does not come back if the round plays one ball again).
    QStringList typedHandicaps;
    QString method;           // the method stored
    // Whether leaving the one-ball methods throws away something typed.
    bool losesTyped() const { return typedScores || !typedHandicaps.isEmpty(); }
};
TeamMethodChange StoredTeamMethod(const QString& tournament, int round);

// The question asked before a change takes a round out of the one-ball methods where it loses
// what was typed for its teams (`stored`: its typed scores, its typed handicaps, each team named
// with its handicap, briefly when there are many). Yes/No, No the default; No keeps the method,
// the scores and the handicaps.
QString TypedTeamFiguresQuestion(int round, const QString& newMethod, const TeamMethodChange& stored);

// Once a round's settings are written: when the round now plays one ball and did not `before`,
// the team cards worked out from the golfers' cards are no scores typed for the teams, and
// their scores are emptied, inside the caller's transaction (the round's work then clears their
// figures). Returns whether a card held a score, for TeamCardsEmptiedMessage.
bool EmptyTeamCardsForOneBall(const QString& tournament, int round, const TeamMethodChange& before);
QString TeamCardsEmptiedMessage(int round);

// The closing sentence of every message that asks for Recalculate Scores.
inline constexpr char kRecalculateAdvice[] = "Select 'Recalculate Scores' from the 'Tools' menu on the Main screen";

}  // namespace quillmere
