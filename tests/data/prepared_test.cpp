#include "data/database.h"
#include "data/rowwriter.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace quillmere;

class PreparedStatementTest : public QObject {
    Q_OBJECT
private slots:
    void keptForTheConnectionOnly()
    {
        const QString sql = QStringLiteral("SELECT count(*) FROM tblCourse WHERE CourseName <> ?");
        {
            test::TestDatabase first;
            first.addCourse(QStringLiteral("Links"));
            QSqlQuery& q = Database::execPrepared(sql, {QStringLiteral("x")});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            q.finish();
            QCOMPARE(&Database::prepared(sql), &q);  // the same statement again
        }
        // A new connection prepares afresh: the statement reads the new database.
        test::TestDatabase second;
        second.addCourse(QStringLiteral("Park"));
        second.addCourse(QStringLiteral("Heath"));
        QSqlQuery& q = Database::execPrepared(sql, {QStringLiteral("Park")});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        q.finish();
        QVERIFY_THROWS_EXCEPTION(DbError, Database::prepared(QStringLiteral("SELECT nothing FROM nowhere")));
    }

    // A statement held while 200 others are prepared (the cache grows and rehashes many times
    // meanwhile), and while the same SQL is run again further in, still reads its own rows.
    void heldStatementStaysValid()
    {
        test::TestDatabase db;
        for (const char* name : {"Alder", "Birch", "Cedar"}) db.addCourse(QString::fromLatin1(name));
        const QString sql = QStringLiteral("SELECT CourseName FROM tblCourse WHERE CourseName >= ? ORDER BY CourseName");
        CachedStatement held(sql);
        held.exec({QStringLiteral("A")});
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toString(), QStringLiteral("Alder"));
        for (int i = 0; i < 200; ++i) {
            CachedStatement other(QStringLiteral("SELECT %1 FROM tblCourse WHERE CourseName = ?").arg(i));
            other.exec({QStringLiteral("Birch")});
            QVERIFY(other.next());
            QCOMPARE(other.value(0).toInt(), i);
        }
        {
            CachedStatement again(sql);
            again.exec({QStringLiteral("C")});
            QVERIFY(again.next());
            QCOMPARE(again.value(0).toString(), QStringLiteral("Cedar"));
        }
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toString(), QStringLiteral("Birch"));
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toString(), QStringLiteral("Cedar"));
        QVERIFY(!held.next());
    }

    // An update names only the fields it writes, so every set of fields is a statement of its
    // own: saving many different sets keeps a bounded number of statements (a long session does
    // not grow), and a statement held meanwhile still reads its rows.
    void keptStatementsAreBounded()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Cup"), QStringLiteral("Links"), 1);
        db.addGolfer(QStringLiteral("Cup"), QStringLiteral("Ann Lee"), 1);
        db.addGolfer(QStringLiteral("Cup"), QStringLiteral("Bob Ray"), 1);
        CachedStatement held(QStringLiteral("SELECT GolfersName FROM tblPlayer WHERE TournamentName = ? ORDER BY GolfersName"));
        held.exec({QStringLiteral("Cup")});
        QVERIFY(held.next());
        const FieldValues key{{QStringLiteral("TournamentName"), QStringLiteral("Cup")},
                              {QStringLiteral("GolfersName"), QStringLiteral("Ann Lee")},
                              {QStringLiteral("RoundNumber"), 1}};
        for (int set = 1; set < 1024; ++set) {
            FieldValues fields;
            for (int hole = 1; hole <= 10; ++hole)
                if (set & (1 << (hole - 1))) fields.insert(QStringLiteral("Hole%1Score").arg(hole), hole);
            UpdateRow(QStringLiteral("tblRoundScores"), key, fields);
        }
        const int kept = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_stmt")).toInt();
        QVERIFY2(kept <= 300, qPrintable(QStringLiteral("%1 statements kept").arg(kept)));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Hole10Score FROM tblRoundScores WHERE GolfersName = 'Ann Lee'")).toInt(), 10);
        QVERIFY(held.next());
        QCOMPARE(held.value(0).toString(), QStringLiteral("Bob Ray"));
        QVERIFY(!held.next());
    }

    // Texts made one after another, each let go before the next is made (so that the next may
    // lie where it lay), each of the same length: every one runs what it says, never the
    // statement of the text before it.
    void aNewTextWhereAnOldOneLay()
    {
        test::TestDatabase db;
        for (int i = 0; i < 40; ++i) {
            const QString sql = QStringLiteral("SELECT %1 + ?").arg(i % 10);
            QSqlQuery& q = Database::execPrepared(sql, {100});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 100 + i % 10);
            q.finish();
            CachedStatement kept(QStringLiteral("SELECT %1 * ?").arg(i % 10));
            QVERIFY(kept.exec({3}).next());
            QCOMPARE(kept.value(0).toInt(), 3 * (i % 10));
        }
    }

    // A kept statement run again with values that look alike binds each as it is: what it
    // reads back is what a fresh statement reads.
    void valuesBoundAgain_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("empty text, then none") << QVariantList{QString(QLatin1String("")), QString()};
        QTest::newRow("no text, then empty") << QVariantList{QString(), QString(QLatin1String(""))};
        QTest::newRow("whole number, then real") << QVariantList{4, 4.0, 4};
        QTest::newRow("flag, then number") << QVariantList{true, 1, false, 0};
        QTest::newRow("null, then typed null, then 0")
            << QVariantList{QVariant(), QVariant(QMetaType::fromType<int>()), 0, QVariant()};
        QTest::newRow("text by case") << QVariantList{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("A")};
        QTest::newRow("same, then other") << QVariantList{5, 5, 6, 5};
    }

    void valuesBoundAgain()
    {
        QFETCH(QVariantList, values);
        test::TestDatabase db;
        const QString sql = QStringLiteral("SELECT typeof(?) || ':' || quote(?)");
        for (const QVariant& v : values) {
            const QVariant fresh = Database::scalar(sql, {v, v});
            CachedStatement kept(sql);
            QVERIFY(kept.exec({v, v}).next());
            QCOMPARE(kept.value(0), fresh);
        }
    }
};

QUILLMERE_TEST(PreparedStatementTest)

#include "prepared_test.moc"
