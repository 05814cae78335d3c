/*
 * Tests that run reports from templates against a scratch database and check what they print. Each
 * test fills a test::TestDatabase through the helpers in the anonymous namespace and points a
 * Report control at a template. It then sets the selection formula, sort field, group condition or
 * data files and runs the control through shown_. Some tests instead call RenderReport or build a
 * ReportOutput directly. Results are checked as printed lines, HTML, page counts or the text of a
 * written PDF. Tests that read PDF pages skip unless a pdftotext executable is found.
 */
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/report/reportengine.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace quillmere;
using quillmere::test::lines;
using quillmere::test::pdfPages;

namespace {

// Joins the compile-time QUILLMERE_TEST_DIR, the templates subfolder and the Latin-1 name. Whether
// the file exists is not checked, which lets the missing-template row pass a name that is not
// there.
QString templatePath(const char* name)
{
    return QStringLiteral(QUILLMERE_TEST_DIR "/report/templates/") + QString::fromLatin1(name);
}

// The first "|"-separated piece of every line of a report's text.
QStringList firstPieces(const ReportOutput& out)
{
    // SkipEmptyParts drops blank lines, so a trailing newline adds no empty name. A line without
    // any "|" yields the whole line as its first piece.
    QStringList names;
    for (const QString& line : out.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char('|'), 0, 0);
    return names;
}

void addMember(const test::TestDatabase& db, const QString& name, const QVariant& index, const QVariant& inactive,
               const QVariant& address)
{
    // The four values bind to the placeholders in order, and a null QVariant stores NULL. The
    // handicap column is bracketed because its name holds a slash.
    db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive, Address1) VALUES (?, ?, ?, ?)"),
            {name, index, inactive, address});
}

// Six members chosen for edge cases. They cover mixed case, an apostrophe, embedded double quotes,
// and an address with <, > and &. "Joe" and "Big" are pieces of the quoted name, so a loose match
// would catch them. Inactive is NULL for Smith. Address is NULL for bob and Big and '' for
// O'Brien.
void addMembers(const test::TestDatabase& db)
{
    addMember(db, QStringLiteral("Alice Archer"), 5.2, 0, QStringLiteral("1 Elm St"));
    addMember(db, QStringLiteral("bob baker"), 12.0, 1, QVariant());
    addMember(db, QStringLiteral("O'Brien"), 18.4, 0, QStringLiteral(""));
    addMember(db, QStringLiteral("Joe \"Big\" Smith"), 22.0, QVariant(), QStringLiteral("2 Oak <Ave> & Co"));
    addMember(db, QStringLiteral("Joe"), 10.0, 0, QStringLiteral("3 Pine"));
    addMember(db, QStringLiteral("Big"), 11.0, 0, QVariant());
}

// Prize lines of two rounds, positions out of name order.
void addPrizes(const test::TestDatabase& db)
{
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Pines"), 2);
    // Each entry is round, position (as text) and name. Round 1 in position order is Zed, Amy,
    // Mia, which differs from name order Amy, Mia, Zed, so a changed sort shows in the output.
    const QVariantList prizes[] = {{1, "1", "Zed"}, {1, "2", "Amy"}, {1, "3", "Mia"}, {2, "1", "Bob"}, {2, "2", "Cat"}};
    for (const QVariantList& p : prizes)
        db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, GolfersName) "
                               "VALUES ('Club Cup', ?, ?, ?)"),
                p);
}

// Two rounds of cards: Adams 80 + 82 (pairing 3), Baker 75 + 79 (pairing 1), Cole 85 + 86 (pairing 2).
void addCards(const test::TestDatabase& db)
{
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Pines"), 2);
    const struct {
        const char* name;
        int r1, r2, pairing;
    } cards[] = {{"Adams", 80, 82, 3}, {"Baker", 75, 79, 1}, {"Cole", 85, 86, 2}};
    // The UPDATEs rely on addGolfer having left one tblRoundScores row per round for the golfer.
    // With no such row the UPDATE changes nothing. Totals follow: Baker 75+79=154, Adams
    // 80+82=162, Cole 85+86=171.
    for (const auto& c : cards) {
        db.addGolfer(QStringLiteral("Club Cup"), QString::fromLatin1(c.name), 2);
        // One statement serves both rounds. Its parameters are gross, pairing, golfer name and
        // round number, in placeholder order.
        const QString update = QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = ?, Foursome = ? "
                                              "WHERE TournamentName = 'Club Cup' AND GolfersName = ? AND RoundNumber = ?");
        db.exec(update, {c.r1, c.pairing, QString::fromLatin1(c.name), 1});
        db.exec(update, {c.r2, c.pairing, QString::fromLatin1(c.name), 2});
    }
}

}  // namespace

