/*
 * Builds the SQL order for a leaderboard's tie-break method, and numbers the current round's cards
 * into SortOrder in that order. FinishOrderBy takes the method's terms from usgaOrder, from
 * retrogressionOrder or from the low-gross branch of methodOrder, and puts the card's state in
 * front of them. SortFinishOrder adds this order to a select of the kind's keys, clears the old
 * numbers, reads every key, then writes 1, 2, 3 ... within one transaction. FinishOrderIsNet
 * chooses between net and gross for its callers.
 */
#include "reports/finishorder.h"

#include "data/cardstate.h"
#include "data/database.h"
#include "shell/tournamentcontext.h"

#include <QSqlQuery>
#include <QStringList>

namespace quillmere {

namespace {

bool teamCards(int kind) { return kind == 3 || kind == 4; }
bool golferOfTeam(int kind) { return kind == 5 || kind == 6; }
// The even kinds (2, 4 and 6) are limited to one flight.
bool selectedFlight(int kind) { return kind % 2 == 0; }

// The integer part toward minus infinity of an SQL expression (empty stays empty).
QString floorOf(const QString& e)
{
    // CAST truncates toward zero, so a negative value with a fraction comes out one too high, and
    // the comparison (1 when true) takes that 1 off: -1.5 casts to -1, is below it, and gives -2,
    // while 2.5 gives 2.
    return QStringLiteral("(CAST((%1) AS INTEGER) - ((%1) < CAST((%1) AS INTEGER)))").arg(e);
}

QString holeColumn(const QString& family, int hole)
{
    // Gross holes are stored as Hole5Score; the other families just append the number, as in
    // NetScore5 or StablefordGross5.
    if (family == QLatin1String("Hole")) return QStringLiteral("Hole%1Score").arg(hole);
    return family + QString::number(hole);
}

// One term of an order: a value that is not known (an empty hole, a handicap not known, so a
// term worked out from it) comes after every known one, whichever the direction.
QString term(const QString& value, bool descending = false)
{
    return value + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS LAST"));
}

QString usgaOrder(bool net, int kind)
{
    const QString back9 = QStringLiteral("GrossScoreIn");
    const QString last6 = QStringLiteral("Hole13Score + Hole14Score + Hole15Score + Hole16Score + Hole17Score + Hole18Score");
    const QString last3 = QStringLiteral("Hole16Score + Hole17Score + Hole18Score");
    const QString last1 = QStringLiteral("Hole18Score");
    QStringList terms;
    if (!net) {
        // Kinds 5 and 6 have no total term, so their order starts at the back nine.
        if (!golferOfTeam(kind)) terms << term(QStringLiteral("GrossScoreTotal"));
        terms << term(back9) << term(QStringLiteral("(%1)").arg(last6)) << term(QStringLiteral("(%1)").arg(last3))
              << term(last1);
        return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
    }
    // Kinds 1 to 4 take the handicap of the card; kinds 5 and 6 what the card's net took off.
    const QString hdcp = golferOfTeam(kind) ? QStringLiteral("(GrossScoreTotal - NetScoreTotal)")
                                            : QStringLiteral("AdjCourseHandicap");
    // For net, each part takes off its share of the handicap: a half for the back nine, a third
    // for the last six, a sixth for the last three, and an eighteenth for the last hole.
    if (!golferOfTeam(kind)) terms << term(QStringLiteral("NetScoreTotal"));
    const QList<QPair<QString, int>> parts{{back9, 2}, {last6, 3}, {last3, 6}, {last1, 18}};
    for (const auto& [holes, share] : parts)
        terms << term(floorOf(QStringLiteral("%1 - %2 / %3.0 + 0.5").arg(holes, hdcp).arg(share)));
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

QString retrogressionOrder(bool threeHoles, bool net, bool stableford, int kind)
{
    QString total, family, closing;
    if (stableford) {
        total = net ? QStringLiteral("StablefordNetTotal") : QStringLiteral("StablefordGrossTotal");
        family = net ? QStringLiteral("StablefordNet") : QStringLiteral("StablefordGross");
        closing = net ? QStringLiteral("StablefordGrossTotal") : QString();
    } else {
        total = net ? QStringLiteral("NetScoreTotal") : QStringLiteral("GrossScoreTotal");
        family = net ? QStringLiteral("NetScore") : QStringLiteral("Hole");
        closing = net ? QStringLiteral("GrossScoreTotal") : QString();
    }
    QStringList terms;
    // Points are better high, so every Stableford term is descending, and every stroke term
    // ascending.
    if (!golferOfTeam(kind)) terms << term(total, stableford);
    if (threeHoles) {
        // This makes six groups, from the last: 16-18, 13-15, and so on down to 1-3.
        for (int last = 18; last >= 3; last -= 3)
            terms << term(QStringLiteral("(%1 + %2 + %3)")
                              .arg(holeColumn(family, last), holeColumn(family, last - 1), holeColumn(family, last - 2)),
                          stableford);
    } else {
        for (int hole = 18; hole >= 1; --hole) terms << term(holeColumn(family, hole), stableford);
    }
    // A net order that ties on every hole falls back to the gross total, or to the gross points
    // under Stableford.
    if (!closing.isEmpty()) terms << term(closing, stableford);
    return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

}  // namespace

namespace {

QString methodOrder(const QString& tieBreakMethod, bool net, bool stableford, int kind)
{
    if (tieBreakMethod == QLatin1String(kLowGross)) {
        // Low Gross ranks on the figure's total alone, and a net order adds the gross total after
        // it.
        QStringList terms{term(TotalColumn(RankedFigureOf(net, stableford)), stableford)};
        if (net) terms << term(TotalColumn(RankedFigureOf(false, stableford)), stableford);
        return QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
    }
    if (tieBreakMethod == QLatin1String(kUsga)) return usgaOrder(net, kind);
    if (tieBreakMethod == QLatin1String(kOneHoleRetrogression)) return retrogressionOrder(false, net, stableford, kind);
    if (tieBreakMethod == QLatin1String(kThreeHoleRetrogression)) return retrogressionOrder(true, net, stableford, kind);
    // An unknown method gives an empty order, which FinishOrderBy leaves empty.
    return {};
}

}  // namespace

QString FinishOrderBy(const QString& tieBreakMethod, bool net, bool stableford, int kind)
{
    QString order = methodOrder(tieBreakMethod, net, stableford, kind);
    // The cards counted first, then those whose total is not known (an unfinished one-day card,
    // a team short of a net ball), then those not played, as the leaderboards print them.
    // "USGA" ranks strokes in every tournament.
    const bool points = stableford && tieBreakMethod != QLatin1String(kUsga);
    // USGA orders strokes even under Stableford, so its card state is taken from strokes. The
    // state goes right after " order by ", ahead of the method's first term. An empty order gets
    // no state, so the select then has no ORDER BY at all.
    if (!order.isEmpty())
        order.insert(int(qstrlen(" order by ")), CardStateSql(RankedFigureOf(net, points)) + QStringLiteral(", "));
    return order;
}

bool FinishOrderIsNet(const QString& grossNet, int kind, const QString& teamScoringMethod)
{
    if (teamScoringMethod == QLatin1String("Pro Am") && teamCards(kind)) return false;
    return grossNet == QLatin1String("net");
}

void SortFinishOrder(const TournamentContext& ctx, int kind, const QString& grossNet, const QString& flight)
{
    if (kind < kFinishKindFirst || kind > kFinishKindLast)
        throw DbError(DbError::Other, QStringLiteral("There is no finish order of kind %1.").arg(kind));

    const bool net = FinishOrderIsNet(grossNet, kind, ctx.TeamScoringMethod);
    QString source, roundColumn, keyColumn;
    // Team cards are keyed by team in qryTeamRounds, kinds 5 and 6 read golfers from
    // qryTeamMultiRounds, and the rest read from qryRounds. The team queries call the round Round,
    // and the golfer query calls it RoundNumber.
    if (teamCards(kind)) {
        source = QStringLiteral("qryTeamRounds");
        roundColumn = QStringLiteral("Round");
        keyColumn = QStringLiteral("Team");
    } else if (golferOfTeam(kind)) {
        source = QStringLiteral("qryTeamMultiRounds");
        roundColumn = QStringLiteral("Round");
        keyColumn = QStringLiteral("GolfersName");
    } else {
        source = QStringLiteral("qryRounds");
        roundColumn = QStringLiteral("RoundNumber");
        keyColumn = QStringLiteral("GolfersName");
    }
    QString ranking = QStringLiteral("SELECT %1 FROM %2 WHERE TournamentName = ? AND %3 = ?")
                          .arg(keyColumn, source, roundColumn);
    QVariantList params{ctx.CurrentTournament, int(ctx.CurrentRound)};
    if (selectedFlight(kind)) {
        ranking += ctx.TypeOfFlights == 3 ? QStringLiteral(" AND UserDefinedFlight = ?")
                                          : QStringLiteral(" AND AutoFlight = ?");
        params << flight;
    }
    ranking += FinishOrderBy(ctx.TieBreakMethod, net, ctx.StablefordScoring, kind);

    Transaction transaction;
    // The clearing shares the transaction with the numbering: a throw below skips commit(), so
    // neither one takes effect.
    if (teamCards(kind))
        Database::exec(QStringLiteral("UPDATE tblTeamRoundScores SET SortOrder = NULL WHERE SortOrder IS NOT NULL"));
    else if (golferOfTeam(kind))
        Database::exec(QStringLiteral("UPDATE tblRoundScores SET SortOrder = NULL "
                                      "WHERE TournamentName = ? AND SortOrder IS NOT NULL"),
                       {ctx.CurrentTournament});
    else
        Database::exec(QStringLiteral("UPDATE tblRoundScores SET SortOrder = NULL WHERE SortOrder IS NOT NULL"));

    const QString number =
        teamCards(kind) ? QStringLiteral("UPDATE tblTeamRoundScores SET SortOrder = ? "
                                         "WHERE TournamentName = ? AND Round = ? AND Team = ?")
                        : QStringLiteral("UPDATE tblRoundScores SET SortOrder = ? "
                                         "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?");
    // The order first, then the numbers, so that no write meets the rows still being read.
    QVariantList ranked;
    {
        QSqlQuery rows = Database::exec(ranking, params);
        while (rows.next()) ranked << rows.value(0);
    }
    CachedStatement write(number);
    int counter = 1;
    for (const QVariant& key : std::as_const(ranked)) {
        // The limit is checked before each write, so the 32,768th key throws while 32,767 numbers
        // sit uncommitted.
        if (counter > 32767) throw DbError(DbError::Other, QStringLiteral("Overflow"));
        // A key that matches no card in this round throws, as does one that matches more than one
        // card. One such case is a golfer of a team who has no card of his own.
        if (write.exec({counter, ctx.CurrentTournament, int(ctx.CurrentRound), key}).numRowsAffected() != 1)
            throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record: %1 has no card in round %2.")
                                                        .arg(key.toString())
                                                        .arg(ctx.CurrentRound));
        ++counter;
    }
    transaction.commit();
}

}  // namespace quillmere
