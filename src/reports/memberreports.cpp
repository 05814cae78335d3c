/*
 * Builds the member and prize report runs of the reports window. Each Run function clears the
 * shared Report, then checks with a one-row query that something will print. Only after that does
 * it fill in the template path, selection formula and window title. The Template and Formula
 * helpers supply those settings and can also be called on their own. Trap catches any failure
 * inside a run and shows it under one box title, and the returned flag tells the caller whether
 * the report was set up.
 */
#include "reports/memberreports.h"

#include "data/database.h"
#include "platform/report/report.h"
#include "platform/report/selection.h"
#include "platform/services.h"
#include "reports/reportruns.h"
#include "shell/tournamentcontext.h"

namespace quillmere {

namespace {

// The member, prize and tee-sheet runs share the title of their failure box.
const char* const kFailureTitle = "Tee Schedule";

// Whether any member is to be included. A yes/no field left empty counts as no, as the
// report's selection counts it, so that the check and the report agree.
bool HasMembers(const TournamentContext& ctx, MemberSelect select)
{
    // Each query asks for at most one row, so a valid scalar means at least one member qualifies.
    switch (select) {
    case MemberSelect::All:
        return Database::scalar(QStringLiteral("SELECT GolfersName FROM tblMember LIMIT 1")).isValid();
    case MemberSelect::Active:
        // Coalescing a null Inactive to 0 and binding false keeps members with the field left
        // empty among the active ones.
        return Database::scalar(QStringLiteral("SELECT GolfersName FROM tblMember WHERE coalesce(Inactive, 0) = ? LIMIT 1"),
                                {false})
            .isValid();
    // Breaks out to the tournament check below the switch, which any other enum value also
    // reaches.
    case MemberSelect::InTournament:
        break;
    }
    // A member counts as in the tournament when a round-1 score row of the current tournament
    // names them; other rounds are not looked at.
    return Database::scalar(QStringLiteral("SELECT tblMember.GolfersName FROM tblMember INNER JOIN tblRoundScores "
                                           "ON tblMember.GolfersName = tblRoundScores.GolfersName "
                                           "WHERE tblRoundScores.RoundNumber = ? AND tblRoundScores.TournamentName = ? "
                                           "LIMIT 1"),
                            {1, ctx.CurrentTournament})
        .isValid();
}

// The information text shown when HasMembers finds no one, worded for the selection.
QString NoMembersText(MemberSelect select)
{
    switch (select) {
    case MemberSelect::All: return QStringLiteral("There are no members in the member database.");
    case MemberSelect::Active: return QStringLiteral("There are no active members in the member database.");
    case MemberSelect::InTournament: break;
    }
    return QStringLiteral("There are no members in the current tournament.");
}

}  // namespace

QString MemberTemplate(MemberSelect select, MemberReportType type)
{
    // Tournament templates take the other names with "Tournament" in front, e.g. List with
    // InTournament gives "TournamentMemberList.rpt".
    const QString prefix = select == MemberSelect::InTournament ? QStringLiteral("Tournament") : QString();
    switch (type) {
    case MemberReportType::Detailed: return prefix + QStringLiteral("MemberListDetail.rpt");
    case MemberReportType::List: return prefix + QStringLiteral("MemberList.rpt");
    case MemberReportType::Labels: break;
    }
    return prefix + QStringLiteral("MemberMailList.rpt");
}

// The run as the reports window names it: the report type, then the members it includes.
static QString MemberTitle(MemberSelect select, MemberReportType type)
{
    QString title = QStringLiteral("Member Mailing Labels");
    if (type == MemberReportType::Detailed) title = QStringLiteral("Member List - Detailed");
    if (type == MemberReportType::List) title = QStringLiteral("Member List");
    switch (select) {
    case MemberSelect::All: return title + QStringLiteral(" - All Members");
    case MemberSelect::Active: return title + QStringLiteral(" - Active Members Only");
    case MemberSelect::InTournament: break;
    }
    return title + QStringLiteral(" - Members in Current Tournament");
}

// All gives an empty formula, so the report selects every member.
QString MemberFormula(const TournamentContext& ctx, MemberSelect select)
{
    switch (select) {
    case MemberSelect::All: return {};
    case MemberSelect::Active:
        return FormulaField(QStringLiteral("tblMember"), QStringLiteral("Inactive")) + QStringLiteral(" = False");
    case MemberSelect::InTournament: break;
    }
    // The tournament selection filters on qryMemberInTournament rather than tblMember, with the
    // tournament name quoted by FormulaText.
    return FormulaField(QStringLiteral("qryMemberInTournament"), QStringLiteral("TournamentName")) +
           QStringLiteral(" = ") + FormulaText(ctx.CurrentTournament);
}

QString PrizeTemplate(bool labels)
{
    return labels ? QStringLiteral("PrizeLabel.rpt") : QStringLiteral("PrizeList.rpt");
}

// For round 2 this gives the tournament field " = " the quoted current tournament, then " and ",
// the round field and " = 2".
QString PrizeFormula(const TournamentContext& ctx, int round)
{
    return FormulaField(QStringLiteral("tblPrizes"), QStringLiteral("TournamentName")) + QStringLiteral(" = ") +
           FormulaText(ctx.CurrentTournament) + QStringLiteral(" and ") +
           FormulaField(QStringLiteral("tblPrizes"), QStringLiteral("RoundNumber")) + QStringLiteral(" = ") +
           QString::number(round);
}

bool RunMemberReport(const TournamentContext& ctx, MemberSelect select, MemberReportType type, Report& report)
{
    Hourglass hourglass;
    bool ran = false;
    // Trap shows a failure inside the lambda under the shared title; ran is still false then, as
    // it is on the early return.
    Trap(QString::fromLatin1(kFailureTitle), [&] {
        // Clearing comes first, so no setting of an earlier run is left behind, even when this run
        // stops at the check.
        ClearReport(report);
        if (!HasMembers(ctx, select)) {
            RestorePointer();
            MsgBox(NoMembersText(select), Msg::Information, QStringLiteral("Member List"));
            return;
        }
        // The member runs name no data file: the report reads the program's database.
        report.ReportFileName = ctx.AppFolder + MemberTemplate(select, type);
        report.SelectionFormula = MemberFormula(ctx, select);
        report.WindowTitle = MemberTitle(select, type);
        report.Action = 1;
        // ran is set only once every setting of the run is in place.
        ran = true;
    });
    return ran;
}

bool RunPrizeReport(const TournamentContext& ctx, int round, bool labels, Report& report)
{
    Hourglass hourglass;
    bool ran = false;
    Trap(QString::fromLatin1(kFailureTitle), [&] {
        ClearReport(report);
        // Any prize line of the round will do, its winner entered or not.
        if (!Database::scalar(QStringLiteral("SELECT ID FROM tblPrizes WHERE TournamentName = ? AND RoundNumber = ? "
                                             "LIMIT 1"),
                              {ctx.CurrentTournament, round})
                 .isValid()) {
            RestorePointer();
            MsgBox(QStringLiteral("You must enter the prize winners."), Msg::Exclamation, QStringLiteral("Prize List"));
            return;
        }
        report.ReportFileName = ctx.AppFolder + PrizeTemplate(labels);
        // Unlike the member runs, the prize templates are pointed at the tournament database file
        // explicitly.
        report.DataFiles(0) = ctx.DatabasePath;
        report.SelectionFormula = PrizeFormula(ctx, round);
        // Only the labels run gets a title; the list keeps the empty title ClearReport left.
        if (labels) report.WindowTitle = QStringLiteral("Prize Labels - Round %1").arg(round);
        report.Action = 1;
        ran = true;
    });
    return ran;
}

}  // namespace quillmere
