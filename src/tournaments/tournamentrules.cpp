/*
 * Holds the editor's widget-free rules and the database side of saving and committing a
 * tournament. BoxNumber and ZeroWhenNoNumber feed the handicap leaving rules and the one-ball
 * rule, and CheckTournamentForm runs before a save. After the save writes its rows,
 * FinishTournamentSave adds card rows through AddRoundScoreRows and settings rows through
 * AddRoundSettingsRows. CommitTournamentData reads the tournament and its round-1 row, writes the
 * settings row, adds the missing rounds through AddMissingRoundRows, and only then fills the
 * TournamentContext. CommitNoTournament is its counterpart for when no tournament remains.
 */
#include "tournamentrules.h"

#include "data/database.h"
#include "data/figure.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "data/textrule.h"
#include "shell/helpers.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

#include <QSet>

namespace quillmere {

const QStringList& TieBreakMethods()
{
    // The list is built once, on the first call, and kept, so the returned reference stays valid.
    // CheckTournamentForm compares the tie-break text against its own "USGA" literal, not against
    // this list.
    static const QStringList methods{QStringLiteral("1 Hole Retrogression"), QStringLiteral("3 Hole Retrogression"),
                                     QStringLiteral("USGA"), QStringLiteral("Low Gross")};
    return methods;
}

std::optional<QString> FlightTypeText(int typeOfFlights, bool stableford)
{
    // Codes 0 to 3 each give a text, and only code 2 depends on Stableford. Any other code,
    // negatives included, gives nullopt, so a caller can tell an unknown code from a text.
    switch (typeOfFlights) {
    case 0: return QStringLiteral(" One Flight Only");
    case 1: return QStringLiteral(" Auto Flighted By Handicap");
    case 2: return stableford ? QStringLiteral(" Auto Flighted By Gross Points")
                              : QStringLiteral(" Auto Flighted By Gross Score");
    case 3: return QStringLiteral(" User Defined Flights");
    default: return std::nullopt;
    }
}

int BoxNumber(const QString& text)
{
    return RoundHalfUp(NumericValue(text, true));
}

QString ZeroWhenNoNumber(const QString& text)
{
    // Text whose number reads 0 is replaced by "0". Any other text is returned as it was, not
    // reformatted.
    return BoxNumber(text) == 0 ? QStringLiteral("0") : text;
}

MinMaxTexts LeaveMinHandicap(const QString& min, const QString& max)
{
    // Only Min is normalised. If Max then reads lower, Min takes Max's text. Example: min "12" and
    // max "8" give min "8" and max "8".
    MinMaxTexts t{ZeroWhenNoNumber(min), max};
    if (BoxNumber(t.max) < BoxNumber(t.min)) t.min = t.max;
    return t;
}

MinMaxTexts LeaveMaxHandicap(const QString& min, const QString& max)
{
    // Max is normalised first. A Min above it pulls Max up to Min's text, and a Max still below
    // zero becomes "0". Example: min "10" and max "6" give max "10", with min unchanged.
    MinMaxTexts t{min, ZeroWhenNoNumber(max)};
    if (BoxNumber(t.min) > BoxNumber(t.max)) t.max = t.min;
    if (BoxNumber(t.max) < 0) t.max = QStringLiteral("0");
    return t;
}

std::optional<int> SpinnerStep(int number, int lowest, int highest, bool up)
{
    // The limits are inclusive. Example: number 4 with lowest 1 and highest 4 gives nothing going
    // up and 3 going down. A number already past a limit can only move back toward the range.
    if (up) {
        if (number >= highest) return std::nullopt;
        return number + 1;
    }
    if (number <= lowest) return std::nullopt;
    return number - 1;
}

QVector<FormCheckFailure> CheckTournamentForm(const FormCheckInput& input)
{
    QVector<FormCheckFailure> failures;
    // A blank name ends the checks at once, so it is the only failure returned and no query runs.
    if (input.name.trimmed().isEmpty()) {
        failures.append({QStringLiteral("Tournament name must be entered"), FormCheckFailure::Name});
        return failures;
    }
    // The name is looked up only when adding or when SameName says it differs from the stored
    // name, so an unchanged name never finds its own row.
    if (input.adding || !SameName(input.name, input.storedName)) {
        // A new name, added or given in a rename; the key column compares without regard to case.
        const QVariant found = Database::scalar(
            QStringLiteral("SELECT TournamentName From tblTournament where TournamentName = ?"), {input.name});
        // A valid result means a row with this name exists. This failure also ends the checks, so
        // course and tie-break problems are not reported with it.
        if (found.isValid()) {
            failures.append({QStringLiteral("A tournament with this name already exists."), FormCheckFailure::Name});
            return failures;
        }
    }
    // Past the name checks, the course and tie-break checks are independent. Both may fail, and
    // both failures are returned in this order.
    if (input.course.trimmed().isEmpty())
        failures.append({QStringLiteral("Golf course name must be entered"), FormCheckFailure::Course});
    if (input.stableford && input.tieBreak == QLatin1String("USGA"))
        failures.append({QStringLiteral("The USGA tie breaking method cannot be used when Stableford Scoring has "
                                        "been selected."),
                         FormCheckFailure::TieBreak});
    return failures;
}

OneBallResult ApplyOneBallRule(const QString& method, const QString& golfersPerTeam, const QString& golfersPerGroup)
{
    OneBallResult result;
    result.golfersPerGroup = golfersPerGroup;
    // For any other method the result keeps the given pairing size, with scramble and corrected
    // both false.
    if (!IsOneBallMethod(method)) return result;
    result.scramble = true;
    // The sizes are compared through BoxNumber. On a mismatch the pairing size takes the team
    // size's text: team "4" and group "2" give group "4" with corrected true, while "4" and "4"
    // leave corrected false.
    if (BoxNumber(golfersPerGroup) != BoxNumber(golfersPerTeam)) {
        result.golfersPerGroup = golfersPerTeam;
        result.corrected = true;
    }
    return result;
}

int AddRoundScoreRows(const QString& tournament, int fromRounds, int toRounds)
{
    Recordset golfers(QStringLiteral("SELECT * FROM tblPlayer WHERE (TournamentName = ?) "), Recordset::Snapshot,
                      {tournament});
    // With no golfers nothing is done, not even a transaction, and 0 is returned.
    if (golfers.RecordCount() == 0) return 0;
    int added = 0;
    Transaction all;
    // Example: fromRounds 2, toRounds 4 and 10 golfers make 20 inserts, rounds 3 and 4 for each
    // golfer. When fromRounds is not below toRounds the loop does nothing.
    for (int r = fromRounds + 1; r <= toRounds; ++r) {
        for (golfers.MoveFirst(); !golfers.IsEOF(); golfers.MoveNext()) {
            // Each insert runs in its own nested transaction inside `all`, so a duplicate is
            // rolled back alone while the other rows wait for all.commit().
            Transaction row;
            try {
                // The card takes the tee and the skins choice of the golfer's latest round that has
                // them, as a golfer's later rounds take those of round 1 when the golfer is made.
                const QVariant golfer = golfers.value(QStringLiteral("GolfersName"));
                // The seven parameters follow the placeholders: the row's three values, then the
                // tournament and golfer for each subquery. A subquery that finds no row leaves its
                // column NULL.
                Database::execPrepared(
                    QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, TeeColour, Skins) "
                                   "VALUES (?, ?, ?, (SELECT TeeColour FROM tblRoundScores WHERE TournamentName = ? AND "
                                   "GolfersName = ? AND TeeColour IS NOT NULL ORDER BY RoundNumber DESC LIMIT 1), "
                                   "(SELECT Skins FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = ? AND "
                                   "Skins IS NOT NULL ORDER BY RoundNumber DESC LIMIT 1))"),
                    {tournament, golfer, r, tournament, golfer, tournament, golfer});
                row.commit();
                ++added;
            } catch (const DbError& e) {
                // Only a duplicate key is absorbed. Any other error leaves the loops, and
                // all.commit() is never reached.
                if (e.number() != DbError::DuplicateKey) throw;
                row.rollback();  // the golfer already has a card for this round
            }
        }
    }
    all.commit();
    // Duplicates are not counted, so the result can be lower than rounds times golfers.
    return added;
}

