/*
 * Checks the scorecard exchange file as plain lines ended by CRLF. It holds a header of a quoted
 * tournament name, a round count and one quoted True/False flag per round, then 23 lines per
 * record. Card and TwoRoundFile build the records, while Lines and RecordLines build the bytes
 * expected of them. Each test writes with WriteScorecardFile, reads with ReadScorecardFile, or
 * feeds damaged bytes and checks the ScorecardFileError text. A loop with a fixed seed checks that
 * any input is either read with its rounds in range or refused.
 */
#include "exchange/scorecardfile.h"
#include "testmain.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace quillmere;

namespace {

// std::array value-initialises holes to zeros when none are given; fields not set here keep
// ScorecardRecord's defaults.
ScorecardRecord Card(int round, const QString& name, int group, std::array<int, 18> holes = {})
{
    ScorecardRecord card;
    card.round = round;
    card.name = name;
    card.group = group;
    card.holes = holes;
    return card;
}

// Two rounds, the second a one-ball round: a scored golfer, an unpaired one without scores,
// and one team.
ScorecardFile TwoRoundFile()
{
    ScorecardFile file;
    file.tournament = QStringLiteral("Club Cup, Spring");
    file.roundCount = 2;
    file.oneBallFlags = {QStringLiteral("False"), QStringLiteral("True")};
    // The second card has no holes, so the byte test expects eighteen "0" lines for it.
    file.records << Card(1, QStringLiteral("Adams, Bo"), 1, {4, 5, 3, 6, 4, 4, 3, 5, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5})
                 << Card(1, QString::fromUtf8("M\u00fcller"), 0)
                 << Card(2, QStringLiteral("Eagles"), 3, {3, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 4});
    return file;
}

// Every value, the last one too, gets a CRLF after it, matching the writer's line ends.
QByteArray Lines(const QList<QByteArray>& values)
{
    QByteArray out;
    for (const QByteArray& v : values) out += v + "\r\n";
    return out;
}

QList<QByteArray> RecordLines(const QByteArray& round, const QByteArray& name, const QByteArray& group,
                              const QList<QByteArray>& holes)
{
    // Round, quoted name, group, two numeric fields written as 0 for default records, then the 18
    // hole lines: 5 + 18 = 23 lines.
    QList<QByteArray> lines{round, '"' + name + '"', group, "0", "0"};
    lines += holes;
    return lines;
}

}  // namespace

// The exchange file as a rule: its bytes, what is read back from them, and what is refused.
class ScorecardFileTest : public QObject {
    Q_OBJECT
private slots:
    void writesTheLayoutByteForByte()
    {
        // Header: quoted name, round count, then one quoted flag per round in round order.
        QList<QByteArray> lines{"\"Club Cup, Spring\"", "2", "\"False\"", "\"True\""};
        lines += RecordLines("1", "Adams, Bo", "1",
                             {"4", "5", "3", "6", "4", "4", "3", "5", "5", "4", "4", "3", "5", "4", "4", "3", "4", "5"});
        // ü is the single byte 0xFC here, so names are expected in Windows-1252, not UTF-8.
        lines += RecordLines("1", "M\xfcller", "0", QList<QByteArray>(18, "0"));
        lines += RecordLines("2", "Eagles", "3",
                             {"3", "4", "3", "5", "4", "4", "3", "4", "5", "4", "4", "3", "5", "4", "4", "3", "4", "4"});
        // 4 header lines plus 3 records of 23 lines each make 73.
        QCOMPARE(lines.size(), 2 + 2 + 3 * 23);
        QCOMPARE(WriteScorecardFile(TwoRoundFile()), Lines(lines));
    }

    void readsBackWhatItWrites_data()
    {
        QTest::addColumn<ScorecardFile>("file");
        QTest::newRow("two rounds, one-ball second") << TwoRoundFile();
        ScorecardFile none;
        none.tournament = QStringLiteral("NoTournaments");
        // The row name states the expected header: the name and a round count of 0, with no flags
        // or records.
        QTest::newRow("no tournament: name and 0") << none;
        ScorecardFile entered = TwoRoundFile();
        entered.records[0].entered = 1;
        entered.records[1].skip = 1;
        // A negative hole score must be written and read back unchanged.
        entered.records[2].holes[17] = -1;
        QTest::newRow("flags and a negative score") << entered;
        ScorecardFile nine;
        nine.tournament = QString::fromUtf8("Fr\u00fchjahr \u20ac 2026");
        nine.roundCount = 9;
        for (int r = 1; r <= 9; ++r) {
            // r % 3 is zero only for rounds 3, 6 and 9, so those three are one-ball rounds.
            nine.oneBallFlags << (r % 3 ? QStringLiteral("False") : QStringLiteral("True"));
            // Holes 1 and 2 take the signed 16-bit limits and the rest stay zero; the comma and
            // blanks in each name test that quoting keeps it whole.
            nine.records << Card(r, QStringLiteral("Golfer %1, with blanks").arg(r), r, {32767, -32768});
        }
        QTest::newRow("nine rounds, 16-bit limits, euro sign") << nine;
        ScorecardFile headerOnly = TwoRoundFile();
        headerOnly.records.clear();
        QTest::newRow("header only") << headerOnly;
    }
    void readsBackWhatItWrites()
    {
        QFETCH(ScorecardFile, file);
        const QByteArray bytes = WriteScorecardFile(file);
        // The last line must end with CRLF too.
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(ReadScorecardFile(bytes), file);
        // Reading only the tournament must give the same name as the full read.
        QCOMPARE(ReadScorecardTournament(bytes), file.tournament);
    }

