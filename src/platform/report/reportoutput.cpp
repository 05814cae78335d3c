#include "reportoutput.h"

#include "bodypieces.h"
#include "platform/help.h"
#include "platform/services.h"
#include "platform/wholefile.h"
#include "previewmodule.h"
#include "reporterror.h"
#include "reporttemplate.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLibrary>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>


namespace quillmere {

namespace {

// Pages are laid out at a fixed 96 units to the inch, whatever the screen, and scaled
// to the printer or PDF writer when painted.
constexpr double kDpi = 96.0;

QPaintDevice* layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// The font a report's text is laid out in, where its HTML names no other.
QFont bodyFont()
{
    QFont font;
    font.setPointSizeF(10);
    return font;
}

// A document laid out once: its device, font, width and page height (none: one long page) are
// set before its content, since every one of them set afterwards lays the whole content out again.
// A document to be changed before its layout (`adjust`) is read without a page size, which Qt
// takes for "not laid out", and given its page once changed.
std::unique_ptr<QTextDocument> makeDocument(const QString& html, double width, double pageHeight = -1,
                                            const std::function<void(QTextDocument&)>& adjust = {})
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);  // its changes (spacers, labels cut short) are never undone
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setDocumentMargin(0);
    doc->setDefaultFont(bodyFont());
    if (!adjust) {
        doc->setPageSize(QSizeF(width, pageHeight));
        doc->setHtml(html);
        return doc;
    }
    doc->setPageSize(QSizeF(0, 0));
    doc->setHtml(html);
    adjust(*doc);
    doc->setPageSize(QSizeF(width, pageHeight));
    return doc;
}

QString withPageNumbers(QString html, int page, int pages)
{
    html.replace(ReportOutput::kPageMark, QString::number(page));
    html.replace(ReportOutput::kPagesMark, QString::number(pages));
    return html;
}

void drawDocument(QPainter& painter, QTextDocument& doc, const QRectF& clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
}

ReportPreviewHook& previewHook()
{
    static ReportPreviewHook hook;
    return hook;
}

}  // namespace

// Characters of the private-use area, which no report text holds.
const QString ReportOutput::kPageMark = QString(QChar(0xE000));
const QString ReportOutput::kPagesMark = QString(QChar(0xE001));

struct ReportOutput::Data {
    // Page geometry in layout units.
    QRectF page;
    QRectF content;

    // Flowing pages: the body in one document, or a long body in pieces of a few pages each.
    struct Piece {
        std::unique_ptr<QTextDocument> doc;
        int pages = 0;     // the pages shown: a piece laid out past its cut shows the pages before it
        int textFrom = 0;  // its text, without a repeated table heading and past the cut
        int textTo = -1;
    };
    QString bodyHtml, headerHtml, footerHtml;
    // A band without the page's number, laid out once for every page.
    std::unique_ptr<QTextDocument> header, footer;
    std::vector<Piece> body;
    int bodyPages = 0;
    double headerHeight = 0, footerHeight = 0, bodyHeight = 0;

    // Labels, each laid out to fit its label.
    struct Label {
        std::unique_ptr<QTextDocument> doc;
        double scale = 1;  // its font's size against the template's
        bool cut = false;  // text that did not fit was cut, and the label says so
    };
    QStringList labels;
    std::vector<Label> fitted;
    std::optional<LabelSheet> sheet;
};

