/*
 * Tests the golfer lists (tee sheet, list of golfers, power cart signs and flight schedules), run
 * both through RunGolferList and through the Golfers tab of frmReports. Each test builds a fresh
 * TestDatabase seeded by Cup and runs a list with a TournamentContext from CupContext. It then
 * checks the Report settings, the message boxes caught by MsgBoxRecorder, and the text, order,
 * pages and PDF of the output caught by CaughtReports. It also checks what the run wrote back to
 * tblRoundScores, tblPlayer and tblTeam. Data-driven slots pair a _data method's rows with their
 * body through QTest columns, and the Run helper assigns flights the way the window does whenever
 * the list asks for them.
 */
#include "caughtreports.h"
#include "data/database.h"
#include "platform/report/report.h"
#include "recorders.h"
#include "scoredfixture.h"
#include "reports/flights.h"
#include "reports/frmreports.h"
#include "reports/golferlists.h"
#include "reportsscreen.h"
#include "shell/tournamentcontext.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QImage>
#include <QProcess>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

// Registering the two enums lets QTest::addColumn and QFETCH carry them as columns of the data
// tables.
Q_DECLARE_METATYPE(GolferList)
Q_DECLARE_METATYPE(TeeSheetOrder)

namespace {

const QString kCup = QStringLiteral("Club Cup");
// Kept in name order, which is the order the by-name tee sheet and the list of golfers are
// expected to print.
const QStringList kGolfers{"Ann", "Bob", "Cal", "Dee", "Eve"};

// "Club Cup", two rounds, round 1 laid out:
//   golfer  sex     hdcp  pairing  team  cart   gross
//   Ann     Ladies  12    2        1     " 2A"  80
//   Bob     Mens     4    1        2     " 1A"  90
//   Cal     Mens    20    1        1     " 1A"  100
//   Dee     Ladies   8    2        2     NCR    0 (no card)
//   Eve     Mens    16    3        0     none   95
// Slots 1 (08:00, hole 1), 2 (08:10, hole 1), 3 (08:20, hole 10); round 2 unpaired. Teams 1
// and 2 of round 1 have two golfers each, team 3 none. Ann and Bob paid. "Other Open" has one
// golfer of its own.
void Cup(const TestDatabase& db)
{
    db.addCourse(QStringLiteral("Pines"));
    // Two rounds per Cup golfer: with Zed's single round, tblRoundScores ends up with 11 rows, the
    // count missingTemplate expects.
    db.addTournament(kCup, QStringLiteral("Pines"), 2);
    // No WHERE clause: at this point Club Cup is the only tournament, so only its row gets the tag
    // line that cartSigns finds on each sign.
    db.exec(QStringLiteral("UPDATE tblTournament SET TagLine = 'Have fun out there', SkinAmount = 5"));
    const struct {
        const char* name;
        const char* sex;
        int hdcp, pairing, team;
        // A QVariant so Eve's cart can be null; that gives no sign, and neither does Dee's "NCR".
        QVariant cart;
        int gross;
    } golfers[] = {{"Ann", "Ladies", 12, 2, 1, " 2A", 80}, {"Bob", "Mens", 4, 1, 2, " 1A", 90},
                   {"Cal", "Mens", 20, 1, 1, " 1A", 100},  {"Dee", "Ladies", 8, 2, 2, "NCR", 0},
                   {"Eve", "Mens", 16, 3, 0, QVariant(), 95}};
    for (const auto& g : golfers) {
        const QString name = QString::fromLatin1(g.name);
        db.addGolfer(kCup, name, 2, QString::fromLatin1(g.sex), g.hdcp);
        // Only round 1 is filled in, so round 2 has no pairings. Both handicap columns take the
        // same value. Dee's gross of 0 is what the gross flight schedule treats as no score.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = ?, CourseHandicap = ?, Foursome = ?, "
                               "Team = ?, CartNumber = ?, GrossScoreTotal = ? WHERE GolfersName = ? AND RoundNumber = 1"),
                {g.hdcp, g.hdcp, g.pairing, g.team, g.cart, g.gross, name});
    }
    // Two paid golfers, so the list of golfers prints "Paid: 2".
    db.exec(QStringLiteral("UPDATE tblPlayer SET Paid = 1 WHERE GolfersName IN ('Ann', 'Bob')"));
    // Slot times come from (slot - 1) * 10, padded to two digits: slot 1 gives 08:00, slot 2 08:10
    // and slot 3 08:20. Only slot 3 starts on hole 10, which cartSigns finds for Eve's pairing 3.
    for (int slot = 1; slot <= 3; ++slot)
        db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                               "StartHoleNumber) VALUES (?, 1, ?, ?, ?)"),
                {kCup, slot, QStringLiteral("08:%1").arg((slot - 1) * 10, 2, 10, QLatin1Char('0')), slot == 3 ? 10 : 1});
    // Team handicaps 14 and 6 put Eagles and Hawks in different handicap ranges (10..36 and
    // -3..9). Empty Nest has no members and is kept out by the NumOfMembers > 0 selection of team
    // runs.
    const struct {
        int team, hdcp, members;
        const char* name;
    } teams[] = {{1, 14, 2, "Eagles"}, {2, 6, 2, "Hawks"}, {3, 0, 0, "Empty Nest"}};
    for (const auto& t : teams) {
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, AdjCourseHandicap, "
                               "NumOfMembers) VALUES (?, 1, ?, ?, ?, ?)"),
                {kCup, t.team, QString::fromLatin1(t.name), t.hdcp, t.members});
        // Team gross is 60 plus the team number, so 61 to 63, all inside the first gross range
        // 0..85. By gross, both counted teams therefore share one flight.
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, GrossScoreTotal) "
                               "VALUES (?, 1, ?, ?)"),
                {kCup, t.team, 60 + t.team});
    }
    // A second tournament with one golfer, Zed. His row must stay out of Club Cup's lists, yet it
    // still receives the tee sheet heading.
    db.addTournament(QStringLiteral("Other Open"), QStringLiteral("Pines"), 1);
    db.addGolfer(QStringLiteral("Other Open"), QStringLiteral("Zed"), 1);
}

