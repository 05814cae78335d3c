#pragma once
// A long report body is laid out in pieces of a few pages each rather than as one document: Qt
// lays a long table out in one call that grows faster than the table, and serves no events
// meanwhile. The pieces are cut where the body may be cut without changing what it shows:
// before a table at the top of the body, or before a row of a long such table (the table's
// start tag and heading rows are then repeated at the top of the next piece, as a page
// continuing the table repeats them).
#include <QString>
#include <QVector>
#include <functional>

namespace quillmere {

struct BodyTable {
    int start = 0;        // "<table"
    int startTagEnd = 0;  // just after its start tag
    QString head;         // its <thead>..</thead>, empty when it has none
    int headRows = 0;     // the rows of its head
    QVector<int> rows;    // where each row after the head starts ("<tr")
    int end = 0;          // "</table>", or the end of the body when it is not closed
    bool cutsBetweenRows = false;  // long, with a whole head and no cell spanning rows
};

struct BodyMark {
    int offset = 0;
    int table = -1;  // the table it is in or before; -1 for the start of the body
    int row = -1;    // the table's row (counted from its first head row) it is before; -1: before the table
};

struct BodyPlan {
    QVector<BodyTable> tables;
    QVector<BodyMark> marks;  // in order; the first is the start of the body
};

// Where a body may be cut. Markup it cannot follow (an end tag of an element not open) is passed
// over: whoever lays the pieces out checks each against the tables it should hold, and lays a body
// it cannot match out whole.
BodyPlan PlanBody(const QString& html);

// The piece of the body from mark `from` up to mark `to` (marks.size(): to the end), closed and
// reopened where it is cut inside a table.
QString PieceHtml(const QString& html, const BodyPlan& plan, int from, int to);

// The width of a text on one line in the body's font.
using TextMeasure = std::function<double(const QString& text)>;

// The table's head with the rows whose cells hold the widest texts of each column, measured by
// their width (a name in capitals is wider than a longer one in small letters): laid out alone,
// it gives the column widths the whole table would have.
QString WidestRowsHtml(const QString& html, const BodyPlan& plan, int table, const TextMeasure& measure);

// The tables a piece holds, in order: the first and the one past the last.
struct PieceTables {
    int first = 0;
    int end = 0;
};
PieceTables TablesOf(const BodyPlan& plan, int from, int to);

}  // namespace quillmere
