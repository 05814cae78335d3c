/*
 * Tests the shared TournamentContext returned by Context() and the small shell helpers.
 * ContextTest loads the context from the tblProgramINI settings row and from a round's row of
 * tblTournamentScoring. It resets the context before every test because each test changes the same
 * object. HelpersTest drives NumericValue, NumberText, RoundHalfUp, FilterKey and SelectAllText
 * through data rows. It swaps in a beep hook to count beeps and shows a real window so that
 * keyboard focus exists.
 */
#include "data/database.h"
#include "data/recordset.h"
#include "platform/beep.h"
#include "shell/helpers.h"
#include "shell/input.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <limits>

using namespace quillmere;

class ContextTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test slot. Context() hands back the same object every time, so without
    // Reset one test's tournament, course and flags would carry into the next.
    void init() { Context().Reset(); }

    void loadsNoTournaments()
    {
        // The settings row is left as the test database creates it. The context must then fall
        // back to placeholder names, zero rounds, an empty team method and all three flags off.
        test::TestDatabase db;
        Recordset rs(QStringLiteral("tblProgramINI"));
        Context().LoadFromSettingsRow(rs);
        const TournamentContext& c = Context();
        QCOMPARE(c.CurrentTournament, QStringLiteral("NoTournaments"));
        QCOMPARE(c.CurrentCourse, QStringLiteral("NoCourses"));
        QCOMPARE(c.CurrentRound, short(0));
        QCOMPARE(c.NumOfRounds, short(0));
        QVERIFY(c.TeamScoringMethod.isEmpty());
        QVERIFY(!c.SlopeMethod && !c.Scramble && !c.StablefordScoring);
    }

    void loadsATournament()
    {
        test::TestDatabase db;
        // Column names differ from the fields: FlightType fills TypeOfFlights, CurrentGPT fills
        // GolfersPerTeam and CurrentGPG fills GolfersPerGroup. Slope, AdjustHDCP and Scramble are
        // stored as numbers and read as flags.
        db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Pine Valley', Round=2, NumOfRounds=3, "
                "FlightType=1, CurrentGPT=2, CurrentGPG=4, Slope=-1, AdjustHDCP=1, Scramble=1, "
                "TeamScoringMethod='Scramble', StablefordScoring=0, TieBreakMethod='USGA'");
        Recordset rs(QStringLiteral("tblProgramINI"));
        Context().LoadFromSettingsRow(rs);
        const TournamentContext& c = Context();
        QCOMPARE(c.CurrentTournament, QStringLiteral("Club Cup"));
        QCOMPARE(c.CurrentCourse, QStringLiteral("Pine Valley"));
        QCOMPARE(c.CurrentRound, short(2));
        QCOMPARE(c.NumOfRounds, short(3));
        QCOMPARE(c.TypeOfFlights, short(1));
        QCOMPARE(c.GolfersPerTeam, short(2));
        QCOMPARE(c.GolfersPerGroup, short(4));
        QVERIFY(c.SlopeMethod);  // older data holds -1 for yes
        QVERIFY(c.AdjustHDCP && c.Scramble && !c.StablefordScoring);
        QCOMPARE(c.TeamScoringMethod, QStringLiteral("Scramble"));
        QCOMPARE(c.TieBreakMethod, QStringLiteral("USGA"));
    }

    void loadRoundSettings()
    {
        test::TestDatabase db;
        db.addCourse("Pine Valley");
        db.addCourse("Oak Hill");
        // The tournament name holds an apostrophe, so the round lookup by name must cope with a
        // quote. The tournament gets two rounds on Pine Valley.
        db.addTournament("O'Brien Cup", "Pine Valley", 2);
        // Only round 2 is changed, so round 1 keeps the tournament's own course, and round 2 must
        // come back with Oak Hill and its own team settings.
        db.exec("UPDATE tblTournamentScoring SET CourseName='Oak Hill', GolfersPerGroup=2, GolfersPerTeam=2, "
                "TeamScoringMethod='Foursomes', Scramble=1 WHERE Round=2");
        TournamentContext& c = Context();
        c.CurrentTournament = QStringLiteral("O'Brien Cup");
        c.LoadRoundSettings(1);
        QCOMPARE(c.CurrentRound, short(1));
        QCOMPARE(c.CurrentCourse, QStringLiteral("Pine Valley"));
        c.LoadRoundSettings(2);
        QCOMPARE(c.CurrentRound, short(2));
        QCOMPARE(c.CurrentCourse, QStringLiteral("Oak Hill"));
        QCOMPARE(c.GolfersPerGroup, short(2));
        QCOMPARE(c.TeamScoringMethod, QStringLiteral("Foursomes"));
        QVERIFY(c.Scramble);

        // A round without its row changes nothing at all.
        try {
            // The tournament has only rounds 1 and 2. Round 3 has no row, so the call must throw
            // DbError with NoCurrentRecord rather than load defaults.
            c.LoadRoundSettings(3);
            QFAIL("a missing round must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NoCurrentRecord));
        }
        QCOMPARE(c.CurrentRound, short(2));
        QCOMPARE(c.CurrentCourse, QStringLiteral("Oak Hill"));
        QVERIFY(c.Scramble);
    }
};

