/*
 * Tests the member and prize report runners. Each test builds a throwaway database with
 * TestDatabase and calls RunMemberReport or RunPrizeReport with a tournament context at round 2.
 * It then checks the fields set on the Report, the boxes captured by MsgBoxRecorder and the
 * outputs captured by ShownReports. The recorders are constructed before the run and read after
 * it. Where the printed result matters, the shown output is written to a PDF and read back as text
 * through pdfPages or pdfPageLines. Those tests skip themselves when pdftotext cannot be found.
 */
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"
#include "recorders.h"
#include "reports/memberreports.h"
#include "scoredfixture.h"
#include "shell/tournamentcontext.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace quillmere;
using namespace quillmere::test;

// Registers both enums with Qt's meta-type system so QTest::addColumn and QFETCH can carry them in
// data rows; without these declarations the typed columns below would not compile.
Q_DECLARE_METATYPE(MemberSelect)
Q_DECLARE_METATYPE(MemberReportType)

namespace {

// The current tournament in most tests; its name is also written literally into the expected
// selection formulas, so both must change together.
const QString kCup = QStringLiteral("Club Cup");

// Inserts one tblMember row. Only the first two address entries are used, and QStringList::value
// gives a default-constructed string for an entry that is not there. Inactive is a QVariant so a
// caller can pass a null one and leave the flag unset.
void AddMember(const TestDatabase& db, const QString& name, const QVariant& index, const QVariant& inactive,
               const QStringList& address = {}, const QString& memberNumber = {}, const QString& email = {})
{
    // The bracketed column names are needed because the names contain a slash and a hyphen.
    db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive, MemberNumber, Address1, "
                           "Address2, [e-mail]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {name, index, inactive, memberNumber, address.value(0), address.value(1), email});
}

// Members Ann (active), Bob (not active) and Cal (active); "Club Cup" of two rounds is played
// by Ann, Bob and Dee, who is no member; Cal plays only in "Spring Open".
void Club(const TestDatabase& db)
{
    AddMember(db, QStringLiteral("Ann Archer"), 12.34, 0, {QStringLiteral("1 Elm St"), QStringLiteral("Oakdale")},
              QStringLiteral("A-17"), QStringLiteral("ann@example.org"));
    AddMember(db, QStringLiteral("Bob Baker"), 20.0, 1, {QStringLiteral("2 Oak Ave")});
    AddMember(db, QStringLiteral("Cal Carter"), 5.0, 0, {QStringLiteral("3 Pine Rd")});
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(kCup, QStringLiteral("Pines"), 2);
    db.addTournament(QStringLiteral("Spring Open"), QStringLiteral("Pines"), 1);
    // The third golfer is entered in the cup but has no tblMember row, so every tournament report
    // must leave that golfer out.
    for (const char* golfer : {"Ann Archer", "Bob Baker", "Dee Dunn"}) db.addGolfer(kCup, QString::fromLatin1(golfer), 2);
    db.addGolfer(QStringLiteral("Spring Open"), QStringLiteral("Cal Carter"));
}

// The current tournament at round 2: the member reports do not depend on the round.
TournamentContext CupContext(const TestDatabase& db)
{
    return SecondRoundContext(db, kCup);
}

// Position receives the award text. An empty winner is bound as a null QVariant, so the row has no
// winner at all rather than an empty name.
void AddPrize(const TestDatabase& db, const QString& tournament, int round, const QString& award,
              const QString& winner, const QString& prize, const QString& donor)
{
    db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, GolfersName, Prize, PrizeDonor) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {tournament, round, award, winner.isEmpty() ? QVariant() : QVariant(winner), prize, donor});
}

// The report as its PDF file reads, all pages in one text; empty when it cannot be read.
QString PdfText(const ReportOutput& out, const QString& name = QStringLiteral("report.pdf"))
{
    // QTemporaryDir deletes the folder and the PDF when the function returns, so the pages are
    // read before then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(name);
    out.writePdf(pdf);
    // Joining with a form feed lets one search span every page while keeping the page breaks in
    // the text.
    return pdfPages(pdf).join(QLatin1Char('\f'));
}

