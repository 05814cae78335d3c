/*
 * Checks that the program's name comparisons (SameName, NameKey, CompareNames and SameValue) agree
 * with the database's NOCASE collation, both on whether two names are equal and on their order.
 * Each data row runs against a fresh test database, and the database's answer is checked against
 * the expected flag as well as against the program. The rows show that only the letters A to Z
 * fold: umlauts, sharp s and Greek letters keep their case. A Recordset find on a text column must
 * likewise keep apart names that differ only in such letters.
 */
#include "data/database.h"
#include "data/recordset.h"
#include "data/textrule.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

// Reduces a comparison to -1, 0 or 1, so a CompareNames result of any size, for example -7, can be
// set against the database's CASE result.
int sign(int n)
{
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

}  // namespace

// The program's name rule and the database's text columns must agree on every pair of names.
class NameRuleTest : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheDatabase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("A to Z in any case") << "Oak Hill" << "oAK hILL" << true;
        QTest::newRow("an umlaut in another case") << "Ölympia" << "öLYMPIA" << false;
        QTest::newRow("an umlaut in the same case") << "Ölympia" << "ÖLYMPIA" << true;
        QTest::newRow("sharp s and SS") << "Straße" << "STRASSE" << false;
        QTest::newRow("Greek capital and small") << "Σ Cup" << "σ cup" << false;
        QTest::newRow("one a prefix of the other") << "Oak" << "oak hill" << false;
        QTest::newRow("empty and empty") << "" << "" << true;
        QTest::newRow("accented after z") << "zeta" << "Ärger" << false;
        // '[' lies between 'Z' and 'a', so this row decides which way letters fold: folded to
        // lower case, "[old]" sorts before "old"; folded to upper case, it would sort after.
        QTest::newRow("brackets fall between the cases") << "[Old]" << "old" << false;
        // '_' lies between 'Z' and 'a' as well: with 'A' folded to 'a', "_x" sorts before "Ax".
        QTest::newRow("underscore against a capital") << "_x" << "Ax" << false;
        // As UTF-16, U+1D504 begins with the surrogate 0xD835, which sorts below 0xFFFD, while by
        // code point it sorts above; CompareNames has to follow the database's choice.
        QTest::newRow("beyond 16 bits against the last of them") << "\U0001D504 Open" << "\uFFFD Open" << false;
    }
    void agreesWithTheDatabase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        test::TestDatabase db;
        const bool dbSame = db.scalar("SELECT ? = ? COLLATE NOCASE", {a, b}).toBool();
        // The four placeholders take a, b, a, b in turn, one pair for each comparison in the CASE.
        const int dbOrder = db.scalar("SELECT CASE WHEN ? = ? COLLATE NOCASE THEN 0 "
                                      "WHEN ? < ? COLLATE NOCASE THEN -1 ELSE 1 END",
                                      {a, b, a, b})
                                .toInt();
        QCOMPARE(dbSame, same);
        QCOMPARE(SameName(a, b), same);
        QCOMPARE(NameKey(a) == NameKey(b), same);
        QCOMPARE(sign(CompareNames(a, b)), dbOrder);
        // Swapping the arguments must flip the sign, so the order is antisymmetric like the
        // database's.
        QCOMPARE(sign(CompareNames(b, a)), -dbOrder);
        QCOMPARE(SameValue(a, b, LetterCase::Ignored), same);
        // With case counted, only exact equality of the strings matches.
        QCOMPARE(SameValue(a, b, LetterCase::Counted), a == b);
    }

    // Two names the database keeps apart are two rows to a find; a number matches by value.
    void findTellsApartWhatTheDatabaseTellsApart()
    {
        test::TestDatabase db;
        db.addCourse("Links");
        // Only A to Z fold, so "Ölympia" and "öLYMPIA" are distinct names and both rows are
        // stored.
        db.addTournament("Ölympia", "Links");
        db.addTournament("öLYMPIA", "Links");
        Recordset rs(QStringLiteral("SELECT * FROM tblTournament ORDER BY TournamentName"), Recordset::Dynaset);
        QCOMPARE(rs.RecordCount(), 2);
        // "ölympia" folds to the second row only: 'ö' matches 'ö', and "LYMPIA" folds to "lympia".
        rs.FindFirst(QStringLiteral("TournamentName"), QStringLiteral("ölympia"));
        QVERIFY(!rs.NoMatch());
        QCOMPARE(rs[QStringLiteral("TournamentName")].value().toString(), QStringLiteral("öLYMPIA"));
        rs.FindFirst(QStringLiteral("TournamentName"), QStringLiteral("ÖLYMPIA"));
        QCOMPARE(rs[QStringLiteral("TournamentName")].value().toString(), QStringLiteral("Ölympia"));
        // A double must find the numeric column's stored integer value.
        rs.FindFirst(QStringLiteral("NumOfRounds"), 1.0);
        QVERIFY(!rs.NoMatch());
    }
};

QUILLMERE_TEST(NameRuleTest)
#include "textrule_test.moc"
