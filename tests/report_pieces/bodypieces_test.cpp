#include "platform/report/bodypieces.h"
#include "platform/report/reportoutput.h"
#include "platform/services.h"
#include "shownreports.h"
#include "testmain.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>
#include <QTimer>
#include <QTextDocument>

using namespace quillmere;
using quillmere::test::BodyInPieces;
using quillmere::test::pdfPages;

namespace {

const QString kHead = QStringLiteral("<thead><tr><th>Pos</th><th>Golfer</th><th>Rd</th><th>Score</th></tr></thead>");

QString row(int i, const QString& name = {})
{
    return QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td><td align=\"center\">1</td>"
                          "<td align=\"center\">%3</td></tr>\n")
        .arg(i)
        .arg(name.isEmpty() ? QStringLiteral("Golfer %1").arg(i, 4, 10, QLatin1Char('0')) : name)
        .arg(60 + i % 20);
}

QString table(int rows, const QString& head = kHead, int from = 1)
{
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\">") + head;
    for (int i = from; i < from + rows; ++i) html += row(i);
    return html + QStringLiteral("</table>");
}

// The marks as "table:row" ("-" for the start of the body, "t" alone before a table).
QStringList marks(const BodyPlan& plan)
{
    QStringList list;
    for (const BodyMark& m : plan.marks)
        list << (m.table < 0 ? QStringLiteral("-")
                 : m.row < 0 ? QString::number(m.table)
                             : QStringLiteral("%1:%2").arg(m.table).arg(m.row));
    return list;
}

// The text of a body as one document: what the report's text must be, however it is laid out.
QString textAsOneDocument(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// A body laid out as one document, as the report lays out a body on a letter page with
// half-inch margins and a footer: 96 units to the inch, a 10-point font, no margin.
std::unique_ptr<QTextDocument> asOneDocument(const QString& body, const QString& footer)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(96 / 0.0254));
        image.setDotsPerMeterY(qRound(96 / 0.0254));
        return image;
    }();
    auto prepare = [&](QTextDocument& doc) {
        doc.documentLayout()->setPaintDevice(&device);
        doc.setDocumentMargin(0);
        QFont font = doc.defaultFont();
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
    };
    QTextDocument foot;
    prepare(foot);
    foot.setTextWidth(7.5 * 96);
    foot.setHtml(footer);
    auto doc = std::make_unique<QTextDocument>();
    prepare(*doc);
    doc->setPageSize(QSizeF(7.5 * 96, 10 * 96 - foot.size().height()));
    doc->setHtml(body);
    return doc;
}

int pagesAsOneDocument(const QString& body, const QString& footer)
{
    return asOneDocument(body, footer)->pageCount();
}

// Where a heading's text starts across the pages of a PDF file, in points from the page's left
// edge: one place when every page has the same columns.
QSet<QString> headingPlaces(const QString& pdf, const QString& heading = QStringLiteral("Score"))
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    QSet<QString> places;
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1<").arg(heading));
    for (auto m = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput())); m.hasNext();)
        places << m.next().captured(1);
    return places;
}

// The first table of a body laid out as one document: where the text of its heading `heading`
// starts, in points from the edge of a page with half-inch margins; and the first "Golfer NNNN"
// of each page, by its number.
struct OneTable {
    double headingAt = -1;
    QVector<int> firstOfPage;
};

OneTable oneTable(QTextDocument& doc, const QString& heading)
{
    OneTable one;
    auto* table = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().value(0));
    if (!table) return one;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double points = 72.0 / 96;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextBlock block = table->cellAt(0, c).firstCursorPosition().block();
        if (block.text() == heading)
            one.headingAt =
                36 + (layout->blockBoundingRect(block).left() + block.layout()->lineAt(0).naturalTextRect().left()) * points;
    }
    static const QRegularExpression golfer(QStringLiteral("^Golfer (\\d{4})$"));
    for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
        const QTextBlock block = table->cellAt(r, 0).firstCursorPosition().block();
        const auto match = golfer.match(block.text());
        if (!match.hasMatch()) continue;
        const int page = int(layout->blockBoundingRect(block).top() / doc.pageSize().height());
        if (page >= one.firstOfPage.size()) {
            one.firstOfPage.resize(page + 1, -1);
            one.firstOfPage[page] = match.captured(1).toInt();
        }
    }
    return one;
}

