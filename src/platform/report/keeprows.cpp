#include "keeprows.h"

#include "layoutdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quillmere {

namespace {

// The anchor that starts rows kept on one page (see the template format in report.h).
const QString kTogetherAnchor = QStringLiteral("together");

}  // namespace

bool CellFormats::ownOrigin(const QTextTableCell& cell)
{
    const int index = cell.tableCellFormatIndex();
    if (const auto it = own_.constFind(index); it != own_.cend()) return *it;
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    const bool own = format.hasProperty(QTextFormat::TableCellTopPadding) ||
                     (format.verticalAlignment() != QTextCharFormat::AlignNormal &&
                      format.verticalAlignment() != QTextCharFormat::AlignTop);
    if (format.hasProperty(QTextFormat::TableCellBottomPadding))
        bottomPadding = std::max(bottomPadding, format.bottomPadding());
    own_.insert(index, own);
    return own;
}

bool CellFormats::startsGroup(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int index = fragment.charFormatIndex();
        auto known = anchors_.constFind(index);
        if (known == anchors_.cend())
            known = anchors_.insert(index, fragment.charFormat().anchorNames().contains(kTogetherAnchor));
        if (*known) return true;
    }
    return false;
}

namespace {

// Where the cell at a row and column of the table starts: there, in a row above (it spans rows) or
// in a column to the left (it spans columns). Told by the cells around it, which the table finds
// at once, where the cell's own row and column are searched for.
enum class CellStart { Here, Above, Left };
CellStart cellStart(QTextTable* table, const QTextTableCell& cell, int r, int c)
{
    if (r > 0 && table->cellAt(r - 1, c) == cell) return CellStart::Above;
    if (c > 0 && table->cellAt(r, c - 1) == cell) return CellStart::Left;
    return CellStart::Here;
}

// Where the cell after the one at a row and column starts, in the document's order (the table's
// end after its last cell).
int nextCellStart(QTextTable* table, int r, int c)
{
    for (int row = r, column = c + 1; row < table->rows(); ++row, column = 0)
        for (; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cellStart(table, cell, row, column) == CellStart::Here) return cell.firstPosition();
        }
    return table->lastPosition() + 1;
}

// The blocks of a cell in order, from its first. A table that holds frames of its own (a table
// within a cell) is read through the cell's frame iterator, which passes over them; any other
// through the document's blocks up to where the next cell starts, which is found at once where
// the iterator searches the table for the cell's end.
class CellBlocks {
public:
    CellBlocks(QTextDocument& doc, QTextTable* table, const QTextTableCell& cell, int r, int c, bool frames)
        : framed_(frames)
    {
        if (framed_) {
            it_ = cell.begin();
            first_ = it_.currentBlock();
            pass();
        } else {
            block_ = first_ = doc.findBlock(cell.firstPosition());
            end_ = nextCellStart(table, r, c);
        }
    }

    // The cell's first block (invalid where the cell starts with a frame).
    QTextBlock first() const { return first_; }
    bool atEnd() const { return framed_ ? it_.atEnd() : !block_.isValid() || block_.position() >= end_; }
    QTextBlock block() const { return framed_ ? it_.currentBlock() : block_; }
    void next()
    {
        if (!framed_) {
            block_ = block_.next();
            return;
        }
        ++it_;
        pass();
    }

private:
    void pass()
    {
        while (!it_.atEnd() && !it_.currentBlock().isValid()) ++it_;
    }

    const bool framed_;
    QTextFrame::iterator it_;
    QTextBlock block_, first_;
    int end_ = 0;
};

}  // namespace