    void refusesANameTheFileCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        // Ł has no byte in Windows-1252.
        QTest::newRow("outside Windows-1252") << QString::fromUtf8("\u0141ukasz");
        QTest::newRow("double quote") << QStringLiteral("Bo \"Ace\" Adams");
        QTest::newRow("line break") << QStringLiteral("Bo\nAdams");
    }
    void refusesANameTheFileCannotHold()
    {
        QFETCH(QString, name);
        ScorecardFile file = TwoRoundFile();
        // records[2] is the round-2 team, so the refusal must name that round.
        file.records[2].name = name;
        try {
            WriteScorecardFile(file);
            QFAIL("written");
        } catch (const ScorecardFileError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("of round 2")), qPrintable(e.text()));
        }
    }

    void refusesADamagedFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QByteArray good = WriteScorecardFile(TwoRoundFile());
        QTest::newRow("empty") << QByteArray() << "The scorecard file is empty.";
        QTest::newRow("record cut short") << good.left(good.size() - 8) << "ends too early: line 72";
        QTest::newRow("header only, no flags") << QByteArray("\"Club Cup, Spring\"\r\n2\r\n\"False\"\r\n")
                                               << "ends too early: line 4";
        QTest::newRow("name not quoted") << QByteArray("Club Cup\r\n0\r\n") << "line 1 should hold a text";
        // 10 is past the limit of 9 rounds.
        QTest::newRow("round count above 9") << QByteArray("\"C\"\r\n10\r\n") << "line 2 should hold a round count";
        // Files that once read as a tournament of no rounds.
        for (const char* found : {"scorecard-negative-rounds-1.txt", "scorecard-negative-rounds-2.txt"}) {
            QFile file(QStringLiteral(QUILLMERE_FIXTURES_DIR "/found/") + QLatin1String(found));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(found) << file.readAll() << "line 2 should hold a round count from 0 to 9";
        }
        QTest::newRow("flag neither True nor False") << QByteArray("\"C\"\r\n1\r\n\"Yes\"\r\n") << "line 3 should hold";
        QByteArray big = good;
        big.replace("\r\n1\r\n\"M", "\r\n40000\r\n\"M");
        QTest::newRow("number beyond 16 bits") << big << "line 28 should hold a whole number";
        QByteArray word = good;
        // The round line of record 3 is 28 + 23 = 51; a word there must be refused.
        word.replace("\r\n2\r\n\"Eagles", "\r\nx\r\n\"Eagles");
        QTest::newRow("number holding a word") << word << "line 51 should hold a whole number";
        QByteArray round = Lines({"\"C\"", "0", "12", "\"A\"", "0", "1", "0"}) + Lines(QList<QByteArray>(18, "4"));
        QTest::newRow("entered record of round 12") << round << "line 3 should hold a round number from 0 to 9";
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4) << "line 1 should hold a text";
    }
    void refusesADamagedFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        try {
            ReadScorecardFile(bytes);
            QFAIL("read");
        } catch (const ScorecardFileError& e) {
            QVERIFY2(e.text().contains(says), qPrintable(e.text()));
        }
    }

    void readsLineFeedsAndAMissingLastLineEnd()
    {
        QByteArray bytes = WriteScorecardFile(TwoRoundFile());
        // A missing last CRLF and bare line feeds must both read as the CRLF file does.
        QCOMPARE(ReadScorecardFile(bytes.left(bytes.size() - 2)), TwoRoundFile());
        QCOMPARE(ReadScorecardFile(bytes.replace("\r\n", "\n")), TwoRoundFile());
    }

    // Random and mutated files never crash the reader: each is read or refused with a sentence.
    void survivesRandomAndMutatedFiles()
    {
        // The fixed seed gives each run the same 3000 inputs, so a failure can be reproduced.
        QRandomGenerator random(20261214);
        const QByteArray good = WriteScorecardFile(TwoRoundFile());
        for (int i = 0; i < 3000; ++i) {
            QByteArray bytes;
            // Inputs cycle through three kinds: up to 199 random bytes, the good file with 1 to 6
            // bytes replaced from a 16-character set, and the good file cut to a random shorter
            // length.
            switch (i % 3) {
            case 0:
                for (int n = random.bounded(200); n > 0; --n) bytes += char(random.bounded(256));
                break;
            case 1:
                bytes = good;
                for (int n = 1 + random.bounded(6); n > 0; --n)
                    bytes[random.bounded(bytes.size())] = "0123456789\"\r\n-x "[random.bounded(16)];
                break;
            default:
                bytes = good.left(random.bounded(good.size()));
                break;
            }
            try {
                const ScorecardFile file = ReadScorecardFile(bytes);
                // An accepted file must keep its round count, and the round of each entered
                // record, within 0 to 9.
                QVERIFY(file.roundCount >= 0 && file.roundCount <= 9);
                for (const ScorecardRecord& card : file.records)
                    QVERIFY(!card.isEntered() || (card.round >= 0 && card.round <= 9));
            } catch (const ScorecardFileError& e) {
                // A refusal must still carry a sentence.
                QVERIFY(!e.text().isEmpty());
            }
        }
    }
};

QUILLMERE_TEST(ScorecardFileTest)
#include "scorecardfile_test.moc"
