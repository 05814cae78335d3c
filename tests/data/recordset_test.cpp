/*
 * Drives Recordset and the database layer through a test database, one slot per behaviour: moving
 * over rows, finding by field or by predicate, adding, editing and deleting by key, keeping NULL,
 * empty text and zero apart, refusing writes, and nested transactions. Each slot that needs data
 * makes its own test::TestDatabase, so no slot sees rows another left. Failures are checked by
 * catching DbError and comparing its number, so a wrong kind of error fails the test as surely as
 * no error. The data-driven slot feeds raw driver error codes to DbError::fromSql and checks the
 * number and sentence that come out.
 */
#include "data/database.h"
#include "data/recordset.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QTest>

using namespace quillmere;

class RecordsetTest : public QObject {
    Q_OBJECT
private slots:
    // On an empty set EOF and BOF hold together and the position is -1, a state no set with rows
    // reaches.
    void emptySet()
    {
        test::TestDatabase db;
        Recordset rs(QStringLiteral("tblCourse"));
        QVERIFY(rs.IsEOF());
        QVERIFY(rs.IsBOF());
        QCOMPARE(rs.RecordCount(), 0);
        QCOMPARE(rs.AbsolutePosition(), -1);
        // Moving on from an empty set throws instead of quietly leaving it at EOF.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.MoveNext());
        try {
            rs.value(QStringLiteral("CourseName"));
            QFAIL("reading an empty set must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NoCurrentRecord));
        }
    }

    void movesOverThreeRows()
    {
        test::TestDatabase db;
        // The names go in out of order, so only the ORDER BY puts Alder first.
        for (const char* n : {"Birch", "Alder", "Cedar"}) db.addCourse(QString::fromLatin1(n));
        Recordset rs(QStringLiteral("SELECT * FROM tblCourse ORDER BY CourseName"));
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs["coursename"].toString(), QStringLiteral("Alder"));  // names without regard to case
        rs.MoveNext();
        rs.MoveNext();
        // Positions count from 0: Alder 0, then two moves give Birch 1 and Cedar 2.
        QCOMPARE(rs.AbsolutePosition(), 2);
        // One step past the last row gives EOF alone; BOF stays false, unlike the empty set.
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QVERIFY(!rs.IsBOF());
        rs.MoveLast();
        QCOMPARE(rs["CourseName"].toString(), QStringLiteral("Cedar"));
        // From Cedar at 2, three steps back pass Birch at 1 and Alder at 0, then land before the
        // first row.
        rs.MovePrevious();
        rs.MovePrevious();
        rs.MovePrevious();
        QVERIFY(rs.IsBOF());
        rs.MoveFirst();
        QCOMPARE(rs.AbsolutePosition(), 0);
    }

    void findFirst()
    {
        test::TestDatabase db;
        for (const char* n : {"Birch", "O'Hara's Links", "Cedar"}) db.addCourse(QString::fromLatin1(n));
        Recordset rs(QStringLiteral("SELECT * FROM tblCourse ORDER BY CourseName"), Recordset::Snapshot);
        // Sorted, the rows are Birch 0, Cedar 1, O'Hara's Links 2; the sought text differs in case
        // and holds apostrophes, and still matches at 2.
        rs.FindFirst(QStringLiteral("CourseName"), QStringLiteral("o'hara's links"));
        QVERIFY(!rs.NoMatch());
        QCOMPARE(rs.AbsolutePosition(), 2);
        rs.MoveFirst();
        // The failed find sets NoMatch and leaves the current row at 0, where MoveFirst put it.
        rs.FindFirst(QStringLiteral("CourseName"), QStringLiteral("Nowhere"));
        QVERIFY(rs.NoMatch());
        QCOMPARE(rs.AbsolutePosition(), 0);  // stays where it was

        // FindNext goes on from the current row.
        auto hasR = [](const Recordset& r) { return r.value(QStringLiteral("CourseName")).toString().contains('r'); };
        // The predicate tests a lower-case 'r' by case, which all three names hold, so the finds
        // step Birch, Cedar, O'Hara's Links in turn.
        rs.FindFirst(hasR);
        QCOMPARE(rs["CourseName"].toString(), QStringLiteral("Birch"));
        rs.FindNext(hasR);
        QCOMPARE(rs["CourseName"].toString(), QStringLiteral("Cedar"));
        rs.FindNext(hasR);
        QCOMPARE(rs["CourseName"].toString(), QStringLiteral("O'Hara's Links"));
        // A fourth find runs out of rows: NoMatch is set and the set stays on its last match at 2.
        rs.FindNext(hasR);
        QVERIFY(rs.NoMatch());
        QCOMPARE(rs.AbsolutePosition(), 2);
    }