RowSpan measureRow(QTextDocument& doc, QTextTable* table, int r, double pageHeight, CellFormats& formats)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    RowSpan row;
    row.top = row.firstBottom = std::numeric_limits<double>::max();
    row.bottom = std::numeric_limits<double>::lowest();
    row.firstPage = std::numeric_limits<int>::max();
    row.lastPage = std::numeric_limits<int>::min();
    // The cells of a row that keep the table's padding and sit at the top of the row share the
    // origin of their blocks' positions, found once; any other cell's is its own.
    double rowOrigin = std::numeric_limits<double>::quiet_NaN();
    bool startsGroup = false;
    const bool frames = !table->childFrames().isEmpty();
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        const CellStart start = cellStart(table, cell, r, c);
        if (start == CellStart::Above) formats.spansRows = true;
        if (start != CellStart::Here) continue;
        const bool own = formats.ownOrigin(cell);
        double cellOrigin = own ? std::numeric_limits<double>::quiet_NaN() : rowOrigin;
        bool firstLine = true;
        // The cell's lines as they would lie on one page: a page break's jump left out.
        double cellTop = 0, cellHeight = 0, previousBottom = 0;
        int previousPage = 0;
        // The anchor that starts rows kept together is in the cell's first line.
        CellBlocks blocks(doc, table, cell, r, c, frames);
        if (!startsGroup) startsGroup = formats.startsGroup(blocks.first());
        for (; !blocks.atEnd(); blocks.next()) {
            const QTextBlock block = blocks.block();
            const QTextLayout* lines = block.layout();
            if (std::isnan(cellOrigin)) {
                cellOrigin = layout->blockBoundingRect(block).top() - lines->boundingRect().top() -
                             lines->position().y();
                if (!own) rowOrigin = cellOrigin;
            }
            const double origin = cellOrigin + lines->position().y();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const double top = origin + line.y(), bottom = top + line.height();
                const int page = int(std::floor(top / pageHeight));
                if (firstLine) {
                    cellTop = top;
                    cellHeight = line.height();
                } else {
                    cellHeight += (page == previousPage ? bottom - previousBottom : line.height());
                }
                previousBottom = bottom;
                previousPage = page;
                row.top = std::min(row.top, top);
                if (firstLine) row.firstBottom = std::min(row.firstBottom, bottom);
                firstLine = false;
                if (bottom > row.bottom) {
                    row.bottom = bottom;
                    row.tallestColumn = c;
                    row.lowestLine = line.height();
                }
                row.firstPage = std::min(row.firstPage, page);
                row.lastPage = std::max(row.lastPage, page);
            }
        }
        if (!firstLine) row.height = std::max(row.height, cellTop - row.top + cellHeight);
    }
    if (row.bottom < row.top) return RowSpan{};  // a row without lines: nothing to keep
    // A cell that starts lower than the highest (a line moved on by a page break) counted from
    // the highest: the row's height as it lies on one page is never more than its span.
    row.height = std::min(row.height, row.bottom - row.top);
    row.startsGroup = startsGroup;
    return row;
}

