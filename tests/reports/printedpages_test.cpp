#include "data/database.h"
#include "recorders.h"
#include "reports/frmreports.h"
#include "reportsscreen.h"
#include "scoredfixture.h"
#include "shell/tournamentcontext.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace {

const QString kCup = QStringLiteral("Club Cup");

// The printed reports whose pages are checked.
enum class Printed { FlightsOfTwo, LongFlight, TeamFlights, TeeSheetByPairing, MembersDetailed, PrizeList };

// A name that wraps in a report's name column: two words of wide capitals, each naming its
// golfer ("WWWWWWWW017A" and "MMMMMMMM017B"), so that both lines of the row can be found.
QString TwoLineName(int k)
{
    return QStringLiteral("WWWWWWWW%1A MMMMMMMM%1B").arg(k, 3, 10, QLatin1Char('0'));
}
QStringList LinesOf(int k)
{
    const QString n = QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
    return {QStringLiteral("W%1A").arg(n), QStringLiteral("M%1B").arg(n)};
}

QString Numbered(const char* text, int k)
{
    return QString::fromLatin1(text).arg(k, 3, 10, QLatin1Char('0'));
}

// Golfer `name` in round 1, in pairing and team given, flying in the user-defined flight given.
void AddGolfer(const TestDatabase& db, const QString& name, int pairing, int team, const QString& flight)
{
    db.addGolfer(kCup, name, 1, QStringLiteral("Mens"), 10);
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, Team = ?, AdjCourseHandicap = 10 WHERE GolfersName = ?"),
            {pairing, team, name});
    db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = ? WHERE GolfersName = ?"), {flight, name});
}

// Lays out the case's rows; returns the texts that must stand on one page, each group of them.
QList<QStringList> Fill(const TestDatabase& db, Printed printed)
{
    QList<QStringList> together;
    Transaction t;
    switch (printed) {
    case Printed::FlightsOfTwo:
        // 150 flights of two: a heading, two rows and a total each, at every place of a page.
        for (int k = 1; k <= 300; ++k) {
            const QString name = Numbered("Golfer %1", k);
            AddGolfer(db, name, 0, 0, Numbered("Flight %1", (k + 1) / 2));
            together << QStringList{name};
        }
        break;
    case Printed::LongFlight:
        for (int k = 1; k <= 70; ++k) {
            AddGolfer(db, TwoLineName(k), 0, 0, QStringLiteral("Flight 001"));
            together << LinesOf(k);
        }
        break;
    case Printed::TeamFlights:
        // A one-ball round of 45 teams of four, each row the team with its golfers' names.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble'"));
        for (int team = 1; team <= 45; ++team) {
            QStringList names{Numbered("Team %1 Eagles", team)};
            for (int m = 1; m <= 4; ++m) {
                const QString name = Numbered("Golfer %1", team) + QStringLiteral(" of four no %1").arg(m);
                AddGolfer(db, name, team, team, {});
                names << name;
            }
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, AdjCourseHandicap, "
                                   "NumOfMembers, UserDefinedFlight) VALUES (?, 1, ?, ?, 10, 4, ?)"),
                    {kCup, team, names.first(), team <= 20 ? QStringLiteral("Flight A") : QStringLiteral("Flight B")});
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)"),
                    {kCup, team});
            together << names;
        }
        break;
    case Printed::TeeSheetByPairing:
        // 60 pairings of four, each golfer's row of two lines: a pairing stays on one page.
        for (int p = 1; p <= 60; ++p) {
            QStringList pairing;
            for (int m = 0; m < 4; ++m) {
                const int k = (p - 1) * 4 + m + 1;
                AddGolfer(db, TwoLineName(k), p, 0, {});
                pairing << LinesOf(k);
            }
            db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                                   "StartHoleNumber) VALUES (?, 1, ?, '08:00', 1)"),
                    {kCup, p});
            together << pairing;
        }
        break;
    case Printed::MembersDetailed:
        // Each member's block of seven lines or more, its name at the top and the end of its
        // notes at the foot, the notes of some members longer than others.
        for (int k = 1; k <= 120; ++k) {
            const QString name = Numbered("Member %1", k);
            const QString notes = QStringLiteral("Plays on Wednesdays with the seniors").repeated(k % 4) + Numbered(" Z%1end", k);
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, MemberNumber, Address1, Address2, Address3, "
                                   "Address4, HomePhone, WorkPhone, [e-mail], CompanyGroup, HomeCourse, Notes) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {name, Numbered("M-%1", k), QStringLiteral("1 Long Road"), QStringLiteral("Oakdale"),
                     QStringLiteral("Springfield County"), QStringLiteral("United Kingdom of Great Britain"),
                     QStringLiteral("555 123 4567"), QStringLiteral("555 765 4321"),
                     QStringLiteral("christopher.montgomery@example.org"), QStringLiteral("Wednesday Seniors Group"),
                     QStringLiteral("Oak Hill Country Club"), notes});
            together << QStringList{name, Numbered("Z%1end", k)};
        }
        break;
    case Printed::PrizeList:
        // Prize lines of several lines each.
        for (int k = 1; k <= 80; ++k) {
            db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, GolfersName, Prize, "
                                   "PrizeDonor) VALUES (?, 1, ?, 'Ann', ?, 'The club')"),
                    {kCup, Numbered("Award %1", k),
                     Numbered("A set of golf balls, a towel, a cap and a voucher for two rounds of golf %1end", k)});
            together << QStringList{Numbered("Award %1", k), Numbered("%1end", k)};
        }
        break;
    }
    t.commit();
    return together;
}

