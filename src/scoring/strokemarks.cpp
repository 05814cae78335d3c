/*
 * Writes the handicap-stroke marks of a round's cards. WriteStrokeMarks reads the course's stroke
 * indexes per sex, then reads every card of the round with its adjusted handicap, keeping the
 * handicap only when CardHasNet allows a net ball. All reading ends before one transaction updates
 * each card's 18 mark columns through a single cached statement. StrokeMarks turns each hole's
 * HandicapStrokes count into text with StrokeMark. RoundHasPairings and RoundHasTeeTimes each ask
 * whether one qualifying row exists.
 */
#include "strokemarks.h"

#include "data/database.h"
#include "scorerules.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace quillmere {

QString StrokeMark(int strokes)
{
    // Every negative count gives the same "+", so -1 and -2 print alike.
    if (strokes < 0) return QStringLiteral("+");
    if (strokes == 0) return QStringLiteral("");  // an empty text, not an empty field
    if (strokes == 1) return QStringLiteral("*");
    if (strokes == 2) return QStringLiteral("**");
    return QString::number(strokes) + QLatin1Char('*');
}

std::array<QString, 18> StrokeMarks(int adjHdcp, const Holes& strokeIndexes)
{
    std::array<QString, 18> marks;
    // Example: handicap 20 gives holes of index 1 and 2 two strokes ("**"), since (20-1)/18 and
    // (20-2)/18 floor to 1, and index 3 one stroke ("*").
    for (int i = 0; i < 18; ++i) marks[i] = StrokeMark(HandicapStrokes(adjHdcp, strokeIndexes[i]));
    return marks;
}

namespace {

QString markColumns()
{
    QStringList sets;
    // The placeholders run Hole1 to Hole18 in order, so the values bound must list the 18 marks in
    // hole order before the WHERE keys.
    for (int n = 1; n <= 18; ++n) sets << QStringLiteral("Hole%1HdcpStrokes = ?").arg(n);
    return sets.join(QStringLiteral(", "));
}

}  // namespace

bool RoundHasPairings(const QString& tournament, int round)
{
    return Database::scalar(QStringLiteral("SELECT 1 FROM qryRounds WHERE TournamentName = ? AND Foursome > 0 "
                                           "AND RoundNumber = ? LIMIT 1"),
                            {tournament, round})
        .isValid();
}

bool RoundHasTeeTimes(const QString& tournament, int round)
{
    // A slot counts only with a starting hole above 0 and a start time that is neither null nor
    // empty.
    return Database::scalar(QStringLiteral("SELECT 1 FROM tblTeeTimes WHERE TournamentName = ? AND RoundNumber = ? "
                                           "AND StartHoleNumber > 0 AND StartTime IS NOT NULL AND StartTime <> '' LIMIT 1"),
                            {tournament, round})
        .isValid();
}

void WriteStrokeMarks(const QString& tournament, int round, const QString& course, bool teamCards)
{
    // The stroke indexes of the course, by sex as the cards name it.
    QHash<QString, Holes> indexes;
    QSqlQuery holes = Database::exec(
        QStringLiteral("SELECT [Mens/Ladies], Hdcp1, Hdcp2, Hdcp3, Hdcp4, Hdcp5, Hdcp6, Hdcp7, Hdcp8, Hdcp9, Hdcp10, "
                       "Hdcp11, Hdcp12, Hdcp13, Hdcp14, Hdcp15, Hdcp16, Hdcp17, Hdcp18 "
                       "FROM tblCourseHoles WHERE CourseName = ?"),
        {course});
    while (holes.next()) {
        Holes h{};
        // Column 0 holds the sex, so the stroke index of hole i sits at column 1 + i.
        for (int i = 0; i < 18; ++i) h[i] = StoredNumber(holes.value(1 + i));
        // Keys are lower-cased so the card's sex matches whatever its case. A second row for the
        // same sex replaces the first.
        indexes.insert(holes.value(0).toString().toLower(), h);
    }
    holes.finish();

    struct Card {
        QVariant key;
        QString sex;
        Figure adjHdcp;  // empty: the card has no net ball (CardHasNet) and gets no strokes
    };
    std::vector<Card> cards;
    QStringList scoreColumns;
    // The first 18 hole columns are the gross scores. In the result they follow the five leading
    // columns, at 5 to 22.
    for (const QString& column : CardHoleColumns().mid(0, 18)) scoreColumns << QStringLiteral("s.") + column;
    QSqlQuery rows = Database::exec(
        (teamCards ? QStringLiteral("SELECT tm.Team, tm.MensLadies, tm.AdjCourseHandicap, tm.HandicapMethod, s.NetScoreTotal, %1 "
                                   "FROM tblTeamRoundScores s "
                                   "JOIN tblTeam tm ON tm.TournamentName = s.TournamentName AND tm.Round = s.Round "
                                   "AND tm.Team = s.Team WHERE s.TournamentName = ? AND s.Round = ? AND tm.NumOfMembers > 0")
                  : QStringLiteral("SELECT s.GolfersName, p.MensLadies, s.AdjCourseHandicap, p.HandicapMethod, s.NetScoreTotal, %1 "
                                   "FROM tblRoundScores s "
                                   "JOIN tblPlayer p ON p.TournamentName = s.TournamentName AND p.GolfersName = s.GolfersName "
                                   "WHERE s.TournamentName = ? AND s.RoundNumber = ?"))
            .arg(scoreColumns.join(QStringLiteral(", "))),
        {tournament, round});
    while (rows.next()) {
        Holes scores{};
        for (int i = 0; i < 18; ++i) scores[i] = StoredNumber(rows.value(5 + i));
        const Figure adjHdcp = FigureOf(rows.value(2));
        // A card without a net ball stores an empty handicap here, which later gives it blank
        // marks.
        cards.push_back({rows.value(0), rows.value(1).toString(),
                         CardHasNet(rows.value(3).toString(), scores, adjHdcp, FigureOf(rows.value(4))) ? adjHdcp : Figure()});
    }
    // Every card is read and the query finished before the transaction and updates begin.
    rows.finish();

    Transaction transaction;
    const QString sql = teamCards
        ? QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? AND Team = ?")
        : QStringLiteral("UPDATE tblRoundScores SET %1 WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?");
    CachedStatement update(sql.arg(markColumns()));
    for (const Card& card : cards) {
        // A card whose handicap is not known (it could not be worked out, a one-day card not
        // complete), or whose course has no hole handicaps for its sex, gets no strokes.
        const auto found = indexes.constFind(card.sex.toLower());
        std::array<QString, 18> marks;
        if (card.adjHdcp && found != indexes.constEnd()) marks = StrokeMarks(*card.adjHdcp, *found);
        else marks.fill(StrokeMark(0));
        QVariantList values;
        for (const QString& mark : marks) values << mark;
        // The 18 marks come first, then tournament, round and the card's key, in the order of the
        // SET and WHERE placeholders.
        update.exec(values << tournament << round << card.key);
    }
    transaction.commit();
}

}  // namespace quillmere