namespace {

// Where a row stands: the top of the first line of its first cell that starts in it (NaN for a
// row whose every cell starts above it).
double rowOrigin(QTextDocument& doc, QTextTable* table, int r)
{
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (cellStart(table, cell, r, c) == CellStart::Here)
            return doc.documentLayout()->blockBoundingRect(doc.findBlock(cell.firstPosition())).top();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The rows of a table as laid out, measured once and then read again after each change of the
// layout: a row whose lines all lie on one page, well above its foot, both before and after the
// change, and that the change did not touch, has only moved; its lines keep their places within
// it, so that where it stands now is all that is read. Every other row (one given a spacer, one
// that crossed or now comes near a page's foot, every row of a table with a cell spanning rows) is
// measured again line by line.
class TableRows {
public:
    TableRows(QTextDocument& doc, QTextTable* table, double pageHeight)
        : doc_(doc), table_(table), pageHeight_(pageHeight)
    {
    }

    const std::vector<RowSpan>& rows() const { return rows_; }

    // Measures every row, or reads the rows again after the layout changed: `touched` are the
    // rows whose cells changed, `foot` the band above a page's foot where the layout may move a
    // row's lines.
    void read(const std::vector<int>& touched, double foot)
    {
        const int n = table_->rows();
        const bool again = int(rows_.size()) == n && !formats_.spansRows;
        std::vector<char> changed(size_t(n), 0);
        for (int r : touched)
            if (r >= 0 && r < n) changed[size_t(r)] = 1;
        std::vector<RowSpan> rows(static_cast<size_t>(n));
        std::vector<double> origins(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            origins[size_t(r)] = rowOrigin(doc_, table_, r);
            const RowSpan& was = again ? rows_[size_t(r)] : rows[size_t(r)];
            const double moved = again ? origins[size_t(r)] - origins_[size_t(r)] : 0;
            const bool keeps = again && !changed[size_t(r)] && !std::isnan(moved) && was.bottom > was.top &&
                               was.firstPage == was.lastPage && onePage(was.top, was.bottom, was, foot) &&
                               onePage(was.top + moved, was.bottom + moved, was, foot);
            if (keeps) {
                RowSpan row = was;
                row.top += moved;
                row.firstBottom += moved;
                row.bottom += moved;
                row.firstPage = row.lastPage = int(std::floor(row.top / pageHeight_));
                rows[size_t(r)] = row;
            } else {
                rows[size_t(r)] = measureRow(doc_, table_, r, pageHeight_, formats_);
            }
        }
        rows_ = std::move(rows);
        origins_ = std::move(origins);
    }

private:
    // Whether the lines from `top` to `bottom` lie on one page, clear of the band at its foot
    // (with a cell's own padding, and a line's height more) in which the layout moves a line on to
    // the next page.
    bool onePage(double top, double bottom, const RowSpan& row, double foot) const
    {
        const double end = (std::floor(top / pageHeight_) + 1) * pageHeight_;
        return bottom + foot + formats_.bottomPadding + row.lowestLine + 1 <= end;
    }

    QTextDocument& doc_;
    QTextTable* table_;
    const double pageHeight_;
    CellFormats formats_;
    std::vector<RowSpan> rows_;
    std::vector<double> origins_;
};

// The rows a page break does not split, from each row that starts such a unit to its last row
// (-1 for a row inside a unit): rows marked as kept together run from a marked row to the next
// or the table's end; every other row is a unit of its own, so that a row of several lines is
// never cut between them.
std::vector<int> unitEnds(const std::vector<RowSpan>& rows, int first)
{
    const int n = int(rows.size());
    std::vector<int> ends(n, -1);
    int start = -1;
    bool marked = false;
    for (int r = first; r < n; ++r) {
        if (!rows[r].startsGroup && marked) continue;
        if (start >= 0) ends[start] = r - 1;
        start = r;
        marked = marked || rows[r].startsGroup;
    }
    if (start >= 0) ends[start] = n - 1;
    return ends;
}

bool isSplit(const std::vector<RowSpan>& rows, int from, int to)
{
    int lo = rows[from].firstPage, hi = rows[from].lastPage;
    for (int k = from + 1; k <= to; ++k) lo = std::min(lo, rows[k].firstPage), hi = std::max(hi, rows[k].lastPage);
    return lo != hi;
}

// Where the table's lines stand on a page: the first line of a row continued on a new page (below
// the repeated heading), and the band at the foot of a page that a line must stay above. Both as
// the layout places a cell's lines: the table's margin, border and padding, its cell spacing and
// border, the cell's padding, and the heading's rows.
struct TableBand {
    double continued = 0;
    double foot = 0;
    double gap = 0;  // from one row's lowest line to the next row's highest
};

TableBand bandOf(const std::vector<RowSpan>& rows, int first, const QTextTableFormat& format)
{
    TableBand band;
    const double frame = format.topMargin() + format.border() + format.padding();
    const double cell = format.cellSpacing() + format.border() + format.cellPadding();
    band.continued = frame + cell + (first > 0 && first < int(rows.size()) ? rows[first].top - rows[0].top : 0);
    band.foot = frame + cell;
    band.gap = 2 * format.cellPadding() + 2 * format.border() + format.cellSpacing();
    return band;
}

// Rows kept together that would not fit on a page (under the repeated heading) are not kept
// together: each of their rows is then a unit of its own, which a page break still does not cut.
void unitsThatFit(std::vector<int>& ends, const std::vector<RowSpan>& rows, const TableBand& band, double pageHeight)
{
    for (int r = 0; r < int(ends.size()); ++r) {
        if (ends[r] <= r) continue;
        double height = 0;
        for (int k = r; k <= ends[r]; ++k) height += rows[k].height + (k > r ? band.gap : 0);
        if (band.continued + height <= pageHeight - band.foot) continue;
        for (int k = ends[r]; k >= r; --k) ends[k] = k;
    }
}

struct Spacer {
    int row;
    int column;
    double height;  // what it adds to the row: an empty line and the margin above it
    double line;    // the empty line's own height
};

// The spacers of one pass over a table, and whether the pass stopped short: below a spacer, at a
// row that crosses a page break (a row taller than a page, or one that could not be moved),
// where the rows after it lie is known only once the table is laid out again with the spacers.
struct SpacerPass {
    std::vector<Spacer> spacers;
    bool stopped = false;
};

// Where a unit of rows of the table (see unitEnds) would be split by a page break although it
// fits on a page, a spacer line at the foot of the row before it, of a height that still fits on
// that page and moves the unit's first row (and so the unit) to the next page. The rows lie where
// the layout put them down to the first spacer; below it the table is laid out again row by row
// with the spacers added so far, the distances between rows and the foot read from the rows as
// laid out where they show them. `tail` is what must stand below the table's last row on its page
// (the report's closing lines): the last unit moves with it.
SpacerPass spacersFor(const std::vector<RowSpan>& rows, int first, const std::vector<int>& unitEnd,
                      const TableBand& given, double pageHeight, double tail)
{
    const int n = int(rows.size());
    // From one row's lowest line to the next row's highest, rows on one page; where a row
    // starts on a continued page.
    std::vector<double> gaps;
    double continued = -1;
    for (int r = first; r + 1 < n; ++r) {
        if (rows[r + 1].firstPage == rows[r].lastPage) gaps.push_back(rows[r + 1].top - rows[r].bottom);
        else if (continued < 0) continued = rows[r + 1].top - rows[r + 1].firstPage * pageHeight;
    }
    if (continued < 0) continued = given.continued;
    double gap = given.gap;
    if (!gaps.empty()) {
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        gap = gaps[gaps.size() / 2];
    }
    // From one row's highest line to the next row's, as they would lie on one page: read from the
    // layout where both lie on one page, else (a row split by a page break, or the next row on the
    // next page) the row's own height and the gap.
    auto pitch = [&](int r) {
        return rows[r + 1].firstPage == rows[r].firstPage && rows[r].lastPage == rows[r].firstPage
                   ? rows[r + 1].top - rows[r].top
                   : rows[r].height + gap;
    };
    // The foot as the table's format gives it, checked against every row moved on by a page
    // break (the last one before it fitted, it did not); else as those rows show it.
    double foot = given.foot;
    double low = std::numeric_limits<double>::lowest(), high = std::numeric_limits<double>::max();
    for (int r = first; r + 1 < n; ++r) {
        if (rows[r + 1].firstPage == rows[r].lastPage || rows[r].firstPage != rows[r].lastPage) continue;
        const double end = (rows[r].lastPage + 1) * pageHeight;
        high = std::min(high, end - rows[r].bottom);
        low = std::max(low, end - (rows[r].top + pitch(r) + rows[r + 1].firstBottom - rows[r + 1].top));
    }
    if ((foot <= low || foot > high) && low < high) foot = (low + high) / 2;
    auto limit = [&](double top) { return (std::floor(top / pageHeight) + 1) * pageHeight - foot; };

    SpacerPass pass;
    double top = rows[first].top;
    for (int r = first + 1; r < n; ++r) {
        const double firstLine = rows[r].firstBottom - rows[r].top;
        double at = rows[r].top;
        double above = rows[r - 1].bottom;  // the foot of the row before: where a spacer below it starts
        if (!pass.spacers.empty()) {
            // Below a spacer, every row as it will lie: the row before on one page, and this one
            // below it. A row before that crosses a page break takes the page feet and repeated
            // headings it crosses: the rows after it are placed once it is laid out again.
            if (top + rows[r - 1].height > limit(top) + 0.5) {
                pass.stopped = true;
                break;
            }
            above = top + rows[r - 1].height;
            at = top + pitch(r - 1);
            const double pageTop = std::floor(at / pageHeight) * pageHeight;
            at = std::max(at, pageTop + continued);
            if (at + firstLine > limit(at)) at = pageTop + pageHeight + continued;
        }
        if (unitEnd[r] >= 0) {
            double height = rows[unitEnd[r]].height;
            for (int k = r; k < unitEnd[r]; ++k) height += pitch(k);
            // The closing lines below the last unit need the page's room, not the table's foot.
            const double below = unitEnd[r] == n - 1 ? tail : 0;
            const double pageEnd = (std::floor(at / pageHeight) + 1) * pageHeight;
            const bool fitsHere = at + height <= limit(at) && at + height + below <= pageEnd;
            const bool fitsAPage = continued + height <= pageHeight - foot && continued + height + below <= pageHeight;
            if (!fitsHere && fitsAPage) {
                // The spacer starts below the row before; it must fit, and push the unit's
                // first line below the foot. It is an empty line at least.
                const double most = limit(at) - above;
                const double least = limit(at) - (at + firstLine);
                const double line = rows[r - 1].lowestLine;
                if (most > line + 1 && least < most) {
                    pass.spacers.push_back({r - 1, rows[r - 1].tallestColumn, std::max(line + 1, (least + most) / 2), line});
                    at = std::floor(at / pageHeight) * pageHeight + pageHeight + continued;
                }
            }
        }
        top = at;
    }
    return pass;
}

// How the layout scales a block's margin: by the resolution of the layout's device against the
// screen's.
double marginScale()
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(layoutDevice());
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(200, -1));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("a"));
    QTextBlockFormat margin;
    margin.setTopMargin(100);
    cursor.insertBlock(margin);
    cursor.insertText(QStringLiteral("b"));
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double gap = layout->blockBoundingRect(doc.lastBlock()).top() - layout->blockBoundingRect(doc.firstBlock()).bottom();
    return gap > 1 ? gap / 100 : 1;
}

