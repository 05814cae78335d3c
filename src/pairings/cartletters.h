#pragma once
// The cart editor's rules: the letter a cart number shows, the letters a double click
// walks through, a page of four pairings with their letters, and the changed letters saved.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

namespace quillmere {

// The letter of a cart number: its last character in upper case; none for an empty number
// or "NCR" (no cart required).
QString CartLetter(const QVariant& cartNumber);
// A double click's next letter: none, "A", "B", "C", none again; any other text stays.
QString NextCartLetter(const QString& letter);
// The cart number of a letter in a pairing: " 3B" for pairing 3 and "B"; none for no letter.
QString CartNumberOf(int pairing, const QString& letter);

struct CartSlot {
    QString golfer;
    QString letter;
};
using CartPage = std::array<std::vector<CartSlot>, 4>;

// The golfers of pairings start .. start + 3 with their letters, each pairing in the order
// of its cart numbers (golfers without one first). Reading writes nothing: a pairing with more
// golfers than the round now allows (its golfers per pairing lowered since) keeps them all.
// Throws DbError.
CartPage ReadCartPage(const QString& tournament, int round, int start);

struct CartChange {
    QString golfer;
    QString cartNumber;  // empty: no cart
};
// Writes the golfers' new cart numbers in one transaction; throws DbError.
void SaveCartNumbers(const QString& tournament, int round, const std::vector<CartChange>& changes);
// The same writes inside the caller's transaction, which undoes them whole when one fails: no
// savepoint of their own, which would copy every page the caller has already changed aside.
void WriteCartNumbers(const QString& tournament, int round, const std::vector<CartChange>& changes);

}  // namespace quillmere
