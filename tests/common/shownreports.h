#pragma once
// Catches the reports that runs show, in place of the print preview, for as long as it lives.
#include "platform/report/report.h"

#include <QProcess>
#include <QStringList>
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

// The text of each page of a PDF file, as pdftotext lays it out (empty when it cannot be read).
inline QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace quillmere::test