// Whether the table starts a page: its first line as high as a table's first line on a page goes.
bool startsAPage(const std::vector<RowSpan>& rows, const TableBand& band, double pageHeight)
{
    return rows[0].top - rows[0].firstPage * pageHeight <= band.foot + 2;
}

// The lines that close the body below its last table (a report's count), which stand on the page
// of the table's last row: their height below that row, and whether they now stand alone on a
// later page.
struct Closing {
    double height = 0;
    bool alone = false;
};

Closing closingOf(QTextDocument& doc, const QTextTable& table, const RowSpan& last, const TableBand& band,
                  double pageHeight, double scale)
{
    Closing closing;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    double bottom = -1, lines = 0, margin = -1;
    for (QTextBlock block = doc.findBlock(table.lastPosition() + 1); block.isValid(); block = block.next()) {
        if (block.position() <= table.lastPosition() || block.text().trimmed().isEmpty()) continue;
        if (margin < 0) margin = block.blockFormat().topMargin() * scale;
        else lines += (block.blockFormat().topMargin() + block.previous().blockFormat().bottomMargin()) * scale;
        bottom = std::max(bottom, layout->blockBoundingRect(block).bottom());
        for (int i = 0; i < block.layout()->lineCount(); ++i) lines += block.layout()->lineAt(i).height();
    }
    if (bottom < 0 || last.bottom <= last.top) return closing;
    auto pageOf = [&](double y) { return int(std::floor((y - 1e-6) / pageHeight)); };
    if (pageOf(bottom) == pageOf(last.bottom)) {
        closing.height = bottom - last.bottom;
        return closing;
    }
    // On a later page: its lines as they would stand below the table's foot and their margin.
    closing.alone = pageOf(bottom) > pageOf(last.bottom);
    closing.height = band.foot + margin + lines;
    return closing;
}

}  // namespace