std::vector<int> AddRoundSettingsRows(const QString& tournament, const QString& course, int numOfRounds)
{
    // The stored rounds are read into a set first, and the query is finished before the inserts
    // begin.
    QSet<int> present;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT Round From tblTournamentScoring WHERE (TournamentName = ?)"),
                                 {tournament});
    while (q.next()) present.insert(StoredNumber(q.value(0)));
    q.finish();
    std::vector<int> added;
    // Only the gaps among 1 to numOfRounds are filled. With rounds 1 and 3 stored and numOfRounds
    // 4, rounds 2 and 4 are inserted and returned in that order. Rows above numOfRounds are left
    // alone, and a numOfRounds of 0 or less adds nothing.
    for (int r = 1; r <= numOfRounds; ++r) {
        if (present.contains(r)) continue;
        Database::exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, CourseName, Round) "
                                      "VALUES (?, ?, ?)"),
                       {tournament, course, r});
        added.push_back(r);
    }
    return added;
}

int AddMissingRoundRows(const QString& tournament, const QString& course, int numOfRounds, RoundWorkReport* work)
{
    // One transaction covers both the inserts and the work on their cards, so they are committed
    // together.
    Transaction all;
    const std::vector<int> added = AddRoundSettingsRows(tournament, course, numOfRounds);
    // The cards of the rounds that now have their settings are worked out at once, so that
    // their handicaps are there before anyone pairs or prints them.
    if (!added.empty()) {
        const RoundWorkReport report = WorkOutTournamentRounds(tournament, added);
        // `work` is written only when rounds were added. Otherwise it keeps whatever the caller
        // put in it.
        if (work) *work = report;
    }
    all.commit();
    return int(added.size());
}

