// Times the leaderboard of golfers over the rounds so far (net, "NetInd.rpt") of a tournament of 4
// rounds, every card scored, from the View (finish order, headings, report) to a PDF file, at 200,
// 400 and 800 golfers. Its floor makes the same queries as plain prepared statements in the same
// transactions, then has Qt lay out the report's HTML at the page size in the pieces the program
// lays a long body out in (a long table's columns as wide as its widest rows make them, measured
// as the program measures them), and paint their pages into the PDF.
#include "data/database.h"
#include "platform/report/bodypieces.h"
#include "platform/report/report.h"
#include "platform/report/reportoutput.h"
#include "reports/finishorder.h"
#include "reports/leaderboard.h"
#include "shell/tournamentcontext.h"
#include "statements.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

const int kRounds = 4;
const int kRepeats = 3;
const QString kTournament = QStringLiteral("Club Cup");
const QString kTemplate = QStringLiteral("NetInd.rpt");
// Where the program cuts a long body into pieces: a body this long (in characters of HTML) or
// longer, the first piece this long, the next ones about this many pages.
constexpr qsizetype kLeastToCut = 300000;
constexpr qsizetype kFirstPiece = 100000;
constexpr int kPagesAPiece = 6;

void exec(const QString& sql)
{
    QSqlQuery q = prepare(sql);
    run(q, {});
}

void fill(int golfers)
{
    Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES ('Pines', 4)"));
    Database::exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES (?, ?)"),
                   {kTournament, kRounds});
    for (int r = 1; r <= kRounds; ++r)
        Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) "
                                      "VALUES (?, ?, 'Pines')"),
                       {kTournament, r});
    QStringList columns{QStringLiteral("TournamentName"), QStringLiteral("GolfersName"), QStringLiteral("RoundNumber"),
                        QStringLiteral("AdjCourseHandicap"), QStringLiteral("GrossScoreOut"), QStringLiteral("GrossScoreIn"),
                        QStringLiteral("GrossScoreTotal"), QStringLiteral("NetScoreTotal")};
    for (int h = 1; h <= 18; ++h) columns << QStringLiteral("Hole%1Score").arg(h) << QStringLiteral("NetScore%1").arg(h);
    const QString insert = QStringLiteral("INSERT INTO tblRoundScores (%1) VALUES (?%2)")
                               .arg(columns.join(QLatin1Char(',')), QStringLiteral(",?").repeated(columns.size() - 1));
    Transaction t;
    for (int g = 0; g < golfers; ++g) {
        const QString name = QStringLiteral("Golfer %1").arg(g + 1, 3, 10, QLatin1Char('0'));
        Database::exec(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName) VALUES (?, ?)"), {kTournament, name});
        const int hdcp = g % 30;
        for (int r = 1; r <= kRounds; ++r) {
            QVariantList values{kTournament, name, r, hdcp, 0, 0, 0, 0};
            int out = 0, in = 0, net = 0;
            for (int h = 1; h <= 18; ++h) {
                const int score = 3 + (g * 7 + h * 3 + r * 5) % 4;
                const int netHole = score - (hdcp >= h ? 1 : 0) - (hdcp >= h + 18 ? 1 : 0);
                (h <= 9 ? out : in) += score;
                net += netHole;
                values << score << netHole;
            }
            values[4] = out;
            values[5] = in;
            values[6] = out + in;
            values[7] = net;
            Database::exec(insert, values);
        }
    }
    t.commit();
}

// The widths of a cell's text in the body's font: its widest line and its widest word. The
// cell's markup is read as text: tags left out (a line break or paragraph ends a line),
// entities as the characters they stand for, runs of blanks as one.
struct CellWidth {
    double line = 0;
    double word = 0;
};

