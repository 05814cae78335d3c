#pragma once
// The body of a report laid out in pages, and its page bands (the page header and footer). A long
// body is laid out in pieces of a few pages each (bodypieces.h), each a document of its own that
// ends where a page starts, its rows kept on one page (keeprows.h) and its long tables given the
// column widths of the whole table; the windows are repainted between the pieces. A body that
// cannot be cut so is laid out whole.
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace quillmere {

// A document of the body: the whole body, or a piece of a long one.
struct BodyPiece {
    std::unique_ptr<QTextDocument> doc;
    int pages = 0;     // the pages shown: a piece laid out past its cut shows the pages before it
    int textFrom = 0;  // its text, without a repeated table heading and past the cut
    int textTo = -1;
};

// The body laid out in pages of `pageHeight` at `width`, in one document or in pieces.
std::vector<BodyPiece> layOutBody(const QString& html, double width, double pageHeight);

// A page band's HTML with its page number and count (ReportOutput::kPageMark, kPagesMark) filled in.
QString withPageNumbers(QString html, int page, int pages);

// A page band (the page header or footer): its height with wide page numbers, so that every page
// has room for its own (0 for none); one that prints no page number is laid out once, in `once`,
// for every page.
double layOutBand(const QString& html, double width, std::unique_ptr<QTextDocument>& once);

}  // namespace quillmere
