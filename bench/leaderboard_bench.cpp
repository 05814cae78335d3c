// Times the multi-round net leaderboard: 360 golfers over 4 rounds, from the View (finish
// order, headings, report) to a PDF file, beside Qt laying out and printing the same HTML alone.
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/report/reportoutput.h"
#include "reports/leaderboard.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

using namespace quillmere;

namespace {

const int kGolfers = 360;
const int kRounds = 4;

void fill()
{
    Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES ('Pines', 4)"));
    Database::exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES ('Club Cup', ?)"), {kRounds});
    for (int r = 1; r <= kRounds; ++r)
        Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) "
                                      "VALUES ('Club Cup', ?, 'Pines')"),
                       {r});
    QStringList columns{QStringLiteral("TournamentName"), QStringLiteral("GolfersName"), QStringLiteral("RoundNumber"),
                        QStringLiteral("AdjCourseHandicap"), QStringLiteral("GrossScoreOut"), QStringLiteral("GrossScoreIn"),
                        QStringLiteral("GrossScoreTotal"), QStringLiteral("NetScoreTotal")};
    for (int h = 1; h <= 18; ++h) columns << QStringLiteral("Hole%1Score").arg(h) << QStringLiteral("NetScore%1").arg(h);
    const QString insert = QStringLiteral("INSERT INTO tblRoundScores (%1) VALUES (?%2)")
                               .arg(columns.join(QLatin1Char(',')), QStringLiteral(",?").repeated(columns.size() - 1));
    Transaction t;
    for (int g = 0; g < kGolfers; ++g) {
        const QString name = QStringLiteral("Golfer %1").arg(g + 1, 3, 10, QLatin1Char('0'));
        Database::exec(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName) VALUES ('Club Cup', ?)"), {name});
        const int hdcp = g % 30;
        for (int r = 1; r <= kRounds; ++r) {
            QVariantList values{QStringLiteral("Club Cup"), name, r, hdcp, 0, 0, 0, 0};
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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("pelvor4.mdb"));
    const QString rpt = QStringLiteral("NetInd.rpt");
    if (!QFile::copy(QStringLiteral(QUILLMERE_APP_DIR "/pelvor4.mdb"), db) ||
        !QFile::copy(QStringLiteral(QUILLMERE_APP_DIR "/") + rpt, dir.filePath(rpt))) {
        std::fprintf(stderr, "cannot copy the shipped database and template\n");
        return 1;
    }
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(db);
    fill();

    TournamentContext ctx;
    ctx.AppFolder = dir.path() + QLatin1Char('/');
    ctx.DatabasePath = db;
    ctx.CurrentTournament = QStringLiteral("Club Cup");
    ctx.CurrentRound = kRounds;
    ctx.NumOfRounds = kRounds;
    ctx.TieBreakMethod = QStringLiteral("1 Hole Retrogression");
    ctx.TeamScoringMethod = QStringLiteral("No Team Scoring");
    LeaderboardOptions options;
    options.roundsSoFar = true;

    std::vector<ReportOutput> shown;
    setReportPreviewHook([&](const ReportOutput& out) { shown.push_back(out); });
    Report report;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("board.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("plain.pdf"));

    qint64 best = -1, bestFloor = -1;
    int pages = 0;
    for (int pass = 0; pass < 3; ++pass) {
        shown.clear();
        QElapsedTimer timer;
        timer.start();
        if (!RunLeaderboard(ctx, options, report) || shown.size() != 1) {
            std::fprintf(stderr, "the leaderboard did not run\n");
            return 1;
        }
        shown.front().writePdf(pdf);
        const qint64 run = timer.elapsed();
        pages = shown.front().pageCount();

        // The floor: the same HTML laid out and printed by Qt alone, on the same page.
        const QString html = shown.front().html();
        timer.restart();
        QTextDocument doc;
        doc.setHtml(html);
        QPdfWriter writer(plainPdf);
        writer.setPageLayout(shown.front().pageLayout());
        doc.print(&writer);
        const qint64 floor = timer.elapsed();
        if (best < 0 || run < best) best = run;
        if (bestFloor < 0 || floor < bestFloor) bestFloor = floor;
    }
    std::printf("leaderboard_bench: net leaderboard, %d golfers x %d rounds, %d pages: "
                "view to PDF %lld ms, Qt layout and print of the same HTML %lld ms, ratio %.2f (best of 3)\n",
                kGolfers, kRounds, pages, static_cast<long long>(best), static_cast<long long>(bestFloor),
                bestFloor > 0 ? double(best) / double(bestFloor) : 0.0);
    Database::close();
    return 0;
}
