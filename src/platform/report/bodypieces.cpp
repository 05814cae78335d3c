/*
 * Scans a report body's HTML with a light tag reader to find where it may be cut: before each
 * top-level table, and before each row after the first of a long table that has no cell spanning
 * rows. PlanBody walks the tags with a stack of open element names and closes the elements HTML
 * closes implicitly. For each top-level table it records the start, start-tag end, head, row
 * offsets and end, and it keeps the marks in offset order. PieceHtml and TablesOf turn a range of
 * marks into a piece's HTML and the tables that piece holds; a piece that starts at a row reopens
 * its table with the start tag and head. WidestRowsHtml builds a probe table from the head and
 * from the rows whose cells hold each column's widest texts, as measured by textWidth.
 */
#include "bodypieces.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace quillmere {

namespace {

// A table of fewer rows than this is never cut between its rows.
constexpr int kLongTableRows = 40;

// A tag as nextTag reads it: its span in the HTML, and its name in lower case.
struct Tag {
    int start = 0;
    int end = 0;  // just after '>'
    QString name;
    bool closing = false;
    bool selfClosing = false;
};

// The next tag from pos on; comments are passed over, a '<' that starts no tag is text.
bool nextTag(const QString& html, int& pos, Tag& tag)
{
    const int n = int(html.size());
    while (pos < n) {
        const int lt = int(html.indexOf(QLatin1Char('<'), pos));
        if (lt < 0) break;
        // A comment with no end runs to the end of the text, so nothing after it is read as a tag.
        if (html.mid(lt, 4) == QLatin1String("<!--")) {
            const int close = int(html.indexOf(QLatin1String("-->"), lt + 4));
            pos = close < 0 ? n : close + 3;
            continue;
        }
        int i = lt + 1;
        const bool closing = i < n && html.at(i) == QLatin1Char('/');
        if (closing) ++i;
        const int nameStart = i;
        while (i < n && html.at(i).isLetterOrNumber()) ++i;
        // A '<' followed by no name, or by a name that starts with a digit, is text, and the
        // search resumes just past it.
        if (i == nameStart || !html.at(nameStart).isLetter()) {
            pos = lt + 1;
            continue;
        }
        QChar quote;
        int j = i;
        // Scans to the '>' that ends the tag, passing over any '>' inside a quoted value; a quote
        // left open takes the rest of the text into the tag.
        for (; j < n; ++j) {
            const QChar c = html.at(j);
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        if (j >= n) break;  // a tag left open at the end: text
        tag.start = lt;
        tag.end = j + 1;
        tag.name = html.mid(nameStart, i - nameStart).toLower();
        tag.closing = closing;
        // A tag such as <br/> counts as self-closing because the character before its '>' is '/'.
        tag.selfClosing = html.at(j - 1) == QLatin1Char('/');
        pos = tag.end;
        return true;
    }
    pos = n;
    return false;
}

// Elements without an end tag: PlanBody pushes none of them on its stack, so a bare <br> does not
// stay open.
bool isVoid(const QString& name)
{
    static const QSet<QString> names{QStringLiteral("br"),   QStringLiteral("img"),   QStringLiteral("hr"),
                                     QStringLiteral("meta"), QStringLiteral("input"), QStringLiteral("col"),
                                     QStringLiteral("link"), QStringLiteral("area"),  QStringLiteral("base"),
                                     QStringLiteral("wbr"),  QStringLiteral("param"), QStringLiteral("source")};
    return names.contains(name);
}

// Matches the word anywhere in the tag's text, its attribute values included.
bool attributeNamed(const QString& html, const Tag& tag, QLatin1String attribute)
{
    return html.mid(tag.start, tag.end - tag.start).contains(attribute, Qt::CaseInsensitive);
}

// The widths of a cell's text as the body's font lays it out: its longest line and its longest
// word (the narrowest the cell's column can be).
struct TextWidth {
    double line = 0;
    double word = 0;
};

// The character an entity stands for; an entity not known here is measured as a wide letter.
QChar entity(QStringView name)
{
    // Numeric entities may be decimal or hex, so "#65" and "#x41" both give 'A'. A zero or
    // unparsable code, or one above 0xFFFF, falls through to the lookup below, which gives 'M'.
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                       : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0xFFFF) return QChar(char16_t(code));
    }
    static const QHash<QString, QChar> named{{QStringLiteral("nbsp"), QChar(0xA0)}, {QStringLiteral("amp"), u'&'},
                                             {QStringLiteral("lt"), u'<'},          {QStringLiteral("gt"), u'>'},
                                             {QStringLiteral("quot"), u'"'},        {QStringLiteral("apos"), u'\''}};
    return named.value(name.toString(), u'M');
}

