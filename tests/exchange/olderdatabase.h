/*
 * Builds an ImportSource held wholly in memory whose tables start with fixed column lists and no
 * rows, so a test fills rows one field map at a time and reads them back through the same tables()
 * and table() calls the import makes. The constructor fixes every table's columns through define.
 * After that, add lays each row out in that column order, and drop removes a table so a test can
 * see how a missing table is met. All state sits in one QMap keyed by table name, so tables()
 * lists names in sorted key order, not in the order they were defined.
 */
#pragma once
// The older version's database in memory, for the tests of its import: its tables with their
// fields (some that the import leaves alone among them), rows given by field name. The menu item
// is handed it in place of the file's reader.
#include "data/database.h"
#include "exchange/importsource.h"

#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace quillmere::test {

// Eighteen names, one per hole, with head before the number and tail after it; e.g.
// numbered("Hole", "Score") gives "Hole1Score" through "Hole18Score".
inline QStringList numbered(const QString& head, const QString& tail = {})
{
    QStringList names;
    for (int i = 1; i <= 18; ++i) names << head + QString::number(i) + tail;
    return names;
}

// Shared by the round and team score tables: 18 hole scores and three gross totals, then 18
// numbered columns plus Out, In and Total for each of the three kinds, so 21 + 3 × 21 = 84 names.
inline QStringList scoreColumns()
{
    QStringList f = numbered("Hole", "Score") + QStringList{"GrossScoreOut", "GrossScoreIn", "GrossScoreTotal"};
    for (const QString& kind : {QString("NetScore"), QString("StablefordGross"), QString("StablefordNet")})
        f << numbered(kind) << kind + "Out" << kind + "In" << kind + "Total";
    return f;
}

// Its fifteen tables, empty.
class OlderDatabase : public ImportSource {
public:
    OlderDatabase()
    {
        define("tblMember", {"GolfersName", "MemberNumber", "Inactive", "Address1", "Address2", "Address3", "Address4",
                             "HomePhone", "WorkPhone", "Fax", "CompanyGroup", "Handicap/Index", "HomeCourse", "e-mail",
                             "Notes"});
        define("tblCourse", {"CourseName", "NumOfTees", "CoursePhoneNumber", "CourseAddress1", "CourseAddress2",
                             "CourseAddress3", "CourseAddress4", "GolfPro", "Notes"});
        // Three leading fields, then Par1..Par18 and Hdcp1..Hdcp18, 39 columns in all.
        define("tblCourseHoles", QStringList{"CourseName", "Mens/Ladies", "ParTotal"} + numbered("Par") + numbered("Hdcp"));
        define("tblTeeColour", {"CourseName", "TeeNumber", "TeeColour", "MensSlope", "LadiesSlope", "MensRating",
                                "LadiesRating"});
        define("tblTournament",
               QStringList{"TournamentName", "TypeOfFlights", "CallawayHH1", "CallawayHH2", "CallawayHH3",
                           "StablefordScoring", "NumOfRounds", "SlopeMethod", "MaxHandicap", "MinHandicap",
                           "HandicapPercent", "TieBreakMethod", "SkinAmount"} +
                   numbered("StablefordPoints").mid(0, 6) + numbered("PeoriaHH").mid(0, 6));
        define("tblPlayer", {"TournamentName", "GolfersName", "MensLadies", "UserDefinedFlight", "AutoFlight",
                             "Handicap", "HandicapMethod", "Randomnumber", "Paid", "CartRequired"});
        define("tblTeam", {"TournamentName", "Team", "Round", "GolfersName", "TeeColour", "MensLadies", "Handicap",
                           "CourseHandicap", "AdjCourseHandicap", "Skins", "HandicapMethod", "UserDefinedFlight",
                           "AutoFlight", "NumOfMembers"});
        define("tblTournamentTeeTime", {"TournamentName", "RoundNumber", "StartTime", "StartTimeInterval", "Shotgun"});
        define("tblFlights", {"TournamentName", "FlightName", "FlightType", "LowerLimit", "UpperLimit"});
        define("tblPrizes", {"TournamentName", "RoundNumber", "GolfersName", "Position", "Prize", "PrizeDonor"});
        define("tblRoundScores", QStringList{"TournamentName", "RoundNumber", "GolfersName", "TeeColour", "Skins",
                                             "CourseHandicap", "AdjCourseHandicap", "CartNumber", "Foursome", "Team",
                                             "Randomnumber", "SortOrder", "ReportType", "GolfersIncluded"} +
                                     scoreColumns());
        define("tblSkins", {"TournamentName", "RoundNumber", "HoleNumber", "GolfCourse", "ReportType",
                            "GolfersIncluded", "GolfersName", "Par", "Score", "Winnings"});
        define("tblTeamRoundScores",
               QStringList{"TournamentName", "Round", "Team", "SortOrder", "ReportType", "GolfersIncluded"} + scoreColumns());
        define("tblTeeTimes", {"TournamentName", "RoundNumber", "SlotNumber", "StartHoleNumber", "StartTime"});
        define("tblTournamentScoring", {"TournamentName", "Round", "CourseName", "Scramble", "TeamScoringMethod",
                                        "GolfersPerGroup", "GolfersPerTeam"});
    }

    // A field missing from values is stored as an invalid QVariant, which isNull() reports as
    // NULL. A key that is not a column trips the assert in debug builds, and a table name never
    // defined is created here with no columns.
    void add(const QString& table, const QVariantMap& values)
    {
        ImportTable& t = tables_[table];
        QVariantList row;
        // Values are placed by the table's column list, not by the map's key order, so each value
        // sits at its column's index.
        for (const QString& c : t.columns) row << values.value(c);
        for (auto it = values.begin(); it != values.end(); ++it) Q_ASSERT(t.columns.contains(it.key()));
        t.rows << row;
    }
    // After drop, tables() no longer lists the name and table() on it throws.
    void drop(const QString& table) { tables_.remove(table); }

    QStringList tables() const override { return tables_.keys(); }
    ImportTable table(const QString& name) const override
    {
        // Raises ItemNotFound with the name in the text, as the Jet reader's test expects of a
        // missing table.
        if (!tables_.contains(name)) throw DbError(DbError::ItemNotFound, "no table " + name);
        // QMap::value returns a copy, so a caller's changes never reach the stored table.
        return tables_.value(name);
    }

private:
    // Sets only the column list; rows already under the name are kept.
    void define(const QString& table, const QStringList& columns) { tables_[table].columns = columns; }
    QMap<QString, ImportTable> tables_;
};

// allowance fills HandicapPercent and maxHdcp/minHdcp the handicap limits; e.g.
// tournamentRow("Cup", 2) gives 2 rounds at 90 percent with handicaps 0 to 36. Of the numbered
// columns only StablefordPoints1 and PeoriaHH6 are set, so add leaves the rest NULL.
inline QVariantMap tournamentRow(const QString& name, int rounds, int allowance = 90, int maxHdcp = 36, int minHdcp = 0)
{
    return {{"TournamentName", name}, {"TypeOfFlights", 1}, {"StablefordScoring", true}, {"NumOfRounds", rounds},
            {"SlopeMethod", false}, {"MaxHandicap", maxHdcp}, {"MinHandicap", minHdcp}, {"HandicapPercent", allowance},
            {"TieBreakMethod", "USGA"}, {"SkinAmount", 2.5}, {"StablefordPoints1", 8}, {"PeoriaHH6", 17}};
}

}  // namespace quillmere::test
