// The bound data control on its own: what a move does with pending changes, finds,
// a read-only source, and a record source with bound values.
#include "data/database.h"
#include "platform/datacontrol.h"
#include "platform/datanavigator.h"
#include "testdb.h"
#include "testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {
// Three members (Carl Dunn inactive) and a data control with the name box bound.
struct Members {
    explicit Members(const QString& source, bool readOnly = false)
    {
        for (const char* n : {"Ann Bell", "Carl Dunn", "O'Hara Eve"})
            db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, Inactive) VALUES (?, 0)"), {QString::fromLatin1(n)});
        db.exec(QStringLiteral("UPDATE tblMember SET Inactive = 1 WHERE GolfersName = 'Carl Dunn'"));
        dat.setReadOnly(readOnly);
        dat.setRecordSource(source);
        dat.setWriteTarget(QStringLiteral("tblMember"), {QStringLiteral("GolfersName")});
        dat.bind(&name, QStringLiteral("GolfersName"));
        dat.Refresh();
    }
    test::TestDatabase db;
    QLineEdit name;
    DataControl dat;
};
}  // namespace

class DataControlTest : public QObject {
    Q_OBJECT

private slots:
    // The control's bar moves it as the user clicks, with the arrows off at either end; a box
    // with a form of its own shows a stored value in it and writes back only what was typed.
    void navigatorAndShownForm()
    {
        Members m(QStringLiteral("SELECT * FROM tblMember ORDER BY GolfersName"));
        auto& [db, name, dat] = m;
        db.exec(QStringLiteral("UPDATE tblMember SET [Handicap/Index] = 75 WHERE GolfersName = 'Carl Dunn'"));
        QLineEdit index;
        dat.bind(&index, QStringLiteral("Handicap/Index"), [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 1); });
        DataNavigator bar(&dat, QStringLiteral("Members"));
        dat.Refresh();
        QCOMPARE(bar.caption(), QStringLiteral("Members"));
        QVERIFY(!bar.previousButton()->isEnabled() && !bar.firstButton()->isEnabled());
        QVERIFY(bar.nextButton()->isEnabled() && bar.lastButton()->isEnabled());
        QVERIFY(index.text().isEmpty());  // no value: an empty box
        QTest::mouseClick(bar.nextButton(), Qt::LeftButton);
        QCOMPARE(name.text(), QStringLiteral("Carl Dunn"));
        QCOMPARE(index.text(), QStringLiteral("75.0"));
        QTest::mouseClick(bar.lastButton(), Qt::LeftButton);
        QCOMPARE(name.text(), QStringLiteral("O'Hara Eve"));
        QVERIFY(!bar.nextButton()->isEnabled() && bar.previousButton()->isEnabled());
        QTest::mouseClick(bar.firstButton(), Qt::LeftButton);
        QCOMPARE(name.text(), QStringLiteral("Ann Bell"));
        // Carl's 75 stays as stored when his row is saved without a change to the box.
        dat.MoveNext();
        dat.UpdateRecord();
        QCOMPARE(db.scalar(QStringLiteral("SELECT [Handicap/Index] FROM tblMember WHERE GolfersName = 'Carl Dunn'")).toDouble(), 75.0);
    }

    // A move drops what was typed and not written; only a save or an unload writes.
    void moveDropsPendingChanges()
    {
        Members m(QStringLiteral("SELECT * FROM tblMember ORDER BY GolfersName"));
        auto& [db, name, dat] = m;
        QLineEdit notes;
        QCheckBox inactive;
        dat.bind(&notes, QStringLiteral("Notes"));
        dat.bind(&inactive, QStringLiteral("Inactive"));
        dat.UpdateControls();
        int validates = 0;
        connect(&dat, &DataControl::Validate, [&] { ++validates; });
        QTest::keyClicks(&notes, QStringLiteral("left-handed"));
        QVERIFY(dat.DataChanged());
        dat.MoveNext();
        QVERIFY(inactive.isChecked());  // Carl Dunn is inactive
        QVERIFY(!dat.DataChanged());
        dat.MovePrevious();
        QVERIFY(notes.text().isEmpty());
        QVERIFY(db.scalar(QStringLiteral("SELECT Notes FROM tblMember WHERE GolfersName = 'Ann Bell'")).isNull());
        QCOMPARE(validates, 0);
        // Written by a save, check box as 1.
        QTest::keyClicks(&notes, QStringLiteral("left-handed"));
        inactive.click();
        dat.UpdateRecord();
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes || Inactive FROM tblMember WHERE GolfersName = 'Ann Bell'")).toString(),
                 QStringLiteral("left-handed1"));
    }

    // A save writes what the user changed, and leaves alone a field whose widget could not show
    // its value: a list lacking the stored item, an empty flag, a text longer than its box.
    void saveKeepsValuesItsWidgetsCannotShow()
    {
        Members m(QStringLiteral("SELECT * FROM tblMember ORDER BY GolfersName"));
        auto& [db, name, dat] = m;
        db.exec(QStringLiteral("UPDATE tblMember SET HomeCourse = 'Old Links', Inactive = NULL, "
                               "Notes = 'a note longer than ten' WHERE GolfersName = 'Ann Bell'"));
        QComboBox course;
        course.addItems({QStringLiteral("Birch Hills"), QStringLiteral("Cedar Park")});
        QCheckBox inactive;
        QLineEdit notes;
        notes.setMaxLength(10);
        QLineEdit phone;
        dat.bind(&course, QStringLiteral("HomeCourse"));
        dat.bind(&inactive, QStringLiteral("Inactive"));
        dat.bind(&notes, QStringLiteral("Notes"));
        dat.bind(&phone, QStringLiteral("HomePhone"));
        dat.Refresh();
        QCOMPARE(course.currentIndex(), -1);
        QTest::keyClicks(&phone, QStringLiteral("555 0101"));
        dat.UpdateRecord();
        const QString ann = QStringLiteral("GolfersName = 'Ann Bell'");
        QCOMPARE(db.scalar(QStringLiteral("SELECT HomePhone FROM tblMember WHERE ") + ann).toString(), QStringLiteral("555 0101"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT HomeCourse FROM tblMember WHERE ") + ann).toString(), QStringLiteral("Old Links"));
        QVERIFY(db.scalar(QStringLiteral("SELECT Inactive FROM tblMember WHERE ") + ann).isNull());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblMember WHERE ") + ann).toString(),
                 QStringLiteral("a note longer than ten"));
        // Chosen by the user, or changed and changed back after a save, they are written.
        course.setCurrentIndex(1);
        phone.setText(QStringLiteral("555 0202"));
        dat.UpdateRecord();
        phone.setText(QStringLiteral("555 0101"));
        dat.UpdateRecord();
        QCOMPARE(db.scalar(QStringLiteral("SELECT HomeCourse || ' ' || HomePhone FROM tblMember WHERE ") + ann).toString(),
                 QStringLiteral("Cedar Park 555 0101"));
    }

    // A number field is never given a text: the save is refused and the row stays as it was.
    void numberFieldRefusesAText()
    {
        Members m(QStringLiteral("SELECT * FROM tblMember ORDER BY GolfersName"));
        auto& [db, name, dat] = m;
        QLineEdit index;
        dat.bind(&index, QStringLiteral("Handicap/Index"));
        dat.UpdateControls();
        QTest::keyClicks(&index, QStringLiteral("-"));
        try {
            dat.UpdateRecord();
            QFAIL("a minus sign alone is no number");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 3421);
        }
        QVERIFY(db.scalar(QStringLiteral("SELECT [Handicap/Index] FROM tblMember WHERE GolfersName = 'Ann Bell'")).isNull());
        QTest::keyClicks(&index, QStringLiteral("4.5"));
        dat.UpdateRecord();
        QCOMPARE(db.scalar(QStringLiteral("SELECT [Handicap/Index] FROM tblMember WHERE GolfersName = 'Ann Bell'")).toDouble(),
                 -4.5);
    }

    void findFirstByFieldOrPredicate()
    {
        Members m(QStringLiteral("tblMember"));
        auto& [db, name, dat] = m;
        QSignalSpy repositions(&dat, &DataControl::Reposition);
        dat.FindFirst(QStringLiteral("golfersname"), QStringLiteral("o'hara eve"));  // a single quote, any case
        QVERIFY(!dat.NoMatch());
        QCOMPARE(name.text(), QStringLiteral("O'Hara Eve"));
        dat.FindFirst([](const Recordset& rs) { return rs.value(QStringLiteral("Inactive")).toInt() == 1; });
        QCOMPARE(name.text(), QStringLiteral("Carl Dunn"));
        dat.FindFirst(QStringLiteral("GolfersName"), QStringLiteral("Nobody"));
        QVERIFY(dat.NoMatch());
        QCOMPARE(name.text(), QStringLiteral("Carl Dunn"));  // the row stays
        QCOMPARE(repositions.count(), 3);
    }

    void readOnlySourceRefusesWrites()
    {
        Members m(QStringLiteral("tblMember"), true);
        auto& [db, name, dat] = m;
        name.setText(QStringLiteral("Changed"));
        try {
            dat.UpdateRecord();
            QFAIL("a read-only source must refuse the write");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), int(DbError::ReadOnly));
        }
        QCOMPARE(db.count(QStringLiteral("tblMember"), QStringLiteral("GolfersName = 'Changed'")), 0);
    }

    void emptySourceAndBoundParameters()
    {
        Members m(QStringLiteral("tblMember"));
        auto& [db, name, dat] = m;
        // A value with a double quote is only ever a bound value.
        dat.setRecordSource(QStringLiteral("SELECT * FROM tblMember WHERE GolfersName = ?"), {QStringLiteral("x\" OR 1=1 --")});
        dat.Refresh();
        QCOMPARE(dat.RecordCount(), 0);
        QCOMPARE(dat.AbsolutePosition(), -1);
        QVERIFY(name.text().isEmpty());
        dat.MoveNext();  // nothing to move to: no failure
        QVERIFY(dat.IsEOF());
        dat.setRecordSource(QStringLiteral("SELECT * FROM tblMember WHERE Inactive = ? ORDER BY GolfersName"), {0});
        dat.Refresh();
        QCOMPARE(dat.RecordCount(), 2);
        QCOMPARE(name.text(), QStringLiteral("Ann Bell"));
    }

    // A whole-number field takes the number rounded, a half to the even neighbour.
    void wholeNumberFieldRounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("half down to even") << "12.5" << 12;
        QTest::newRow("half up to even") << "13.5" << 14;
        QTest::newRow("blanks around") << " 7 " << 7;
    }
    void wholeNumberFieldRounds()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Members m(QStringLiteral("tblMember"));
        auto& [db, name, dat] = m;
        QLineEdit inactive;
        dat.bind(&inactive, QStringLiteral("Inactive"));
        dat.UpdateControls();
        inactive.setText(typed);
        dat.UpdateRecord();
        QCOMPARE(db.scalar(QStringLiteral("SELECT Inactive FROM tblMember WHERE GolfersName = 'Ann Bell'")).toInt(), stored);
    }

    // A text the field cannot hold as a number is refused like a text, and the row stays as it
    // was: digits beyond the whole-number range, and words that read as a double but are none.
    void numberBeyondTheFieldIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("twenty digits, whole number") << "Inactive" << "99999999999999999999";
        QTest::newRow("far below, whole number") << "Inactive" << "-1e300";
        QTest::newRow("2^63, whole number") << "Inactive" << "9223372036854775808.0";
        QTest::newRow("infinity, whole number") << "Inactive" << "inf";
        QTest::newRow("infinity, decimal") << "Handicap/Index" << "-inf";
        QTest::newRow("not a number, decimal") << "Handicap/Index" << "nan";
    }
    void numberBeyondTheFieldIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Members m(QStringLiteral("tblMember"));
        auto& [db, name, dat] = m;
        QLineEdit box;
        dat.bind(&box, field);
        dat.UpdateControls();
        const QString read = QStringLiteral("SELECT quote([%1]) FROM tblMember WHERE GolfersName = 'Ann Bell'").arg(field);
        const QVariant before = db.scalar(read);
        box.setText(typed);
        try {
            dat.UpdateRecord();
            QFAIL("the field cannot hold it");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 3421);
        }
        QCOMPARE(db.scalar(read), before);
    }

    // Several controls save in one transaction: a failure in one leaves every row as it was.
    void saveBoundIsAllOrNothing()
    {
        Members m(QStringLiteral("SELECT * FROM tblMember ORDER BY GolfersName"));
        auto& [db, name, dat] = m;
        QLineEdit notes;
        dat.bind(&notes, QStringLiteral("Notes"));
        dat.UpdateControls();
        DataControl other;
        QLineEdit otherName;
        other.setRecordSource(QStringLiteral("SELECT * FROM tblMember WHERE GolfersName = ?"), {QStringLiteral("Carl Dunn")});
        other.setWriteTarget(QStringLiteral("tblMember"), {QStringLiteral("GolfersName")});
        other.bind(&otherName, QStringLiteral("GolfersName"));
        other.Refresh();
        notes.setText(QStringLiteral("left-handed"));
        otherName.setText(QStringLiteral("ann bell"));  // another member's name
        QVERIFY_THROWS_EXCEPTION(DbError, DataControl::SaveBound({{&dat, {}, {}}, {&other, {}, {}}}));
        QVERIFY(db.scalar(QStringLiteral("SELECT Notes FROM tblMember WHERE GolfersName = 'Ann Bell'")).isNull());
        otherName.setText(QStringLiteral("Carl Dunne"));
        DataControl::SaveBound({{&dat, {}, {}}, {&other, {}, {}}});
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM tblMember WHERE GolfersName = 'Ann Bell'")).toString(),
                 QStringLiteral("left-handed"));
        QCOMPARE(db.count(QStringLiteral("tblMember"), QStringLiteral("GolfersName = 'Carl Dunne'")), 1);
    }

    void deleteShowsTheNextRowOrTheLast()
    {
        Members m(QStringLiteral("SELECT * FROM tblMember ORDER BY GolfersName"));
        auto& [db, name, dat] = m;
        dat.Delete();
        QCOMPARE(name.text(), QStringLiteral("Carl Dunn"));
        dat.MoveLast();
        dat.Delete();
        QCOMPARE(name.text(), QStringLiteral("Carl Dunn"));
        QCOMPARE(db.count(QStringLiteral("tblMember")), 1);
    }
};

QUILLMERE_TEST(DataControlTest)
#include "datacontrol_test.moc"
