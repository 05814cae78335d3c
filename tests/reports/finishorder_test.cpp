#include "data/database.h"
#include "reports/finishorder.h"
#include "scoredfixture.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

using Cards = QList<CardSpec>;
Q_DECLARE_METATYPE(Cards)

namespace {

const QString kCup = QStringLiteral("Club Cup");

TournamentContext CupContext(const QString& tieBreak, bool stableford = false)
{
    TournamentContext ctx;
    ctx.CurrentTournament = kCup;
    ctx.CurrentRound = 1;
    ctx.NumOfRounds = 2;
    ctx.TieBreakMethod = tieBreak;
    ctx.StablefordScoring = stableford;
    ctx.TeamScoringMethod = QStringLiteral("Best 2 Balls");
    return ctx;
}

QMap<int, int> Holes(std::initializer_list<std::pair<const int, int>> h) { return QMap<int, int>(h); }

}  // namespace

class FinishOrderTest : public QObject {
    Q_OBJECT
private slots:
    // Golfers of one round (kind 1), ranked by each method; the cards are entered in the order
    // listed, and the winner is listed last where the order must come from the method.
    void golfers_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<Cards>("cards");
        QTest::addColumn<QStringList>("order");

        const QString one = QString::fromLatin1(kOneHoleRetrogression);
        const QString three = QString::fromLatin1(kThreeHoleRetrogression);
        const QString usga = QString::fromLatin1(kUsga);
        const QString low = QString::fromLatin1(kLowGross);