// Names longer than the one in capitals, and narrower.
const QString kCapitals = QStringLiteral("CHRISTOPHER MONTGOMERY");
const QString kNarrowNames[3] = {QStringLiteral("Lili Fitzwilliam-Ritchie"), QStringLiteral("Jill Tillis-Illingsworth"),
                                 QStringLiteral("Lilli Rillit Fitzwilliams")};

// The row of a long body whose name is the widest, in a late piece.
constexpr int kLongNameRow = 500;

const QPageLayout kLetter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5),
                          QPageLayout::Inch);

// A body printed as a report with a footer on letter pages: the text of each page of its PDF
// file, and the pages the report counts.
struct Printed {
    QStringList pages;
    int count = 0;
};
Printed print(const QString& body)
{
    const ReportOutput out(QStringLiteral("Standings"), kLetter, body, {}, QStringLiteral("<p>Page end</p>"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("standings.pdf"));
    out.writePdf(pdf);
    return {pdfPages(pdf), out.pageCount()};
}

}  // namespace

class BodyPiecesTest : public QObject {
    Q_OBJECT

private slots:
    void whereABodyMayBeCut_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("marks");
        QStringList longTable{QStringLiteral("-"), QStringLiteral("0")};
        for (int r = 2; r < 41; ++r) longTable << QStringLiteral("0:%1").arg(r);
        QTest::newRow("a long table: before it and its rows after the first")
            << QStringLiteral("<h3>Standings</h3>") + table(40) << longTable;
        QTest::newRow("a short table: before it only") << table(39) << QStringList{"-", "0"};
        QTest::newRow("tables one after another")
            << table(3) + QStringLiteral("<p>&nbsp;</p>") + table(3) + QStringLiteral("<p>end</p>")
            << QStringList{"-", "0", "1"};
        QTest::newRow("a cell spanning rows: not between its rows")
            << table(50).replace(QStringLiteral("<td align=\"center\">7</td>"), QStringLiteral("<td rowspan=\"2\">7</td>"))
            << QStringList{"-", "0"};
        QTest::newRow("a table within a cell is not a table of the body")
            << QStringLiteral("<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>")
            << QStringList{"-", "0"};
        QString open = table(41, QString());
        open.remove(QStringLiteral("</td>")).remove(QStringLiteral("</tr>")).remove(QStringLiteral("</table>"));
        QStringList openMarks{QStringLiteral("-"), QStringLiteral("0")};
        for (int r = 1; r < 41; ++r) openMarks << QStringLiteral("0:%1").arg(r);
        QTest::newRow("cells and rows left open, no heading") << open << openMarks;
        QTest::newRow("no table") << QStringLiteral("<p>a</p><!-- <table> --><p>b</p>") << QStringList{"-"};
    }

    void whereABodyMayBeCut()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, marks);
        QCOMPARE(::marks(PlanBody(html)), marks);
    }

    // A piece cut within a table is closed there, and the next one reopens the table with its heading.
    void piecesCutWithinATableRepeatItsHeading()
    {
        const QString html = QStringLiteral("<h3>Standings</h3>") + table(45) + QStringLiteral("<p>End</p>");
        const BodyPlan plan = PlanBody(html);
        int at = -1;
        for (int i = 0; i < plan.marks.size(); ++i)
            if (plan.marks.at(i).row == 11) at = i;
        QVERIFY(at > 0);
        const QString first = PieceHtml(html, plan, 0, at);
        const QString second = PieceHtml(html, plan, at, int(plan.marks.size()));
        QVERIFY(first.startsWith(QStringLiteral("<h3>Standings</h3><table")));
        QVERIFY(first.endsWith(row(10) + QStringLiteral("</table>")));
        QVERIFY(second.startsWith(QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\">") + kHead + row(11)));
        QVERIFY(second.endsWith(QStringLiteral("</table><p>End</p>")));
        QCOMPARE(TablesOf(plan, 0, at).first, 0);
        QCOMPARE(TablesOf(plan, 0, at).end, 1);
        QCOMPARE(TablesOf(plan, at, int(plan.marks.size())).first, 0);
        // Both pieces' text is the body's, the heading once.
        QCOMPARE(textAsOneDocument(first).count(QStringLiteral("Golfer 00")), 10);
        QCOMPARE(textAsOneDocument(second).count(QStringLiteral("Golfer 00")), 35);
    }

    // The column widths every piece of a long table is given come from the rows with the widest
    // texts, measured by their width: a name in capitals is wider than longer names in small letters.
    void widestRowsGiveTheColumns()
    {
        QString html = table(60);
        html.replace(row(37), row(37, QStringLiteral("Bartholomew Featherstonehaugh-Cholmondeley")));
        html.replace(row(52), row(52, QStringLiteral("&nbsp;Zoë&nbsp;Long&nbsp;Unbroken&nbsp;Name")));
        const QFontMetricsF metrics(QFont(QStringLiteral("Liberation Sans"), 10));
        const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
        QString probe = WidestRowsHtml(html, PlanBody(html), 0, width);
        QVERIFY(probe.contains(kHead));
        QVERIFY(probe.contains(QStringLiteral("Featherstonehaugh")));
        QVERIFY(probe.contains(QStringLiteral("Unbroken")));
        QVERIFY(probe.endsWith(QStringLiteral("</table>")));
        QVERIFY(probe.count(QStringLiteral("<tr>")) < 12);

        html = table(60);
        for (int i : {3, 4, 5}) html.replace(row(i), row(i, kNarrowNames[i - 3]));
        html.replace(row(40), row(40, kCapitals));
        QVERIFY(width(kCapitals) > width(kNarrowNames[0]) && kCapitals.size() < kNarrowNames[0].size());
        probe = WidestRowsHtml(html, PlanBody(html), 0, width);
        QVERIFY(probe.contains(kCapitals));
    }

    // A long table whose widest name is not its longest, laid out in pieces, has the columns and the
    // pages of one document: no name wraps that would not, no page holds other rows.
    void aLongTableHasTheColumnsOfOneDocument()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        // The columns of the list of golfers.
        QString body = QStringLiteral("<h3>List of Golfers</h3><table width=\"100%\" cellspacing=\"0\" "
                                      "cellpadding=\"3\" border=\"1\"><thead><tr><th align=\"left\">Golfer</th>"
                                      "<th>Men/Ladies</th><th>Index</th><th>Method</th><th>Hdcp</th><th>Pairing</th>"
                                      "<th>Team</th><th>Cart</th><th>Skins</th></tr></thead>\n");
        const int rows = 1500;
        for (int i = 1; i <= rows; ++i) {
            QString name = QStringLiteral("Golfer %1").arg(i, 4, 10, QLatin1Char('0'));
            if (i % 300 == 0) name = kCapitals;
            if (i >= 3 && i <= 5) name = kNarrowNames[i - 3];
            body += QStringLiteral("<tr><td>%1</td><td align=\"center\">M</td><td align=\"center\">%2.4</td>"
                                   "<td align=\"center\">Index</td><td align=\"center\">%2</td>"
                                   "<td align=\"center\">%3</td><td align=\"center\">%4</td>"
                                   "<td align=\"center\">%5</td><td align=\"center\">Yes</td></tr>\n")
                        .arg(name)
                        .arg(i % 37)
                        .arg(i / 4 + 1)
                        .arg(i / 2 + 1)
                        .arg(i / 3 + 1);
        }
        body += QStringLiteral("</table>");
        QVERIFY(body.size() > 300000);
        const ReportOutput out(QStringLiteral("List of Golfers"), kLetter, body, {},
                               QStringLiteral("<p>Page %1 of %2</p>").arg(ReportOutput::kPageMark, ReportOutput::kPagesMark));
        const auto doc = asOneDocument(body, QStringLiteral("<p>Page 9999 of 9999</p>"));
        const OneTable one = oneTable(*doc, QStringLiteral("Hdcp"));
        QCOMPARE(out.pageCount(), doc->pageCount());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("golfers.pdf"));
        out.writePdf(pdf);
        const QSet<QString> places = headingPlaces(pdf, QStringLiteral("Hdcp"));
        QCOMPARE(places.size(), 1);
        QVERIFY2(qAbs(places.begin()->toDouble() - one.headingAt) < 0.2,
                 qPrintable(QStringLiteral("%1 pt against %2 pt").arg(*places.begin()).arg(one.headingAt)));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), one.firstOfPage.size());
        static const QRegularExpression golfer(QStringLiteral("Golfer (\\d{4})"));
        for (int p = 0; p < pages.size(); ++p)
            QCOMPARE(golfer.match(pages.at(p)).captured(1).toInt(), one.firstOfPage.at(p));
    }

    // A long body is laid out in pieces and prints as one document would: every row once, the
    // heading on every page, the same text and pages; a long table's full pages each as full as
    // the first, its columns in the same places on every page.
    void aLongBodyPrintsAsOneDocument_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("oneTable");
        QString standings = QStringLiteral("<h3>Standings</h3>") + table(600);
        standings.replace(row(kLongNameRow), row(kLongNameRow, QStringLiteral("Bartholomew Featherstonehaugh-Cholmondeley")));
        QTest::newRow("one long table") << standings + QStringLiteral("<p>End of the standings</p>") << 600 << true;
        QString cards;
        for (int c = 0; c < 150; ++c) cards += table(4, kHead, 1 + 4 * c) + QStringLiteral("<p>&nbsp;</p>\n");
        QTest::newRow("many short tables") << cards + QStringLiteral("<p>End of the standings</p>") << 600 << false;
    }

    void aLongBodyPrintsAsOneDocument()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        QFETCH(QString, body);
        QFETCH(int, rows);
        QFETCH(bool, oneTable);
        const BodyInPieces pieces(20000);
        const ReportOutput out(QStringLiteral("Standings"), kLetter, body, {},
                               QStringLiteral("<p>Page %1 of %2</p>").arg(ReportOutput::kPageMark, ReportOutput::kPagesMark));
        QCOMPARE(out.text(), textAsOneDocument(body));
        QCOMPARE(out.pageCount(), pagesAsOneDocument(body, QStringLiteral("<p>Page 9999 of 9999</p>")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("standings.pdf"));
        out.writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), out.pageCount());
        QVector<int> perPage;
        static const QRegularExpression golfer(QStringLiteral("Golfer (\\d{4})"));
        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages.at(p).contains(QStringLiteral("Pos")), qPrintable(QStringLiteral("page %1").arg(p + 1)));
            QVERIFY(pages.at(p).contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
            int count = 0;
            for (auto m = golfer.globalMatch(pages.at(p)); m.hasNext();) {
                if (next == kLongNameRow && oneTable) ++next;  // the row of the long name
                QCOMPARE(m.next().captured(1).toInt(), next);
                ++next;
                ++count;
            }
            perPage << count;
        }
        QCOMPARE(next, rows + 1);
        QVERIFY2(out.bodyPieces() >= 3, qPrintable(QString::number(out.bodyPieces())));
        QVERIFY(pages.last().contains(QStringLiteral("End of the standings")));
        if (!oneTable) return;  // short tables each have columns of their own
        QCOMPARE(headingPlaces(pdf).size(), 1);
        for (int p = 1; p + 1 < perPage.size(); ++p)
            if (!pages.at(p).contains(QStringLiteral("Featherstonehaugh"))) QCOMPARE(perPage.at(p), perPage.at(1));
    }

    // In a long body laid out in pieces, a marked group of rows stays on one page too: no page
    // splits a group, and every row is printed once.
    void groupsStayTogetherInALongBody()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        const BodyInPieces pieces(20000);
        const int groups = 150, rowsEach = 5;
        QString body = QStringLiteral("<h3>Standings</h3><table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                                      "cellpadding=\"1\">") + kHead;
        for (int g = 1; g <= groups; ++g)
            for (int r = 1; r <= rowsEach; ++r)
                body += QStringLiteral("<tr><td align=\"center\">%1</td><td align=\"center\">G%2 row %3</td>"
                                       "<td align=\"center\">%3</td><td align=\"center\">%4</td></tr>\n")
                            .arg(r == 1 ? QStringLiteral("<a name=\"together\">%1</a>").arg(g) : QString())
                            .arg(g, 3, 10, QLatin1Char('0'))
                            .arg(r)
                            .arg(60 + g % 20);
        body += QStringLiteral("</table>");
        const auto [pages, count] = print(body);
        QCOMPARE(pages.size(), count);
        QVERIFY(pages.size() > 2 * 6);  // more than two pieces
        static const QRegularExpression line(QStringLiteral("G(\\d{3}) row (\\d)"));
        int seen = 0;
        for (int p = 0; p < pages.size(); ++p) {
            QVector<int> rows(groups + 1);
            for (auto m = line.globalMatch(pages.at(p)); m.hasNext();) {
                const auto match = m.next();
                ++rows[match.captured(1).toInt()];
                ++seen;
            }
            for (int g = 1; g <= groups; ++g)
                QVERIFY2(rows[g] == 0 || rows[g] == rowsEach,
                         qPrintable(QStringLiteral("group %1 split on page %2").arg(g).arg(p + 1)));
        }
        QCOMPARE(seen, groups * rowsEach);
    }

    // A long body with no place to cut where a page starts (a paragraph of many pages before two
    // short tables) is laid out whole.
    void aBodyThatCannotBeCutIsLaidOutWhole()
    {
        const QString body = QStringLiteral("<p>") + QStringLiteral("word ").repeated(70000) + QStringLiteral("</p>") +
                             table(3) + table(3, kHead, 4);
        QVERIFY(body.size() > 300000);
        const ReportOutput out(QStringLiteral("Words"), kLetter, body, {},
                               QStringLiteral("<p>Page %1 of %2</p>").arg(ReportOutput::kPageMark, ReportOutput::kPagesMark));
        QCOMPARE(out.pageCount(), pagesAsOneDocument(body, QStringLiteral("<p>Page 9999 of 9999</p>")));
        QCOMPARE(out.text(), textAsOneDocument(body));
    }

    // The rows below a row taller than a page lie where no reading of the layout before the rows
    // above it moved can tell: once those have moved, a row of several lines brought to the foot of
    // a page prints whole on the next page, and every line of it prints. A row between the tall one
    // and the rows of several lines is taller by a unit after another, so that one of them comes to
    // every place at the foot of a page.
    void rowsBelowARowTallerThanAPageStayWhole()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        const auto tr = [](const QString& pos, const QString& golfer, const QString& rd = {}, const QString& score = {}) {
            return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n").arg(pos, golfer, rd, score);
        };
        QStringList failures;
        for (int lower = 0; lower < 24; ++lower) {
            QString body = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\">") + kHead;
            // Groups of rows kept together, one of them at the foot of the first page.
            for (int g = 1; g <= 14; ++g)
                for (int r = 1; r <= 4; ++r)
                    body += tr(r == 1 ? QStringLiteral("<a name=\"together\">%1</a>").arg(g) : QString(),
                               QStringLiteral("G%1 row %2").arg(g, 2, 10, QLatin1Char('0')).arg(r), QString::number(r),
                               QStringLiteral("70"));
            QString tall;
            for (int k = 1; k <= 90; ++k) tall += QStringLiteral("Tall line %1<br>").arg(k);
            body += tr({}, tall);
            body += QStringLiteral("<tr><td></td><td style=\"padding-top: %1px\">Lower</td><td></td><td></td></tr>\n").arg(lower);
            for (int k = 1; k <= 40; ++k)
                body += tr(QString::number(k), QStringLiteral("R%1 a<br>R%1 b<br>R%1 c").arg(k, 2, 10, QLatin1Char('0')));
            body += QStringLiteral("</table>");
            const auto printed = print(body);
            const QStringList& pages = printed.pages;
            QCOMPARE(pages.size(), printed.count);
            // The page each text is printed on: "none", or "twice".
            auto pageOf = [&](const QString& text) {
                QString on = QStringLiteral("none");
                for (int p = 0; p < pages.size(); ++p)
                    if (pages.at(p).contains(text)) on = on == QLatin1String("none") ? QString::number(p + 1) : QStringLiteral("twice");
                return on;
            };
            // Each row of several lines, and each group, on one page.
            auto onOnePage = [&](const QString& what, const QStringList& texts) {
                QStringList on;
                for (const QString& text : texts) on << pageOf(text);
                if (on.removeDuplicates(), on.size() != 1 || !on.first().at(0).isDigit())
                    failures << QStringLiteral("%1px lower: %2 on pages %3").arg(lower).arg(what, on.join(QStringLiteral(", ")));
            };
            for (int k = 1; k <= 40; ++k) {
                const QString n = QStringLiteral("R%1").arg(k, 2, 10, QLatin1Char('0'));
                onOnePage(n, {n + QStringLiteral(" a"), n + QStringLiteral(" b"), n + QStringLiteral(" c")});
            }
            for (int g = 1; g <= 14; ++g) {
                QStringList rows;
                for (int r = 1; r <= 4; ++r) rows << QStringLiteral("G%1 row %2").arg(g, 2, 10, QLatin1Char('0')).arg(r);
                onOnePage(QStringLiteral("group %1").arg(g), rows);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // While a long body is laid out under the hourglass, the windows' events are served (between
    // its pieces); a short body is laid out in one go.
    void eventsAreServedWhileALongBodyIsLaidOut()
    {
        for (const int rows : {100, 3000}) {
            Hourglass hourglass;
            bool building = true, servedWhileBuilding = false;
            QTimer::singleShot(0, [&] { servedWhileBuilding = building; });
            {
                const ReportOutput out(QStringLiteral("Standings"), kLetter, table(rows), {}, {});
                building = false;
            }
            QCOMPARE(servedWhileBuilding, rows > 100);
            QCoreApplication::processEvents();
        }
    }
};

QUILLMERE_TEST(BodyPiecesTest)
#include "bodypieces_test.moc"