// Views the case's report on its tab of the Reports window, as a person would.
void View(frmReports& w, Printed printed)
{
    QTabBar* tabs = w.SSTab1->tabBar();
    const int tab = printed == Printed::MembersDetailed ? 4 : printed == Printed::PrizeList ? 3 : 0;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    switch (printed) {
    case Printed::MembersDetailed:
        ClickOption(w.optMemberSelect[0]);
        ClickOption(w.optReportType[0]);
        QTest::mouseClick(w.cmdViewMembers, Qt::LeftButton);
        break;
    case Printed::PrizeList:
        ClickOption(w.optListOrLabel[0]);
        QTest::mouseClick(w.cmdViewPrizes, Qt::LeftButton);
        break;
    case Printed::TeeSheetByPairing:
        ClickOption(w.optListType[0]);
        ClickOption(w.optTeeSchedSort[2]);
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
        break;
    default:
        ClickOption(w.optListType[3]);
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
        break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Printed)

class PrintedPagesTest : public QObject {
    Q_OBJECT
private slots:
    // Every page of a long report can be handed out alone: no row is cut by a page (a golfer's
    // two-line name, a member's block, a team's golfers, a prize line), the rows kept together
    // stay together (a pairing's golfers), no total stands at the head of a page without the
    // last row it counts, and every page of a report of one round names the report and the round.
    void everyPageHoldsWholeRows_data()
    {
        QTest::addColumn<Printed>("printed");
        QTest::addColumn<QString>("named");  // what every page names
        QTest::newRow("flight schedule, 150 flights of two") << Printed::FlightsOfTwo << "Flight Schedule - Round #1";
        QTest::newRow("flight schedule, a long flight of two-line rows")
            << Printed::LongFlight << "Flight Schedule - Round #1";
        QTest::newRow("team flight schedule") << Printed::TeamFlights << "Flight Schedule - Round #1";
        QTest::newRow("tee schedule by pairing") << Printed::TeeSheetByPairing << "Tee Schedule - Round #1";
        QTest::newRow("member list, detailed") << Printed::MembersDetailed << "Member List - Detailed";
        QTest::newRow("prize list") << Printed::PrizeList << "Prize List - Round #1";
    }
    void everyPageHoldsWholeRows()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        QFETCH(Printed, printed);
        QFETCH(QString, named);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"), 2);
        db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 3"));
        const QList<QStringList> together = Fill(db, printed);
        Context().Reset();
        Context() = RoundContext(db, kCup, 1, 2);
        Context().TypeOfFlights = 3;
        Context().LoadRoundSettings(1);
        MsgBoxRecorder boxes;
        ShownReports shown;
        frmReports w;
        QVERIFY(ShowActive(w));
        View(w, printed);
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(shown.count(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        shown.last().writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QVERIFY(pages.size() >= 4);
        for (int p = 0; p < pages.size(); ++p) {
            const QString where = QStringLiteral("page %1:\n%2").arg(p + 1).arg(pages.at(p));
            QVERIFY2(pages.at(p).contains(named), qPrintable(where));
            // A total of a flight under the flight's heading with no row of the flight before it.
            static const QRegularExpression heading(QStringLiteral("^\\s*(Flight \\w+|No flight)\\s*$"));
            static const QRegularExpression total(QStringLiteral("^\\s*(Golfers|Teams) in the "));
            static const QRegularExpression row(QStringLiteral("^\\s*(Golfer \\d|WWW|\\d+\\s+Team )"));
            int rows = 0;
            for (const QString& line : pages.at(p).split(QLatin1Char('\n'))) {
                if (heading.match(line).hasMatch()) rows = 0;
                else if (row.match(line).hasMatch()) ++rows;
                else if (total.match(line).hasMatch()) QVERIFY2(rows > 0, qPrintable("a total without its rows on " + where));
            }
        }
        // What belongs together is printed once, on one page.
        for (const QStringList& texts : together) {
            int page = -1;
            for (const QString& text : texts) {
                int on = -1;
                for (int p = 0; p < pages.size(); ++p) {
                    if (!pages.at(p).contains(text)) continue;
                    QVERIFY2(on < 0, qPrintable(text + " is printed twice"));
                    on = p;
                }
                QVERIFY2(on >= 0, qPrintable(text + " is not printed"));
                if (page < 0) page = on;
                QVERIFY2(on == page, qPrintable(QStringLiteral("%1 split between pages %2 and %3")
                                                    .arg(texts.join(QStringLiteral(", ")))
                                                    .arg(page + 1)
                                                    .arg(on + 1)));
            }
        }
    }
};

QUILLMERE_TEST(PrintedPagesTest)
#include "printedpages_test.moc"