// Reads the HTML between from and to as text. Tags are skipped, and tags that begin with br or p
// end a line. Entities become their character, and runs of white space become one blank.
TextWidth textWidth(const QString& html, int from, int to, const TextMeasure& measure)
{
    TextWidth width;
    QString line, word;
    int words = 0;  // on the line
    // A line of one word is as wide as the word: measured once.
    auto endWord = [&] {
        if (word.isEmpty()) return;
        const double w = measure(word);
        width.word = std::max(width.word, w);
        if (++words == 1) width.line = std::max(width.line, w);
        word.clear();
    };
    auto endLine = [&] {
        endWord();
        while (line.endsWith(u' ')) line.chop(1);
        if (words > 1) width.line = std::max(width.line, measure(line));
        line.clear();
        words = 0;
    };
    for (int i = from; i < to; ++i) {
        QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            const int close = int(html.indexOf(QLatin1Char('>'), i));
            // A tag cut off by the end of the range ends the reading, so any text after it is not
            // measured.
            if (close < 0 || close >= to) break;
            const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
            if (tag.startsWith(QLatin1String("br")) || tag.startsWith(QLatin1String("p")) ||
                tag.startsWith(QLatin1String("/p")))
                endLine();
            i = close;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const int semi = int(html.indexOf(QLatin1Char(';'), i));
            // An entity is taken only when its ';' lies at most eight characters on and inside the
            // range; otherwise the '&' is measured as itself.
            if (semi > i + 1 && semi - i <= 8 && semi < to) {
                c = entity(QStringView(html).mid(i + 1, semi - i - 1));
                i = semi;
            }
        }
        if (c.isSpace() && c != QChar(0xA0)) {  // runs of blanks are one blank; a no-break space is part of a word
            if (!line.isEmpty() && !line.endsWith(u' ')) line += u' ';
            endWord();
            continue;
        }
        line += c;
        word += c;
    }
    endLine();
    return width;
}

}  // namespace

