// Recalculate Scores over a generated tournament of 360 golfers in 90 teams over 4 rounds:
// every card's handicaps and figures and every team card, timed beside a floor that makes
// the same reads and writes as plain prepared statements in one transaction, with a savepoint
// around each card's and each team's write as the operation has.
#include "generated_tournament.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <cstdio>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

constexpr int kRepeats = 5;

qint64 timeRecalculate()
{
    QElapsedTimer timer;
    timer.start();
    const RecalcOutcome outcome = RecalculateScores(Context());
    if (outcome.ending != RecalcOutcome::Done || !outcome.failures.isEmpty())
        throw DbError(DbError::Other, QStringLiteral("the run did not end well: ") + outcome.failures.join(QLatin1Char('\n')));
    return timer.nsecsElapsed();
}

// Per round: its settings row, the golfer check, the cards with their settings, the tees and
// hole rows of the course; per card its figures written inside its savepoint; the members'
// handicaps of all the round's teams counted at once and each team's handicap written, all in
// one savepoint; per team with members its members' cards read and its card written inside
// its savepoint.
qint64 timeFloor()
{
    QElapsedTimer timer;
    timer.start();
    Transaction transaction;
    const QStringList figures = cardColumns() + sumColumns();
    QSqlQuery settings = prepare(QStringLiteral("SELECT Scramble, GolfersPerGroup, GolfersPerTeam, TeamScoringMethod, "
                                                "CourseName FROM tblTournamentScoring WHERE TournamentName = ? AND Round = ?"));
    QSqlQuery golfers = prepare(QStringLiteral("SELECT 1 FROM tblPlayer WHERE TournamentName = ? LIMIT 1"));
    QStringList cardFields{QStringLiteral("GolfersName"), QStringLiteral("HandicapMethod"), QStringLiteral("Handicap"),
                           QStringLiteral("MensLadies"), QStringLiteral("TeeColour"), QStringLiteral("HandicapPercent"),
                           QStringLiteral("MinHandicap"), QStringLiteral("MaxHandicap")};
    for (int i = 1; i <= 6; ++i) cardFields << QStringLiteral("StablefordPoints%1").arg(i);
    QSqlQuery cards = prepare(QStringLiteral("SELECT %1, %2 FROM qryRounds WHERE TournamentName = ? AND RoundNumber = ?")
                                  .arg(cardFields.join(','), cardColumns().mid(0, 18).join(',')));
    QSqlQuery tee = prepare(QStringLiteral("SELECT MensSlope, MensRating FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?"));
    QSqlQuery holes = prepare(QStringLiteral("SELECT * FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = ?"));
    QSqlQuery writeCard = prepare(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ?, %1 "
                                                 "WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
                                      .arg(CardFiguresSetList()));
    QSqlQuery roundTeams = prepare(QStringLiteral("SELECT Team FROM tblTeam WHERE TournamentName = ? AND Round = ?"));
    QSqlQuery teamMembers = prepare(QStringLiteral("SELECT RoundNumber, Team, count(*), count(AdjCourseHandicap), "
                                                   "sum(AdjCourseHandicap) FROM tblRoundScores WHERE TournamentName = ? "
                                                   "AND Team <> 0 AND RoundNumber = ? GROUP BY RoundNumber, Team"));
    QSqlQuery writeTeamHdcp = prepare(QStringLiteral("UPDATE tblTeam SET Handicap = ?, AdjCourseHandicap = ?, "
                                                     "NumOfMembers = ? WHERE TournamentName = ? AND Round = ? AND Team = ?"));
    QSqlQuery teams = prepare(QStringLiteral("SELECT Team FROM qryTeamRounds WHERE TournamentName = ? AND Round = ? "
                                             "AND NumOfMembers > 0"));
    // A member's card with the handicap method of its golfer (a one-day card may have no net yet).
    QStringList memberColumns;
    for (const QString& column : cardColumns()) memberColumns << QStringLiteral("rs.") + column;
    QSqlQuery members = prepare(QStringLiteral("SELECT %1, rs.GolfersName, p.HandicapMethod, rs.NetScoreTotal "
                                               "FROM tblRoundScores rs JOIN tblPlayer p ON p.TournamentName = "
                                               "rs.TournamentName AND p.GolfersName = rs.GolfersName WHERE "
                                               "rs.TournamentName = ? AND rs.RoundNumber = ? AND rs.Team = ? AND "
                                               "rs.GrossScoreTotal > 0").arg(memberColumns.join(',')));
    QSqlQuery writeTeam = prepare(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? "
                                                 "AND Team = ?").arg(CardFiguresSetList()));
    Savepoint savepoint;
    long long checksum = 0;
    for (int r = kRounds; r >= 1; --r) {
        run(settings, {kTournament, r});
        while (settings.next()) checksum += settings.value(1).toInt();
        run(golfers, {kTournament});
        while (golfers.next()) ++checksum;
        for (const char* sex : {"Mens", "Ladies"}) {
            run(holes, {kCourse, QString::fromLatin1(sex)});
            while (holes.next()) checksum += holes.value(2).toInt();
        }
        for (const char* number : {"One", "Two", "Three", "Four"})
            for (int sex = 0; sex < 2; ++sex) {
                run(tee, {kCourse, QString::fromLatin1(number)});
                while (tee.next()) checksum += tee.value(0).toInt();
            }
        run(cards, {kTournament, r});
        std::vector<QString> names;
        while (cards.next()) {
            names.push_back(cards.value(0).toString());
            for (int i = 1; i < cardFields.size() + 18; ++i) checksum += cards.value(i).toInt();
        }
        for (const QString& name : names) {
            QVariantList values(2 + figures.size(), r);
            values << kTournament << r << name;
            savepoint.open();
            run(writeCard, values);
            savepoint.release();
        }
        // The teams' handicaps and member counts from their members' cards, in a savepoint.
        run(roundTeams, {kTournament, r});
        std::vector<int> allTeams;
        while (roundTeams.next()) allTeams.push_back(roundTeams.value(0).toInt());
        QHash<int, std::pair<int, long long>> counts;
        run(teamMembers, {kTournament, r});
        while (teamMembers.next())
            counts.insert(teamMembers.value(1).toInt(), {teamMembers.value(2).toInt(), teamMembers.value(4).toLongLong()});
        savepoint.open();
        for (int t : allTeams) {
            const auto [count, sum] = counts.value(t);
            const int value = count == 0 ? 0 : int(sum / count);
            run(writeTeamHdcp, {value, value, count, kTournament, r, t});
        }
        savepoint.release();
        run(teams, {kTournament, r});
        std::vector<int> teamNumbers;
        while (teams.next()) teamNumbers.push_back(teams.value(0).toInt());
        for (int t : teamNumbers) {
            run(members, {kTournament, r, t});
            QVariantList values(figures.size(), 0);
            while (members.next()) {
                for (int i = 0; i < 72; ++i) values[i] = values[i].toInt() + members.value(i).toInt();
                checksum += members.value(72).toString().size() + members.value(73).toString().size() +
                            members.value(74).toInt();
            }
            values << kTournament << r << t;
            savepoint.open();
            run(writeTeam, values);
            savepoint.release();
        }
    }
    for (QSqlQuery* q : {&settings, &golfers, &cards, &tee, &holes, &writeCard, &roundTeams, &teamMembers, &writeTeamHdcp,
                          &teams, &members, &writeTeam})
        q->finish();
    transaction.commit();
    if (checksum == 42) std::puts("");  // keeps the reads from being optimised away
    return timer.nsecsElapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    return RunOnGeneratedTournament(argc, argv, [] {
        PrintBestOf(kRepeats,
                QStringLiteral("%1 golfers in %2 teams over %3 rounds").arg(kGolfers).arg(kTeams).arg(kRounds),
                QStringLiteral("operation: Recalculate Scores"),
                QStringLiteral("the same reads and writes as prepared statements in one transaction, a savepoint for each "
                               "card and team"),
                timeRecalculate, timeFloor);
    });
}
