/*
 * Tests the import of an older database into this one: the helpers ImportAdjCourseHandicap,
 * NewCourseName and NewTournamentName, the copy CopyVersion3Data, and the interactive run
 * ImportDataFromVersion3 with its file choice and message boxes. Each test builds a fresh
 * TestDatabase as the target and an OlderDatabase of rows as the source, mostly from sample(). It
 * then checks the target with SQL counts and concatenated scalars. The interactive tests queue the
 * file dialog's answer with FileDialogRecorder and capture every message box with MsgBoxRecorder.
 * They also pass a lambda that hands back the prepared OlderDatabase for the chosen path.
 * Context() is state shared across tests, so init() resets it, and tests set CurrentTournament
 * before a run that may change it.
 */
#include "data/database.h"
#include "exchange/importversion3.h"
#include "faults.h"
#include "olderdatabase.h"
#include "platform/services.h"
#include "recorders.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;
using quillmere::test::FileDialogRecorder;
using quillmere::test::MsgBoxRecorder;
using quillmere::test::OlderDatabase;
using quillmere::test::tournamentRow;
using quillmere::test::TestDatabase;

namespace {

// Builds one older tblRoundScores row with fixed figures; courseHandicap is a QVariant so callers
// can pass a null or an out-of-range value. AdjCourseHandicap 99 lets the tests see the import
// replace it, while Hole1Score 0, GrossScoreTotal 80, NetScore7 3 and ReportType must come through
// unchanged.
QVariantMap card(const QString& tournament, const QString& golfer, int round, const QVariant& courseHandicap)
{
    QVariantMap m{{"TournamentName", tournament}, {"GolfersName", golfer}, {"RoundNumber", round},
                  {"TeeColour", "Two"}, {"Skins", "Net"}, {"CourseHandicap", courseHandicap},
                  {"AdjCourseHandicap", 99}, {"Foursome", 1}, {"Team", 1}, {"GrossScoreTotal", 80},
                  {"NetScore7", 3}, {"StablefordNetTotal", 36}, {"Hole1Score", 0}, {"ReportType", "Gross"}};
    return m;
}

// An older database of two courses and two tournaments, one of each named as in the
// fixture of this database.
OlderDatabase sample()
{
    // Rows are added table by table in order; several are shaped to hit one rule each, as the
    // checks of copiesEverythingUnderTheRightNames show.
    OlderDatabase db;
    // MemberNumber "77" is not kept: the import leaves it null so the member gets a fresh number,
    // while Inactive, index and e-mail are copied.
    db.add("tblMember", {{"GolfersName", "Ann Archer"}, {"MemberNumber", "77"}, {"Inactive", true},
                         {"Handicap/Index", 12.4}, {"e-mail", "ann@example.org"}});
    // The main copy test inserts "Existing Member" into the target too, so this row is left out
    // and counted as a duplicate.
    db.add("tblMember", {{"GolfersName", "Existing Member"}, {"Notes", "older"}});

    // Clashes with the target's "Oak Hills" in the copy tests, so it comes in renamed, with its
    // GolfPro and NumOfTees.
    db.add("tblCourse", {{"CourseName", "Oak Hills"}, {"NumOfTees", 3}, {"GolfPro", "P. Pro"}});
    db.add("tblCourse", {{"CourseName", "Pine Valley"}, {"NumOfTees", 2}});
    // Front nine 4+4+3+5+4+4+3+4+4 = 35 and back nine 36, so the Mens row's ParTotal is rebuilt as
    // 71, replacing the 99 below.
    const int pars[18] = {4, 4, 3, 5, 4, 4, 3, 4, 4, 4, 5, 3, 4, 4, 4, 3, 5, 4};
    // The lower-case course name still ties this row to "Oak Hills": the renamed course ends up
    // with both hole rows.
    QVariantMap mens{{"CourseName", "oak hills"}, {"Mens/Ladies", "Mens"}, {"ParTotal", 99}};
    QVariantMap ladies{{"CourseName", "Oak Hills"}, {"Mens/Ladies", "Ladies"}};
    for (int h = 1; h <= 18; ++h) {
        mens["Par" + QString::number(h)] = pars[h - 1];
        mens["Hdcp" + QString::number(h)] = h;
        // The Ladies row lacks Par5, so its ParTotal comes out null instead of a partial sum.
        if (h != 5) ladies["Par" + QString::number(h)] = pars[h - 1];
    }
    db.add("tblCourseHoles", mens);
    db.add("tblCourseHoles", ladies);
    // Ratings 70.1 and 74.0 are both replaced by 72.0 on import, while the slopes 131 and 140
    // stay.
    db.add("tblTeeColour", {{"CourseName", "Oak Hills"}, {"TeeNumber", "One"}, {"TeeColour", "Gold"},
                            {"MensSlope", 131}, {"LadiesSlope", 140}, {"MensRating", 70.1}, {"LadiesRating", 74.0}});
    // Pine Valley does not clash, so it keeps its name and this tee's MensSlope of 200 arrives as
    // it is.
    db.add("tblTeeColour", {{"CourseName", "Pine Valley"}, {"TeeNumber", "Two"}, {"MensSlope", 200}});

    // "Spring Cup" is taken here; its older rows of round 3 lie beyond its two rounds.
    db.add("tblTournament", tournamentRow("Spring Cup", 2));
    // Autumn Open is free in the target, so it keeps its name; as the last tournament that comes,
    // it is the one the run offers as current.
    db.add("tblTournament", tournamentRow("Autumn Open", 1, 100, 20, -10));
    // Paid true is copied, but CartRequired true arrives as 0, as the copy test checks.
    db.add("tblPlayer", {{"TournamentName", "Spring Cup"}, {"GolfersName", "Ann Archer"}, {"MensLadies", "Ladies"},
                         {"Handicap", 12.4}, {"HandicapMethod", "Established"}, {"Paid", true}, {"CartRequired", true}});
    db.add("tblPlayer", {{"TournamentName", "Spring Cup"}, {"GolfersName", "Bob Baker"}, {"Handicap", 5.0}});
    db.add("tblPlayer", {{"TournamentName", "Autumn Open"}, {"GolfersName", "Bob Baker"}, {"Handicap", 40.0}});
    // Round 3 lies beyond Spring Cup's two rounds, so each of its rows in the round-keyed tables
    // is dropped without a line in the report.
    for (int round : {1, 2, 3}) {
        // AdjCourseHandicap 1 does not survive: the copy works it out afresh from CourseHandicap
        // 15, giving 14.
        db.add("tblTeam", {{"TournamentName", "Spring Cup"}, {"Team", 1}, {"Round", round}, {"GolfersName", "Team 01"},
                           {"CourseHandicap", 15}, {"AdjCourseHandicap", 1}, {"NumOfMembers", 2}});
        db.add("tblRoundScores", card("Spring Cup", "Ann Archer", round, 15));
        db.add("tblTeamRoundScores", {{"TournamentName", "Spring Cup"}, {"Round", round}, {"Team", 1},
                                      {"Hole18Score", 3}, {"StablefordGrossTotal", 40}});
        // Round 1 names "Oak Hills"; the copy keeps this older name in tblTournamentScoring rather
        // than the renamed "Oak Hi~1".
        db.add("tblTournamentScoring", {{"TournamentName", "Spring Cup"}, {"Round", round},
                                        {"CourseName", round == 1 ? "Oak Hills" : "Pine Valley"}, {"Scramble", false},
                                        {"TeamScoringMethod", "Best 2 Balls"}, {"GolfersPerGroup", 4}});
        // Only the time of day is checked: the target shows these as "09:10" and "08:00".
        db.add("tblTeeTimes", {{"TournamentName", "Spring Cup"}, {"RoundNumber", round}, {"SlotNumber", 1},
                               {"StartHoleNumber", 10}, {"StartTime", QDateTime(QDate(1899, 12, 30), QTime(9, 10), Qt::UTC)}});
        db.add("tblTournamentTeeTime", {{"TournamentName", "Spring Cup"}, {"RoundNumber", round},
                                        {"StartTime", QDateTime(QDate(1899, 12, 30), QTime(8, 0), Qt::UTC)},
                                        {"StartTimeInterval", 9}, {"Shotgun", true}});
        db.add("tblPrizes", {{"TournamentName", "Spring Cup"}, {"RoundNumber", round}, {"Position", "1st"}, {"Prize", "Cup"}});
        db.add("tblSkins", {{"TournamentName", "Spring Cup"}, {"RoundNumber", round}, {"HoleNumber", 7},
                            {"GolfCourse", "Oak Hills"}, {"Par", 3}, {"Score", 2}, {"Winnings", 12.5}});
    }
    // A team row with a null round falls in no round and does not come; only rounds 1 and 2 of
    // tblTeam arrive.
    db.add("tblTeam", {{"TournamentName", "Spring Cup"}, {"Team", 2}, {"Round", QVariant()}, {"CourseHandicap", 3}});
    db.add("tblRoundScores", card("Spring Cup", "Bob Baker", 1, 5));
    // A team card without its team row and a card of a golfer not entered: this database
    // cannot hold them, so they stay behind like duplicates.
    db.add("tblTeamRoundScores", {{"TournamentName", "Spring Cup"}, {"Round", 1}, {"Team", 5}});
    // "Nobody" is not a player of Spring Cup, so this is the card counted as left out for having
    // no golfer of that name.
    db.add("tblRoundScores", card("Spring Cup", "Nobody", 1, 5));
    db.add("tblRoundScores", card("Autumn Open", "Bob Baker", 1, 40));
    db.add("tblFlights", {{"TournamentName", "Spring Cup"}, {"FlightName", "A"}, {"FlightType", 3}, {"LowerLimit", 0},
                          {"UpperLimit", 12}});
    db.add("tblFlights", {{"TournamentName", "Spring Cup"}, {"FlightName", "B"}, {"FlightType", 1}});
    // Autumn Open's single round has its settings, so the whole tournament comes.
    db.add("tblTournamentScoring", {{"TournamentName", "Autumn Open"}, {"Round", 1}, {"CourseName", "Pine Valley"}});
    return db;
}

}  // namespace