        // Both 80; A 5 on the 18th, B 4.
        const Cards tied80{{"A", Holes({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {18, 5}})},
                           {"B", Holes({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}})}};
        QTest::newRow("1 hole, gross 80 each, last hole decides") << one << "gross" << false << tied80 << QStringList{"B", "A"};
        // Both 73: A 3-4-5 on the last three (12), B 5-4-4 (13).
        const Cards triple{{"B", Holes({{16, 5}})}, {"A", Holes({{1, 5}, {16, 3}, {18, 5}})}};
        QTest::newRow("1 hole, gross, single hole beats the triple") << one << "gross" << false << triple << QStringList{"B", "A"};
        QTest::newRow("3 hole, gross, triple decides") << three << "gross" << false << triple << QStringList{"A", "B"};
        // Equal on the 18th, the 17th decides.
        const Cards on17{{"A", Holes({{17, 5}, {1, 3}})}, {"B", Holes({{16, 5}, {1, 3}})}};
        QTest::newRow("1 hole, gross, 17th after a tie on the 18th") << one << "gross" << false << on17 << QStringList{"B", "A"};
        // Triples tie from the back until 6-5-4.
        const Cards lateTriple{{"A", Holes({{4, 5}, {1, 3}})}, {"B", Holes({{3, 5}, {1, 3}})}};
        QTest::newRow("3 hole, gross, the fifth triple decides") << three << "gross" << false << lateTriple << QStringList{"B", "A"};
        QTest::newRow("low gross, lower total first") << low << "gross" << false
                                                     << Cards{{"A", Holes({{1, 5}})}, {"B", {}}} << QStringList{"B", "A"};

        // Net 72 each: A handicap 1 with a birdie on the 18th (gross 73), B scratch (gross 72).
        const Cards net72{{"B", {}}, {"A", Holes({{1, 5}, {17, 5}, {18, 3}}), 1}};
        QTest::newRow("1 hole, net, net 18th decides") << one << "net" << false << net72 << QStringList{"A", "B"};
        QTest::newRow("low gross, net tie, lower gross first") << low << "net" << false << net72 << QStringList{"B", "A"};
        // Equal net holes everywhere: the gross total closes.
        const Cards allNetTied{{"A", Holes({{1, 5}}), 1}, {"B", {}}};
        QTest::newRow("1 hole, net, gross total closes") << one << "net" << false << allNetTied << QStringList{"B", "A"};
        QTest::newRow("net asked as gross") << one << "gross" << false << net72 << QStringList{"B", "A"};

        // Stableford points against par 4: 38, 36 and 35.
        const Cards points{{"C", Holes({{1, 5}})}, {"B", {}}, {"A", Holes({{1, 3}, {2, 3}})}};
        for (const QString& m : {low, one, three})
            QTest::addRow("%s, gross points, most first", qPrintable(m)) << m << "gross" << true << points << QStringList{"A", "B", "C"};
        // 36 each: A 3 points on the 18th, B 2.
        const Cards points36{{"B", {}}, {"A", Holes({{18, 3}, {1, 5}})}};
        QTest::newRow("1 hole, gross points, 18th decides") << one << "gross" << true << points36 << QStringList{"A", "B"};
        QTest::newRow("3 hole, gross points, triple decides") << three << "gross" << true << points36 << QStringList{"A", "B"};
        // Net points: A handicap 2 scores net birdies on 1 and 2.
        const Cards netPoints{{"B", Holes({{3, 3}})}, {"A", {}, 2}};
        QTest::newRow("low gross, net points, most first") << low << "net" << true << netPoints << QStringList{"A", "B"};
        // Equal net points on every hole: the gross points close.
        QTest::newRow("1 hole, net points, then gross points") << one << "net" << true
                                                             << Cards{{"A", Holes({{1, 5}}), 1}, {"B", {}}}
                                                             << QStringList{"B", "A"};

        // USGA: total, back nine, last six, last three, last hole.
        QTest::newRow("usga, gross, back nine") << usga << "gross" << false
                                               << Cards{{"B", {}}, {"A", Holes({{1, 5}, {10, 3}})}} << QStringList{"A", "B"};
        QTest::newRow("usga, gross, last six") << usga << "gross" << false
                                              << Cards{{"B", {}}, {"A", Holes({{10, 5}, {13, 3}})}} << QStringList{"A", "B"};
        QTest::newRow("usga, gross, last three") << usga << "gross" << false
                                                << Cards{{"B", {}}, {"A", Holes({{13, 5}, {16, 3}})}} << QStringList{"A", "B"};
        QTest::newRow("usga, gross, last hole") << usga << "gross" << false
                                               << Cards{{"B", {}}, {"A", Holes({{16, 5}, {18, 3}})}} << QStringList{"A", "B"};
        QTest::newRow("usga, gross, total first") << usga << "gross" << false
                                                 << Cards{{"A", Holes({{1, 6}, {10, 3}})}, {"B", {}}} << QStringList{"B", "A"};
        // Net 72 each: A (handicap 2, gross 74) takes one off the back nine, B (scratch) none.
        QTest::newRow("usga, net, back nine less half the handicap")
            << usga << "net" << false << Cards{{"B", {}}, {"A", Holes({{1, 5}, {2, 5}}), 2}} << QStringList{"A", "B"};
        // Back nine ties (38 - 5.5 and 39 - 6 both round to 33); the last six: A 24 - 11/3 gives 20,
        // B 25 - 4 gives 21 (a handicap divided in whole strokes would give A 21 too).
        QTest::newRow("usga, net, a third of the handicap off the last six")
            << usga << "net" << false
            << Cards{{"B", Holes({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}, {13, 5}}), 12},
                     {"A", Holes({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}}), 11}}
            << QStringList{"A", "B"};
        QTest::newRow("usga in a stableford tournament ranks strokes")
            << usga << "gross" << true << Cards{{"B", {}}, {"A", Holes({{1, 5}, {10, 3}})}} << QStringList{"A", "B"};

        // An empty hole makes its term empty, which sorts before every number.
        QTest::newRow("1 hole, gross, empty 18th first") << one << "gross" << false
                                                        << Cards{{"B", {}}, {"A", Holes({{18, 0}, {1, 8}})}} << QStringList{"A", "B"};
        QTest::newRow("3 hole, gross, empty hole in the last triple first")
            << three << "gross" << false << Cards{{"B", {}}, {"A", Holes({{17, 0}, {1, 8}})}} << QStringList{"A", "B"};
        QTest::newRow("usga, gross, empty hole in the last six first")
            << usga << "gross" << false << Cards{{"B", {}}, {"A", Holes({{14, 0}, {15, 8}})}} << QStringList{"A", "B"};
        // A card without scores has totals of 0 and comes first in strokes, last in points.
        QTest::newRow("low gross, unscored card first") << low << "gross" << false
                                                       << Cards{{"B", {}}, {"A", Holes({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}})}}
                                                       << QStringList{"A", "B"};
        QTest::newRow("low gross, unscored card last in points") << low << "gross" << true
                                                                << Cards{{"A", Holes({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}})}, {"B", {}}}
                                                                << QStringList{"B", "A"};
    }
    void golfers()
    {
        QFETCH(QString, method);
        QFETCH(QString, game);
        QFETCH(bool, stableford);
        QFETCH(Cards, cards);
        QFETCH(QStringList, order);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"), 2);
        for (const CardSpec& c : cards) AddScoredGolfer(db, kCup, c, 1, 2);
        SortFinishOrder(CupContext(method, stableford), 1, game, {});
        QCOMPARE(FinishOrder(db, kCup, 1), order);
    }

    // Equal cards still get a number each, in the engine's order; so does every card under a
    // method the program does not know.
    void tiesAndUnknownMethods_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("low gross") << QString::fromLatin1(kLowGross);
        QTest::newRow("unknown method") << QStringLiteral("Match Play");
    }
    void tiesAndUnknownMethods()
    {
        QFETCH(QString, method);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"));
        for (const char* name : {"A", "B", "C"}) AddScoredGolfer(db, kCup, {name, {}});
        SortFinishOrder(CupContext(method), 1, QStringLiteral("gross"), {});
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(SortOrder) FROM (SELECT SortOrder FROM tblRoundScores "
                                          "ORDER BY SortOrder)"))
                     .toString(),
                 QStringLiteral("1,2,3"));
    }

    // What each kind ranks and what it empties first.
    void kinds()
    {
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"), 2);
        db.addTournament(QStringLiteral("Spring"), QStringLiteral("Pines"), 1);
        AddScoredGolfer(db, kCup, {"Ann", Holes({{1, 5}})}, 1, 2);
        AddScoredGolfer(db, kCup, {"Bob", {}}, 1, 2);
        AddScoredGolfer(db, kCup, {"Cal", Holes({{2, 6}})}, 1, 2);
        AddScoredGolfer(db, kCup, {"Dee", Holes({{2, 3}})}, 1, 2);
        AddScoredGolfer(db, QStringLiteral("Spring"), {"Eve", {}});
        db.exec(QStringLiteral("UPDATE tblPlayer SET AutoFlight = 'Handicap-Group 1' WHERE GolfersName IN ('Ann', 'Cal')"));
        AddScoredTeam(db, kCup, 1, 1, {"Team 01", Holes({{1, 5}})}, {"Ann", "Bob"});
        AddScoredTeam(db, kCup, 1, 2, {"Team 02", {}}, {"Cal", "Dee"});
        auto mark = [&] {
            db.exec(QStringLiteral("UPDATE tblRoundScores SET SortOrder = 9"));
            db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET SortOrder = 9"));
        };
        auto numbered = [&](const QString& table) {
            return db.count(table, QStringLiteral("SortOrder IS NOT NULL"));
        };
        TournamentContext ctx = CupContext(QString::fromLatin1(kLowGross));
        ctx.TypeOfFlights = 1;

        // Kind 1: the round's golfers; every other golfer card of the database emptied.
        mark();
        SortFinishOrder(ctx, 1, QStringLiteral("gross"), {});
        QCOMPARE(FinishOrder(db, kCup, 1), (QStringList{"Dee", "Bob", "Ann", "Cal"}));
        QCOMPARE(numbered(QStringLiteral("tblRoundScores")), 4);
        QCOMPARE(numbered(QStringLiteral("tblTeamRoundScores")), 2);

        // Kind 2: one automatic flight only.
        mark();
        SortFinishOrder(ctx, 2, QStringLiteral("gross"), QStringLiteral("Handicap-Group 1"));
        QCOMPARE(FinishOrder(db, kCup, 1), (QStringList{"Ann", "Cal"}));
        QCOMPARE(numbered(QStringLiteral("tblRoundScores")), 2);

        // Kind 2 under user-defined flights reads UserDefinedFlight.
        db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = 'Seniors' WHERE GolfersName IN ('Bob', 'Cal')"));
        ctx.TypeOfFlights = 3;
        SortFinishOrder(ctx, 2, QStringLiteral("gross"), QStringLiteral("seniors"));
        QCOMPARE(FinishOrder(db, kCup, 1), (QStringList{"Bob", "Cal"}));
        ctx.TypeOfFlights = 1;

        // Kind 3: the team cards; every team card emptied, golfer cards kept.
        mark();
        SortFinishOrder(ctx, 3, QStringLiteral("gross"), {});
        QCOMPARE(FinishOrder(db, kCup, 1, true), (QStringList{"Team 02", "Team 01"}));
        QCOMPARE(numbered(QStringLiteral("tblRoundScores")), 9);

        // Kind 5: the golfers of the round's teams, numbered on their own cards by their team's
        // score; the tournament's other cards emptied, other tournaments kept.
        mark();
        SortFinishOrder(ctx, 5, QStringLiteral("gross"), {});
        const QStringList five = FinishOrder(db, kCup, 1);
        QCOMPARE(five.size(), 4);
        QVERIFY(five.mid(0, 2).contains("Cal") && five.mid(0, 2).contains("Dee"));
        QVERIFY(five.mid(2).contains("Ann") && five.mid(2).contains("Bob"));
        QCOMPARE(numbered(QStringLiteral("tblRoundScores")), 5);  // four of round 1 and Eve's
        QCOMPARE(db.scalar(QStringLiteral("SELECT SortOrder FROM tblRoundScores WHERE GolfersName = 'Eve'")).toInt(), 9);

        // A kind outside 1 to 6 fails and changes nothing.
        mark();
        QVERIFY_THROWS_EXCEPTION(DbError, SortFinishOrder(ctx, 7, QStringLiteral("gross"), {}));
        QCOMPARE(numbered(QStringLiteral("tblRoundScores")), 9);
    }

    // A Pro Am round's team standings rank by gross whatever is asked; its golfers keep net.
    void proAm()
    {
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"));
        AddScoredGolfer(db, kCup, {"Ann", Holes({{1, 5}, {2, 5}}), 4});  // gross 74, net 70
        AddScoredGolfer(db, kCup, {"Bob", {}});                          // gross 72, net 72
        AddScoredTeam(db, kCup, 1, 1, {"Team 01", Holes({{1, 5}, {2, 5}}), 4}, {"Ann"});
        AddScoredTeam(db, kCup, 1, 2, {"Team 02", {}}, {"Bob"});
        TournamentContext ctx = CupContext(QString::fromLatin1(kLowGross));
        ctx.TeamScoringMethod = QStringLiteral("Pro Am");
        QVERIFY(!FinishOrderIsNet(QStringLiteral("net"), 3, ctx.TeamScoringMethod));
        SortFinishOrder(ctx, 3, QStringLiteral("net"), {});
        QCOMPARE(FinishOrder(db, kCup, 1, true), (QStringList{"Team 02", "Team 01"}));
        SortFinishOrder(ctx, 1, QStringLiteral("net"), {});
        QCOMPARE(FinishOrder(db, kCup, 1), (QStringList{"Ann", "Bob"}));
    }
};

QUILLMERE_TEST(FinishOrderTest)

#include "finishorder_test.moc"
