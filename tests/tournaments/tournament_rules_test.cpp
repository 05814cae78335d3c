/*
 * Drives the tournament rules functions through QTest and checks their results. Each `_data` slot
 * supplies rows, and QTest runs the slot of the same name once per row. The pure text helpers are
 * checked with rows alone: flight labels, handicap and allowance boxes, the spinner and the
 * one-ball rule. The form check, the round-row builders and the two commit functions read and
 * write tables, so each of those tests first builds its own test::TestDatabase with the courses
 * and tournaments it needs. Afterwards it checks returned counts or context fields against the
 * table contents.
 */
#include "data/database.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/tournamentrules.h"

#include <QTest>

using namespace quillmere;

// Q_OBJECT lets moc list the private slots as test functions. The moc output is included at the
// end of the file because the class is declared in a .cpp.
class TournamentRulesTest : public QObject {
    Q_OBJECT
private slots:
    void flightTypeText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QString>("text");
        // Every expected label begins with a space, and the comparison is exact, so the space is
        // part of what FlightTypeText must return.
        QTest::newRow("one flight") << 0 << false << " One Flight Only";
        QTest::newRow("by handicap") << 1 << true << " Auto Flighted By Handicap";
        QTest::newRow("gross score") << 2 << false << " Auto Flighted By Gross Score";
        // Code 2 depends on the Stableford flag: "Gross Score" without it and "Gross Points" with
        // it. In row 21, code 1 ignores the flag.
        QTest::newRow("gross points with Stableford") << 2 << true << " Auto Flighted By Gross Points";
        QTest::newRow("user defined") << 3 << false << " User Defined Flights";
        // A null QString() means "expect no value". An empty "" would not be null and would
        // instead demand an empty label.
        QTest::newRow("unknown code leaves the label") << 7 << false << QString();
    }
    void flightTypeText()
    {
        QFETCH(int, type);
        QFETCH(bool, stableford);
        QFETCH(QString, text);
        const auto got = FlightTypeText(type, stableford);
        // The row's text being null must match an empty optional, so a returned empty string is
        // not accepted for code 7.
        QCOMPARE(got.has_value(), !text.isNull());
        if (got) QCOMPARE(*got, text);
    }

    void leavingHandicapBoxes_data()
    {
        QTest::addColumn<bool>("leavingMax");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("newMin");
        QTest::addColumn<QString>("newMax");
        // The box being left gives way to the other box. Leaving Max at 3 below Min 5 raises Max
        // to 5. In the next row, leaving Min at 5 above Max 3 lowers Min to 3.
        QTest::newRow("leaving Max below Min raises Max") << true << "5" << "3" << "5" << "5";
        QTest::newRow("leaving Min above Max lowers Min") << false << "5" << "3" << "3" << "3";
        // An empty box is rewritten "0". A negative Min is left as typed when Max is the box being
        // left.
        QTest::newRow("empty Max becomes 0, negative Min stays") << true << "-2" << "" << "-2" << "0";
        QTest::newRow("empty Min becomes 0") << false << "" << "20" << "0" << "20";
        // Max -7 is below Min -4, so Max would take -4. A negative result is written as 0 instead,
        // while Min keeps "-4".
        QTest::newRow("Max taking a negative Min becomes 0") << true << "-4" << "-7" << "-4" << "0";
        // "1-" is read as 1, which is not above 30, so nothing moves, and Min keeps its text "1-"
        // unchanged.
        QTest::newRow("a trailing minus reads as the digits") << false << "1-" << "30" << "1-" << "30";
        // "00" reads as 0 and is rewritten as "0". A nonzero text such as "090" in allowanceBox is
        // kept exactly as typed.
        QTest::newRow("00 reads 0") << true << "0" << "00" << "0" << "0";
    }
    void leavingHandicapBoxes()
    {
        QFETCH(bool, leavingMax);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, newMin);
        QFETCH(QString, newMax);
        const MinMaxTexts t = leavingMax ? LeaveMaxHandicap(min, max) : LeaveMinHandicap(min, max);
        QCOMPARE(t.min, newMin);
        QCOMPARE(t.max, newMax);
    }

    void allowanceBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("00") << "00" << "0";
        QTest::newRow("a number stays") << "090" << "090";
    }
    void allowanceBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QCOMPARE(ZeroWhenNoNumber(text), left);
    }

    void spinner_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("result");  // -1: refused
        QTest::newRow("rounds up to 9") << 8 << true << 9;
        QTest::newRow("rounds at 9 refuse") << 9 << true << -1;
        QTest::newRow("rounds at 1 refuse down") << 1 << false << -1;
        QTest::newRow("above the range moves down into it") << 12 << false << 11;
        QTest::newRow("above the range refuses up") << 12 << true << -1;
    }
    void spinner()
    {
        QFETCH(int, number);
        QFETCH(bool, up);
        QFETCH(int, result);
        // The range is 1 to 9. A step that would leave it gives nullopt, which value_or turns into
        // -1. A value already above 9 may step down (12 becomes 11) but not up.
        const auto got = SpinnerStep(number, 1, 9, up);
        QCOMPARE(got.value_or(-1), result);
    }

    void oneBallRule_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("perTeam");
        QTest::addColumn<QString>("perGroup");
        QTest::addColumn<bool>("scramble");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("newGroup");
        // Greensomes, Scramble and Chapman Foursomes set scramble. When golfers per group differs
        // from golfers per team, the group size takes the team size, leading space included, and
        // corrected is set. Equal sizes leave corrected false.
        QTest::newRow("Greensomes 4 and 3 corrects") << "Greensomes" << " 4" << " 3" << true << true << " 4";
        QTest::newRow("Greensomes 4 and 4 keeps") << "Greensomes" << " 4" << " 4" << true << false << " 4";
        QTest::newRow("Scramble corrects upward") << "Scramble" << " 2" << " 5" << true << true << " 2";
        QTest::newRow("Chapman Foursomes") << "Chapman Foursomes" << " 3" << " 4" << true << true << " 3";
        QTest::newRow("Best 2 Balls keeps sizes") << "Best 2 Balls" << " 4" << " 3" << false << false << " 3";
        // The method name is matched case-sensitively: lowercase "scramble" is not treated as a
        // one-ball format.
        QTest::newRow("texts compare exactly") << "scramble" << " 4" << " 3" << false << false << " 3";
    }
    void oneBallRule()
    {
        QFETCH(QString, method);
        QFETCH(QString, perTeam);
        QFETCH(QString, perGroup);
        QFETCH(bool, scramble);
        QFETCH(bool, corrected);
        QFETCH(QString, newGroup);
        const OneBallResult r = ApplyOneBallRule(method, perTeam, perGroup);
        QCOMPARE(r.scramble, scramble);
        QCOMPARE(r.corrected, corrected);
        QCOMPARE(r.golfersPerGroup, newGroup);
    }

    void formCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<int>>("focus");
        // Failures are compared by their exact message text and by their focus value, in the order
        // they are returned.
        const QString name = "Tournament name must be entered";
        const QString dup = "A tournament with this name already exists.";
        const QString course = "Golf course name must be entered";
        const QString usga = "The USGA tie breaking method cannot be used when Stableford Scoring has been selected.";
        // The FormCheckFailure focus values are held as ints so they fit QList<int> columns.
        const int N = FormCheckFailure::Name, C = FormCheckFailure::Course, T = FormCheckFailure::TieBreak;
        QTest::newRow("passes") << "Spring Open" << true << "Oak Hill" << true << "Low Gross" << QStringList{}
                                << QList<int>{};
        // A name of only spaces counts as blank. It is the only failure reported, even though the
        // course is empty and USGA is chosen with Stableford.
        QTest::newRow("blank name hides the other rules") << "   " << true << "" << true << "USGA"
                                                          << QStringList{name} << QList<int>{N};
        // On add, the duplicate lookup ignores letter case, since "SUMMER CUP" hits the stored
        // "Summer Cup". That failure alone is reported.
        QTest::newRow("duplicate on add, other case") << "SUMMER CUP" << true << "" << true << "USGA"
                                                      << QStringList{dup} << QList<int>{N};
        // USGA without Stableford passes. While changing, the same typed and stored name is not
        // looked up as a duplicate.
        QTest::newRow("same name while changing is not looked up") << "Summer Cup" << false << "Oak Hill" << false
                                                                   << "USGA" << QStringList{} << QList<int>{};
        // A course of only spaces counts as blank.
        QTest::newRow("no course") << "New" << true << "  " << false << "USGA" << QStringList{course}
                                   << QList<int>{C};
        QTest::newRow("Stableford with USGA") << "New" << false << "Oak Hill" << true << "USGA" << QStringList{usga}
                                              << QList<int>{T};
        // With a named tournament, the course and tie-break failures are both reported, course
        // first.
        QTest::newRow("course first, then USGA") << "New" << true << "" << true << "USGA"
                                                 << QStringList{course, usga} << QList<int>{C, T};
    }
    // A rename is looked up like an add, unless it changes only the letter case.
    void formCheckOfARename()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill");
        db.addTournament("Spring Open", "Oak Hill");
        // The fields are name, adding, course, stableford, tie break and stored name. Renaming
        // "Spring Open" to "SUMMER CUP" meets the existing "Summer Cup", so one Name failure comes
        // out.
        const auto onto = CheckTournamentForm({"SUMMER CUP", false, "Oak Hill", false, "USGA", "Spring Open"});
        QCOMPARE(onto.size(), 1);
        QCOMPARE(onto.first().message, QStringLiteral("A tournament with this name already exists."));
        QCOMPARE(onto.first().focus, FormCheckFailure::Name);
        // "SPRING OPEN" differs from its own stored name only in case, so no lookup is made and
        // nothing fails.
        QVERIFY(CheckTournamentForm({"SPRING OPEN", false, "Oak Hill", false, "USGA", "Spring Open"}).isEmpty());
        QVERIFY(CheckTournamentForm({"Autumn Open", false, "Oak Hill", false, "USGA", "Spring Open"}).isEmpty());
        // Only A to Z change case: "öLYMPIA" is another tournament's name, not a new case of "Ölympia".
        db.addTournament("Ölympia", "Oak Hill");
        db.addTournament("öLYMPIA", "Oak Hill");
        QCOMPARE(CheckTournamentForm({"öLYMPIA", false, "Oak Hill", false, "USGA", "Ölympia"}).size(), 1);
        // "ÖLYMPIA" and "Ölympia" share the same Ö and differ only in A to Z letters, so this
        // counts as a case-only rename and passes.
        QVERIFY(CheckTournamentForm({"ÖLYMPIA", false, "Oak Hill", false, "USGA", "Ölympia"}).isEmpty());
    }

    void formCheck()
    {
        QFETCH(QString, name);
        QFETCH(bool, adding);
        QFETCH(QString, course);
        QFETCH(bool, stableford);
        QFETCH(QString, tieBreak);
        QFETCH(QStringList, messages);
        QFETCH(QList<int>, focus);
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill");
        // While changing, the stored name is the typed one: a rename has its own test.
        const auto failures = CheckTournamentForm({name, adding, course, stableford, tieBreak, adding ? QString() : name});
        QStringList gotMessages;
        QList<int> gotFocus;
        for (const auto& f : failures) {
            gotMessages << f.message;
            gotFocus << f.focus;
        }
        QCOMPARE(gotMessages, messages);
        QCOMPARE(gotFocus, focus);
    }

    // Raising the rounds gives every golfer cards for the new rounds; a card that
    // exists is kept and no error comes out.
    void addRoundScoreRows()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addTournament("Summer Cup", "Oak Hill", 2);
        db.addTournament("Other", "Oak Hill", 1);
        for (int i = 1; i <= 10; ++i) db.addGolfer("Summer Cup", QStringLiteral("Golfer %1").arg(i), 2);
        db.addGolfer("Other", "Golfer 1", 1);
        // A round-3 card for Golfer 3 exists before rounds are raised. Its tee colour shows
        // whether it survives untouched.
        db.exec("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, TeeColour) "
                "VALUES ('Summer Cup', 'Golfer 3', 3, 'Two')");
        // Going from 2 to 4 rounds needs 10 golfers × 2 rounds = 20 cards. One already exists, so
        // 19 are added.
        QCOMPARE(AddRoundScoreRows("Summer Cup", 2, 4), 19);
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Summer Cup' AND RoundNumber = 3"), 10);
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Summer Cup' AND RoundNumber = 4"), 10);
        QCOMPARE(db.scalar("SELECT TeeColour FROM tblRoundScores WHERE GolfersName = 'Golfer 3' AND RoundNumber = 3")
                     .toString(),
                 QStringLiteral("Two"));
        // Only the named tournament gains cards. "Other" keeps its single card, and an unchanged
        // round count adds none.
        QCOMPARE(db.count("tblRoundScores", "TournamentName = 'Other'"), 1);
        QCOMPARE(AddRoundScoreRows("Other", 1, 1), 0);
    }

    // Round rows are added by number, so a gap is filled and nothing is doubled.
    void missingRoundRows()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addCourse("Pine Vale");
        db.addTournament("Summer Cup", "Oak Hill", 1);
        // A round-3 row with a different course exists, leaving round 2 as a gap.
        db.exec("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) VALUES ('Summer Cup', 3, "
                "'Pine Vale')");
        // Rounds 1 to 4 are wanted. Rounds 1 and 3 exist, so only 2 and 4 are added, both with the
        // given course, and round 3 keeps Pine Vale.
        QCOMPARE(AddMissingRoundRows("Summer Cup", "Oak Hill", 4), 2);
        QCOMPARE(db.count("tblTournamentScoring", "TournamentName = 'Summer Cup'"), 4);
        QCOMPARE(db.scalar("SELECT CourseName FROM tblTournamentScoring WHERE Round = 2").toString(),
                 QStringLiteral("Oak Hill"));
        QCOMPARE(db.scalar("SELECT CourseName FROM tblTournamentScoring WHERE Round = 3").toString(),
                 QStringLiteral("Pine Vale"));
        // Asking for fewer rounds than exist adds nothing and removes nothing.
        QCOMPARE(AddMissingRoundRows("Summer Cup", "Oak Hill", 2), 0);
    }

    void commit()
    {
        test::TestDatabase db;
        db.addCourse("Oak Hill");
        db.addCourse("Pine Vale");
        db.addTournament("Summer Cup", "Pine Vale", 2);
        // The UPDATE has no WHERE clause. It touches only "Summer Cup" because it is the only
        // tournament here.
        db.exec("UPDATE tblTournament SET NumOfRounds = 3, TypeOfFlights = 2, SlopeMethod = 0, AdjustHDCP = 1, "
                "TieBreakMethod = 'Low Gross', StablefordScoring = 1");
        db.exec("UPDATE tblTournamentScoring SET GolfersPerTeam = 2, GolfersPerGroup = 3, Scramble = 1, "
                "TeamScoringMethod = 'Scramble' WHERE Round = 1");
        TournamentContext c;
        // The context starts on round 2 so the test can show that a commit resets it to 1.
        c.CurrentRound = 2;
        // The lowercase name must still find the tournament. The context then carries the stored
        // spelling "Summer Cup".
        CommitTournamentData("summer cup", c);
        QCOMPARE(c.CurrentTournament, QStringLiteral("Summer Cup"));
        QCOMPARE(c.CurrentCourse, QStringLiteral("Pine Vale"));
        QCOMPARE(c.CurrentRound, short(1));
        QCOMPARE(c.NumOfRounds, short(3));
        QCOMPARE(c.TypeOfFlights, short(2));
        QCOMPARE(c.SlopeMethod, false);
        QCOMPARE(c.AdjustHDCP, true);
        QCOMPARE(c.TieBreakMethod, QStringLiteral("Low Gross"));
        QCOMPARE(c.StablefordScoring, true);
        // Team size, group size, scramble and scoring method come from the round-1 row of
        // tblTournamentScoring.
        QCOMPARE(c.GolfersPerTeam, short(2));
        QCOMPARE(c.GolfersPerGroup, short(3));
        QCOMPARE(c.Scramble, true);
        QCOMPARE(c.TeamScoringMethod, QStringLiteral("Scramble"));
        // The same settings must also be written into exactly one tblProgramINI row.
        QCOMPARE(db.count("tblProgramINI",
                          "LastTournament = 'Summer Cup' AND CourseName = 'Pine Vale' AND Round = 1 AND "
                          "NumOfRounds = 3 AND FlightType = 2 AND CurrentGPG = 3 AND CurrentGPT = 2 AND Slope = 0 "
                          "AND AdjustHDCP = 1 AND Scramble = 1 AND TeamScoringMethod = 'Scramble' AND "
                          "StablefordScoring = 1 AND TieBreakMethod = 'Low Gross'"),
                 1);
        // NumOfRounds was raised to 3 only by a direct update. After the commit, the test expects
        // one round-3 scoring row carrying the tournament's course.
        QCOMPARE(db.count("tblTournamentScoring", "Round = 3 AND CourseName = 'Pine Vale'"), 1);
    }

    // A tournament without its round-1 row fails before anything changes.
    void commitWithoutRoundOne()
    {
        test::TestDatabase db;
        // The tournament is inserted without any tblTournamentScoring rows, so no round-1 row
        // exists.
        db.exec("INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES ('Bare', 2)");
        TournamentContext c;
        c.CurrentTournament = "Before";
        try {
            CommitTournamentData("Bare", c);
            QFAIL("a missing round row must fail");
        } catch (const DbError& e) {
            // The failure must surface as a DbError with the NoCurrentRecord number, not be
            // swallowed.
            QCOMPARE(e.number(), int(DbError::NoCurrentRecord));
        }
        // The context, the program settings and the scoring table all keep their starting state.
        // This shows the commit failed before writing anything.
        QCOMPARE(c.CurrentTournament, QStringLiteral("Before"));
        QCOMPARE(db.scalar("SELECT LastTournament FROM tblProgramINI").toString(), QStringLiteral("NoTournaments"));
        QCOMPARE(db.count("tblTournamentScoring"), 0);
    }

    void commitNoTournament_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("written");
        // A real course name is replaced by "NoCurrentCourse", while "NoCourses" is written back
        // unchanged.
        QTest::newRow("a course becomes NoCurrentCourse") << "Oak Hill" << "NoCurrentCourse";
        QTest::newRow("NoCourses stays") << "NoCourses" << "NoCourses";
    }
    void commitNoTournament()
    {
        QFETCH(QString, course);
        QFETCH(QString, written);
        test::TestDatabase db;
        // Round, round count and tie break are preset so the check can confirm CommitNoTournament
        // leaves them as they were.
        db.exec("UPDATE tblProgramINI SET LastTournament = 'Gone', CourseName = 'Oak Hill', Round = 2, "
                "NumOfRounds = 3, TieBreakMethod = 'USGA'");
        TournamentContext c;
        c.CurrentTournament = "NoTournaments";
        c.CurrentCourse = course;
        CommitNoTournament(c);
        QCOMPARE(c.CurrentCourse, written);
        // The expected course name is bound as the query's ? parameter rather than pasted into the
        // SQL.
        QCOMPARE(db.count("tblProgramINI", "LastTournament = 'NoTournaments' AND CourseName = ? AND Round = 2 AND "
                                           "NumOfRounds = 3 AND TieBreakMethod = 'USGA'",
                          {written}),
                 1);
    }
};

QUILLMERE_TEST(TournamentRulesTest)
#include "tournament_rules_test.moc"