CellWidth cellWidth(QStringView cell, const QFontMetricsF& metrics)
{
    CellWidth width;
    QString line, word;
    int words = 0;
    // A line of one word is as wide as the word.
    auto endWord = [&] {
        if (word.isEmpty()) return;
        const double w = metrics.horizontalAdvance(word);
        width.word = std::max(width.word, w);
        if (++words == 1) width.line = std::max(width.line, w);
        word.clear();
    };
    auto endLine = [&] {
        endWord();
        line = line.trimmed();
        if (words > 1) width.line = std::max(width.line, metrics.horizontalAdvance(line));
        line.clear();
        words = 0;
    };
    for (qsizetype i = 0; i < cell.size(); ++i) {
        QChar c = cell.at(i);
        if (c == u'<') {
            const qsizetype close = cell.indexOf(u'>', i);
            if (close < 0) break;
            const QStringView tag = cell.mid(i + 1, close - i - 1).trimmed();
            if (tag.startsWith(u"br", Qt::CaseInsensitive) || tag.startsWith(u"p", Qt::CaseInsensitive) ||
                tag.startsWith(u"/p", Qt::CaseInsensitive))
                endLine();
            i = close;
            continue;
        }
        if (c == u'&') {
            const qsizetype semi = cell.indexOf(u';', i);
            if (semi > i + 1 && semi - i <= 8) {
                const QStringView name = cell.mid(i + 1, semi - i - 1);
                c = name == u"nbsp" ? QChar(0xA0) : name == u"amp" ? QChar(u'&') : name == u"lt" ? QChar(u'<')
                    : name == u"gt" ? QChar(u'>') : name == u"quot" ? QChar(u'"') : QChar(u'M');
                i = semi;
            }
        }
        if (c.isSpace() && c != QChar(0xA0)) {
            if (!line.isEmpty() && !line.endsWith(u' ')) line += u' ';
            endWord();
            continue;
        }
        line += c;
        word += c;
    }
    endLine();
    return width;
}

// A long table's column widths as the program gives every piece of it: each row's cells
// measured, the rows holding each column's two widest lines and its widest word (and the
// widest line of a cell spanning columns) laid out by Qt under the table's head at the page
// width, and the widths of that table's columns taken as shares of the whole.
QList<QTextLength> columnWidths(const QString& html, const BodyTable& t, double width, const QFont& font,
                                QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    struct Widest {
        std::vector<std::pair<double, int>> lines;  // (width, row), widest first, two at most
        std::pair<double, int> word{-1, -1};
        void offer(const CellWidth& w, int row)
        {
            lines.insert(std::upper_bound(lines.begin(), lines.end(), std::pair(w.line, row),
                                          [](const auto& a, const auto& b) { return a.first > b.first; }),
                         {w.line, row});
            if (lines.size() > 2) lines.pop_back();
            if (w.word > word.first) word = {w.word, row};
        }
    };
    std::vector<Widest> columns;
    Widest spanning;
    const QStringView body(html);
    for (int i = 0; i < t.rows.size(); ++i) {
        const qsizetype end = i + 1 < t.rows.size() ? t.rows.at(i + 1) : t.end;
        const QStringView row = body.first(end);  // the row and what comes before it
        int column = 0;
        qsizetype at = t.rows.at(i);
        for (;;) {
            const qsizetype td = row.indexOf(u"<td", at, Qt::CaseInsensitive);
            const qsizetype th = row.indexOf(u"<th", at, Qt::CaseInsensitive);
            const qsizetype open = td < 0 || (th >= 0 && th < td) ? th : td;
            if (open < 0) break;
            const qsizetype tagEnd = row.indexOf(u'>', open) + 1;
            if (tagEnd <= 0) break;
            qsizetype close = row.indexOf(u"</t", tagEnd, Qt::CaseInsensitive);
            if (close < 0) close = end;
            int span = 1;
            const QStringView tag = body.mid(open, tagEnd - open);
            if (const qsizetype c = tag.indexOf(u"colspan", 0, Qt::CaseInsensitive); c >= 0) {
                qsizetype k = c + 7;
                while (k < tag.size() && !tag.at(k).isDigit()) ++k;
                int value = 0;
                while (k < tag.size() && tag.at(k).isDigit()) value = value * 10 + tag.at(k++).digitValue();
                span = std::max(1, value);
            }
            const CellWidth w = cellWidth(body.mid(tagEnd, close - tagEnd), metrics);
            if (span == 1) {
                if (int(columns.size()) <= column) columns.resize(column + 1);
                columns[column].offer(w, i);
            } else {
                spanning.offer(w, i);
            }
            column += span;
            at = close;
        }
    }
    std::vector<int> rows;
    for (const Widest& c : columns) {
        for (const auto& line : c.lines) rows.push_back(line.second);
        if (c.word.second >= 0) rows.push_back(c.word.second);
    }
    if (!spanning.lines.empty()) rows.push_back(spanning.lines.front().second);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString probe = html.mid(t.start, t.startTagEnd - t.start) + t.head;
    for (int i : rows) {
        const qsizetype end = i + 1 < t.rows.size() ? t.rows.at(i + 1) : t.end;
        probe += QStringView(html).mid(t.rows.at(i), end - t.rows.at(i));
    }
    probe += QStringLiteral("</table>");

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(device);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setPageSize(QSizeF(width, -1));
    doc.setHtml(probe);
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    auto* table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable*>(frames.first());
    if (!table) return {};
    QList<double> widths(table->columns(), -1);
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (widths[c] >= 0 || cell.columnSpan() != 1 || cell.rowSpan() != 1) continue;
            widths[c] = doc.documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).width() +
                        2 * table->format().cellPadding();
        }
    double total = 0;
    for (double w : widths) {
        if (w < 0) return {};
        total += w;
    }
    QList<QTextLength> lengths;
    for (double w : widths) lengths << QTextLength(QTextLength::PercentageLength, 100 * w / total);
    return lengths;
}

