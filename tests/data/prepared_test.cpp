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
};

QUILLMERE_TEST(PreparedStatementTest)

#include "prepared_test.moc"
