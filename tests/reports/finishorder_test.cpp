#include "data/cardstate.h"
#include "data/database.h"
#include "reports/finishorder.h"
#include "scoredfixture.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <algorithm>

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

// The states of a card (data/cardstate.h) as a ranking meets them, for the figure it ranks by:
// counted with every term known, counted with its terms not known (its holes and handicap
// empty), its figure not known, and not played (nothing scored: totals of 0, holes empty). Two
// cards beside them: a Pro Am team of a Stableford round, whose points are all known while a
// hole without another member's net ball leaves its strokes of that hole and every strokes
// total empty (counted by points, not known in strokes); and a card with a gross total below 0,
// which is no score (not played), however good its other figures.
enum class State { Known, TermsUnknown, NotKnown, NotPlayed, StrokesUnknown, BelowZero };

QMap<QString, QVariant> StateFigures(State state, RankedFigure figure)
{
    QMap<QString, QVariant> f;
    const bool unknownTerms = state == State::TermsUnknown;
    // The cards that are not counted (and the Pro Am team) are better than the others on every
    // figure they have.
    const bool better = state == State::NotKnown || state == State::StrokesUnknown || state == State::BelowZero;
    for (int h = 1; h <= 18; ++h) {
        const QString n = QString::number(h);
        const QVariant strokes = unknownTerms || state == State::NotPlayed ? QVariant() : QVariant(better ? 3 : 4);
        const QVariant points = unknownTerms ? QVariant() : QVariant(state == State::NotPlayed ? 0 : better ? 3 : 2);
        f[QStringLiteral("Hole%1Score").arg(h)] = strokes;
        f[QStringLiteral("NetScore") + n] = state == State::NotPlayed ? QVariant(0) : strokes;
        f[QStringLiteral("StablefordGross") + n] = points;
        f[QStringLiteral("StablefordNet") + n] = points;
    }
    const int strokes = state == State::NotPlayed ? 0 : better ? 54 : 72;
    const int points = state == State::NotPlayed ? 0 : better ? 54 : 36;
    for (const char* total : {"GrossScore", "NetScore"}) {
        f[QLatin1String(total) + QStringLiteral("Out")] = strokes / 2;
        f[QLatin1String(total) + QStringLiteral("In")] = unknownTerms ? QVariant() : QVariant(strokes / 2);
        f[QLatin1String(total) + QStringLiteral("Total")] = strokes;
    }
    for (const char* total : {"StablefordGross", "StablefordNet"}) {
        f[QLatin1String(total) + QStringLiteral("Out")] = points / 2;
        f[QLatin1String(total) + QStringLiteral("In")] = points / 2;
        f[QLatin1String(total) + QStringLiteral("Total")] = points;
    }
    if (state == State::NotKnown) f[TotalColumn(figure)] = QVariant();
    if (state == State::StrokesUnknown) {
        f[QStringLiteral("Hole18Score")] = f[QStringLiteral("NetScore18")] = QVariant();
        for (const char* total : {"GrossScore", "NetScore"}) {
            f[QLatin1String(total) + QStringLiteral("In")] = QVariant();
            f[QLatin1String(total) + QStringLiteral("Total")] = QVariant();
        }
    }
    if (state == State::BelowZero) f[QStringLiteral("GrossScoreTotal")] = f[QStringLiteral("NetScoreTotal")] = -1;
    return f;
}

// Where a ranking by `figure` places a card of the state: the lower the earlier. The Pro Am team
// is counted by points, ahead of the others on its better points.
int StatePlace(State state, RankedFigure figure)
{
    const bool points = figure == RankedFigure::GrossPoints || figure == RankedFigure::NetPoints;
    switch (state) {
    case State::StrokesUnknown: return points ? 0 : 3;
    case State::Known: return 1;
    case State::TermsUnknown: return 2;
    case State::NotKnown: return 3;
    case State::NotPlayed:
    case State::BelowZero: break;
    }
    return 4;
}

