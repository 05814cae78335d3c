/*
 * Turns stored field values into printed text under a FieldFormat, and reads a report template's
 * text into a ReportTemplate. FormatValue switches on the format's kind and falls back to the
 * value as stored whenever the value cannot be read the way that kind needs. load reads the file
 * as UTF-8 and hands the text to parse. parse reads "key: value" header lines until the first band
 * marker, and from then on appends every line to the current band. The header helpers build sort,
 * group, subreport and format specs and call bad, which throws ReportError naming the file and the
 * 1-based line. After the loop, parse checks the source and the bands and lays out an "across x
 * down" label sheet within the margins.
 */
#include "reporttemplate.h"

#include "reporterror.h"
#include "platform/timeofday.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <cmath>

namespace quillmere {

// ---- formats ----

namespace {

// Puts a comma before each digit that has a multiple of three digits after it: "1234567" (n = 7)
// gets commas before i = 1 and i = 4, giving "1,234,567". It expects digits only, which is why
// fixed passes it the unsigned whole part.
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// A fixed-point text of |v| with the sign apart, so that a value that rounds to zero has none.
QString fixed(double v, int decimals, bool thousands)
{
    // The absolute value is formatted first so that the sign can be added only after the zero
    // check: -0.004 with 2 decimals gives "0.00", which reads back as 0, so no "-" is printed.
    QString text = QString::number(std::fabs(v), 'f', decimals);
    const bool zero = text.toDouble() == 0.0;
    if (thousands) {
        // Only the part before the decimal point is grouped; "1234.50" becomes "1,234" plus ".50".
        const int point = text.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? text : text.left(point);
        text = groupThousands(whole) + (point < 0 ? QString() : text.mid(point));
    }
    return (v < 0 && !zero ? QStringLiteral("-") : QString()) + text;
}

// Bool counts as a number, so true formats like 1 and false like 0 under the numeric kinds.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A double that holds a whole number below 1e15 in size prints with no decimal point (42.0 prints
// "42"); the bound keeps the cast to qlonglong in range. Any other double prints with 12
// significant digits, so 0.1 + 0.2 prints "0.3".
QString plain(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qlonglong>(d));
        return QString::number(d, 'g', 12);
    }
    return v.toString();
}

}  // namespace

QString FormatValue(const QVariant& value, const FieldFormat& format)
{
    // NULL prints empty under every kind, so no branch below has to handle it.
    if (value.isNull()) return {};
    switch (format.kind) {
    case FieldFormat::Plain:
    case FieldFormat::When:  // the run leaves out what its other field does not allow
        return plain(value);
    case FieldFormat::Number:
    case FieldFormat::Money: {
        // A numeric QVariant converts directly; anything else, such as the text " 12.5 ", is
        // trimmed and parsed, and ok stays false when it is not a number.
        bool ok = isNumeric(value);
        const double d = ok ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
        if (!ok) return plain(value);  // never lose what is stored
        if (format.kind == FieldFormat::Number) return fixed(d, format.decimals, false);
        // Money always uses two decimals with grouping, and the minus moves in front of the dollar
        // sign: -1234.5 gives "-1,234.50", then "-$1,234.50".
        const QString amount = fixed(d, 2, true);
        return amount.startsWith(QLatin1Char('-')) ? QStringLiteral("-$") + amount.mid(1)
                                                   : QStringLiteral("$") + amount;
    }
    case FieldFormat::Time: {
        // A value that TimeOfDay does not turn into a time prints as stored.
        const std::optional<QTime> t = TimeOfDay(value);
        return t ? MediumTimeText(*t) : plain(value);
    }
    case FieldFormat::Flag: {
        // A yes/no field holds 0 or 1; any other number but 0 counts as yes too.
        const double d = isNumeric(value) ? value.toDouble() : value.toString().trimmed().toDouble();
        return d != 0 ? format.text : QString();
    }
    case FieldFormat::Below: {
        bool ok = isNumeric(value);
        const double d = ok ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
        // With a limit of 50, the value 49 prints "49", while 50, 51 or a non-number print
        // nothing.
        return ok && d < format.limit ? plain(value) : QString();
    }
    }
    return plain(value);
}

