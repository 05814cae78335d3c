#include "pairing_editor/editorrules.h"

#include "data/database.h"
#include "pairings/cartletters.h"
#include "shell/helpers.h"

#include <QSqlQuery>

namespace quillmere {

EditorPage ReadPairingPage(const QString& tournament, int round, int start, int perGroup)
{
    EditorPage page;
    QStringList surplus;
    {
        QSqlQuery q = Database::exec(
            QStringLiteral("SELECT GolfersName, Foursome, AdjCourseHandicap FROM tblRoundScores WHERE RoundNumber = ? "
                           "AND Foursome > ? AND TournamentName = ? ORDER BY Foursome, GolfersName"),
            {round, start - 1, tournament});
        int pairing = start;
        int slot = -1;
        while (q.next()) {
            const int foursome = q.value(1).toInt();
            slot = foursome == pairing ? slot + 1 : 0;
            pairing = foursome;
            const QString name = RequiredValue(q.value(0), "GolfersName").toString();
            if (slot >= perGroup) surplus << name;
            else if (pairing - start < 4)
                page[pairing - start].push_back({name, RequiredValue(q.value(2), "AdjCourseHandicap")});
        }
    }
    ReleaseFromPairings(tournament, round, surplus);
    return page;
}

QStringList PoolGolfers(const QString& tournament, int round, bool teams)
{
    QSqlQuery q = Database::exec(QStringLiteral("SELECT GolfersName FROM tblRoundScores WHERE RoundNumber = ? AND "
                                                "TournamentName = ? AND %1 = 0 ORDER BY GolfersName")
                                     .arg(teams ? QStringLiteral("Team") : QStringLiteral("Foursome")),
                                 {round, tournament});
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

FrameAverageResult FrameAverage(const QStringList& handicapTexts)
{
    int sum = 0;
    int count = 0;
    for (const QString& text : handicapTexts) {
        if (text.isEmpty()) continue;
        sum = RoundHalfEven(sum + NumericValue(text));
        ++count;
    }
    if (count == 0) return {};
    return {RoundHalfEven(double(sum) / count), count};
}

void ClearAllPairings(const QString& tournament, int round)
{
    Transaction transaction;
    Database::execPrepared(QStringLiteral("UPDATE tblRoundScores SET Foursome = 0 WHERE TournamentName = ? AND RoundNumber = ?"),
                           {tournament, round});
    transaction.commit();
}

namespace {

bool golferExists(const QString& tournament, int round, const QString& golfer)
{
    return !golfer.isEmpty() &&
           Database::scalar(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? "
                                           "AND GolfersName = ?"),
                            {tournament, round, golfer})
               .isValid();
}

}  // namespace

bool MoveToPairing(const QString& tournament, int round, const QString& golfer, int foursome)
{
    if (!golferExists(tournament, round, golfer)) return false;
    Transaction transaction;
    Database::execPrepared(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, CartNumber = NULL "
                                          "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"),
                           {foursome, tournament, round, golfer});
    transaction.commit();
    return true;
}

QVariant GolferHandicap(const QString& tournament, int round, const QString& golfer)
{
    QSqlQuery q = Database::exec(QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE TournamentName = ? "
                                                "AND RoundNumber = ? AND GolfersName = ?"),
                                 {tournament, round, golfer});
    if (!q.next()) return {};
    return RequiredValue(q.value(0), "AdjCourseHandicap");
}

}  // namespace quillmere
