#pragma once
// The member reports (detailed list, plain list and mailing labels of all members, the
// active members or the members playing in the current tournament) and the prize reports
// (list or labels of one round's prize lines): which template prints them, its selection,
// and the whole run with the message that explains why nothing is printed.
#include <QString>

namespace quillmere {

class Report;
struct TournamentContext;

enum class MemberSelect { All = 0, Active = 1, InTournament = 2 };
enum class MemberReportType { Detailed = 0, List = 1, Labels = 2 };

// "MemberListDetail.rpt", "MemberList.rpt", "MemberMailList.rpt", or for the members in the
// tournament the same names after "Tournament".
QString MemberTemplate(MemberSelect select, MemberReportType type);
// The selection formula: none for all members, the active ones, or the current tournament's.
QString MemberFormula(const TournamentContext& ctx, MemberSelect select);

// "PrizeList.rpt" or "PrizeLabel.rpt".
QString PrizeTemplate(bool labels);
// The selection formula of the tournament's prize lines of the round.
QString PrizeFormula(const TournamentContext& ctx, int round);

// The member report run of the reports window: when no member is to be included it says so
// ("Member List") and prints nothing; failures show the unexpected-error box. True when the
// report ran.
bool RunMemberReport(const TournamentContext& ctx, MemberSelect select, MemberReportType type, Report& report);
// The prize report run for the round shown: a round without prize lines is refused with
// "You must enter the prize winners." ("Prize List"). True when the report ran.
bool RunPrizeReport(const TournamentContext& ctx, int round, bool labels, Report& report);

}  // namespace quillmere
