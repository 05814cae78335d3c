// The selection formula a report is run with: any text is read into comparisons or refused
// with a ReportError; what is read turns into SQL with every value bound, and a formula
// written back from the comparisons reads as the same comparisons.
#include "fuzzcheck.h"
#include "platform/report/reporterror.h"
#include "platform/report/selection.h"

#include <QRegularExpression>

using namespace quillmere;

namespace {

const char* const kOps[] = {"=", "<>", "<", ">", "<=", ">="};

// The formula of the comparisons, when each value has one exact written form (a decimal
// number has several, so there is none then).
bool writeBack(const Selection& selection, QString& formula)
{
    QStringList parts;
    for (const Comparison& c : selection.comparisons) {
        QString value;
        switch (c.kind) {
        case Comparison::Text: value = FormulaText(c.value.toString()); break;
        case Comparison::Flag: value = c.value.toBool() ? QStringLiteral("True") : QStringLiteral("False"); break;
        case Comparison::Number:
            if (c.value.typeId() != QMetaType::LongLong) return false;
            value = QString::number(c.value.toLongLong());
            break;
        }
        parts << FormulaField(c.field.source, c.field.field) + QLatin1Char(' ') + QLatin1String(kOps[c.op]) +
                     QLatin1Char(' ') + value;
    }
    formula = parts.join(QStringLiteral(" and "));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString formula = QString::fromUtf8(fuzz::bytesOf(data, size));
    Selection selection;
    try {
        selection = Selection::parse(formula);
    } catch (const ReportError& e) {
        FUZZ_CHECK(!e.text().isEmpty());
        return 0;
    }

    // Every comparison on one source, each column a fixed name: the SQL is made of the
    // engine's own words only, with one bound value for each "?".
    Selection onOneSource = selection;
    for (Comparison& c : onOneSource.comparisons) c.field.source = QStringLiteral("src");
    const SqlCondition condition =
        SelectionCondition(onOneSource, QStringLiteral("src"), [](const QString&) { return QStringLiteral("\"c\""); });
    static const QRegularExpression sqlWords(QStringLiteral(
        R"(^((IFNULL\("c", 0\) (=|<>) 0|IFNULL\("c", ''\) (=|<>|<|>|<=|>=) ''|"c" (=|<>|<|>|<=|>=) \?( COLLATE NOCASE)?))"
        R"(( AND (?=.))?)*$)"));
    FUZZ_CHECK(sqlWords.match(condition.text).hasMatch());
    FUZZ_CHECK(condition.text.count(QLatin1Char('?')) == condition.values.size());

    QString written;
    if (writeBack(selection, written)) {
        try {
            FUZZ_CHECK(Selection::parse(written).comparisons == selection.comparisons);
        } catch (const ReportError&) {
            FUZZ_CHECK(!"a formula written from read comparisons is refused");
        }
    }
    return 0;
}
