#include "data/database.h"
#include "platform/report/report.h"
#include "recorders.h"
#include "reports/skins.h"
#include "scoredfixture.h"
#include "shell/tournamentcontext.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

Q_DECLARE_METATYPE(SkinsGame)
Q_DECLARE_METATYPE(SkinsPot)
Q_DECLARE_METATYPE(LeaderboardSex)

namespace {

const QString kCup = QStringLiteral("Club Cup");

// "gross/net" of one hole, "-" for an empty value.
Figure holeValue(const QString& text)
{
    return text == QLatin1String("-") ? Figure() : Figure(text.toInt());
}

// Cards A, B, C ... each playing hole 1 as given ("4/3": gross 4, net 3) and nothing else.
QVector<SkinsCard> CardsOnHoleOne(const QStringList& holes)
{
    QVector<SkinsCard> cards;
    for (int i = 0; i < holes.size(); ++i) {
        SkinsCard card;
        card.name = QString(QChar('A' + i));
        const QStringList parts = holes.at(i).split(QLatin1Char('/'));
        card.gross[0] = holeValue(parts.at(0));
        card.net[0] = holeValue(parts.at(1));
        cards << card;
    }
    return cards;
}

// A par-4 course and one round. Gross+Net: Ann (men, a 3 on hole 1), Eve (ladies, a 3 on
// hole 5, a stroke on hole 1 so that her 4 there nets 3). Gross only: Bob (men, a 3 on hole 2).
// Net only: Cal (ladies, a 3 on hole 3, hole 6 not played). None: Dee (ladies, a 2 on hole 4
// and a 3 on hole 1). Every other hole of every card is a 4. Team 01 (Ann, Bob) has a 3 on hole
// 7; Team 02 (ladies: Cal, Dee) a 3 on holes 7 and 8; Team 03 has no members and a 2 on hole 9.
void SkinsCup(const TestDatabase& db)
{
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(kCup, QStringLiteral("Pines"), 1);
    const QString ladies = QStringLiteral("Ladies");
    AddScoredGolfer(db, kCup, {"Ann", {{1, 3}}, 0});
    AddScoredGolfer(db, kCup, {"Bob", {{2, 3}}, 0});
    AddScoredGolfer(db, kCup, {"Cal", {{3, 3}, {6, 0}}, 0}, 1, 1, ladies);
    AddScoredGolfer(db, kCup, {"Dee", {{4, 2}, {1, 3}}, 0}, 1, 1, ladies);
    AddScoredGolfer(db, kCup, {"Eve", {{5, 3}}, 1}, 1, 1, ladies);
    for (const auto& [name, skins] : {std::pair{"Bob", "Gross"}, {"Cal", "Net"}, {"Dee", "None"}})
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Skins = ? WHERE GolfersName = ?"),
                {QString::fromLatin1(skins), QString::fromLatin1(name)});
    AddScoredTeam(db, kCup, 1, 1, {"Team 01", {{7, 3}}, 0}, {"Ann", "Bob"});
    AddScoredTeam(db, kCup, 1, 2, {"Team 02", {{7, 3}, {8, 3}}, 0}, {"Cal", "Dee"}, ladies);
    AddScoredTeam(db, kCup, 1, 3, {"Team 03", {{9, 2}}, 0}, {});
}

TournamentContext CupContext(const TestDatabase& db)
{
    TournamentContext ctx = RoundContext(db, kCup, 1, 1);
    ctx.CurrentCourse = QStringLiteral("Pines");
    return ctx;
}

// The won holes of tblSkins as "hole:winner" in hole order.
QStringList Winners(const TestDatabase& /*db*/)
{
    QStringList won;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT HoleNumber, GolfersName FROM tblSkins "
                                                "WHERE GolfersName IS NOT NULL ORDER BY HoleNumber"));
    while (q.next()) won << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return won;
}

