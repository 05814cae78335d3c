/*
 * Checks the schema of the database the test helper sets up. Each listed table and query must have
 * the named columns, and a fresh file holds only the settings row. Names must clash as keys
 * whatever their case, deletes and renames must reach the rows that depend on them, and text must
 * compare without case. Recordsets over qryRounds and qryTeamRounds must write back into their
 * base tables. Each test builds its own test::TestDatabase and drives it with plain SQL, and
 * errorNumber turns a refused statement into a DbError number that can be compared.
 */
#include "data/database.h"
#include "data/recordset.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlRecord>
#include <QTest>

using namespace quillmere;

namespace {

// Runs f and returns the number of the DbError it throws, or 0 when it returns normally; any other
// exception passes through uncaught, so a statement that wrongly succeeds shows up as 0 against
// the expected code.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}

// Builds 18 names by putting 1 to 18 into the %1 of pattern, e.g. "Par%1" gives "Par1" through
// "Par18".
QStringList hole(const char* pattern)
{
    QStringList names;
    for (int n = 1; n <= 18; ++n) names << QString::fromLatin1(pattern).arg(n);
    return names;
}

// The scorecard columns shared by the card tables and their queries: four 18-hole blocks each
// followed by Out, In and Total (4 × 21 = 84), then three report columns and 18 handicap-stroke
// columns, 105 names in all.
QStringList cardFields()
{
    QStringList f = hole("Hole%1Score");
    f << "GrossScoreOut" << "GrossScoreIn" << "GrossScoreTotal";
    f << hole("NetScore%1") << "NetScoreOut" << "NetScoreIn" << "NetScoreTotal";
    f << hole("StablefordGross%1") << "StablefordGrossOut" << "StablefordGrossIn" << "StablefordGrossTotal";
    f << hole("StablefordNet%1") << "StablefordNetOut" << "StablefordNetIn" << "StablefordNetTotal";
    f << "SortOrder" << "ReportType" << "GolfersIncluded" << hole("Hole%1HdcpStrokes");
    return f;
}

}  // namespace

