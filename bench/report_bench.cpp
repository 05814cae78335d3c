// Times one report run: 360 cards of a round, 18 columns, rendered to a PDF file.
// Prints the time of each stage and the page count.
#include "data/database.h"
#include "platform/report/reportengine.h"
#include "platform/report/selection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace quillmere;

namespace {

// The report run by the benchmark. The lines above [page header] give the source table, the sort
// order, the page size and the margins. The bracketed sections hold HTML with {{…}} fields, and
// the row between {{#Rows}} and {{/Rows}} is one card's table row.
const char* const kTemplate = R"(# 360 cards: the golfer, sixteen holes and the total.
source: tblRoundScores
sort: GrossScoreTotal, GolfersName
page: letter landscape
margins: 0.5
[page header]
<p><b>{{TournamentName}}</b>, round {{RoundNumber}}</p>
[report]
<table width="100%" cellspacing="0" cellpadding="1" border="1">
<thead><tr><th>Golfer</th><th>1</th><th>2</th><th>3</th><th>4</th><th>5</th><th>6</th><th>7</th><th>8</th><th>9</th><th>10</th><th>11</th><th>12</th><th>13</th><th>14</th><th>15</th><th>16</th><th>Total</th></tr></thead>
{{#Rows}}<tr><td>{{GolfersName}}</td><td>{{Hole1Score}}</td><td>{{Hole2Score}}</td><td>{{Hole3Score}}</td><td>{{Hole4Score}}</td><td>{{Hole5Score}}</td><td>{{Hole6Score}}</td><td>{{Hole7Score}}</td><td>{{Hole8Score}}</td><td>{{Hole9Score}}</td><td>{{Hole10Score}}</td><td>{{Hole11Score}}</td><td>{{Hole12Score}}</td><td>{{Hole13Score}}</td><td>{{Hole14Score}}</td><td>{{Hole15Score}}</td><td>{{Hole16Score}}</td><td>{{GrossScoreTotal}}</td></tr>
{{/Rows}}
</table>
<p>{{Count}} cards, {{Sum.GrossScoreTotal}} strokes</p>
[page footer]
<p align="center">Page {{Page}} of {{Pages}}</p>
)";

// Fills the copied database with one course, one one-round tournament and its scoring row, then a
// player row and a round-score row for each golfer.
void fill(int golfers)
{
    Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES ('Pines', 4)"));
    Database::exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES ('Club Cup', 1)"));
    Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) "
                                  "VALUES ('Club Cup', 1, 'Pines')"));
    QStringList columns{QStringLiteral("TournamentName"), QStringLiteral("GolfersName"), QStringLiteral("RoundNumber"),
                        QStringLiteral("GrossScoreTotal")};
    // Four fixed columns plus Hole1Score to Hole18Score make 22 columns.
    for (int h = 1; h <= 18; ++h) columns << QStringLiteral("Hole%1Score").arg(h);
    // One "?" plus ",?" repeated 21 times gives 22 placeholders, one for each column, in the same
    // order as the values bound at 59.
    const QString insert = QStringLiteral("INSERT INTO tblRoundScores (%1) VALUES (?%2)")
                               .arg(columns.join(QLatin1Char(',')), QStringLiteral(",?").repeated(columns.size() - 1));
    // All the golfers' inserts share this transaction, which is committed only after the last
    // golfer is written.
    Transaction t;
    for (int g = 0; g < golfers; ++g) {
        // The number is padded to three digits, so g = 0 gives "Golfer 001" and g = 359 gives
        // "Golfer 360". Sorting by name then keeps numeric order.
        const QString name = QStringLiteral("Golfer %1").arg(g + 1, 3, 10, QLatin1Char('0'));
        Database::exec(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName) VALUES ('Club Cup', ?)"), {name});
        // Index 3 is the GrossScoreTotal slot. It holds 0 until the 18 hole scores are summed.
        QVariantList values{QStringLiteral("Club Cup"), name, 1, 0};
        int total = 0;
        for (int h = 1; h <= 18; ++h) {
            // Each score falls between 3 and 6. For g = 0 and h = 1, (0 + 3) % 4 = 3, so the score
            // is 6. For g = 1 and h = 1, (7 + 3) % 4 = 2, so the score is 5.
            const int score = 3 + (g * 7 + h * 3) % 4;
            total += score;
            values << score;
        }
        values[3] = total;
        Database::exec(insert, values);
    }
    t.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    // A platform already set in the environment is kept. Otherwise offscreen is used, so the run
    // needs no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("pelvor4.mdb"));
    // The benchmark writes into a copy inside the temporary folder. If the copy fails, it stops
    // with exit code 1.
    if (!QFile::copy(QStringLiteral(QUILLMERE_SHIPPED_DB), db)) {
        std::fprintf(stderr, "cannot copy the shipped database\n");
        return 1;
    }
    // The copy may keep the source file's permissions, so the owner is given read and write access
    // before the database is opened.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(db);
    fill(360);

    const QString rpt = dir.filePath(QStringLiteral("cards.rpt"));
    QFile file(rpt);
    file.open(QIODevice::WriteOnly);
    // The template goes to a file in the temporary folder, because the request names a report file
    // by its path.
    file.write(kTemplate);
    file.close();

    // A first argument gives where the PDF goes. Without one, the PDF is written in the temporary
    // folder and removed when the folder is.
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("cards.pdf"));
    // The selection keeps only the Club Cup's round 1 cards. The two trailing members are left
    // empty.
    const ReportRequest request{rpt,
                                QStringLiteral("{tblRoundScores.TournamentName} = ") + FormulaText(QStringLiteral("Club Cup")) +
                                    QStringLiteral(" and {tblRoundScores.RoundNumber} = 1"),
                                {}, {}};
    QElapsedTimer timer;
    timer.start();
    const ReportOutput out = RenderReport(request);
    // The render time is read before pageCount and writePdf are called, so the PDF figure printed
    // below also includes pageCount.
    const qint64 rendered = timer.elapsed();
    const int pages = out.pageCount();
    out.writePdf(pdf);
    const qint64 total = timer.elapsed();
    std::printf("report_bench: 360 rows x 18 columns: render %lld ms, PDF %lld ms, total %lld ms, %d pages\n",
                static_cast<long long>(rendered), static_cast<long long>(total - rendered),
                static_cast<long long>(total), pages);
    Database::close();
    return 0;
}
