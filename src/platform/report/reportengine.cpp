/*
 * Builds a report from its template and a request. RenderReport makes a Run, which opens the
 * template's source (a table or view, matched without regard to case) and appends the template's
 * worked-out totals as extra columns. It reads the rows with a WHERE clause from the selection
 * formula and an ORDER BY that starts with the group fields. It reads each subreport's whole
 * source and indexes it by link key, splits the rows into nested groups, orders those groups, and
 * turns the tree into Mustache data. A label template gives one rendered label per record; any
 * other template renders the body and the page bands.
 */
#include "reportengine.h"

#include "data/database.h"
#include "platform/services.h"
#include "reporterror.h"
#include "reporttemplate.h"
#include "selection.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <kainjow/mustache.hpp>
#pragma GCC diagnostic pop

namespace quillmere {

namespace {

namespace mu = kainjow::mustache;

std::string utf8(const QString& s)
{
    // kainjow works on std::string, so text goes in as UTF-8 and comes back through fromStdString.
    return s.toStdString();
}

// kainjow's data takes the parts it is given by copy; these move them in, so that a group's
// rows are not copied again at every level above them.
void append(mu::data& list, mu::data&& item)
{
    // list_value only gives a const reference, so the cast lets the item be moved into the list
    // instead of copied.
    const_cast<mu::list&>(list.list_value()).push_back(std::move(item));
}

void put(mu::data& object, const std::string& name, mu::data&& value)
{
    // set() only copies, so a placeholder makes the entry exist first, and the value is then moved
    // over it.
    object.set(name, mu::data(false));
    *const_cast<mu::data*>(object.get(name)) = std::move(value);
}

// The names a template's bands look up ("Sum.Gross" gives "Sum" and "Gross"), so that a record
// gives the bands only the fields they print. Empty when a band changes the tag delimiters,
// which this reading does not follow: then every field is given.
QSet<QString> namesUsed(const QStringList& bands)
{
    // Matches {{x}}, {{#x}}, {{^x}}, {{/x}}, {{&x}} and {{{x}}} and captures the name inside. For
    // example, "{{#Sum.Gross}}" yields "Sum" and "Gross".
    static const QRegularExpression tag(QStringLiteral("\\{\\{[{#^/&]?([^{}]*)\\}?\\}\\}"));
    QSet<QString> names;
    for (const QString& band : bands) {
        // An empty set tells used() that every name counts, so every field is given to the bands.
        if (band.contains(QLatin1String("{{="))) return {};
        for (auto it = tag.globalMatch(band); it.hasNext();)
            for (const QString& part : it.next().captured(1).trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts))
                names.insert(part.trimmed());
    }
    return names;
}

// ---- sources and their fields ----

struct Source {
    QString name;  // as the database spells it
    QStringList columns;
    QHash<QString, int> index;  // lower-case name to column
    QVector<bool> shown;        // the columns the bands print
    int read = 0;               // the columns read from the database; the totals follow them
    QVector<QVector<int>> totals;  // each total's fields, by column

    // Looks the field up by its lower-case name and throws a ReportError naming the setting
    // (`what`) and the source when the source has no such field.
    int column(const QString& field, const QString& what) const
    {
        const int c = index.value(field.toLower(), -1);
        if (c < 0)
            throw ReportError(QStringLiteral("The %1 names the field \"%2\", which %3 does not have.")
                                  .arg(what, field, name));
        return c;
    }
    QString quoted(const QString& field, const QString& what) const
    {
        const int c = column(field, what);
        // A total (column index read or above) exists only in the rows held in memory, so it
        // cannot be named in the SQL.
        if (c >= read)
            throw ReportError(QStringLiteral("The %1 names the field \"%2\", a total the report works out, which "
                                             "cannot select or sort.")
                                  .arg(what, field));
        return quoteIdentifier(columns.at(c));
    }
};

Source openSource(const QString& name, const QString& templateName)
{
    // The name is matched without regard to case, so the template may spell it differently from
    // the database. An invalid result means there is no such table or view.
    const QVariant actual = Database::scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
        {name});
    if (!actual.isValid())
        throw ReportError(QStringLiteral("The report file \"%1\" reads from \"%2\", which the database does not hold.")
                              .arg(templateName, name));
    Source s;
    s.name = actual.toString();
    // LIMIT 0 returns no rows but still gives the column names.
    const QSqlRecord record =
        Database::exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoteIdentifier(s.name))).record();
    for (int i = 0; i < record.count(); ++i) {
        s.columns << record.fieldName(i);
        s.index.insert(record.fieldName(i).toLower(), i);
    }
    // Totals added later take the column indexes from `read` upward.
    s.read = int(s.columns.size());
    return s;
}