// Report runs through the report control: selection, sort and group settings, groups and
// sums, subreports, label sheets and the printed pages.
class ReportRunTest : public QObject {
    Q_OBJECT

    std::optional<test::ShownReports> shown_;

    // Delegates to shown_, so it may only be called between init and cleanup, while the optional
    // holds a value.
    ReportOutput runOnce(Report& report) { return shown_->run(report); }

private slots:
    // Qt Test calls init before and cleanup after each test function. Each test therefore starts
    // with an empty ShownReports, and shown_->empty() sees only that test's runs.
    void init() { shown_.emplace(); }
    void cleanup() { shown_.reset(); }

    void selectsExactlyTheMatchingRows_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("expected");
        // The prefix ends in "= ". The case-insensitive ordering row cuts those two characters off
        // to put "<" in their place.
        const QString name = QStringLiteral("{tblMember.GolfersName} = ");
        // An empty formula selects all six. The expected list is case-insensitive name order, with
        // "bob baker" between "Big" and "Joe".
        QTest::newRow("everything") << QString()
                                    << QStringList{"Alice Archer", "Big", "bob baker", "Joe", "Joe \"Big\" Smith", "O'Brien"};
        QTest::newRow("name without regard to case") << name + FormulaText("BOB BAKER") << QStringList{"bob baker"};
        QTest::newRow("name with an apostrophe") << name + "\"O'Brien\"" << QStringList{"O'Brien"};
        QTest::newRow("name with double quotes, only itself")
            << name + FormulaText("Joe \"Big\" Smith") << QStringList{"Joe \"Big\" Smith"};
        // Both injection rows must select nothing, and the test body then checks that tblMember
        // still holds all six rows.
        QTest::newRow("a quote cannot widen the selection")
            << name + FormulaText("x\" or 1=1 --") << QStringList{};
        QTest::newRow("SQL in a name is only a name")
            << name + FormulaText("Robert'); DROP TABLE tblMember;--") << QStringList{};
        // Greater than 11 keeps bob 12.0, O'Brien 18.4 and Smith 22.0. Big's 11.0 is not strictly
        // greater. The expected list is in name order, not handicap order.
        QTest::newRow("number") << "{tblMember.Handicap/Index} > 11"
                                << QStringList{"bob baker", "Joe \"Big\" Smith", "O'Brien"};
        QTest::newRow("texts ordered without regard to case") << name.left(name.size() - 2) + "< \"c\""
                                                              << QStringList{"Alice Archer", "Big", "bob baker"};
        // Everyone except bob (Inactive 1) is selected. Smith's NULL Inactive is treated as False.
        QTest::newRow("False, an empty flag counts as False")
            << "{tblMember.Inactive} = False"
            << QStringList{"Alice Archer", "Big", "Joe", "Joe \"Big\" Smith", "O'Brien"};
        QTest::newRow("True") << "{tblMember.Inactive} = True" << QStringList{"bob baker"};
        // bob and Big have a NULL address and O'Brien has ''. All three count as the empty text.
        QTest::newRow("empty text matches NULL and ''") << "{tblMember.Address1} = ''"
                                                        << QStringList{"Big", "bob baker", "O'Brien"};
        QTest::newRow("not the empty text") << "{tblMember.Address1} <> ''"
                                            << QStringList{"Alice Archer", "Joe", "Joe \"Big\" Smith"};
        // Against "2", "1 Elm St" is smaller, so the comparison fails and Alice is kept. "3 Pine"
        // and "2 Oak <Ave> & Co" are greater and are dropped. The NULL and '' addresses of Big,
        // bob and O'Brien fail the comparison and are kept.
        QTest::newRow("not: where the comparison fails, an empty field included")
            << "not {tblMember.Address1} > \"2\"" << QStringList{"Alice Archer", "Big", "bob baker", "O'Brien"};
        // Alice (5.2, "1 Elm St") and Joe (10.0, "3 Pine") pass all three tests. Big fails on its
        // NULL address, O'Brien and Smith fail on index, and bob fails on Inactive.
        QTest::newRow("three joined by and / AND")
            << "{tblMember.Inactive} = False and {tblMember.Handicap/Index} < 12 AND {tblMember.Address1} <> ''"
            << QStringList{"Alice Archer", "Joe"};
    }

    void selectsExactlyTheMatchingRows()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, expected);
        test::TestDatabase db;
        addMembers(db);
        Report report;
        report.ReportFileName = templatePath("members.rpt");
        report.SelectionFormula = formula;
        QCOMPARE(firstPieces(runOnce(report)), expected);
        // The table must still hold six rows after every row, showing that no selection text ran
        // as SQL.
        QCOMPARE(db.count(QStringLiteral("tblMember")), 6);
    }

    void printsValuesAsText()
    {
        test::TestDatabase db;
        addMembers(db);
        Report report;
        report.ReportFileName = templatePath("members.rpt");
        report.SelectionFormula = QStringLiteral("{tblMember.GolfersName} = ") + FormulaText("Joe \"Big\" Smith");
        const ReportOutput out = runOnce(report);
        // The text output keeps the raw characters and prints the index as 22.0. The HTML output
        // must escape <, > and & in the address.
        QCOMPARE(lines(out), QStringList{"Joe \"Big\" Smith|22.0|2 Oak <Ave> & Co"});
        QVERIFY(out.html().contains(QStringLiteral("2 Oak &lt;Ave&gt; &amp; Co")));
    }

    void refusesWhatItCannotRun_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        const QString members = templatePath("members.rpt");
        // A bare word such as Joe is not a quoted value, so the formula cannot be read.
        QTest::newRow("unreadable formula") << members << "{tblMember.GolfersName} = Joe" << "" << ""
                                            << "cannot be read";
        QTest::newRow("name spliced with a raw quote") << members << "{tblMember.GolfersName} = \"Joe \"Big\" Smith\""
                                                       << "" << "" << "cannot be read";
        QTest::newRow("unknown field") << members << "{tblMember.Nickname} = \"x\"" << "" << ""
                                       << "\"Nickname\", which tblMember does not have";
        // The whole text between the braces, quotes and SQL included, is treated as one field name
        // and echoed in the message.
        QTest::newRow("a field name holding SQL is only an unknown name")
            << members << "{tblMember.GolfersName\" = '' OR \"1} = 'x'" << "" << ""
            << "\"GolfersName\" = '' OR \"1\", which tblMember does not have";
        QTest::newRow("a sort name holding SQL is only an unknown name")
            << members << "" << "+{tblMember.GolfersName; DROP TABLE tblMember}" << ""
            << "\"GolfersName; DROP TABLE tblMember\", which tblMember does not have";
        QTest::newRow("another source") << members << "{qryRounds.RoundNumber} = 1" << "" << ""
                                        << "reads its records from tblMember";
        QTest::newRow("sort without + or -") << members << "" << "{tblMember.GolfersName}" << ""
                                             << "sort field";
        QTest::newRow("sort on another source") << members << "" << "+{tblPrizes.GolfersName}" << ""
                                                << "reads its records from tblMember";
        // Only GROUP1 is accepted. A GROUP2 condition is refused with the same message as an
        // unsupported change kind.
        QTest::newRow("group 2") << members << "" << "" << "GROUP2;{tblMember.GolfersName};ANYCHANGE;A"
                                 << "group condition";
        QTest::newRow("group on a change kind not offered")
            << members << "" << "" << "GROUP1;{tblMember.GolfersName};DAILY;A" << "group condition";
        QTest::newRow("group on an unknown field") << members << "" << "" << "GROUP1;{tblMember.Club};ANYCHANGE;A"
                                                   << "\"Club\"";
        // The name is not among the templates, so opening it fails.
        QTest::newRow("missing template") << templatePath("NetInd.rpt") << "" << "" << ""
                                          << "\"NetInd.rpt\" cannot be opened";
    }

    void refusesWhatItCannotRun()
    {
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QString, sort);
        QFETCH(QString, group);
        QFETCH(QString, message);
        test::TestDatabase db;
        addMembers(db);
        Report report;
        report.ReportFileName = file;
        report.SelectionFormula = formula;
        // Empty strings are stored here too, so a row that sets only the formula runs with no sort
        // or group override.
        report.SortFields(0) = sort;
        report.GroupCondition(0) = group;
        try {
            // Assigning Action = 1 starts the run. The ReportError is expected to come from this
            // assignment, so QFAIL is reached only if it does not throw.
            report.Action = 1;
            QFAIL("the run must fail");
        } catch (const ReportError& e) {
            QVERIFY2(e.text().contains(message), qPrintable(e.text()));
        }
        // A refused run must leave no output among the shown reports.
        QVERIFY(shown_->empty());
    }

    // Each template is header lines (source, sort, group, format, subreport) followed by a
    // [report] band. The expected message for the format row is the lowercase "winnings", so that
    // row passes only when the error names the field in that form.
    void refusesBrokenTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("source not in the database") << "source: qryNothing\n[report]\nx\n"
                                                    << "\"qryNothing\", which the database does not hold";
        QTest::newRow("unclosed section") << "source: tblMember\n[report]\n{{#Rows}}x\n" << "[report] band";
        QTest::newRow("sort on an unknown field") << "source: tblMember\nsort: Nickname\n[report]\nx\n"
                                                  << "\"Nickname\"";
        QTest::newRow("group order on an unknown field")
            << "source: tblMember\ngroup: GolfersName by sum(Score)\n[report]\nx\n" << "\"Score\"";
        QTest::newRow("format of an unknown field") << "source: tblMember\nformat: Winnings money\n[report]\nx\n"
                                                   << "\"winnings\"";
        QTest::newRow("subreport link on an unknown field")
            << "source: tblMember\nsubreport: S from tblPrizes link Nickname=GolfersName\n[report]\nx\n"
            << "\"Nickname\"";
    }

    void refusesBrokenTemplates()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        test::TestDatabase db;
        // appFolder() is joined with no separator added, so it must already end with one.
        QFile file(db.appFolder() + QStringLiteral("broken.rpt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        try {
            // Calls RenderReport directly with a file name and three empty members, bypassing the
            // control and shown_.
            RenderReport({file.fileName(), {}, {}, {}});
            QFAIL("the template must be refused");
        } catch (const ReportError& e) {
            QVERIFY2(e.text().contains(message), qPrintable(e.text()));
        }
    }

    void sortAndGroupOverridesLastUntilCleared()
    {
        test::TestDatabase db;
        addPrizes(db);
        const QStringList templateOrder{"Group 1: Zed Amy Mia", "Group 2: Bob Cat"};
        Report report;
        report.ReportFileName = templatePath("prizes.rpt");
        // The template's own order lists round 1 by position: Zed, Amy, Mia.
        QCOMPARE(lines(runOnce(report)), templateOrder);

        report.SortFields(0) = QStringLiteral("+{tblPrizes.GolfersName}");
        QCOMPARE(lines(runOnce(report)), (QStringList{"Group 1: Amy Mia Zed", "Group 2: Bob Cat"}));

        // Grouping on Position while the name sort still holds gives: position "1" holds Zed
        // (round 1) and Bob (round 2), sorted to Bob Zed. Position "2" holds Amy and Cat, and
        // position "3" holds Mia.
        report.GroupCondition(0) = QStringLiteral("GROUP1;{tblPrizes.Position};ANYCHANGE;A");
        const QStringList overridden{"Group 1: Bob Zed", "Group 2: Amy Cat", "Group 3: Mia"};
        QCOMPARE(lines(runOnce(report)), overridden);
        // The control keeps its settings for the next run.
        report.SelectionFormula = QStringLiteral("{tblPrizes.TournamentName} = \"club cup\"");
        QCOMPARE(lines(runOnce(report)), overridden);

        // A run's clearing brings back the template's own order and grouping.
        report.ReportFileName.clear();
        report.SortFields(0) = QString();
        // DataFiles(0) is reset as well, though this test never set it.
        report.DataFiles(0) = QString();
        report.GroupCondition(0) = QString();
        report.SelectionFormula = QString();
        report.ReportFileName = templatePath("prizes.rpt");
        QCOMPARE(lines(runOnce(report)), templateOrder);
    }

    void groupsCanStartNewPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        test::TestDatabase db;
        addPrizes(db);
        // The template starts a new page for each round group, so two rounds give two pages.
        const ReportOutput out = RenderReport({templatePath("roundpages.rpt"), {}, {}, {}});
        QCOMPARE(out.pageCount(), 2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rounds.pdf"));
        out.writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Round 1")) && !pages.at(0).contains(QStringLiteral("Round 2")));
        // "(last)" marks the final row of a group. Mia is last in round 1 and Cat in round 2,
        // while Bob, first in round 2, must not carry the mark.
        QVERIFY(pages.at(0).contains(QStringLiteral("3. Mia (last)")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Round 2")) && pages.at(1).contains(QStringLiteral("2. Cat (last)")));
        QVERIFY(!pages.at(1).contains(QStringLiteral("1. Bob (last)")));
    }

    void groupSumsOrderTheStandings()
    {
        test::TestDatabase db;
        addCards(db);
        db.addGolfer(QStringLiteral("Club Cup"), QStringLiteral("Dunn"), 2);  // no cards in: left out
        // Adams also plays another tournament with a 60. The selection formula must keep that card
        // out of the Club Cup standings.
        db.addTournament(QStringLiteral("Other"), QStringLiteral("Pines"), 1);
        db.addGolfer(QStringLiteral("Other"), QStringLiteral("Adams"), 1);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 60 WHERE TournamentName = 'Other'"));

        Report report;
        report.ReportFileName = templatePath("standings.rpt");
        // The round limit and the "> 0" test pick the six Club Cup cards. Standings follow the
        // per-golfer sums: 154, 162, 171, with a grand total of 154+162+171 = 487.
        report.SelectionFormula = QStringLiteral("{tblRoundScores.TournamentName} = \"Club Cup\" and "
                                                 "{tblRoundScores.RoundNumber} < 3 and {tblRoundScores.GrossScoreTotal} > 0");
        QCOMPARE(lines(runOnce(report)), (QStringList{"1. Baker 154 in 2: 75 79", "2. Adams 162 in 2: 80 82",
                                                      "3. Cole 171 in 2: 85 86", "Cards 6, strokes 487"}));
    }

    void groupOrders_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("expected");
        // With no ordering the groups follow key order. Dunn, added in the test body, makes a
        // fourth group with one card.
        QTest::newRow("by key") << "GolfersName" << "" << "Adams Baker Cole Dunn";
        QTest::newRow("by key, descending condition")
            << "GolfersName" << "GROUP1;{tblRoundScores.GolfersName};ANYCHANGE;D" << "Dunn Cole Baker Adams";
        // Sums are Dunn 70, Baker 154, Adams 162 and Cole 171, giving ascending order Dunn Baker
        // Adams Cole.
        QTest::newRow("by sum") << "GolfersName by sum(GrossScoreTotal)" << "" << "Dunn Baker Adams Cole";
        QTest::newRow("by sum, descending") << "GolfersName by sum(GrossScoreTotal) descending" << ""
                                            << "Cole Adams Baker Dunn";
        // Dunn has one card and the others two each. The tie of three is broken by key: Adams,
        // Baker, Cole.
        QTest::newRow("by count, ties in key order") << "GolfersName by count" << "" << "Dunn Adams Baker Cole";
        // The first row's Foursome values are Dunn 0, Baker 1, Cole 2 and Adams 3.
        QTest::newRow("by a field of the first row") << "GolfersName by Foursome" << "" << "Dunn Baker Cole Adams";
        // SortOrder is held by the second rounds of Cole (1) and Adams (2) only.
        QTest::newRow("by count, ties by the smallest of a field, a group without one last")
            << "GolfersName by count then SortOrder" << "" << "Dunn Cole Adams Baker";
        // Descending count puts the three two-card golfers first, ordered by SortOrder: Cole 1,
        // Adams 2, Baker none last. Dunn's single card comes after them.
        QTest::newRow("by count descending, ties by a field")
            << "GolfersName by count descending then SortOrder" << "" << "Cole Adams Baker Dunn";
        // Carts: Adams " 10A", Baker " 2B", Cole " 2a", Dunn none.
        QTest::newRow("by key text, numbers by value, empty last") << "CartNumber by key" << "" << "Cole Baker Adams Dunn";
        // Only the numeric parts flip: Adams 10, then the two 2s. " 2B" and " 2a" keep their place
        // relative to each other, and the empty cart is still last.
        QTest::newRow("by key text descending, empty still last")
            << "CartNumber by key descending" << "" << "Adams Baker Cole Dunn";
        // A group condition on Foursome replaces the template's group and its sum ordering, so the
        // result is Foursome order 0, 1, 2, 3.
        QTest::newRow("condition replaces an ordered group")
            << "GolfersName by sum(GrossScoreTotal)" << "GROUP1;{tblRoundScores.Foursome};ANYCHANGE;A"
            << "Dunn Baker Cole Adams";
    }

    void groupOrders()
    {
        QFETCH(QString, group);
        QFETCH(QString, condition);
        QFETCH(QString, expected);
        test::TestDatabase db;
        addCards(db);
        db.addGolfer(QStringLiteral("Club Cup"), QStringLiteral("Dunn"), 1);
        // Dunn's single card gets gross 70 and Foursome 0, making him first in Foursome order and
        // smallest in sum.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 70, Foursome = 0 WHERE GolfersName = 'Dunn'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET SortOrder = CASE GolfersName WHEN 'Cole' THEN 1 ELSE 2 END "
                               "WHERE RoundNumber = 2 AND GolfersName IN ('Cole', 'Adams')"));
        // The CASE has no ELSE and the UPDATE no WHERE, so Dunn's cart becomes NULL, giving the
        // empty-cart case.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CartNumber = CASE GolfersName WHEN 'Adams' THEN ' 10A' "
                               "WHEN 'Baker' THEN ' 2B' WHEN 'Cole' THEN ' 2a' END"));
        QFile file(db.appFolder() + QStringLiteral("groups.rpt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The template prints GolfersName for each group, whatever the group key. That lets the
        // cart rows be checked by golfer name.
        file.write(QStringLiteral("source: tblRoundScores\ngroup: %1\n[report]\n{{#Groups}}{{GolfersName}} {{/Groups}}\n")
                       .arg(group)
                       .toUtf8());
        file.close();
        Report report;
        report.ReportFileName = file.fileName();
        report.GroupCondition(0) = condition;
        // Each group prints a trailing space, so the text is trimmed before comparing.
        QCOMPARE(runOnce(report).text().trimmed(), expected);
    }

    void moneyInRowsAndSums()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Pines"));
        // Entries are hole, golfer and winnings. Hole 7 has neither golfer nor amount, and the
        // holes are inserted out of order.
        const QVariantList skins[] = {{3, "Amy", 12.5}, {1, "Bob", 1234.5}, {7, QVariant(), QVariant()}};
        for (const QVariantList& s : skins)
            db.exec(QStringLiteral("INSERT INTO tblSkins (TournamentName, RoundNumber, HoleNumber, GolfersName, Winnings) "
                                   "VALUES ('Club Cup', 1, ?, ?, ?)"),
                    s);
        Report report;
        report.ReportFileName = templatePath("skins.rpt");
        // Rows print in hole order, and hole 7 prints no amount. The total is 1234.50 + 12.50 =
        // 1247.00, and amounts are printed with a dollar sign and thousands separators.
        QCOMPARE(lines(runOnce(report)),
                 (QStringList{"Hole 1 Bob $1,234.50", "Hole 3 Amy $12.50", "Hole 7", "Total $1,247.00"}));
    }

    void subreportRowsPrintUnderTheirMainRow()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        db.addCourse(QStringLiteral("Dunes"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Pines"), 2);
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Dunes"));
        db.addTournament(QStringLiteral("Empty"), QStringLiteral("Dunes"));
        // "CLUB CUP" differs from the tournament's name only in case. Its prize must still print
        // under Club Cup, so the link matches without regard to case.
        const QVariantList prizes[] = {{"Club Cup", "2", "Bag"}, {"CLUB CUP", "1", "Clubs"}, {"Open", "1", "Balls"}};
        for (const QVariantList& p : prizes)
            db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, Prize) VALUES (?, 1, ?, ?)"),
                    p);

        // The leaderboard's way: the main report and every subreport pointed at the database.
        Report report;
        report.ReportFileName = templatePath("tournaments.rpt");
        const int n = report.GetNSubreports();
        QCOMPARE(n, 2);
        report.DataFiles(0) = db.databasePath();
        // Each subreport is selected through SubreportToChange before setting its data file. The
        // loop leaves SubreportToChange on the last name, "Rounds".
        for (int i = 0; i < n; ++i) {
            report.SubreportToChange = report.GetNthSubreportName(i);
            report.DataFiles(0) = db.databasePath();
        }
        QCOMPARE(report.GetNthSubreportName(0), QStringLiteral("Prizes"));
        QCOMPARE(report.SubreportToChange, QStringLiteral("Rounds"));
        // value(0, name) reads the data file of the named subreport rather than the main report.
        QCOMPARE(report.DataFiles.value(0, QStringLiteral("Prizes")), db.databasePath());
        // Only indexes 0 and 1 exist, so asking for the third name throws.
        QVERIFY_THROWS_EXCEPTION(ReportError, report.GetNthSubreportName(2));

        // Tournaments print in name order. Club Cup's prizes come in position order, its rounds
        // from 2 down to 1, and Empty shows only its round.
        QCOMPARE(lines(runOnce(report)),
                 (QStringList{"T: Club Cup", "P: 1 Clubs", "P: 2 Bag", "R: 2 Pines", "R: 1 Pines",  //
                              "T: Empty", "R: 1 Dunes",                                         //
                              "T: Open", "P: 1 Balls", "R: 1 Dunes"}));
    }

    void scorecardsPrintTheirHolesAndStrokeMarks()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Pines"));
        // Only the Ladies tees get par 5 on hole 1. Ann, playing Ladies, prints Par 5 while Bob
        // prints Par 4.
        db.exec(QStringLiteral("UPDATE tblCourseHoles SET Par1 = 5 WHERE [Mens/Ladies] = 'Ladies'"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Pines"), 2);
        db.addGolfer(QStringLiteral("Club Cup"), QStringLiteral("Bob"), 2, QStringLiteral("Mens"));
        db.addGolfer(QStringLiteral("Club Cup"), QStringLiteral("Ann"), 2, QStringLiteral("Ladies"));
        const QString marks = QStringLiteral("UPDATE tblRoundScores SET Hole1HdcpStrokes = ?, Hole2HdcpStrokes = ?, "
                                             "Hole3HdcpStrokes = ? WHERE GolfersName = ? AND RoundNumber = 1");
        // Parameters are the marks for holes 1 to 3 and the golfer. The empty mark prints as "[]",
        // showing that an empty value still gets its brackets.
        db.exec(marks, {"**", "*", "", "Ann"});
        db.exec(marks, {"*", "", "+", "Bob"});
        Report report;
        report.ReportFileName = templatePath("scorecard.rpt");
        report.SelectionFormula = QStringLiteral("{qryScorecard1.TournamentName} = ") + FormulaText("Club Cup") +
                                  QStringLiteral(" and {qryScorecard1.Round} = 1");
        QCOMPARE(lines(runOnce(report)),
                 (QStringList{"Ann Pines Red", "Par 5 4 3 Hdcp 1 3 5", "Marks [**] [*] []",  //
                              "Bob Pines Red", "Par 4 4 3 Hdcp 1 3 5", "Marks [*] [] [+]"}));
    }

    void subreportQueriesNeedATemplate()
    {
        Report report;
        // Without a ReportFileName there is nothing to count, so the query throws. Once
        // members.rpt is set it answers 0.
        QVERIFY_THROWS_EXCEPTION(ReportError, report.GetNSubreports());
        report.ReportFileName = templatePath("members.rpt");
        QCOMPARE(report.GetNSubreports(), 0);
    }

    void labelSheetHoldsThirtyLabelsAPage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        test::TestDatabase db;
        // Numbers are padded to two digits, so the first PDF line can be compared exactly as
        // "Member 01 Member 02 Member 03".
        for (int i = 1; i <= 31; ++i)
            addMember(db, QStringLiteral("Member %1").arg(i, 2, 10, QLatin1Char('0')), 10, 0,
                      QStringLiteral("%1 Main St").arg(i));
        Report report;
        report.ReportFileName = templatePath("labels.rpt");
        const ReportOutput out = runOnce(report);
        // 31 labels at 30 a page need two pages, the second holding one label.
        QCOMPARE(out.pageCount(), 2);
        // In the text output each label's name line is followed by its address line.
        QVERIFY(out.text().contains(QStringLiteral("Member 31\n31 Main St")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        out.writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).count(QStringLiteral("Member ")), 30);
        QCOMPARE(pages.at(1).count(QStringLiteral("Member ")), 1);
        // Three across, then down: the first line holds the first three labels in order.
        const QString first = pages.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).first().simplified();
        QCOMPARE(first, QStringLiteral("Member 01 Member 02 Member 03"));
        const QStringList rows = pages.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("Member "));
        // Thirty labels three across fill ten lines, and the tenth ends with label 30.
        QCOMPARE(rows.size(), 10);
        QVERIFY(rows.last().contains(QStringLiteral("Member 30")));
    }

    // A group's rows whose first row is marked stay on one page: without the mark a page break
    // splits some group, with it none, every row printed once and the heading on every page.
    void groupsOfRowsStayOnOnePage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        // 60 groups of 5 rows give 300 table rows, enough to span several Letter pages.
        const int groups = 60, rowsEach = 5;
        auto body = [&](bool marked) {
            QString html = QStringLiteral("<h3>Standings</h3><table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                                          "cellpadding=\"1\"><thead><tr><th>Pos</th><th>Row</th></tr></thead>");
            for (int g = 1; g <= groups; ++g)
                for (int r = 1; r <= rowsEach; ++r) {
                    const QString pos = QString::number(g);
                    // Only a group's first row carries the position, wrapped in an anchor named
                    // "together" when marked. The group number is padded to two digits so that
                    // "G01 row" never matches inside "G10 row".
                    html += QStringLiteral("<tr><td>%1</td><td>G%2 row %3</td></tr>")
                                .arg(r > 1 ? QString() : marked ? QStringLiteral("<a name=\"together\">%1</a>").arg(pos) : pos)
                                .arg(g, 2, 10, QLatin1Char('0'))
                                .arg(r);
                }
            return html + QStringLiteral("</table>");
        };
        const QPageLayout page(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5),
                               QPageLayout::Inch);
        // The rows of each group on each page: 0 where the group is not on it.
        auto rowsByPage = [&](bool marked) {
            // Builds the output directly from the title, page layout, body HTML and footer HTML,
            // with no database or template.
            const ReportOutput out(QStringLiteral("Standings"), page, body(marked), {}, QStringLiteral("<p>Page end</p>"));
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("standings.pdf"));
            out.writePdf(pdf);
            QList<QVector<int>> counts;
            for (const QString& text : pdfPages(pdf)) {
                QVector<int> count(groups + 1);
                for (int g = 1; g <= groups; ++g) count[g] = int(text.count(QStringLiteral("G%1 row").arg(g, 2, 10, QLatin1Char('0'))));
                counts << count;
                // Clearing the counts gathered so far makes the per-group totals checked below
                // come up short, so a page missing the heading fails the test.
                if (!text.contains(QStringLiteral("Pos"))) counts.clear();  // the heading repeats on every page
            }
            return counts;
        };
        // A group is split when some page holds part of it, neither 0 nor all 5 of its rows.
        auto split = [&](const QList<QVector<int>>& pages) {
            for (const QVector<int>& count : pages)
                for (int g = 1; g <= groups; ++g)
                    if (count[g] != 0 && count[g] != rowsEach) return true;
            return false;
        };
        const QList<QVector<int>> plain = rowsByPage(false);
        QVERIFY(plain.size() >= 3);
        QVERIFY2(split(plain), "some group is split without the mark");
        const QList<QVector<int>> kept = rowsByPage(true);
        // Keeping groups whole can only push rows to later pages, so the marked run needs at least
        // as many pages.
        QVERIFY(kept.size() >= plain.size());
        QVERIFY2(!split(kept), "a marked group is split");
        // Every group's rows across all pages must sum to 5, so no row is lost or printed twice.
        for (int g = 1; g <= groups; ++g) {
            int total = 0;
            for (const QVector<int>& count : kept) total += count[g];
            QCOMPARE(total, rowsEach);
        }
    }

    void pdfHoldsTheReportsLines()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        test::TestDatabase db;
        // Names are padded to three digits, so "Golfer 001" never matches inside another name and
        // each count must be exactly 1. Index i/4.0 gives Golfer 001 the value 0.25.
        for (int i = 1; i <= 80; ++i) addMember(db, QStringLiteral("Golfer %1").arg(i, 3, 10, QLatin1Char('0')), i / 4.0, 0, {});
        const ReportOutput out = RenderReport({templatePath("pages.rpt"), {}, {}, {}});
        QVERIFY(out.pageCount() >= 2);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("members.pdf"));
        out.writePdf(pdf);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), out.pageCount());
        const QString all = pages.join(QLatin1Char('\n'));
        for (int i = 1; i <= 80; ++i)
            QCOMPARE(all.count(QStringLiteral("Golfer %1").arg(i, 3, 10, QLatin1Char('0'))), 1);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages.at(p).contains(QStringLiteral("Member List")));
            QVERIFY2(pages.at(p).contains(QStringLiteral("Golfer ")) && pages.at(p).contains(QStringLiteral("Index")),
                     "the table's heading repeats on every page");
            // Page footers number each page against the total, for example "Page 1 of 2" when two
            // pages print.
            QVERIFY(pages.at(p).contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
        }
        QVERIFY(all.contains(QStringLiteral("Golfer 001")));
        QVERIFY(all.contains(QStringLiteral("0.25")));
        QVERIFY(pages.last().contains(QStringLiteral("End of list: 80 members")));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the generated reportrun_test.moc is
// included after it.
QUILLMERE_TEST(ReportRunTest)
#include "reportrun_test.moc"
