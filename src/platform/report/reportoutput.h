#pragma once
// A report ready to print: its pages laid out from QTextDocuments, painted to a printer,
// a PDF file, or shown in the print preview (with Print and Save as PDF).
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class QWidget;

namespace quillmere {

struct LabelSheet;

class ReportOutput {
public:
    // A report of flowing pages: the body laid out page after page, the page header and
    // footer (HTML in which kPageMark and kPagesMark stand for the page number and count)
    // repeated on every page.
    ReportOutput(const QString& title, const QPageLayout& layout, const QString& bodyHtml,
                 const QString& pageHeaderHtml, const QString& pageFooterHtml);
    // A sheet of labels: one HTML text per label, placed across and down the sheet.
    ReportOutput(const QString& title, const QPageLayout& layout, const QStringList& labelsHtml,
                 const LabelSheet& sheet);

    static const QString kPageMark;
    static const QString kPagesMark;

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    QPageLayout pageLayout() const { return layout_; }
    int pageCount() const;
    // The documents the body was laid out in: one, or the pieces of a long body.
    int bodyPieces() const;
    // Labels whose text did not fit even in the smallest font and was cut short, marked so.
    int cutLabels() const;
    // The report's body as HTML (for labels, every label in turn); as plain text, the first
    // page's header before it.
    QString html() const;
    QString text() const;

    // Paints every page onto a printer or PDF writer (set up for full-page painting).
    void paint(QPagedPaintDevice& device) const;
    // Writes the report as a PDF file; throws ReportError when the file cannot be written.
    void writePdf(const QString& path) const;

    struct Data;  // the laid-out pages

private:
    void paintPage(QPainter& painter, int page) const;
    QString title_;
    QPageLayout layout_;
    std::shared_ptr<Data> d_;
};

// A long body is laid out in pieces of a few pages each (the body of at least `leastToCut`
// characters of HTML, its first piece of `firstPiece` characters, the next ones of about as many
// pages as that took). A test sets small sizes, so that a short body is laid out as a long one is.
struct BodyPieceSizes {
    qsizetype leastToCut = 300000;
    qsizetype firstPiece = 100000;
};
// Sets the sizes for the reports made from now on; returns those set before.
BodyPieceSizes SetBodyPieceSizes(BodyPieceSizes sizes);

// Showing a finished report. The program shows the print preview; a test installs a hook
// that receives the report instead, so that no window opens.
using ReportPreviewHook = std::function<void(const ReportOutput&)>;
// Replaces the preview; returns the previous hook. An empty hook restores the preview window.
ReportPreviewHook setReportPreviewHook(ReportPreviewHook hook);
void ShowReport(const ReportOutput& report, QWidget* parent = nullptr);

}  // namespace quillmere
