/*
 * Checks how handicap strokes are shown as marks on each hole. StrokeMarks turns an adjusted
 * handicap and the holes' stroke indexes into one text per hole. WriteStrokeMarks writes those
 * marks into the HdcpStrokes columns of a round's golfer cards, or of its team cards when its last
 * argument is true. The database test builds a course, a two-round tournament, two golfers of
 * different sexes and two teams, then reads the columns back through a small query helper.
 */
#include "data/database.h"
#include "scoring/strokemarks.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

class StrokeMarksTest : public QObject {
    Q_OBJECT
private slots:
    void marks_data()
    {
        QTest::addColumn<int>("adjHdcp");
        QTest::addColumn<QStringList>("expected");  // stroke indexes 1..18

        // Expands runs of (count, mark) into the 18 expected texts in stroke-index order, so {{9,
        // "*"}, {9, ""}} is nine one-stroke marks followed by nine blanks.
        auto marks = [](std::initializer_list<std::pair<int, const char*>> runs) {
            QStringList list;
            for (const auto& [count, mark] : runs)
                for (int i = 0; i < count; ++i) list << QString::fromLatin1(mark);
            return list;
        };
        // A blank means no stroke, * and ** mean one and two, N* means three or more, and + marks
        // a stroke given back; given-back strokes go on the highest indexes first, at most one a
        // hole.
        QTest::newRow("-20") << -20 << marks({{18, "+"}});
        QTest::newRow("-2") << -2 << marks({{16, ""}, {2, "+"}});
        QTest::newRow("-1") << -1 << marks({{17, ""}, {1, "+"}});
        QTest::newRow("0") << 0 << marks({{18, ""}});
        QTest::newRow("9") << 9 << marks({{9, "*"}, {9, ""}});
        QTest::newRow("20") << 20 << marks({{2, "**"}, {16, "*"}});
        QTest::newRow("36") << 36 << marks({{18, "**"}});
        QTest::newRow("40") << 40 << marks({{4, "3*"}, {14, "**"}});
        // 95 is 5 x 18 + 5: five strokes on every hole and a sixth on indexes 1 to 5.
        QTest::newRow("95: six strokes marked too") << 95 << marks({{5, "6*"}, {13, "5*"}});
    }

    void marks()
    {
        QFETCH(int, adjHdcp);
        QFETCH(QStringList, expected);
        Holes indexes;
        // Hole i has stroke index i + 1, so the result reads in stroke-index order.
        for (int i = 0; i < 18; ++i) indexes[i] = i + 1;
        const std::array<QString, 18> got = StrokeMarks(adjHdcp, indexes);
        QCOMPARE(QStringList(got.begin(), got.end()), expected);
    }

    void writesEveryCardOfTheRound()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));  // stroke indexes 1 3 5 .. 17 out, 2 4 .. 18 in
        // Ladies play hole 1 as index 18 and hole 18 as index 1, the reverse of the men's values
        // at those two holes.
        db.exec(QStringLiteral("UPDATE tblCourseHoles SET Hdcp1 = 18, Hdcp18 = 1 WHERE [Mens/Ladies] = 'Ladies'"));
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Ann"), 2, QStringLiteral("Ladies"));
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Bob"), 2, QStringLiteral("Mens"));
        // Every card in both rounds gets handicap 1, which is one stroke on index 1 only.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 1"));
        // Team 1 has handicap 19: one stroke on every hole and a second on index 1.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, AdjCourseHandicap, NumOfMembers) VALUES ('Open', 1, 1, 19, 2)"));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, 1)"));
        // A team without a card has nothing to mark, whatever its handicap.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, AdjCourseHandicap) VALUES ('Open', 1, 2, NULL)"));

        // With false, only golfers' cards are written and the team card stays NULL.
        WriteStrokeMarks(QStringLiteral("Open"), 1, QStringLiteral("Links"), false);
        // Builds the query for either table: team cards are keyed on Team and Round, golfer cards
        // on GolfersName and RoundNumber; who is bound as text, so team 1 is passed as "1".
        auto mark = [&](const char* table, const char* who, int hole, int round = 1) {
            const bool team = QLatin1String(table) == QLatin1String("tblTeamRoundScores");
            return db.scalar(QStringLiteral("SELECT Hole%1HdcpStrokes FROM %2 WHERE %3 = ? AND %4 = ?")
                                 .arg(hole)
                                 .arg(QLatin1String(table), team ? QStringLiteral("Team") : QStringLiteral("GolfersName"),
                                      team ? QStringLiteral("Round") : QStringLiteral("RoundNumber")),
                             {QString::fromLatin1(who), round});
        };
        QCOMPARE(mark("tblRoundScores", "Bob", 1).toString(), QStringLiteral("*"));
        QCOMPARE(mark("tblRoundScores", "Bob", 18).toString(), QStringLiteral(""));
        QCOMPARE(mark("tblRoundScores", "Ann", 1).toString(), QStringLiteral(""));  // her own stroke indexes
        QCOMPARE(mark("tblRoundScores", "Ann", 18).toString(), QStringLiteral("*"));
        QVERIFY(mark("tblRoundScores", "Bob", 1, 2).isNull());  // other rounds untouched
        QVERIFY(mark("tblTeamRoundScores", "1", 1).isNull());

        WriteStrokeMarks(QStringLiteral("Open"), 1, QStringLiteral("Links"), true);
        // Team 1's 19 strokes: hole 1 (index 1) gets two, and hole 18 (index 18) gets one.
        QCOMPARE(mark("tblTeamRoundScores", "1", 1).toString(), QStringLiteral("**"));
        QCOMPARE(mark("tblTeamRoundScores", "1", 18).toString(), QStringLiteral("*"));

        // A card whose sex has no hole row gets no strokes; the others are marked as ever.
        db.exec(QStringLiteral("DELETE FROM tblCourseHoles WHERE [Mens/Ladies] = 'Ladies'"));
        WriteStrokeMarks(QStringLiteral("Open"), 1, QStringLiteral("Links"), false);
        // QString() compares equal to an empty string, so this checks only that no mark is
        // present, not whether the column is NULL.
        QCOMPARE(mark("tblRoundScores", "Ann", 18).toString(), QString());
        QCOMPARE(mark("tblRoundScores", "Bob", 1).toString(), QStringLiteral("*"));
    }
};

QUILLMERE_TEST(StrokeMarksTest)

#include "strokemarks_test.moc"
