// The database file alone holds the work: after each committed save, a copy of the file made
// while the program still runs (to a stick, to the second computer) opens with the row in it.
#include "data/database.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

namespace {

// Opens a copy of the main file alone (none of the engine's files beside it) on a connection of
// its own and counts the courses of that name.
int coursesInACopyOf(const QString& path, const QString& course)
{
    QTemporaryDir stick;
    const QString copy = stick.filePath(QStringLiteral("pelvor4.mdb"));
    if (!QFile::copy(path, copy)) return -1;
    int count = -1;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stick"));
        other.setDatabaseName(copy);
        if (other.open()) {
            QSqlQuery q(other);
            q.prepare(QStringLiteral("SELECT count(*) FROM tblCourse WHERE CourseName = ?"));
            q.addBindValue(course);
            if (q.exec() && q.next()) count = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stick"));
    return count;
}

}  // namespace

class MainFileTest : public QObject {
    Q_OBJECT
private slots:
    void copyOfTheFileHoldsTheSave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("row writer in a transaction") << "transaction";
        QTest::newRow("one statement on its own") << "statement";
        QTest::newRow("record set update") << "recordset";
        QTest::newRow("nested transactions, after a statement of the program has read") << "nested";
    }
    void copyOfTheFileHoldsTheSave()
    {
        QFETCH(QString, how);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder"));
        db.addCourse(QStringLiteral("Birch"));
        const QString name = QStringLiteral("Cedar");
        if (how == QLatin1String("transaction")) {
            Transaction t;
            InsertRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), name}});
            t.commit();
        } else if (how == QLatin1String("statement")) {
            Database::exec(QStringLiteral("INSERT INTO tblCourse (CourseName) VALUES (?)"), {name});
        } else if (how == QLatin1String("recordset")) {
            Recordset rs(QStringLiteral("tblCourse"));
            rs.FindFirst(QStringLiteral("CourseName"), QStringLiteral("Birch"));
            rs.Edit();
            rs[QStringLiteral("CourseName")] = name;
            rs.Update();
        } else {
            {
                CachedStatement reading(QStringLiteral("SELECT CourseName FROM tblCourse ORDER BY CourseName"));
                reading.exec();
                QVERIFY(reading.next());
            }
            Transaction outer;
            {
                Transaction inner;
                InsertRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), name}});
                inner.commit();
            }
            outer.commit();
        }
        QCOMPARE(coursesInACopyOf(db.databasePath(), name), 1);
    }

    // The lock file beside the database: a file left behind by a copy that ended without closing
    // is taken; one an earlier copy of the program holds (through the toolkit's lock file) keeps
    // this one off, as does the lock of an open connection; closing removes the file.
    void lockFileBesideTheDatabase()
    {
        test::TestDatabase db(false);
        const QString path = db.databasePath();
        const QString lockPath = path + QStringLiteral(".lock");
        QFile left(lockPath);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("99999999\nquillmere\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        left.close();
        Database::open(path);
        QVERIFY(Database::isOpen());
        QVERIFY(test::FileBytes(lockPath).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        Database::close();
        QVERIFY(!QFile::exists(lockPath));

        QLockFile earlier(lockPath);
        QVERIFY(earlier.tryLock(0));
        try {
            Database::open(path);
            QFAIL("opened a database another copy holds locked");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::OpenInAnotherCopy));
        }
        QVERIFY(!Database::isOpen());
        earlier.unlock();

        Database::open(path);
        QVERIFY(Database::isOpen());
        QVERIFY(!earlier.tryLock(0));
        Database::close();
        QVERIFY(!QFile::exists(lockPath));
    }
};

QUILLMERE_TEST(MainFileTest)
#include "mainfile_test.moc"
