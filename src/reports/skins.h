#pragma once
// Skins: a hole is won, a skin, by the one golfer or team with the lowest score on it; a low
// score that two share wins nothing. The entries of the round's game, the holes they win,
// the money of each won hole, the tblSkins rows of the last run and the run of the report.
#include "data/figure.h"
#include "reports/leaderboard.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <array>
#include <optional>

namespace quillmere {

class Report;
struct TournamentContext;

enum class SkinsGame { Gross, Net };
enum class SkinsPot { Fixed, CarryOver };

// The options of the reports window's Skins tab.
struct SkinsOptions {
    bool teams = false;  // "Teams"; else "Individuals"
    SkinsGame game = SkinsGame::Gross;
    SkinsPot pot = SkinsPot::Fixed;
    bool selectedFlight = false;  // "Selected Flight"; else "All Flights"
    QString flight;               // the selected flight's name
    LeaderboardSex sex = LeaderboardSex::Both;
    double amount = 0;  // the skin amount: money per entry
};

constexpr int kSkinsHoles = 18;
// The low score of a hole before any entry is seen: only a score below it can win (it is the
// Score printed for a hole nobody played).
constexpr int kSkinsStartLow = 50;

// One entry's card as stored: its name, its gross total, and its hole and net scores (holes 1
// to 18 at 0 to 17), each empty where it is not known.
struct SkinsCard {
    QString name;
    Figure grossTotal;
    HoleFigures gross;
    HoleFigures net;
};

// What a card plays on a hole (0 to 17), empty for no score: the hole is read by the rule of a
// hole (HoleStateOf), and only a hole it counts is a score. A hole without a gross score
// (empty or 0) was not played or is not known (a team short of a ball) and is no score in either
// game; in the net game an empty net (a card without a net ball, a team short of one) is no
// score, and a net of 0 or below after real strokes is a real score.
Figure SkinValue(const SkinsCard& card, int hole, SkinsGame game);

// The entries that put their amount into the pot: those whose card was played. A card not played
// (nothing scored on it: a golfer or team that missed the round) is no entry in the money.
int SkinsPotEntries(const QVector<SkinsCard>& cards);

struct SkinsHole {
    int low = kSkinsStartLow;  // the lowest value any entry played, or kSkinsStartLow
    QString winner;            // empty when the hole is not won
};
using SkinsHoles = std::array<SkinsHole, kSkinsHoles>;

// The holes the cards win: a hole is won when exactly one card plays the lowest value on it
// and that value is below kSkinsStartLow. The order of the cards does not matter.
SkinsHoles WorkOutSkins(const QVector<SkinsCard>& cards, SkinsGame game);

// The money of each won hole (nothing for the others), with `entries` entries at `amount` each
// (SkinsPotEntries).
// Fixed pot: entries x amount for the round, shared equally among the won holes. Carry over:
// entries x amount on every hole; a hole that is not won passes its money on to the next won
// hole, and what is left after the last won hole is paid to nobody.
std::array<std::optional<double>, kSkinsHoles> SkinsWinnings(const SkinsHoles& holes, int entries, double amount,
                                                            SkinsPot pot);

// The heading ReportType ("Gross Carry Over Skins ", "Net Fixed Pot Team Skins ") and the
// sub-heading GolfersIncluded (as the leaderboard's: the flight and two blanks, then the sex).
QString SkinsHeading(const SkinsOptions& options);
QString SkinsSubHeading(const SkinsOptions& options);

// The entries of the context's tournament and current round that play the game: "Gross+Net"
// or the game's own entry, within the flight (user-defined under flight method 3, automatic
// under 1 and 2, none under 0) and sex; teams only with members. Every value is bound.
struct SkinsQuery {
    QString sql;
    QVariantList values;
};
SkinsQuery SkinsEntriesQuery(const TournamentContext& ctx, const SkinsOptions& options);

// The result of a skins computation written into tblSkins.
struct SkinsRun {
    int entries = 0;     // the cards entered; 0: nobody entered, and tblSkins was left as it was
    int potEntries = 0;  // those of them that were played, whose amounts make the pot
    int wonHoles = 0;    // holes won
};

// Works out the skins of the context's current round and course and rebuilds tblSkins in one
// transaction: every row of every tournament goes, then one row per hole of this run with its
// par (from the course's men's hole row), low score and, for a won hole, winner and winnings.
// Nobody entered: nothing is written. Throws DbError (a course without its men's hole row, a
// refused write) and leaves tblSkins as it was.
SkinsRun WriteSkins(const TournamentContext& ctx, const SkinsOptions& options);

// The View of the skins on the report control, with its messages: the flight not chosen, no
// flight ranges, nobody entered (tblSkins untouched), no skins won (this run's rows stay, no
// report), and the failures of the flights ("Flights") and the rest ("Skins"). True when the
// report ran.
bool RunSkins(const TournamentContext& ctx, const SkinsOptions& options, Report& report);

}  // namespace quillmere