    void addEditDeleteByKey()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Birch"));
        // The WriteTarget names the table and its key, which lets a SELECT with a bound value be
        // written back; binding "x" keeps every course in the set.
        Recordset rs(QStringLiteral("SELECT * FROM tblCourse WHERE CourseName <> ?"),
                     WriteTarget{QStringLiteral("tblCourse"), {QStringLiteral("CourseName")}}, {QStringLiteral("x")});
        rs.AddNew();
        QCOMPARE(rs["NumOfTees"].toInt(), 4);  // the table's default shows before the write
        rs["CourseName"] = QStringLiteral("Alder");
        rs["GolfPro"] = QStringLiteral("Sam");
        rs.Update();
        // The added row joins the set at once, with no reopening.
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(db.scalar("SELECT GolfPro FROM tblCourse WHERE CourseName='Alder'").toString(), QStringLiteral("Sam"));
        QCOMPARE(db.scalar("SELECT NumOfTees FROM tblCourse WHERE CourseName='Alder'").toInt(), 4);

        rs.FindFirst(QStringLiteral("CourseName"), QStringLiteral("birch"));
        rs.Edit();
        rs["Notes"] = QStringLiteral("windy");
        rs["GolfPro"] = QVariant();  // empty stays empty, not 0 or ""
        rs.Update();
        QCOMPARE(db.scalar("SELECT Notes FROM tblCourse WHERE CourseName='Birch'").toString(), QStringLiteral("windy"));
        QVERIFY(db.scalar("SELECT GolfPro IS NULL FROM tblCourse WHERE CourseName='Birch'").toBool());

        rs.Edit();
        rs["Notes"] = QStringLiteral("calm");
        // Cancelling drops the pending "calm"; the row shows the stored "windy" again.
        rs.CancelUpdate();
        QCOMPARE(rs["Notes"].toString(), QStringLiteral("windy"));

