/*
 * Reads a selection formula such as {Scores.Gross} < 80 and not {Scores.Team} = "Red" into a
 * Selection of comparisons joined by "and", and writes each comparison as an SQL condition.
 * FormulaReader walks the text once with a single position; each part consumes what it reads and
 * calls fail at the first thing it cannot read, which throws ReportError. FormulaText and
 * FormulaField write text and field references in the form the reader takes back. RequireSource
 * checks that a field belongs to the report's source. ComparisonSql adds to the caller's values
 * list the parameters for its "?" marks, in the order they appear.
 */
#include "selection.h"

#include "reporterror.h"

namespace quillmere {

// Each double quote is doubled and the whole is quoted: He said "hi" becomes "He said ""hi""",
// which quoted() reads back as it was.
QString FormulaText(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString FormulaField(const QString& source, const QString& field)
{
    // No check is made here; the parts are joined as given.
    return QLatin1Char('{') + source + QLatin1Char('.') + field + QLatin1Char('}');
}

bool Comparison::operator==(const Comparison& other) const
{
    return field.source == other.field.source && field.field == other.field.field && op == other.op &&
           kind == other.kind && value == other.value && negated == other.negated;
}

namespace {

FieldRef splitFieldRef(const QString& inside, const QString& shown)
{
    // The split is at the first dot, and both parts are trimmed, so "Scores.Team.X" names the
    // field "Team.X". No dot, a dot first, an empty part or a '{' inside all fail; shown is the
    // text the message quotes.
    const int dot = inside.indexOf(QLatin1Char('.'));
    FieldRef ref;
    if (dot > 0) {
        ref.source = inside.left(dot).trimmed();
        ref.field = inside.mid(dot + 1).trimmed();
    }
    if (ref.source.isEmpty() || ref.field.isEmpty() || inside.contains(QLatin1Char('{')))
        throw ReportError(QStringLiteral("The field reference \"%1\" cannot be read; "
                                         "it must name a source and a field as {source.field}.")
                              .arg(shown));
    return ref;
}

// Reads a formula left to right; every fault names the position where reading stopped.
class FormulaReader {
public:
    explicit FormulaReader(const QString& text) : text_(text) {}

    Selection read()
    {
        // An empty or blank formula gives a Selection with no comparisons.
        Selection selection;
        skipBlanks();
        if (atEnd()) return selection;
        for (;;) {
            selection.comparisons << comparison();
            // A comparison must be followed by a blank before "and" and by another after it, so
            // "{a.b} = 'x'and" fails here. "and" is the only joining word read, so any other fails
            // at this point.
            const int before = pos_;
            skipBlanks();
            if (atEnd()) break;
            if (pos_ == before || !keyword(QStringLiteral("and")))
                fail(QStringLiteral("\"and\" between two comparisons"));
            const int afterAnd = pos_;
            skipBlanks();
            if (pos_ == afterAnd) fail(QStringLiteral("a blank after \"and\""));
        }
        return selection;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    QChar peek(int ahead = 0) const
    {
        return pos_ + ahead < text_.size() ? text_.at(pos_ + ahead) : QChar();
    }
    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace()) ++pos_;
    }

    [[noreturn]] void fail(const QString& expected) const
    {
        // The message quotes up to 30 characters from where reading stopped and gives that
        // position counted from 1.
        const QString rest = atEnd() ? QStringLiteral("the end") : QLatin1Char('"') + text_.mid(pos_, 30) + QLatin1Char('"');
        throw ReportError(QStringLiteral("The selection formula cannot be read: expected %1 at %2 "
                                         "(character %3 of \"%4\").")
                              .arg(expected, rest, QString::number(pos_ + 1), text_));
    }

    bool keyword(const QString& word)
    {
        // The word matches in any letter case but not as the start of a longer name: "andy" or
        // "Trueish" leave the position where it was.
        if (text_.mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
        const QChar after = peek(word.size());
        if (!after.isNull() && (after.isLetterOrNumber() || after == QLatin1Char('_'))) return false;
        pos_ += word.size();
        return true;
    }

    Comparison comparison()
    {
        Comparison c;
        if (keyword(QStringLiteral("not"))) {
            const int afterNot = pos_;
            skipBlanks();
            // "not" needs a blank after it, so "not{a.b}" fails.
            if (pos_ == afterNot) fail(QStringLiteral("a blank after \"not\""));
            c.negated = true;
        }
        c.field = fieldRef();
        skipBlanks();
        c.op = op();
        skipBlanks();
        value(c);
        return c;
    }

    FieldRef fieldRef()
    {
        if (peek() != QLatin1Char('{')) fail(QStringLiteral("a field reference such as {source.field}"));
        // The first '}' after the brace closes the reference; a '{' before it is refused by
        // splitFieldRef, so references cannot nest.
        const int close = text_.indexOf(QLatin1Char('}'), pos_);
        if (close < 0) fail(QStringLiteral("a closing brace"));
        const QString inside = text_.mid(pos_ + 1, close - pos_ - 1);
        const FieldRef ref = splitFieldRef(inside, text_.mid(pos_, close - pos_ + 1));
        pos_ = close + 1;
        return ref;
    }

    Comparison::Op op()
    {
        static const struct {
            const char* text;
            Comparison::Op op;
        } ops[] = {{"<>", Comparison::NotEqual},    {"<=", Comparison::LessOrEqual},
                   {">=", Comparison::GreaterOrEqual}, {"=", Comparison::Equal},
                   {"<", Comparison::Less},         {">", Comparison::Greater}};
        for (const auto& o : ops) {
            const QString t = QString::fromLatin1(o.text);
            if (text_.mid(pos_, t.size()) == t) {
                pos_ += t.size();
                return o.op;
            }
        }
        fail(QStringLiteral("an operator (=, <>, <, >, <=, >=)"));
    }

    void value(Comparison& c)
    {
        const QChar ch = peek();
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            c.kind = Comparison::Text;
            c.value = quoted(ch);
            return;
        }
        // A number starts with a digit, or with a minus right before a digit; ".5", "-.5" and "+5"
        // are not read as numbers.
        if (ch.isDigit() || (ch == QLatin1Char('-') && peek(1).isDigit())) {
            c.kind = Comparison::Number;
            c.value = number();
            return;
        }
        // True and False match in any letter case and are stored as a bool.
        const bool isFalse = keyword(QStringLiteral("False"));
        if (isFalse || keyword(QStringLiteral("True"))) {
            c.kind = Comparison::Flag;
            c.value = !isFalse;
            if (c.op != Comparison::Equal && c.op != Comparison::NotEqual)
                throw ReportError(QStringLiteral("The selection formula \"%1\" compares True or False with "
                                                 "an order; only = and <> are possible.")
                                      .arg(text_));
            return;
        }
        fail(QStringLiteral("a value (a quoted text, a number, False or True)"));
    }

    QString quoted(QChar quote)
    {
        // Either quote character opens a text, and the same one closes it; doubled, it stands for
        // one, and the other quote character is kept as is: 'it''s' reads as it's.
        ++pos_;
        QString result;
        for (;;) {
            if (atEnd()) fail(QStringLiteral("the closing quote of a text"));
            const QChar ch = peek();
            if (ch == quote) {
                if (peek(1) == quote) {
                    result += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return result;
            }
            result += ch;
            ++pos_;
        }
    }

    QVariant number()
    {
        const int start = pos_;
        if (peek() == QLatin1Char('-')) ++pos_;
        while (peek().isDigit()) ++pos_;
        bool decimal = false;
        // A point counts only when a digit follows, so "5." stops before the point, which then
        // fails as a missing "and".
        if (peek() == QLatin1Char('.') && peek(1).isDigit()) {
            decimal = true;
            ++pos_;
            while (peek().isDigit()) ++pos_;
        }
        // A letter or underscore right after the digits fails, so "5x" is not read as 5.
        if (peek().isLetter() || peek() == QLatin1Char('_')) fail(QStringLiteral("a number"));
        const QString digits = text_.mid(start, pos_ - start);
        bool ok = false;
        // Whole numbers become qlonglong; one too large for it falls back to a double, so
        // "99999999999999999999" becomes 1e20. A number with a point is always a double.
        if (!decimal) {
            const qlonglong whole = digits.toLongLong(&ok);
            if (ok) return whole;
        }
        const double d = digits.toDouble(&ok);
        if (!ok) {
            // The position goes back to the number's start, so the message quotes the whole
            // number.
            pos_ = start;
            fail(QStringLiteral("a number"));
        }
        return d;
    }

    // Held by reference, so the text must outlive the reader; Selection::parse keeps its argument
    // alive for the whole read.
    const QString& text_;
    int pos_ = 0;
};

}  // namespace

FieldRef ParseFieldRef(const QString& text)
{
    const QString t = text.trimmed();
    // After trimming, the text must be exactly one "{...}" with a single closing brace.
    if (!t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')) || t.count(QLatin1Char('}')) != 1)
        throw ReportError(QStringLiteral("The field reference \"%1\" cannot be read; "
                                         "it must name a source and a field as {source.field}.")
                              .arg(text));
    return splitFieldRef(t.mid(1, t.size() - 2), t);
}

Selection Selection::parse(const QString& formula)
{
    return FormulaReader(formula).read();
}

void RequireSource(const FieldRef& ref, const QString& source, const QString& what)
{
    // Source names are compared without regard to letter case; what names the part of the report
    // for the message.
    if (ref.source.compare(source, Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("The %1 names {%2.%3}, but the report reads its records from %4.")
                              .arg(what, ref.source, ref.field, source));
}

QString ComparisonSql(const Comparison& c, const QString& column, QVariantList& values)
{
    // The column text is put in as given; Number values and non-empty Text values are added to
    // values, one for each "?", so the caller binds them in list order.
    if (c.negated) {
        // Holds wherever the comparison does not, a row whose field is empty included.
        Comparison plain = c;
        plain.negated = false;
        // NOT of NULL is NULL, which drops the row; COALESCE turns a NULL result into 0 first. For
        // "not {a.b} = 5" with b NULL, "b = ?" gives NULL, COALESCE gives 0, and NOT gives 1, so
        // the row is kept.
        return QStringLiteral("NOT COALESCE((%1), 0)").arg(ComparisonSql(plain, column, values));
    }
    // The table is looked up by c.op, so its entries must stay in the order of the Comparison::Op
    // values.
    static const char* const opText[] = {"=", "<>", "<", ">", "<=", ">="};
    const QString op = QString::fromLatin1(opText[c.op]);
    switch (c.kind) {
    case Comparison::Flag: {
        // Yes/no fields hold 0 and 1; an empty one counts as No.
        const bool wantTrue = c.value.toBool() == (c.op == Comparison::Equal);
        return QStringLiteral("IFNULL(%1, 0) %2 0").arg(column, wantTrue ? QStringLiteral("<>") : QStringLiteral("="));
    }
    case Comparison::Number:
        values << c.value;
        return QStringLiteral("%1 %2 ?").arg(column, op);
    case Comparison::Text:
        // The empty text: an empty field, NULL or "".
        if (c.value.toString().isEmpty()) return QStringLiteral("IFNULL(%1, '') %2 ''").arg(column, op);
        values << c.value.toString();
        return QStringLiteral("%1 %2 ? COLLATE NOCASE").arg(column, op);
    }
    return {};
}

}  // namespace quillmere