bool HavePdfText()
{
    // Looks up pdftotext on the executable search path; the PDF-reading tests call this first and
    // skip when it is absent.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The one label of a tournament's round 2 as its View shows it: the prize label of `lines` (award,
// winner, prize, donor), or the mailing label of the member of `lines` (name, four address lines).
// Nothing when no one report was shown.
std::optional<ReportOutput> ShowLabel(const QString& tournament, bool prize, const QStringList& lines)
{
    // A fresh database with one two-round tournament and a single prize row or member row, so the
    // report has exactly one label to print.
    TestDatabase db;
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(tournament, QStringLiteral("Pines"), 2);
    if (prize)
        AddPrize(db, tournament, 2, lines.at(0), lines.at(1), lines.at(2), lines.at(3));
    else
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, Address1, Address2, Address3, Address4) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {lines.at(0), lines.at(1), lines.at(2), lines.at(3), lines.at(4)});
    ShownReports shown;
    MsgBoxRecorder boxes;
    Report report;
    const TournamentContext ctx = SecondRoundContext(db, tournament);
    const bool ran = prize ? RunPrizeReport(ctx, 2, true, report)
                           : RunMemberReport(ctx, MemberSelect::All, MemberReportType::Labels, report);
    // Gives nothing when the run failed, showed other than one output, or raised any box; callers
    // reject that with QVERIFY(label).
    if (!ran || shown.count() != 1 || !boxes.empty()) return std::nullopt;
    return shown.last();
}

}  // namespace

// Qt Test runs each private slot as a test; a slot named with the _data suffix supplies the rows
// that the slot of the same name reads with QFETCH.
class MemberReportsTest : public QObject {
    Q_OBJECT
private slots:
    // "printed" must appear in this order, no name in "left" may appear, and notActive counts the
    // "Not Active" marks. For example, the "all" rows include the one inactive member, so the
    // detailed and list rows expect one mark while labels expect none. The tournament rows print
    // the two cup members, leave out the member who plays only the other tournament and the cup
    // golfer who is no member, and expect one mark for the inactive cup member.
    void memberReports_data()
    {
        QTest::addColumn<MemberSelect>("select");
        QTest::addColumn<MemberReportType>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("heading");  // "" for labels, which have no heading and no total
        QTest::addColumn<int>("notActive");

        // Short aliases keep each data row readable on one or two lines.
        const auto All = MemberSelect::All, Active = MemberSelect::Active, Cup = MemberSelect::InTournament;
        const auto D = MemberReportType::Detailed, L = MemberReportType::List, M = MemberReportType::Labels;
        const QStringList all{"Ann Archer", "Bob Baker", "Cal Carter"};
        const QStringList active{"Ann Archer", "Cal Carter"};
        const QStringList players{"Ann Archer", "Bob Baker"};
        // The exact selection formula text each runner is expected to set; the "all" rows expect
        // an empty formula.
        const QString activeFormula = QStringLiteral("{tblMember.Inactive} = False");
        const QString cupFormula = QStringLiteral("{qryMemberInTournament.TournamentName} = \"Club Cup\"");
        QTest::newRow("all, detailed") << All << D << "MemberListDetail.rpt" << "" << all << QStringList{"Dee Dunn"}
                                       << "Member List - Detailed" << 1;
        QTest::newRow("all, list") << All << L << "MemberList.rpt" << "" << all << QStringList{"Dee Dunn"} << "Member List"
                                   << 1;
        QTest::newRow("all, labels") << All << M << "MemberMailList.rpt" << "" << all << QStringList{"Dee Dunn"} << "" << 0;
        QTest::newRow("active, detailed") << Active << D << "MemberListDetail.rpt" << activeFormula << active
                                          << QStringList{"Bob Baker"} << "Member List - Detailed" << 0;
        QTest::newRow("active, list") << Active << L << "MemberList.rpt" << activeFormula << active
                                      << QStringList{"Bob Baker"} << "Member List" << 0;
        QTest::newRow("active, labels") << Active << M << "MemberMailList.rpt" << activeFormula << active
                                        << QStringList{"Bob Baker"} << "" << 0;
        QTest::newRow("tournament, detailed") << Cup << D << "TournamentMemberListDetail.rpt" << cupFormula << players
                                              << QStringList{"Cal Carter", "Dee Dunn"}
                                              << "Members in Club Cup - Detailed" << 1;
        QTest::newRow("tournament, list") << Cup << L << "TournamentMemberList.rpt" << cupFormula << players
                                          << QStringList{"Cal Carter", "Dee Dunn"} << "Members in Club Cup" << 1;
        QTest::newRow("tournament, labels") << Cup << M << "TournamentMemberMailList.rpt" << cupFormula << players
                                            << QStringList{"Cal Carter", "Dee Dunn"} << "" << 0;
    }