QString CourseOfRoundOne(const QString& tournament, const QString& fallback)
{
    const QString course = Database::scalar(QStringLiteral("SELECT CourseName FROM tblTournamentScoring "
                                                           "WHERE TournamentName = ? AND Round = 1"),
                                            {tournament})
                               .toString();
    // A missing round-1 row and an empty course name both give fallback.
    return course.isEmpty() ? fallback : course;
}

int FinishTournamentSave(const QString& originalName, const QString& name, int previousRounds, int rounds)
{
    // LastTournament in the settings row follows a rename. An empty originalName or an unchanged
    // name skips this step.
    if (!originalName.isEmpty() && name != originalName)
        UpdateRowsIfAny(QStringLiteral("tblProgramINI"), {{QStringLiteral("LastTournament"), originalName}},
                        {{QStringLiteral("LastTournament"), name}});
    // Card rows are added only when the round count grew: raising it from 2 to 3 adds round 3 for
    // every golfer, while lowering it adds none and removes none.
    const int added = previousRounds < rounds ? AddRoundScoreRows(name, previousRounds, rounds) : 0;
    // Every round has its settings before the save's work: a round without them would be passed
    // over, its new cards left as they were made until the editor's Close (and a program ended
    // before that would leave them so).
    AddRoundSettingsRows(name, CourseOfRoundOne(name, QString()), rounds);
    return added;
}