// The first mark is the body's start (offset 0, no table). Each top-level table adds a mark at its
// '<table', and adds its row marks only when it closes, which keeps the marks in offset order.
BodyPlan PlanBody(const QString& html)
{
    BodyPlan plan;
    plan.marks.append(BodyMark{});
    std::vector<QString> stack;  // the open elements' names
    int current = -1;      // the top-level table being read
    bool spans = false;    // a cell of it spans rows
    // Where the current table's <thead> starts; -1 when none is open.
    int headStart = -1;
    auto top = [&] { return stack.empty() ? QString() : stack.back(); };
    // The open elements below the top-level table, as names.
    auto inTable = [&](std::initializer_list<const char*> path) {
        // The depth must match exactly. stack[0] is the top-level table, so inTable({}) means
        // directly inside it and inTable({"tbody"}) means inside its tbody.
        if (current < 0 || stack.size() != path.size() + 1) return false;
        int i = 1;
        for (const char* name : path)
            if (stack[size_t(i++)] != QLatin1String(name)) return false;
        return true;
    };
    // A long table may also be cut before every row after its first (below the head).
    auto finishTable = [&] {
        BodyTable& t = plan.tables.last();
        // For example, a table with 40 body rows gives 39 row marks, the first numbered headRows +
        // 1. A table with any cell spanning rows gets none.
        t.cutsBetweenRows = !spans && t.rows.size() >= kLongTableRows;
        if (t.cutsBetweenRows)
            for (int i = 1; i < t.rows.size(); ++i) plan.marks.append(BodyMark{t.rows.at(i), current, t.headRows + i});
        current = -1;
    };
    auto pop = [&](int at) {
        const QString name = stack.back();
        stack.pop_back();
        if (current >= 0 && stack.size() == 1 && name == QLatin1String("thead") && headStart >= 0) {
            // Closed by its own end tag or by what follows it.
            QString head = html.mid(headStart, at - headStart);
            // A head closed by a following tag gets an end tag added, so its copy at the top of a
            // piece closes the head.
            if (!head.endsWith(QLatin1String("</thead>"), Qt::CaseInsensitive)) head += QStringLiteral("</thead>");
            plan.tables[current].head = head;
            headStart = -1;
        }
        // Popping the top-level table itself ends it.
        if (current >= 0 && stack.empty()) finishTable();
    };

    int pos = 0;
    Tag tag;
    while (nextTag(html, pos, tag)) {
        const QString& name = tag.name;
        if (tag.closing) {
            // An end tag closes the nearest open element of its name and every element opened
            // inside it; an end tag with no open match is ignored.
            auto it = std::find(stack.rbegin(), stack.rend(), name);
            if (it == stack.rend()) continue;
            const size_t depth = size_t(std::distance(it, stack.rend()));  // the element's depth, from 1
            // At depth 1 the element is the top-level table, so only that table's own end tag sets
            // its end.
            if (current >= 0 && depth == 1) plan.tables[current].end = tag.start;
            while (stack.size() >= depth) pop(stack.size() == depth ? tag.end : tag.start);
            continue;
        }
        // Elements an opening tag closes.
        auto closeWhile = [&](std::initializer_list<const char*> names) {
            while (!stack.empty() && std::any_of(names.begin(), names.end(),
                                                 [&](const char* n) { return top() == QLatin1String(n); }))
                pop(tag.start);
        };
        // Opening tags close what HTML closes implicitly. A row closes the open cells and row, a
        // cell closes the open cell, a section closes the open rows and sections, and p or li
        // closes an open p or li.
        if (name == QLatin1String("tr")) closeWhile({"td", "th", "tr"});
        else if (name == QLatin1String("td") || name == QLatin1String("th")) closeWhile({"td", "th"});
        else if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot"))
            closeWhile({"td", "th", "tr", "thead", "tbody", "tfoot"});
        else if (name == QLatin1String("p") || name == QLatin1String("li")) closeWhile({"p", "li"});

        // Only a table opened with nothing open is top-level; tables inside cells or other
        // elements get no marks.
        if (name == QLatin1String("table") && stack.empty()) {
            BodyTable table;
            table.start = tag.start;
            table.startTagEnd = tag.end;
            plan.tables.append(table);
            current = int(plan.tables.size()) - 1;
            spans = false;
            plan.marks.append(BodyMark{tag.start, current, -1});
        } else if (name == QLatin1String("thead") && inTable({})) {
            headStart = tag.start;
        } else if (name == QLatin1String("tr") && inTable({"thead"})) {
            ++plan.tables[current].headRows;
        } else if (name == QLatin1String("tr") && (inTable({}) || inTable({"tbody"}))) {
            plan.tables[current].rows.append(tag.start);
        } else if ((name == QLatin1String("td") || name == QLatin1String("th")) &&
                   (inTable({"tr"}) || inTable({"tbody", "tr"}) || inTable({"thead", "tr"})) &&
                   attributeNamed(html, tag, QLatin1String("rowspan"))) {
            spans = true;
        }
        if (!tag.selfClosing && !isVoid(name)) stack.push_back(name);
    }
    if (current >= 0) {  // a table left open at the end of the body
        plan.tables[current].end = int(html.size());
        finishTable();
    }
    return plan;
}

// A piece from the mark of row 41 to the mark of row 80 is the table's start tag and head, then
// the markup from row 41's '<tr' up to row 80's, then </table>. A piece that starts before a table
// gets no such prefix.
QString PieceHtml(const QString& html, const BodyPlan& plan, int from, int to)
{
    const BodyMark& first = plan.marks.at(from);
    QString piece;
    if (first.row >= 0) {
        const BodyTable& t = plan.tables.at(first.table);
        piece = html.mid(t.start, t.startTagEnd - t.start) + t.head;
    }
    // A to equal to marks.size() takes the rest of the body, including anything after the last
    // table.
    const int end = to < plan.marks.size() ? plan.marks.at(to).offset : int(html.size());
    piece += html.mid(first.offset, end - first.offset);
    if (to < plan.marks.size() && plan.marks.at(to).row >= 0) piece += QStringLiteral("</table>");
    return piece;
}