// ---- the template file ----

namespace {

// Only the file name goes into the message, not the full path; being noreturn lets callers go on
// as if the check passed.
[[noreturn]] void bad(const QString& path, int line, const QString& what)
{
    throw ReportError(QStringLiteral("The report file \"%1\" cannot be read (line %2): %3.")
                          .arg(QFileInfo(path).fileName(), QString::number(line), what));
}

// Words of a header value; commas separate like blanks, [bracketed names] stay whole.
QStringList words(const QString& text)
{
    // "[Last Name], -Score" gives "Last Name" and "-Score". A bracket inside a word joins its text
    // to that word ("a[b c]" gives "ab c"), and an unclosed bracket takes the rest of the value.
    QStringList out;
    QString current;
    bool bracket = false;
    for (const QChar ch : text) {
        if (bracket) {
            if (ch == QLatin1Char(']')) bracket = false;
            else current += ch;
            continue;
        }
        if (ch == QLatin1Char('[')) {
            bracket = true;
        } else if (ch.isSpace() || ch == QLatin1Char(',')) {
            if (!current.isEmpty()) out << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.isEmpty()) out << current;
    return out;
}

bool is(const QString& word, const char* keyword)
{
    // A whole-word match against the keyword, ignoring letter case.
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

SortKey sortKey(QString word)
{
    SortKey key;
    // Only one leading sign is removed, so "--X" names the field "-X" in descending order.
    if (word.startsWith(QLatin1Char('-'))) {
        key.descending = true;
        word.remove(0, 1);
    } else if (word.startsWith(QLatin1Char('+'))) {
        word.remove(0, 1);
    }
    key.field = word;
    return key;
}

QList<SortKey> sortKeys(const QStringList& list, const QString& path, int line)
{
    QList<SortKey> keys;
    for (const QString& w : list) {
        keys << sortKey(w);
        // A lone "-" or "+" leaves the name empty and stops the read.
        if (keys.last().field.isEmpty()) bad(path, line, QStringLiteral("a sort field has no name"));
    }
    return keys;
}

GroupSpec groupSpec(const QStringList& w, const QString& path, int line)
{
    // The words are read in one fixed order: Field, "most rows first", "by" Order, a direction,
    // "then" Field. A word out of that order is reported as unexpected at 292. "Team by sum(Score)
    // desc then Name" gives BySum on Score, descending, with Name breaking ties.
    if (w.isEmpty()) bad(path, line, QStringLiteral("the group names no field"));
    GroupSpec group;
    group.field = w.at(0);
    int i = 1;
    // The first check makes sure three words remain before they are compared.
    if (i + 2 < w.size() && is(w.at(i), "most") && is(w.at(i + 1), "rows") && is(w.at(i + 2), "first")) {
        group.mostRowsFirst = true;
        i += 3;
    }
    if (i < w.size() && is(w.at(i), "by")) {
        if (i + 1 >= w.size()) bad(path, line, QStringLiteral("\"by\" names no order"));
        const QString order = w.at(i + 1);
        // "sum(...)" is matched in any letter case; "count" and "key" are keywords, and any other
        // word after "by" is taken as a field name.
        static const QRegularExpression sumRe(QStringLiteral("^sum\\((.+)\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto sum = sumRe.match(order);
        if (sum.hasMatch()) {
            group.order = GroupSpec::BySum;
            group.orderField = sum.captured(1).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        } else if (is(order, "count")) {
            group.order = GroupSpec::ByCount;
        } else if (is(order, "key")) {
            group.order = GroupSpec::ByKeyText;
        } else {
            group.order = GroupSpec::ByField;
            group.orderField = order;
        }
        i += 2;
    }
    if (i < w.size() && (is(w.at(i), "descending") || is(w.at(i), "desc"))) {
        group.descending = true;
        ++i;
    } else if (i < w.size() && (is(w.at(i), "ascending") || is(w.at(i), "asc"))) {
        ++i;
    }
    if (i < w.size() && is(w.at(i), "then")) {
        // order stays ByKey only when no "by" was read, so this rejects "then" without one.
        if (group.order == GroupSpec::ByKey) bad(path, line, QStringLiteral("\"then\" follows no \"by\""));
        if (i + 1 >= w.size()) bad(path, line, QStringLiteral("\"then\" names no field"));
        group.thenField = w.at(i + 1);
        i += 2;
    }
    if (i < w.size()) bad(path, line, QStringLiteral("unexpected \"%1\" in the group").arg(w.at(i)));
    return group;
}

SubreportSpec subreport(const QStringList& w, const QString& path, int line)
{
    // Name from Source link A=B, C sort X, -Y
    if (w.size() < 5 || !is(w.at(1), "from") || !is(w.at(3), "link"))
        bad(path, line, QStringLiteral("a subreport is written \"Name from Source link Field[=SubField]\""));
    SubreportSpec sub;
    sub.name = w.at(0);
    sub.source = w.at(2);
    int i = 4;
    // Each word from the fifth up to "sort" is a link. "A=B" links A to B; a plain "A" splits into
    // one part, so first and last are both A and it links the fields of that name. "A=", "=B" and
    // "A=B=C" are refused.
    for (; i < w.size() && !is(w.at(i), "sort"); ++i) {
        const QStringList pair = w.at(i).split(QLatin1Char('='));
        if (pair.size() > 2 || pair.first().isEmpty() || pair.last().isEmpty())
            bad(path, line, QStringLiteral("the link \"%1\" cannot be read").arg(w.at(i)));
        sub.links << qMakePair(pair.first(), pair.last());
    }
    if (sub.links.isEmpty()) bad(path, line, QStringLiteral("the subreport %1 names no link field").arg(sub.name));
    // The words after "sort" are the sort keys; "sort" with nothing after it leaves the sort
    // empty.
    if (i < w.size()) sub.sort = sortKeys(w.mid(i + 1), path, line);
    return sub;
}

FieldFormat fieldFormat(const QStringList& w, const QString& path, int line)
{
    // w[0] is the field name and counts in w.size(): "Score number 2" gives two decimals, "Score
    // number" gives none. A flag's text is every word after "flag" joined by one blank, so "Paid
    // flag Paid up" prints "Paid up", and a comma in that text comes back as a blank.
    FieldFormat f;
    if (w.size() >= 2 && is(w.at(1), "money") && w.size() == 2) {
        f.kind = FieldFormat::Money;
    } else if (w.size() >= 2 && is(w.at(1), "time") && w.size() == 2) {
        f.kind = FieldFormat::Time;
    } else if (w.size() >= 2 && is(w.at(1), "number") && w.size() <= 3) {
        f.kind = FieldFormat::Number;
        bool ok = true;
        f.decimals = w.size() == 3 ? w.at(2).toInt(&ok) : 0;
        if (!ok || f.decimals < 0 || f.decimals > 6) bad(path, line, QStringLiteral("decimals must be 0 to 6"));
    } else if (w.size() == 2 && is(w.at(1), "plain")) {
        f.kind = FieldFormat::Plain;
    } else if (w.size() == 3 && is(w.at(1), "below")) {
        f.kind = FieldFormat::Below;
        bool ok = false;
        f.limit = w.at(2).toDouble(&ok);
        if (!ok) bad(path, line, QStringLiteral("\"below\" takes a number"));
    } else if (w.size() == 3 && is(w.at(1), "when")) {
        f.kind = FieldFormat::When;
        f.text = w.at(2);
    } else if (w.size() >= 3 && is(w.at(1), "flag")) {
        f.kind = FieldFormat::Flag;
        f.text = w.mid(2).join(QLatin1Char(' '));
    } else {
        bad(path, line,
            QStringLiteral("a format is written \"Field money\", \"Field time\", \"Field number 2\", "
                           "\"Field flag Text\", \"Field below 50\" or \"Field when OtherField\""));
    }
    return f;
}

}  // namespace

ReportTemplate ReportTemplate::load(const QString& path)
{
    // A blank name is refused before any open is tried.
    if (path.trimmed().isEmpty()) throw ReportError(QStringLiteral("No report file has been named."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report file \"%1\" cannot be opened: %2.")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // Without this the first header key would begin with that character and not be recognized.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);  // a byte-order mark some editors write
    return parse(text, path);
}

ReportTemplate ReportTemplate::parse(const QString& text, const QString& path)
{
    ReportTemplate t;
    t.path = path;
    // A trailing '\r' is dropped from each line, so files with CRLF line ends read like LF ones.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString* band = nullptr;
    bool anyBand = false;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Without this stop, the empty piece after the final line feed would add a blank line to
        // the last band.
        if (n == lines.size() - 1 && line.isEmpty()) break;  // after the file's last line feed
        const QString trimmed = line.trimmed();
        // Markers are matched on the trimmed line, in any letter case, and the marker line itself
        // is never stored. Naming a band a second time points back at it, so both runs of lines
        // are appended to that band.
        static const struct {
            const char* marker;
            QString ReportTemplate::*band;
        } bands[] = {{"[page header]", &ReportTemplate::pageHeader},
                     {"[report]", &ReportTemplate::body},
                     {"[page footer]", &ReportTemplate::pageFooter},
                     {"[label]", &ReportTemplate::label}};
        bool marker = false;
        for (const auto& b : bands) {
            if (is(trimmed, b.marker)) {
                band = &(t.*(b.band));
                anyBand = marker = true;
            }
        }
        if (marker) continue;
        // Once a band has begun, every line goes into a band untrimmed, header-like or not, so all
        // settings must come before the first marker.
        if (band) {
            *band += line + QLatin1Char('\n');
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
        const int colon = trimmed.indexOf(QLatin1Char(':'));
        // This refuses a line with no colon and one whose colon comes first, which would leave the
        // key empty.
        if (colon <= 0) bad(path, n + 1, QStringLiteral("a header line is written \"key: value\""));
        // Keys are lowercased, so setting names match in any case.
        const QString key = trimmed.left(colon).trimmed().toLower();
        const QString value = trimmed.mid(colon + 1).trimmed();
        const QStringList w = words(value);
        const int lineNo = n + 1;
        if (key == QLatin1String("source")) {
            if (w.size() != 1) bad(path, lineNo, QStringLiteral("the source must be one table or query"));
            t.source = w.first();
        } else if (key == QLatin1String("sort")) {
            t.sort = sortKeys(w, path, lineNo);
        } else if (key == QLatin1String("group")) {
            t.groups << groupSpec(w, path, lineNo);
        } else if (key == QLatin1String("format")) {
            if (w.isEmpty()) bad(path, lineNo, QStringLiteral("the format names no field"));
            // A later format line for the same field, in any letter case, replaces the earlier
            // one.
            t.formats.insert(w.first().toLower(), fieldFormat(w, path, lineNo));
        } else if (key == QLatin1String("page")) {
            // The words apply in order, so "letter a4" ends up A4.
            for (const QString& word : w) {
                if (is(word, "letter")) t.pageSize = QPageSize::Letter;
                else if (is(word, "legal")) t.pageSize = QPageSize::Legal;
                else if (is(word, "a4")) t.pageSize = QPageSize::A4;
                else if (is(word, "portrait")) t.orientation = QPageLayout::Portrait;
                else if (is(word, "landscape")) t.orientation = QPageLayout::Landscape;
                else bad(path, lineNo, QStringLiteral("unknown page setting \"%1\"").arg(word));
            }
        } else if (key == QLatin1String("margins")) {
            QList<double> m;
            for (const QString& word : w) {
                bool ok = false;
                m << word.toDouble(&ok);
                // Each value must be a number from 0 to 3 inches.
                if (!ok || m.last() < 0 || m.last() > 3) bad(path, lineNo, QStringLiteral("margins are inches, 0 to 3"));
            }
            if (m.size() == 1) t.margins = QMarginsF(m[0], m[0], m[0], m[0]);
            else if (m.size() == 4) t.margins = QMarginsF(m[3], m[0], m[1], m[2]);  // top right bottom left
            else bad(path, lineNo, QStringLiteral("margins take one value or four (top right bottom left)"));
        } else if (key == QLatin1String("labels")) {
            // Matched against the raw value, not its words, so "3 x 10", "3x10" and "3X10" all
            // read.
            static const QRegularExpression gridRe(QStringLiteral("^(\\d+)\\s*x\\s*(\\d+)$"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const auto grid = gridRe.match(value);
            LabelSheet sheet;  // the defaults are the 5160 sheet
            // "5160" keeps the LabelSheet defaults and sets Letter portrait, though a later "page"
            // line still changes the page.
            if (value == QLatin1String("5160")) {
                t.pageSize = QPageSize::Letter;
                t.orientation = QPageLayout::Portrait;
            } else if (grid.hasMatch()) {
                // A sheet holds at most a few dozen labels; anything larger is a mistyped template.
                constexpr int maxAcross = 10, maxDown = 40;
                sheet.across = grid.captured(1).toInt();  // 0 when the digits do not fit an int
                sheet.down = grid.captured(2).toInt();
                if (sheet.across < 1 || sheet.across > maxAcross || sheet.down < 1 || sheet.down > maxDown)
                    bad(path, lineNo, QStringLiteral("a label sheet is 1 to %1 across and 1 to %2 down")
                                          .arg(QString::number(maxAcross), QString::number(maxDown)));
                // A negative left marks the sheet for the layout step after the loop.
                sheet.left = sheet.top = -1;  // placed within the margins once the page is known
            } else {
                bad(path, lineNo, QStringLiteral("labels are \"5160\" or \"across x down\""));
            }
            // A second "labels" line replaces the first.
            t.labels = sheet;
        } else if (key == QLatin1String("subreport")) {
            t.subreports << subreport(w, path, lineNo);
        } else if (key == QLatin1String("total")) {
            // total: ParOut = Par1 + Par2 + ... + Par9
            FieldTotal total;
            // Word 0 is the name and word 1 must be "="; from word 2 on, even positions are fields
            // and odd positions must be "+". "ParOut = Par1 + Par2" gives fields Par1 and Par2.
            if (w.size() >= 3 && w.at(1) == QLatin1String("=")) {
                total.name = w.first();
                for (int i = 2; i < w.size(); ++i) {
                    // A "+" where a field belongs, or anything else where a "+" belongs, empties
                    // the list so the check below refuses the line.
                    if ((i % 2 == 1) != (w.at(i) == QLatin1String("+"))) {
                        total.fields.clear();
                        break;
                    }
                    if (i % 2 == 0) total.fields << w.at(i);
                }
            }
            // An even count of words means the line ends in "+" ("A = B +"). The plus signs need
            // blanks around them: "Par1+Par2" is one word and is taken as one field of that name.
            if (total.fields.isEmpty() || w.size() % 2 == 0)
                bad(path, lineNo, QStringLiteral("a total is written \"Name = Field + Field + ...\""));
            t.totals << total;
        } else {
            bad(path, lineNo, QStringLiteral("unknown setting \"%1\"").arg(key));
        }
    }
    if (t.source.isEmpty()) bad(path, 1, QStringLiteral("the header names no source"));
    // The line count stands for the end of the file in the message.
    if (!anyBand) bad(path, lines.size(), QStringLiteral("the file has no band ([report], [label], ...)"));
    if (t.labels && t.label.trimmed().isEmpty())
        bad(path, lines.size(), QStringLiteral("a label sheet needs a [label] band"));
    // The page size, orientation and margins used are those in force after the whole header,
    // whatever order its lines came in.
    if (t.labels && t.labels->left < 0) {
        // across x down: the labels share the page within its margins.
        const QSizeF page = QPageSize(t.pageSize).size(QPageSize::Inch);
        const QSizeF size = t.orientation == QPageLayout::Landscape ? page.transposed() : page;
        LabelSheet& s = *t.labels;
        s.left = t.margins.left();
        s.top = t.margins.top();
        // On a Letter portrait page (8.5 x 11 inches) with 0.5-inch margins and "3 x 10", the
        // pitch is (8.5 - 1) / 3 = 2.5 across and (11 - 1) / 10 = 1.0 down.
        s.pitchX = (size.width() - t.margins.left() - t.margins.right()) / s.across;
        s.pitchY = (size.height() - t.margins.top() - t.margins.bottom()) / s.down;
        // Each label fills its whole cell, with no gap between labels.
        s.width = s.pitchX;
        s.height = s.pitchY;
    }
    return t;
}

}  // namespace quillmere