// Each slot builds its own test database, so no test depends on rows left by another.
class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    // Each row names a table or query and columns it must have; the list need not be complete,
    // since fieldNames only checks that each name is present, so extra columns in the schema still
    // pass.
    void fieldNames_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("tblProgramINI") << "tblProgramINI" << QStringList{
            "LastTournament", "CourseName", "Round", "NumOfRounds", "FlightType", "CurrentGPT", "CurrentGPG", "Slope",
            "AdjustHDCP", "Scramble", "TeamScoringMethod", "StablefordScoring", "TieBreakMethod", "MLMixTeam", "MLMixPairing"};
        QTest::newRow("tblCourse") << "tblCourse" << QStringList{
            "CourseName", "CourseAddress1", "CourseAddress2", "CourseAddress3", "CourseAddress4", "GolfPro",
            "CoursePhoneNumber", "Notes", "NumOfTees"};
        QTest::newRow("tblCourseHoles") << "tblCourseHoles"
                                        << (QStringList{"CourseName", "Mens/Ladies", "ParTotal"} + hole("Par%1") + hole("Hdcp%1"));
        QTest::newRow("tblTeeColour") << "tblTeeColour" << QStringList{
            "CourseName", "TeeNumber", "TeeColour", "MensSlope", "LadiesSlope", "MensRating", "LadiesRating"};
        QTest::newRow("tblTournament") << "tblTournament" << (QStringList{
            "TournamentName", "NumOfRounds", "TypeOfFlights", "SlopeMethod", "AdjustHDCP", "TieBreakMethod",
            "StablefordScoring", "StablefordPoints1", "StablefordPoints6", "HandicapPercent", "MinHandicap",
            "MaxHandicap", "CallawayHH1", "CallawayHH3", "PeoriaHH1", "PeoriaHH6", "SkinAmount", "TagLine"});
        QTest::newRow("tblTournamentScoring") << "tblTournamentScoring" << QStringList{
            "TournamentName", "Round", "CourseName", "GolfersPerGroup", "GolfersPerTeam", "TeamScoringMethod", "Scramble"};
        QTest::newRow("tblFlights") << "tblFlights" << QStringList{"TournamentName", "FlightName", "FlightType", "LowerLimit", "UpperLimit"};
        QTest::newRow("tblPrizes") << "tblPrizes" << QStringList{"TournamentName", "RoundNumber", "Position", "GolfersName", "Prize", "PrizeDonor"};
        QTest::newRow("tblMember") << "tblMember" << QStringList{
            "GolfersName", "Handicap/Index", "Inactive", "MemberNumber", "Address1", "Address4", "HomePhone",
            "WorkPhone", "Fax", "e-mail", "CompanyGroup", "HomeCourse", "Notes"};
        QTest::newRow("tblPlayer") << "tblPlayer" << QStringList{
            "TournamentName", "GolfersName", "MensLadies", "Handicap", "HandicapMethod", "UserDefinedFlight",
            "AutoFlight", "CartRequired", "Paid", "Details", "Randomnumber"};
        QTest::newRow("tblRoundScores") << "tblRoundScores" << (QStringList{
            "TournamentName", "GolfersName", "RoundNumber", "TeeColour", "Skins", "Foursome", "Team", "CartNumber",
            "CourseHandicap", "AdjCourseHandicap", "Randomnumber"} + cardFields());
        QTest::newRow("tblTeam") << "tblTeam" << QStringList{
            "TournamentName", "Round", "Team", "GolfersName", "TeeColour", "MensLadies", "Skins", "HandicapMethod",
            "Handicap", "CourseHandicap", "AdjCourseHandicap", "NumOfMembers", "UserDefinedFlight", "AutoFlight"};
        QTest::newRow("tblTeamRoundScores") << "tblTeamRoundScores" << (QStringList{"TournamentName", "Round", "Team"} + cardFields());
        QTest::newRow("tblSkins") << "tblSkins" << QStringList{
            "TournamentName", "RoundNumber", "HoleNumber", "GolfCourse", "ReportType", "GolfersIncluded", "Par",
            "Score", "GolfersName", "Winnings"};
        QTest::newRow("tblTeeTimes") << "tblTeeTimes" << QStringList{"TournamentName", "RoundNumber", "SlotNumber", "StartTime", "StartHoleNumber"};
        QTest::newRow("tblTournamentTeeTime") << "tblTournamentTeeTime" << QStringList{
            "TournamentName", "RoundNumber", "StartTime", "StartTimeInterval", "Shotgun"};
        QTest::newRow("qryRounds") << "qryRounds" << (QStringList{
            "TournamentName", "GolfersName", "RoundNumber", "TeeColour", "Skins", "Foursome", "Team", "CartNumber",
            "Randomnumber", "CourseHandicap", "AdjCourseHandicap", "MensLadies", "Handicap", "HandicapMethod",
            "CartRequired", "UserDefinedFlight", "AutoFlight", "HandicapPercent", "MinHandicap", "MaxHandicap",
            "StablefordPoints1", "StablefordPoints6", "CallawayHH1", "PeoriaHH6"} + cardFields());
        QTest::newRow("qryTeamRounds") << "qryTeamRounds" << (QStringList{
            "TournamentName", "Round", "Team", "GolfersName", "MensLadies", "Skins", "Handicap", "HandicapMethod",
            "CourseHandicap", "AdjCourseHandicap", "NumOfMembers", "UserDefinedFlight", "AutoFlight",
            "HandicapPercent", "MinHandicap", "MaxHandicap", "StablefordPoints1", "StablefordPoints6"} + cardFields());
        // Only a few card columns are named for this query, so the row checks those alone rather
        // than the whole card.
        QTest::newRow("qryTeamMultiRounds") << "qryTeamMultiRounds" << QStringList{
            "TournamentName", "Round", "GolfersName", "UserDefinedFlight", "AutoFlight", "MensLadies",
            "GrossScoreTotal", "GrossScoreIn", "Hole18Score", "NetScoreTotal", "StablefordNetTotal"};
        QTest::newRow("qryTeeSchedule") << "qryTeeSchedule" << QStringList{
            "TournamentName", "RoundNumber", "GolfersName", "Foursome", "Team", "AdjCourseHandicap", "CartNumber",
            "StartTime", "StartHoleNumber"};
        QTest::newRow("qryScorecard1") << "qryScorecard1" << QStringList{"TournamentName", "Round", "GolfersName", "Hole1HdcpStrokes"};
        QTest::newRow("qryTeamScorecard1") << "qryTeamScorecard1" << QStringList{"TournamentName", "Round", "GolfersName", "Hole18HdcpStrokes"};
        QTest::newRow("qryMemberInTournament") << "qryMemberInTournament" << QStringList{"TournamentName", "GolfersName", "Handicap/Index"};
    }
    // Opens the object as a Snapshot Recordset and checks every expected name is among its field
    // names; the failure message names both, e.g. "tblMember: e-mail", so one run lists the first
    // missing column per object.
    void fieldNames()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, fields);
        test::TestDatabase db;
        Recordset rs(object, Recordset::Snapshot);
        const QStringList have = rs.fieldNames();
        for (const QString& f : fields) QVERIFY2(have.contains(f), qPrintable(object + ": " + f));
    }

    // A fresh database must hold exactly one settings row, carrying placeholder names, and no rows
    // in the main tables.
    void settingsRowShipped()
    {
        test::TestDatabase db;
        QCOMPARE(db.count("tblProgramINI"), 1);
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("NoTournaments"));
        QCOMPARE(db.scalar("SELECT CourseName FROM tblProgramINI").toString(), QStringLiteral("NoCourses"));
        for (const char* t : {"tblCourse", "tblTournament", "tblMember", "tblPlayer", "tblRoundScores"})
            QCOMPARE(db.count(QString::fromLatin1(t)), 0);
    }

    // Each statement repeats, in a different case, a key that duplicateKeys sets up; "card" and
    // "round" repeat rows that addGolfer and addTournament are expected to have made for round 1.
    void duplicateKeys_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("course") << "INSERT INTO tblCourse (CourseName) VALUES ('PINE valley')";
        QTest::newRow("tournament") << "INSERT INTO tblTournament (TournamentName) VALUES ('club CUP')";
        QTest::newRow("member") << "INSERT INTO tblMember (GolfersName) VALUES ('ann b')";
        QTest::newRow("golfer") << "INSERT INTO tblPlayer (TournamentName, GolfersName) VALUES ('Club Cup', 'ANN B')";
        QTest::newRow("card") << "INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber) VALUES ('Club Cup', 'Ann B', 1)";
        QTest::newRow("round") << "INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) VALUES ('Club Cup', 1, 'Pine Valley')";
    }
    // Builds one course, tournament, member and golfer, then runs the row's statement through
    // Database::exec directly so the DbError reaches errorNumber; the lambda captures sql by
    // reference, which is fine as it runs at once.
    void duplicateKeys()
    {
        QFETCH(QString, sql);
        test::TestDatabase db;
        db.addCourse("Pine Valley");
        db.addTournament("Club Cup", "Pine Valley");
        db.exec("INSERT INTO tblMember (GolfersName) VALUES ('Ann B')");
        db.addGolfer("Club Cup", "Ann B");
        QCOMPARE(errorNumber([&] { Database::exec(sql); }), int(DbError::DuplicateKey));
    }

    void deletesCascade()
    {
        test::TestDatabase db;
        db.addCourse("Pine Valley");
        db.addTournament("Club Cup", "Pine Valley", 2);
        db.addGolfer("Club Cup", "Ann B", 2);
        // One row goes into every table keyed on the tournament, so the loop after the
        // tournament's delete sees each of them emptied rather than empty from the start.
        db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Club Cup', 1, 1, 'Team 01')");
        db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Club Cup', 1, 1)");
        db.exec("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES ('Club Cup', 'A', 3)");
        db.exec("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position) VALUES ('Club Cup', 1, 'Longest drive')");
        db.exec("INSERT INTO tblSkins (TournamentName, RoundNumber, HoleNumber) VALUES ('Club Cup', 1, 1)");
        db.exec("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber) VALUES ('Club Cup', 1, 1)");
        db.exec("INSERT INTO tblTournamentTeeTime (TournamentName, RoundNumber) VALUES ('Club Cup', 1)");

        // A course that a round plays cannot go.
        QCOMPARE(errorNumber([] { Database::exec("DELETE FROM tblCourse WHERE CourseName = 'Pine Valley'"); }),
                 int(DbError::RelatedRecords));

        // A golfer takes its cards with it.
        db.addGolfer("Club Cup", "Bo C", 2);
        // Deleting a golfer must delete their cards; adding the same golfer again afterwards shows
        // no leftover card still holds the key.
        db.exec("DELETE FROM tblPlayer WHERE GolfersName = 'Bo C'");
        QCOMPARE(db.count("tblRoundScores", "GolfersName = 'Bo C'"), 0);
        db.addGolfer("Club Cup", "Bo C", 2);  // and can be entered again

        // The name is given in lower case: the match is case-blind, so 'Club Cup' and every row
        // keyed on it must go.
        db.exec("DELETE FROM tblTournament WHERE TournamentName = 'club cup'");
        for (const char* t : {"tblTournamentScoring", "tblPlayer", "tblRoundScores", "tblTeam", "tblTeamRoundScores",
                              "tblFlights", "tblPrizes", "tblSkins", "tblTeeTimes", "tblTournamentTeeTime"})
            QVERIFY2(db.count(QString::fromLatin1(t)) == 0, t);
        // Adding the tournament again checks that no row of the old one still holds its name.
        db.addTournament("Club Cup", "Pine Valley");  // the name is free again
        // The tournament goes first because a course that a round plays cannot be deleted, as
        // checked above; the course's delete must then take its hole and tee rows.
        db.exec("DELETE FROM tblTournament");
        db.exec("DELETE FROM tblCourse WHERE CourseName = 'Pine Valley'");
        QCOMPARE(db.count("tblCourseHoles"), 0);
        QCOMPARE(db.count("tblTeeColour"), 0);
    }

    // Renaming a parent must rename the key in each dependent row rather than detach or delete
    // them.
    void renamesKeepTheRows()
    {
        test::TestDatabase db;
        db.addCourse("Pine Valley");
        db.addTournament("Club Cup", "Pine Valley", 2);
        db.addGolfer("Club Cup", "Ann B", 2);
        db.exec("INSERT INTO tblTeam (TournamentName, Round, Team) VALUES ('Club Cup', 1, 1)");
        db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Club Cup', 1, 1)");

        db.exec("UPDATE tblTournament SET TournamentName = 'Spring Cup' WHERE TournamentName = 'Club Cup'");
        // Two rounds were requested, so two scoring rows and, for the one golfer, two cards carry
        // the new name.
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Spring Cup'"), 2);
        QCOMPARE(db.count("tblPlayer", "TournamentName = 'Spring Cup'"), 1);
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Spring Cup'"), 2);
        QCOMPARE(db.count("tblTeamRoundScores", "TournamentName = 'Spring Cup'"), 1);

        db.exec("UPDATE tblPlayer SET GolfersName = 'Ann Black' WHERE GolfersName = 'Ann B'");
        QCOMPARE(db.count("tblRoundScores", "GolfersName = 'Ann Black'"), 2);

        db.exec("UPDATE tblCourse SET CourseName = 'Pine Hills' WHERE CourseName = 'Pine Valley'");
        QCOMPARE(db.count("tblTournamentScoring", "CourseName = 'Pine Hills'"), 2);
        // The counts of 2 hole rows and 4 tee rows are what addCourse is expected to make for one
        // course.
        QCOMPARE(db.count("tblCourseHoles", "CourseName = 'Pine Hills'"), 2);
        QCOMPARE(db.count("tblTeeColour", "CourseName = 'Pine Hills'"), 4);
    }

    // The tournament name holds both quote characters, and every lookup passes it as a bound ?
    // value.
    void textComparesWithoutCase()
    {
        test::TestDatabase db;
        db.addCourse("Pine Valley");
        db.addTournament("O'Neil \"Big\" Cup", "Pine Valley");
        db.addGolfer("O'Neil \"Big\" Cup", "Ann B");
        // Sets every card, here just one; later lookups use other cases ('gross', 'three') and
        // must still match.
        db.exec("UPDATE tblRoundScores SET Skins = 'Gross', TeeColour = 'Three'");
        QCOMPARE(db.count("qryRounds", "Skins = 'gross'"), 1);
        // A count of 1 needs a tee row whose TeeNumber is 'Three' in some case, which addCourse is
        // expected to have made.
        QCOMPARE(db.count("tblTeeColour", "TeeNumber = ?", {QStringLiteral("three")}), 1);
        // Names holding ' or " are values, never SQL text.
        QCOMPARE(db.count("qryRounds", "TournamentName = ?", {QStringLiteral("o'neil \"big\" cup")}), 1);
        // A prefix of the name matches nothing: the compare is whole-value equality, and the stray
        // quote in the value does not cut the statement short.
        QCOMPARE(db.count("qryRounds", "TournamentName = ?", {QStringLiteral("O'Neil")}), 0);
    }

    // A Recordset over a query with a WriteTarget naming its key columns; Edit and Update must
    // send card columns to tblRoundScores and golfer columns to tblPlayer.
    void writesThroughTheUpdatableQueries()
    {
        test::TestDatabase db;
        db.addCourse("Pine Valley");
        db.addTournament("Club Cup", "Pine Valley");
        db.addGolfer("Club Cup", "Ann B");
        db.addGolfer("Club Cup", "Bo C");
        db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Club Cup', 1, 1, 'Team 01')");
        db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Club Cup', 1, 1)");

        // The bound values follow the order of the ?s: tournament, then round.
        Recordset rounds(QStringLiteral("SELECT * From qryRounds WHERE ((TournamentName = ?) AND (RoundNumber=?)) ORDER BY GolfersName"),
                         WriteTarget{QStringLiteral("qryRounds"),
                                     {QStringLiteral("TournamentName"), QStringLiteral("GolfersName"), QStringLiteral("RoundNumber")}},
                         {QStringLiteral("Club Cup"), 1});
        QVERIFY(rounds.updatable());
        // "bo c" finds "Bo C": the search is case-blind, and with ORDER BY GolfersName it moves
        // past Ann B's row, which comes first.
        rounds.FindFirst(QStringLiteral("GolfersName"), QStringLiteral("bo c"));
        rounds.Edit();
        rounds["Hole1Score"] = 5;
        rounds["AdjCourseHandicap"] = 12;
        rounds["AutoFlight"] = QStringLiteral("Handicap-Group 1");  // a golfer's column
        // Writes 0, not null, so the check below can tell a written zero from an untouched value.
        rounds["Handicap"] = 0;
        rounds.Update();
        QCOMPARE(db.scalar("SELECT Hole1Score FROM tblRoundScores WHERE GolfersName='Bo C'").toInt(), 5);
        QCOMPARE(db.scalar("SELECT AdjCourseHandicap FROM tblRoundScores WHERE GolfersName='Bo C'").toInt(), 12);
        QCOMPARE(db.scalar("SELECT AutoFlight FROM tblPlayer WHERE GolfersName='Bo C'").toString(), QStringLiteral("Handicap-Group 1"));
        QCOMPARE(db.scalar("SELECT Handicap FROM tblPlayer WHERE GolfersName='Bo C'").toDouble(), 0.0);
        // Ann B's card stays null, showing Update wrote only the row that was found.
        QVERIFY(db.scalar("SELECT Hole1Score IS NULL FROM tblRoundScores WHERE GolfersName='Ann B'").toBool());

        // Here the parameters come as round, then tournament, again matching the order of the ?s;
        // Edit with no FindFirst works on the current row, the only team.
        Recordset teams(QStringLiteral("SELECT * From qryTeamRounds WHERE Round = ? AND TournamentName = ?"),
                        WriteTarget{QStringLiteral("qryTeamRounds"),
                                    {QStringLiteral("TournamentName"), QStringLiteral("Round"), QStringLiteral("Team")}},
                        {1, QStringLiteral("Club Cup")});
        teams.Edit();
        teams["GrossScoreTotal"] = 70;
        teams["AdjCourseHandicap"] = 8;
        teams.Update();
        // GrossScoreTotal is a card column and goes to tblTeamRoundScores, while AdjCourseHandicap
        // is a team column and goes to tblTeam.
        QCOMPARE(db.scalar("SELECT GrossScoreTotal FROM tblTeamRoundScores").toInt(), 70);
        QCOMPARE(db.scalar("SELECT AdjCourseHandicap FROM tblTeam").toInt(), 8);
    }
};

QUILLMERE_TEST(SchemaTest)
#include "schema_test.moc"
