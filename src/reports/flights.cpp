/*
 * Places the current round's golfers or teams in automatic flights, by handicap or by gross, and
 * stores each one's flight name in AutoFlight. AssignFlights reads the method's ranges and stored
 * names through readRanges, then reads each card's handicap or gross. It picks a flight with
 * FlightByHandicap or FlightByGross and writes the name, or NULL, within one transaction. Any
 * golfer it cannot place is added to unplaced when that list is given.
 */
#include "reports/flights.h"

#include "data/cardstate.h"
#include "data/database.h"
#include "data/figure.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"
#include "tournaments/flightranges.h"

#include <QSqlQuery>

namespace quillmere {

int FlightByHandicap(const QVector<double>& upperLimits, int handicap)
{
    // Returns the first flight, counted from 1, whose upper limit the handicap does not pass, and
    // the last flight when it is above every limit. With limits 9, 18 and 36, a handicap of 12
    // goes to flight 2 and 40 goes to flight 3. An empty list gives 0.
    for (int i = 0; i < upperLimits.size(); ++i)
        if (handicap <= upperLimits[i]) return i + 1;
    return int(upperLimits.size());
}

int FlightByGross(const QVector<GrossRange>& ranges, int value, bool stableford)
{
    for (int i = 0; i < ranges.size(); ++i) {
        // A Stableford value (points, better high) takes the first range whose lower limit it
        // reaches; strokes take the first range whose upper limit they do not pass; past every
        // range, the last one is used.
        if (stableford ? value >= ranges[i].lower : value <= ranges[i].upper) return i + 1;
    }
    return int(ranges.size());
}

namespace {

// The method's ranges in flight order (the order the flights screen added them), with the
// names they are stored under (which the user may have changed from the generated ones).
QVector<GrossRange> readRanges(const QString& tournament, int method, QStringList& names)
{
    QSqlQuery q = Database::exec(QStringLiteral("SELECT LowerLimit, UpperLimit, FlightName FROM tblFlights "
                                                "WHERE FlightType = ? AND TournamentName = ? ORDER BY ID"),
                                 {method, tournament});
    QVector<GrossRange> ranges;
    while (q.next()) {
        // The check runs before the row is added, so a method may hold exactly kMaxFlightRanges
        // ranges.
        if (ranges.size() == kMaxFlightRanges)
            throw DbError(DbError::Other, QStringLiteral("A flight method holds at most %1 flight ranges.")
                                              .arg(kMaxFlightRanges));
        // Every flight needs an upper limit, but only gross flights need a lower one; a missing
        // lower limit reads as 0.
        const bool needsLower = method == FlightsByGross;
        if (q.value(1).isNull() || (needsLower && q.value(0).isNull()))
            throw DbError(DbError::Other,
                          QStringLiteral("The flight \"%1\" has no limits.").arg(q.value(2).toString()));
        ranges.append({FigureOf(q.value(0)).value_or(0), *FigureOf(q.value(1))});
        const QString name = q.value(2).toString();
        // A generated name is numbered by the range's place, counted from 1.
        names << (name.isEmpty() ? FlightRangeName(method, int(ranges.size())) : name);
    }
    return ranges;
}

}  // namespace

FlightAssignment AssignFlights(const TournamentContext& ctx, FlightCards cards, QStringList* unplaced)
{
    const int method = ctx.TypeOfFlights;
    // Any other flight method is not automatic, so nothing is read or written.
    if (method != FlightsByHandicap && method != FlightsByGross) return FlightAssignment::NotAutomatic;

    QStringList names;
    const QVector<GrossRange> ranges = readRanges(ctx.CurrentTournament, method, names);
    if (ranges.isEmpty()) return FlightAssignment::NoRanges;
    QVector<double> upperLimits;
    for (const GrossRange& r : ranges) upperLimits << r.upper;

    const bool teams = cards == FlightCards::Teams;
    const QString gross = TotalColumn(RankedFigureOf(false, ctx.StablefordScoring));
    // The columns are the key, the handicap, the ranked gross (points under Stableford), a name
    // for the unplaced list, and the gross strokes that decide the card's state.
    const QString select =
        teams ? QStringLiteral("SELECT Team, AdjCourseHandicap, %1, GolfersName, GrossScoreTotal FROM qryTeamRounds "
                               "WHERE TournamentName = ? AND Round = ? ORDER BY GolfersName")
              : QStringLiteral("SELECT GolfersName, AdjCourseHandicap, %1, GolfersName, GrossScoreTotal FROM qryRounds "
                               "WHERE TournamentName = ? AND RoundNumber = ? ORDER BY GolfersName");
    const QString update = teams ? QStringLiteral("UPDATE tblTeam SET AutoFlight = ? "
                                                  "WHERE TournamentName = ? AND Round = ? AND Team = ?")
                                 : QStringLiteral("UPDATE tblPlayer SET AutoFlight = ? "
                                                  "WHERE TournamentName = ? AND GolfersName = ?");

    Transaction transaction;
    CachedStatement write(update);
    QSqlQuery rows = Database::exec(select.arg(gross), {ctx.CurrentTournament, int(ctx.CurrentRound)});
    while (rows.next()) {
        QVariant flightName;
        // A handicap or gross not known places the card in no flight; it is named, never taken as
        // 0. By gross a card not played (data/cardstate.h) is in no flight either: its gross of 0
        // is no score, and it lacks nothing to put right.
        const Figure placedBy = FigureOf(rows.value(method == FlightsByHandicap ? 1 : 2));
        const CardState state = method == FlightsByHandicap
                                    ? (placedBy ? CardState::Counted : CardState::NotKnown)
                                    : CardStateOf(FigureOf(rows.value(4)), placedBy);
        // A card in any other state (one not played by gross) keeps a null flightName, so the
        // write clears any flight left from an earlier run.
        if (state == CardState::NotKnown) {
            if (unplaced) *unplaced << rows.value(3).toString();
        } else if (state == CardState::Counted) {
            // Both Flight functions count from 1, while names counts from 0.
            flightName = names.at(method == FlightsByHandicap
                                      ? FlightByHandicap(upperLimits, *placedBy) - 1
                                      : FlightByGross(ranges, *placedBy, ctx.StablefordScoring) - 1);
        }
        // The stored name, which the reports window offers and the reports select by.
        QVariantList values{flightName, ctx.CurrentTournament};
        // A golfer's AutoFlight is keyed only by tournament and name, so assigning another round
        // rewrites it; a team's is kept per round.
        if (teams) values << int(ctx.CurrentRound);
        values << rows.value(0);
        write.exec(values);
    }
    transaction.commit();
    return FlightAssignment::Assigned;
}

}  // namespace quillmere