    // Each member report: its template, selection and no data file; the PDF prints the members
    // chosen by name with their details, the heading and the count.
    void memberReports()
    {
        if (!HavePdfText()) QSKIP("pdftotext is not installed");
        QFETCH(MemberSelect, select);
        QFETCH(MemberReportType, type);
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, left);
        QFETCH(QString, heading);
        QFETCH(int, notActive);
        TestDatabase db;
        Club(db);
        MsgBoxRecorder boxes;
        ShownReports shown;
        Report report;
        // A stale data file is set first so the later check shows that the member runner clears
        // it, not just that it was never set.
        report.DataFiles(0) = QStringLiteral("left by an earlier run");
        QVERIFY(RunMemberReport(CupContext(db), select, type, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(shown.count(), 1);
        // The template is looked up in the application folder by the file name the row expects.
        QCOMPARE(report.ReportFileName, db.appFolder() + file);
        QCOMPARE(report.SelectionFormula, formula);
        QCOMPARE(report.DataFiles(0), QString());
        QCOMPARE(report.SortFields(0), QString());

        const QString text = PdfText(shown.last());
        // Starting at -1 lets the first name sit at index 0. Each later name must be found further
        // on, and a missing name (index -1) also fails the check.
        int at = -1;
        for (const QString& name : printed) {
            const int found = text.indexOf(name);
            QVERIFY2(found > at, qPrintable(name + QStringLiteral(" in name order:\n") + text));
            at = found;
        }
        for (const QString& name : left) QVERIFY2(!text.contains(name), qPrintable(name));
        // The detailed report and the labels both print the address, and that is checked here; the
        // list is not checked for it.
        if (type != MemberReportType::List)
            QVERIFY(text.contains(QStringLiteral("1 Elm St")) && text.contains(QStringLiteral("Oakdale")));
        if (type != MemberReportType::Labels) {
            QVERIFY2(text.contains(heading), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("A-17")) && text.contains(QStringLiteral("ann@example.org")));
            // The handicap 12.34 must print rounded to one decimal: 12.3 is present and the full
            // value is not.
            QVERIFY(text.contains(QStringLiteral("12.3")) && !text.contains(QStringLiteral("12.34")));
            // The total equals the number of printed names, e.g. 3 for the "all" rows and 2 for
            // the active and tournament rows.
            QVERIFY(text.contains(QStringLiteral("Total members: %1").arg(printed.size())));
        }
        QCOMPARE(text.count(QStringLiteral("Not Active")), notActive);
    }

    // With members false every member row is deleted. With members true every member is marked
    // inactive and the cup loses all its golfers. So "members who play only another tournament"
    // leaves one member, who plays only the other tournament, and finds nobody in the cup.
    void nothingToPrint_data()
    {
        QTest::addColumn<MemberSelect>("select");
        QTest::addColumn<bool>("members");  // the club's members are in the database
        QTest::addColumn<QString>("message");
        QTest::newRow("no member") << MemberSelect::All << false << "There are no members in the member database.";
        QTest::newRow("only members not active") << MemberSelect::Active << true
                                                 << "There are no active members in the member database.";
        QTest::newRow("golfers who are no members")
            << MemberSelect::InTournament << false << "There are no members in the current tournament.";
        QTest::newRow("members who play only another tournament")
            << MemberSelect::InTournament << true << "There are no members in the current tournament.";
    }

