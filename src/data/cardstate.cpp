/*
 * Sorts a card or one hole into counted, not known or not played, both in C++ and as SQL text
 * built on the same tests, so rankings read in either place agree.
 */
#include "data/cardstate.h"

namespace quillmere {

namespace {

// With table "c", column gives "c.GrossScoreTotal"; with an empty table it gives the bare name.
QString column(const QString& table, const QString& name)
{
    return table.isEmpty() ? name : table + QLatin1Char('.') + name;
}

}  // namespace

QString TotalColumn(RankedFigure figure)
{
    switch (figure) {
    case RankedFigure::GrossStrokes: return QStringLiteral("GrossScoreTotal");
    case RankedFigure::NetStrokes: return QStringLiteral("NetScoreTotal");
    case RankedFigure::GrossPoints: return QStringLiteral("StablefordGrossTotal");
    case RankedFigure::NetPoints: break;
    }
    // NetPoints, and any value the switch does not match, reads the Stableford net total.
    return QStringLiteral("StablefordNetTotal");
}

CardState CardStateOf(const Figure& grossTotal, const Figure& rankedTotal)
{
    // An empty gross total fails this test and so counts as played: gross empty with a ranked
    // total of 36 gives Counted.
    if (grossTotal && *grossTotal <= 0) return CardState::NotPlayed;
    if (!rankedTotal) return CardState::NotKnown;
    return CardState::Counted;
}

CardState HoleStateOf(const Figure& gross, const Figure& figure)
{
    if (gross && *gross <= 0) return CardState::NotPlayed;
    if (!gross || !figure) return CardState::NotKnown;
    return CardState::Counted;
}

QString CardStateSql(RankedFigure figure, const QString& table)
{
    // A gross total that is empty is a card played (a team short of a ball): only a total of 0
    // or below is one not played.
    return QStringLiteral("(CASE WHEN %1 <= 0 THEN %2 WHEN %3 IS NULL THEN %4 ELSE %5 END)")
        .arg(column(table, QStringLiteral("GrossScoreTotal")))
        .arg(int(CardState::NotPlayed))
        .arg(column(table, TotalColumn(figure)))
        .arg(int(CardState::NotKnown))
        .arg(int(CardState::Counted));
}

QString CardPlayedSql(const QString& table)
{
    // Gross strokes serve for any figure, since only the gross total decides NotPlayed.
    return QStringLiteral("%1 <> %2").arg(CardStateSql(RankedFigure::GrossStrokes, table)).arg(int(CardState::NotPlayed));
}

}  // namespace quillmere