QVariant StateHandicap(State state) { return state == State::TermsUnknown ? QVariant() : QVariant(0); }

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

        // An empty hole makes its term empty, which is not known: it sorts after every number.
        QTest::newRow("1 hole, gross, empty 18th last") << one << "gross" << false
                                                       << Cards{{"A", Holes({{18, 0}, {1, 8}})}, {"B", {}}} << QStringList{"B", "A"};
        QTest::newRow("3 hole, gross, empty hole in the last triple last")
            << three << "gross" << false << Cards{{"A", Holes({{17, 0}, {1, 8}})}, {"B", {}}} << QStringList{"B", "A"};
        QTest::newRow("usga, gross, empty hole in the last six last")
            << usga << "gross" << false << Cards{{"A", Holes({{14, 0}, {15, 8}})}, {"B", {}}} << QStringList{"B", "A"};
        // A card without scores is a round not played: last in strokes and in points, never a 0.
        QTest::newRow("low gross, unscored card last") << low << "gross" << false
                                                      << Cards{{"A", Holes({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}})}, {"B", {}}}
                                                      << QStringList{"B", "A"};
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

    // Every ranking (each tie-break method, gross or net, strokes or points, golfers, team cards
    // and teams by golfer) crossed with every state of a card: the cards counted by their
    // figures, a term that is not known after the known one on an equal total, then the cards
    // whose figure is not known, then the cards not played, however good their other figures.
    // Cards of one place may follow each other in either order.
    void everyRankingEveryState_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("net");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<int>("kind");
        for (const char* method : {kLowGross, kOneHoleRetrogression, kThreeHoleRetrogression, kUsga})
            for (const bool net : {false, true})
                for (const bool stableford : {false, true})
                    for (const int kind : {1, 3, 5})
                        QTest::addRow("%s, %s %s, kind %d", method, net ? "net" : "gross",
                                      stableford ? "points" : "strokes", kind)
                            << QString::fromLatin1(method) << net << stableford << kind;
    }
    void everyRankingEveryState()
    {
        QFETCH(QString, method);
        QFETCH(bool, net);
        QFETCH(bool, stableford);
        QFETCH(int, kind);
        // "USGA" ranks strokes whatever the tournament.
        const RankedFigure figure = RankedFigureOf(net, stableford && method != QLatin1String(kUsga));
        // "Low Gross" has no terms beyond its totals: the card with terms not known ties.
        QList<QPair<QString, State>> cards{{"P", State::NotPlayed},      {"Z", State::BelowZero},
                                           {"N", State::NotKnown},       {"A", State::StrokesUnknown},
                                           {"U", State::TermsUnknown},   {"K", State::Known}};
        if (method == QLatin1String(kLowGross)) cards.removeAt(4);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"));
        int team = 0;
        QMap<QString, int> place;
        for (const auto& [name, state] : std::as_const(cards)) {
            place[(kind == 3 ? QStringLiteral("Team ") : QString()) + name] = StatePlace(state, figure);
            db.addGolfer(kCup, name);
            if (kind == 1) {
                QMap<QString, QVariant> f = StateFigures(state, figure);
                f[QStringLiteral("AdjCourseHandicap")] = StateHandicap(state);
                WriteFigures(db, QStringLiteral("tblRoundScores"),
                             QStringLiteral("TournamentName = ? AND GolfersName = ? AND RoundNumber = 1"), {kCup, name}, f);
                continue;
            }
            AddScoredTeam(db, kCup, 1, ++team, {QStringLiteral("Team ") + name, {}}, {name});
            WriteFigures(db, QStringLiteral("tblTeamRoundScores"), QStringLiteral("TournamentName = ? AND Round = 1 AND Team = ?"),
                         {kCup, team}, StateFigures(state, figure));
            db.exec(QStringLiteral("UPDATE tblTeam SET AdjCourseHandicap = ? WHERE TournamentName = ? AND Team = ?"),
                    {StateHandicap(state), kCup, team});
        }
        SortFinishOrder(CupContext(method, stableford), kind, net ? QStringLiteral("net") : QStringLiteral("gross"), {});
        const QStringList order = FinishOrder(db, kCup, 1, kind == 3);
        QStringList byPlace = order;
        std::stable_sort(byPlace.begin(), byPlace.end(),
                         [&](const QString& a, const QString& b) { return place.value(a) < place.value(b); });
        QCOMPARE(order.size(), cards.size());
        QCOMPARE(order, byPlace);
    }

    // Each term of each method with a value that is not known (a hole left empty, a team's
    // handicap not known): the card with it comes after the card that is equal before that
    // term, although it is better on every term after it.
    void everyTermUnknown_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("net");
        QTest::addColumn<bool>("stableford");
        QTest::addColumn<int>("hole");  // the hole left empty; 0: the handicap not known
        for (const bool net : {false, true})
            for (const bool stableford : {false, true})
                for (const char* method : {kOneHoleRetrogression, kThreeHoleRetrogression})
                    for (const int hole : {18, 9, 3})  // a term of the last holes, of the front nine, of the first holes
                        QTest::addRow("%s, %s %s, hole %d empty", method, net ? "net" : "gross",
                                      stableford ? "points" : "strokes", hole)
                            << QString::fromLatin1(method) << net << stableford << hole;
        for (const bool net : {false, true})
            for (const int hole : {18, 16, 13})
                QTest::addRow("USGA, %s, hole %d empty", net ? "net" : "gross", hole)
                    << QString::fromLatin1(kUsga) << net << false << hole;
        QTest::newRow("USGA, net, team handicap not known") << QString::fromLatin1(kUsga) << true << false << 0;
    }
    void everyTermUnknown()
    {
        QFETCH(QString, method);
        QFETCH(bool, net);
        QFETCH(bool, stableford);
        QFETCH(int, hole);
        const bool usga = method == QLatin1String(kUsga);
        // The holes of the family the method ranks: gross strokes for "USGA" (it takes the
        // handicap off them), else the game's own.
        const QString family = usga || (!net && !stableford) ? QStringLiteral("Hole%1Score")
                               : !stableford                 ? QStringLiteral("NetScore%1")
                               : net                         ? QStringLiteral("StablefordNet%1")
                                                             : QStringLiteral("StablefordGross%1");
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"));
        for (const QString& name : {QStringLiteral("Empty"), QStringLiteral("Known")}) {
            db.addGolfer(kCup, name);
            AddScoredTeam(db, kCup, 1, name == QLatin1String("Empty") ? 1 : 2, {name, {}, 6}, {name});
            QMap<QString, QVariant> f = StateFigures(State::Known, RankedFigure::GrossStrokes);
            if (name == QLatin1String("Empty")) {
                // Better than the other card on every hole it played ...
                for (int h = 1; h <= 18; ++h) f[family.arg(h)] = 3;
                if (hole > 0) f[family.arg(hole)] = QVariant();
                // ... but equal on the totals and on every term before the one not known.
                for (int h = hole + 1; h <= 18 && hole > 0; ++h) f[family.arg(h)] = stableford && !usga ? 2 : 4;
                if (method == QLatin1String(kThreeHoleRetrogression) && hole > 0)
                    for (int h = hole; h > hole - 3 && h >= 1; --h) f[family.arg(h)] = h == hole ? QVariant() : QVariant(3);
                if (usga && hole == 0)
                    for (int h = 10; h <= 18; ++h) f[family.arg(h)] = 3;
            }
            WriteFigures(db, QStringLiteral("tblTeamRoundScores"), QStringLiteral("TournamentName = ? AND Round = 1 AND Team = ?"),
                         {kCup, name == QLatin1String("Empty") ? 1 : 2}, f);
        }
        if (hole == 0)
            db.exec(QStringLiteral("UPDATE tblTeam SET AdjCourseHandicap = NULL WHERE GolfersName = 'Empty'"));
        SortFinishOrder(CupContext(method, stableford), 3, net ? QStringLiteral("net") : QStringLiteral("gross"), {});
        QCOMPARE(FinishOrder(db, kCup, 1, true), (QStringList{"Known", "Empty"}));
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