    // No member to include: the reason, with the information icon, and no report.
    void nothingToPrint()
    {
        QFETCH(MemberSelect, select);
        QFETCH(bool, members);
        QFETCH(QString, message);
        TestDatabase db;
        Club(db);
        if (members) {
            // Player and score rows of the cup are both removed, leaving the cup without any
            // golfer.
            db.exec(QStringLiteral("UPDATE tblMember SET Inactive = 1"));
            db.exec(QStringLiteral("DELETE FROM tblPlayer WHERE TournamentName = ?"), {kCup});
            db.exec(QStringLiteral("DELETE FROM tblRoundScores WHERE TournamentName = ?"), {kCup});
        } else {
            db.exec(QStringLiteral("DELETE FROM tblMember"));
        }
        MsgBoxRecorder boxes;
        ShownReports shown;
        Report report;
        // The refusal must come before any output: false from the runner, nothing shown, and
        // exactly the one expected message.
        QVERIFY(!RunMemberReport(CupContext(db), select, MemberReportType::Detailed, report));
        QVERIFY(shown.empty());
        QCOMPARE(boxes.texts(), QStringList{message});
        // Every select case shows the same information icon and the "Member List" title; only the
        // text differs.
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(boxes.last().title, QStringLiteral("Member List"));
    }

    // A member marked neither active nor not active counts as active in the check and the report.
    void emptyInactiveCountsAsActive()
    {
        TestDatabase db;
        // Inactive is left null, and no other member exists, so the report can only pass if a null
        // flag counts as active.
        AddMember(db, QStringLiteral("Eve Early"), 3.0, QVariant(), {QStringLiteral("5 Ash Ct")});
        ShownReports shown;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(RunMemberReport(CupContext(db), MemberSelect::Active, MemberReportType::List, report));
        // Reads the output's own text, so this test needs no PDF and no pdftotext.
        QVERIFY(shown.last().text().contains(QStringLiteral("Eve Early")));
        QVERIFY(boxes.empty());
    }

