#pragma once
// A report template file (*.rpt), read into its settings and bands. The format is
// described at the top of report.h.
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace quillmere {

struct SortKey {
    QString field;
    bool descending = false;
};

struct GroupSpec {
    enum Order { ByKey, ByField, BySum, ByCount, ByKeyText };
    QString field;           // the group breaks at every change of this field
    Order order = ByKey;     // how the groups of this level follow each other
    QString orderField;      // ByField: the field of the group's first row; BySum: the summed field
                             // (ByKeyText: the key's text, numbers in it by value, an empty key last)
    bool descending = false;
    QString thenField;       // groups equal in their order: the smallest value of this field in
                             // each group first, a group without one last
    bool mostRowsFirst = false;  // groups of more rows before groups of fewer, whatever their order
};

struct SubreportSpec {
    QString name;
    QString source;
    QList<QPair<QString, QString>> links;  // main report field, subreport field
    QList<SortKey> sort;
};

// A field worked out as the sum of others of the same source ("ParOut" of Par1 to Par9): empty
// where all of them are, a number otherwise.
struct FieldTotal {
    QString name;
    QStringList fields;
};

struct FieldFormat {
    enum Kind { Plain, Number, Money, Time, Flag, Below, When };
    Kind kind = Plain;
    int decimals = 0;  // Number
    QString text;      // Flag: what a yes prints; When: the field that must hold a number above 0
    double limit = 0;  // Below: values from this one up print nothing
    int whenColumn = -1;  // When: that field's column in the report's source (set by the run)
};

// How a value prints under a format: Plain as stored (NULL empty), Number with fixed decimals,
// Money as "$1,234.50", Time as "hh:mm AM", Flag as its text for a yes and nothing for a no,
// Below as stored when the value is a number below its limit and as nothing otherwise (a
// hole's low score that nobody beat stays at its starting value and prints blank). When prints
// the value as stored where the same row's other field holds a number above 0, and nothing
// elsewhere (a net hole score where the hole has a gross score); alone it prints as stored.
QString FormatValue(const QVariant& value, const FieldFormat& format);

// Sheets of labels: sizes in inches from the sheet's top left corner.
struct LabelSheet {
    int across = 3;
    int down = 10;
    double left = 0.1875, top = 0.5;
    double width = 2.625, height = 1.0;
    double pitchX = 2.75, pitchY = 1.0;
    int perPage() const { return across * down; }
};

struct ReportTemplate {
    QString path;
    QString source;
    QList<SortKey> sort;
    QList<GroupSpec> groups;
    QHash<QString, FieldFormat> formats;  // by lower-case field name
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{0.5, 0.5, 0.5, 0.5};  // inches: left, top, right, bottom
    std::optional<LabelSheet> labels;
    QList<SubreportSpec> subreports;
    QList<FieldTotal> totals;

    QString pageHeader;
    QString body;
    QString pageFooter;
    QString label;

    // Reads a template file; throws ReportError when it cannot be opened or read.
    static ReportTemplate load(const QString& path);
    static ReportTemplate parse(const QString& text, const QString& path);
};

}  // namespace quillmere