RoundWorkReport CommitTournamentData(const QString& tournament, TournamentContext& context)
{
    Recordset t(QStringLiteral("SELECT * From tblTournament WHERE TournamentName = ?"), Recordset::Snapshot,
                {tournament});
    Recordset r(QStringLiteral("SELECT * From tblTournamentScoring WHERE TournamentName = ? AND Round = 1"),
                Recordset::Snapshot, {tournament});
    // Read both rows whole before anything changes.
    const QString name = t.value(QStringLiteral("TournamentName")).toString();
    const QString course = r.value(QStringLiteral("CourseName")).toString();
    // The round count, flight type and team sizes are narrowed to short before they are written
    // and kept.
    const short rounds = short(StoredNumber(t.value(QStringLiteral("NumOfRounds"))));
    const short flights = short(StoredNumber(t.value(QStringLiteral("TypeOfFlights"))));
    const bool slope = ReadYesNo(t.value(QStringLiteral("SlopeMethod")));
    const bool adjust = ReadYesNo(t.value(QStringLiteral("AdjustHDCP")));
    const QString tieBreak = t.value(QStringLiteral("TieBreakMethod")).toString();
    const bool stableford = ReadYesNo(t.value(QStringLiteral("StablefordScoring")));
    const short perTeam = short(StoredNumber(r.value(QStringLiteral("GolfersPerTeam"))));
    const short perGroup = short(StoredNumber(r.value(QStringLiteral("GolfersPerGroup"))));
    const bool scramble = ReadYesNo(r.value(QStringLiteral("Scramble")));
    const QString method = r.value(QStringLiteral("TeamScoringMethod")).toString();

    // The context takes the tournament only once the settings row and the round rows hold it,
    // so that a failed write leaves the context and the stored settings agreeing.
    Transaction all;
    // The UPDATE has no WHERE clause, so it writes every settings row. Round is set to 1, and the
    // flags are written as 0 or 1.
    QSqlQuery q = Database::exec(
        QStringLiteral("UPDATE tblProgramINI SET LastTournament = ?, CourseName = ?, Round = ?, NumOfRounds = ?, "
                       "FlightType = ?, CurrentGPG = ?, CurrentGPT = ?, Slope = ?, AdjustHDCP = ?, Scramble = ?, "
                       "TeamScoringMethod = ?, StablefordScoring = ?, TieBreakMethod = ?"),
        {name, course, 1, rounds, flights, perGroup, perTeam, int(slope), int(adjust), int(scramble), method,
         int(stableford), tieBreak});
    // No row updated means there is no settings row. The throw comes before any round rows are
    // added and before the context changes.
    if (q.numRowsAffected() == 0) throw NoCurrentRecordError();
    RoundWorkReport work;
    // Rounds added here take the course read from round 1.
    AddMissingRoundRows(name, course, rounds, &work);
    all.commit();

    context.CurrentTournament = name;
    context.CurrentCourse = course;
    // CurrentRound becomes 1 to match the Round written above.
    context.CurrentRound = 1;
    context.NumOfRounds = rounds;
    context.TypeOfFlights = flights;
    context.SlopeMethod = slope;
    context.AdjustHDCP = adjust;
    context.TieBreakMethod = tieBreak;
    context.StablefordScoring = stableford;
    context.GolfersPerTeam = perTeam;
    context.GolfersPerGroup = perGroup;
    context.Scramble = scramble;
    context.TeamScoringMethod = method;
    return work;
}

void CommitNoTournament(TournamentContext& context)
{
    // The course becomes the no-current-course marker unless it already holds the no-courses
    // marker, which is kept.
    const QString course =
        context.CurrentCourse != QLatin1String(kNoCourses) ? QLatin1String(kNoCurrentCourse) : context.CurrentCourse;
    // The tournament written is whatever CurrentTournament already holds. This function never
    // changes it.
    QSqlQuery q = Database::exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = ?, CourseName = ?"),
                                 {context.CurrentTournament, course});
    // No row updated throws before CurrentCourse changes.
    if (q.numRowsAffected() == 0) throw NoCurrentRecordError();
    context.CurrentCourse = course;  // only once the row holds it
}

}  // namespace quillmere