namespace {

void setGeometry(ReportOutput::Data& d, const QPageLayout& layout)
{
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QMarginsF m = layout.margins(QPageLayout::Inch);
    d.page = QRectF(0, 0, full.width() * kDpi, full.height() * kDpi);
    d.content = d.page.adjusted(m.left() * kDpi, m.top() * kDpi, -m.right() * kDpi, -m.bottom() * kDpi);
}

QPageLayout fullPage(QPageLayout layout)
{
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// ---- labels ----

// Where a label's text stands on its label: within a small margin of its edges.
QRectF labelInside(const LabelSheet& s, int slot)
{
    const double pad = 0.08 * kDpi;
    const QRectF cell((s.left + (slot % s.across) * s.pitchX) * kDpi, (s.top + (slot / s.across) * s.pitchY) * kDpi,
                      s.width * kDpi, s.height * kDpi);
    return cell.adjusted(pad, pad / 2, -pad, -pad / 2);
}

// A label's text in a smaller font, down to three quarters of the template's (9 points become
// about 7), which still reads well on an envelope or a prize.
constexpr double kSmallestLabelScale = 0.75;
constexpr double kLabelScaleStep = 0.05;

// The text put where a label's line was cut short.
const QString kCutMark = QStringLiteral("\u2026 (cut)");

// A line of a label's text: its place in the document and its length (the label's lines are
// paragraphs, or parts of one between line breaks).
struct LabelLine {
    int start = 0;
    int length = 0;
    bool firstOfBlock = false;
};

std::vector<LabelLine> labelLines(const QTextDocument& doc)
{
    std::vector<LabelLine> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int from = 0;
        for (int i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text.at(i) != QChar::LineSeparator) continue;
            lines.push_back({block.position() + from, i - from, from == 0});
            from = i + 1;
        }
    }
    return lines;
}