struct Measure {
    qint64 operation = -1;
    qint64 floor = -1;
    int pages = 0;
};

class Bench {
public:
    Bench(int golfers, const QTemporaryDir& dir) : golfers_(golfers), dir_(dir)
    {
        ctx_.AppFolder = dir.path() + QLatin1Char('/');
        ctx_.DatabasePath = dir.filePath(QStringLiteral("pelvor4.mdb"));
        ctx_.CurrentTournament = kTournament;
        ctx_.CurrentRound = kRounds;
        ctx_.NumOfRounds = kRounds;
        ctx_.TieBreakMethod = QStringLiteral("1 Hole Retrogression");
        ctx_.TeamScoringMethod = QStringLiteral("No Team Scoring");
        options_.roundsSoFar = true;
    }

    // The View as the reports window runs it, and the report written as a PDF file.
    qint64 operation()
    {
        std::vector<ReportOutput> shown;
        const ReportPreviewHook previous =
            setReportPreviewHook([&](const ReportOutput& out) { shown.push_back(out); });
        QElapsedTimer timer;
        timer.start();
        const bool ran = RunLeaderboard(ctx_, options_, report_);
        if (ran && shown.size() == 1) shown.front().writePdf(dir_.filePath(QStringLiteral("board.pdf")));
        const qint64 elapsed = timer.nsecsElapsed();
        setReportPreviewHook(previous);
        if (!ran || shown.size() != 1) throw DbError(DbError::Other, QStringLiteral("the leaderboard did not run"));
        html_ = shown.front().html();
        layout_ = shown.front().pageLayout();
        pages_ = shown.front().pageCount();
        return elapsed;
    }