// The template's totals whose fields the source has become its fields after those it reads.
void addTotals(Source& s, const QList<FieldTotal>& totals)
{
    for (const FieldTotal& total : totals) {
        QVector<int> fields;
        // A field the source lacks gives -1, and the total is then skipped for this source. For
        // example, with a total ParOut = Par1 + Par2 + Par3 on a source that reads 20 columns,
        // ParOut becomes column 20.
        for (const QString& field : total.fields) fields << s.index.value(field.toLower(), -1);
        // A source column of the same name wins over the total, as does an earlier total of that
        // name.
        if (fields.contains(-1) || s.index.contains(total.name.toLower())) continue;
        s.index.insert(total.name.toLower(), int(s.columns.size()));
        s.columns << total.name;
        s.totals << fields;
    }
}

using Row = QVector<QVariant>;

// Declared here because readRows uses it before its definition below.
bool isNumber(const QVariant& v);

std::vector<Row> readRows(const QString& sql, const QVariantList& values, const Source& s)
{
    std::vector<Row> rows;
    QSqlQuery q = Database::exec(sql, values);
    while (q.next()) {
        KeepWindowsPainted();
        Row row(s.columns.size());
        // Only the columns read from the database are filled here; the total slots stay null until
        // the loop below sets them.
        for (int c = 0; c < s.read; ++c) row[c] = q.value(c);
        for (int t = 0; t < s.totals.size(); ++t) {
            bool any = false;
            double total = 0;
            for (int c : s.totals.at(t)) {
                // Values that are null or text add nothing to a total.
                if (!isNumber(row.at(c))) continue;
                any = true;
                total += row.at(c).toDouble();
            }
            // When no field holds a number, the total stays null (empty). A whole sum is stored as
            // an integer: 4 + 5 + 3 gives qlonglong 12, while 4.5 + 5 gives the double 9.5.
            if (any) row[s.read + t] = total == std::floor(total) ? QVariant(qlonglong(total)) : QVariant(total);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// An empty value sorts after every value, whichever the direction: what is not known never
// comes before what is.
QString orderBy(const QStringList& terms)
{
    // Every term gets NULLS LAST. For example, {"a", "b DESC"} gives " ORDER BY a NULLS LAST, b
    // DESC NULLS LAST".
    return terms.isEmpty() ? QString()
                           : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(" NULLS LAST, ")) +
                                 QStringLiteral(" NULLS LAST");
}

bool isNumber(const QVariant& v)
{
    // Only integer and floating types count as numbers; a number stored as text does not.
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::ULongLong ||
           t == QMetaType::UInt || t == QMetaType::Float;
}

// Equal keys for values the database holds equal: texts without regard to case, numbers by value.
QString keyOf(const QVariant& v)
{
    // The prefixes keep empty, number and text keys apart: null, 0 and "0" give three different
    // keys.
    if (v.isNull()) return QStringLiteral("0");
    // 17 significant digits keep distinct doubles apart, while integer 5 and double 5.0 both give
    // "n5".
    if (isNumber(v)) return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 17);
    // Case folding puts "Smith" and "SMITH" in one group.
    return QStringLiteral("t") + v.toString().toCaseFolded();
}

// Orders values as the database does: empty first, then numbers, then texts without regard to case.
int compareValues(const QVariant& a, const QVariant& b)
{
    // Empty ranks 0, a number 1 and a text 2. Values of different ranks are ordered by rank alone.
    const auto rank = [](const QVariant& v) { return v.isNull() ? 0 : isNumber(v) ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (a.isNull()) return 0;
    if (isNumber(a)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// Orders texts without regard to case, with the numbers in them by value ("Group 2" before "Group 10").
int compareKeyTexts(const QString& a, const QString& b)
{
    const auto digit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    qsizetype i = 0, j = 0;
    // Wherever both texts have a digit at the current position, the whole digit runs are compared
    // as numbers; any other pair of characters is compared case-folded.
    while (i < a.size() && j < b.size()) {
        if (digit(a.at(i)) && digit(b.at(j))) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && digit(a.at(i))) ++i;
            while (j < b.size() && digit(b.at(j))) ++j;
            QStringView x = QStringView(a).mid(startA, i - startA), y = QStringView(b).mid(startB, j - startB);
            while (x.size() > 1 && x.front() == QLatin1Char('0')) x = x.mid(1);
            while (y.size() > 1 && y.front() == QLatin1Char('0')) y = y.mid(1);
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y)) return c < 0 ? -1 : 1;
            continue;
        }
        const QChar x = a.at(i).toCaseFolded(), y = b.at(j).toCaseFolded();
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // Once one text runs out, the one with less left over comes first, so "Group" sorts before
    // "Group 1".
    const qsizetype restA = a.size() - i, restB = b.size() - j;
    return restA == restB ? 0 : restA < restB ? -1 : 1;
}

// ---- the run ----

struct GroupLevel {
    // The column whose changes start a new group at this level.
    int column;
    GroupSpec def;
    // Used only by the ByField and BySum orders; it is -1 otherwise, and thenColumn is -1 when the
    // level has no "then" field.
    int orderColumn = -1;
    int thenColumn = -1;
};

struct Node {
    // 0 for the root. A child's level is one more than its parent's, and a node at level L is
    // split by levels_[L].
    int level = 0;
    QVector<int> rows;  // indexes into the rows, in printed order
    QList<Node> children;
    QVariant orderValue;
    QVariant thenValue;
    bool fewerRows = false;  // the group has fewer rows than the fullest of its level
};

struct Subreport {
    SubreportSpec def;
    Source source;
    // Pairs up, in order, with the subreport's link columns; the two sides together make the key
    // used in byKey.
    QVector<int> mainColumns;
    std::vector<Row> rows;
    QVector<FieldFormat> formats;
    // Maps a joined link key to the subreport's row indexes, in the subreport's sort order.
    QHash<QString, QVector<int>> byKey;
};

class Run {
public:
    // Keeps a reference to the request, so the request must outlive the Run; RenderReport uses the
    // Run within one expression.
    explicit Run(const ReportRequest& request) : request_(request) {}

    ReportOutput render()
    {
        tpl_ = ReportTemplate::load(request_.templatePath);
        name_ = QFileInfo(tpl_.path).fileName();
        // The names every band uses are collected first, so that markShown can leave out the
        // columns no band prints.
        used_ = namesUsed({tpl_.pageHeader, tpl_.body, tpl_.pageFooter, tpl_.label});
        source_ = openSource(tpl_.source, name_);
        // Totals are added before markShown and formatsOf, so both of them cover the total columns
        // too.
        addTotals(source_, tpl_.totals);
        markShown(source_);
        formats_ = formatsOf(source_);
        // Groups are resolved before reading, because readMain's ORDER BY starts with the group
        // columns.
        prepareGroups();
        readMain();
        for (const SubreportSpec& def : tpl_.subreports) readSubreport(def);
        // Runs only after every subreport's source is known, since a format may name a field that
        // only a subreport has.
        checkFormats();
        sumColumns();

        root_.level = 0;
        // The root holds every row in the order read; split builds the group tree from it.
        for (int i = 0; i < int(rows_.size()); ++i) root_.rows << i;
        split(root_);

        const QPageLayout layout(QPageSize(tpl_.pageSize), tpl_.orientation, tpl_.margins, QPageLayout::Inch);
        // The template's file name without its extension, for example "NetInd" from "NetInd.rpt".
        const QString title = QFileInfo(tpl_.path).completeBaseName();

        // A null parent marks the root. This call also numbers the records in printed order,
        // through recordNumber_.
        mu::data top = nodeData(root_, 0, 1, nullptr);
        top.set("PrintDate", utf8(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))));

        if (tpl_.labels) {
            mu::mustache label = compile(tpl_.label, QStringLiteral("label"));
            QStringList labels;
            // Labels follow the printed order, with groups sorted, not the order the rows were
            // read in.
            QVector<int> order = printedOrder(root_);
            labels.reserve(order.size());
            for (int n = 0; n < order.size(); ++n) {
                // On a label sheet, RowNumber and RecordNumber are both the label's position on
                // the whole sheet.
                const mu::data row = rowData(order.at(n), n + 1, order.size(), n + 1);
                // The record is pushed over the report's data, so a name the record lacks is found
                // at report level (PrintDate, Count, the first record's fields).
                mu::context<std::string> ctx(&top);
                ctx.push(&row);
                labels << QString::fromStdString(label.render(ctx));
            }
            return ReportOutput(title, layout, labels, *tpl_.labels);
        }
        // The body is rendered first, because its first heading names the report.
        const QString body = renderBand(tpl_.body, QStringLiteral("report"), top);
        const QString heading = headingOf(body);
        mu::data pageNumbers{mu::data::type::object};
        // {{Page}} and {{Pages}} print ReportOutput's marks in place of numbers, since there is no
        // page count at this point of the run.
        pageNumbers.set("Page", utf8(ReportOutput::kPageMark));
        pageNumbers.set("Pages", utf8(ReportOutput::kPagesMark));
        const QString header = renderBand(tpl_.pageHeader, QStringLiteral("page header"), top, &pageNumbers);
        const QString footer = renderBand(tpl_.pageFooter, QStringLiteral("page footer"), top, &pageNumbers);
        return ReportOutput(heading.isEmpty() ? title : heading, layout, body, header, footer);
    }

    // The report's own heading, the text of its first <h1> to <h3>, which names the report better
    // than its file name ("Low Net - Round #2" rather than "NetInd"); empty when it has none.
    static QString headingOf(const QString& html)
    {
        // The match is non-greedy and crosses lines, so the heading ends at the first closing
        // h1–h3 tag. The fragment then drops inner tags and entities, and simplified() collapses
        // the whitespace.
        static const QRegularExpression first(QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = first.match(html);
        if (!m.hasMatch()) return {};
        return QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified();
    }

private:
    // An empty set means every name is treated as used.
    bool used(const QString& name) const { return used_.isEmpty() || used_.contains(name); }

    void markShown(Source& s) const
    {
        s.shown.resize(s.columns.size());
        // A column is shown only when its name appears exactly, with the same case, among the band
        // names.
        for (int c = 0; c < s.columns.size(); ++c) s.shown[c] = used(s.columns.at(c));
    }

    QVector<FieldFormat> formatsOf(const Source& s)
    {
        QVector<FieldFormat> formats(s.columns.size());
        for (auto it = tpl_.formats.cbegin(); it != tpl_.formats.cend(); ++it) {
            const int c = s.index.value(it.key(), -1);
            // A format for a field this source lacks is skipped here; checkFormats reports it once
            // every source is known.
            if (c < 0) continue;
            formats[c] = it.value();
            // A source without the other field (a subreport's) prints the value as stored.
            if (formats[c].kind == FieldFormat::When) formats[c].whenColumn = s.index.value(formats[c].text.toLower(), -1);
        }
        return formats;
    }

    // A format must name a field of the report or of one of its subreports.
    void checkFormats() const
    {
        for (auto it = tpl_.formats.cbegin(); it != tpl_.formats.cend(); ++it) {
            bool known = source_.index.contains(it.key());
            for (const Subreport& sub : subreports_) known = known || sub.source.index.contains(it.key());
            if (!known)
                throw ReportError(QStringLiteral("The report file \"%1\" formats the field \"%2\", which its "
                                                 "sources do not have.")
                                      .arg(name_, it.key()));
        }
    }

    void prepareGroups()
    {
        QList<GroupSpec> groups = tpl_.groups;
        // A request's group condition replaces the template's outermost group level, or becomes
        // the only level when the template has none.
        const QString condition = request_.groupCondition.trimmed();
        if (!condition.isEmpty()) {
            // GROUP1;{source.Field};ANYCHANGE;A
            const QStringList parts = condition.split(QLatin1Char(';'));
            // It must have exactly four parts, with GROUP1, ANYCHANGE and A or D, each matched
            // without regard to case.
            const bool readable =
                parts.size() == 4 && parts.at(0).trimmed().compare(QLatin1String("GROUP1"), Qt::CaseInsensitive) == 0 &&
                parts.at(2).trimmed().compare(QLatin1String("ANYCHANGE"), Qt::CaseInsensitive) == 0 &&
                (parts.at(3).trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ||
                 parts.at(3).trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0);
            if (!readable)
                throw ReportError(QStringLiteral("The group condition \"%1\" cannot be read; it must be "
                                                 "GROUP1;{source.field};ANYCHANGE;A.")
                                      .arg(condition));
            const FieldRef ref = ParseFieldRef(parts.at(1));
            RequireSource(ref, tpl_.source, QStringLiteral("group condition"));
            GroupSpec g;
            g.field = ref.field;
            g.descending = parts.at(3).trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
            if (groups.isEmpty()) groups << g;
            else groups[0] = g;
        }
        for (const GroupSpec& g : groups) {
            // Fields are resolved now, so a missing group or order field throws before any rows
            // are read.
            GroupLevel level{source_.column(g.field, QStringLiteral("group")), g};
            if (g.order == GroupSpec::ByField || g.order == GroupSpec::BySum)
                level.orderColumn = source_.column(g.orderField, QStringLiteral("group order"));
            if (!g.thenField.isEmpty()) level.thenColumn = source_.column(g.thenField, QStringLiteral("group order"));
            levels_ << level;
        }
    }

    void readMain()
    {
        const Selection selection = Selection::parse(request_.selectionFormula);
        // Field names reach the SQL only through quoted(), which rejects totals; the formula's
        // values come back separately, as bound values.
        const SqlCondition where = SelectionCondition(selection, tpl_.source, [this](const QString& field) {
            return source_.quoted(field, QStringLiteral("selection formula"));
        });

        QList<SortKey> sort = tpl_.sort;
        const QString sortField = request_.sortField.trimmed();
        if (!sortField.isEmpty()) {
            // The request's sort field is "+" or "-" followed by {source.Field}, where "-" means
            // descending.
            if (!sortField.startsWith(QLatin1Char('+')) && !sortField.startsWith(QLatin1Char('-')))
                throw ReportError(QStringLiteral("The sort field \"%1\" cannot be read; it must be + or - "
                                                 "followed by {source.field}.")
                                      .arg(sortField));
            const FieldRef ref = ParseFieldRef(sortField.mid(1));
            RequireSource(ref, tpl_.source, QStringLiteral("sort field"));
            const int c = source_.column(ref.field, QStringLiteral("sort field"));
            // The chosen field first; the template's own order settles ties.
            sort.removeIf([&](const SortKey& k) { return source_.index.value(k.field.toLower(), -2) == c; });
            sort.prepend(SortKey{ref.field, sortField.startsWith(QLatin1Char('-'))});
        }

        QStringList terms;
        // Group columns come first in the ORDER BY, so equal keys sit side by side for split. DESC
        // is applied here only for ByKey; every other order is sorted again in split.
        for (const GroupLevel& g : levels_) {
            const bool desc = g.def.order == GroupSpec::ByKey && g.def.descending;
            terms << quoteIdentifier(source_.columns.at(g.column)) + (desc ? QStringLiteral(" DESC") : QString());
        }
        // The sort keys order the rows within each group.
        for (const SortKey& k : sort)
            terms << source_.quoted(k.field, QStringLiteral("sort")) + (k.descending ? QStringLiteral(" DESC") : QString());

        QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(source_.name);
        if (!where.text.isEmpty()) sql += QStringLiteral(" WHERE ") + where.text;
        sql += orderBy(terms);
        rows_ = readRows(sql, where.values, source_);
    }

    void readSubreport(const SubreportSpec& def)
    {
        Subreport sub;
        sub.def = def;
        sub.source = openSource(def.source, name_);
        addTotals(sub.source, tpl_.totals);
        markShown(sub.source);
        sub.formats = formatsOf(sub.source);
        QVector<int> subColumns;
        QStringList terms;
        for (const auto& link : def.links) {
            sub.mainColumns << source_.column(link.first, QStringLiteral("subreport link"));
            subColumns << sub.source.column(link.second, QStringLiteral("subreport link"));
        }
        for (const SortKey& k : def.sort)
            terms << sub.source.quoted(k.field, QStringLiteral("subreport sort")) +
                         (k.descending ? QStringLiteral(" DESC") : QString());
        // The whole subreport source is read with no WHERE; each main row finds its rows in memory
        // through byKey.
        sub.rows = readRows(QStringLiteral("SELECT * FROM ") + quoteIdentifier(sub.source.name) + orderBy(terms), {},
                            sub.source);
        for (int r = 0; r < int(sub.rows.size()); ++r) {
            QString key;
            bool empty = false;
            for (int c : subColumns) {
                empty = empty || sub.rows[r].at(c).isNull();
                // Each key part is ended by a separator so adjacent parts cannot run together.
                // Because of keyOf, a link of integer 3 matches one of double 3.0.
                key += keyOf(sub.rows[r].at(c)) + QChar(0x1f);
            }
            if (!empty) sub.byKey[key] << r;  // an empty link field links to nothing
        }
        subreports_.push_back(std::move(sub));
    }

    // The columns that hold numbers, which groups and the report total.
    void sumColumns()
    {
        // Only shown columns are summed, and only when at least one row holds a number there. With
        // no rows, no column is summed.
        for (int c = 0; c < source_.columns.size(); ++c) {
            if (!source_.shown.at(c)) continue;
            for (const Row& row : rows_) {
                if (isNumber(row.at(c))) {
                    summed_ << c;
                    break;
                }
            }
        }
    }

    double sum(const QVector<int>& rows, int column) const
    {
        double total = 0;
        for (int r : rows) {
            const QVariant& v = rows_[r].at(column);
            // Non-numbers are skipped, and an empty row list sums to 0.
            if (isNumber(v)) total += v.toDouble();
        }
        return total;
    }

    // Splits a node's rows into groups at every change of the level's field, then orders them.
    void split(Node& node)
    {
        // The deepest level leaves the node as a leaf, whose rows printedOrder and nodeData use
        // directly.
        if (node.level >= levels_.size()) return;
        const GroupLevel& level = levels_.at(node.level);
        QString current;
        for (int r : std::as_const(node.rows)) {
            const QString key = keyOf(rows_[r].at(level.column));
            // A new group starts at every change between neighbouring rows. For example, keys A,
            // A, B give two groups of 2 and 1 rows.
            if (node.children.isEmpty() || key != current) {
                Node child;
                child.level = node.level + 1;
                node.children << child;
                current = key;
            }
            node.children.last().rows << r;
        }
        for (Node& child : node.children) {
            switch (level.def.order) {
            case GroupSpec::ByKey:
                break;
            case GroupSpec::ByField:
                child.orderValue = rows_[child.rows.first()].at(level.orderColumn);
                break;
            case GroupSpec::BySum:
                child.orderValue = sum(child.rows, level.orderColumn);
                break;
            case GroupSpec::ByCount:
                child.orderValue = child.rows.size();
                break;
            case GroupSpec::ByKeyText:
                child.orderValue = rows_[child.rows.first()].at(level.column).toString();
                break;
            }
            // The group's "then" value is the smallest non-empty value of that field among its
            // rows.
            if (level.thenColumn >= 0) {
                for (int r : std::as_const(child.rows)) {
                    const QVariant& v = rows_[r].at(level.thenColumn);
                    if (!v.isNull() && (child.thenValue.isNull() || compareValues(v, child.thenValue) < 0))
                        child.thenValue = v;
                }
            }
            // Inner levels are split and ordered before this level's children are sorted, and a
            // group's inner order does not depend on its siblings.
            split(child);
        }
        qsizetype fullest = 0;
        for (const Node& child : std::as_const(node.children)) fullest = std::max(fullest, child.rows.size());
        // For example, groups of 4, 4 and 3 rows mark only the third. When every group is the same
        // size, none is marked.
        for (Node& child : node.children) child.fewerRows = child.rows.size() < fullest;
        // Plain ByKey keeps the ORDER BY's order, including descending, so there is nothing to
        // re-sort.
        if (level.def.order != GroupSpec::ByKey || level.def.mostRowsFirst) {
            const bool desc = level.def.descending;
            const bool keyText = level.def.order == GroupSpec::ByKeyText;
            // The sort is stable, so groups that compare equal keep their read order.
            std::stable_sort(node.children.begin(), node.children.end(), [&](const Node& a, const Node& b) {
                if (level.def.mostRowsFirst && a.rows.size() != b.rows.size()) return a.rows.size() > b.rows.size();
                // ByKey with mostRowsFirst leaves groups of equal size in key order.
                if (level.def.order == GroupSpec::ByKey) return false;
                // Key texts with their numbers by value, an empty key after the others.
                if (keyText && a.orderValue.toString().isEmpty() != b.orderValue.toString().isEmpty())
                    return b.orderValue.toString().isEmpty();
                const int c = keyText ? compareKeyTexts(a.orderValue.toString(), b.orderValue.toString())
                                      : compareValues(a.orderValue, b.orderValue);
                if (c != 0) return desc ? c > 0 : c < 0;
                // Ties: the smaller "then" value first, a group without one after those with one.
                if (a.thenValue.isNull() || b.thenValue.isNull()) return !a.thenValue.isNull() && b.thenValue.isNull();
                return compareValues(a.thenValue, b.thenValue) < 0;
            });
        }
    }

    QVector<int> printedOrder(const Node& node) const
    {
        // The leaves' rows, joined in sorted group order, are the records as printed.
        if (node.children.isEmpty()) return node.rows;
        QVector<int> order;
        for (const Node& child : node.children) order += printedOrder(child);
        return order;
    }

    mu::data fields(const Row& row, const Source& source, const QVector<FieldFormat>& formats) const
    {
        mu::data d{mu::data::type::object};
        for (int c = 0; c < source.columns.size(); ++c) {
            if (!source.shown.at(c)) continue;
            const FieldFormat& f = formats.at(c);
            // A format with an other column prints the field only where that column holds a number
            // above zero; without one (-1), the field always prints.
            const bool shown = f.whenColumn < 0 || (isNumber(row.at(f.whenColumn)) && row.at(f.whenColumn).toDouble() > 0);
            const QString text = shown ? FormatValue(row.at(c), f) : QString();
            // Nothing to print is false, so that a section on the field prints only where it has a value.
            if (text.isEmpty()) d.set(utf8(source.columns.at(c)), false);
            else d.set(utf8(source.columns.at(c)), utf8(text));
        }
        return d;
    }

    mu::data rowData(int r, int rowNumber, int rowCount, int recordNumber) const
    {
        KeepWindowsPainted();
        mu::data d = fields(rows_[r], source_, formats_);
        // RowNumber restarts at 1 in each group, while RecordNumber counts across the whole
        // report.
        d.set("RowNumber", std::to_string(rowNumber));
        d.set("IsFirst", rowNumber == 1);
        d.set("IsLast", rowNumber == rowCount);
        d.set("RecordNumber", std::to_string(recordNumber));
        for (const Subreport& sub : subreports_) {
            QString key;
            // A main row builds its key the same way readSubreport does. Since empty subreport
            // links were never indexed, a key with an empty field finds an empty list.
            for (int c : sub.mainColumns) key += keyOf(rows_[r].at(c)) + QChar(0x1f);
            mu::data list{mu::data::type::list};
            int n = 0;
            for (int s : sub.byKey.value(key)) {
                mu::data subRow = fields(sub.rows[s], sub.source, sub.formats);
                // Subreport rows are numbered from 1 within each main record.
                subRow.set("RowNumber", std::to_string(++n));
                append(list, std::move(subRow));
            }
            // The list is set even when it is empty, so a section on it prints nothing for that
            // record.
            put(d, utf8(sub.def.name), std::move(list));
        }
        return d;
    }

    // A group (or the whole report, the root): its first row's fields, its key, count and sums,
    // its rows and its inner groups. Its rows are also added to the rows of the group it is in
    // (`parentRows`; none for the root).
    mu::data nodeData(const Node& node, int groupNumber, int groupCount, mu::data* parentRows)
    {
        // A node without rows, such as the root of an empty report, gets no record fields.
        mu::data d = node.rows.isEmpty() ? mu::data{mu::data::type::object}
                                         : fields(rows_[node.rows.first()], source_, formats_);
        if (node.level > 0) {
            const int column = levels_.at(node.level - 1).column;
            // Key is the group field of the group's first row, formatted as that field would
            // print.
            const QString key = FormatValue(rows_[node.rows.first()].at(column), formats_.at(column));
            d.set("Key", utf8(key));
            d.set("HasKey", !key.isEmpty());
            d.set("GroupNumber", std::to_string(groupNumber));
            d.set("IsFirst", groupNumber == 1);
            d.set("IsLast", groupNumber == groupCount);
            d.set("FewerRows", node.fewerRows);
        }
        d.set("Count", std::to_string(node.rows.size()));
        mu::data sums{mu::data::type::object};
        // Sum holds, for every summed column, the total over this node's rows, formatted with that
        // column's format.
        for (int c : std::as_const(summed_))
            sums.set(utf8(source_.columns.at(c)), utf8(FormatValue(sum(node.rows, c), formats_.at(c))));
        put(d, "Sum", std::move(sums));

        mu::data rows{mu::data::type::list};
        mu::data groups{mu::data::type::list};
        if (node.children.isEmpty()) {
            int n = 0;
            // The counter is shared across the whole report, and groups are visited in their
            // sorted order, so RecordNumber follows the printed order.
            for (int r : node.rows) append(rows, rowData(r, ++n, node.rows.size(), ++recordNumber_));
        } else {
            int g = 0;
            // Each child adds its rows to this node's Rows through `&rows`, so a group's Rows
            // lists every record below it.
            for (const Node& child : node.children)
                append(groups, nodeData(child, ++g, node.children.size(), &rows));
        }
        if (parentRows)
            for (const auto& row : rows.list_value()) parentRows->push_back(row);
        put(d, "Rows", std::move(rows));
        put(d, "Groups", std::move(groups));
        return d;
    }

    mu::mustache compile(const QString& band, const QString& bandName) const
    {
        mu::mustache m{utf8(band)};
        if (!m.is_valid())
            throw ReportError(QStringLiteral("The [%1] band of the report file \"%2\" cannot be read: %3.")
                                  .arg(bandName, name_, QString::fromStdString(m.error_message())));
        // Escaped tags HTML-escape &, <, >, " and ', so a field value cannot add markup. {{{x}}}
        // and {{&x}} print the value unescaped.
        m.set_custom_escape([](const std::string& s) {
            std::string out;
            out.reserve(s.size());
            for (const char ch : s) {
                switch (ch) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&#39;"; break;
                default: out += ch;
                }
            }
            return out;
        });
        return m;
    }

    QString renderBand(const QString& band, const QString& bandName, const mu::data& data,
                       const mu::data* inner = nullptr) const
    {
        // A blank band gives empty text without being compiled.
        if (band.trimmed().isEmpty()) return {};
        mu::mustache m = compile(band, bandName);
        mu::context<std::string> ctx(&data);
        // The inner data (page numbers) is pushed last, so its names are found before the
        // report's.
        if (inner) ctx.push(inner);
        return QString::fromStdString(m.render(ctx));
    }

    const ReportRequest& request_;
    ReportTemplate tpl_;
    QString name_;
    QSet<QString> used_;
    Source source_;
    QVector<FieldFormat> formats_;
    QList<GroupLevel> levels_;
    std::vector<Row> rows_;
    std::vector<Subreport> subreports_;
    QVector<int> summed_;
    Node root_;
    // Counts records as nodeData reaches them, starting from 0 for each Run.
    int recordNumber_ = 0;
};

}  // namespace

ReportOutput RenderReport(const ReportRequest& request)
{
    return Run(request).render();
}

}  // namespace quillmere