// Joins the lines of each paragraph of a label after its first into one run of text, ", " between
// them, empty ones left out: the run wraps at the label's width, and so takes fewer lines.
void joinLabelLines(QTextDocument& doc)
{
    const std::vector<LabelLine> lines = labelLines(doc);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (int i = int(lines.size()) - 1; i > 0; --i) {
        if (lines[i].firstOfBlock || lines[i].length == 0) continue;
        // The line before it with text, within the same paragraph.
        int before = i - 1;
        while (before > 0 && !lines[before].firstOfBlock && lines[before].length == 0) --before;
        if (lines[before].length == 0) continue;
        cursor.setPosition(lines[before].start + lines[before].length);
        cursor.setPosition(lines[i].start, QTextCursor::KeepAnchor);
        if (!lines[before].firstOfBlock) cursor.insertText(QStringLiteral(", "));
    }
    // Empty lines at the end of a paragraph take room for nothing.
    const std::vector<LabelLine> joined = labelLines(doc);
    for (int i = int(joined.size()) - 1; i > 0; --i) {
        const bool lastOfBlock = i + 1 == int(joined.size()) || joined[i + 1].firstOfBlock;
        if (!lastOfBlock || joined[i].firstOfBlock || joined[i].length > 0) continue;
        int from = i;
        while (from - 1 > 0 && !joined[from].firstOfBlock && joined[from - 1].length == 0 && !joined[from - 1].firstOfBlock)
            --from;
        cursor.setPosition(joined[from].start - 1);
        cursor.setPosition(joined[i].start, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

// Lines cut short, each to the characters it keeps, followed by the mark that says so.
void cutLabelLines(QTextDocument& doc, std::vector<std::pair<LabelLine, int>> cuts)
{
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first.start > b.first.start; });
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (const auto& [line, keep] : cuts) {
        cursor.setPosition(line.start + keep);
        cursor.setPosition(line.start + line.length, QTextCursor::KeepAnchor);
        QTextCharFormat mark = cursor.charFormat();
        mark.setFontWeight(QFont::Bold);
        cursor.insertText(kCutMark, mark);
    }
    cursor.endEditBlock();
}

// A label's text laid out to fit inside its label: as the template gives it, else in a smaller
// font, else with its lines joined; else its longest lines cut short, with the mark, so that
// every other line still prints and the label shows that it is not whole.
ReportOutput::Data::Label fitLabel(const QString& html, const QSizeF& inside)
{
    using Label = ReportOutput::Data::Label;
    const auto fits = [&](const QTextDocument& doc, double scale) { return doc.size().height() * scale <= inside.height() + 0.01; };
    for (int step = 0;; ++step) {
        const double scale = std::max(kSmallestLabelScale, 1.0 - step * kLabelScaleStep);
        auto doc = makeDocument(html, inside.width() / scale);
        if (fits(*doc, scale)) return Label{std::move(doc), scale, false};
        if (scale <= kSmallestLabelScale) break;
    }
    const double scale = kSmallestLabelScale;
    const double width = inside.width() / scale;
    if (auto joined = makeDocument(html, width, -1, joinLabelLines); fits(*joined, scale))
        return Label{std::move(joined), scale, false};

    // The longest lines first, each cut as little as fits.
    std::vector<LabelLine> lines = labelLines(*makeDocument(html, width));
    std::stable_sort(lines.begin(), lines.end(), [](const LabelLine& a, const LabelLine& b) { return a.length > b.length; });
    std::vector<std::pair<LabelLine, int>> cuts;
    const auto cutTo = [&](const LabelLine& line, int keep) {
        auto tried = cuts;
        tried.emplace_back(line, keep);
        return makeDocument(html, width, -1, [&](QTextDocument& doc) { cutLabelLines(doc, tried); });
    };
    for (const LabelLine& line : lines) {
        if (line.length == 0) continue;
        if (!fits(*cutTo(line, 0), scale)) {
            cuts.emplace_back(line, 0);
            continue;
        }
        int keep = 0, over = line.length;  // keep fits, over does not
        while (over - keep > 1) {
            const int mid = (keep + over) / 2;
            (fits(*cutTo(line, mid), scale) ? keep : over) = mid;
        }
        // Cut at a space where there is one near, so that no word is left in part.
        const QString text = makeDocument(html, width)->toRawText().mid(line.start, keep + 1);
        const int space = int(text.left(keep + 1).lastIndexOf(QLatin1Char(' ')));
        if (space > keep / 2) keep = space;
        return Label{cutTo(line, keep), scale, true};
    }
    // Not even one line of each: what fits shows, marked.
    return Label{makeDocument(html, width, -1, [&](QTextDocument& doc) { cutLabelLines(doc, cuts); }), scale, true};
}

// ---- rows kept on one page ----

// The anchor that starts rows kept on one page (see the template format in report.h).
const QString kTogetherAnchor = QStringLiteral("together");

// A table row as laid out: the tops and bottoms of its lines, in layout units down the body.
struct RowSpan {
    double top = 0;          // the top of its highest line
    double firstBottom = 0;  // the bottom of the first line that fits lowest among its cells' first lines
    double bottom = 0;       // the bottom of its lowest line
    double height = 0;       // from its highest line to its lowest as they lie on one page
    int firstPage = 0;       // the pages its lines start on
    int lastPage = 0;
    int tallestColumn = 0;   // the cell whose lines reach lowest
    double lowestLine = 0;   // the height of its lowest line
    bool startsGroup = false;
};

// What a row's measure asks of the formats of its cells, read once for each format of the
// document: the cells of a long table share a few.
class CellFormats {
public:
    // Whether the cell's lines have an origin of their own: a padding of its own at the top, or
    // lines not aligned at the top of the row.
    bool ownOrigin(const QTextTableCell& cell)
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

    // Whether a cell whose first block this is starts rows kept on one page: the block holds the anchor.
    bool startsGroup(const QTextBlock& block)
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

    // Whether a cell seen spans rows; the largest padding of its own at the foot of a cell seen.
    bool spansRows = false;
    double bottomPadding = 0;

private:
    QHash<int, bool> own_, anchors_;
};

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

// The lines of a table's row, from their layout.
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

// Keeps the rows of every table of the body from being cut by a page: a table whose very first
// row is marked (a scorecard) is kept whole, starting the next page where a page break would split
// it; a table whose first rows (its heading and first unit) would be split starts the next page;
// every later unit of rows split by a page break, and that fits on a page, moves to the next page
// whole. The tables are taken in order, each read again once those before it have moved.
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

// ---- a long body laid out in pieces ----

using Piece = ReportOutput::Data::Piece;

// A body shorter than `leastToCut` (in characters of HTML) is laid out in one document. A long one is
// laid out in pieces: the first of `firstPiece` characters, the next ones of about so many pages each.
BodyPieceSizes& pieceSizes()
{
    static BodyPieceSizes sizes;
    return sizes;
}
constexpr int kPagesAPiece = 6;

// A long table's column widths as the whole table would have them, so that every piece of it has
// the same columns: the widths its widest rows give it, as shares of the table's width.
QList<QTextLength> columnWidths(const QString& html, const BodyPlan& plan, int t, double width)
{
    const QFontMetricsF metrics(bodyFont(), layoutDevice());
    auto probe = makeDocument(
        WidestRowsHtml(html, plan, t, [&](const QString& text) { return metrics.horizontalAdvance(text); }), width);
    const QList<QTextFrame*> frames = probe->rootFrame()->childFrames();
    auto* table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
    if (!table) return {};
    const double padding = 2 * table->format().cellPadding();
    QList<double> widths(table->columns(), -1);
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (widths[c] >= 0 || cell.columnSpan() != 1 || cell.rowSpan() != 1) continue;
            widths[c] = probe->documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).width() + padding;
        }
    double total = 0;
    for (double w : widths) {
        if (w < 0) return {};  // a column only spanned: leave the widths to Qt
        total += w;
    }
    QList<QTextLength> lengths;
    for (double w : widths) lengths << QTextLength(QTextLength::PercentageLength, 100 * w / total);
    return lengths;
}

