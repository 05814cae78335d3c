#pragma once
// How the program compares stored texts. The database compares every text column without
// regard to case by folding only the letters A to Z: to it "Ölympia" and "öLYMPIA" are two
// names, "Oak Hill" and "OAK HILL" one. Wherever the program matches names itself (a find,
// a list, a duplicate check, names matched across rounds or files) it folds the same way, so
// that it never takes two stored names for one, nor misses a name the database would match.
#include <QString>
#include <QVariant>

namespace quillmere {

// The text with A to Z made a to z and every other character kept: equal keys, one name.
QString NameKey(const QString& text);
// Whether two texts are one name to the database.
bool SameName(const QString& a, const QString& b);
// The database's order of two names: below 0, 0 or above 0.
int CompareNames(const QString& a, const QString& b);

// Whether the case of a text's letters counts when two values are compared.
enum class LetterCase {
    Ignored,  // as the database matches a key or a find: one name however it is written
    Counted,  // as the program tells a change the user made: "ann" over "Ann" is a change
};
// Two field values: NULL only matches NULL, two numbers match by value, and a text matches
// by the letter-case rule given.
bool SameValue(const QVariant& a, const QVariant& b, LetterCase letterCase);

}  // namespace quillmere
