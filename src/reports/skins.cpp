/*
 * Works out a round's skins and prepares the skins report. WriteSkins reads the entries with the
 * query that SkinsEntriesQuery builds and counts the played cards for the pot. WorkOutSkins then
 * decides each hole's winner, SkinsWinnings prices the won holes, and all of tblSkins is replaced
 * with one row per hole. RunSkins checks the flight choice and assigns automatic flights when one
 * flight is reported. It then calls WriteSkins and sets up the report only when someone entered
 * and some hole was won.
 */
#include "reports/skins.h"

#include "data/cardstate.h"
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "reports/flights.h"
#include "reports/reportruns.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"
#include "tournaments/flightranges.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <QStringList>

namespace quillmere {

namespace {

const char* const kTitle = "Skins";

}  // namespace

Figure SkinValue(const SkinsCard& card, int hole, SkinsGame game)
{
    // The gross figure is always passed to HoleStateOf as well, so a hole without a gross score is
    // no score even in the net game.
    const Figure& value = game == SkinsGame::Gross ? card.gross.at(hole) : card.net.at(hole);
    if (HoleStateOf(card.gross.at(hole), value) != CardState::Counted) return std::nullopt;
    return value;
}

int SkinsPotEntries(const QVector<SkinsCard>& cards)
{
    return int(std::count_if(cards.begin(), cards.end(), [](const SkinsCard& card) {
        // A card pays into the pot unless its gross total reads as not played; a card with some
        // holes missing still pays.
        return CardStateOf(card.grossTotal, card.grossTotal) != CardState::NotPlayed;
    }));
}

SkinsHoles WorkOutSkins(const QVector<SkinsCard>& cards, SkinsGame game)
{
    SkinsHoles holes;
    std::array<bool, kSkinsHoles> won{};
    for (const SkinsCard& card : cards) {
        for (int h = 0; h < kSkinsHoles; ++h) {
            const Figure value = SkinValue(card, h, game);
            if (!value) continue;
            // A tie with the current low undoes the win but keeps the low and the name; a later
            // lower value wins again. E.g. values 4, 4, 3 on one hole: the second 4 unsets the
            // win, and the 3 sets it to its card.
            if (*value == holes[h].low) {
                won[h] = false;
            } else if (*value < holes[h].low) {
                won[h] = true;
                holes[h].low = *value;
                holes[h].winner = card.name;
            }
        }
    }
    // A tied low keeps an earlier name in winner until here, so every hole without a single lowest
    // card is cleared.
    for (int h = 0; h < kSkinsHoles; ++h)
        if (!won[h]) holes[h].winner.clear();
    return holes;
}

std::array<std::optional<double>, kSkinsHoles> SkinsWinnings(const SkinsHoles& holes, int entries, double amount,
                                                            SkinsPot pot)
{
    std::array<std::optional<double>, kSkinsHoles> paid;
    // round is the money added to each hole under carry over and the whole pot under a fixed pot.
    const double round = entries * amount;
    int wonHoles = 0;
    for (const SkinsHole& h : holes)
        if (!h.winner.isEmpty()) ++wonHoles;
    // A fixed pot is shared in whole cents, the odd cents going to the first holes won, so that
    // the lines printed add up to the pot.
    const qint64 potCents = std::llround(round * 100);
    const qint64 share = wonHoles > 0 ? potCents / wonHoles : 0;
    qint64 oddCents = wonHoles > 0 ? potCents % wonHoles : 0;
    double carried = 0;
    for (int h = 0; h < kSkinsHoles; ++h) {
        // Each hole adds the round's money to what has carried, and a won hole takes it all and
        // starts again from zero. E.g. at 10.00 per round with holes 1 and 2 not won and hole 3
        // won, hole 3 pays 30.00.
        carried += round;
        if (holes[h].winner.isEmpty()) continue;
        if (pot == SkinsPot::CarryOver) {
            paid[h] = carried;
        } else {
            // Once the odd cents are used up, oddCents goes below zero and only the share is paid.
            paid[h] = double(share + (oddCents > 0 ? 1 : 0)) / 100;
            --oddCents;
        }
        carried = 0;
    }
    return paid;
}

QString SkinsHeading(const SkinsOptions& options)
{
    return QString::fromLatin1(options.game == SkinsGame::Gross ? "Gross " : "Net ") +
           QString::fromLatin1(options.pot == SkinsPot::CarryOver ? "Carry Over " : "Fixed Pot ") +
           QString::fromLatin1(options.teams ? "Team Skins " : "Skins ");
}

QString SkinsSubHeading(const SkinsOptions& options)
{
    // Only the flight and sex are copied, so the sub-heading matches the leaderboard's for the
    // same choice.
    LeaderboardOptions same;
    same.selectedFlight = options.selectedFlight;
    same.flight = options.flight;
    same.sex = options.sex;
    return LeaderboardSubHeading(same);
}

SkinsQuery SkinsEntriesQuery(const TournamentContext& ctx, const SkinsOptions& options)
{
    QStringList columns{QStringLiteral("GolfersName"), QStringLiteral("GrossScoreTotal")};
    // WriteSkins reads these by position: name, gross total, the 18 hole scores, then the 18 net
    // scores.
    for (int h = 1; h <= kSkinsHoles; ++h) columns << QStringLiteral("Hole%1Score").arg(h);
    for (int h = 1; h <= kSkinsHoles; ++h) columns << QStringLiteral("NetScore%1").arg(h);
    SkinsQuery q;
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE TournamentName = ? AND %3 = ?")
                .arg(columns.join(QStringLiteral(", ")),
                     options.teams ? QStringLiteral("qryTeamRounds") : QStringLiteral("qryRounds"),
                     options.teams ? QStringLiteral("Round") : QStringLiteral("RoundNumber"));
    q.values = {ctx.CurrentTournament, int(ctx.CurrentRound)};
    if (options.teams) q.sql += QStringLiteral(" AND NumOfMembers > 0");
    // Under OneFlightOnly no flight filter is added, even when a flight is selected.
    if (options.selectedFlight && ctx.TypeOfFlights != OneFlightOnly) {
        q.sql += ctx.TypeOfFlights == UserDefinedFlights ? QStringLiteral(" AND UserDefinedFlight = ?")
                                                         : QStringLiteral(" AND AutoFlight = ?");
        q.values << options.flight;
    }
    if (options.sex != LeaderboardSex::Both) {
        q.sql += QStringLiteral(" AND MensLadies = ?");
        q.values << (options.sex == LeaderboardSex::Men ? QStringLiteral("Mens") : QStringLiteral("Ladies"));
    }
    // An entry plays this game when it entered both games or this one.
    q.sql += QStringLiteral(" AND (Skins = ? OR Skins = ?) ORDER BY GolfersName");
    q.values << QStringLiteral("Gross+Net")
             << (options.game == SkinsGame::Gross ? QStringLiteral("Gross") : QStringLiteral("Net"));
    return q;
}

SkinsRun WriteSkins(const TournamentContext& ctx, const SkinsOptions& options)
{
    QVector<SkinsCard> cards;
    {
        const SkinsQuery q = SkinsEntriesQuery(ctx, options);
        QSqlQuery rows = Database::exec(q.sql, q.values);
        while (rows.next()) {
            SkinsCard card;
            card.name = rows.value(0).toString();
            card.grossTotal = FigureOf(rows.value(1));
            for (int h = 0; h < kSkinsHoles; ++h) {
                card.gross[h] = FigureOf(rows.value(2 + h));
                card.net[h] = FigureOf(rows.value(2 + kSkinsHoles + h));
            }
            cards << card;
        }
    }
    SkinsRun run;
    run.entries = int(cards.size());
    // With no entries tblSkins is not touched, and potEntries and wonHoles stay 0.
    if (cards.isEmpty()) return run;
    run.potEntries = SkinsPotEntries(cards);

    QStringList parColumns;
    for (int h = 1; h <= kSkinsHoles; ++h) parColumns << QStringLiteral("Par%1").arg(h);
    QSqlQuery pars = Database::exec(
        QStringLiteral("SELECT %1 FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?")
            .arg(parColumns.join(QStringLiteral(", "))),
        {ctx.CurrentCourse, QStringLiteral("Mens")});
    // A missing men's par row throws before tblSkins is changed.
    if (!pars.next())
        throw DbError(DbError::Other, QStringLiteral("The course \"%1\" of round %2 has no men's pars.")
                                          .arg(ctx.CurrentCourse)
                                          .arg(ctx.CurrentRound));

    const SkinsHoles holes = WorkOutSkins(cards, options.game);
    const auto winnings = SkinsWinnings(holes, run.potEntries, options.amount, options.pot);
    const QString heading = SkinsHeading(options);
    const QString subHeading = SkinsSubHeading(options);

    // The table holds only the last run, of whatever tournament.
    Transaction transaction;
    // The delete and the 18 inserts are committed together by the commit below.
    Database::exec(QStringLiteral("DELETE FROM tblSkins"));
    CachedStatement insert(QStringLiteral(
        "INSERT INTO tblSkins (TournamentName, GolfCourse, RoundNumber, ReportType, GolfersIncluded, HoleNumber, "
        "Par, Score, GolfersName, Winnings) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int h = 0; h < kSkinsHoles; ++h) {
        const bool won = !holes[h].winner.isEmpty();
        if (won) ++run.wonHoles;
        // Every hole gets a row; a hole not won keeps its low (kSkinsStartLow when nobody played
        // it) with a null winner and null winnings.
        insert.exec({ctx.CurrentTournament, ctx.CurrentCourse, int(ctx.CurrentRound), heading, subHeading, h + 1,
                     pars.value(h), holes[h].low, won ? QVariant(holes[h].winner) : QVariant(),
                     won ? QVariant(*winnings[h]) : QVariant()});
    }
    transaction.commit();
    return run;
}

bool RunSkins(const TournamentContext& ctx, const SkinsOptions& options, Report& report)
{
    Hourglass hourglass;
    bool ran = false;
    Trap(QString::fromLatin1(kTitle), [&] {
        ClearReport(report);
        // The flight check and assignment come before WriteSkins, so the query's flight filter
        // sees this round's assignment.
        if (options.selectedFlight) {
            if (options.flight.isEmpty()) {
                RestorePointer();
                MsgBox(QStringLiteral("Select a flight"), Msg::Exclamation, QString::fromLatin1(kTitle));
                return;
            }
            if (!AssignRunFlights(ctx, options.teams ? FlightCards::Teams : FlightCards::Golfers)) return;
        }
        const SkinsRun run = WriteSkins(ctx, options);
        if (run.entries == 0) {
            RestorePointer();
            MsgBox(QStringLiteral("There are no golfers matching your selection."), Msg::Exclamation,
                   QString::fromLatin1(kTitle));
            return;
        }
        // A run with entries but no won hole still leaves its rows in tblSkins.
        if (run.wonHoles == 0) {
            RestorePointer();
            MsgBox(QStringLiteral("There were no skins"), Msg::Exclamation, QStringLiteral("Skins Report"));
            return;
        }
        report.ReportFileName = ctx.AppFolder + QStringLiteral("skins.rpt");
        // The heading's trailing blank is trimmed, e.g. "Gross Fixed Pot Skins - Round 2".
        report.WindowTitle = SkinsHeading(options).trimmed() + QStringLiteral(" - Round %1").arg(ctx.CurrentRound);
        PointSubreports(report, ctx.DatabasePath);
        report.Action = 1;
        ran = true;
    });
    return ran;
}

}  // namespace quillmere