struct Cut {
    int mark = 0;
    int page = 0;      // the pages before it, shown from the piece
    int position = 0;  // where it is in the piece's text
};

class BodyLayout {
public:
    BodyLayout(const QString& html, double width, double pageHeight)
        : html_(html), width_(width), pageHeight_(pageHeight)
    {
    }

    std::vector<Piece> layOut()
    {
        std::vector<Piece> pieces;
        if (html_.size() >= pieceSizes().leastToCut) {
            plan_ = PlanBody(html_);
            if (plan_.marks.size() > 2 && layOutPieces(pieces)) return pieces;
            pieces.clear();
        }
        Piece whole;
        whole.doc = makeDocument(html_, width_, pageHeight_);
        finish(*whole.doc);
        whole.pages = whole.doc->pageCount();
        pieces.push_back(std::move(whole));
        return pieces;
    }

private:
    void finish(QTextDocument& doc) const
    {
        keepRowsTogether(doc, pageHeight_);
        doc.pageCount();
    }

    // False when the pieces cannot be matched with the body's markup: the body is then laid out whole.
    bool layOutPieces(std::vector<Piece>& pieces)
    {
        const int n = int(plan_.marks.size());
        int from = 0;
        qsizetype size = pieceSizes().firstPiece;
        for (;;) {
            // Between pieces no layout is under way: the windows are repainted.
            KeepWindowsPainted();
            int to = std::min(n, from + 2);
            while (to < n && plan_.marks.at(to).offset - plan_.marks.at(from).offset < size) ++to;
            const PieceTables tables = TablesOf(plan_, from, to);
            Piece piece;
            if (!layOutPiece(piece, from, to, tables)) return false;
            if (to == n) {
                piece.pages = piece.doc->pageCount();
                pieces.push_back(std::move(piece));
                return true;
            }
            const std::optional<Cut> cut = findCut(*piece.doc, from, to, tables);
            if (!cut) {
                if (piece.doc->pageCount() > 2) return false;
                size *= 2;  // too short a piece to cut: a longer one
                continue;
            }
            piece.pages = cut->page;
            piece.textTo = cut->position;
            pieces.push_back(std::move(piece));
            // So many pages, and a little over: the rows past the last whole page are laid out again.
            size = qsizetype(double(plan_.marks.at(cut->mark).offset - plan_.marks.at(from).offset) / cut->page *
                             (kPagesAPiece + 0.25));
            size = std::max<qsizetype>(size, 1);
            from = cut->mark;
        }
    }