    void prizeReports_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::newRow("list") << false;
        QTest::newRow("labels") << true;
    }

    // The prize lines of the round shown, in the order entered, a line without a winner too;
    // the other round's and the other tournament's lines are left out.
    void prizeReports()
    {
        if (!HavePdfText()) QSKIP("pdftotext is not installed");
        QFETCH(bool, labels);
        TestDatabase db;
        Club(db);
        AddPrize(db, kCup, 1, QStringLiteral("Low Gross"), QStringLiteral("Ann Archer"), QStringLiteral("Trophy"),
                 QStringLiteral("Pro Shop"));
        AddPrize(db, kCup, 2, QStringLiteral("Longest Drive"), QStringLiteral("Bob Baker"), QStringLiteral("Sleeve of balls"),
                 QStringLiteral("Ace Golf"));
        // A line with no winner and no donor must still print and be counted.
        AddPrize(db, kCup, 2, QStringLiteral("Closest to Pin"), {}, QStringLiteral("Cap"), {});
        // Same round number but another tournament, so only the tournament clause of the formula
        // keeps it out.
        AddPrize(db, QStringLiteral("Spring Open"), 2, QStringLiteral("Low Net"), QStringLiteral("Cal Carter"),
                 QStringLiteral("Umbrella"), {});
        MsgBoxRecorder boxes;
        ShownReports shown;
        Report report;
        QVERIFY(RunPrizeReport(CupContext(db), 2, labels, report));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(report.ReportFileName, db.appFolder() + (labels ? "PrizeLabel.rpt" : "PrizeList.rpt"));
        // Unlike the member reports, which clear the data file, a prize report points its data
        // file at the test database.
        QCOMPARE(report.DataFiles(0), db.databasePath());
        QCOMPARE(report.SelectionFormula,
                 QStringLiteral("{tblPrizes.TournamentName} = \"Club Cup\" and {tblPrizes.RoundNumber} = 2"));

        const QString text = PdfText(shown.last());
        for (const char* printed : {"Longest Drive", "Bob Baker", "Sleeve of balls", "Ace Golf", "Closest to Pin", "Cap"})
            QVERIFY2(text.contains(QString::fromLatin1(printed)), printed);
        // Entry order, not alphabetical order: "Longest Drive" was entered first, although it
        // sorts after "Closest to Pin".
        QVERIFY(text.indexOf(QStringLiteral("Longest Drive")) < text.indexOf(QStringLiteral("Closest to Pin")));
        for (const char* left : {"Low Gross", "Trophy", "Low Net", "Umbrella"})
            QVERIFY2(!text.contains(QString::fromLatin1(left)), left);
        QVERIFY(text.contains(kCup));
        if (!labels) {
            QVERIFY(text.contains(QStringLiteral("Prize List - Round 2")));
            for (const char* heading : {"Award For", "Name", "Prize Awarded", "Prize Donated By"})
                QVERIFY2(text.contains(QString::fromLatin1(heading)), heading);
            // Two lines: the cup's two round 2 prizes, including the one without a winner.
            QVERIFY(text.contains(QStringLiteral("Total prizes: 2")));
        }
    }

    // A round without prize lines is refused although another round has some.
    void roundWithoutPrizes()
    {
        TestDatabase db;
        Club(db);
        // The only prize line is in round 1, while the run below asks for round 2.
        AddPrize(db, kCup, 1, QStringLiteral("Low Gross"), {}, {}, {});
        MsgBoxRecorder boxes;
        ShownReports shown;
        Report report;
        QVERIFY(!RunPrizeReport(CupContext(db), 2, false, report));
        QVERIFY(shown.empty());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("You must enter the prize winners.")});
        // The missing-prize refusal uses the exclamation icon, unlike the information icon of the
        // member refusals.
        QCOMPARE(boxes.last().style, Msg::Exclamation);
        QCOMPARE(boxes.last().title, QStringLiteral("Prize List"));
    }

    void labelSheets_data()
    {
        QTest::addColumn<bool>("prizes");
        QTest::newRow("member mailing labels") << false;
        QTest::newRow("prize labels") << true;
    }

    // 31 labels: 30 on the first sheet, three across and ten down, the 31st on a second sheet.
    void labelSheets()
    {
        if (!HavePdfText()) QSKIP("pdftotext is not installed");
        QFETCH(bool, prizes);
        TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(kCup, QStringLiteral("Pines"), 2);
        // Zero-padding gives "Label 01" to "Label 31", so name order matches creation order and
        // every label's text has the same fixed shape for the row comparisons below.
        for (int i = 1; i <= 31; ++i) {
            const QString name = QStringLiteral("Label %1").arg(i, 2, 10, QLatin1Char('0'));
            if (prizes) AddPrize(db, kCup, 2, name, QStringLiteral("Winner"), QStringLiteral("Prize"), {});
            else AddMember(db, name, 10.0, 0, {QStringLiteral("%1 Main St").arg(i)});
        }
        ShownReports shown;
        MsgBoxRecorder boxes;
        Report report;
        QVERIFY(prizes ? RunPrizeReport(CupContext(db), 2, true, report)
                       : RunMemberReport(CupContext(db), MemberSelect::All, MemberReportType::Labels, report));
        QCOMPARE(shown.last().pageCount(), 2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        shown.last().writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        // 31 labels split as 30 on the first sheet and 1 on the second.
        QCOMPARE(pages.at(0).count(QStringLiteral("Label ")), 30);
        QCOMPARE(pages.at(1).count(QStringLiteral("Label ")), 1);
        // Keeps only the text lines of the first page that hold label names; ten such lines of
        // three show the sheet's three-across, ten-down layout.
        const QStringList rows = pages.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("Label "));
        QCOMPARE(rows.size(), 10);
        // The first row holding 01, 02 and 03 shows that labels fill across before down.
        QCOMPARE(rows.first().simplified(), QStringLiteral("Label 01 Label 02 Label 03"));
        QCOMPARE(rows.last().simplified(), QStringLiteral("Label 28 Label 29 Label 30"));
        // The 30th member's address line is on the first sheet, so mailing labels carry the
        // address under the name.
        if (!prizes) QVERIFY(pages.at(0).contains(QStringLiteral("30 Main St")));
    }

    void labelsHoldEveryLine_data()
    {
        QTest::addColumn<bool>("prizes");
        QTest::addColumn<QStringList>("lines");  // the label's lines: the name and address, or the prize line
        QTest::addColumn<bool>("cut");           // too long for any label: cut short, and marked so
        // The member rows give a name and four address lines of 32 characters; the test itself
        // asserts that length.
        QTest::newRow("member, four address lines of 32 characters")
            << false
            << QStringList{"Montgomery-Smythe Wm", "FLAT 12 WOODMANSTERNE MEWS WEST1", "145 MALDEN ROAD WORCESTER PARK 2",
                           "MOTSPUR PARK NEW MALDEN SURREY 3", "KT4 8WW UNITED KINGDOM MW WWMW 4"}
            << false;
        QTest::newRow("member, four address lines of the widest capitals")
            << false
            << QStringList{"WWWWWWWWW MMMMMMMMMMMM", "WWWWWWW MMMMMMM WWWWWWW MMMMMMM1", "WWWWWWW MMMMMMM WWWWWWW MMMMMMM2",
                           "WWWWWWW MMMMMMM WWWWWWW MMMMMMM3", "WWWWWWW MMMMMMM WWWWWWW MMMMMMM4"}
            << false;
        // The prize text is 8 repeats of a four-word phrase plus four more words, 36 in all. The
        // fifth entry is the tournament line the label is expected to print; ShowLabel does not
        // store it.
        QTest::newRow("prize of 36 words")
            << true
            << QStringList{"Nearest the Pin on the 17th", "Christopher Montgomery",
                           QStringLiteral("a cut crystal decanter ").repeated(8).trimmed() + " and a dozen balls",
                           "Fairway Holdings and Partners Ltd", "Club Cup - Round 2"}
            << false;
        // 899 repeats plus "end" make 900 words, the one row expected to be cut.
        QTest::newRow("prize of 900 words")
            << true
            << QStringList{"Nearest the Pin on the 17th", "Christopher Montgomery", QStringLiteral("golf ").repeated(899) + "end",
                           "Fairway Holdings and Partners Ltd", "Club Cup - Round 2"}
            << true;
    }

    // Every line of a label prints: the name and four address lines of 32 characters, the prize
    // with its winner, donor and tournament, in a smaller font or with the lines joined where
    // they need it. A text too long for any label is cut short with a mark on the label, and its
    // other lines still print.
    void labelsHoldEveryLine()
    {
        if (!HavePdfText()) QSKIP("pdftotext is not installed");
        QFETCH(bool, prizes);
        QFETCH(QStringList, lines);
        QFETCH(bool, cut);
        if (!prizes)
            for (int i = 1; i < lines.size(); ++i) QCOMPARE(lines.at(i).size(), 32);
        const std::optional<ReportOutput> label = ShowLabel(kCup, prizes, lines);
        QVERIFY(label);
        // The output reports how many labels it had to cut; only the 900-word row expects one.
        QCOMPARE(label->cutLabels(), cut ? 1 : 0);
        const QString text = PdfText(*label).simplified();
        for (int i = 0; i < lines.size(); ++i) {
            // Index 2 is the prize text, which is cut in that row; every other line must still
            // print whole.
            if (cut && i == 2) continue;
            QVERIFY2(text.contains(lines.at(i)), qPrintable(lines.at(i) + QStringLiteral(" is not on the label: ") + text));
        }
        QCOMPARE(text.contains(QStringLiteral("(cut)")), cut);
        // The start of the cut text must still print before the mark.
        if (cut) QVERIFY2(text.contains(QStringLiteral("golf golf golf")), qPrintable(text));
    }

    void labelLinesRunOn_data()
    {
        QTest::addColumn<bool>("prizes");
        QTest::addColumn<QStringList>("lines");  // the award, winner, prize and donor, or the name and address
        QTest::addColumn<bool>("cut");
        // Builds n distinct words tagged with n and their position, e.g. words(20) gives
        // "PZ20x0001" to "PZ20x0020", so any cut can be checked word by word.
        const auto words = [](int n) {
            QStringList words;
            for (int k = 1; k <= n; ++k)
                words << QStringLiteral("PZ%1x%2").arg(n, 2, 10, QLatin1Char('0')).arg(k, 4, 10, QLatin1Char('0'));
            return words.join(QLatin1Char(' '));
        };
        const QString wide = QStringLiteral("WWWWWWW MMMMMMM ").repeated(2);
        QTest::newRow("mailing label, four address lines of the widest capitals")
            << false << QStringList{"WWWWWWWWW MMMMMMMMMMMM", wide + "1", wide + "2", wide + "3", wide + "4"} << false;
        // The empty winner is stored as null and prints nothing; the test drops it from the
        // expected parts as well.
        QTest::newRow("prize of 20 words, no winner yet") << true << QStringList{"PLACE 2", "", words(20), "DONOR 2"} << true;
        QTest::newRow("prize of 60 words") << true << QStringList{"PLACE 6", "Christopher Montgomery", words(60), "DONOR 6"}
                                           << true;
        QStringList equal;
        // Five lines of equal length (three 16-character blocks plus a digit) give the cut no
        // single longest line to choose. The test still requires exactly one cut, with the first
        // line whole.
        for (int k = 0; k < 5; ++k) equal << QStringLiteral("WWWWWWW MMMMMMM ").repeated(3) + QString::number(k);
        QTest::newRow("mailing label of five long equal lines") << false << equal << true;
    }

    // Where a label's lines are joined, its first line (the place, the addressee) stands alone and
    // the others run on, each after a comma. A label too long even so is cut with its lines
    // joined, as little as it must be: its longest line is cut short with the mark and every
    // other line prints whole, its first line above all; the label is filled to its foot.
    void labelLinesRunOn()
    {
        if (!HavePdfText()) QSKIP("pdftotext is not installed");
        QFETCH(bool, prizes);
        QFETCH(QStringList, lines);
        QFETCH(bool, cut);
        // A long tournament name makes the tournament line on a prize label long as well.
        const QString cup = QStringLiteral("The Long Annual Invitational Tournament of the Oakdale Golf and Country Club");
        const std::optional<ReportOutput> label = ShowLabel(cup, prizes, lines);
        QVERIFY(label);
        QCOMPARE(label->cutLabels(), cut ? 1 : 0);
        // A prize label ends with the tournament and round line, so it is expected as the last
        // part.
        if (prizes) lines << cup + QStringLiteral(" - Round 2");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        label->writePdf(pdf);
        // Reads the first page's text lines with their positions; at least two are needed for the
        // spacing checks below.
        const QList<PdfLine> printed = pdfPageLines(pdf).value(0);
        QVERIFY(printed.size() >= 2);
        QStringList texts;
        for (const PdfLine& line : printed) texts << line.text;
        const QString text = texts.join(QLatin1Char(' ')).simplified();
        const QString where = QStringLiteral("the label reads: ") + text;

        // The first line, followed by a space, must open the joined text on its own, with no comma
        // after it.
        const QString first = lines.takeFirst() + QLatin1Char(' ');
        QVERIFY2(text.startsWith(first), qPrintable(where));
        lines.removeAll(QString());  // an empty line prints nothing
        // The rest splits on comma-space, so the count only matches when no line's own text
        // contains that separator, which the data avoids.
        const QStringList parts = text.mid(first.size()).split(QStringLiteral(", "));
        QCOMPARE(parts.size(), lines.size());
        // The cut mark is an ellipsis followed by " (cut)".
        const QString mark = QStringLiteral("\u2026 (cut)");
        int cuts = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (parts.at(i) == lines.at(i)) continue;
            // Cut between words, the mark after the last word kept.
            QVERIFY2(parts.at(i).endsWith(mark), qPrintable(where));
            const QString kept = parts.at(i).chopped(mark.size());
            // A trailing space is added on both sides so only a whole-word prefix passes. For
            // example, "PZ20x0001 PZ20x0002" kept from "PZ20x0001 PZ20x0002 PZ20x0003" passes,
            // while "PZ20x0001 PZ20x" fails.
            QVERIFY2(kept.isEmpty() || (lines.at(i) + QLatin1Char(' ')).startsWith(kept + QLatin1Char(' ')), qPrintable(where));
            ++cuts;
        }
        QCOMPARE(cuts, cut ? 1 : 0);
        if (!cut) return;
        // As little as it must be: below the last line, no room for another (the label's text
        // stands as far inside its foot as inside its top).
        const LabelSheet sheet;
        // The pitch is the smallest gap between line tops. Starting from the full span keeps the
        // minimum correct, and the size check above guarantees at least one gap.
        double pitch = printed.last().top - printed.first().top;
        for (int i = 1; i < printed.size(); ++i) pitch = std::min(pitch, printed.at(i).top - printed.at(i - 1).top);
        // The sheet's top and height are in inches and become points by times 72. inside is the
        // margin between the label's top and its first line.
        const double inside = printed.first().top - sheet.top * 72;
        const double room = (sheet.top + sheet.height) * 72 - inside - printed.last().bottom;
        // room is what is left below the last line once the same margin is kept at the foot. For
        // example, a foot at 108, a margin of 4 and a last bottom at 95 leave 9, which passes with
        // a pitch of 12, since no further line fits.
        QVERIFY2(room < pitch, qPrintable(where + QStringLiteral(", with room for %1 more lines").arg(room / pitch)));
    }

    void missingTemplate_data()
    {
        QTest::addColumn<bool>("prizes");
        QTest::addColumn<QString>("file");
        QTest::newRow("member list") << false << "MemberList.rpt";
        QTest::newRow("prize list") << true << "PrizeList.rpt";
    }

    // A template missing from the application folder: the unexpected-error box, no report.
    void missingTemplate()
    {
        QFETCH(bool, prizes);
        QFETCH(QString, file);
        TestDatabase db;
        Club(db);
        // One prize line for round 2 gets the prize run past its no-prize refusal, so the failure
        // here can only come from the template.
        AddPrize(db, kCup, 2, QStringLiteral("Low Gross"), {}, {}, {});
        // remove succeeds only if the file existed, so this also checks that the test database
        // placed the template in the application folder.
        QVERIFY(QFile::remove(db.appFolder() + file));
        MsgBoxRecorder boxes;
        ShownReports shown;
        Report report;
        QVERIFY(!(prizes ? RunPrizeReport(CupContext(db), 2, false, report)
                         : RunMemberReport(CupContext(db), MemberSelect::All, MemberReportType::List, report)));
        QVERIFY(shown.empty());
        // Exactly one box, whose text starts with "Unexpected error: " and names the missing file,
        // with the critical icon and the title asserted below.
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith(QStringLiteral("Unexpected error: ")), qPrintable(boxes.last().text));
        QVERIFY(boxes.last().text.contains(file));
        QCOMPARE(boxes.last().style, Msg::Critical);
        QCOMPARE(boxes.last().title, QStringLiteral("Tee Schedule"));
    }
};

QUILLMERE_TEST(MemberReportsTest)

#include "memberreports_test.moc"