class HelpersTest : public QObject {
    Q_OBJECT
private slots:
    // The rows show NumericValue reading only a leading number. A leading blank is skipped, and
    // reading stops at the first character that is not a digit or point. A minus is read only at
    // the start and only when allowed, and text with no digit before the stop gives 0. For " 71,5"
    // the comma ends the read at 71.
    void numericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<double>("expected");
        QTest::newRow("leading blank, comma ends") << " 71,5" << true << 71.0;
        QTest::newRow("trailing minus ignored") << "1-" << true << 1.0;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("point") << "72.4" << true << 72.4;
        QTest::newRow("minus where allowed") << "-3" << true << -3.0;
        QTest::newRow("minus where not allowed") << "-3" << false << 0.0;
        QTest::newRow("letters first") << "abc" << true << 0.0;
        QTest::newRow("digits then letters") << "12ab" << true << 12.0;
        QTest::newRow("lone point") << "." << true << 0.0;
    }
    void numericValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, minus);
        QFETCH(double, expected);
        QCOMPARE(NumericValue(text, minus), expected);
    }

    // Non-negative numbers get a blank where a minus would stand, so 4 and -2 both come back two
    // characters wide.
    void numberText()
    {
        QCOMPARE(NumberText(4LL), QStringLiteral(" 4"));
        QCOMPARE(NumberText(0LL), QStringLiteral(" 0"));
        QCOMPARE(NumberText(-2LL), QStringLiteral("-2"));
    }

    // RoundHalfUp sends halves away from zero (2.5 to 3, -2.5 to -3) and clamps results outside
    // int to its limits. 2147483647.5 would round to one past the largest int, so it clamps as
    // well. Infinity gives the maximum and NaN gives 0.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5 up") << 2.5 << 3;
        QTest::newRow("-2.5 away from zero") << -2.5 << -3;
        QTest::newRow("0.49 down") << 0.49 << 0;
        QTest::newRow("-0.49") << -0.49 << 0;
        QTest::newRow("12.5") << 12.5 << 13;
        QTest::newRow("-1.6") << -1.6 << -2;
        QTest::newRow("a stored number beyond int") << 12345670891.0 << std::numeric_limits<int>::max();
        QTest::newRow("a stored number below int") << -12345670891.0 << std::numeric_limits<int>::min();
        QTest::newRow("the largest int") << 2147483647.0 << std::numeric_limits<int>::max();
        QTest::newRow("half past the largest int") << 2147483647.5 << std::numeric_limits<int>::max();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(RoundHalfUp(value), expected);
    }

    // Letters match without regard to case ('a' passes for "ABC") and come back as typed.
    // Backspace (8) passes only when its flag is true, even with an empty list. Anything else
    // gives 0, enter (13) and escape (27) included.
    void filterKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<int>("expected");
        QTest::newRow("a passes as it came") << int('a') << "ABC" << true << int('a');
        QTest::newRow("B") << int('B') << "ABC" << true << int('B');
        QTest::newRow("c") << int('c') << "ABC" << true << int('c');
        QTest::newRow("backspace") << 8 << "ABC" << true << 8;
        QTest::newRow("d") << int('d') << "ABC" << true << 0;
        QTest::newRow("1") << int('1') << "ABC" << true << 0;
        QTest::newRow("enter") << 13 << "ABC" << true << 0;
        QTest::newRow("escape") << 27 << "ABC" << true << 0;
        QTest::newRow("backspace not allowed") << 8 << "ABC" << false << 0;
        QTest::newRow("only backspace") << 8 << "" << true << 8;
        QTest::newRow("nothing else") << int('A') << "" << true << 0;
    }
    void filterKey()
    {
        QFETCH(int, key);
        QFETCH(QString, allowed);
        QFETCH(bool, backspace);
        QFETCH(int, expected);
        int beeps = 0;
        // The hook replaces the real beep with a counter, so the test can require exactly one beep
        // for a rejected key and none for an accepted one.
        const BeepHook previous = setBeepHook([&] { ++beeps; });
        QCOMPARE(FilterKey(key, allowed, backspace), expected);
        QCOMPARE(beeps, expected == 0 ? 1 : 0);
        setBeepHook(previous);
    }

    void selectAllText()
    {
        QWidget window;
        auto* box = new QLineEdit(QStringLiteral("Pine Valley"), &window);
        auto* empty = new QLineEdit(&window);
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItem(QStringLiteral("Gold"));
        window.show();
        // SelectAllText works on the widget with keyboard focus, which exists only inside the
        // active window. The test therefore waits for activation before setting focus.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        box->setFocus();
        // Clearing the selection first makes the next check prove that SelectAllText did the
        // selecting.
        box->deselect();
        SelectAllText();
        QCOMPARE(box->selectedText(), QStringLiteral("Pine Valley"));

        empty->setFocus();
        SelectAllText();
        QCOMPARE(empty->selectionStart(), -1);  // nothing to select, nothing changed

        combo->setFocus();
        combo->lineEdit()->deselect();
        SelectAllText();
        QVERIFY(combo->lineEdit()->selectedText().isEmpty());
    }
};

// Two test classes share this file; the .moc include supplies the meta-object code for Q_OBJECT
// classes declared in a .cpp file.
QUILLMERE_TEST(ContextTest)
QUILLMERE_TEST(HelpersTest)
#include "context_test.moc"
