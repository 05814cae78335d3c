#include "scoringlink.h"

#include "data/database.h"
#include "shell/scoredrounds.h"
#include "shell/tournamentcontext.h"

#include <map>

namespace quillmere {

namespace {

RoundWorkStep& installed()
{
    static RoundWorkStep step;
    return step;
}

// The installed step on one tournament's rounds; what stops it, other than the file itself, is
// thrown as RoundWorkFailed, its text led by `lead` when given.
RoundWorkReport runStep(const TournamentContext& context, const std::vector<int>& rounds,
                        const std::vector<QPair<int, int>>& teamsMoved, const QString& lead = {})
{
    try {
        return installed()(context, rounds, teamsMoved);
    } catch (const DbError& e) {
        if (e.isAboutTheFile()) throw;
        throw RoundWorkFailed(e.number(), lead.isEmpty() ? e.text() : QStringLiteral("%1, %2").arg(lead, e.text()));
    }
}

}  // namespace

void SetRoundWorkStep(RoundWorkStep step)
{
    installed() = std::move(step);
}

RoundWorkReport WorkOutRoundsAfterChange(const TournamentContext& context, const std::vector<int>& rounds,
                                         const std::vector<QPair<int, int>>& teamsMoved)
{
    if (!installed()) return {};
    return runStep(context, rounds, teamsMoved);
}

RoundWorkReport WorkOutRoundsOnCourse(const QString& course)
{
    RoundWorkReport report;
    if (!installed()) return report;
    // The rounds on the course, by tournament, with each tournament's number of rounds.
    std::map<QString, std::pair<int, std::vector<int>>> played;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT s.TournamentName, t.NumOfRounds, s.Round FROM tblTournamentScoring s "
                                                "JOIN tblTournament t ON t.TournamentName = s.TournamentName "
                                                "WHERE s.CourseName = ? ORDER BY s.TournamentName, s.Round"),
                                 {course});
    while (q.next()) {
        auto& tournament = played[q.value(0).toString()];
        tournament.first = q.value(1).toInt();
        tournament.second.push_back(q.value(2).toInt());
    }
    for (const auto& [tournament, rounds] : played) {
        const RoundWorkReport work = runStep(SavedTournamentContext(tournament, rounds.first), rounds.second, {}, tournament);
        report.failures << work.failures;
        report.peoriaNotSetUp += work.peoriaNotSetUp;
        if (work.peoriaNotSetUp > 0) report.peoriaTournaments << tournament;
    }
    return report;
}

QString RoundWorkMessage(const RoundWorkReport& report)
{
    QStringList parts;
    if (report.peoriaNotSetUp > 0) {
        // After a course saved, the tournaments are named: each one's editor is where its holes are mended.
        QString of;
        if (const QStringList& t = report.peoriaTournaments; !t.isEmpty())
            of = QStringLiteral(" of ") + (t.size() == 1 ? t.first()
                                                         : t.mid(0, t.size() - 1).join(QStringLiteral(", ")) +
                                                               QStringLiteral(" and ") + t.last());
        parts << QStringLiteral("%1 complete Peoria card%2%3%4 no handicap and no net until the Peoria holes are filled in "
                                "correctly in the Tournament Editor screen; once they are, the cards are worked out "
                                "again.")
                     .arg(report.peoriaNotSetUp)
                     .arg(report.peoriaNotSetUp == 1 ? QString() : QStringLiteral("s"), of,
                          report.peoriaNotSetUp == 1 ? QStringLiteral(" has") : QStringLiteral(" have"));
    }
    if (!report.failures.isEmpty())
        parts << QStringLiteral("These could not be worked out and stay as they were:\n\r%1\n\rOnce that is put right, %2.")
                     .arg(report.failures.join(QStringLiteral("\n\r")), QLatin1String(kRecalculateAdvice));
    return parts.join(QStringLiteral("\n\r"));
}

}  // namespace quillmere
