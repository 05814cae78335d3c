// A report template file: any text is read into its settings and bands or refused with a
// ReportError naming the line; what is read has a sound page and label sheet, and each band
// compiles and renders as the report engine does, or is refused with the template's error.
#include "fuzzcheck.h"
#include "platform/report/reporterror.h"
#include "platform/report/reporttemplate.h"

#include <cmath>
#include <kainjow/mustache.hpp>

using namespace quillmere;
namespace mu = kainjow::mustache;

namespace {

mu::data sampleData()
{
    mu::data row{mu::data::type::object};
    row.set("GolfersName", "Ann \"A\" <Lee>");
    row.set("RowNumber", "1");
    row.set("IsFirst", true);
    mu::data holes{mu::data::type::list};
    holes.push_back(mu::data("HoleNumber", "1"));
    row.set("Holes", holes);
    mu::data rows{mu::data::type::list};
    rows.push_back(row);
    rows.push_back(row);
    mu::data group{mu::data::type::object};
    group.set("Key", "A");
    group.set("Rows", rows);
    mu::data groups{mu::data::type::list};
    groups.push_back(group);
    mu::data top{mu::data::type::object};
    top.set("Count", "2");
    top.set("Rows", rows);
    top.set("Groups", groups);
    top.set("Page", "1");
    return top;
}

void render(const QString& band)
{
    static const mu::data data = sampleData();
    mu::mustache m{band.toStdString()};
    if (!m.is_valid()) {
        FUZZ_CHECK(!m.error_message().empty());
        return;
    }
    m.render(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    ReportTemplate t;
    try {
        t = ReportTemplate::parse(text, QStringLiteral("fuzz.rpt"));
    } catch (const ReportError& e) {
        FUZZ_CHECK(!e.text().isEmpty());
        return 0;
    }
    FUZZ_CHECK(!t.source.isEmpty());
    for (const qreal m : {t.margins.left(), t.margins.top(), t.margins.right(), t.margins.bottom()})
        FUZZ_CHECK(m >= 0 && m <= 3);
    if (t.labels) {
        const LabelSheet& s = *t.labels;
        FUZZ_CHECK(s.perPage() >= 1 && s.perPage() <= 400);
        for (const double v : {s.left, s.top, s.width, s.height, s.pitchX, s.pitchY}) FUZZ_CHECK(std::isfinite(v));
    }
    for (const QVariant& value : {QVariant(), QVariant(-1234.565), QVariant(qlonglong(1) << 62), QVariant(1e300),
                                  QVariant(QStringLiteral("09:05")), QVariant(std::nan(""))}) {
        for (const FieldFormat& format : std::as_const(t.formats)) FormatValue(value, format);
    }
    for (const QString* band : {&t.pageHeader, &t.body, &t.pageFooter, &t.label}) render(*band);
    return 0;
}