    // The same statements as plain prepared statements in the same transactions (the finish
    // order, the headings, the report's source and its rows), then the report's HTML laid out
    // once by Qt at the page size and printed to a PDF file.
    qint64 floor() const
    {
        QElapsedTimer timer;
        timer.start();
        long long checksum = 0;
        {
            exec(QStringLiteral("SAVEPOINT f"));
            exec(QStringLiteral("UPDATE tblRoundScores SET SortOrder = NULL WHERE SortOrder IS NOT NULL"));
            QSqlQuery ranking = prepare(QStringLiteral("SELECT GolfersName FROM qryRounds WHERE TournamentName = ? "
                                                       "AND RoundNumber = ?") +
                                        FinishOrderBy(ctx_.TieBreakMethod, true, false, 1));
            run(ranking, {kTournament, kRounds});
            QVariantList ranked;
            while (ranking.next()) ranked << ranking.value(0);
            ranking.finish();
            QSqlQuery number = prepare(QStringLiteral("UPDATE tblRoundScores SET SortOrder = ? "
                                                      "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"));
            int counter = 0;
            for (const QVariant& name : std::as_const(ranked)) run(number, {++counter, kTournament, kRounds, name});
            exec(QStringLiteral("RELEASE f"));
        }
        {
            exec(QStringLiteral("SAVEPOINT f"));
            QSqlQuery headings = prepare(QStringLiteral("UPDATE tblRoundScores SET ReportType = ?, GolfersIncluded = ? "
                                                        "WHERE TournamentName = ? AND GrossScoreTotal > 0 AND RoundNumber < ?"));
            run(headings, {QStringLiteral("Low Net - Round #4"), QString(), kTournament, kRounds + 1});
            exec(QStringLiteral("RELEASE f"));
        }
        {
            QSqlQuery source = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                                      "AND name = ? COLLATE NOCASE"));
            run(source, {QStringLiteral("qryRounds")});
            checksum += source.next();
            QSqlQuery columns = prepare(QStringLiteral("SELECT * FROM \"qryRounds\" LIMIT 0"));
            run(columns, {});
            const int n = columns.record().count();
            QSqlQuery rows = prepare(QStringLiteral("SELECT * FROM \"qryRounds\" WHERE \"TournamentName\" = ? AND "
                                                    "\"RoundNumber\" < ? AND \"GrossScoreTotal\" > ? "
                                                    "ORDER BY \"GolfersName\", \"RoundNumber\""));
            run(rows, {kTournament, kRounds + 1, 0});
            std::vector<QVariantList> read;
            while (rows.next()) {
                QVariantList row;
                row.reserve(n);
                for (int c = 0; c < n; ++c) row << rows.value(c);
                read.push_back(std::move(row));
            }
            checksum += read.size();
        }
        // The report's page within its margins (the report paints its pages whole, margins
        // included), at 96 units to the inch as the report lays out.
        QPageLayout page = layout_;
        page.setMode(QPageLayout::StandardMode);
        const QRectF content = page.paintRect(QPageLayout::Inch);
        const QSizeF pageSize(content.width() * 96, content.height() * 96);
        // A long body is laid out in pieces as the program lays it out: cut where the body may be
        // cut, the first piece of so many characters, the next ones of about so many pages each
        // (from the pages the whole body has), every piece a document of its own, its long tables
        // given the column widths their widest rows give them; then printed.
        // Laid out, as the report is, for a device of 96 dots to the inch in a font of 10 points.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(96 / 0.0254));
        device.setDotsPerMeterY(qRound(96 / 0.0254));
        QFont font;
        font.setPointSizeF(10);
        const BodyPlan plan = PlanBody(html_);
        struct Piece {
            QString html;
            PieceTables tables;
        };
        std::vector<Piece> pieces;
        const int marks = int(plan.marks.size());
        if (html_.size() < kLeastToCut || marks <= 2) {
            pieces.push_back({html_, {}});
        } else {
            const double perPage = double(html_.size()) / std::max(1, pages_);
            qsizetype size = kFirstPiece;
            for (int from = 0; from < marks;) {
                int to = std::min(marks, from + 2);
                while (to < marks && plan.marks.at(to).offset - plan.marks.at(from).offset < size) ++to;
                pieces.push_back({PieceHtml(html_, plan, from, to), TablesOf(plan, from, to)});
                from = to;
                size = qsizetype(perPage * (kPagesAPiece + 0.25));
            }
        }
        QHash<int, QList<QTextLength>> widths;
        QPdfWriter writer(dir_.filePath(QStringLiteral("floor.pdf")));
        writer.setPageLayout(page);
        QPainter painter(&writer);
        const double scale = writer.resolution() / 96.0;
        bool first = true;
        for (const Piece& piece : pieces) {
            QTextDocument doc;
            doc.documentLayout()->setPaintDevice(&device);
            doc.setDocumentMargin(0);
            doc.setDefaultFont(font);
            // Its tables are given their widths before the page size lays it out.
            doc.setPageSize(QSizeF(0, 0));
            doc.setHtml(piece.html);
            const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
            for (int t = piece.tables.first; t < piece.tables.end && t - piece.tables.first < frames.size(); ++t) {
                auto* table = qobject_cast<QTextTable*>(frames.at(t - piece.tables.first));
                if (!table || !plan.tables.at(t).cutsBetweenRows) continue;
                if (!widths.contains(t))
                    widths.insert(t, columnWidths(html_, plan.tables.at(t), pageSize.width(), font, &device));
                if (widths.value(t).size() != table->columns()) continue;
                QTextTableFormat format = table->format();
                format.setColumnWidthConstraints(widths.value(t));
                table->setFormat(format);
            }
            doc.setPageSize(pageSize);
            const int count = doc.pageCount();
            for (int p = 0; p < count; ++p) {
                if (!first) writer.newPage();
                first = false;
                painter.save();
                painter.scale(scale, scale);
                painter.translate(0, -p * pageSize.height());
                doc.drawContents(&painter, QRectF(QPointF(0, p * pageSize.height()), pageSize));
                painter.restore();
            }
        }
        painter.end();
        if (checksum == 42) std::puts("");  // keeps the reads from being optimised away
        return timer.nsecsElapsed();
    }

    // The best of the runs, operation and floor in turn after one warm-up of each.
    Measure measure()
    {
        Measure m;
        operation();
        floor();
        for (int i = 0; i < Repeats(kRepeats); ++i) {
            const qint64 f = floor();
            const qint64 o = operation();
            if (m.floor < 0 || f < m.floor) m.floor = f;
            if (m.operation < 0 || o < m.operation) m.operation = o;
        }
        m.pages = pages_;
        return m;
    }

    int golfers() const { return golfers_; }