        // The set is still on Birch from the FindFirst above, so the delete takes Birch.
        rs.Delete();
        QCOMPARE(db.count("tblCourse"), 1);
        QCOMPARE(db.count("tblCourseHoles", "CourseName = 'Birch'"), 0);  // the hole rows went with it
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(QStringLiteral("CourseName")));  // move first
    }

    // NULL, empty text and 0 must each read back as they are stored, not folded into one another.
    void emptyZeroAndBlankStayApart()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Birch"));
        db.exec("UPDATE tblCourse SET GolfPro = NULL, Notes = '', NumOfTees = 0");
        Recordset rs(QStringLiteral("tblCourse"));
        QVERIFY(rs["GolfPro"].isNull());
        QVERIFY(!rs["Notes"].isNull());
        QCOMPARE(rs["Notes"].toString(), QString(""));
        QVERIFY(!rs["NumOfTees"].isNull());
        QCOMPARE(rs["NumOfTees"].toInt(), 0);

        // A null text writes an empty value, and the set shows what the file holds.
        rs.Edit();
        rs["Notes"] = QString();
        // An empty but non-null text is written as '' and not turned into NULL.
        rs["GolfPro"] = QStringLiteral("");
        rs.Update();
        QVERIFY(db.scalar("SELECT Notes IS NULL FROM tblCourse").toBool());
        QVERIFY(db.scalar("SELECT GolfPro = '' FROM tblCourse").toBool());
        QVERIFY(rs["Notes"].isNull());
        QVERIFY(!rs["GolfPro"].isNull());
    }

    // Three refusals: Edit on a snapshot, assigning a field outside Edit, and a SELECT without the
    // key column, which reports itself not updatable rather than throwing.
    void writesNeedEditAndAWritableSet()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Birch"));
        Recordset snap(QStringLiteral("tblCourse"), Recordset::Snapshot);
        try {
            snap.Edit();
            QFAIL("a snapshot must refuse a write");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::ReadOnly));
        }
        Recordset rs(QStringLiteral("tblCourse"));
        try {
            rs["Notes"] = QStringLiteral("x");
            QFAIL("assigning outside Edit must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::UpdateWithoutEdit));
        }
        // A SELECT without the key cannot say which row to write.
        Recordset partial(QStringLiteral("SELECT Notes FROM tblCourse"));
        QVERIFY(!partial.updatable());
    }

    void duplicateKeyOnAdd()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Birch"));
        Recordset rs(QStringLiteral("tblCourse"));
        rs.AddNew();
        // "BIRCH" collides with the stored "Birch" because the key compares without regard to
        // case.
        rs["CourseName"] = QStringLiteral("BIRCH");
        try {
            rs.Update();
            QFAIL("duplicate must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::DuplicateKey));
        }
        // The pending add stays open after the failure, so the caller can correct the name or
        // cancel it.
        QCOMPARE(rs.editMode(), Recordset::EditAdd);  // the pending row stays until cancelled
    }

    void openingFailures()
    {
        QTemporaryDir dir;
        const QString missing = dir.path() + QStringLiteral("/pelvor4.mdb");
        try {
            Database::open(missing);
            QFAIL("a missing file must not open");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::InvalidPath));
        }
        // A failed open must not create the file it was given.
        QVERIFY(!QFile::exists(missing));

        QFile junk(missing);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        QByteArray bytes;
        // The bytes come from a fixed formula, so every run writes the same 4096 bytes.
        for (int i = 0; i < 4096; ++i) bytes.append(char((i * 7919 + 13) % 251));
        junk.write(bytes);
        junk.close();
        try {
            Database::open(missing);
            QFAIL("random bytes must not open");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NotADatabase));
            QVERIFY(!e.text().isEmpty());
        }
    }

    // Failures that come from the file itself read as sentences naming the open database.
    void failuresOfTheFileNameIt_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("cause");
        // Each row gives a native driver code as text, the DbError number it must map to, and the
        // words that must follow the path.
        QTest::newRow("busy") << "5" << int(DbError::InUse) << " is in use by another program";
        QTest::newRow("busy in a snapshot") << "517" << int(DbError::InUse) << " is in use by another program";
        QTest::newRow("locked table") << "6" << int(DbError::InUse) << " is in use by another program";
        QTest::newRow("read-only") << "8" << int(DbError::ReadOnly) << " is read-only.";
        QTest::newRow("read-only, moved") << "1032" << int(DbError::ReadOnly) << " is read-only.";
        QTest::newRow("disk full") << "13" << int(DbError::DiskFull) << " is full.";
    }

    void failuresOfTheFileNameIt()
    {
        QFETCH(QString, code);
        QFETCH(int, number);
        QFETCH(QString, cause);
        test::TestDatabase db;
        // All rows share the same driver text, so only the code tells the kinds apart.
        const DbError e = DbError::fromSql(QSqlError(QStringLiteral("driver"), QStringLiteral("database is locked"),
                                                     QSqlError::StatementError, code));
        QCOMPARE(e.number(), number);
        QVERIFY(e.isAboutTheFile());
        // The sentence names the open file, for example the database path followed by " is full.",
        // and ends with " Nothing was written.".
        QVERIFY2(e.text().contains(db.databasePath() + cause), qPrintable(e.text()));
        QVERIFY(e.text().endsWith(QStringLiteral(" Nothing was written.")));
        // A code outside those rows, here "1", gives an error that is not about the file.
        QVERIFY(!DbError::fromSql(QSqlError({}, QStringLiteral("syntax"), QSqlError::StatementError, QStringLiteral("1")))
                     .isAboutTheFile());
    }

    void transactionRollsBackAndSkipsAFailedRow()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Birch"));
        {
            // Outer inserts A; inner's 'birch' duplicates Birch and throws; B follows, so after
            // the commit the table holds Birch, A and B, three rows.
            Transaction outer;
            Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES ('A')"));
            {
                Transaction inner;
                // The macro catches the throw, so inner leaves by its scope uncommitted, and only
                // its failed row is undone.
                QVERIFY_THROWS_EXCEPTION(DbError, Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES ('birch')")));
            }  // the failed row alone is undone
            Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES ('B')"));
            outer.commit();
        }
        QCOMPARE(db.count("tblCourse"), 3);
        {
            // This transaction leaves its scope without commit, so the row C is rolled back and
            // the count stays 3.
            Transaction t;
            Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES ('C')"));
        }  // not committed
        QCOMPARE(db.count("tblCourse"), 3);
    }
};

QUILLMERE_TEST(RecordsetTest)
#include "recordset_test.moc"