    bool layOutPiece(Piece& piece, int from, int to, const PieceTables& tables)
    {
        bool matched = true;
        piece.doc = makeDocument(PieceHtml(html_, plan_, from, to), width_, pageHeight_, [&](QTextDocument& doc) {
            const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
            matched = frames.size() == tables.end - tables.first;
            for (int t = tables.first; matched && t < tables.end; ++t) {
                auto* table = qobject_cast<QTextTable*>(frames.at(t - tables.first));
                matched = table != nullptr;
                if (!table || !plan_.tables.at(t).cutsBetweenRows) continue;
                if (!widths_.contains(t)) widths_.insert(t, columnWidths(html_, plan_, t, width_));
                const QList<QTextLength> widths = widths_.value(t);
                if (widths.size() != table->columns()) continue;
                QTextTableFormat format = table->format();
                format.setColumnWidthConstraints(widths);
                table->setFormat(format);
            }
        });
        if (!matched) return false;
        finish(*piece.doc);
        // A table continued from the piece before: its heading was shown there.
        const BodyMark& first = plan_.marks.at(from);
        if (first.row >= 0) {
            auto* table = qobject_cast<QTextTable*>(piece.doc->rootFrame()->childFrames().first());
            const int head = plan_.tables.at(first.table).headRows;
            if (table->rows() <= head) return false;
            piece.textFrom = table->cellAt(head, 0).firstPosition() - 1;
        }
        return true;
    }

    // Where the piece is cut: the first mark that starts a page, all before it on the pages before;
    // the latest such page.
    std::optional<Cut> findCut(QTextDocument& doc, int from, int to, const PieceTables& tables)
    {
        const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        // The foot of what comes before each table of the piece.
        std::vector<double> before;
        double foot = 0;
        for (QTextFrame::iterator it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* frame = it.currentFrame()) {
                before.push_back(foot);
                foot = layout->frameBoundingRect(frame).bottom();
            } else {
                foot = std::max(foot, layout->blockBoundingRect(it.currentBlock()).bottom());
            }
        }
        struct Place {
            double top = 0, before = 0;
            int position = 0;
            bool known = false;
        };
        std::vector<Place> places(size_t(to - from));
        CellFormats formats;
        bool lost = false;
        auto place = [&](int k) -> const Place& {
            Place& p = places[size_t(k - from)];
            if (p.known) return p;
            p.known = true;
            const BodyMark& mark = plan_.marks.at(k);
            const int i = mark.table - tables.first;
            if (i < 0 || i >= frames.size() || size_t(i) >= before.size()) {
                lost = true;
                return p;
            }
            if (mark.row < 0) {
                p.top = layout->frameBoundingRect(frames.at(i)).top();
                p.before = before[size_t(i)];
                p.position = frames.at(i)->firstPosition() - 1;
                return p;
            }
            auto* table = qobject_cast<QTextTable*>(frames.at(i));
            const BodyMark& first = plan_.marks.at(from);
            const int row = first.row >= 0 && first.table == mark.table
                                ? plan_.tables.at(mark.table).headRows + mark.row - first.row
                                : mark.row;
            if (!table || row < 1 || row >= table->rows()) {
                lost = true;
                return p;
            }
            p.top = measureRow(doc, table, row, pageHeight_, formats).top;
            p.before = measureRow(doc, table, row - 1, pageHeight_, formats).bottom;
            p.position = table->cellAt(row, 0).firstPosition() - 1;
            return p;
        };
        auto pageOf = [&](double y) { return int(std::floor(y / pageHeight_ + 1e-9)); };
        int k = to;  // the first mark seen so far on the pages from `page` on
        for (int page = doc.pageCount() - 1; page >= 1; --page) {
            while (k - 1 > from && pageOf(place(k - 1).top) >= page && !lost) --k;
            if (lost) return std::nullopt;
            if (k == to) continue;
            if (place(k).before <= page * pageHeight_ + 0.5) return Cut{k, page, place(k).position};
        }
        return std::nullopt;
    }

    const QString& html_;
    const double width_, pageHeight_;
    BodyPlan plan_;
    QHash<int, QList<QTextLength>> widths_;
};

