#pragma once
// Record selection of a report: the formula text that windows hand to the report control,
// read into typed comparisons (field, operator, value) and turned into a WHERE clause whose
// values are all bound parameters.
//
// Formula syntax:
//   formula     := comparison { "and" comparison }      ("and" in any case, blanks around it)
//   comparison  := [ "not" ] {Source.Field} op value     ("not" in any case, a blank after it)
//   op          := "=" | "<>" | "<" | ">" | "<=" | ">="
//   value       := "text"      a double-quote inside is written twice ("a""b" is a"b)
//                | 'text'      '' alone is the empty text
//                | 123 | -4 | 1.5
//                | False | True
// Anything else is refused with a ReportError naming where reading stopped; nothing is guessed.
// Build text values with FormulaText() so that any name, quotes included, reads back as itself.
//
// Meaning of the comparisons: texts compare without regard to case; the empty text ('' or "")
// matches an empty field whether it holds NULL or ""; False and True match yes/no fields, an
// empty one counting as False; any other comparison with an empty field fails (the row is left out).
// "not" before a comparison holds wherever the comparison fails, a row whose field is empty
// included: "not {qryRounds.GrossScoreTotal} <= 0" keeps a total above 0 and an empty one.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace quillmere {

// A text value for a selection formula: the text between double quotes, inner quotes doubled.
QString FormulaText(const QString& text);
// A field reference for a selection formula or a sort field: "{source.field}".
QString FormulaField(const QString& source, const QString& field);

struct FieldRef {
    QString source;
    QString field;
};

// "{Source.Field}" into its two names; throws ReportError when the text is not one reference.
FieldRef ParseFieldRef(const QString& text);

struct Comparison {
    enum Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };
    enum Kind { Text, Number, Flag };

    FieldRef field;
    Op op = Equal;
    Kind kind = Text;
    QVariant value;  // QString, qlonglong or double, bool
    bool negated = false;  // "not": the rows where the comparison fails

    bool operator==(const Comparison& other) const;
};

struct Selection {
    QList<Comparison> comparisons;  // all must hold; none selects every record

    // Reads a formula; an empty or blank formula selects every record.
    static Selection parse(const QString& formula);
};

// A condition for SQL text with its bound values.
struct SqlCondition {
    QString text;  // "" when every row is selected
    QVariantList values;
};

// The WHERE condition of a selection on one source. column(name) returns the quoted column
// for a field name, throwing when the source has no such field; every comparison must name
// the given source. Only quoted column names come into the text; every value is bound.
template <class ColumnFn>
SqlCondition SelectionCondition(const Selection& selection, const QString& source, ColumnFn column);

// One comparison as SQL text over an already quoted column, its values appended to values.
QString ComparisonSql(const Comparison& comparison, const QString& quotedColumn, QVariantList& values);

// Throws unless the reference names the source (without regard to case).
void RequireSource(const FieldRef& ref, const QString& source, const QString& what);

template <class ColumnFn>
SqlCondition SelectionCondition(const Selection& selection, const QString& source, ColumnFn column)
{
    SqlCondition condition;
    QStringList parts;
    for (const Comparison& c : selection.comparisons) {
        RequireSource(c.field, source, QStringLiteral("selection formula"));
        parts << ComparisonSql(c, column(c.field.field), condition.values);
    }
    condition.text = parts.join(QStringLiteral(" AND "));
    return condition;
}

}  // namespace quillmere