// Takes the Club Cup round context and sets on it the flight method (1 by handicap, 2 by gross, 3
// user-defined, as the flight schedule cases use them) and the teams flag, carried as Scramble.
TournamentContext CupContext(const TestDatabase& db, int flights = 0, bool scramble = false)
{
    TournamentContext ctx = RoundContext(db, kCup, 1, 2);
    ctx.TypeOfFlights = short(flights);
    ctx.Scramble = scramble;
    return ctx;
}

// Runs a list the way the window does, the flights assigned as its AssignFlights does.
bool Run(const TournamentContext& ctx, GolferList list, Report& report, TeeSheetOrder order = TeeSheetOrder::Pairing)
{
    // RunGolferList calls the lambda when it needs flights: a TeamOrInd of 1 assigns team flights,
    // any other value golfer flights. Capturing ctx by reference holds only because the lambda
    // runs inside this call.
    return RunGolferList(ctx, list, order, report, [&ctx](int TeamOrInd) {
        AssignFlights(ctx, TeamOrInd == 1 ? FlightCards::Teams : FlightCards::Golfers);
    });
}

void WritesPdf(const ReportOutput& out)
{
    // The folder and the PDF in it are removed when dir goes out of scope. A size over 1000 bytes
    // is taken as a PDF with real content.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    out.writePdf(path);
    QVERIFY(QFileInfo(path).size() > 1000);
}

}  // namespace

