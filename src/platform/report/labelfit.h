#pragma once
// A label's text fitted to its label on a sheet: every line of it prints, in a smaller font or with
// its lines joined where it needs that; a text too long for the label even so is cut short, no
// more than it must be, and the label says so.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QTextDocument;

namespace quillmere {

struct LabelSheet;

// A label's text laid out for its label.
struct FittedLabel {
    std::unique_ptr<QTextDocument> doc;
    double scale = 1;  // its font's size against the template's
    bool cut = false;  // text that did not fit was cut, and the label says so
};

// Where a label's text stands on its label: within a small margin of its edges.
QRectF labelInside(const LabelSheet& s, int slot);

// A label's text laid out to fit inside its label: as the template gives it, else in a smaller
// font, else with its lines joined; else, its lines still joined, its longest line cut short as
// little as fits, with the mark, so that every other line still prints and the label shows that
// it is not whole. Its first line (the addressee, the prize's place) is cut only when the others,
// cut to the mark, leave it no room.
FittedLabel fitLabel(const QString& html, const QSizeF& inside);

}  // namespace quillmere
