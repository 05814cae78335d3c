#include "labelfit.h"

#include "layoutdocument.h"
#include "reporttemplate.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

namespace quillmere {

QRectF labelInside(const LabelSheet& s, int slot)
{
    const double pad = 0.08 * kDpi;
    const QRectF cell((s.left + (slot % s.across) * s.pitchX) * kDpi, (s.top + (slot / s.across) * s.pitchY) * kDpi,
                      s.width * kDpi, s.height * kDpi);
    return cell.adjusted(pad, pad / 2, -pad, -pad / 2);
}

namespace {

// A label's text in a smaller font, down to three quarters of the template's (9 points become
// about 7), which still reads well on an envelope or a prize.
constexpr double kSmallestLabelScale = 0.75;
constexpr double kLabelScaleStep = 0.05;

// The text put where a label's line was cut short.
const QString kCutMark = QStringLiteral("\u2026 (cut)");

// A line of a label's text: its place in the document and its length (the label's lines are
// paragraphs, or parts of one between line breaks).
struct LabelLine {
    int start = 0;
    int length = 0;
    bool firstOfBlock = false;
};

std::vector<LabelLine> labelLines(const QTextDocument& doc)
{
    std::vector<LabelLine> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int from = 0;
        for (int i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text.at(i) != QChar::LineSeparator) continue;
            lines.push_back({block.position() + from, i - from, from == 0});
            from = i + 1;
        }
    }
    return lines;
}

// Joins the lines of each paragraph of a label after its first into one run of text, ", " between
// them, empty ones left out: the run wraps at the label's width, and so takes fewer lines.
void joinLabelLines(QTextDocument& doc)
{
    const std::vector<LabelLine> lines = labelLines(doc);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (int i = int(lines.size()) - 1; i > 0; --i) {
        if (lines[i].firstOfBlock || lines[i].length == 0) continue;
        // The line before it with text, within the same paragraph.
        int before = i - 1;
        while (before > 0 && !lines[before].firstOfBlock && lines[before].length == 0) --before;
        if (lines[before].length == 0) continue;
        cursor.setPosition(lines[before].start + lines[before].length);
        cursor.setPosition(lines[i].start, QTextCursor::KeepAnchor);
        if (!lines[before].firstOfBlock) cursor.insertText(QStringLiteral(", "));
    }
    // Empty lines at the end of a paragraph take room for nothing.
    const std::vector<LabelLine> joined = labelLines(doc);
    for (int i = int(joined.size()) - 1; i > 0; --i) {
        const bool lastOfBlock = i + 1 == int(joined.size()) || joined[i + 1].firstOfBlock;
        if (!lastOfBlock || joined[i].firstOfBlock || joined[i].length > 0) continue;
        int from = i;
        while (from - 1 > 0 && !joined[from].firstOfBlock && joined[from - 1].length == 0 && !joined[from - 1].firstOfBlock)
            --from;
        cursor.setPosition(joined[from].start - 1);
        cursor.setPosition(joined[i].start, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

// Lines cut short, each to the characters it keeps, followed by the mark that says so.
void cutLabelLines(QTextDocument& doc, std::vector<std::pair<LabelLine, int>> cuts)
{
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first.start > b.first.start; });
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (const auto& [line, keep] : cuts) {
        cursor.setPosition(line.start + keep);
        cursor.setPosition(line.start + line.length, QTextCursor::KeepAnchor);
        QTextCharFormat mark = cursor.charFormat();
        mark.setFontWeight(QFont::Bold);
        cursor.insertText(kCutMark, mark);
    }
    cursor.endEditBlock();
}

}  // namespace

FittedLabel fitLabel(const QString& html, const QSizeF& inside)
{
    using Label = FittedLabel;
    const auto fits = [&](const QTextDocument& doc, double scale) { return doc.size().height() * scale <= inside.height() + 0.01; };
    for (int step = 0;; ++step) {
        const double scale = std::max(kSmallestLabelScale, 1.0 - step * kLabelScaleStep);
        auto doc = makeDocument(html, inside.width() / scale);
        if (fits(*doc, scale)) return Label{std::move(doc), scale, false};
        if (scale <= kSmallestLabelScale) break;
    }
    const double scale = kSmallestLabelScale;
    const double width = inside.width() / scale;
    auto joined = makeDocument(html, width, -1, joinLabelLines);
    if (fits(*joined, scale)) return Label{std::move(joined), scale, false};

    // Cut with its lines joined, which holds the most: its longest lines first, each as little as
    // fits, and its first line (the addressee, the prize's place) only once no other line is left
    // to cut. The lines are cut where they stand before they are joined, so that every other line
    // still prints, joined to the cut one as to any other.
    const auto cutDocument = [&](const std::vector<std::pair<LabelLine, int>>& cuts) {
        return makeDocument(html, width, -1, [&](QTextDocument& doc) {
            cutLabelLines(doc, cuts);
            joinLabelLines(doc);
        });
    };
    const auto plain = makeDocument(html, width);
    std::vector<LabelLine> lines = labelLines(*plain);
    if (!lines.empty()) {
        std::stable_sort(lines.begin() + 1, lines.end(),
                         [](const LabelLine& a, const LabelLine& b) { return a.length > b.length; });
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    }
    std::vector<std::pair<LabelLine, int>> cuts;
    const auto cutTo = [&](const LabelLine& line, int keep) {
        auto tried = cuts;
        tried.emplace_back(line, keep);
        return cutDocument(tried);
    };
    const QString text = plain->toRawText();
    for (const LabelLine& line : lines) {
        if (line.length == 0) continue;
        if (!fits(*cutTo(line, 0), scale)) {
            cuts.emplace_back(line, 0);
            continue;
        }
        int keep = 0, over = line.length;  // keep fits, over does not
        while (over - keep > 1) {
            const int mid = (keep + over) / 2;
            (fits(*cutTo(line, mid), scale) ? keep : over) = mid;
        }
        // Cut at a space where there is one near, so that no word is left in part.
        const int space = int(text.mid(line.start, keep + 1).lastIndexOf(QLatin1Char(' ')));
        if (space > keep / 2) keep = space;
        return Label{cutTo(line, keep), scale, true};
    }
    // Not even one line of each: what fits shows, marked.
    return Label{cutDocument(cuts), scale, true};
}

}  // namespace quillmere
