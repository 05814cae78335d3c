/*
 * Tests ReportTemplate, which reads a template made of "key: value" header lines followed by bands
 * in square brackets, and FormatValue, which renders a value according to a FieldFormat kind and
 * decimal count. One set of test rows covers the plain, number, money and time formats. Separate
 * slots parse small templates to check flag and below formats, the header fields, label-sheet
 * sizes, and files with a byte order mark and CRLF line ends. Templates that cannot be read, and
 * files that cannot be opened, must throw a ReportError whose text names the file, and the line
 * where there is one.
 */
#include "platform/report/reporterror.h"
#include "platform/report/reporttemplate.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

// Registering the enum as a metatype lets FieldFormat::Kind values sit in a QTest column.
Q_DECLARE_METATYPE(FieldFormat::Kind)

// The template header and the value formats.
class TemplateTest : public QObject {
    Q_OBJECT
private slots:
    void formatsValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FieldFormat::Kind>("kind");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain empty") << QVariant() << FieldFormat::Plain << 0 << "";
        // Plain drops the fraction from a whole real, so 12.0 prints as "12", while 12.4 keeps its
        // decimal.
        QTest::newRow("plain whole real") << QVariant(12.0) << FieldFormat::Plain << 0 << "12";
        QTest::newRow("plain real") << QVariant(12.4) << FieldFormat::Plain << 0 << "12.4";
        QTest::newRow("plain text") << QVariant(QStringLiteral("Mens")) << FieldFormat::Plain << 0 << "Mens";
        QTest::newRow("number 1") << QVariant(12.46) << FieldFormat::Number << 1 << "12.5";
        QTest::newRow("number 2 pads") << QVariant(qlonglong(3)) << FieldFormat::Number << 2 << "3.00";
        // Rounded to one place, -0.04 becomes a negative zero, which must print as "0.0" with no
        // minus sign.
        QTest::newRow("number rounds to zero without sign") << QVariant(-0.04) << FieldFormat::Number << 1 << "0.0";
        QTest::newRow("money") << QVariant(12.5) << FieldFormat::Money << 0 << "$12.50";
        // Money rows pass 0 decimals yet print two places with comma groups, so 1234567.891 gives
        // "$1,234,567.89". A minus sign goes before the dollar sign.
        QTest::newRow("money thousands") << QVariant(1234567.891) << FieldFormat::Money << 0 << "$1,234,567.89";
        QTest::newRow("money negative") << QVariant(-3.0) << FieldFormat::Money << 0 << "-$3.00";
        // Text that reads as a number is formatted as money; text that does not, such as "n/a",
        // comes back unchanged.
        QTest::newRow("money from text") << QVariant(QStringLiteral("40")) << FieldFormat::Money << 0 << "$40.00";
        QTest::newRow("money not a number keeps text") << QVariant(QStringLiteral("n/a")) << FieldFormat::Money << 0
                                                       << "n/a";
        QTest::newRow("time from AM text") << QVariant(QStringLiteral("9:05 AM")) << FieldFormat::Time << 0
                                           << "09:05 AM";
        QTest::newRow("time as the tee-time screen writes it") << QVariant(QStringLiteral("01:50 PM")) << FieldFormat::Time
                                                             << 0 << "01:50 PM";
        // Times print in 12-hour form with two-digit hours: 13:30 gives "01:30 PM", 00:10 gives
        // "12:10 AM", and 12:00 PM stays noon.
        QTest::newRow("time from 24 h text") << QVariant(QStringLiteral("13:30")) << FieldFormat::Time << 0
                                             << "01:30 PM";
        QTest::newRow("time noon") << QVariant(QStringLiteral("12:00 PM")) << FieldFormat::Time << 0 << "12:00 PM";
        QTest::newRow("time midnight") << QVariant(QStringLiteral("00:10")) << FieldFormat::Time << 0 << "12:10 AM";
        // From date-time text only the time of day is kept.
        QTest::newRow("time from date-time text") << QVariant(QStringLiteral("1899-12-30 08:40:00"))
                                                  << FieldFormat::Time << 0 << "08:40 AM";
        // A real is read as a fraction of a day: 0.375 × 24 hours = 9 hours, which prints as
        // "09:00 AM".
        QTest::newRow("time from a fraction of a day") << QVariant(0.375) << FieldFormat::Time << 0 << "09:00 AM";
        QTest::newRow("time unreadable keeps text") << QVariant(QStringLiteral("soon")) << FieldFormat::Time << 0
                                                    << "soon";
        QTest::newRow("time empty") << QVariant() << FieldFormat::Time << 0 << "";
    }

    void formatsValues()
    {
        QFETCH(QVariant, value);
        QFETCH(FieldFormat::Kind, kind);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        FieldFormat f;
        f.kind = kind;
        f.decimals = decimals;
        QCOMPARE(FormatValue(value, f), expected);
    }

    // A yes/no field prints its text for a yes, nothing for a no or an empty value.
    void flagFormat()
    {
        const ReportTemplate t = ReportTemplate::parse(
            QStringLiteral("source: tblMember\nformat: Inactive flag Not Active\n[report]\nx\n"), QStringLiteral("f.rpt"));
        // Formats are looked up by the field name in lower case, so "Inactive" is found under
        // "inactive".
        const FieldFormat f = t.formats.value(QStringLiteral("inactive"));
        QCOMPARE(f.kind, FieldFormat::Flag);
        // A flag prints the text that follows "flag" for 1 or true, and prints nothing for 0 or an
        // empty value.
        QCOMPARE(FormatValue(qlonglong(1), f), QStringLiteral("Not Active"));
        QCOMPARE(FormatValue(true, f), QStringLiteral("Not Active"));
        QCOMPARE(FormatValue(qlonglong(0), f), QString());
        QCOMPARE(FormatValue(QVariant(), f), QString());
    }

    // A number prints only below the limit: a hole's low score nobody beat prints blank.
    void belowFormat()
    {
        const ReportTemplate t = ReportTemplate::parse(
            QStringLiteral("source: tblSkins\nformat: Score below 50\n[report]\nx\n"), QStringLiteral("s.rpt"));
        const FieldFormat f = t.formats.value(QStringLiteral("score"));
        QCOMPARE(f.kind, FieldFormat::Below);
        QCOMPARE(FormatValue(qlonglong(3), f), QStringLiteral("3"));
        QCOMPARE(FormatValue(qlonglong(49), f), QStringLiteral("49"));
        // The limit is exclusive: 49 prints but 50 is blank. A limit that is not a number makes
        // parse throw.
        QCOMPARE(FormatValue(qlonglong(50), f), QString());
        QCOMPARE(FormatValue(QVariant(), f), QString());
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportTemplate::parse(
            QStringLiteral("source: tblSkins\nformat: Score below fifty\n[report]\nx\n"), QStringLiteral("s.rpt")));
    }

    void readsTheHeader()
    {
        const ReportTemplate t = ReportTemplate::parse(
            QStringLiteral("# a comment\n"
                           "source: qryRounds\n"
                           "sort: SortOrder, -GrossScoreTotal\n"
                           "group: AutoFlight\n"
                           "group: GolfersName by sum(NetScoreTotal) descending\n"
                           "format: [Handicap/Index] number 1\n"
                           "page: a4 landscape\n"
                           "margins: 1 0.5 0.25 0.75\n"
                           "subreport: Holes from tblCourseHoles link CourseName, MensLadies=[Mens/Ladies] sort Par1\n"
                           "[page header]\n<p>{{Page}}</p>\n"
                           "[report]\n<p>x</p>\n"),
            QStringLiteral("t.rpt"));
        QCOMPARE(t.source, QStringLiteral("qryRounds"));
        QCOMPARE(t.sort.size(), 2);
        // A leading "-" on a sort field makes that field sort descending.
        QVERIFY(t.sort.at(1).descending);
        QCOMPARE(t.groups.size(), 2);
        // "by sum(NetScoreTotal) descending" gives the group a BySum order, its order field and
        // the descending flag.
        QCOMPARE(t.groups.at(1).order, GroupSpec::BySum);
        QCOMPARE(t.groups.at(1).orderField, QStringLiteral("NetScoreTotal"));
        QVERIFY(t.groups.at(1).descending);
        // The square brackets around the field name are dropped, and the key is stored in lower
        // case.
        QCOMPARE(t.formats.value(QStringLiteral("handicap/index")).decimals, 1);
        QCOMPARE(t.pageSize, QPageSize::A4);
        QCOMPARE(t.orientation, QPageLayout::Landscape);
        // The margins line gives top, right, bottom and left (1, 0.5, 0.25, 0.75). QMarginsF takes
        // left, top, right and bottom, hence (0.75, 1, 0.5, 0.25).
        QCOMPARE(t.margins, QMarginsF(0.75, 1, 0.5, 0.25));
        QCOMPARE(t.subreports.size(), 1);
        // "MensLadies=[Mens/Ladies]" pairs a subreport field with a differently named field of the
        // main report. It is the second link, after CourseName.
        QCOMPARE(t.subreports.at(0).links.at(1), qMakePair(QStringLiteral("MensLadies"), QStringLiteral("Mens/Ladies")));
        QCOMPARE(t.pageHeader.trimmed(), QStringLiteral("<p>{{Page}}</p>"));
        QCOMPARE(t.body.trimmed(), QStringLiteral("<p>x</p>"));
    }

    void labelSheets()
    {
        const ReportTemplate sheet =
            ReportTemplate::parse(QStringLiteral("source: tblMember\nlabels: 5160\n[label]\n{{GolfersName}}\n"), {});
        QVERIFY(sheet.labels);
        QCOMPARE(sheet.labels->perPage(), 30);
        QCOMPARE(sheet.labels->pitchX, 2.75);
        const ReportTemplate grid = ReportTemplate::parse(
            QStringLiteral("source: tblMember\nmargins: 0.5\nlabels: 2 x 5\n[label]\n{{GolfersName}}\n"), {});
        QCOMPARE(grid.labels->perPage(), 10);
        QCOMPARE(grid.labels->pitchX, 3.75);  // (8.5 - 1) / 2
        QCOMPARE(grid.labels->pitchY, 2.0);   // (11 - 1) / 5
        const ReportTemplate largest = ReportTemplate::parse(
            QStringLiteral("source: tblMember\nlabels: 10 x 40\n[label]\n{{GolfersName}}\n"), {});
        // Ten across by forty down is the largest grid accepted; the rows asking for 11 across or
        // 41 down are refused.
        QCOMPARE(largest.labels->perPage(), 400);
    }

    void readsFilesWithByteOrderMarkAndCrLf()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("crlf.rpt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file starts with a UTF-8 byte order mark and ends its lines with CRLF. Both must be
        // stripped, so the source reads as "tblMember" and the body ends in a single "\n".
        file.write("\xEF\xBB\xBFsource: tblMember\r\nsort: GolfersName\r\n[report]\r\n<p>x</p>\r\n");
        file.close();
        const ReportTemplate t = ReportTemplate::load(file.fileName());
        QCOMPARE(t.source, QStringLiteral("tblMember"));
        QCOMPARE(t.sort.first().field, QStringLiteral("GolfersName"));
        QCOMPARE(t.body, QStringLiteral("<p>x</p>\n"));
    }

    void refusesBadTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no source") << "sort: A\n[report]\nx\n";
        QTest::newRow("no band") << "source: tblMember\n";
        QTest::newRow("unknown setting") << "source: tblMember\ncolour: red\n[report]\nx\n";
        QTest::newRow("not key: value") << "source tblMember\n[report]\nx\n";
        QTest::newRow("two sources") << "source: tblMember tblPrizes\n[report]\nx\n";
        QTest::newRow("bad group order") << "source: tblMember\ngroup: A by\n[report]\nx\n";
        QTest::newRow("then without by") << "source: tblMember\ngroup: A then B\n[report]\nx\n";
        QTest::newRow("then without a field") << "source: tblMember\ngroup: A by count then\n[report]\nx\n";
        QTest::newRow("bad format") << "source: tblMember\nformat: A colour\n[report]\nx\n";
        QTest::newRow("total without its fields") << "source: tblMember\ntotal: ParOut =\n[report]\nx\n";
        QTest::newRow("total not a sum") << "source: tblMember\ntotal: ParOut = Par1 - Par2\n[report]\nx\n";
        QTest::newRow("flag without its text") << "source: tblMember\nformat: Inactive flag\n[report]\nx\n";
        QTest::newRow("bad page") << "source: tblMember\npage: tabloid\n[report]\nx\n";
        QTest::newRow("bad labels") << "source: tblMember\nlabels: many\n[label]\nx\n";
        // 65536 × 65536 = 4294967296 and 65536 × 32768 = 2147483648, both beyond the largest
        // 32-bit int, 2147483647. Each must still be refused.
        QTest::newRow("labels that overflow a page count") << "source: tblMember\nlabels: 65536 x 65536\n[label]\nx\n";
        QTest::newRow("labels that overflow to a negative count")
            << "source: tblMember\nlabels: 65536 x 32768\n[label]\nx\n";
        QTest::newRow("labels beyond an int") << "source: tblMember\nlabels: 99999999999 x 2\n[label]\nx\n";
        QTest::newRow("labels too many across") << "source: tblMember\nlabels: 11 x 2\n[label]\nx\n";
        QTest::newRow("labels too many down") << "source: tblMember\nlabels: 2 x 41\n[label]\nx\n";
        QTest::newRow("labels none down") << "source: tblMember\nlabels: 2 x 0\n[label]\nx\n";
        // A labels setting needs a [label] band; a [report] band alone is refused.
        QTest::newRow("labels without a label band") << "source: tblMember\nlabels: 5160\n[report]\nx\n";
        QTest::newRow("subreport without link") << "source: tblMember\nsubreport: S from tblPrizes\n[report]\nx\n";
    }

    void refusesBadTemplates()
    {
        QFETCH(QString, text);
        // The check fails if parse returns normally or throws anything other than a ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportTemplate::parse(text, QStringLiteral("bad.rpt")));
    }

    // A template line or file name holding "%1" is quoted as it stands.
    void errorQuotesTheLineAsItStands()
    {
        try {
            ReportTemplate::parse(QStringLiteral("source: tblMember\ncolour%1: red\n[report]\nx\n"),
                                  QStringLiteral("Net%1.rpt"));
            QFAIL("the template must be refused");
        } catch (const ReportError& e) {
            // The message quotes the file name, gives the line number counted from 1 over the
            // whole text, and keeps "%1" as written in both the name and the setting.
            QCOMPARE(e.text(),
                     QStringLiteral("The report file \"Net%1.rpt\" cannot be read (line 2): unknown setting \"colour%1\"."));
        }
    }

    void missingFileIsAnError()
    {
        try {
            ReportTemplate::load(QStringLiteral("/nonexistent/NetInd.rpt"));
            QFAIL("a missing template must be an error");
        } catch (const ReportError& e) {
            // Both a path that does not exist and an empty path must throw a ReportError. For the
            // missing file, the message names the file as "NetInd.rpt".
            QVERIFY2(e.text().contains(QStringLiteral("\"NetInd.rpt\" cannot be opened")), qPrintable(e.text()));
        }
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportTemplate::load(QString()));
    }
};

QUILLMERE_TEST(TemplateTest)
#include "template_test.moc"
