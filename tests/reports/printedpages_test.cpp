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
#include <optional>

using namespace quillmere;
using namespace quillmere::test;

namespace {

const QString kCup = QStringLiteral("Club Cup");

// The printed reports whose pages are checked.
enum class Printed {
    FlightsOfTwo,
    LongFlight,
    TeamFlights,
    TeeSheetByPairing,
    TeeSheetByTeam,
    TeeSheetByName,
    GolferList,
    MembersDetailed,
    MembersAtTheirLimits,
    TournamentMembersAtTheirLimits,
    MemberWithALongField,
    MemberWithTwoLongFields,
    FiveMembersWithALongField,
    MemberList,
    PrizeList,
    PrizeListWithALongPrize
};

// Words of a text without an entry limit, `length` characters in all, ending with `end`.
QString LongText(int length, const QString& end)
{
    return QStringLiteral("Fairway Holdings and Partners of the County ").repeated(length / 40 + 1).left(length - int(end.size()) - 1) +
           QLatin1Char(' ') + end;
}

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
QList<QStringList> Fill(const TestDatabase& db, Printed printed, int members)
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
    case Printed::TeeSheetByTeam:
    case Printed::TeeSheetByName:
    case Printed::GolferList:
        // 60 pairings of four, each golfer's row of two lines: a pairing stays on one page. Each
        // pairing is a team of its own.
        for (int p = 1; p <= 60; ++p) {
            QStringList pairing;
            for (int m = 0; m < 4; ++m) {
                const int k = (p - 1) * 4 + m + 1;
                AddGolfer(db, TwoLineName(k), p, p, {});
                pairing << LinesOf(k);
            }
            db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                                   "StartHoleNumber) VALUES (?, 1, ?, '08:00', 1)"),
                    {kCup, p});
            if (printed == Printed::TeeSheetByPairing || printed == Printed::TeeSheetByTeam) together << pairing;
            else for (int k = 0; k < pairing.size(); k += 2) together << pairing.mid(k, 2);
        }
        break;
    case Printed::MembersAtTheirLimits:
    case Printed::TournamentMembersAtTheirLimits:
    case Printed::MemberWithALongField:
    case Printed::MemberWithTwoLongFields:
    case Printed::FiveMembersWithALongField:
        // 40 members with every field as long as the Members screen takes it (the company and
        // home course, which have no limit there, of two lines), in words of wide letters; the
        // address and the notes, the last lines of their columns, end with the member's number.
        // In the last case 55 members, the 1st, 12th, 23rd, 34th and 45th each followed by ten.
        for (int k = 1; k <= (printed == Printed::FiveMembersWithALongField ? 55 : 40); ++k) {
            const QString name = Numbered("P%1 MMMMMMMMMMMMMMMMM", k);  // 22 characters
            auto full = [&](int length, const char* tag) {
                const QString end = QStringLiteral(" %1").arg(QLatin1String(tag)) + Numbered("%1", k);
                return QStringLiteral("WWWWWWW ").repeated(20).left(length - int(end.size())).trimmed() + end;
            };
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive, MemberNumber, Address1, "
                                   "Address2, Address3, Address4, HomePhone, WorkPhone, Fax, [e-mail], CompanyGroup, "
                                   "HomeCourse, Notes) VALUES (?, -10.5, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {name, full(14, "D"), full(32, "A"), full(32, "B"), full(32, "C"), full(32, "Y"), full(20, "H"),
                     full(20, "W"), full(20, "F"), full(30, "E"), full(60, "G"), full(60, "K"), full(80, "Z")});
            if (printed == Printed::TournamentMembersAtTheirLimits) db.addGolfer(kCup, name, 1, QStringLiteral("Mens"), 10);
            const bool longOne = printed == Printed::FiveMembersWithALongField
                                     ? k % 11 == 1
                                     : k == 6 && (printed == Printed::MemberWithALongField ||
                                                  printed == Printed::MemberWithTwoLongFields);
            if (!longOne) {
                together << QStringList{Numbered("P%1", k), Numbered("Y%1", k), Numbered("Z%1", k)};
                continue;
            }
            // The member's company (and home course) of thousands of characters: a block taller
            // than a page, printed whole over the pages it needs.
            const QString end = Numbered("G%1end", k);
            db.exec(QStringLiteral("UPDATE tblMember SET CompanyGroup = ? WHERE GolfersName = ?"), {LongText(4899, end), name});
            if (printed == Printed::MemberWithTwoLongFields)
                db.exec(QStringLiteral("UPDATE tblMember SET HomeCourse = ? WHERE GolfersName = ?"),
                        {LongText(4899, QStringLiteral("K006end")), name});
            together << QStringList{Numbered("P%1", k)} << QStringList{end} << QStringList{Numbered("Z%1", k)};
        }
        break;
    case Printed::MemberList:
        for (int k = 1; k <= (members > 0 ? members : 300); ++k) {
            const QString name = Numbered("Member %1", k);
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, MemberNumber, HomePhone) VALUES (?, ?, ?)"),
                    {name, Numbered("M-%1", k), QStringLiteral("555 123 4567")});
            together << QStringList{name};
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
    case Printed::PrizeListWithALongPrize:
        // Prize lines of several lines each; in the second case of three lines, the 23rd one's
        // prize of 900 words, longer than a page.
        for (int k = 1; k <= 100; ++k) {
            const bool longOne = k == 23 && printed == Printed::PrizeListWithALongPrize;
            const QString prize =
                longOne ? QStringLiteral("golf ").repeated(899) + Numbered("%1end", k)
                : printed == Printed::PrizeList
                    ? Numbered("A set of golf balls, a towel, a cap and a voucher for two rounds of golf %1end", k)
                    : Numbered("A set of golf balls, a towel, a cap, a voucher for two rounds of golf and a bottle of "
                               "wine for the winner of the day %1end", k);
            db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, GolfersName, Prize, "
                                   "PrizeDonor) VALUES (?, 1, ?, 'Ann', ?, 'The club')"),
                    {kCup, Numbered("Award %1", k), prize});
            if (longOne) together << QStringList{Numbered("Award %1", k)} << QStringList{Numbered("%1end", k)};
            else together << QStringList{Numbered("Award %1", k), Numbered("%1end", k)};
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
    auto clickTab = [&](int tab) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); };
    auto viewMembers = [&](int select, int type) {
        clickTab(4);
        ClickOption(w.optMemberSelect[select]);
        ClickOption(w.optReportType[type]);
        QTest::mouseClick(w.cmdViewMembers, Qt::LeftButton);
    };
    auto viewGolfers = [&](int list, int sort) {
        clickTab(0);
        ClickOption(w.optListType[list]);
        if (sort >= 0) ClickOption(w.optTeeSchedSort[sort]);
        QTest::mouseClick(w.cmdViewTeeOff, Qt::LeftButton);
    };
    switch (printed) {
    case Printed::MembersDetailed:
    case Printed::MembersAtTheirLimits:
    case Printed::MemberWithALongField:
    case Printed::MemberWithTwoLongFields:
    case Printed::FiveMembersWithALongField: viewMembers(0, 0); break;
    case Printed::TournamentMembersAtTheirLimits: viewMembers(2, 0); break;
    case Printed::MemberList: viewMembers(0, 1); break;
    case Printed::PrizeList:
    case Printed::PrizeListWithALongPrize:
        clickTab(3);
        ClickOption(w.optListOrLabel[0]);
        QTest::mouseClick(w.cmdViewPrizes, Qt::LeftButton);
        break;
    case Printed::TeeSheetByPairing: viewGolfers(0, 2); break;
    case Printed::TeeSheetByTeam: viewGolfers(0, 1); break;
    case Printed::TeeSheetByName: viewGolfers(0, 0); break;
    case Printed::GolferList: viewGolfers(1, -1); break;
    default: viewGolfers(3, -1); break;
    }
}