// Every slot builds its own database with Cup, so no test sees another's writes. CaughtReports
// collects the previews a run shows, and MsgBoxRecorder the boxes it raises.
class GolferListsTest : public QObject {
    Q_OBJECT
private slots:
    // The tee sheet in each order: settings, printed order, heading, total, and the heading
    // written into every golfer's round row of the database.
    void teeSheetOrders_data()
    {
        // extra is the clause appended to the selection formula, field the sort field, groupField
        // the first group's field, heading the sort heading printed and written back, and printed
        // the golfers in printed order.
        QTest::addColumn<TeeSheetOrder>("order");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("groupField");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("printed");
        // By name and by handicap add no filter and group on TournamentName, which makes one group
        // for the whole list.
        QTest::newRow("name") << TeeSheetOrder::Name << "" << "GolfersName" << "TournamentName"
                              << "Sorted By Name - Round# 1" << QStringList{"Ann", "Bob", "Cal", "Dee", "Eve"};
        // Eve has team 0, so the Team > 0 filter drops her. Within team 1, Cal (pairing 1) prints
        // before Ann (pairing 2); within team 2, Bob prints before Dee.
        QTest::newRow("team, its pairing within") << TeeSheetOrder::Team << " AND {qryTeeSchedule.Team} > 0" << "Team"
                                                  << "Team" << "Sorted By Team - Round# 1"
                                                  << QStringList{"Cal", "Ann", "Bob", "Dee"};
        // Pairings 1, 2 and 3 give Bob and Cal, then Ann and Dee, then Eve.
        QTest::newRow("pairing") << TeeSheetOrder::Pairing << " AND {qryTeeSchedule.Foursome} > 0" << "Foursome"
                                 << "Foursome" << "Sorted By Pairing - Round# 1"
                                 << QStringList{"Bob", "Cal", "Ann", "Dee", "Eve"};
        // Course handicaps 4, 8, 12, 16 and 20 give Bob, Dee, Ann, Eve, Cal.
        QTest::newRow("course handicap") << TeeSheetOrder::Handicap << "" << "AdjCourseHandicap" << "TournamentName"
                                         << "Sorted By Handicap - Round# 1"
                                         << QStringList{"Bob", "Dee", "Ann", "Eve", "Cal"};
    }
    void teeSheetOrders()
    {
        QFETCH(TeeSheetOrder, order);
        QFETCH(QString, extra);
        QFETCH(QString, field);
        QFETCH(QString, groupField);
        QFETCH(QString, heading);
        QFETCH(QStringList, printed);
        TestDatabase db;
        Cup(db);
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(Run(CupContext(db), GolferList::TeeoffSchedule, report, order));
        // Any box fails the test, and its texts are joined into the failure message.
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(report.ReportFileName, db.appFolder() + QStringLiteral("teesched.rpt"));
        QCOMPARE(report.DataFiles(0), db.databasePath());
        // The round and tournament always lead the formula; extra is empty for the orders without
        // a filter.
        QCOMPARE(report.SelectionFormula,
                 "{qryTeeSchedule.RoundNumber} = 1 and {qryTeeSchedule.TournamentName} = \"Club Cup\"" + extra);
        QCOMPARE(report.SortFields(0), "+{qryTeeSchedule." + field + "}");
        QCOMPARE(report.GroupCondition(0), "GROUP1;{qryTeeSchedule." + groupField + "};ANYCHANGE;A");

        QCOMPARE(caught.shown.size(), size_t(1));
        const QString text = caught.shown.front().text();
        QCOMPARE(PrintedOrder(text, kGolfers), printed);
        QVERIFY2(text.contains(QStringLiteral("Tee Schedule")) && text.contains(heading), qPrintable(text));
        // The total counts only printed golfers: 4 for the team order, 5 otherwise.
        QVERIFY(text.contains(QStringLiteral("Golfers: %1").arg(printed.size())));
        // Slot 2's 08:10 prints in 12-hour form.
        QVERIFY(text.contains(QStringLiteral("08:10 AM")));
        WritesPdf(caught.shown.front());
        // Every row of the table, of every round and tournament.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("GolfersIncluded = ?"), {heading}),
                 db.count(QStringLiteral("tblRoundScores")));
    }

    // The checks that stop a run: their message, and nothing written or printed.
    void refusals_data()
    {
        // setUp is one SQL statement run after Cup (empty for none). start is the expected opening
        // of the box text, title its title, and icon the Msg icon as an int.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<GolferList>("list");
        QTest::addColumn<TeeSheetOrder>("order");
        QTest::addColumn<int>("flights");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // Deleting Club Cup's tblPlayer rows leaves the tournament without golfers.
        const QString noGolfers = QStringLiteral("DELETE FROM tblPlayer WHERE TournamentName = 'Club Cup'");
        // No WHERE clause, so every row of both rounds and of Zed gets Foursome 0 and no pairing
        // remains.
        const QString unpaired = QStringLiteral("UPDATE tblRoundScores SET Foursome = 0");
        const auto tee = GolferList::TeeoffSchedule;
        const auto pairing = TeeSheetOrder::Pairing;
        QTest::newRow("no golfers, tee sheet") << noGolfers << tee << pairing << 1
                                               << "There are no golfers added to this tournament.  You can go to the "
                                                  "'Golfers' screen and add them."
                                               << "List of Golfers" << int(Msg::Exclamation);
        // The flight schedule refuses without golfers just as the tee sheet does, under the same
        // title.
        QTest::newRow("no golfers, flight schedule")
            << noGolfers << GolferList::FlightSchedule << pairing << 1 << "There are no golfers added"
            << "List of Golfers" << int(Msg::Exclamation);
        QTest::newRow("no pairings, tee sheet") << unpaired << tee << pairing << 1
                                                << "There are no pairings set up for this tournament, which are "
                                                   "required for this report.  You can go to the 'Pairings/Teams' "
                                                   "screen and set up the pairings.  You may also need to go to the "
                                                   "'Tee Times' screen to set up tee times."
                                                << "Tee Schedule" << int(Msg::Exclamation);
        // Cart signs need pairings too, and refuse under the tee sheet's title.
        QTest::newRow("no pairings, cart signs") << unpaired << GolferList::PowerCartSigns << pairing << 1
                                                 << "There are no pairings set up" << "Tee Schedule"
                                                 << int(Msg::Exclamation);
        // The CASE has no ELSE, so every other golfer's cart becomes NULL. Dee keeps "NCR" and Ann
        // gets an empty string, and neither counts as a cart.
        QTest::newRow("no carts, cart signs")
            << "UPDATE tblRoundScores SET CartNumber = CASE WHEN GolfersName = 'Dee' THEN 'NCR' "
               "WHEN GolfersName = 'Ann' THEN '' END"
            << GolferList::PowerCartSigns << pairing << 1
            << "There are no power carts assigned in this round, so there are no cart signs to print.  You can assign "
               "the carts in the 'Pairings/Teams' screen."
            << "Tee Schedule" << int(Msg::Exclamation);
        // Slot 1 keeps hole 1 but loses its time, while slots 2 and 3 keep their times but get
        // hole 0. A slot needs both, so none is usable.
        QTest::newRow("slots without a start time or a starting hole")
            << "UPDATE tblTeeTimes SET StartTime = CASE WHEN SlotNumber = 1 THEN NULL ELSE StartTime END, "
               "StartHoleNumber = CASE WHEN SlotNumber = 1 THEN 1 ELSE 0 END"
            << tee << pairing << 1
            << "There are no tee off times set up for this round of the tournament, which are required for this "
               "report.  You can go to the 'Tee Times' screen and set up the Time Slots."
            << "Tee Schedule" << int(Msg::Exclamation);
        // Only the by-team order needs teams, and the message offers the other orders instead.
        QTest::newRow("by team without a team in the tournament")
            << "UPDATE tblRoundScores SET Team = 0" << tee << TeeSheetOrder::Team << 1
            << "There are no teams set up for this tournament.  You can go to the 'Pairings/Teams' screen and set up "
               "the teams, or choose to sort the report by name or pairing."
            << "Tee Schedule" << int(Msg::Exclamation);
        // A flight method of 0 refuses even with ranges present. This is the only refusal shown as
        // information rather than as an exclamation.
        QTest::newRow("flight schedule of one flight") << "" << GolferList::FlightSchedule << pairing << 0
                                                       << "No flights have been set up for this tournament."
                                                       << "Flight Schedule" << int(Msg::Information);
    }
    void refusals()
    {
        QFETCH(QString, setUp);
        QFETCH(GolferList, list);
        QFETCH(TeeSheetOrder, order);
        QFETCH(int, flights);
        QFETCH(QString, start);
        QFETCH(QString, title);
        QFETCH(int, icon);
        TestDatabase db;
        Cup(db);
        // Handicap ranges are added for every case, so the flight schedule cases stop for the
        // reason under test rather than for missing ranges.
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
        if (!setUp.isEmpty()) db.exec(setUp);
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        // Run returns false on a refusal.
        QVERIFY(!Run(CupContext(db, flights), list, report, order));
        // Exactly one box, the refusal itself, with no warning before it.
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith(start), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(Msg::icon(boxes.last().style), icon);
        QVERIFY(caught.shown.empty());
        // A refusal comes before anything is written: no heading in GolfersIncluded and no
        // AutoFlight, even in the cases that would assign flights.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("GolfersIncluded IS NOT NULL")), 0);
        QCOMPARE(db.count(QStringLiteral("tblPlayer"), QStringLiteral("AutoFlight IS NOT NULL")), 0);
    }

    // More pairings than timed slots, by the highest numbers, and golfers without a pairing:
    // warned of, and the report prints all the same.
    void warnings_data()
    {
        // setUp may hold several statements separated by "; ". warnings are the expected openings
        // of the boxes in order, and printed the golfers in name order.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("printed");
        // Pairings 1, 2, 3, 4 and 6, plus a fourth slot at 08:30: the highest pairing, 6, is
        // beyond the 4 timed slots.
        const QString sixPairings =
            QStringLiteral("UPDATE tblRoundScores SET Foursome = CASE GolfersName WHEN 'Ann' THEN 1 WHEN 'Bob' THEN 2 "
                           "WHEN 'Cal' THEN 3 WHEN 'Dee' THEN 4 WHEN 'Eve' THEN 6 END WHERE RoundNumber = 1; "
                           "INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, StartHoleNumber) "
                           "VALUES ('Club Cup', 1, 4, '08:30', 1)");
        // Eve, in pairing 6, has no slot, so she is left out of the print.
        QTest::newRow("6 pairings, 4 timed slots")
            << sixPairings
            << QStringList{"There are 6 Pairings and only 4 Tee Times that have been set up.  Some pairings may not "
                           "appear in this report.  You can go to the 'Tee Times' screen and set up additional Time "
                           "Slots."}
            << QStringList{"Ann", "Bob", "Cal", "Dee"};
        // Slot 3 becomes slot 6 to match Eve's pairing 6. No warning comes, although only three
        // slots are timed, so the check is not simply the highest pairing against the number of
        // timed slots.
        QTest::newRow("6 pairings, slots 1, 2 and 6 timed: no shortage")
            << "UPDATE tblTeeTimes SET SlotNumber = 6 WHERE SlotNumber = 3 AND TournamentName = 'Club Cup'; "
               "UPDATE tblRoundScores SET Foursome = 6 WHERE GolfersName = 'Eve' AND RoundNumber = 1"
            << QStringList{} << kGolfers;
        // Slot 3's empty time drops the timed slots to 2 against 3 pairings, yet Eve in pairing 3
        // still prints.
        QTest::newRow("a slot without a time does not count")
            << "UPDATE tblTeeTimes SET StartTime = '' WHERE SlotNumber = 3"
            << QStringList{"There are 3 Pairings and only 2 Tee Times"} << kGolfers;
        // Eve with pairing 0 gets the unpaired-golfer warning and drops out of the print. Pairings
        // 1 and 2 fit the three slots, so that is the only box.
        QTest::newRow("a golfer without a pairing")
            << "UPDATE tblRoundScores SET Foursome = 0 WHERE GolfersName = 'Eve'"
            << QStringList{"There are golfers in the tournament that have not been assigned to a pairing and have no "
                           "tee off time.  They will not appear in this report.  You can assign them to a pairing in "
                           "the 'Pairings/Teams' screen."}
            << QStringList{"Ann", "Bob", "Cal", "Dee"};
    }
    void warnings()
    {
        QFETCH(QString, setUp);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, printed);
        TestDatabase db;
        Cup(db);
        // Split on "; " so each statement goes to db.exec on its own; a setUp with one statement
        // runs as it is.
        for (const QString& statement : setUp.split(QStringLiteral("; "))) db.exec(statement);
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        // By name, so every printed list follows kGolfers order.
        QVERIFY(Run(CupContext(db), GolferList::TeeoffSchedule, report, TeeSheetOrder::Name));
        // One box per expected warning, and the run still succeeds.
        QCOMPARE(boxes.count(), warnings.size());
        for (int i = 0; i < warnings.size(); ++i) {
            QVERIFY2(boxes.calls.at(i).text.startsWith(warnings.at(i)), qPrintable(boxes.calls.at(i).text));
            QCOMPARE(boxes.calls.at(i).title, QStringLiteral("Tee Schedule"));
            QCOMPARE(Msg::icon(boxes.calls.at(i).style), int(Msg::Exclamation));
        }
        QCOMPARE(caught.shown.size(), size_t(1));
        QCOMPARE(PrintedOrder(caught.shown.front().text(), kGolfers), printed);
    }

    // The list of golfers needs no pairings: every golfer of the round with the totals.
    void listOfGolfers()
    {
        TestDatabase db;
        Cup(db);
        // With no pairing at all the tee sheet would refuse; the list of golfers must not.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 0"));
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(Run(CupContext(db), GolferList::ListOfGolfers, report));
        QVERIFY(boxes.empty());
        QCOMPARE(report.ReportFileName, db.appFolder() + QStringLiteral("Golfers.rpt"));
        QCOMPARE(report.SelectionFormula,
                 QStringLiteral("{qryRounds.RoundNumber} = 1 and {qryRounds.TournamentName} = \"Club Cup\""));
        // Unlike the tee sheet, no sort field or group condition is set, yet the golfers are
        // expected by name.
        QVERIFY(report.SortFields(0).isEmpty() && report.GroupCondition(0).isEmpty());
        const QString text = caught.shown.front().text();
        // Zed is searched for as well, to show that Other Open's golfer is left out.
        QCOMPARE(PrintedOrder(text, kGolfers + QStringList{"Zed"}), kGolfers);
        // "12.0" is Ann's handicap of 12 as printed.
        for (const char* shown : {"List of Golfers", "Round #1", "Golfers: 5", "Paid: 2", "Ladies", "12.0"})
            QVERIFY2(text.contains(QLatin1String(shown)), shown);
        WritesPdf(caught.shown.front());
        // The list of golfers writes no heading into GolfersIncluded.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("GolfersIncluded IS NOT NULL")), 0);
    }

    // One sign per cart with its riders and the tag line; no sign for no cart or "NCR".
    void cartSigns()
    {
        TestDatabase db;
        Cup(db);
        // Eve gets cart " 10A", with the leading space the Cup carts have. Sorted as text, " 10A"
        // would come before " 2A", so the expected 1A, 2A, 10A order is numeric.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CartNumber = ' 10A' WHERE GolfersName = 'Eve'"));
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(Run(CupContext(db), GolferList::PowerCartSigns, report));
        QVERIFY(boxes.empty());
        QCOMPARE(report.ReportFileName, db.appFolder() + QStringLiteral("CartAssignment.rpt"));
        const ReportOutput& out = caught.shown.front();
        const QString text = out.text();
        // Three carts make three pages, one sign per page; Dee's "NCR" gives none.
        QCOMPARE(out.pageCount(), 3);
        QCOMPARE(PrintedOrder(text, {"Cart 1A", "Cart 2A", "Cart 10A"}), (QStringList{"Cart 1A", "Cart 2A", "Cart 10A"}));
        // Riders follow the carts: Bob and Cal on 1A, Ann on 2A, Eve on 10A. Dee never prints.
        QCOMPARE(PrintedOrder(text, kGolfers), (QStringList{"Bob", "Cal", "Ann", "Eve"}));
        // The tournament's tag line appears once on each of the three signs.
        QCOMPARE(text.count(QStringLiteral("Have fun out there")), 3);
        // Cart 1A's pairing 1 takes slot 1 at 08:00, and Eve's pairing 3 starts on hole 10.
        QVERIFY(text.contains(QStringLiteral("Tee time 08:00 AM")));
        QVERIFY(text.contains(QStringLiteral("Hole 10")));
        WritesPdf(out);
        // Below the sign the page stays blank: no edge of the next sign shows at its foot.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("signs.pdf"));
        out.writePdf(pdf);
        // Only pages 1 and 2 are followed by another sign, so only they could show its edge at
        // their foot.
        for (int page = 1; page <= 2; ++page) {
            QProcess p;
            // pdftoppm renders one page at 60 dpi into page.png in the temporary folder, which the
            // next page overwrites.
            p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                                QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                                dir.filePath(QStringLiteral("page"))});
            // Waits up to 30 seconds; a missing pdftoppm or a non-zero exit fails the test.
            QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
            const QImage image(dir.filePath(QStringLiteral("page.png")));
            QVERIFY(!image.isNull());
            int marks = 0;
            // Scans the bottom 30% of the page, from 7/10 of the height down, counting pixels
            // darker than gray 245. Any count above zero means ink where the page must be blank.
            for (int y = image.height() * 7 / 10; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) marks += qGray(image.pixel(x, y)) < 245 ? 1 : 0;
            QCOMPARE(marks, 0);
        }
    }

    // The six flight schedules: the flights in their order, each with its golfers or teams and
    // count, and the total; automatic flights assigned first.
    void flightSchedules_data()
    {
        // method is the flight method (1 handicap, 2 gross, 3 user-defined) and teams whether the
        // flights are of teams. file is the template name, flights the headings in printed order,
        // printed the golfers or teams in printed order, and totals lines that must each appear.
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("teams");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("flights");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("totals");
        const QStringList hdcpFlights{"Handicap-Group 1", "Handicap-Group 2"};
        // Handicap ranges -3..9 and 10..36 put Bob (4) and Dee (8) in group 1, and Ann (12), Eve
        // (16) and Cal (20) in group 2.
        QTest::newRow("golfers by handicap") << 1 << false << "FlightSchedAutoHdcp.rpt" << hdcpFlights
                                             << QStringList{"Bob", "Dee", "Ann", "Eve", "Cal"}
                                             << QStringList{"Golfers in the flight: 2", "Golfers in the flight: 3",
                                                            "Golfers: 5"};
        // The data tag contains "renamed", which makes the body rename the flights to A Flight and
        // B Flight before the run.
        QTest::newRow("golfers by handicap, flights renamed")
            << 1 << false << "FlightSchedAutoHdcp.rpt" << QStringList{"A Flight", "B Flight"}
            << QStringList{"Bob", "Dee", "Ann", "Eve", "Cal"}
            << QStringList{"Golfers in the flight: 2", "Golfers in the flight: 3", "Golfers: 5"};
        // The two teams' gross, 61 and 62, falls in the first gross range, so only A Flight
        // exists; Empty Nest is not counted.
        QTest::newRow("teams by gross, flights renamed")
            << 2 << true << "TeamFlightSchedAutoGross.rpt" << QStringList{"A Flight"}
            << QStringList{"Eagles", "Ann", "Cal", "Hawks", "Bob", "Dee"}
            << QStringList{"Teams in the flight: 2", "Teams: 2", "Golfers: 4"};
        // Dee has no score in the round: by gross she is in no flight, after the flights.
        QTest::newRow("golfers by gross") << 2 << false << "FlightSchedAutoGross.rpt"
                                          << QStringList{"Gross Score-Group 1", "Gross Score-Group 2",
                                                         "Gross Score-Group 3"}
                                          << QStringList{"Ann", "Bob", "Eve", "Cal", "Dee"}
                                          << QStringList{"Golfers in the flight: 1", "Golfers: 5"};
        // User-defined flights print in numeric order: Flight 2 (Bob, Cal) before Flight 10 (Ann,
        // Eve), with Dee, who has none, last under No flight.
        QTest::newRow("golfers by own flights, 2 before 10, none last")
            << 3 << false << "FlightSchedUD.rpt" << QStringList{"Flight 2", "Flight 10", "No flight"}
            << QStringList{"Bob", "Cal", "Ann", "Eve", "Dee"} << QStringList{"Golfers: 5"};
        // Hawks (6) fall in -3..9 and Eagles (14) in 10..36, so Hawks print first, one team per
        // flight.
        QTest::newRow("teams by handicap") << 1 << true << "TeamFlightSchedAutoHdcp.rpt" << hdcpFlights
                                           << QStringList{"Hawks", "Bob", "Dee", "Eagles", "Ann", "Cal"}
                                           << QStringList{"Teams in the flight: 1", "Teams: 2", "Golfers: 4"};
        // Team gross 61 and 62 share Gross Score-Group 1.
        QTest::newRow("teams by gross") << 2 << true << "TeamFlightSchedAutoGross.rpt"
                                        << QStringList{"Gross Score-Group 1"}
                                        << QStringList{"Eagles", "Ann", "Cal", "Hawks", "Bob", "Dee"}
                                        << QStringList{"Teams in the flight: 2", "Teams: 2", "Golfers: 4"};
        // Only Hawks carry a user-defined flight, so Eagles print under No flight.
        QTest::newRow("teams by own flights") << 3 << true << "TeamFlightSchedUD.rpt"
                                              << QStringList{"Flight 2", "No flight"}
                                              << QStringList{"Hawks", "Bob", "Dee", "Eagles", "Ann", "Cal"}
                                              << QStringList{"Teams: 2"};
    }
    void flightSchedules()
    {
        QFETCH(int, method);
        QFETCH(bool, teams);
        QFETCH(QString, file);
        QFETCH(QStringList, flights);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, totals);
        TestDatabase db;
        Cup(db);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 0"));  // schedules need no pairings
        // Handicap ranges -3..9 and 10..36, used by method 1.
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
        // Gross ranges for method 2: Ann 80 in 0..85, Bob 90 and Eve 95 in 86..95, Cal 100 in
        // 96..200. Dee's 0 lands in no flight.
        AddFlightRanges(db, kCup, 2, {{0, 85}, {86, 95}, {96, 200}});
        // The CASE has no ELSE, so Dee, and Zed of the other tournament, get a NULL user-defined
        // flight.
        db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = CASE WHEN GolfersName IN ('Ann', 'Eve') THEN "
                               "'Flight 10' WHEN GolfersName IN ('Bob', 'Cal') THEN 'Flight 2' END"));
        db.exec(QStringLiteral("UPDATE tblTeam SET UserDefinedFlight = 'Flight 2' WHERE Team = 2"));
        // Flights renamed on the flights screen: the schedule heads them by their new names.
        if (QByteArray(QTest::currentDataTag()).contains("renamed"))
            db.exec(QStringLiteral("UPDATE tblFlights SET FlightName = char(64 + substr(FlightName, -1)) || ' Flight'"));
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(Run(CupContext(db, method, teams), GolferList::FlightSchedule, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(report.ReportFileName, db.appFolder() + file);
        // Team runs select from qryTeamRounds and leave out teams with no members.
        QCOMPARE(report.SelectionFormula,
                 teams ? QStringLiteral("{qryTeamRounds.Round} = 1 and {qryTeamRounds.TournamentName} = \"Club Cup\" "
                                        "AND {qryTeamRounds.NumOfMembers} > 0")
                       : QStringLiteral("{qryRounds.RoundNumber} = 1 and {qryRounds.TournamentName} = \"Club Cup\""));
        const QString text = caught.shown.front().text();
        QCOMPARE(PrintedOrder(text, flights), flights);
        // For the renamed cases, no old group name may remain in the text.
        QVERIFY(!text.contains(QStringLiteral("-Group")) || !QByteArray(QTest::currentDataTag()).contains("renamed"));
        QCOMPARE(PrintedOrder(text, printed), printed);
        QVERIFY(!text.contains(QStringLiteral("Empty Nest")));
        for (const QString& total : totals) QVERIFY2(text.contains(total), qPrintable(total));
        WritesPdf(caught.shown.front());
        const QString written = QStringLiteral("AutoFlight IS NOT NULL");
        // Method 3 assigns nothing. Team methods write AutoFlight on all three tblTeam rows, Empty
        // Nest included. By gross four golfers get one (Dee none), and by handicap all five Cup
        // golfers do.
        QCOMPARE(db.count(teams ? QStringLiteral("tblTeam") : QStringLiteral("tblPlayer"), written),
                 method == 3 ? 0 : teams ? 3 : method == 2 ? 4 : 5);
    }

    // Long lists: every page names the tournament, the date and the report; a page of the flight
    // schedule that continues a flight names it, and no flight's heading ends a page alone.
    void longListsNameEveryPage_data()
    {
        QTest::addColumn<GolferList>("list");
        QTest::addColumn<QString>("report");
        QTest::newRow("list of golfers") << GolferList::ListOfGolfers << "List of Golfers - Round #1";
        QTest::newRow("flight schedule") << GolferList::FlightSchedule << "Flight Schedule - Round #1";
    }
    void longListsNameEveryPage()
    {
        QFETCH(GolferList, list);
        QFETCH(QString, report);
        TestDatabase db;
        Cup(db);
        // Flights of uneven sizes, so that headings and rows fall at every place of a page.
        const int sizes[] = {7, 31, 12, 26, 9, 40, 3, 25, 18, 33};
        // Maps each generated golfer to its flight, later checked against the heading each row
        // prints under.
        QMap<QString, QString> flightOf;
        {
            // One transaction around the 204 inserts and updates, committed before the run reads
            // them.
            Transaction t;
            int g = 0;
            for (int f = 0; f < int(std::size(sizes)); ++f)
                for (int k = 0; k < sizes[f]; ++k) {
                    const QString name = QStringLiteral("Golfer %1").arg(++g, 3, 10, QLatin1Char('0'));
                    flightOf[name] = QStringLiteral("Flight %1").arg(f + 1);
                    db.addGolfer(kCup, name, 2, QStringLiteral("Mens"), 10);
                    db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = ? WHERE GolfersName = ?"),
                            {flightOf[name], name});
                }
            // The Cup golfers join Flight 1, so every Club Cup golfer has a user-defined flight.
            db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = 'Flight 1' WHERE GolfersName IN "
                                   "('Ann', 'Bob', 'Cal', 'Dee', 'Eve')"));
            t.commit();
        }
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report run;
        // Method 3 uses the user-defined flights just set, with no ranges.
        QVERIFY(Run(CupContext(db, 3), list, run));
        QCOMPARE(caught.shown.size(), size_t(1));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        caught.shown.front().writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        // At least four pages, so the page-break checks below really run.
        QVERIFY(pages.size() >= 4);
        // Each page must carry today's date as MM/dd/yyyy.
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        // A line holding only a flight name is a heading; a line starting with a golfer's name and
        // whitespace is a row.
        static const QRegularExpression heading(QStringLiteral("^\\s*(Flight \\d+|No flight)\\s*$"));
        static const QRegularExpression golferRow(QStringLiteral("^\\s*(Golfer \\d{3}|Ann|Bob|Cal|Dee|Eve)\\s"));
        int rows = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString where = QStringLiteral("page %1:\n%2").arg(p + 1).arg(pages.at(p));
            QVERIFY2(pages.at(p).contains(kCup) && pages.at(p).contains(today) && pages.at(p).contains(report),
                     qPrintable(where));
            // The list of golfers is only checked for its page header.
            if (list != GolferList::FlightSchedule) continue;
            // The flight each row is under, as the page shows it.
            QString flight;
            // True from a heading until the next golfer row. Still true at the next heading or at
            // the page's end means a heading with no row under it.
            bool headingAlone = false;
            for (const QString& line : pages.at(p).split(QLatin1Char('\n'))) {
                if (const auto m = heading.match(line); m.hasMatch()) {
                    QVERIFY2(!headingAlone, qPrintable(where));
                    flight = m.captured(1);
                    headingAlone = true;
                } else if (const auto g = golferRow.match(line); g.hasMatch()) {
                    const QString name = g.captured(1);
                    // Only generated golfers are checked against flightOf and counted; Cup golfers
                    // still clear headingAlone.
                    if (name.startsWith(QLatin1String("Golfer"))) {
                        // flight starts empty on each page, so a page that continues a flight
                        // without repeating its heading fails here.
                        QVERIFY2(flight == flightOf.value(name), qPrintable(name + QStringLiteral(" under \"") + flight +
                                                                             QStringLiteral("\" on ") + where));
                        ++rows;
                    }
                    headingAlone = false;
                }
            }
            QVERIFY2(!headingAlone, qPrintable(QStringLiteral("a flight heading ends ") + where));
        }
        // The row count must match the 204 generated golfers, so none is dropped at a page break.
        if (list == GolferList::FlightSchedule) QCOMPARE(rows, int(flightOf.size()));
    }

    // The Golfers tab driven by a person: the flight schedule (sort options off) warns of missing
    // flight ranges and prints all the same, then assigns the flights once they exist; the tee
    // sheet by course handicap prints with its heading.
    void viewFromTheWindow()
    {
        TestDatabase db;
        Cup(db);
        // The window reads the global Context(). Flight method 1 is by handicap, and no flight
        // ranges exist yet.
        Context() = CupContext(db, 1);
        Context().LoadRoundSettings(1);
        CaughtReports caught;
        MsgBoxRecorder boxes;
        frmReports w;
        QVERIFY(ShowActive(w));
        ClickTab(w, 0);
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        // Clicks 8 pixels in from the left, halfway down, where the radio indicator sits.
        const auto click = [](QRadioButton* option) {
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        };
        // Option 3 is the flight schedule, which turns the sort options off.
        click(w.optListType[3]);
        QVERIFY(!w.optTeeSchedSort[2]->isEnabled());
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
        // Without ranges the run warns under the title Flights but still shows the schedule with
        // everyone under No flight, and the window records FlightsAssigned as "no".
        QCOMPARE(boxes.texts(), QStringList{"You must set up the flight ranges first"});
        QCOMPARE(boxes.last().title, QStringLiteral("Flights"));
        QCOMPARE(caught.shown.size(), size_t(1));
        QVERIFY(caught.shown.back().text().contains(QStringLiteral("No flight")));
        QCOMPARE(w.FlightsAssigned, QStringLiteral("no"));

        // Once ranges exist, the next view assigns flights without a box: Cal's 20 falls in
        // 10..36, so Handicap-Group 2.
        AddFlightRanges(db, kCup, 1, {{-3, 9}, {10, 36}});
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(caught.shown.size(), size_t(2));
        QCOMPARE(PrintedOrder(caught.shown.back().text(), {"Handicap-Group 1", "Handicap-Group 2"}),
                 (QStringList{"Handicap-Group 1", "Handicap-Group 2"}));
        QCOMPARE(w.FlightsAssigned, QStringLiteral("yes"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT AutoFlight FROM tblPlayer WHERE GolfersName = 'Cal'")).toString(),
                 QStringLiteral("Handicap-Group 2"));

        // By handicap: the scratch player first, a golfer without a handicap (his card could not
        // be worked out) after every golfer with one.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 0 WHERE GolfersName = 'Bob'"));
        // Bob at 0 sorts first, and Dee at NULL is expected after Cal's 20.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = NULL WHERE GolfersName = 'Dee'"));
        // Option 0, the tee schedule, enables the sort options; sort option 3 is by handicap.
        click(w.optListType[0]);
        QVERIFY(w.optTeeSchedSort[3]->isEnabled());
        click(w.optTeeSchedSort[3]);
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
        // Still one box: the handicap tee sheet raises no warning.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(caught.shown.size(), size_t(3));
        QVERIFY(caught.shown.back().text().contains(QStringLiteral("Sorted By Handicap - Round# 1")));
        QCOMPARE(PrintedOrder(caught.shown.back().text(), kGolfers), (QStringList{"Bob", "Ann", "Eve", "Cal", "Dee"}));
        QCOMPARE(w.report->SortFields(0), QStringLiteral("+{qryTeeSchedule.AdjCourseHandicap}"));
        // The heading reaches Zed's row of Other Open too.
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersIncluded FROM tblRoundScores WHERE GolfersName = 'Zed'")).toString(),
                 QStringLiteral("Sorted By Handicap - Round# 1"));
    }

    // The preview of each list viewed on the Golfers tab is titled with the list and the round
    // the window shows, and so is the file Save as PDF proposes.
    void previewTitlesNameTheRound_data()
    {
        QTest::addColumn<int>("list");  // the "List Type:" option
        QTest::addColumn<bool>("teams");
        QTest::addColumn<QString>("title");
        QTest::newRow("tee schedule") << 0 << false << "Tee Schedule - Round 1";
        QTest::newRow("list of golfers") << 1 << false << "List of Golfers - Round 1";
        QTest::newRow("power cart signs") << 2 << false << "Power Cart Signs - Round 1";
        QTest::newRow("flight schedule") << 3 << false << "Flight Schedule - Round 1";
        // The team schedule takes the same title as the golfers' one.
        QTest::newRow("team flight schedule") << 3 << true << "Flight Schedule - Round 1";
    }
    void previewTitlesNameTheRound()
    {
        QFETCH(int, list);
        QFETCH(bool, teams);
        QFETCH(QString, title);
        TestDatabase db;
        Cup(db);
        Context() = CupContext(db, 3, teams);
        Context().LoadRoundSettings(1);
        // Assigned again after LoadRoundSettings, so the team row runs as teams whatever that call
        // loads.
        Context().Scramble = teams;
        CaughtReports caught;
        MsgBoxRecorder boxes;
        frmReports w;
        QVERIFY(ShowActive(w));
        ClickTab(w, 0);
        ClickOption(w.optListType[list]);
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
        // Other boxes are allowed, but none may be one of the "There are no ..." refusals.
        QVERIFY2(boxes.texts().filter(QStringLiteral("There are no")).isEmpty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(caught.shown.size(), size_t(1));
        QCOMPARE(caught.shown.front().title(), title);
    }

    // A template missing from the folder: the failure box of the view; the heading stays written.
    void missingTemplate()
    {
        TestDatabase db;
        Cup(db);
        // With the template gone, the run fails only after its checks have passed.
        QVERIFY(QFile::remove(db.appFolder() + QStringLiteral("teesched.rpt")));
        CaughtReports caught;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(!Run(CupContext(db), GolferList::TeeoffSchedule, report, TeeSheetOrder::Name));
        QCOMPARE(boxes.count(), 1);
        // The failure shows as a critical box opening "Unexpected error: " under the list's title,
        // and no preview is shown.
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")));
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Schedule"));
        QCOMPARE(Msg::icon(boxes.last().style), int(Msg::Critical));
        QVERIFY(caught.shown.empty());
        // All 11 rows (five Cup golfers with two rounds each, plus Zed's one) carry the by-name
        // heading, so it is written even though the template load fails.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("GolfersIncluded = 'Sorted By Name - Round# 1'")),
                 11);
    }
};

QUILLMERE_TEST(GolferListsTest)

#include "golferlists_test.moc"
