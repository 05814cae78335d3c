#include "textrule.h"

namespace quillmere {

namespace {

char32_t folded(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// The code point at `i`, which moves past it; a lone surrogate reads as the replacement
// character, as QString::toUcs4 reads it.
char32_t codePointAt(const QString& text, qsizetype& i)
{
    const char16_t c = text.at(i++).unicode();
    if (!QChar::isSurrogate(c)) return c;
    if (QChar::isHighSurrogate(c) && i < text.size() && QChar::isLowSurrogate(text.at(i).unicode()))
        return QChar::surrogateToUcs4(c, text.at(i++).unicode());
    return QChar::ReplacementCharacter;
}

}  // namespace

QString NameKey(const QString& text)
{
    QString key = text;
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

bool SameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && NameKey(a) == NameKey(b);
}

int CompareNames(const QString& a, const QString& b)
{
    // By code point, as the database orders its UTF-8 bytes; read in place, since a sort
    // compares the same names many times.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t p = folded(codePointAt(a, i)), q = folded(codePointAt(b, j));
        if (p != q) return p < q ? -1 : 1;
    }
    const bool moreA = i < a.size(), moreB = j < b.size();
    return moreA == moreB ? 0 : (moreA ? 1 : -1);
}

bool SameValue(const QVariant& a, const QVariant& b, LetterCase letterCase)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    if (!aText && !bText) return a == b || a.toDouble() == b.toDouble();
    if (letterCase == LetterCase::Ignored) return SameName(a.toString(), b.toString());
    return a.toString() == b.toString();
}

}  // namespace quillmere
