#pragma once
// Catches the reports that runs show, in place of the print preview, for as long as it lives.
#include "platform/report/report.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

namespace quillmere::test {

class ShownReports {
public:
    ShownReports()
        : previous_(setReportPreviewHook([this](const ReportOutput& out) { shown_.push_back(out); }))
    {
    }
    ~ShownReports() { setReportPreviewHook(previous_); }
    ShownReports(const ShownReports&) = delete;
    ShownReports& operator=(const ShownReports&) = delete;

    bool empty() const { return shown_.empty(); }
    int count() const { return int(shown_.size()); }
    const ReportOutput& last() const { return shown_.back(); }

    // Runs the report (Action = 1) and returns the one report it showed.
    ReportOutput run(Report& report)
    {
        shown_.clear();
        report.Action = 1;
        if (shown_.size() != 1) qFatal("the run did not show one report");
        return shown_.front();
    }

private:
    std::vector<ReportOutput> shown_;
    ReportPreviewHook previous_;
};

// While it lives, a report's body is laid out in pieces, whatever its length, as a long body is:
// the first piece of `firstPiece` characters of HTML, the next ones of a few pages each.
class BodyInPieces {
public:
    explicit BodyInPieces(qsizetype firstPiece) : previous_(SetBodyPieceSizes({1, firstPiece})) {}
    ~BodyInPieces() { SetBodyPieceSizes(previous_); }
    BodyInPieces(const BodyInPieces&) = delete;
    BodyInPieces& operator=(const BodyInPieces&) = delete;

private:
    BodyPieceSizes previous_;
};

// The non-empty lines of a report's text, blanks simplified.
inline QStringList lines(const ReportOutput& out)
{
    QStringList result;
    for (const QString& line : out.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) result << line.simplified();
    return result;
}

// The text of each page of a PDF file, as pdftotext lays it out, or (`raw`) in the order it was
// drawn (empty when it cannot be read).
inline QStringList pdfPages(const QString& pdf, bool raw = false)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {raw ? QStringLiteral("-raw") : QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// A line of a PDF page as pdftotext finds it: its words, and its top and bottom in points
// from the page's top edge.
struct PdfLine {
    QString text;
    double top = 0, bottom = 0;
};

// The lines of each page of a PDF file from the top of the page down (none when it cannot be read).
inline QList<QList<PdfLine>> pdfPageLines(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QList<QList<PdfLine>> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<PdfLine>());
        } else if (xml.name() == QLatin1String("line") && !pages.isEmpty()) {
            PdfLine line;
            line.top = xml.attributes().value(QLatin1String("yMin")).toDouble();
            line.bottom = xml.attributes().value(QLatin1String("yMax")).toDouble();
            pages.last().append(line);
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty() && !pages.last().isEmpty()) {
            QString& text = pages.last().last().text;
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
        }
    }
    for (auto& lines : pages)
        std::stable_sort(lines.begin(), lines.end(), [](const PdfLine& a, const PdfLine& b) { return a.top < b.top; });
    return pages;
}

// The first empty band of a page taller than `most` points between one line and the next, the
// page's last line (its footer) left out: where a page starts with an empty stretch below its
// heading, or a row holds one. A page's body may end above the footer with room to spare.
inline QString emptyBand(const QList<PdfLine>& lines, double most)
{
    double low = -1;
    QString above;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const PdfLine& line = lines.at(i);
        if (low >= 0 && line.top - low > most)
            return QStringLiteral("%1 points empty between \"%2\" and \"%3\"").arg(line.top - low).arg(above, line.text);
        if (line.bottom > low) {
            low = line.bottom;
            above = line.text;
        }
    }
    return {};
}

}  // namespace quillmere::test