// A piece that starts inside a table holds that table first; otherwise its first table is the
// first one starting at or after the piece's start. Its end counts the tables that start before
// the next mark, so a table cut at that mark belongs to this piece.
PieceTables TablesOf(const BodyPlan& plan, int from, int to)
{
    const BodyMark& first = plan.marks.at(from);
    auto startsBefore = [&](int offset) {
        return int(std::partition_point(plan.tables.begin(), plan.tables.end(),
                                        [&](const BodyTable& t) { return t.start < offset; }) -
                   plan.tables.begin());
    };
    PieceTables tables;
    tables.first = first.row >= 0 ? first.table : startsBefore(first.offset);
    tables.end = to < plan.marks.size() ? startsBefore(plan.marks.at(to).offset) : int(plan.tables.size());
    return tables;
}

// Each cell of each body row is measured once. Cells that span columns are pooled, because their
// width cannot be given to one column.
QString WidestRowsHtml(const QString& html, const BodyPlan& plan, int table, const TextMeasure& measure)
{
    const BodyTable& t = plan.tables.at(table);
    // Each row runs to the next row's start; the last row runs to the table's end.
    auto rowEnd = [&](int i) { return i + 1 < t.rows.size() ? t.rows.at(i + 1) : t.end; };
    // The rows that hold, for each column, the two widest lines and the widest word; and the
    // widest line of a cell spanning columns.
    struct Best {
        QVector<QPair<double, int>> lines;  // (width, row), widest first
        QPair<double, int> word{-1, -1};
    };
    QVector<Best> columns;
    Best spanning;
    // Keeps at most two lines, widest first, and the single widest word; a word width of -1 means
    // none has been offered yet.
    auto offer = [](Best& best, const TextWidth& width, int row) {
        best.lines.append({width.line, row});
        std::sort(best.lines.begin(), best.lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (best.lines.size() > 2) best.lines.removeLast();
        if (width.word > best.word.first) best.word = {width.word, row};
    };
    for (int i = 0; i < t.rows.size(); ++i) {
        int pos = t.rows.at(i);
        const int end = rowEnd(i);
        int depth = 0, column = 0, span = 1, cellStart = -1;
        auto endCell = [&](int at) {
            if (cellStart < 0) return;
            const TextWidth width = textWidth(html, cellStart, at, measure);
            if (span == 1) {
                // Column indices advance by each cell's colspan: after a cell with colspan 2 in
                // column 0, the next cell is column 2.
                if (columns.size() <= column) columns.resize(column + 1);
                offer(columns[column], width, i);
            } else {
                offer(spanning, width, i);
            }
            column += span;
            cellStart = -1;
        };
        Tag tag;
        while (nextTag(html, pos, tag) && tag.start < end) {
            // Tags inside a nested table are skipped, so its cells are not counted as this
            // table's.
            if (tag.name == QLatin1String("table")) depth += tag.closing ? -1 : 1;
            if (depth != 0 || (tag.name != QLatin1String("td") && tag.name != QLatin1String("th"))) continue;
            // Any td or th tag, opening or closing, ends the cell being read, so a cell without an
            // end tag ends at the next cell or at the row's end.
            endCell(tag.start);
            if (tag.closing) continue;
            cellStart = tag.end;
            span = 1;
            const QString text = html.mid(tag.start, tag.end - tag.start).toLower();
            const int at = int(text.indexOf(QLatin1String("colspan")));
            // The value is the first run of digits after the word, so colspan="3" gives 3; a
            // missing or zero value gives 1.
            if (at >= 0) {
                int k = at + 7;
                while (k < text.size() && !text.at(k).isDigit()) ++k;
                int value = 0;
                while (k < text.size() && text.at(k).isDigit()) value = value * 10 + text.at(k++).digitValue();
                span = std::max(1, value);
            }
        }
        endCell(end);
    }
    QVector<int> rows;
    auto take = [&](const Best& best) {
        for (const auto& line : best.lines) rows.append(line.second);
        if (best.word.second >= 0) rows.append(best.word.second);
    };
    for (const Best& best : columns) take(best);
    // Only the row of the widest cell that spans columns is added.
    if (!spanning.lines.isEmpty()) rows.append(spanning.lines.first().second);
    // Rows stay in table order and appear once each: at most three per column, plus one.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    // The probe keeps the table's start tag and head, so their attributes and heading rows apply
    // as they do in the whole table.
    QString probe = html.mid(t.start, t.startTagEnd - t.start) + t.head;
    for (int i : rows) probe += html.mid(t.rows.at(i), rowEnd(i) - t.rows.at(i));
    return probe + QStringLiteral("</table>");
}

}  // namespace quillmere