void keepRowsTogether(QTextDocument& doc, double pageHeight)
{
    // A body with lines after its last table (a report's closing count) is laid out to its end
    // before anything in it changes: the layout of a change made while the rest waits to be laid
    // out leaves those blocks unlaid, so that they would take no room and print on no page. A body
    // that ends with its table is not: that layout would be thrown away by the first change.
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    if (!frames.isEmpty())
        for (QTextBlock block = doc.findBlock(frames.last()->lastPosition() + 1); block.isValid(); block = block.next())
            if (!block.text().trimmed().isEmpty()) {
                doc.pageCount();
                break;
            }
    const double scale = marginScale();
    for (QTextFrame* frame : frames) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->rows() == 0 || table->columns() == 0) continue;
        // A few rounds: each lays the body out again once; the spacers of one round are checked
        // by the next. A pass that stopped at a row crossing pages earns another round.
        const int most = table->rows() + 4;
        TableRows measured(doc, table, pageHeight);
        std::vector<int> touched;  // the rows given a spacer by the round before
        for (int round = 0, rounds = 4; round < rounds && round < most; ++round) {
            QTextTableFormat format = table->format();
            const int n = table->rows();
            const int first = std::min(format.headerRowCount(), n);
            // A line below the table's foot band moves on to the next page: the table's bottom
            // margin, border and padding, its cell spacing, and a cell's border and padding.
            measured.read(touched, format.bottomMargin() + format.border() + format.padding() + format.cellSpacing() +
                                       format.border() + format.cellPadding());
            const std::vector<RowSpan>& rows = measured.rows();
            if (first >= n) break;
            const TableBand band = bandOf(rows, first, format);
            const bool whole = first == 0 && rows[0].startsGroup;
            std::vector<int> ends = unitEnds(rows, first);
            if (!whole) unitsThatFit(ends, rows, band, pageHeight);
            bool anySplit = false;
            for (int r = first; r < n; ++r) anySplit = anySplit || (ends[r] >= 0 && isSplit(rows, r, ends[r]));
            const Closing closing = frame == frames.last() ? closingOf(doc, *table, rows.back(), band, pageHeight, scale)
                                                            : Closing{};
            if (!anySplit && !closing.alone && !(whole && isSplit(rows, 0, n - 1))) break;
            const bool breaks = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            if (!breaks) {
                bool startPage = whole && isSplit(rows, 0, n - 1);
                if (!startPage && isSplit(rows, first, ends[first])) {
                    // The heading and the first unit as they would lie on one page.
                    double height = rows[first].top - rows[0].top;
                    for (int k = first; k <= ends[first]; ++k) height += rows[k].height + (k > first ? band.gap : 0);
                    startPage = band.foot + height <= pageHeight - band.foot && !startsAPage(rows, band, pageHeight);
                }
                if (startPage) {
                    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
                    table->setFormat(format);
                    continue;
                }
            }
            const SpacerPass pass = spacersFor(rows, first, ends, band, pageHeight, closing.height);
            const std::vector<Spacer>& spacers = pass.spacers;
            if (spacers.empty()) break;
            if (pass.stopped) ++rounds;
            touched.clear();
            for (const Spacer& s : spacers) touched.push_back(s.row);
            QTextCursor cursor(&doc);
            cursor.beginEditBlock();
            for (auto s = spacers.rbegin(); s != spacers.rend(); ++s) {
                // An empty line below the cell's last, the margin above it making up the rest: the
                // layout places both as it places any line, so that they are read back as they lie.
                cursor.setPosition(table->cellAt(s->row, s->column).lastCursorPosition().position());
                QTextBlockFormat spacer;
                spacer.setTopMargin(std::max((s->height - s->line) / scale, cursor.blockFormat().bottomMargin()));
                cursor.insertBlock(spacer);
            }
            cursor.endEditBlock();
        }
    }
}

}  // namespace quillmere
