#include "data/database.h"
#include "exchange/jetdatabase.h"
#include "exchange/jetstream.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

using namespace quillmere;

namespace {

QString fixture(const QString& name)
{
    return test::FixturePath(QStringLiteral("jet/") + name);
}

QString found(const QString& name)
{
    return test::FixturePath(QStringLiteral("found/") + name);
}

// The most resident memory any finished child of this process has held, in megabytes.
long childrenPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024;
}

// A figure of this process's memory from /proc/self/status ("VmRSS:" now, "VmHWM:" at its
// peak), in kilobytes; -1 when it cannot be read.
qint64 memoryKilobytes(const QByteArray& field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Makes the peak of this process's resident memory what it holds now.
bool resetMemoryPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The reader's output for one table of `columns` columns and `rows` rows, every value NULL.
QByteArray nullRows(quint32 columns, quint32 rows)
{
    namespace js = jetstream;
    QByteArray out(js::kMagic, 4);
    const auto put32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i) out.append(char(v >> (8 * i)));
    };
    out.append(char(js::kTable));
    put32(1);
    out.append('T');
    put32(rows);
    put32(columns);
    for (quint32 c = 0; c < columns; ++c) {
        put32(1);
        out.append('c');
    }
    const QByteArray row = QByteArray(1, char(js::kRow)) + QByteArray(int(columns), char(js::kNull));
    out.reserve(out.size() + qsizetype(rows) * row.size() + 2);
    for (quint32 r = 0; r < rows; ++r) out.append(row);
    out.append(char(js::kTableEnd));
    out.append(char(js::kEnd));
    return out;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The row of a table whose first column holds the key.
QVariantList rowWithKey(const ImportTable& table, const QVariant& key)
{
    for (const QVariantList& row : table.rows)
        if (row.value(0) == key) return row;
    return {};
}

}  // namespace

class JetDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetJetReaderProgram(QStringLiteral(QUILLMERE_APP_DIR "/quillmere-jetreader")); }

    void tablesAndRowCounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("Jet 3") << "nwind.mdb" << 3
                               << QStringList{"Order Details", "Orders", "Products", "Shippers", "Categories",
                                              "Customers", "Employees", "Suppliers", QString::fromUtf8("Umsätze")}
                               << QList<int>{2155, 830, 77, 3, 8, 91, 9, 29, 830};
        QTest::newRow("Jet 4") << "DateTestDatabase.mdb" << 4 << QStringList{"DateTest"} << QList<int>{6};
        QTest::newRow("Jet 4 cut to its pages") << "DateTestSmall.mdb" << 4 << QStringList{"DateTest"} << QList<int>{6};
    }
    void tablesAndRowCounts()
    {
        QFETCH(QString, file);
        QFETCH(int, version);
        QFETCH(QStringList, tables);
        QFETCH(QList<int>, rows);
        QUILLMERE_FIXTURE(path, "jet/" + file);
        const JetDatabase db(path);
        QCOMPARE(db.jetVersion(), version);
        QCOMPARE(db.tables(), tables);
        for (int i = 0; i < tables.size(); ++i) QCOMPARE(db.table(tables.at(i)).rows.size(), rows.at(i));
    }

    void jet3Values()
    {
        QUILLMERE_FIXTURE(path, "jet/nwind.mdb");
        const JetDatabase db(path);

        // Table names are found without regard to case; currency and yes/no columns.
        const ImportTable products = db.table("products");
        QCOMPARE(products.column("UNITPRICE"), 5);
        const QVariantList gumbo = rowWithKey(products, 5);
        QCOMPARE(gumbo.at(1).toString(), QStringLiteral("Chef Anton's Gumbo Mix"));
        QCOMPARE(gumbo.at(5).typeId(), QMetaType::Double);
        QCOMPARE(gumbo.at(5).toDouble(), 21.35);
        QCOMPARE(gumbo.at(6).typeId(), QMetaType::Int);
        QCOMPARE(gumbo.at(9), QVariant(true));
        QCOMPARE(rowWithKey(products, 1).at(9), QVariant(false));

        // Dates, NULL dates and a double.
        const ImportTable orders = db.table("Orders");
        const int shipped = orders.column("ShippedDate");
        const QVariantList order = rowWithKey(orders, 10330);
        QCOMPARE(order.at(orders.column("OrderDate")).toDateTime().date(), QDate(1994, 11, 16));
        QCOMPARE(order.at(orders.column("Freight")).toDouble(), 12.75);
        int unshipped = 0;
        for (const QVariantList& row : orders.rows) unshipped += row.at(shipped).isNull() ? 1 : 0;
        QCOMPARE(unshipped, 21);

        // Text in the file's code page, and a memo.
        const ImportTable customers = db.table("Customers");
        const QVariantList folk = rowWithKey(customers, "FOLKO");
        QCOMPARE(folk.at(1).toString(), QString::fromUtf8("Folk och fä HB"));
        QCOMPARE(folk.at(4).toString(), QString::fromUtf8("Åkergatan 24"));
        QVERIFY(folk.at(6).isNull());
        const ImportTable employees = db.table("Employees");
        QVERIFY(rowWithKey(employees, 1).at(employees.column("Notes")).toString().endsWith(
            QStringLiteral("Nancy is a member of Toastmasters International.")));

        // Single-precision values come as their shortest decimal: 0.15, not 0.15000000596046448.
        const ImportTable details = db.table("Order Details");
        const int discount = details.column("Discount");
        QSet<double> discounts;
        for (const QVariantList& row : details.rows) discounts.insert(row.at(discount).toDouble());
        QCOMPARE(discounts, (QSet<double>{0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.1, 0.15, 0.2, 0.25}));

        // The table with a non-ASCII name reads like any other.
        QCOMPARE(rowWithKey(db.table(QString::fromUtf8("Umsätze")), 10330).at(1).toString(), QStringLiteral("LILAS"));
    }

    void jet4Dates()
    {
        QUILLMERE_FIXTURE(path, "jet/DateTestDatabase.mdb");
        const JetDatabase db(path);
        const ImportTable dates = db.table("DateTest");
        QCOMPARE(dates.columns, (QStringList{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
        QCOMPARE(rowWithKey(dates, 1).at(1).toDateTime(), QDateTime(QDate(2021, 12, 2), QTime(0, 0), Qt::UTC));
        QCOMPARE(rowWithKey(dates, 2).at(1).toDateTime().date(), QDate(9999, 1, 1));
        QCOMPARE(rowWithKey(dates, 3).at(1).toDateTime().date(), QDate(1898, 1, 1));
        QCOMPARE(rowWithKey(dates, 4).at(3).toDateTime().date(), QDate(634, 1, 1));
        QCOMPARE(rowWithKey(dates, 6).at(4).toString(), QStringLiteral("New line\r\nin field"));
    }

    void unknownTable()
    {
        QUILLMERE_FIXTURE(path, "jet/DateTestDatabase.mdb");
        const JetDatabase db(path);
        try {
            db.table("tblMember");
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::ItemNotFound));
            QVERIFY(e.text().contains("tblMember"));
        }
    }

    void refusesWhatIsNoSoundJetFile_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<int>("number");
        QUILLMERE_FIXTURE(jet3Path, "jet/nwind.mdb");
        QUILLMERE_FIXTURE(jet4Path, "jet/DateTestDatabase.mdb");
        const QByteArray jet3 = bytesOf(jet3Path);
        const QByteArray jet4 = bytesOf(jet4Path);
        QVERIFY(!jet3.isEmpty() && !jet4.isEmpty());
        QTest::newRow("missing") << QByteArray() << int(DbError::InvalidPath);
        QTest::newRow("empty file") << QByteArray("\0", 0).append('\0') << int(DbError::NotADatabase);
        QTest::newRow("text file") << QByteArray("GolfersName,Handicap\r\nA. Player,12\r\n").repeated(200)
                                   << int(DbError::NotADatabase);
        QTest::newRow("first page only") << jet3.left(2048) << int(DbError::NotADatabase);
        QTest::newRow("cut in mid page") << jet3.left(jet3.size() / 2 + 100) << int(DbError::NotADatabase);
        QTest::newRow("cut at a page, tables lost") << jet3.left(400 * 2048) << int(DbError::NotADatabase);
        QTest::newRow("cut before the catalog") << jet3.left(9 * 2048) << int(DbError::NotADatabase);
        QTest::newRow("Jet 4 cut in half") << jet4.left(jet4.size() / 2) << int(DbError::NotADatabase);
    }
    // Damaged files found by fuzzing: each is refused with a sentence, the reader ending at its
    // memory limit (the library would take gigabytes, or go round for minutes at 3.9 GB) before
    // any limit of time.
    void refusesADamagedFileWithinItsLimits_data()
    {
        QTest::addColumn<QString>("file");  // a found file, or nwind.mdb with page 791 zeroed
        QTest::addColumn<QString>("says");
        QTest::newRow("catalog runaway in memory") << found("jet-catalog-runaway-memory.mdb") << "is damaged";
        QTest::newRow("catalog runaway in time") << found("jet-catalog-runaway-time.mdb") << "is damaged";
        QTest::newRow("a table without a name")
            << found("jet-empty-table-name.mdb") << "its list of tables holds a table without a name";
        QTest::newRow("a zeroed data page") << QString() << QString::fromUtf8("814 of the 830 rows of its table Ums\u00e4tze could be read");
    }
    void refusesADamagedFileWithinItsLimits()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath("PelvorW.mdb");
        const QString source = file.isEmpty() ? fixture("nwind.mdb") : file;
        QVERIFY2(test::FixtureProblem(source).isEmpty(), qPrintable(test::FixtureProblem(source)));
        QByteArray bytes = bytesOf(source);
        QVERIFY(!bytes.isEmpty());
        if (file.isEmpty()) bytes.replace(791 * 2048, 2048, QByteArray(2048, '\0'));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Time enough that only the memory limit can end these readers, however slow a loaded
        // machine or the sanitizers make them.
        JetReaderLimits limits;
        limits.memoryMegabytes = 256;
        limits.cpuSeconds = 90;
        limits.wallSeconds = 200;
        try {
            JetDatabase db(path, limits);
            QFAIL("the file was read");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NotADatabase));
            QVERIFY(e.isAboutTheFile());
            QVERIFY2(e.text().startsWith("'PelvorW.mdb' ") && e.text().contains(says), qPrintable(e.text()));
            QVERIFY2(!e.text().contains("seconds"), qPrintable(e.text()));  // not ended by a time limit
        }
        // The sanitizer's reader counts its memory itself and may pass its limit a little.
        QVERIFY2(childrenPeakMegabytes() < 256 + 768, qPrintable(QString::number(childrenPeakMegabytes())));
    }

    // A damaged file can make its reader send row after row of NULLs, one byte each in the output
    // but a value each in memory: what is read is held to what a file of the size could hold, and
    // such output is refused within a fixed bound of memory, well inside what the reader may send.
    void refusesMoreValuesThanItsFileCouldHold()
    {
        const qint64 fileSize = 274432;  // the size of a small older database
        const JetTables sound = ReadJetStream(nullRows(4096, 100), fileSize, QStringLiteral("PelvorW.mdb"));
        QCOMPARE(sound.names, QStringList{"T"});
        QCOMPARE(sound.rows.value("T").rows.size(), 100);
        QCOMPARE(sound.rows.value("T").rows.last().size(), 4096);

        const QByteArray damaged = nullRows(4096, 6000);  // 24.6 million values
        if (!resetMemoryPeak()) QSKIP("This system does not let a process reset the peak of its memory.");
        const qint64 before = memoryKilobytes("VmRSS:");
        try {
            ReadJetStream(damaged, fileSize, QStringLiteral("PelvorW.mdb"));
            QFAIL("the output was read");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NotADatabase));
            QCOMPARE(e.text(), QStringLiteral("'PelvorW.mdb' is damaged or cut short; it cannot be read as a database."));
        }
        const qint64 grown = memoryKilobytes("VmHWM:") - before;
        QVERIFY(before > 0);
        // Read whole, the rows would take 790 MB.
        QVERIFY2(grown < 160 * 1024, qPrintable(QStringLiteral("%1 kB").arg(grown)));
    }

    void refusesWhatIsNoSoundJetFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath("PelvorW.mdb");
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            JetDatabase db(path);
            for (const QString& t : db.tables()) db.table(t);
            QFAIL("the file was read");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(e.text().contains("PelvorW.mdb"), qPrintable(e.text()));
        }
    }
};

QUILLMERE_TEST(JetDatabaseTest)
#include "jetdatabase_test.moc"