// The copy itself, as the older version's rows come: no round work is installed, so the figures
// stay as copied (ImportFromMainWindowTest has the program's work them out as the import runs).
class ImportVersion3Test : public QObject {
    Q_OBJECT
private slots:
    // With an empty round-work step, the copy leaves figures as copied, except those the import
    // itself works out.
    void initTestCase() { SetRoundWorkStep({}); }
    // Context() outlives each test; resetting it keeps CurrentTournament and CurrentCourse from
    // leaking between tests.
    void init() { Context().Reset(); }

    void adjustedCourseHandicap_data()
    {
        // The columns are course handicap, allowance in percent, upper and lower limits, and the
        // expected adjusted figure.
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("allowance");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("expected");
        // 15 × 90 = 1350, and 1350 / 100 = 13.5, which rounds up to 14.
        QTest::newRow("13.5 up") << 15 << 90 << 36 << 0 << 14;
        QTest::newRow("10.5 up") << 15 << 70 << 36 << 0 << 11;
        // 45 × 70 = 3150, and 3150 / 100 = 31.5, which gives 32; the row name records that the
        // product is taken before the division.
        QTest::newRow("product first: 31.5") << 45 << 70 << 36 << 0 << 32;
        QTest::newRow("6.3") << 7 << 90 << 36 << 0 << 6;
        QTest::newRow("11.7") << 13 << 90 << 36 << 0 << 12;
        QTest::newRow("4.5") << 5 << 90 << 36 << 0 << 5;
        QTest::newRow("zero") << 0 << 80 << 36 << 0 << 0;
        // -3 × 90 / 100 = -2.7, which gives -3, inside the lower limit of -10; in the next row, a
        // lower limit of 0 lifts the same value to 0.
        QTest::newRow("-2.7, lower -10") << -3 << 90 << 36 << -10 << -3;
        QTest::newRow("-2.7, lower 0") << -3 << 90 << 36 << 0 << 0;
        // -4.5 rounds away from zero to -5, just as 4.5 rounds to 5 above.
        QTest::newRow("-4.5 away from zero") << -5 << 90 << 36 << -10 << -5;
        QTest::newRow("upper limit") << 50 << 100 << 36 << 0 << 36;
        QTest::newRow("equal to the upper limit stays") << 36 << 100 << 36 << 0 << 36;
        // 20 is cut to the upper limit 5 and then raised to the lower limit 10, so when the limits
        // cross, the lower one wins.
        QTest::newRow("lower above upper") << 20 << 100 << 5 << 10 << 10;
        // 32000 × 100 = 3 200 000 does not fit 16 bits, yet the result 32000 does, and the call
        // must still return it.
        QTest::newRow("product beyond 16 bits") << 32000 << 100 << 32767 << -32768 << 32000;
    }
    void adjustedCourseHandicap()
    {
        QFETCH(int, ch);
        QFETCH(int, allowance);
        QFETCH(int, upper);
        QFETCH(int, lower);
        QFETCH(int, expected);
        QCOMPARE(ImportAdjCourseHandicap(ch, allowance, upper, lower), expected);
    }
    void adjustedCourseHandicapOutOfRange()
    {
        // 32000 × 300 / 100 = 96000 does not fit 16 bits, and DbError is thrown even though the
        // upper limit 36 would have cut it.
        QVERIFY_THROWS_EXCEPTION(DbError, ImportAdjCourseHandicap(32000, 300, 36, 0));
    }