// A page band (the page header or footer): its height with wide page numbers, so that every page
// has room for its own (0 for none); one that prints no page number is laid out once, in `once`,
// for every page.
double layOutBand(const QString& html, double width, std::unique_ptr<QTextDocument>& once)
{
    if (html.trimmed().isEmpty()) return 0;
    auto band = makeDocument(withPageNumbers(html, 9999, 9999), width);
    const double height = band->size().height();
    if (!html.contains(ReportOutput::kPageMark) && !html.contains(ReportOutput::kPagesMark)) once = std::move(band);
    return height;
}

// A page band painted at `at` on page `page` (from 0) of `pages`.
void drawBand(QPainter& painter, const QPointF& at, const std::unique_ptr<QTextDocument>& once, const QString& html,
              int page, int pages, const QSizeF& size)
{
    const auto numbered = once ? nullptr : makeDocument(withPageNumbers(html, page + 1, pages), size.width());
    painter.save();
    painter.translate(at);
    drawDocument(painter, once ? *once : *numbered, QRectF(QPointF(0, 0), size));
    painter.restore();
}

}  // namespace

ReportOutput::ReportOutput(const QString& title, const QPageLayout& layout, const QString& bodyHtml,
                           const QString& pageHeaderHtml, const QString& pageFooterHtml)
    : title_(title), layout_(fullPage(layout)), d_(std::make_shared<Data>())
{
    setGeometry(*d_, layout_);
    d_->bodyHtml = bodyHtml;
    d_->headerHtml = pageHeaderHtml;
    d_->footerHtml = pageFooterHtml;
    const double width = d_->content.width();
    d_->headerHeight = layOutBand(pageHeaderHtml, width, d_->header);
    d_->footerHeight = layOutBand(pageFooterHtml, width, d_->footer);
    d_->bodyHeight = std::max(kDpi, d_->content.height() - d_->headerHeight - d_->footerHeight);
    // The body laid out to its last page here, rather than when first painted. No event is served
    // within the layout of a document (the layout's own timer would lay it out again from inside its
    // layout); a long body is laid out in pieces, and served between them.
    d_->body = BodyLayout(bodyHtml, width, d_->bodyHeight).layOut();
    for (const Data::Piece& piece : d_->body) d_->bodyPages += piece.pages;
}

ReportOutput::ReportOutput(const QString& title, const QPageLayout& layout, const QStringList& labelsHtml,
                           const LabelSheet& sheet)
    : title_(title), layout_(fullPage(layout)), d_(std::make_shared<Data>())
{
    setGeometry(*d_, layout_);
    d_->labels = labelsHtml;
    d_->sheet = sheet;
    const QSizeF inside = labelInside(sheet, 0).size();
    d_->fitted.reserve(size_t(labelsHtml.size()));
    for (const QString& label : labelsHtml) {
        KeepWindowsPainted();
        d_->fitted.push_back(fitLabel(label, inside));
    }
}

int ReportOutput::cutLabels() const
{
    return int(std::count_if(d_->fitted.begin(), d_->fitted.end(), [](const Data::Label& l) { return l.cut; }));
}

int ReportOutput::pageCount() const
{
    if (d_->sheet) return std::max(1, int((d_->labels.size() + d_->sheet->perPage() - 1) / d_->sheet->perPage()));
    return std::max(1, d_->bodyPages);
}

