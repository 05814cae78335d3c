#include "textrule.h"

#include <QList>

namespace quillmere {

namespace {

char32_t folded(char32_t c)
{
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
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
    // By code point, as the database orders its UTF-8 bytes.
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t p = folded(x.at(i)), q = folded(y.at(i));
        if (p != q) return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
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
