#include "scoringlink.h"

#include "shell/scoredrounds.h"

namespace quillmere {

namespace {

RoundWorkStep& installed()
{
    static RoundWorkStep step;
    return step;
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
    return installed()(context, rounds, teamsMoved);
}

QString RoundWorkMessage(const RoundWorkReport& report)
{
    QStringList parts;
    if (report.peoriaNotSetUp > 0)
        parts << QStringLiteral("%1 complete Peoria card%2 no handicap and no net until the Peoria holes are filled in "
                                "correctly in the Tournament Editor screen; once they are, the cards are worked out "
                                "again.")
                     .arg(report.peoriaNotSetUp)
                     .arg(report.peoriaNotSetUp == 1 ? QStringLiteral(" has") : QStringLiteral("s have"));
    if (!report.failures.isEmpty())
        parts << QStringLiteral("These could not be worked out and stay as they were:\n\r%1\n\rOnce that is put right, %2.")
                     .arg(report.failures.join(QStringLiteral("\n\r")), QLatin1String(kRecalculateAdvice));
    return parts.join(QStringLiteral("\n\r"));
}

}  // namespace quillmere
