#include "reportoutput.h"

#include "platform/help.h"
#include "platform/services.h"
#include "reporterror.h"
#include "reporttemplate.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>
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

// A document laid out once: its device, font, width and page height (none: one long page) are
// set before its content, since every one of them set afterwards lays the whole content out again.
std::unique_ptr<QTextDocument> makeDocument(const QString& html, double width, double pageHeight = -1)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setDocumentMargin(0);
    QFont font = doc->defaultFont();
    font.setPointSizeF(10);
    doc->setDefaultFont(font);
    doc->setPageSize(QSizeF(width, pageHeight));
    doc->setHtml(html);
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

    // Flowing pages.
    QString bodyHtml, headerHtml, footerHtml;
    std::unique_ptr<QTextDocument> body;
    double headerHeight = 0, footerHeight = 0, bodyHeight = 0;

    // Labels.
    QStringList labels;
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
    // The bands' heights with wide page numbers, so that every page has room for its own.
    if (!pageHeaderHtml.trimmed().isEmpty())
        d_->headerHeight = makeDocument(withPageNumbers(pageHeaderHtml, 9999, 9999), width)->size().height();
    if (!pageFooterHtml.trimmed().isEmpty())
        d_->footerHeight = makeDocument(withPageNumbers(pageFooterHtml, 9999, 9999), width)->size().height();
    d_->bodyHeight = std::max(kDpi, d_->content.height() - d_->headerHeight - d_->footerHeight);
    // The body laid out to its last page here, rather than when first painted. No event is served
    // meanwhile: the layout's own timer would lay the document out again from inside its layout.
    d_->body = makeDocument(bodyHtml, width, d_->bodyHeight);
    d_->body->pageCount();
}

ReportOutput::ReportOutput(const QString& title, const QPageLayout& layout, const QStringList& labelsHtml,
                           const LabelSheet& sheet)
    : title_(title), layout_(fullPage(layout)), d_(std::make_shared<Data>())
{
    setGeometry(*d_, layout_);
    d_->labels = labelsHtml;
    d_->sheet = sheet;
}

int ReportOutput::pageCount() const
{
    if (d_->sheet) return std::max(1, int((d_->labels.size() + d_->sheet->perPage() - 1) / d_->sheet->perPage()));
    return std::max(1, d_->body->pageCount());
}

QString ReportOutput::html() const
{
    return d_->sheet ? d_->labels.join(QLatin1Char('\n')) : d_->bodyHtml;
}

QString ReportOutput::text() const
{
    if (!d_->sheet) return d_->body->toPlainText();
    QStringList texts;
    for (const QString& label : d_->labels) {
        QTextDocument doc;
        doc.setHtml(label);
        texts << doc.toPlainText();
    }
    return texts.join(QLatin1Char('\n'));
}

void ReportOutput::paintPage(QPainter& painter, int page) const
{
    const Data& d = *d_;
    if (d.sheet) {
        const LabelSheet& s = *d.sheet;
        const double pad = 0.08 * kDpi;
        const int first = page * s.perPage();
        for (int slot = 0; slot < s.perPage() && first + slot < d.labels.size(); ++slot) {
            const QRectF cell((s.left + (slot % s.across) * s.pitchX) * kDpi,
                              (s.top + (slot / s.across) * s.pitchY) * kDpi, s.width * kDpi, s.height * kDpi);
            const QRectF inner = cell.adjusted(pad, pad / 2, -pad, -pad / 2);
            auto doc = makeDocument(d.labels.at(first + slot), inner.width());
            painter.save();
            painter.translate(inner.topLeft());
            painter.setClipRect(QRectF(QPointF(0, 0), inner.size()));
            drawDocument(painter, *doc, QRectF(QPointF(0, 0), inner.size()));
            painter.restore();
        }
        return;
    }
    const int pages = pageCount();
    const double width = d.content.width();
    if (d.headerHeight > 0) {
        auto header = makeDocument(withPageNumbers(d.headerHtml, page + 1, pages), width);
        painter.save();
        painter.translate(d.content.topLeft());
        drawDocument(painter, *header, QRectF(0, 0, width, d.headerHeight));
        painter.restore();
    }
    painter.save();
    painter.translate(d.content.left(), d.content.top() + d.headerHeight);
    painter.setClipRect(QRectF(0, 0, width, d.bodyHeight));
    painter.translate(0, -page * d.bodyHeight);
    drawDocument(painter, *d.body, QRectF(0, page * d.bodyHeight, width, d.bodyHeight));
    painter.restore();
    if (d.footerHeight > 0) {
        auto footer = makeDocument(withPageNumbers(d.footerHtml, page + 1, pages), width);
        painter.save();
        painter.translate(d.content.left(), d.content.bottom() - d.footerHeight);
        drawDocument(painter, *footer, QRectF(0, 0, width, d.footerHeight));
        painter.restore();
    }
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
    QPdfWriter writer(path);
    writer.setPageLayout(layout_);
    writer.setTitle(title_);
    writer.setCreator(QStringLiteral("Quillmere"));
    paint(writer);
}

ReportPreviewHook setReportPreviewHook(ReportPreviewHook hook)
{
    return std::exchange(previewHook(), std::move(hook));
}

void ShowReport(const ReportOutput& report, QWidget* parent)
{
    // The report is built: the pointer is normal over the preview (and in any box it shows).
    RestorePointer();
    if (previewHook()) {
        previewHook()(report);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(report.title());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.title());
    // F1 in the preview opens the page of the window that asked for the report.
    if (parent) SetHelpTopic(&dialog, HelpTopicOf(parent));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &dialog](QPrinter* p) {
        try {
            // The pages are painted before the preview shows, and again for the printer.
            Hourglass hourglass;
            report.paint(*p);
        } catch (const ReportError& e) {
            // A printer or file that cannot be written: say so, rather than close as if printed.
            QMessageBox::critical(&dialog, report.title(), e.text());
        }
    });
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QObject::tr("Save as PDF"));
        QObject::connect(save, &QAction::triggered, &dialog, [&report, &dialog] {
            const QString file = QFileDialog::getSaveFileName(&dialog, QObject::tr("Save as PDF"),
                                                              report.title() + QStringLiteral(".pdf"),
                                                              QObject::tr("PDF files (*.pdf)"));
            if (file.isEmpty()) return;
            try {
                Hourglass hourglass;
                report.writePdf(file);
            } catch (const ReportError& e) {
                QMessageBox::critical(&dialog, report.title(), e.text());
            }
        });
    }
    dialog.exec();
}

}  // namespace quillmere