private:
    int golfers_;
    const QTemporaryDir& dir_;
    TournamentContext ctx_;
    LeaderboardOptions options_;
    Report report_;
    QString html_;
    QPageLayout layout_;
    int pages_ = 0;
};

Measure measureAt(int golfers)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("pelvor4.mdb"));
    if (!QFile::copy(QStringLiteral(QUILLMERE_SHIPPED_DB), db) ||
        !QFile::copy(QStringLiteral(QUILLMERE_APP_DIR "/") + kTemplate, dir.filePath(kTemplate)))
        throw DbError(DbError::InvalidPath, QStringLiteral("cannot copy the shipped database and template"));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(db);
    fill(golfers);
    Bench bench(golfers, dir);
    const Measure m = bench.measure();
    Database::close();
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    try {
        // As an entry of the tests: one small run, to show that the benchmark still runs.
        const bool once = Repeats(kRepeats) == 1;
        const int golfers = once ? 40 : 400;
        const Measure at400 = measureAt(golfers);
        std::printf("%d golfers x %d rounds, every card scored, %d pages (best of %d runs)\n", golfers, kRounds,
                    at400.pages, Repeats(kRepeats));
        std::printf("operation: leaderboard View (golfers, net, rounds so far) to a PDF file: %.2f ms\n",
                    at400.operation / 1e6);
        std::printf("floor: the same queries as plain prepared statements in the same transactions, and Qt laying out "
                    "the same HTML at the page size in the program's pieces and writing the PDF: %.2f ms\n",
                    at400.floor / 1e6);
        std::printf("ratio: %.2f\n", double(at400.operation) / double(at400.floor));
        for (const int others : {200, 800}) {
            if (once) break;
            const int golfers = others;
            const Measure m = measureAt(golfers);
            std::printf("%d golfers, %d pages: operation %.2f ms, floor %.2f ms, ratio %.2f; %.2f times the time at 400\n",
                        golfers, m.pages, m.operation / 1e6, m.floor / 1e6, double(m.operation) / double(m.floor),
                        double(m.operation) / double(at400.operation));
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