// The winnings of tblSkins as "hole:amount" in hole order.
QStringList Paid(const TestDatabase& /*db*/)
{
    QStringList paid;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT HoleNumber, Winnings FROM tblSkins "
                                                "WHERE Winnings IS NOT NULL ORDER BY HoleNumber"));
    while (q.next()) paid << q.value(0).toString() + QLatin1Char(':') + QString::number(q.value(1).toDouble());
    return paid;
}

void AddOldSkinsRow(const TestDatabase& db, const QString& tournament)
{
    db.exec(QStringLiteral("INSERT INTO tblSkins (TournamentName, RoundNumber, HoleNumber, GolfersName) "
                           "VALUES (?, 1, 1, 'Old Winner')"),
            {tournament});
}

}  // namespace

// Who wins a hole, and with which low score, from the values the cards play on it.
class SkinsRuleTest : public QObject {
    Q_OBJECT
private slots:
    void hole_data()
    {
        QTest::addColumn<SkinsGame>("game");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<int>("low");
        const SkinsGame G = SkinsGame::Gross, N = SkinsGame::Net;
        QTest::newRow("unique low wins") << G << QStringList{"4/4", "5/5", "3/3"} << "C" << 3;
        QTest::newRow("a shared low wins nothing") << G << QStringList{"4/4", "4/4", "5/5", "6/6"} << "" << 4;
        QTest::newRow("a lower score beats a shared one") << G << QStringList{"4/4", "4/4", "3/3"} << "C" << 3;
        QTest::newRow("one entry alone wins") << G << QStringList{"7/7"} << "A" << 7;
        QTest::newRow("nobody scored") << G << QStringList{"-/-", "-/-"} << "" << kSkinsStartLow;
        QTest::newRow("a gross 0 is no score") << G << QStringList{"0/0", "5/5"} << "B" << 5;
        QTest::newRow("net plays the net score") << N << QStringList{"5/3", "4/4"} << "A" << 3;
        QTest::newRow("net shared low") << N << QStringList{"5/4", "4/4"} << "" << 4;
        QTest::newRow("net 0 after real strokes wins") << N << QStringList{"3/0", "4/1"} << "A" << 0;
        QTest::newRow("net 0 of an unplayed hole") << N << QStringList{"0/0", "5/5"} << "B" << 5;
        QTest::newRow("net of an empty gross") << N << QStringList{"-/0", "5/4"} << "B" << 4;
        QTest::newRow("empty net") << N << QStringList{"4/-", "5/5"} << "B" << 5;
        QTest::newRow("a gross below 0 is no score") << G << QStringList{"-2/-2", "5/5"} << "B" << 5;
        // A team short of a ball has no gross on the hole, whatever its net.
        QTest::newRow("a hole not known, net game") << N << QStringList{"-/3", "5/4"} << "B" << 4;
    }
    void hole()
    {
        QFETCH(SkinsGame, game);
        QFETCH(QStringList, cards);
        QFETCH(QString, winner);
        QFETCH(int, low);
        QVector<SkinsCard> forward = CardsOnHoleOne(cards);
        QVector<SkinsCard> backward(forward.rbegin(), forward.rend());
        for (const QVector<SkinsCard>& order : {forward, backward}) {
            const SkinsHoles holes = WorkOutSkins(order, game);
            QCOMPARE(holes[0].winner, winner);
            QCOMPARE(holes[0].low, low);
            QCOMPARE(holes[1].winner, QString());  // nobody played hole 2
            QCOMPARE(holes[1].low, kSkinsStartLow);
        }
    }

