#pragma once
// The leaderboard: which of the 18 templates prints the standings chosen, its selection, its
// headings written into the rows it covers, and the whole run (flights, finish order,
// headings, report).
#include <QString>

namespace quillmere {

class Report;
struct TournamentContext;

enum class LeaderboardWho { Golfers = 0, TeamsByTeam = 1, TeamsByGolfer = 2 };
enum class LeaderboardSex { Men = 0, Ladies = 1, Both = 2 };

// The options of the reports window's Leaderboard tab.
struct LeaderboardOptions {
    LeaderboardWho who = LeaderboardWho::Golfers;
    bool gross = false;           // "Gross Score"; else "Net Score"
    bool hideNet = false;         // "Hide Net Hole Scores"
    bool roundsSoFar = false;     // "Selected + Previous Rounds"
    bool selectedFlight = false;  // "Selected Flight"; else "All Flights"
    QString flight;               // the selected flight's name
    LeaderboardSex sex = LeaderboardSex::Both;
};

// A template with the three pieces of its heading.
struct LeaderboardTemplate {
    QString file;
    QString prefix;
    QString kind;
    QString suffix;
};

// The template for the who, the scores and the tournament: a Pro Am round prints its team
// standings with the gross templates; the gross templates have no variant without net holes.
LeaderboardTemplate ChooseLeaderboard(LeaderboardWho who, bool gross, bool hideNet, bool stableford, bool proAm);

// The selection formula: tournament, round (or rounds so far; teams by golfer always so far),
// the cards played, the flight (user-defined under flight method 3, automatic otherwise) and
// sex; and only the cards whose figure the board ranks by is known (data/cardstate.h; `leaveOut`
// false: those too).
QString LeaderboardFormula(const TournamentContext& ctx, const LeaderboardOptions& options, bool leaveOut = true);

// Whether the board ranks by net, as its finish order does (FinishOrderIsNet): a board leaves a
// card out only where the figure it ranks by is not known, never ranking it as 0. A net board
// leaves out a golfer's one-day card without its one-day handicap, a card that could not be
// worked out and a team card short of a net ball its method counts; a gross board only a card
// whose gross is not known (a Pro Am team short of the net ball of a hole it played, a team of
// one member among them), over every round it shows, whatever the method of the round viewed:
// a Pro Am round's team standings by team rank by gross. Boards by points leave out a card
// without the points they rank by, and rank a card that has them although its strokes are not
// known (a Pro Am team short of a net ball in strokes whose points are all there). Teams by golfer are net or gross as the board chosen says,
// whatever the method of the round shown. The finish order numbers the cards left out after the
// others; the sub-heading says they are not ranked, after the flight and sex. A team without
// members (a one-ball team whose golfers have all been moved out) is on no team board.
bool LeavesOutCardsWithoutNet(const TournamentContext& ctx, const LeaderboardOptions& options);
inline const char* const kWithoutNetNote = "Unfinished one-day cards are not ranked";
inline const char* const kWithoutHandicapNote = "Cards without a handicap are not ranked";
inline const char* const kWithoutPointsNote = "Cards without points are not ranked";
inline const char* const kTeamsWithoutNetNote = "Teams short of a net ball are not ranked";

// The heading ReportType ("Low Net - Round #2"; over the rounds so far from round 2 on,
// "Low Net - Rounds 1 to 2"; at most 40 characters) and the sub-heading GolfersIncluded (the
// flight and two blanks, then ">Mens" or ">Ladies"; at most 30, to which the run may add
// kWithoutNetNote).
QString LeaderboardHeading(const LeaderboardTemplate& choice, int round, bool roundsSoFar = false);
QString LeaderboardSubHeading(const LeaderboardOptions& options);

// The finish-order kind of the options (1 to 6).
int LeaderboardFinishKind(const LeaderboardOptions& options);

// The View of the leaderboard on the report control, with its messages: the flight not chosen,
// no flight ranges, no card with scores or none the board shows (nothing printed then), and the
// failures of the flights ("Flights"), the finish order ("Sort Finish Order") and the rest
// ("Leaderboard"), each of which ends the run before the report. True when the report ran.
bool RunLeaderboard(const TournamentContext& ctx, const LeaderboardOptions& options, Report& report);

}  // namespace quillmere
