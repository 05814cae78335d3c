#include "data/database.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <memory>

using namespace quillmere;

namespace {

// The courses as a test row reaches them: "row" through the row writer alone (no set), "table"
// through a record set on the table, any other through a SELECT given its write target.
std::unique_ptr<Recordset> CoursesFor(const QString& path)
{
    if (path == QLatin1String("row")) return {};
    if (path == QLatin1String("table")) return std::make_unique<Recordset>(QStringLiteral("tblCourse"));
    return std::make_unique<Recordset>(QStringLiteral("SELECT CourseName, Notes FROM tblCourse ORDER BY CourseName"),
                                       WriteTarget{QStringLiteral("tblCourse"), {QStringLiteral("CourseName")}});
}

}  // namespace

class RowWriterTest : public QObject {
    Q_OBJECT
private slots:
    // Insert, update by key and upsert; values are only ever bound, NULL stays NULL.
    void insertUpdateUpsertByKey()
    {
        test::TestDatabase db;
        const QString quoted = QStringLiteral("O'Hara \"Links\"; DROP TABLE tblCourse --");
        InsertRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), quoted}, {QStringLiteral("GolfPro"), QVariant()}});
        QCOMPARE(db.count(QStringLiteral("tblCourse"), QStringLiteral("CourseName = ?"), {quoted}), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT NumOfTees FROM tblCourse")).toInt(), 4);  // the table's default
        QVERIFY(db.scalar(QStringLiteral("SELECT GolfPro IS NULL FROM tblCourse")).toBool());

        // The key compares as the table does (names without regard to case).
        UpdateRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), quoted.toUpper()}},
                  {{QStringLiteral("Notes"), QStringLiteral("windy")}});
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse")).toString(), QStringLiteral("windy"));
        QVERIFY(!UpdateRowsIfAny(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), QStringLiteral("Nowhere")}},
                                 {{QStringLiteral("Notes"), QStringLiteral("x")}}));

        const FieldValues mens{{QStringLiteral("CourseName"), quoted}, {QStringLiteral("Mens/Ladies"), QStringLiteral("Mens")}};
        UpsertRow(QStringLiteral("tblCourseHoles"), mens, {{QStringLiteral("Par1"), 4}});
        UpsertRow(QStringLiteral("tblCourseHoles"), mens, {{QStringLiteral("Par1"), 5}});
        QCOMPARE(db.count(QStringLiteral("tblCourseHoles")), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Par1 FROM tblCourseHoles")).toInt(), 5);

        DeleteRow(QStringLiteral("tblCourseHoles"), mens);
        QCOMPARE(db.count(QStringLiteral("tblCourseHoles")), 0);
    }

    // Inside the caller's transaction: a failure rolls back what was written before it.
    void writesBelongToTheCallersTransaction()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder"));
        try {
            Transaction t;
            UpdateRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), QStringLiteral("Alder")}},
                      {{QStringLiteral("Notes"), QStringLiteral("changed")}});
            InsertRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), QStringLiteral("alder")}});
            t.commit();
            QFAIL("a duplicate name must fail");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::DuplicateKey));
        }
        QVERIFY(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse")).isNull());
        QVERIFY_THROWS_EXCEPTION(DbError, UpdateRow(QStringLiteral("tblCourse"), {}, {{QStringLiteral("Notes"), 1}}));
    }

    // A row deleted behind the program's back (by another program, say) is a failure on every
    // way a row is updated, never a success that stored nothing.
    void updateOfAMissingRowFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("row writer") << "row";
        QTest::newRow("record set on a table") << "table";
        QTest::newRow("record set on a SELECT with its write target") << "target";
        QTest::newRow("record set with nothing changed") << "unchanged";
    }
    void updateOfAMissingRowFails()
    {
        QFETCH(QString, path);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder"));
        db.addCourse(QStringLiteral("Birch"));
        const FieldValues alder{{QStringLiteral("CourseName"), QStringLiteral("Alder")}};
        std::unique_ptr<Recordset> rs = CoursesFor(path);
        db.exec(QStringLiteral("DELETE FROM tblCourse WHERE CourseName = 'Alder'"));
        try {
            if (rs) {
                rs->MoveFirst();
                rs->Edit();
                if (path != QLatin1String("unchanged")) (*rs)[QStringLiteral("Notes")] = QStringLiteral("windy");
                rs->Update();
            } else {
                UpdateRow(QStringLiteral("tblCourse"), alder, {{QStringLiteral("Notes"), QStringLiteral("windy")}});
            }
            QFAIL("an update of a missing row succeeded");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NoCurrentRecord));
        }
        QCOMPARE(db.count(QStringLiteral("tblCourse")), 1);
        QVERIFY(db.scalar(QStringLiteral("SELECT Notes FROM tblCourse")).isNull());
        if (rs) {
            // The edit stays open to be cancelled; the set never took the value as stored.
            QCOMPARE(rs->editMode(), Recordset::EditInProgress);
            rs->CancelUpdate();
            QVERIFY(rs->value(QStringLiteral("Notes")).isNull());
        }
    }

    // A delete whose key names no row fails the same way, and a record set keeps the row it
    // could not delete as its current row.
    void deleteOfAMissingRowFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("row writer") << "row";
        QTest::newRow("record set on a table") << "table";
        QTest::newRow("record set on a SELECT with its write target") << "target";
    }
    void deleteOfAMissingRowFails()
    {
        QFETCH(QString, path);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder"));
        db.addCourse(QStringLiteral("Birch"));
        std::unique_ptr<Recordset> rs = CoursesFor(path);
        if (rs) rs->MoveFirst();
        db.exec(QStringLiteral("DELETE FROM tblCourse WHERE CourseName = 'Alder'"));
        try {
            if (rs) rs->Delete();
            else DeleteRow(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), QStringLiteral("Alder")}});
            QFAIL("a delete of a missing row succeeded");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::NoCurrentRecord));
            QCOMPARE(e.text(), QStringLiteral("No current record."));
        }
        QCOMPARE(db.count(QStringLiteral("tblCourse")), 1);
        if (rs) {
            QCOMPARE(rs->RecordCount(), 2);
            QCOMPARE(rs->value(QStringLiteral("CourseName")).toString(), QStringLiteral("Alder"));
        }
        QVERIFY(!DeleteRowsIfAny(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), QStringLiteral("Alder")}}));
        QVERIFY(DeleteRowsIfAny(QStringLiteral("tblCourse"), {{QStringLiteral("CourseName"), QStringLiteral("birch")}}));
        QCOMPARE(db.count(QStringLiteral("tblCourse")), 0);
    }

    // A cached statement is finished when its guard goes, also when the work throws.
    void cachedStatementAlwaysFinishes()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Alder"));
        const QString sql = QStringLiteral("SELECT CourseName FROM tblCourse WHERE CourseName <> ?");
        try {
            CachedStatement s(sql);
            QVERIFY(s.exec({QStringLiteral("x")}).next());
            throw DbError(DbError::Other, QStringLiteral("stop"));
        } catch (const DbError&) {
        }
        QVERIFY(!Database::prepared(sql).isActive());
    }
};

QUILLMERE_TEST(RowWriterTest)
#include "rowwriter_test.moc"
