#pragma once
// The documents a report is laid out in: at a fixed 96 units to the inch whatever the screen, in
// the report's own font where its HTML names no other, and laid out once. Every document of a
// report (its body, its page bands, its labels) is made here, so that each is measured as it prints.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPaintDevice;
class QTextDocument;

namespace quillmere {

// Pages are laid out at a fixed 96 units to the inch, whatever the screen, and scaled
// to the printer or PDF writer when painted.
constexpr double kDpi = 96.0;

// The device every report document is laid out for, at kDpi.
QPaintDevice* layoutDevice();

// The font a report's text is laid out in, where its HTML names no other.
QFont bodyFont();

// A document laid out once: its device, font, width and page height (none: one long page) are
// set before its content, since every one of them set afterwards lays the whole content out again.
// A document to be changed before its layout (`adjust`) is read without a page size, which Qt
// takes for "not laid out", and given its page once changed.
std::unique_ptr<QTextDocument> makeDocument(const QString& html, double width, double pageHeight = -1,
                                            const std::function<void(QTextDocument&)>& adjust = {});

}  // namespace quillmere
