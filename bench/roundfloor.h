#pragma once
// The floor of the work that keeps one round's figures current (the scoring's WorkOutRound):
// the same reads and writes as plain prepared statements, values bound as the program binds
// them. Per round: the golfer cards with their settings and hole scores, the course's hole rows
// and tees; per card its handicaps and figures written inside a savepoint; the teams that lack
// rows looked for, the members of all the round's teams counted at once and the team rows read,
// in a savepoint; per team card its members' cards read and its figures written inside its
// savepoint. The figures written are those the operation stores (read before the timing starts),
// so that both write real cards.
#include "scoring/scorerules.h"
#include "scoring/teamscores.h"
#include "statements.h"

#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace quillmere::bench {

class RoundFloor {
public:
    // `slopeMethod`: the cards' handicaps need the tees' slope and rating.
    RoundFloor(const QString& tournament, const QString& course, bool slopeMethod = true)
        : tournament_(tournament), course_(course), slopeMethod_(slopeMethod)
    {
        QStringList fixed{QStringLiteral("GolfersName"), QStringLiteral("HandicapMethod"), QStringLiteral("Handicap"),
                          QStringLiteral("MensLadies"), QStringLiteral("TeeColour"), QStringLiteral("HandicapPercent"),
                          QStringLiteral("MinHandicap"), QStringLiteral("MaxHandicap")};
        for (int i = 1; i <= 6; ++i) fixed << QStringLiteral("StablefordPoints%1").arg(i);
        for (int i = 1; i <= 3; ++i) fixed << QStringLiteral("CallawayHH%1").arg(i);
        for (int i = 1; i <= 6; ++i) fixed << QStringLiteral("PeoriaHH%1").arg(i);
        fixed << QStringLiteral("Foursome") << QStringLiteral("Team") << QStringLiteral("0")
              << QStringLiteral("CourseHandicap") << QStringLiteral("AdjCourseHandicap");
        fixedColumns_ = fixed.size();
        cards_ = prepare(QStringLiteral("SELECT %1, %2 FROM qryRounds WHERE TournamentName = ? AND RoundNumber = ?")
                             .arg(fixed.join(QStringLiteral(", ")), CardHoleColumns().mid(0, 18).join(QStringLiteral(", "))));
        holes_ = prepare(QStringLiteral("SELECT * FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?"));
        tee_ = prepare(QStringLiteral("SELECT MensSlope, MensRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?"));
        writeCard_ = prepare(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ?, %1 "
                                            "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
                                 .arg(CardFiguresSetList()));
        missingTeams_ = prepare(QStringLiteral(
            "SELECT DISTINCT rs.Team FROM tblRoundScores rs WHERE rs.TournamentName = ? AND rs.RoundNumber = ? "
            "AND rs.Team > 0 AND NOT EXISTS (SELECT 1 FROM tblTeamRoundScores s WHERE s.TournamentName = "
            "rs.TournamentName AND s.Round = rs.RoundNumber AND s.Team = rs.Team)"));
        teamMembers_ = prepare(QStringLiteral("SELECT RoundNumber, Team, count(*), count(AdjCourseHandicap), "
                                              "sum(AdjCourseHandicap) FROM tblRoundScores WHERE TournamentName = ? "
                                              "AND Team <> 0 AND RoundNumber = ? GROUP BY RoundNumber, Team"));
        teamRows_ = prepare(QStringLiteral("SELECT Team, Handicap, AdjCourseHandicap, NumOfMembers FROM tblTeam "
                                           "WHERE TournamentName = ? AND Round = ?"));
        writeTeamHdcp_ = prepare(QStringLiteral("UPDATE tblTeam SET Handicap = ?, AdjCourseHandicap = ?, "
                                                "NumOfMembers = ? WHERE TournamentName = ? AND Round = ? AND Team = ?"));
        teamCards_ = prepare(QStringLiteral("SELECT Team FROM tblTeamRoundScores WHERE TournamentName = ? AND Round = ? "
                                            "ORDER BY Team"));
        QStringList memberColumns;
        for (const QString& column : CardHoleColumns()) memberColumns << QStringLiteral("rs.") + column;
        members_ = prepare(QStringLiteral("SELECT %1, rs.GolfersName, p.HandicapMethod, rs.NetScoreTotal "
                                          "FROM tblRoundScores rs JOIN tblPlayer p ON p.TournamentName = "
                                          "rs.TournamentName AND p.GolfersName = rs.GolfersName WHERE "
                                          "rs.TournamentName = ? AND rs.RoundNumber = ? AND rs.Team = ? AND "
                                          "rs.GrossScoreTotal > 0").arg(memberColumns.join(',')));
        writeTeam_ = prepare(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? "
                                            "AND Team = ?").arg(CardFiguresSetList()));
    }

    ~RoundFloor()
    {
        for (QSqlQuery* q : {&cards_, &holes_, &tee_, &writeCard_, &missingTeams_, &teamMembers_, &teamRows_,
                             &writeTeamHdcp_, &teamCards_, &members_, &writeTeam_})
            q->finish();
    }

    // Reads what the round's cards and team cards hold now (what the operation stored), to be
    // written again by the timed work. Not timed.
    void capture(int round)
    {
        const QStringList figures = CardHoleColumns() + CardSumColumns();
        QSqlQuery q = prepare(QStringLiteral("SELECT GolfersName, CourseHandicap, AdjCourseHandicap, %1 FROM tblRoundScores "
                                             "WHERE TournamentName = ? AND RoundNumber = ?").arg(figures.join(',')));
        run(q, {tournament_, round});
        while (q.next()) {
            QVariantList values;
            for (int i = 1; i < 3 + figures.size(); ++i) values << q.value(i);
            cardValues_.insert({round, q.value(0).toString()}, values);
        }
        QSqlQuery t = prepare(QStringLiteral("SELECT Team, %1 FROM tblTeamRoundScores WHERE TournamentName = ? AND Round = ?")
                                  .arg(figures.join(',')));
        run(t, {tournament_, round});
        while (t.next()) {
            QVariantList values;
            for (int i = 1; i < 1 + figures.size(); ++i) values << t.value(i);
            teamValues_.insert({round, t.value(0).toInt()}, values);
        }
    }

    // One round's reads and writes, inside the caller's transaction.
    void round(int r, Savepoint& savepoint)
    {
        savepoint.open();
        for (const char* sex : {"Mens", "Ladies"}) {
            run(holes_, {course_, QString::fromLatin1(sex)});
            while (holes_.next()) checksum += holes_.value(2).toInt();
        }
        for (const char* number : {"One", "Two", "Three", "Four"})
            for (int sex = 0; sex < (slopeMethod_ ? 2 : 0); ++sex) {
                run(tee_, {course_, QString::fromLatin1(number)});
                while (tee_.next()) checksum += tee_.value(0).toInt();
            }
        run(cards_, {tournament_, r});
        std::vector<QString> names;
        while (cards_.next()) {
            names.push_back(cards_.value(0).toString());
            for (int i = 1; i < fixedColumns_ + 18; ++i) checksum += cards_.value(i).toInt();
        }
        for (const QString& name : names) {
            // A card not read before the timing (made since) is written with figures of zero.
            QVariantList values = cardValues_.value({r, name}, QVariantList(2 + kCardFigureCount, 0));
            values << tournament_ << r << name;
            savepoint.open();
            runBound(writeCard_, values);
            savepoint.release();
        }
        // The teams' rows, member counts and handicaps (written only where they change).
        savepoint.open();
        run(missingTeams_, {tournament_, r});
        while (missingTeams_.next()) checksum += missingTeams_.value(0).toInt();
        QHash<int, std::pair<int, long long>> counts;
        run(teamMembers_, {tournament_, r});
        while (teamMembers_.next())
            counts.insert(teamMembers_.value(1).toInt(), {teamMembers_.value(2).toInt(), teamMembers_.value(4).toLongLong()});
        run(teamRows_, {tournament_, r});
        std::vector<std::pair<int, QVariantList>> changed;
        while (teamRows_.next()) {
            const int team = teamRows_.value(0).toInt();
            const auto [count, sum] = counts.value(team);
            const int value = count == 0 ? 0 : int((2 * sum + count) / (2 * count));
            if (teamRows_.value(1).toInt() != value || teamRows_.value(2).toInt() != value ||
                teamRows_.value(3).toInt() != count)
                changed.push_back({team, {value, value, count, tournament_, r, team}});
        }
        savepoint.open();
        for (const auto& [team, values] : changed) runBound(writeTeamHdcp_, values);
        savepoint.release();
        savepoint.release();
        // The team cards from their members' cards.
        run(teamCards_, {tournament_, r});
        std::vector<int> teams;
        while (teamCards_.next()) teams.push_back(teamCards_.value(0).toInt());
        for (int team : teams) {
            savepoint.open();
            run(members_, {tournament_, r, team});
            while (members_.next()) {
                for (int i = 0; i < 72; ++i) checksum += members_.value(i).toInt();
                checksum += members_.value(72).toString().size() + members_.value(73).toString().size() +
                            members_.value(74).toInt();
            }
            QVariantList values = teamValues_.value({r, team}, QVariantList(kCardFigureCount, 0));
            values << tournament_ << r << team;
            savepoint.open();
            runBound(writeTeam_, values);
            savepoint.release();
            savepoint.release();
        }
        savepoint.release();
    }

    long long checksum = 0;

private:
    QString tournament_;
    QString course_;
    bool slopeMethod_ = true;
    int fixedColumns_ = 0;
    QHash<QPair<int, QString>, QVariantList> cardValues_;
    QHash<QPair<int, int>, QVariantList> teamValues_;
    QSqlQuery cards_, holes_, tee_, writeCard_, missingTeams_, teamMembers_, teamRows_, writeTeamHdcp_, teamCards_,
        members_, writeTeam_;
};

}  // namespace quillmere::bench
