// Export and Import Scorecards over a generated tournament of 360 golfers over 4 rounds,
// each timed beside a floor that makes the same reads and writes as plain prepared
// statements. The import marks every card entered, so every card is looked up and
// written; both sides then run Recalculate Scores, whose own floor is in recalculate_bench.
#include "generated_tournament.h"
#include "exchange/exchange.h"
#include "platform/wholefile.h"
#include "scoring/cards.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

// The number of runs given to Repeats for each best-of comparison.
constexpr int kRepeats = 5;
// The path of the scorecard file, set in main inside its temporary folder.
QString g_path;
// The tournament's scorecard file with every card marked entered, built once before any timing.
QByteArray g_entered;

// The floor's write: the bytes into the file itself and through to the disk, as little as leaves
// them there.
void WriteFile(const QByteArray& bytes)
{
    // Truncates the file, then writes, flushes and fsyncs it. Any short write or failed step
    // throws DbError, so a failed write is never timed as a success.
    QFile out(g_path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush() ||
        ::fsync(out.handle()) != 0)
        throw DbError(DbError::Other, QStringLiteral("cannot write the file"));
}

// The program's own path, what Export Scorecards does once its folder is known: the cards read,
// the file made and written whole (beside the name, through to the disk, then named).
qint64 timeExport()
{
    QElapsedTimer timer;
    timer.start();
    // WriteFileWhole reports success with an empty result. Anything else is thrown as a failure.
    if (!WriteFileWhole(g_path, WriteScorecardFile(ScorecardsOfTournament(Context()))).isEmpty())
        throw DbError(DbError::Other, QStringLiteral("cannot write the file"));
    return timer.nsecsElapsed();
}

qint64 timeExportFloor()
{
    QElapsedTimer timer;
    timer.start();
    QStringList holes;
    for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score").arg(h);
    // Reads the Scramble flag of rounds 1 to kRounds, in round order, for one True or False line
    // per round.
    QSqlQuery flags = prepare(QStringLiteral("SELECT Round, Scramble FROM tblTournamentScoring WHERE TournamentName = ? "
                                             "AND Round BETWEEN 1 AND ? ORDER BY Round"));
    QSqlQuery cards = prepare(QStringLiteral("SELECT GolfersName, Foursome, %1 FROM tblRoundScores WHERE TournamentName = ? "
                                             "AND RoundNumber = ? ORDER BY GolfersName").arg(holes.join(',')));
    QByteArray out = "\"" + kTournament.toLatin1() + "\"\r\n4\r\n";
    run(flags, {kTournament, kRounds});
    while (flags.next()) out += flags.value(1).toInt() ? "\"True\"\r\n" : "\"False\"\r\n";
    for (int r = 1; r <= kRounds; ++r) {
        run(cards, {kTournament, r});
        while (cards.next()) {
            // Each card takes 23 lines: its round, its quoted name, its foursome, two zero lines,
            // then the 18 hole scores at 350. The import floor steps through the file by this
            // count.
            out += QByteArray::number(r) + "\r\n\"" + cards.value(0).toString().toLatin1() + "\"\r\n" +
                   QByteArray::number(cards.value(1).toInt()) + "\r\n0\r\n0\r\n";
            for (int h = 0; h < 18; ++h) out += QByteArray::number(cards.value(2 + h).toInt()) + "\r\n";
        }
    }
    flags.finish();
    cards.finish();
    WriteFile(out);
    return timer.nsecsElapsed();
}

// Throws unless the recalculation ends Done with no failures, so both import timings cover a
// complete recalculation.
void Recalculate()
{
    const RecalcOutcome outcome = RecalculateScores(Context());
    if (outcome.ending != RecalcOutcome::Done || !outcome.work.failures.empty())
        throw DbError(DbError::Other, QStringLiteral("the recalculation did not end well"));
}

qint64 timeImport()
{
    QElapsedTimer timer;
    timer.start();
    // Every card is marked entered, so the import must write all kGolfers times kRounds cards. A
    // lower count throws.
    if (ApplyScorecards(ReadScorecardFile(g_entered)).imported != kGolfers * kRounds)
        throw DbError(DbError::Other, QStringLiteral("not every card was written"));
    Recalculate();
    return timer.nsecsElapsed();
}

qint64 timeImportFloor()
{
    QElapsedTimer timer;
    timer.start();
    // Each line keeps its trailing carriage return after the split. The trimmed() calls below
    // remove it.
    const QList<QByteArray> lines = g_entered.split('\n');
    QStringList sets;
    for (int h = 1; h <= 18; ++h) sets << QStringLiteral("Hole%1Score = ?").arg(h);
    // The lookups and writes all run in this transaction, which is committed before Recalculate
    // Scores runs.
    Transaction transaction;
    QSqlQuery find = prepare(QStringLiteral("SELECT GolfersName FROM qryRounds WHERE TournamentName = ? AND RoundNumber = ? "
                                            "AND GolfersName = ? LIMIT 1"));
    QSqlQuery write = prepare(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE TournamentName = ? AND RoundNumber = ? "
                                             "AND GolfersName = ?").arg(sets.join(',')));
    // The cards start after the name line, the fixed line and one flag line per round. The loop
    // stops once fewer than 23 lines remain, such as the empty piece after the last newline.
    for (int at = 2 + kRounds; at + 23 <= lines.size(); at += 23) {
        const int round = lines.at(at).trimmed().toInt();
        // The quotes are stripped from the name line, so "Golfer 001" with its quotes becomes
        // Golfer 001.
        const QString name = QString::fromLatin1(lines.at(at + 1).trimmed().chopped(1).mid(1));
        runBound(find, {kTournament, round, name});
        // A card with no matching round row is skipped and not written.
        if (!find.next()) continue;
        QVariantList values;
        // The hole scores sit at offsets 5 to 22 of the card, after the round, name, foursome and
        // two zero lines.
        for (int h = 0; h < 18; ++h) values << lines.at(at + 5 + h).trimmed().toInt();
        values << kTournament << round << name;
        runBound(write, values);
    }
    // Both statements are finished before the commit.
    find.finish();
    write.finish();
    transaction.commit();
    Recalculate();
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOnGeneratedTournament(argc, argv, [] {
        // The folder lives until this block ends, so g_path stays valid through both comparisons.
        QTemporaryDir folder;
        g_path = folder.filePath(QStringLiteral("PVRMPC1.TXT"));
        ScorecardFile file = ScorecardsOfTournament(Context());
        // Marking every card entered makes the import look up and write each one.
        for (ScorecardRecord& card : file.records) card.entered = 1;
        g_entered = WriteScorecardFile(file);
        const QString title = QStringLiteral("%1 golfers over %2 rounds").arg(kGolfers).arg(kRounds);
        // Times export against its floor, then import against its floor. Each side runs
        // Repeats(kRepeats) times and the best times are printed.
        PrintBestOf(Repeats(kRepeats), title,
                    QStringLiteral("operation: Export Scorecards (cards read, file written whole: beside its name, "
                                   "through to the disk, then named)"),
                    QStringLiteral("the same reads as prepared statements, the same bytes written into the file and "
                                   "through to the disk"),
                    timeExport,
                    timeExportFloor);
        PrintBestOf(Repeats(kRepeats), title,
                    QStringLiteral("operation: Import Scorecards (file read and checked, every card written, the rounds written "
                                   "worked out, Recalculate Scores)"),
                    QStringLiteral("the same lookups and writes as prepared statements in one transaction (binding what "
                                   "changed), then Recalculate Scores"),
                    timeImport, timeImportFloor);
    });
}
