#include "bodylayout.h"

#include "bodypieces.h"
#include "keeprows.h"
#include "layoutdocument.h"
#include "platform/services.h"
#include "reportoutput.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quillmere {

namespace {

using Piece = BodyPiece;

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

}  // namespace

std::vector<BodyPiece> layOutBody(const QString& html, double width, double pageHeight)
{
    return BodyLayout(html, width, pageHeight).layOut();
}

BodyPieceSizes SetBodyPieceSizes(BodyPieceSizes sizes)
{
    return std::exchange(pieceSizes(), sizes);
}

QString withPageNumbers(QString html, int page, int pages)
{
    html.replace(ReportOutput::kPageMark, QString::number(page));
    html.replace(ReportOutput::kPagesMark, QString::number(pages));
    return html;
}

double layOutBand(const QString& html, double width, std::unique_ptr<QTextDocument>& once)
{
    if (html.trimmed().isEmpty()) return 0;
    auto band = makeDocument(withPageNumbers(html, 9999, 9999), width);
    const double height = band->size().height();
    if (!html.contains(ReportOutput::kPageMark) && !html.contains(ReportOutput::kPagesMark)) once = std::move(band);
    return height;
}

}  // namespace quillmere