// The case's report viewed on a tournament of user-defined flights and written as a PDF file:
// the text of each of its pages, and the texts that must stand on one page. Empty pages and the
// reason when no one report was shown.
struct Printout {
    QStringList pages;
    QStringList drawn;            // each page's text in the order it was drawn
    QList<QList<PdfLine>> lines;  // each page's lines, where they stand
    QString title;                // the preview's title
    int pieces = 0;  // the documents the body was laid out in
    QList<QStringList> together;
    QString failure;
};

Printout Print(Printed printed, bool inPieces = false, int members = 0)
{
    Printout out;
    std::optional<BodyInPieces> pieces;
    if (inPieces) pieces.emplace(6000);
    TestDatabase db;
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(kCup, QStringLiteral("Pines"), 2);
    db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 3"));
    out.together = Fill(db, printed, members);
    Context().Reset();
    Context() = RoundContext(db, kCup, 1, 2);
    Context().TypeOfFlights = 3;
    Context().LoadRoundSettings(1);
    MsgBoxRecorder boxes;
    ShownReports shown;
    frmReports w;
    if (!ShowActive(w)) {
        out.failure = QStringLiteral("the Reports window is not shown");
        return out;
    }
    View(w, printed);
    if (!boxes.empty() || shown.count() != 1) {
        out.failure = QStringLiteral("%1 reports shown, boxes: %2").arg(shown.count()).arg(boxes.texts().join('|'));
        return out;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    shown.last().writePdf(pdf);
    out.pages = pdfPages(pdf);
    out.drawn = pdfPages(pdf, true);
    out.lines = pdfPageLines(pdf);
    out.pieces = shown.last().bodyPieces();
    out.title = shown.last().title();
    return out;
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
        QTest::addColumn<bool>("inPieces");  // laid out in pieces of a few pages, as a long body is
        QTest::newRow("flight schedule, 150 flights of two") << Printed::FlightsOfTwo << "Flight Schedule - Round #1" << false;
        QTest::newRow("flight schedule, a long flight of two-line rows")
            << Printed::LongFlight << "Flight Schedule - Round #1" << false;
        QTest::newRow("team flight schedule") << Printed::TeamFlights << "Flight Schedule - Round #1" << false;
        QTest::newRow("tee schedule by pairing") << Printed::TeeSheetByPairing << "Tee Schedule - Round #1" << false;
        QTest::newRow("member list, detailed") << Printed::MembersDetailed << "Member List - Detailed" << false;
        QTest::newRow("member list, detailed, every field at its limit")
            << Printed::MembersAtTheirLimits << "Member List - Detailed" << false;
        QTest::newRow("members in the tournament, detailed, every field at its limit")
            << Printed::TournamentMembersAtTheirLimits << "Members in Club Cup - Detailed" << false;
        QTest::newRow("member list, detailed, in pieces")
            << Printed::MembersAtTheirLimits << "Member List - Detailed" << true;
        QTest::newRow("tee schedule by pairing, in pieces") << Printed::TeeSheetByPairing << "Tee Schedule - Round #1" << true;
        QTest::newRow("prize list") << Printed::PrizeList << "Prize List - Round #1" << false;
        QTest::newRow("member list, detailed, a block taller than a page")
            << Printed::MemberWithALongField << "Member List - Detailed" << false;
        QTest::newRow("member list, detailed, a block of two long fields")
            << Printed::MemberWithTwoLongFields << "Member List - Detailed" << false;
        QTest::newRow("member list, detailed, five blocks taller than a page, each followed by ten")
            << Printed::FiveMembersWithALongField << "Member List - Detailed" << false;
        QTest::newRow("member list, detailed, a block taller than a page, in pieces")
            << Printed::MemberWithALongField << "Member List - Detailed" << true;
        QTest::newRow("prize list, a prize longer than a page")
            << Printed::PrizeListWithALongPrize << "Prize List - Round #1" << false;
    }
    void everyPageHoldsWholeRows()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        QFETCH(Printed, printed);
        QFETCH(QString, named);
        QFETCH(bool, inPieces);
        const Printout printout = Print(printed, inPieces);
        QVERIFY2(printout.failure.isEmpty(), qPrintable(printout.failure));
        const QStringList& pages = printout.pages;
        const QList<QStringList>& together = printout.together;
        QVERIFY(pages.size() >= 4);
        if (inPieces) QVERIFY2(printout.pieces >= 3, qPrintable(QString::number(printout.pieces)));
        else QCOMPARE(printout.pieces, 1);
        QCOMPARE(printout.lines.size(), pages.size());
        for (int p = 0; p < pages.size(); ++p) {
            const QString where = QStringLiteral("page %1:\n%2").arg(p + 1).arg(pages.at(p));
            // The page's heading as drawn (a long cell's text runs close beside it).
            QVERIFY2(printout.drawn.value(p).contains(named), qPrintable(where));
            // No empty band at the head of a page or inside a row: only the foot of a page has room.
            const QString band = emptyBand(printout.lines.at(p), 40);
            QVERIFY2(band.isEmpty(), qPrintable(band + QStringLiteral(" on ") + where));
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

    // The line that closes a report (its count) is printed once, on the last page, below the
    // last row, whatever the template: after many groups, after rows kept together, after rows
    // of several lines.
    void closingLineEndsTheLastPage_data()
    {
        QTest::addColumn<Printed>("printed");
        QTest::addColumn<QString>("closing");
        QTest::newRow("tee schedule by pairing") << Printed::TeeSheetByPairing << "Golfers: 240";
        QTest::newRow("tee schedule by team") << Printed::TeeSheetByTeam << "Golfers: 240";
        QTest::newRow("tee schedule by name") << Printed::TeeSheetByName << "Golfers: 240";
        QTest::newRow("list of golfers") << Printed::GolferList << "Golfers: 240";
        QTest::newRow("flight schedule") << Printed::FlightsOfTwo << "Golfers: 300";
        QTest::newRow("team flight schedule") << Printed::TeamFlights << "Teams: 45  Golfers: 180";
        QTest::newRow("member list, detailed") << Printed::MembersAtTheirLimits << "Total members: 40";
        QTest::newRow("members in the tournament, detailed")
            << Printed::TournamentMembersAtTheirLimits << "Total members: 40";
        QTest::newRow("member list") << Printed::MemberList << "Total members: 300";
        QTest::newRow("prize list") << Printed::PrizeList << "Total prizes: 100";
    }
    void closingLineEndsTheLastPage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        QFETCH(Printed, printed);
        QFETCH(QString, closing);
        const Printout printout = Print(printed);
        QVERIFY2(printout.failure.isEmpty(), qPrintable(printout.failure));
        const QStringList& pages = printout.pages;
        QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
        const QString last = pages.last().simplified();
        const QString line = closing.simplified();
        for (int p = 0; p + 1 < pages.size(); ++p)
            QVERIFY2(!pages.at(p).simplified().contains(line), qPrintable(QStringLiteral("page %1:\n%2").arg(p + 1).arg(pages.at(p))));
        QVERIFY2(last.count(line) == 1, qPrintable(QStringLiteral("last page:\n") + pages.last()));
        const qsizetype at = last.indexOf(line);
        for (const QStringList& texts : printout.together)
            for (const QString& text : texts)
                QVERIFY2(last.lastIndexOf(text) < at, qPrintable(text + " after the closing line:\n" + pages.last()));
    }

    // The closing line of the member list never stands alone on the last page: with as many
    // members as fill the first two pages to their last row, and one fewer or more, the last
    // page holds the last members above it.
    void closingLineKeepsTheLastRows()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        static const QRegularExpression row(QStringLiteral("^\\s*Member \\d{3}"), QRegularExpression::MultilineOption);
        const Printout probe = Print(Printed::MemberList, false, 150);
        QVERIFY2(probe.failure.isEmpty(), qPrintable(probe.failure));
        QVERIFY(probe.pages.size() >= 3);
        const int full = int(probe.pages.at(0).count(row) + probe.pages.at(1).count(row));
        for (const int members : {full - 1, full, full + 1}) {
            const Printout printout = Print(Printed::MemberList, false, members);
            QVERIFY2(printout.failure.isEmpty(), qPrintable(printout.failure));
            const QString& last = printout.pages.last();
            const QString where = QStringLiteral("%1 members, last page:\n%2").arg(members).arg(last);
            QVERIFY2(last.contains(QStringLiteral("Total members: %1").arg(members)), qPrintable(where));
            QVERIFY2(last.contains(row), qPrintable(where));
            QVERIFY2(last.contains(QStringLiteral("Member %1").arg(members, 3, 10, QLatin1Char('0'))), qPrintable(where));
        }
    }
};

QUILLMERE_TEST(PrintedPagesTest)
#include "printedpages_test.moc"
