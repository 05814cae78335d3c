/*
 * Builds the text documents a report is measured and painted in. A single 1x1 image, set to kDpi
 * and made on the first call, is the layout device for every document, so sizes do not depend on
 * the screen. makeDocument sets the device, a zero margin, the body font and the page size before
 * loading the HTML. With `adjust`, it loads the HTML at a zero page size, lets `adjust` change the
 * document, and only then gives it its real page.
 */
#include "layoutdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

namespace quillmere {

QPaintDevice* layoutDevice()
{
    // Made once, on the first call; every later call returns the same image.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // kDpi is per inch and there are 0.0254 metres to the inch: 96 / 0.0254 ≈ 3779.5, which
        // rounds to 3780 dots per metre.
        const int dotsPerMeter = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont bodyFont()
{
    QFont font;
    font.setPointSizeF(10);
    return font;
}

std::unique_ptr<QTextDocument> makeDocument(const QString& html, double width, double pageHeight,
                                            const std::function<void(QTextDocument&)>& adjust)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);  // its changes (spacers, labels cut short) are never undone
    doc->documentLayout()->setPaintDevice(layoutDevice());
    // With no margin, the page size given below is exactly the width the text may use.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(bodyFont());
    // Without `adjust`, the page size is known up front and the HTML is laid out just once.
    if (!adjust) {
        doc->setPageSize(QSizeF(width, pageHeight));
        doc->setHtml(html);
        return doc;
    }
    doc->setPageSize(QSizeF(0, 0));
    doc->setHtml(html);
    adjust(*doc);
    // The real page is set last, so layout happens only after `adjust` has made its changes.
    doc->setPageSize(QSizeF(width, pageHeight));
    return doc;
}

}  // namespace quillmere