    void newNames_data()
    {
        // Each taken name is inserted both as a course and as a tournament, so both name makers
        // see the same clashes.
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");  // empty: no name could be made
        QTest::newRow("free") << QStringList{"Spring Cup"} << "Autumn" << "Autumn";
        // A taken name keeps all but its last three characters and gains "~1": "Spring Cup" has 10
        // characters, so 7 remain, giving "Spring ~1".
        QTest::newRow("taken, ten characters") << QStringList{"Spring Cup"} << "Spring Cup" << "Spring ~1";
        // With "Spring ~1" taken too, the next try cuts one more character and gives "Spring~1".
        QTest::newRow("taken twice") << QStringList{"Spring Cup", "Spring ~1"} << "Spring Cup" << "Spring~1";
        QTest::newRow("eleven characters") << QStringList{"Spring Open"} << "Spring Open" << "Spring O~1";
        // Matching ignores case, and the result keeps the casing of the name asked for.
        QTest::newRow("case does not count") << QStringList{"SPRING CUP"} << "spring cup" << "spring ~1";
        // "Cup" keeps none of its characters, leaving just "~1"; "CC" has too few to cut, so no
        // name can be made.
        QTest::newRow("three characters") << QStringList{"Cup"} << "Cup" << "~1";
        QTest::newRow("two characters") << QStringList{"CC"} << "CC" << "";
        // Once "~1" alone is taken there is nothing left to cut, so this also fails.
        QTest::newRow("down to a taken ~1") << QStringList{"Cup", "~1"} << "Cup" << "";
        // The double quote counts as one character and stays: the 11-character name keeps 8.
        QTest::newRow("double quote") << QStringList{"The \"Major\""} << "The \"Major\"" << "The \"Maj~1";
    }
    void newNames()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TestDatabase db;
        for (const QString& t : taken) {
            db.addCourse(t);
            db.exec("INSERT INTO tblTournament (TournamentName) VALUES (?)", {t});
        }
        MsgBoxRecorder boxes;
        QString course = name, tournament = name;
        // Both makers get the same name against the same taken list and must agree.
        QCOMPARE(NewCourseName(course), expected);
        QCOMPARE(NewTournamentName(tournament), expected);
        if (expected.isEmpty()) {
            // On failure each maker shows its own box, hence two, each critical with the same text
            // and title.
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.last().text, QStringLiteral("Unexpected error: Invalid procedure call or argument"));
            QCOMPARE(boxes.last().title, QStringLiteral("Database Import"));
            QCOMPARE(boxes.last().style, Msg::Critical);
        } else {
            QVERIFY(boxes.empty());
        }
    }

    void copiesEverythingUnderTheRightNames()
    {
        // The target holds "Oak Hills", a one-round "Spring Cup" and "Existing Member", so the
        // same names in sample() clash.
        TestDatabase db;
        db.addCourse("Oak Hills");
        db.addTournament("Spring Cup", "Oak Hills", 1);
        db.exec("INSERT INTO tblMember (GolfersName, Notes) VALUES ('Existing Member', 'mine')");
        const OlderDatabase older = sample();
        const Version3ImportResult r = CopyVersion3Data(older);
        // renamed is true because names clashed; tournament and course are the names offered as
        // current afterwards.
        QVERIFY(r.renamed);
        QCOMPARE(r.tournament, QStringLiteral("Autumn Open"));
        QCOMPARE(r.course, QStringLiteral("Pine Valley"));

        // Members: the existing one kept; the new one with a fresh member number.
        QCOMPARE(db.scalar("SELECT Notes FROM tblMember WHERE GolfersName = 'Existing Member'"), QVariant("mine"));
        // MemberNumber "77" is dropped to null, while the other fields arrive as in the older row.
        QCOMPARE(db.scalar("SELECT MemberNumber IS NULL AND Inactive = 1 AND [Handicap/Index] = 12.4 AND "
                           "[e-mail] = 'ann@example.org' FROM tblMember WHERE GolfersName = 'Ann Archer'"), QVariant(1));

        // Courses: the clashing one renamed with its holes and tees; ratings 72; par totals.
        QCOMPARE(db.scalar("SELECT GolfPro || NumOfTees FROM tblCourse WHERE CourseName = 'Oak Hi~1'"), QVariant("P. Pro3"));
        // Both hole rows, including the Mens row spelled "oak hills", moved to the new name.
        QCOMPARE(db.count("tblCourseHoles", "CourseName = 'Oak Hi~1'"), 2);
        // 71 is the sum of the 18 pars, not the older 99.
        QCOMPARE(db.scalar("SELECT ParTotal FROM tblCourseHoles WHERE CourseName = 'Oak Hi~1' AND [Mens/Ladies] = 'Mens'"), QVariant(71));
        // The Ladies row has no Par5, so its total is null while Par6 arrives.
        QCOMPARE(db.scalar("SELECT ParTotal IS NULL AND Par5 IS NULL AND Par6 = 4 FROM tblCourseHoles "
                           "WHERE CourseName = 'Oak Hi~1' AND [Mens/Ladies] = 'Ladies'"), QVariant(1));
        // Slopes and colour are kept, and both ratings are set to 72.0.
        QCOMPARE(db.scalar("SELECT MensSlope || '/' || LadiesSlope || '/' || MensRating || '/' || LadiesRating || TeeColour "
                           "FROM tblTeeColour WHERE CourseName = 'Oak Hi~1'"), QVariant("131/140/72.0/72.0Gold"));
        QCOMPARE(db.scalar("SELECT MensSlope FROM tblTeeColour WHERE CourseName = 'Pine Valley'"), QVariant(200));
        // The target's own Oak Hills keeps its two hole rows and its rating of 72.0.
        QCOMPARE(db.count("tblCourseHoles", "CourseName = 'Oak Hills'"), 2);
        QCOMPARE(db.scalar("SELECT MensRating FROM tblTeeColour WHERE CourseName = 'Oak Hills' AND TeeNumber = 'One'"), QVariant(72.0));

        // Tournaments: "Spring Cup" renamed; rounds 1 and 2 only; the older names of courses kept.
        const QString t = "Spring ~1";
        // These fields come from tournamentRow through the copy, concatenated into one string.
        QCOMPARE(db.scalar("SELECT NumOfRounds || TieBreakMethod || StablefordScoring || SkinAmount || AdjustHDCP || "
                           "StablefordPoints1 || PeoriaHH6 FROM tblTournament WHERE TournamentName = ?", {t}),
                 QVariant("2USGA12.51817"));
        // The target's own Spring Cup keeps its one round of settings; nothing is merged into it.
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = ?", {"Spring Cup"}), 1);
        QCOMPARE(db.count("tblPlayer", "TournamentName = ?", {t}), 2);
        QCOMPARE(db.scalar("SELECT Paid || CartRequired || MensLadies FROM tblPlayer WHERE TournamentName = ? "
                           "AND GolfersName = 'Ann Archer'", {t}), QVariant("10Ladies"));
        // In every round-keyed table only rounds 1 and 2 arrive. tblTeam, tblTeamRoundScores and
        // tblTournamentScoring name the column Round; the others name it RoundNumber.
        for (const char* table : {"tblTeam", "tblTournamentTeeTime", "tblPrizes", "tblSkins", "tblTeamRoundScores",
                                  "tblTeeTimes", "tblTournamentScoring"})
            QCOMPARE(db.scalar(QString("SELECT group_concat(r) FROM (SELECT %1 AS r FROM %2 WHERE TournamentName = ? ORDER BY 1)")
                                   .arg(QString(table) == "tblTeam" || QString(table) == "tblTeamRoundScores" ||
                                                QString(table) == "tblTournamentScoring" ? "Round" : "RoundNumber", table),
                               {t}).toString(), QStringLiteral("1,2"));
        QCOMPARE(db.count("tblFlights", "TournamentName = ?", {t}), 2);
        // The scoring row and the skins keep the older course name "Oak Hills" instead of the
        // renamed one.
        QCOMPARE(db.scalar("SELECT CourseName FROM tblTournamentScoring WHERE TournamentName = ? AND Round = 1", {t}), QVariant("Oak Hills"));
        QCOMPARE(db.scalar("SELECT GolfCourse || Winnings FROM tblSkins WHERE TournamentName = ? AND RoundNumber = 1", {t}), QVariant("Oak Hills12.5"));
        // Compared as one string: "08:00", then Shotgun 1, then interval 9.
        QCOMPARE(db.scalar("SELECT StartTime || Shotgun || StartTimeInterval FROM tblTournamentTeeTime WHERE TournamentName = ? AND RoundNumber = 1", {t}), QVariant("08:0019"));
        QCOMPARE(db.scalar("SELECT StartTime || StartHoleNumber FROM tblTeeTimes WHERE TournamentName = ? AND RoundNumber = 2", {t}), QVariant("09:1010"));
        QCOMPARE(db.scalar("SELECT Hole18Score || StablefordGrossTotal FROM tblTeamRoundScores WHERE TournamentName = ? AND Round = 2", {t}), QVariant("340"));

        // Adjusted course handicaps worked out afresh; everything else of a card as it was.
        QCOMPARE(db.scalar("SELECT group_concat(AdjCourseHandicap) FROM tblTeam WHERE TournamentName = ?", {t}), QVariant("14,14"));
        // Worked out, not typed: the teams play off their members' average once the rounds are worked out.
        QCOMPARE(db.scalar("SELECT sum(HandicapTyped) FROM tblTeam WHERE TournamentName = ?", {t}).toInt(), 0);
        // Only AdjCourseHandicap changes, from 99 to 14; the zero Hole1Score stays 0, and fields
        // the older card lacked, such as Hole2Score and CartNumber, stay null.
        QCOMPARE(db.scalar("SELECT AdjCourseHandicap || '/' || CourseHandicap || '/' || GrossScoreTotal || '/' || NetScore7 || '/' || "
                           "Hole1Score || '/' || ifnull(Hole2Score, 'null') || '/' || ifnull(CartNumber, 'null') || ReportType "
                           "FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = 'Ann Archer' AND RoundNumber = 1", {t}),
                 QVariant("14/15/80/3/0/null/nullGross"));
        QCOMPARE(db.scalar("SELECT AdjCourseHandicap FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = 'Bob Baker'", {t}), QVariant(5));
        // Autumn Open's card goes from course handicap 40 to an adjusted 20 under that
        // tournament's own figures.
        QCOMPARE(db.scalar("SELECT AdjCourseHandicap FROM tblRoundScores WHERE TournamentName = 'Autumn Open'"), QVariant(20));
        // Ann's rounds 1 and 2 and Bob's round 1; Ann's round 3 and Nobody's card are not there.
        QCOMPARE(db.count("tblRoundScores", "TournamentName = ?", {t}), 3);
        // The card of team 5, which has no team row, stays behind.
        QCOMPARE(db.count("tblTeamRoundScores", "TournamentName = ? AND Team = 5", {t}), 0);

        // What was left out is counted, by table and reason.
        QCOMPARE(r.report(), QStringLiteral("Not everything in the older database was imported:\n"
                                            "1 member left out: already in this database.\n"
                                            "1 golfer's scorecard left out: no golfer of that name in the tournament.\n"
                                            "1 team scorecard left out: no team of that number in the round."));

        // A second run adds the courses and tournaments again under newer names, no member twice.
        const int members = db.count("tblMember");
        // Records boxes to show that CopyVersion3Data itself shows none, even when it renames.
        MsgBoxRecorder boxes;
        const Version3ImportResult again = CopyVersion3Data(older);
        QVERIFY(again.renamed);
        QVERIFY(boxes.empty());
        // Every older member is now a duplicate, so none is added and the report counts 2.
        QCOMPARE(db.count("tblMember"), members);
        // The names made by the first run are now taken, so one more character is cut: "Oak H~1"
        // and "Spring~1".
        QCOMPARE(db.count("tblCourseHoles", "CourseName = 'Oak H~1'"), 2);
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Spring~1'"), 3);
        // Autumn Open now clashes with the first run's copy; its 11 characters keep 8, giving
        // "Autumn O~1".
        QCOMPARE(again.tournament, QStringLiteral("Autumn O~1"));
        QVERIFY(again.report().contains("\n2 members left out: already in this database.\n"));
    }

    // Golfers per pairing and per team come in as the tournament screen allows them, so that
    // no generator meets a round of 0 golfers per pairing.
    void golfersPerGroupAndTeamRangeChecked_data()
    {
        QTest::addColumn<QVariant>("perGroup");
        QTest::addColumn<QVariant>("perTeam");
        QTest::addColumn<QString>("expected");
        // Values in range come as they are; the rows below hold both to 2 to 6, and a missing
        // value becomes 4.
        QTest::newRow("in range") << QVariant(3) << QVariant(6) << "3/6";
        QTest::newRow("zero") << QVariant(0) << QVariant(0) << "2/2";
        QTest::newRow("too many") << QVariant(12) << QVariant(7) << "6/6";
        // Only the out-of-range -4 changes; 2 already lies in range.
        QTest::newRow("negative") << QVariant(-4) << QVariant(2) << "2/2";
        QTest::newRow("empty") << QVariant() << QVariant() << "4/4";
    }
    void golfersPerGroupAndTeamRangeChecked()
    {
        QFETCH(QVariant, perGroup);
        QFETCH(QVariant, perTeam);
        QFETCH(QString, expected);
        TestDatabase db;
        OlderDatabase older;
        // A minimal older database: one course, one tournament of one round, and that round's
        // settings.
        older.add("tblCourse", {{"CourseName", "Oak Hills"}});
        older.add("tblTournament", tournamentRow("Cup", 1));
        older.add("tblTournamentScoring", {{"TournamentName", "Cup"}, {"Round", 1}, {"CourseName", "Oak Hills"},
                                           {"GolfersPerGroup", perGroup}, {"GolfersPerTeam", perTeam}});
        CopyVersion3Data(older);
        QCOMPARE(db.scalar("SELECT GolfersPerGroup || '/' || GolfersPerTeam FROM tblTournamentScoring "
                           "WHERE TournamentName = 'Cup' AND Round = 1").toString(),
                 expected);
    }

    void failureLeavesTheDatabaseAsItWas_data()
    {
        // fault picks a defect to add to sample(); message is a piece the error text must contain.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty course handicap") << "card" << "CourseHandicap";
        QTest::newRow("empty allowance") << "allowance" << "HandicapPercent";
        QTest::newRow("a table missing") << "table" << "tblTeeTimes";
        QTest::newRow("text in a number field") << "text" << "tblFlights.LowerLimit";
        // A nameless member aborts the whole run rather than being left out like a duplicate.
        QTest::newRow("a member without a name") << "member" << "Invalid use of Null: a row of the older tblMember has no GolfersName.";
    }
    void failureLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TestDatabase db;
        OlderDatabase older = sample();
        // Ann is not entered in Autumn Open, yet a null course handicap on her card still aborts
        // the run instead of the card being left out.
        if (fault == "card") older.add("tblRoundScores", card("Autumn Open", "Ann Archer", 1, QVariant()));
        if (fault == "allowance") {
            QVariantMap winter = tournamentRow("Winter", 1);
            winter["HandicapPercent"] = QVariant();
            older.add("tblTournament", winter);
        }
        // drop removes the whole table from the older database.
        if (fault == "table") older.drop("tblTeeTimes");
        if (fault == "member") older.add("tblMember", {{"Notes", "nameless"}});
        if (fault == "text") older.add("tblFlights", {{"TournamentName", "Autumn Open"}, {"LowerLimit", "low"}});
        Context().CurrentTournament = kNoTournaments;

        // The chosen file lies elsewhere and its name is in another case, yet it is accepted.
        FileDialogRecorder dialog({"/somewhere/else/pelvorw.MDB"});
        MsgBoxRecorder boxes;
        // The lambda stands in for opening the chosen file and hands back a copy of the prepared
        // older database.
        const auto caption = ImportDataFromVersion3(nullptr, [&](const QString&) { return std::make_unique<OlderDatabase>(older); });
        QVERIFY(!caption);
        QCOMPARE(boxes.count(), 1);
        // There is one critical box carrying the fault's message, and every table checked stays
        // empty: the copy is undone whole.
        QVERIFY2(boxes.last().text.startsWith("Unexpected error: ") && boxes.last().text.contains(message),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, QStringLiteral("Database Import"));
        QCOMPARE(boxes.last().style, Msg::Critical);
        for (const char* table : {"tblMember", "tblCourse", "tblCourseHoles", "tblTournament", "tblPlayer", "tblRoundScores"})
            QCOMPARE(db.count(table), 0);
        // The current tournament stays as set before the run, and the hourglass is gone.
        QCOMPARE(Context().CurrentTournament, QString(kNoTournaments));
        QVERIFY(!HourglassShowing());
    }

    void theRunAndItsMessages_data()
    {
        // current is the tournament current before the run; clash adds the target's Oak Hills and
        // Spring Cup; a caption of "-" means none is returned.
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("clash");
        QTest::addColumn<QString>("caption");  // "-": unchanged
        QTest::addColumn<QString>("course");
        QTest::newRow("no current tournament, names clash") << kNoTournaments << true << "Autumn Open" << "Pine Valley";
        QTest::newRow("no current tournament, no clash") << kNoTournaments << false << "Autumn Open" << "Pine Valley";
        QTest::newRow("a current tournament stays") << "Spring Cup" << true << "-" << "Oak Hills";
    }
    void theRunAndItsMessages()
    {
        QFETCH(QString, current);
        QFETCH(bool, clash);
        QFETCH(QString, caption);
        QFETCH(QString, course);
        TestDatabase db;
        if (clash) {
            db.addCourse("Oak Hills");
            db.addTournament("Spring Cup", "Oak Hills", 1);
        }
        Context().CurrentTournament = current;
        Context().CurrentCourse = "Oak Hills";
        FileDialogRecorder dialog({"/old/PelvorW.mdb"});
        MsgBoxRecorder boxes;
        QString openedPath;
        const auto result = ImportDataFromVersion3(nullptr, [&](const QString& path) {
            openedPath = path;
            return std::make_unique<OlderDatabase>(sample());
        });
        QCOMPARE(openedPath, QStringLiteral("/old/PelvorW.mdb"));
        // The dialog opens once, filtered on the one file name the import accepts.
        QCOMPARE(dialog.calls.size(), 1);
        QCOMPARE(dialog.calls.first().filter, QStringLiteral("Database file (PelvorW.mdb)"));
        QStringList expected;
        // The rename notice appears only when names clashed.
        if (clash) expected << "You have imported tournaments and/or courses with names that already existed.  The imported records have been renamed.";
        // There is no member line: this target holds no members, so no older member is a
        // duplicate.
        expected << "Not everything in the older database was imported:\n"
                    "1 golfer's scorecard left out: no golfer of that name in the tournament.\n"
                    "1 team scorecard left out: no team of that number in the round.";
        expected << "Import Completed.  The golf course ratings have been set to a value of 72 and should be adjusted to actual value.  This may affect the calculation of a golfers course handicap.";
        QCOMPARE(boxes.texts(), expected);
        QCOMPARE(boxes.last().title, QStringLiteral("Import Successful"));
        QCOMPARE(boxes.last().style, Msg::Information);
        if (clash) QCOMPARE(boxes.calls.first().title, QStringLiteral("Import Version 3"));
        // The report is second to last, an exclamation titled like the rename notice.
        QCOMPARE(boxes.calls.at(boxes.count() - 2).title, QStringLiteral("Import Version 3"));
        QCOMPARE(boxes.calls.at(boxes.count() - 2).style, Msg::Exclamation);
        // With no current tournament, the run returns the imported one and makes it and its course
        // current; with a current tournament, it returns nothing and leaves both as they were.
        QCOMPARE(result ? *result : QStringLiteral("-"), caption);
        QCOMPARE(Context().CurrentTournament, caption == "-" ? current : caption);
        QCOMPARE(Context().CurrentCourse, course);
        QVERIFY(!HourglassShowing());
        // The caption is not stored as LastTournament.
        QCOMPARE(db.count("tblProgramINI", "LastTournament = ?", {caption}), 0);
    }

    // Each write of the copy failing in turn (refused, or the disk full): nothing is left behind.
    void aFailedWriteLeavesTheDatabaseAsItWas_data()
    {
        // The WriteFault kind travels through the data table as an int.
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << int(test::WriteFault::Abort);
        QTest::newRow("disk full") << int(test::WriteFault::DiskFull);
    }
    void aFailedWriteLeavesTheDatabaseAsItWas()
    {
        QFETCH(int, kind);
        TestDatabase db;
        db.addCourse("Oak Hills");
        db.addTournament("Spring Cup", "Oak Hills", 1);
        const OlderDatabase older = sample();
        // The copy runs once for each write, with that write failing by the given kind; the count
        // returned must exceed 20, so the faults reach deep into a full copy.
        const int writes = test::CheckEveryWriteFault(
            [&] { return test::FailureOf([&] { CopyVersion3Data(older); }); },
            {}, test::WriteFault::Kind(kind));
        QVERIFY(writes > 20);
    }

    // A tournament comes with every one of its rounds or not at all: one whose round plays a
    // course in neither database, or has no settings, stays behind with its golfers, teams and
    // cards; so do a course and a tournament for which no free name can be made. The end of the
    // run names each, and none becomes current. So does a tournament holding a figure or a name
    // that none of the program's screens could have stored.
    void leavesOutWhatCannotComeWhole_data()
    {
        // fault picks one defect of a tournament added to sample(); sentence is the line the
        // report must end with.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("a course in neither database")
            << "course" << "The tournament \"Late Cup\" with its golfers, teams and scorecards: its round 1 plays the "
                           "course \"Old Links\", which is in neither database.";
        QTest::newRow("a round without settings")
            << "round" << "The tournament \"Late Cup\" with its golfers, teams and scorecards: its round 2 has no "
                          "settings.";
        QTest::newRow("no free name") << "name"
                                      << "The course \"CC\" with its holes and tees: no free name could be made from its "
                                         "name.\nThe tournament \"LC\" with its golfers, teams and scorecards: no free "
                                         "name could be made from its name.";
        // Figures and names no screen of the program could have stored.
        const QString of = "The tournament \"Late Cup\" with its golfers, teams and scorecards: ";
        // 0, -1, 10 and 12 lie outside 1 to 9.
        for (int rounds : {0, -1, 10, 12})
            QTest::addRow("%d rounds", rounds) << QString("rounds %1").arg(rounds)
                                               << of + QString("its number of rounds is %1, not from 1 to 9.").arg(rounds);
        QTest::newRow("no number of rounds") << "rounds none" << of + "its number of rounds is empty, not from 1 to 9.";
        QTest::newRow("an allowance of 1000") << "allowance" << of + "its handicap allowance is 1000, not from 0 to 999.";
        QTest::newRow("a golfer's handicap") << "handicap" << of + "the handicap of its golfer \"Zoe Zed\" is 1000.5, not "
                                                                   "from -10 to 999.";
        // A golfer's hole scores run from 0 to 19 and a team's from 0 to 114, so 25 and 115 fail,
        // while the usual team score of 114 passes.
        QTest::newRow("a hole score") << "hole" << of + "the score on hole 3 of the scorecard of \"Zoe Zed\" in round 1 "
                                                        "is 25, not from 0 to 19.";
        QTest::newRow("a team's hole score") << "team hole" << of + "the score on hole 18 of the scorecard of team 1 in "
                                                                   "round 1 is 115, not from 0 to 114.";
        // 40000 lies past 32767.
        QTest::newRow("a course handicap past 16 bits")
            << "course handicap" << of + "the course handicap of the scorecard of \"Zoe Zed\" in round 1 is 40000, not "
                                         "from -32768 to 32767.";
        // A card's round must lie from 1 to the tournament's number of rounds, here 1.
        QTest::newRow("a card of round 0") << "round 0" << of + "the round number of a golfer's scorecard is 0, not from "
                                                                 "1 to 1.";
        QTest::newRow("a prize line of round -1") << "prize" << of + "the round number of a prize line is -1, not from 1 "
                                                                     "to 1.";
        // In the report, the tab shows as "?".
        QTest::newRow("a tab in its name")
            << "tab" << "The tournament \"Late?Cup\" with its golfers, teams and scorecards: its name holds a control "
                        "character or a double quote, which no name may hold.";
        QTest::newRow("a line break in a golfer's name")
            << "golfer name" << of + "the name of its golfer \"Zoe?Zed\" holds a control character or a double quote, "
                                     "which no name may hold.";
        QTest::newRow("a line break in a team's name")
            << "team name" << of + "the name of its team 1 in round 1 holds a control character or a double quote, which "
                                   "no name may hold.";
    }
    void leavesOutWhatCannotComeWhole()
    {
        QFETCH(QString, fault);
        QFETCH(QString, sentence);
        TestDatabase db;
        OlderDatabase older = sample();
        // "LC" has two characters, so no free name can be made once it is taken; "Late\tCup" holds
        // a tab.
        const QString late = fault == "name" ? "LC" : fault == "tab" ? "Late\tCup" : "Late Cup";
        // For "round" the tournament has two rounds, while only round 1 gets settings below.
        QVariantMap tournament = tournamentRow(late, fault == "round" ? 2 : 1);
        if (fault.startsWith("rounds ")) tournament["NumOfRounds"] = fault == "rounds none" ? QVariant() : QVariant(fault.mid(7).toInt());
        if (fault == "allowance") tournament["HandicapPercent"] = 1000;
        older.add("tblTournament", tournament);
        older.add("tblTournamentScoring", {{"TournamentName", late}, {"Round", 1},
                                           {"CourseName", fault == "course" ? "Old Links" : "Pine Valley"}});
        older.add("tblPlayer", {{"TournamentName", late}, {"GolfersName", "Zoe Zed"},
                                {"Handicap", fault == "handicap" ? 1000.5 : 12.0}});
        // A second golfer whose name holds a line break; the LIKE check below covers both golfers.
        if (fault == "golfer name") older.add("tblPlayer", {{"TournamentName", late}, {"GolfersName", "Zoe\nZed"}});
        // Round 0 or course handicap 40000 for their faults; otherwise a valid round-1 card.
        QVariantMap zoe = card(late, "Zoe Zed", fault == "round 0" ? 0 : 1, fault == "course handicap" ? 40000 : 5);
        if (fault == "hole") zoe["Hole3Score"] = 25;
        older.add("tblRoundScores", zoe);
        older.add("tblTeam", {{"TournamentName", late}, {"Team", 1}, {"Round", 1}, {"CourseHandicap", 5},
                              {"GolfersName", fault == "team name" ? "Team\r\n1" : "Team 1"}});
        // 114 is the top of a team's range, and 115 is just past it.
        older.add("tblTeamRoundScores", {{"TournamentName", late}, {"Round", 1}, {"Team", 1},
                                         {"Hole18Score", fault == "team hole" ? 115 : 114}});
        if (fault == "prize") older.add("tblPrizes", {{"TournamentName", late}, {"RoundNumber", -1}, {"Position", "1st"}});
        // "CC" and "LC" are both taken in the target and are too short to rename; the course also
        // brings a Mauve tee that must stay behind with it.
        if (fault == "name") {
            db.addCourse("CC");
            db.exec("INSERT INTO tblTournament (TournamentName) VALUES ('LC')");
            older.add("tblCourse", {{"CourseName", "CC"}});
            older.add("tblTeeColour", {{"CourseName", "CC"}, {"TeeNumber", "Four"}, {"TeeColour", "Mauve"}});
        }

        Context().CurrentTournament = kNoTournaments;
        FileDialogRecorder dialog({"/old/PelvorW.mdb"});
        MsgBoxRecorder boxes;
        const auto caption = ImportDataFromVersion3(nullptr, [&](const QString&) { return std::make_unique<OlderDatabase>(older); });
        // The late tournament is added after Autumn Open but never comes, so the returned caption
        // stays Autumn Open.
        QCOMPARE(caption, std::optional<QString>("Autumn Open"));  // the last tournament that came
        QCOMPARE(boxes.last().title, QStringLiteral("Import Successful"));
        // The report is the box before the last; the left-out sentence must end it.
        const QString report = boxes.calls.at(boxes.count() - 2).text;
        QVERIFY2(report.endsWith("\n" + sentence), qPrintable(report));
        QVERIFY(!boxes.texts().join(' ').contains("Unexpected error"));
        // For "name", the one LC row is the target's own; otherwise the late tournament is absent.
        QCOMPARE(db.count("tblTournament", "TournamentName = ?", {late}), fault == "name" ? 1 : 0);
        QCOMPARE(db.count("tblPlayer", "GolfersName LIKE 'Zoe%'"), 0);
        QCOMPARE(db.count("tblRoundScores", "GolfersName = 'Zoe Zed'"), 0);
        QCOMPARE(db.count("tblTeamRoundScores", "TournamentName = ?", {late}), 0);
        // Autumn Open's settings still come, so one left-out tournament does not hold back the
        // others.
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Autumn Open'"), 1);
        QCOMPARE(db.count("tblTeeColour", "TeeColour = 'Mauve'"), 0);
    }

    // A tournament without the settings of its round is left out whole, so it is not offered as
    // the current tournament either.
    void endPairWithoutRoundSettings()
    {
        TestDatabase db;
        OlderDatabase older;
        older.add("tblCourse", {{"CourseName", "Pine Valley"}});
        older.add("tblTournament", tournamentRow("Lonely", 1));
        // Only round 2 has settings while Lonely has one round, so round 1 has none, and that is
        // what is reported.
        older.add("tblTournamentScoring", {{"TournamentName", "Lonely"}, {"Round", 2}, {"CourseName", "Pine Valley"}});
        const Version3ImportResult r = CopyVersion3Data(older);
        // Nothing is copied, so there is no rename, and the names offered as current are
        // kNoTournaments and kNoCurrentCourse.
        QVERIFY(!r.renamed);
        QCOMPARE(r.tournament, QString(kNoTournaments));
        QCOMPARE(r.course, QString(kNoCurrentCourse));
        QCOMPARE(db.count("tblTournament"), 0);
        QCOMPARE(r.leftOut, QStringList{"The tournament \"Lonely\" with its golfers, teams and scorecards: its round 1 "
                                        "has no settings."});
    }

    // A member or a course whose name, index or tee colour none of the program's screens could
    // have stored is left out and named; the others come.
    void leavesOutMembersAndCoursesNoScreenCouldHaveStored()
    {
        TestDatabase db;
        OlderDatabase older;
        older.add("tblMember", {{"GolfersName", "Ann\tArcher"}});
        older.add("tblMember", {{"GolfersName", "Bob Baker"}, {"Handicap/Index", 1000}});
        // -10 is the bottom of the index range and comes in, while 1000 is past 999.
        older.add("tblMember", {{"GolfersName", "Cy Cole"}, {"Handicap/Index", -10}});
        older.add("tblCourse", {{"CourseName", "Old\nLinks"}});
        older.add("tblCourse", {{"CourseName", "Pine Valley"}});
        older.add("tblTeeColour", {{"CourseName", "Pine Valley"}, {"TeeNumber", "One"}, {"TeeColour", "Gold"}});
        // A double quote in one tee colour keeps out all of Pine Valley, its Gold tee included.
        older.add("tblTeeColour", {{"CourseName", "Pine Valley"}, {"TeeNumber", "Two"}, {"TeeColour", "Blue\"Green"}});
        older.add("tblCourse", {{"CourseName", "Oak Hills"}});
        older.add("tblTeeColour", {{"CourseName", "Oak Hills"}, {"TeeNumber", "One"}, {"TeeColour", "Gold"}});
        const Version3ImportResult r = CopyVersion3Data(older);
        const QString name = "holds a control character or a double quote, which no name may hold.";
        // leftOut lists members before courses, each in the older rows' order, with control
        // characters shown as "?".
        QCOMPARE(r.leftOut, (QStringList{"The member \"Ann?Archer\": its name " + name,
                                         "The member \"Bob Baker\": its index is 1000, not from -10 to 999.",
                                         "The course \"Old?Links\" with its holes and tees: its name " + name,
                                         "The course \"Pine Valley\" with its holes and tees: the colour of one of its "
                                         "tees " + name}));
        QCOMPARE(db.scalar("SELECT group_concat(GolfersName) FROM tblMember"), QVariant("Cy Cole"));
        QCOMPARE(db.scalar("SELECT group_concat(CourseName) FROM tblCourse"), QVariant("Oak Hills"));
        // Only Oak Hills's tee remains.
        QCOMPARE(db.count("tblTeeColour"), 1);
    }

    void fileChoice_data()
    {
        // chosen is the path the dialog returns, empty for a cancel; "NOTJET" is replaced by a
        // real file below.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("cancelled") << "" << QStringList{};
        // A file named other than PelvorW.mdb is refused with a message.
        QTest::newRow("another name") << "/old/Pelvor.mdb"
                                      << QStringList{"The version 3 database file named PelvorW.mdb could not be located."};
        QTest::newRow("not a Jet file") << "NOTJET" << QStringList{"'PelvorW.mdb' is not a database file of the older version."};
    }
    void fileChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, messages);
        TestDatabase db;
        QTemporaryDir dir;
        if (chosen == "NOTJET") {
            // A file with the accepted name holding 4096 'x' bytes, which the run rejects as not
            // an older database.
            chosen = dir.filePath("PelvorW.mdb");
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        FileDialogRecorder dialog({chosen});
        MsgBoxRecorder boxes;
        // Without an opener argument the run opens the chosen file itself; each case returns no
        // caption and copies no course.
        QVERIFY(!ImportDataFromVersion3(nullptr));
        QCOMPARE(boxes.texts(), messages);
        // Only the wrong-name message carries this title.
        if (chosen.endsWith("Pelvor.mdb")) QCOMPARE(boxes.last().title, QStringLiteral("Ver. 3 Database Import"));
        QCOMPARE(db.count("tblCourse"), 0);
        QVERIFY(!HourglassShowing());
    }
};

QUILLMERE_TEST(ImportVersion3Test)
#include "importversion3_test.moc"
