#include "data/database.h"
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
};

QUILLMERE_TEST(PreparedStatementTest)

#include "prepared_test.moc"
