#include "reportoutput.h"

#include "bodylayout.h"
#include "labelfit.h"
#include "layoutdocument.h"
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
#include <QLibrary>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quillmere {

namespace {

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
    using Piece = BodyPiece;
    QString bodyHtml, headerHtml, footerHtml;
    // A band without the page's number, laid out once for every page.
    std::unique_ptr<QTextDocument> header, footer;
    std::vector<Piece> body;
    int bodyPages = 0;
    double headerHeight = 0, footerHeight = 0, bodyHeight = 0;

    // Labels, each laid out to fit its label.
    using Label = FittedLabel;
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
    d_->body = layOutBody(bodyHtml, width, d_->bodyHeight);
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