    void money_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("amount");
        QTest::addColumn<SkinsPot>("pot");
        QTest::addColumn<QList<int>>("won");
        QTest::addColumn<QStringList>("paid");
        QTest::newRow("carry over, the last holes unwon") << 8 << 2.0 << SkinsPot::CarryOver << QList<int>{1, 4, 16}
                                                          << QStringList{"1:16", "4:48", "16:192"};
        QTest::newRow("carry over, the last hole won") << 3 << 1.5 << SkinsPot::CarryOver << QList<int>{18}
                                                       << QStringList{"18:81"};
        QTest::newRow("fixed pot shared") << 10 << 5.0 << SkinsPot::Fixed << QList<int>{2, 9, 11, 18}
                                          << QStringList{"2:12.5", "9:12.5", "11:12.5", "18:12.5"};
        QTest::newRow("fixed pot, one hole") << 4 << 2.5 << SkinsPot::Fixed << QList<int>{7} << QStringList{"7:10"};
        QTest::newRow("fixed pot in whole cents, adding up to the pot")
            << 8 << 2.0 << SkinsPot::Fixed << QList<int>{1, 3, 5, 7, 9, 11}
            << QStringList{"1:2.67", "3:2.67", "5:2.67", "7:2.67", "9:2.66", "11:2.66"};
        QTest::newRow("fixed pot, three ways") << 8 << 2.0 << SkinsPot::Fixed << QList<int>{2, 4, 18}
                                               << QStringList{"2:5.34", "4:5.33", "18:5.33"};
        QTest::newRow("nothing won") << 5 << 2.0 << SkinsPot::CarryOver << QList<int>{} << QStringList{};
    }
    void money()
    {
        QFETCH(int, entries);
        QFETCH(double, amount);
        QFETCH(SkinsPot, pot);
        QFETCH(QList<int>, won);
        QFETCH(QStringList, paid);
        SkinsHoles holes;
        for (int h : won) holes[h - 1].winner = QStringLiteral("X");
        const auto winnings = SkinsWinnings(holes, entries, amount, pot);
        QStringList got;
        for (int h = 0; h < kSkinsHoles; ++h)
            if (winnings[h]) got << QStringLiteral("%1:%2").arg(h + 1).arg(*winnings[h]);
        QCOMPARE(got, paid);
    }

    void headings_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<SkinsGame>("game");
        QTest::addColumn<SkinsPot>("pot");
        QTest::addColumn<QString>("flight");
        QTest::addColumn<LeaderboardSex>("sex");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("subHeading");
        QTest::newRow("golfers, gross, carry over, all")
            << false << SkinsGame::Gross << SkinsPot::CarryOver << "" << LeaderboardSex::Both << "Gross Carry Over Skins " << "";
        QTest::newRow("teams, net, fixed pot, flight, men")
            << true << SkinsGame::Net << SkinsPot::Fixed << "Handicap-Group 1" << LeaderboardSex::Men
            << "Net Fixed Pot Team Skins " << "Handicap-Group 1  >Mens";
        QTest::newRow("golfers, ladies") << false << SkinsGame::Net << SkinsPot::CarryOver << "" << LeaderboardSex::Ladies
                                         << "Net Carry Over Skins " << ">Ladies";
    }
    void headings()
    {
        QFETCH(bool, teams);
        QFETCH(SkinsGame, game);
        QFETCH(SkinsPot, pot);
        QFETCH(QString, flight);
        QFETCH(LeaderboardSex, sex);
        QFETCH(QString, heading);
        QFETCH(QString, subHeading);
        SkinsOptions o;
        o.teams = teams;
        o.game = game;
        o.pot = pot;
        o.selectedFlight = !flight.isEmpty();
        o.flight = flight;
        o.sex = sex;
        QCOMPARE(SkinsHeading(o), heading);
        QCOMPARE(SkinsSubHeading(o), subHeading);
    }
};