int ReportOutput::bodyPieces() const
{
    return int(d_->body.size());
}

QString ReportOutput::html() const
{
    return d_->sheet ? d_->labels.join(QLatin1Char('\n')) : d_->bodyHtml;
}

QString ReportOutput::text() const
{
    if (!d_->sheet) {
        // The first page's header (naming the report), then the body.
        QString text;
        if (d_->headerHeight > 0)
            text = makeDocument(withPageNumbers(d_->headerHtml, 1, pageCount()), d_->content.width())->toPlainText() +
                   QLatin1Char('\n');
        for (const Data::Piece& piece : d_->body) {
            const QString all = piece.doc->toPlainText();
            text += all.mid(piece.textFrom, piece.textTo < 0 ? -1 : piece.textTo - piece.textFrom);
        }
        return text;
    }
    QStringList texts;
    for (const Data::Label& label : d_->fitted) texts << label.doc->toPlainText();
    return texts.join(QLatin1Char('\n'));
}

void ReportOutput::paintPage(QPainter& painter, int page) const
{
    const Data& d = *d_;
    if (d.sheet) {
        const LabelSheet& s = *d.sheet;
        const int first = page * s.perPage();
        for (int slot = 0; slot < s.perPage() && first + slot < int(d.fitted.size()); ++slot) {
            const QRectF inside = labelInside(s, slot);
            const Data::Label& label = d.fitted.at(size_t(first + slot));
            const QRectF scaled(QPointF(0, 0), inside.size() / label.scale);
            painter.save();
            painter.translate(inside.topLeft());
            painter.scale(label.scale, label.scale);
            painter.setClipRect(scaled);
            drawDocument(painter, *label.doc, scaled);
            painter.restore();
        }
        return;
    }
    const int pages = pageCount();
    const double width = d.content.width();
    if (d.headerHeight > 0)
        drawBand(painter, d.content.topLeft(), d.header, d.headerHtml, page, pages, QSizeF(width, d.headerHeight));
    // The piece the page is in, and its page there.
    int local = page;
    auto piece = d.body.begin();
    while (std::next(piece) != d.body.end() && local >= piece->pages) local -= (piece++)->pages;
    painter.save();
    painter.translate(d.content.left(), d.content.top() + d.headerHeight);
    // Half a unit short of the page's foot: a table that starts the next page draws its top edge
    // across the line between the pages, which is not this page's to print.
    painter.setClipRect(QRectF(0, 0, width, d.bodyHeight - 0.5));
    painter.translate(0, -local * d.bodyHeight);
    drawDocument(painter, *piece->doc, QRectF(0, local * d.bodyHeight, width, d.bodyHeight));
    painter.restore();
    if (d.footerHeight > 0)
        drawBand(painter, QPointF(d.content.left(), d.content.bottom() - d.footerHeight), d.footer, d.footerHtml, page,
                 pages, QSizeF(width, d.footerHeight));
}

void ReportOutput::paint(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The report \"%1\" cannot be printed or written.").arg(title_));
    const double sx = device.logicalDpiX() / kDpi;
    const double sy = device.logicalDpiY() / kDpi;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        KeepWindowsPainted();
        if (page > 0) device.newPage();
        painter.save();
        painter.scale(sx, sy);
        paintPage(painter, page);
        painter.restore();
    }
    painter.end();
}

void ReportOutput::writePdf(const QString& path) const
{
    // The pages are made in memory, then written whole or not at all (WriteFileWhole): a file of
    // that name stays as it was until the new one is whole and on the disk, and a file that cannot
    // be written is told with the system's reason.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout_);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("Quillmere"));
        paint(writer);
    }
    if (const QString reason = WriteFileWhole(path, pdf.data()); !reason.isEmpty())
        throw ReportError(QObject::tr("The report \"%1\" cannot be saved as \"%2\": %3.")
                              .arg(title_, QDir::toNativeSeparators(path), reason));
}

