#pragma once
// Rows and groups of rows kept on one page: a page break never cuts a table's row between its lines,
// rows kept together (see the template format in report.h) stay on one page where they fit on one,
// and a report's closing lines never stand alone on its last page. The document's tables are given
// what it takes (a page break before a table, an empty line at the foot of a row) and nothing else
// of them changes; a row or group taller than a page prints over the pages it needs.
#include <QHash>

class QTextBlock;
class QTextDocument;
class QTextTable;
class QTextTableCell;

namespace quillmere {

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
    bool ownOrigin(const QTextTableCell& cell);

    // Whether a cell whose first block this is starts rows kept on one page: the block holds the anchor.
    bool startsGroup(const QTextBlock& block);

    // Whether a cell seen spans rows; the largest padding of its own at the foot of a cell seen.
    bool spansRows = false;
    double bottomPadding = 0;

private:
    QHash<int, bool> own_, anchors_;
};

// The lines of a table's row, from their layout.
RowSpan measureRow(QTextDocument& doc, QTextTable* table, int r, double pageHeight, CellFormats& formats);

// Keeps the rows of every table of the body from being cut by a page: a table whose very first
// row is marked (a scorecard) is kept whole, starting the next page where a page break would split
// it; a table whose first rows (its heading and first unit) would be split starts the next page;
// every later unit of rows split by a page break, and that fits on a page, moves to the next page
// whole. The tables are taken in order, each read again once those before it have moved.
void keepRowsTogether(QTextDocument& doc, double pageHeight);

}  // namespace quillmere
