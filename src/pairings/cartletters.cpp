/*
 * Implements the cart editor's letter rules and their storage in tblRoundScores. CartLetter turns
 * a stored cart number into the letter shown, NextCartLetter steps that letter on a double click,
 * and CartNumberOf turns a pairing and letter back into a number to store. ReadCartPage reads four
 * pairings into a fixed array indexed by the pairing's distance from the page start.
 * SaveCartNumbers wraps WriteCartNumbers in a transaction of its own, while WriteCartNumbers alone
 * runs inside the caller's.
 */
#include "cartletters.h"

#include "data/database.h"
#include "data/figure.h"
#include "shell/helpers.h"

#include <QSqlQuery>

namespace quillmere {

QString CartLetter(const QVariant& cartNumber)
{
    const QString text = cartNumber.toString();
    // The "NCR" check ignores case, so "ncr" also shows no letter; otherwise the last character is
    // upper-cased: "12a" gives "A".
    if (text.isEmpty() || text.compare(QLatin1String("NCR"), Qt::CaseInsensitive) == 0) return {};
    return text.right(1).toUpper();
}

QString NextCartLetter(const QString& letter)
{
    if (letter.isEmpty()) return QStringLiteral("A");
    if (letter == QLatin1String("A")) return QStringLiteral("B");
    if (letter == QLatin1String("B")) return QStringLiteral("C");
    // After "C" the cycle goes back to no letter; any other text, such as "D", falls through and
    // is returned unchanged.
    if (letter == QLatin1String("C")) return {};
    return letter;
}

QString CartNumberOf(int pairing, const QString& letter)
{
    // An empty letter gives an empty number, which WriteCartNumbers stores as a null.
    return letter.isEmpty() ? QString() : NumberText(qint64(pairing)) + letter;
}

CartPage ReadCartPage(const QString& tournament, int round, int start)
{
    CartPage page;
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT GolfersName, Foursome, CartNumber FROM tblRoundScores WHERE RoundNumber = ? "
                       "AND Foursome BETWEEN ? AND ? AND TournamentName = ? ORDER BY Foursome, CartNumber, GolfersName"),
        {round, start, start + 3, tournament});
    while (q.next()) page[StoredNumber(q.value(1)) - start].push_back({q.value(0).toString(), CartLetter(q.value(2))});
    return page;
}

void SaveCartNumbers(const QString& tournament, int round, const std::vector<CartChange>& changes)
{
    if (changes.empty()) return;
    Transaction transaction;
    WriteCartNumbers(tournament, round, changes);
    // Commit is reached only after every write has succeeded; a throw from WriteCartNumbers leaves
    // it out.
    transaction.commit();
}

void WriteCartNumbers(const QString& tournament, int round, const std::vector<CartChange>& changes)
{
    for (const CartChange& c : changes)
        Database::execPrepared(QStringLiteral("UPDATE tblRoundScores SET CartNumber = ? "
                                              "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"),
                               {c.cartNumber.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.cartNumber),
                                tournament, round, c.golfer});
}

}  // namespace quillmere