// The skins of a scored round written into tblSkins, by the options of the Skins tab.
class SkinsTableTest : public QObject {
    Q_OBJECT
private slots:
    void entries_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<SkinsGame>("game");
        QTest::addColumn<LeaderboardSex>("sex");
        QTest::addColumn<QString>("userFlight");  // flight method 3 with this flight selected
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("winners");
        const SkinsGame G = SkinsGame::Gross, N = SkinsGame::Net;
        const LeaderboardSex B = LeaderboardSex::Both;
        QTest::newRow("gross, everyone") << false << G << B << "" << 3 << QStringList{"1:Ann", "2:Bob", "5:Eve"};
        // Ann and Eve share net 3 on hole 1; Cal's unplayed hole 6 (net 0) is no score.
        QTest::newRow("net, everyone") << false << N << B << "" << 3 << QStringList{"3:Cal", "5:Eve"};
        QTest::newRow("gross, men") << false << G << LeaderboardSex::Men << "" << 2 << QStringList{"1:Ann", "2:Bob"};
        // Cal did not play hole 6, so Eve's 4 there is the only score.
        QTest::newRow("net, ladies") << false << N << LeaderboardSex::Ladies << "" << 2
                                     << QStringList{"1:Eve", "3:Cal", "5:Eve", "6:Eve"};
        QTest::newRow("gross, user-defined flight") << false << G << B << "A" << 2 << QStringList{"1:Ann", "5:Eve"};
        // Team 03 has no members and never plays.
        QTest::newRow("teams, gross") << true << G << B << "" << 2 << QStringList{"8:Team 02"};
        QStringList everyHole;  // one entry alone wins every hole it played
        for (int h = 1; h <= 18; ++h) everyHole << QStringLiteral("%1:Team 02").arg(h);
        QTest::newRow("teams, net, ladies") << true << N << LeaderboardSex::Ladies << "" << 1 << everyHole;
    }
    void entries()
    {
        QFETCH(bool, teams);
        QFETCH(SkinsGame, game);
        QFETCH(LeaderboardSex, sex);
        QFETCH(QString, userFlight);
        QFETCH(int, entries);
        QFETCH(QStringList, winners);
        TestDatabase db;
        SkinsCup(db);
        TournamentContext ctx = CupContext(db);
        SkinsOptions o;
        o.teams = teams;
        o.game = game;
        o.sex = sex;
        o.amount = 2;
        if (!userFlight.isEmpty()) {
            db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = ? WHERE GolfersName IN ('Ann', 'Eve', 'Dee')"),
                    {userFlight});
            ctx.TypeOfFlights = 3;
            o.selectedFlight = true;
            o.flight = userFlight;
        }
        const SkinsRun run = WriteSkins(ctx, o);
        QCOMPARE(run.entries, entries);
        QCOMPARE(run.wonHoles, int(winners.size()));
        QCOMPARE(Winners(db), winners);
        QCOMPARE(db.count(QStringLiteral("tblSkins")), 18);
        // Every row carries the run's tournament, course, round and headings, and the men's par.
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("TournamentName = ? AND GolfCourse = 'Pines' "
                                                                     "AND RoundNumber = 1 AND ReportType = ? AND "
                                                                     "coalesce(GolfersIncluded, '') = coalesce(?, '')"),
                          {kCup, SkinsHeading(o), SkinsSubHeading(o)}),
                 18);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(Par, '') FROM (SELECT Par FROM tblSkins ORDER BY HoleNumber)"))
                     .toString(),
                 QStringLiteral("443544345443544345"));
        // Money goes with a winner only.
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("(GolfersName IS NULL) <> (Winnings IS NULL)")), 0);
    }

    // The money of a run: N entries at the amount, carried over or shared.
    void money()
    {
        TestDatabase db;
        SkinsCup(db);
        SkinsOptions o;
        o.amount = 2;  // gross, everyone: 3 entries, holes 1, 2 and 5 won
        o.pot = SkinsPot::CarryOver;
        WriteSkins(CupContext(db), o);
        QCOMPARE(Paid(db), (QStringList{"1:6", "2:6", "5:18"}));
        o.pot = SkinsPot::Fixed;
        WriteSkins(CupContext(db), o);
        QCOMPARE(Paid(db), (QStringList{"1:2", "2:2", "5:2"}));
    }

    // The table holds only the last run: another tournament's rows go; nobody entered leaves
    // the table as it was.
    void onlyTheLastRun()
    {
        TestDatabase db;
        SkinsCup(db);
        db.addTournament(QStringLiteral("Spring Open"), QStringLiteral("Pines"));
        AddOldSkinsRow(db, QStringLiteral("Spring Open"));
        TournamentContext ctx = CupContext(db);
        SkinsOptions o;
        o.sex = LeaderboardSex::Men;
        o.game = SkinsGame::Net;
        o.teams = true;
        o.selectedFlight = true;
        o.flight = QStringLiteral("Nobody's");
        ctx.TypeOfFlights = 3;
        QCOMPARE(WriteSkins(ctx, o).entries, 0);
        QCOMPARE(db.count(QStringLiteral("tblSkins")), 1);
        WriteSkins(CupContext(db), SkinsOptions{});
        QCOMPARE(db.count(QStringLiteral("tblSkins")), 18);
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("TournamentName = 'Spring Open'")), 0);
    }

    // A write refused half-way, or a course without its men's pars: the table is as it was.
    void allOrNothing()
    {
        TestDatabase db;
        SkinsCup(db);
        AddOldSkinsRow(db, kCup);
        db.exec(QStringLiteral("CREATE TEMP TRIGGER refuseHole10 BEFORE INSERT ON tblSkins WHEN NEW.HoleNumber = 10 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, WriteSkins(CupContext(db), SkinsOptions{}));
        QCOMPARE(Winners(db), QStringList{"1:Old Winner"});
        db.exec(QStringLiteral("DROP TRIGGER refuseHole10"));

        db.exec(QStringLiteral("DELETE FROM tblCourseHoles WHERE [Mens/Ladies] = 'Mens'"));
        QVERIFY_THROWS_EXCEPTION(DbError, WriteSkins(CupContext(db), SkinsOptions{}));
        QCOMPARE(Winners(db), QStringList{"1:Old Winner"});
    }
};

// The View of the skins: its messages, the flights it assigns, and the report it prints.
class SkinsRunTest : public QObject {
    Q_OBJECT
private slots:
    // The report to PDF: its headings, one line per hole with the winners and their money, the total.
    void printed()
    {
        TestDatabase db;
        SkinsCup(db);
        SkinsOptions o;
        o.pot = SkinsPot::CarryOver;
        o.amount = 2;
        ShownReports shown;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunSkins(CupContext(db), o, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(report.ReportFileName, db.appFolder() + QStringLiteral("skins.rpt"));
        QCOMPARE(report.SelectionFormula, QString());
        QCOMPARE(report.DataFiles.value(0), db.databasePath());
        QCOMPARE(shown.count(), 1);
        const ReportOutput& out = shown.last();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("skins.pdf"));
        out.writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);

        // As printed: the headings, one line per hole (hole, par, low score, winner, money), the total.
        QStringList printed;
        for (const QString& line : pages.first().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.simplified().isEmpty()) printed << line.simplified();
        for (const char* expected : {"Gross Carry Over Skins", "Pines - Round #1", "Hole Par Low Score Skin Won By Winnings",
                                     "1 4 3 Ann $6.00", "2 4 3 Bob $6.00", "3 3 4", "5 4 3 Eve $18.00", "18 5 4",
                                     "Total Paid $30.00", "Page 1 of 1"})
            QVERIFY2(printed.contains(QString::fromLatin1(expected)), qPrintable(expected + QStringLiteral(" in ") + printed.join('|')));
        QVERIFY(printed.first().startsWith(kCup));
        QVERIFY(printed.indexOf(QStringLiteral("1 4 3 Ann $6.00")) < printed.indexOf(QStringLiteral("18 5 4")));
    }

    // One flight asked for without a flight chosen, nobody entered, nothing won: the message
    // and no report; only a run that got as far as the skins rewrote the table.
    void messages_data()
    {
        QTest::addColumn<QString>("flight");  // "" with "Selected Flight": none chosen
        QTest::addColumn<LeaderboardSex>("sex");
        QTest::addColumn<bool>("allTies");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("skinsRows");
        QTest::newRow("no flight chosen") << "" << LeaderboardSex::Both << false << "Select a flight" << "Skins" << 1;
        QTest::newRow("nobody entered") << "Nobody's" << LeaderboardSex::Both << false
                                        << "There are no golfers matching your selection." << "Skins" << 1;
        QTest::newRow("no skins") << "-" << LeaderboardSex::Men << true << "There were no skins" << "Skins Report" << 18;
    }
    void messages()
    {
        QFETCH(QString, flight);
        QFETCH(LeaderboardSex, sex);
        QFETCH(bool, allTies);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, skinsRows);
        TestDatabase db;
        SkinsCup(db);
        AddOldSkinsRow(db, kCup);
        if (allTies) db.exec(QStringLiteral("UPDATE tblRoundScores SET Hole1Score = 4, Hole2Score = 4"));
        TournamentContext ctx = CupContext(db);
        ctx.TypeOfFlights = 3;
        SkinsOptions o;
        o.sex = sex;
        o.selectedFlight = flight != QLatin1String("-");
        o.flight = o.selectedFlight ? flight : QString();
        ShownReports shown;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(!RunSkins(ctx, o, report));
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().style, Msg::Exclamation);
        QVERIFY(shown.empty());
        QCOMPARE(db.count(QStringLiteral("tblSkins")), skinsRows);
    }

    // One automatic flight: the flights are assigned first, and only that flight plays; the
    // flights go by the names the flights screen stores, also when the user renamed them.
    void automaticFlight_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("generated names") << "Handicap-Group 1" << "Handicap-Group 2";
        QTest::newRow("renamed") << "A Flight" << "B Flight";
    }
    void automaticFlight()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        TestDatabase db;
        SkinsCup(db);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 20 WHERE GolfersName = 'Ann'"));
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
        db.exec(QStringLiteral("UPDATE tblFlights SET FlightName = ? WHERE UpperLimit = 9"), {first});
        db.exec(QStringLiteral("UPDATE tblFlights SET FlightName = ? WHERE UpperLimit = 36"), {second});
        TournamentContext ctx = CupContext(db);
        ctx.TypeOfFlights = 1;
        SkinsOptions o;
        o.selectedFlight = true;
        o.flight = first;
        ShownReports shown;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunSkins(ctx, o, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(db.scalar(QStringLiteral("SELECT AutoFlight FROM tblPlayer WHERE GolfersName = 'Ann'")).toString(),
                 second);
        // Bob and Eve play (Cal plays net only, Dee none); they share a 4 on hole 1.
        QCOMPARE(Winners(db), (QStringList{"2:Bob", "5:Eve"}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT DISTINCT GolfersIncluded FROM tblSkins")).toString(), first + "  ");
    }

    // The preview's title, and so the name Save as PDF proposes, names the skins game and its round.
    void previewTitle_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::addColumn<QString>("title");
        QTest::newRow("individuals") << false << "Gross Carry Over Skins - Round 1";
        QTest::newRow("teams") << true << "Gross Carry Over Team Skins - Round 1";
    }
    void previewTitle()
    {
        QFETCH(bool, teams);
        QFETCH(QString, title);
        TestDatabase db;
        SkinsCup(db);
        SkinsOptions o;
        o.teams = teams;
        o.pot = SkinsPot::CarryOver;
        ShownReports shown;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunSkins(CupContext(db), o, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.last().title(), title);
    }

    // A template missing from the folder: the failure titled "Skins"; the new rows stay.
    void missingTemplate()
    {
        TestDatabase db;
        SkinsCup(db);
        QVERIFY(QFile::remove(db.appFolder() + QStringLiteral("skins.rpt")));
        MsgBoxRecorder boxes;
        ShownReports shown;
        Report report;
        QVERIFY(!RunSkins(CupContext(db), SkinsOptions{}, report));
        QCOMPARE(boxes.last().title, QStringLiteral("Skins"));
        QCOMPARE(boxes.last().style, Msg::Critical);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QCOMPARE(Winners(db), (QStringList{"1:Ann", "2:Bob", "5:Eve"}));
    }
};

QUILLMERE_TEST(SkinsRuleTest)
QUILLMERE_TEST(SkinsTableTest)
QUILLMERE_TEST(SkinsRunTest)

#include "skins_test.moc"