BodyPieceSizes SetBodyPieceSizes(BodyPieceSizes sizes)
{
    return std::exchange(pieceSizes(), sizes);
}

ReportPreviewHook setReportPreviewHook(ReportPreviewHook hook)
{
    return std::exchange(previewHook(), std::move(hook));
}

namespace {

PreviewFunction& chosenPreview()
{
    static PreviewFunction function = nullptr;
    return function;
}

}  // namespace

void UsePreviewFunction(PreviewFunction function)
{
    chosenPreview() = function;
}

PreviewFunction LoadPreviewModule(const QString& folder, QString& failure)
{
    const QString path = QDir(folder).filePath(QLatin1String(kPreviewModuleFile));
    QLibrary module(path);
    // The module stays loaded once resolved: QLibrary unloads nothing when it goes.
    const auto function = reinterpret_cast<PreviewFunction>(module.resolve(kPreviewFunctionName));
    if (!function) {
        const bool there = QFileInfo::exists(path);
        failure = (there ? QObject::tr("The report cannot be shown: the print preview's file \"%1\" cannot be loaded.")
                         : QObject::tr("The report cannot be shown: the print preview's file \"%1\" is missing."))
                      .arg(QDir::toNativeSeparators(path)) +
                  QObject::tr("\n\nInstall Quillmere again (or build it again with ./run), then show the report again.");
        if (there) failure += QObject::tr("\n\nThe system's reason: %1").arg(module.errorString());
    }
    return function;
}

void ShowReport(const ReportOutput& report, QWidget* parent)
{
    // The report is built: the pointer is normal over the preview (and in any box it shows).
    RestorePointer();
    if (previewHook()) {
        previewHook()(report);
        return;
    }
    // The module beside the program is loaded by the first preview; a preview after one that
    // found no module looks for it again.
    static PreviewFunction fromModule = nullptr;
    QString failure;
    if (!chosenPreview() && !fromModule) fromModule = LoadPreviewModule(QCoreApplication::applicationDirPath(), failure);
    const PreviewFunction show = chosenPreview() ? chosenPreview() : fromModule;
    if (!show) {
        MsgBox(failure, Msg::Critical, report.title());
        return;
    }
    PreviewRequest request;
    request.title = report.title();
    request.layout = report.pageLayout();
    request.parent = parent;
    // F1 in the preview opens the page of the window that asked for the report.
    request.made = [parent](QWidget& preview) {
        if (parent) SetHelpTopic(&preview, HelpTopicOf(parent));
    };
    request.paint = [&report](QPagedPaintDevice& device, QWidget& preview) {
        try {
            // The pages are painted before the preview shows, and again for the printer.
            Hourglass hourglass;
            report.paint(device);
        } catch (const ReportError& e) {
            // A printer or file that cannot be written: say so, rather than close as if printed.
            QMessageBox::critical(&preview, report.title(), e.text());
        }
    };
    request.saveAsPdf = [&report](QWidget& preview) {
        // The report's title names the file; a character a file name cannot hold becomes a dash.
        // The dialog opens in the folder last saved to while the program runs.
        static QString lastFolder;
        QString name = report.title();
        name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
        name += QStringLiteral(".pdf");
        if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) name = QDir(lastFolder).filePath(name);
        const QString file = QFileDialog::getSaveFileName(&preview, QObject::tr("Save as PDF"), name,
                                                          QObject::tr("PDF files (*.pdf)"));
        if (file.isEmpty()) return;
        lastFolder = QFileInfo(file).absolutePath();
        try {
            Hourglass hourglass;
            report.writePdf(file);
        } catch (const ReportError& e) {
            QMessageBox::critical(&preview, report.title(), e.text());
        }
    };
    show(request);
}

}  // namespace quillmere
