#pragma once
// Scored tournaments for the report tests: golfer and team cards on a par-4 course, built
// from the holes that differ from a 4, with their totals, net figures and Stableford points.
#include "data/database.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"

#include <QSqlQuery>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace quillmere::test {

// The context of a tournament of `rounds` rounds with `round` shown, in the test's folder.
inline TournamentContext RoundContext(const TestDatabase& db, const QString& tournament, int round, int rounds)
{
    TournamentContext ctx;
    ctx.AppFolder = db.appFolder();
    ctx.DatabasePath = db.databasePath();
    ctx.CurrentTournament = tournament;
    ctx.CurrentRound = short(round);
    ctx.NumOfRounds = short(rounds);
    return ctx;
}

// The context of a tournament of two rounds whose second round is shown.
inline TournamentContext SecondRoundContext(const TestDatabase& db, const QString& tournament)
{
    return RoundContext(db, tournament, 2, 2);
}

// A card: the holes that are not 4 (0 = no score on that hole) and the handicap.
struct CardSpec {
    QString name;
    QMap<int, int> holes;
    int hdcp = 0;
};

// The score columns of a card with their values: holes, net holes (a stroke on holes 1 to
// hdcp), gross and net Stableford points against par 4, and every total.
inline QMap<QString, QVariant> CardFigures(const QMap<int, int>& holes, int hdcp)
{
    QMap<QString, QVariant> f;
    int out = 0, in = 0, net = 0, ptsGross = 0, ptsNet = 0;
    for (int h = 1; h <= 18; ++h) {
        const int gross = holes.value(h, 4);
        const QString n = QString::number(h);
        if (gross == 0) {
            f[QStringLiteral("Hole%1Score").arg(h)] = QVariant();
            f[QStringLiteral("NetScore") + n] = 0;
            f[QStringLiteral("StablefordGross") + n] = 0;
            f[QStringLiteral("StablefordNet") + n] = 0;
            continue;
        }
        const int strokes = hdcp >= h ? 1 + (hdcp - h) / 18 : 0;
        const int netHole = gross - strokes;
        (h <= 9 ? out : in) += gross;
        net += netHole;
        ptsGross += qMax(0, 6 - gross);
        ptsNet += qMax(0, 6 - netHole);
        f[QStringLiteral("Hole%1Score").arg(h)] = gross;
        f[QStringLiteral("NetScore") + n] = netHole;
        f[QStringLiteral("StablefordGross") + n] = qMax(0, 6 - gross);
        f[QStringLiteral("StablefordNet") + n] = qMax(0, 6 - netHole);
    }
    f[QStringLiteral("GrossScoreOut")] = out;
    f[QStringLiteral("GrossScoreIn")] = in;
    f[QStringLiteral("GrossScoreTotal")] = out + in;
    f[QStringLiteral("NetScoreTotal")] = net;
    f[QStringLiteral("StablefordGrossTotal")] = ptsGross;
    f[QStringLiteral("StablefordNetTotal")] = ptsNet;
    return f;
}

inline void WriteFigures(const TestDatabase& db, const QString& table, const QString& where,
                         const QVariantList& keys, const QMap<QString, QVariant>& figures)
{
    QStringList sets;
    QVariantList values;
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        values << it.value();
    }
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where),
            values + keys);
}

// A golfer entered in the tournament with a card in every round; round `round` scored.
inline void AddScoredGolfer(const TestDatabase& db, const QString& tournament, const CardSpec& card, int round = 1,
                            int rounds = 1, const QString& sex = QStringLiteral("Mens"))
{
    if (!db.scalar(QStringLiteral("SELECT 1 FROM tblPlayer WHERE TournamentName = ? AND GolfersName = ?"),
                   {tournament, card.name})
             .isValid())
        db.addGolfer(tournament, card.name, rounds, sex, card.hdcp);
    QMap<QString, QVariant> f = CardFigures(card.holes, card.hdcp);
    f[QStringLiteral("AdjCourseHandicap")] = card.hdcp;
    f[QStringLiteral("CourseHandicap")] = card.hdcp;
    WriteFigures(db, QStringLiteral("tblRoundScores"),
                 QStringLiteral("TournamentName = ? AND GolfersName = ? AND RoundNumber = ?"),
                 {tournament, card.name, round}, f);
}

// A team of a round with its members (golfers already entered) and its scored card.
inline void AddScoredTeam(const TestDatabase& db, const QString& tournament, int round, int team,
                          const CardSpec& card, const QStringList& members, const QString& sex = QStringLiteral("Mens"))
{
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, MensLadies, "
                           "AdjCourseHandicap, NumOfMembers) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {tournament, round, team, card.name, sex, card.hdcp, int(members.size())});
    db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"),
            {tournament, round, team});
    WriteFigures(db, QStringLiteral("tblTeamRoundScores"), QStringLiteral("TournamentName = ? AND Round = ? AND Team = ?"),
                 {tournament, round, team}, CardFigures(card.holes, card.hdcp));
    for (const QString& m : members)
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = ? WHERE TournamentName = ? AND RoundNumber = ? "
                               "AND GolfersName = ?"),
                {team, tournament, round, m});
}

// Flight ranges of a method in flight order.
inline void AddFlightRanges(const TestDatabase& db, const QString& tournament, int type,
                            const QList<QPair<int, int>>& ranges)
{
    int k = 0;
    for (const auto& [lower, upper] : ranges)
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {tournament,
                 QStringLiteral("%1 %2").arg(type == 1 ? QStringLiteral("Handicap-Group") : QStringLiteral("Gross Score-Group")).arg(++k),
                 type, lower, upper});
}

// The golfers (or teams) of a round by SortOrder, the unnumbered left out.
inline QStringList FinishOrder(const TestDatabase& /*db*/, const QString& tournament, int round, bool teams = false)
{
    QStringList names;
    QSqlQuery q = Database::exec(
        teams ? QStringLiteral("SELECT GolfersName FROM qryTeamRounds WHERE TournamentName = ? AND Round = ? "
                               "AND SortOrder IS NOT NULL ORDER BY SortOrder")
              : QStringLiteral("SELECT GolfersName FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? "
                               "AND SortOrder IS NOT NULL ORDER BY SortOrder"),
        {tournament, round});
    while (q.next()) names << q.value(0).toString();
    return names;
}

}  // namespace quillmere::test
