/*
 * Tests Selection::parse, which reads a selection formula into a list of typed comparisons. Each
 * `_data` slot fills named columns with rows, and the slot of the same name fetches one row at a
 * time and checks the comparisons that come back. Formulas it can read must give their source,
 * field, operator, kind and value. Formulas it cannot read must throw a ReportError whose text
 * says so. FormulaField and FormulaText build formulas that are parsed back, so quoting and
 * reading are checked against each other.
 */
#include "platform/report/reporterror.h"
#include "platform/report/selection.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

// Registering the enums as metatypes lets QTest::addColumn and QFETCH carry Comparison::Op and
// Comparison::Kind values in test rows.
Q_DECLARE_METATYPE(Comparison::Op)
Q_DECLARE_METATYPE(Comparison::Kind)

// Reading selection formulas into typed comparisons, and refusing what cannot be read.
class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void readsOneComparison_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Comparison::Op>("op");
        QTest::addColumn<Comparison::Kind>("kind");
        // The expected value is held as a QVariant and checked in two ways: by its text, and by
        // whether it is a double.
        QTest::addColumn<QVariant>("value");

        QTest::newRow("quoted name") << "{qryRounds.TournamentName} = \"Club Cup\"" << "qryRounds"
                                     << "TournamentName" << Comparison::Equal << Comparison::Text
                                     << QVariant(QStringLiteral("Club Cup"));
        QTest::newRow("apostrophe inside double quotes")
            << "{tblMember.GolfersName} = \"O'Brien\"" << "tblMember" << "GolfersName" << Comparison::Equal
            << Comparison::Text << QVariant(QStringLiteral("O'Brien"));
        // Two double quotes inside double-quoted text stand for one quote character. The refused
        // row with a single raw quote inside shows the other side of this rule.
        QTest::newRow("doubled double quote") << "{tblMember.GolfersName} = \"Joe \"\"Big\"\" Smith\""
                                              << "tblMember" << "GolfersName" << Comparison::Equal
                                              << Comparison::Text << QVariant(QStringLiteral("Joe \"Big\" Smith"));
        // Whole digits come back as qlonglong, while a decimal such as -1.5 comes back as a
        // double.
        QTest::newRow("round as plain digits") << "{qryRounds.RoundNumber} = 2" << "qryRounds" << "RoundNumber"
                                               << Comparison::Equal << Comparison::Number << QVariant(qlonglong(2));
        QTest::newRow("less than round + 1") << "{qryTeamMultiRounds.Round} < 4" << "qryTeamMultiRounds" << "Round"
                                             << Comparison::Less << Comparison::Number << QVariant(qlonglong(4));
        QTest::newRow("greater, no blanks") << "{qryRounds.GrossScoreTotal}>0" << "qryRounds" << "GrossScoreTotal"
                                            << Comparison::Greater << Comparison::Number << QVariant(qlonglong(0));
        QTest::newRow("negative decimal") << "{tblMember.Handicap/Index} >= -1.5" << "tblMember" << "Handicap/Index"
                                          << Comparison::GreaterOrEqual << Comparison::Number << QVariant(-1.5);
        QTest::newRow("False") << "{tblMember.Inactive} = False" << "tblMember" << "Inactive" << Comparison::Equal
                               << Comparison::Flag << QVariant(false);
        // Flag words are matched in any case, so both False and TRUE are read as Flag values.
        QTest::newRow("true, any case") << "{tblMember.Inactive} <> TRUE" << "tblMember" << "Inactive"
                                        << Comparison::NotEqual << Comparison::Flag << QVariant(true);
        // Two single quotes with nothing between them give an empty Text value, which is compared
        // through toString as "".
        QTest::newRow("empty text") << "{qryTeeSchedule.CartNumber} <> ''" << "qryTeeSchedule" << "CartNumber"
                                    << Comparison::NotEqual << Comparison::Text << QVariant(QString());
        QTest::newRow("single-quoted text") << "{tblPrizes.Position} = '1st'" << "tblPrizes" << "Position"
                                            << Comparison::Equal << Comparison::Text << QVariant(QStringLiteral("1st"));
    }

    void readsOneComparison()
    {
        QFETCH(QString, formula);
        QFETCH(QString, source);
        QFETCH(QString, field);
        QFETCH(Comparison::Op, op);
        QFETCH(Comparison::Kind, kind);
        QFETCH(QVariant, value);
        const Selection s = Selection::parse(formula);
        QCOMPARE(s.comparisons.size(), 1);
        const Comparison& c = s.comparisons.first();
        QCOMPARE(c.field.source, source);
        QCOMPARE(c.field.field, field);
        QCOMPARE(c.op, op);
        QCOMPARE(c.kind, kind);
        // Comparing by text alone would let a qlonglong 2 and a double 2.0 both pass as "2". The
        // next check catches that by also requiring both sides to be a Double, or neither.
        QCOMPARE(c.value.toString(), value.toString());
        QCOMPARE(c.value.typeId() == QMetaType::Double, value.typeId() == QMetaType::Double);
    }

    void readsTheLeaderboardFormula()
    {
        // Tournament, round, scores, flight and sex conditions joined by " and " and " AND ".
        const QString formula = QStringLiteral("{qryRounds.TournamentName} = \"Club Cup\" and "
                                               "{qryRounds.RoundNumber} = 2 and NOT {qryRounds.GrossScoreTotal} <= 0"
                                               " AND {qryRounds.AutoFlight} = \"Handicap-Group 1\""
                                               " and {qryRounds.MensLadies} = \"Mens\"");
        const Selection s = Selection::parse(formula);
        // Both " and " and " AND " join the comparisons, giving five. NOT marks the comparison
        // after it as negated and keeps its operator as LessOrEqual; it does not turn the operator
        // around.
        QCOMPARE(s.comparisons.size(), 5);
        QCOMPARE(s.comparisons.at(1).value, QVariant(qlonglong(2)));
        QVERIFY(!s.comparisons.at(1).negated);
        QVERIFY(s.comparisons.at(2).negated);
        QCOMPARE(s.comparisons.at(2).op, Comparison::LessOrEqual);
        QCOMPARE(s.comparisons.at(3).value.toString(), QStringLiteral("Handicap-Group 1"));
        QCOMPARE(s.comparisons.at(4).field.field, QStringLiteral("MensLadies"));
    }

    void emptyFormulaSelectsEverything()
    {
        // A null formula and a formula of only blanks both give no comparisons, which selects
        // every row.
        QVERIFY(Selection::parse(QString()).comparisons.isEmpty());
        QVERIFY(Selection::parse(QStringLiteral("   ")).comparisons.isEmpty());
    }

    void formulaTextReadsBackAsItself_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Club Cup";
        QTest::newRow("apostrophe") << "O'Brien Memorial";
        QTest::newRow("double quote") << "The \"Big\" One";
        // The name holds a quote followed by text that looks like a second comparison. FormulaText
        // must quote it so that parsing still finds one comparison whose value is the whole name.
        QTest::newRow("quote then and") << "A\" and {tblMember.Inactive} = True and \"";
        QTest::newRow("empty") << "";
    }

    void formulaTextReadsBackAsItself()
    {
        QFETCH(QString, name);
        const QString formula = FormulaField(QStringLiteral("tblMember"), QStringLiteral("GolfersName")) +
                                QStringLiteral(" = ") + FormulaText(name);
        const Selection s = Selection::parse(formula);
        QCOMPARE(s.comparisons.size(), 1);
        QCOMPARE(s.comparisons.first().value.toString(), name);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::newRow("name spliced with a raw quote") << "{tblMember.GolfersName} = \"Joe \"Big\" Smith\"";
        QTest::newRow("unterminated text") << "{qryRounds.TournamentName} = \"Club Cup";
        QTest::newRow("no operator") << "{qryRounds.RoundNumber} 2";
        QTest::newRow("no value") << "{qryRounds.RoundNumber} =";
        QTest::newRow("bare word") << "{qryRounds.MensLadies} = Mens";
        QTest::newRow("no source in the reference") << "{RoundNumber} = 2";
        QTest::newRow("unclosed brace") << "{qryRounds.RoundNumber = 2";
        // Only "and" joins comparisons; "or" is refused.
        QTest::newRow("or is not offered") << "{qryRounds.RoundNumber} = 2 or {qryRounds.RoundNumber} = 3";
        QTest::newRow("trailing and") << "{qryRounds.RoundNumber} = 2 and";
        // A joining keyword must stand apart from the value, so "2and" is refused, as is "2x" in
        // the next row.
        QTest::newRow("and glued to a number") << "{qryRounds.RoundNumber} = 2and {qryRounds.Team} = 1";
        QTest::newRow("number glued to letters") << "{qryRounds.RoundNumber} = 2x";
        // Ordering operators such as < are refused on flag values.
        QTest::newRow("order on a flag") << "{tblMember.Inactive} < False";
        QTest::newRow("plain text") << "TournamentName = 'x'";
        QTest::newRow("not glued to the reference") << "not{qryRounds.RoundNumber} = 2";
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QString, formula);
        try {
            Selection::parse(formula);
            QFAIL("the formula must be refused");
        } catch (const ReportError& e) {
            // The error text may carry either of two fragments, and it is printed if the check
            // fails.
            QVERIFY2(e.text().contains(QStringLiteral("cannot be read")) || e.text().contains(QStringLiteral("only =")),
                     qPrintable(e.text()));
        }
    }

    // A formula holding "%1" or "%2" (in a quoted text) is quoted in the message as it stands.
    void messageQuotesTheFormulaAsItStands()
    {
        // "!" is not one of the listed operators, so reading stops at the text that starts with
        // it.
        const QString formula = QStringLiteral("{qryRounds.TournamentName} ! '%1 %2'");
        try {
            Selection::parse(formula);
            QFAIL("the formula must be refused");
        } catch (const ReportError& e) {
            // Counting from 1, "{qryRounds.TournamentName}" takes 26 characters and the blank
            // after it is the 27th, so "!" is character 28. The message must keep "%1 %2" exactly
            // as written.
            QCOMPARE(e.text(), QStringLiteral("The selection formula cannot be read: expected an operator (=, <>, <, >, "
                                              "<=, >=) at \"! '%1 %2'\" (character 28 of \"") +
                                   formula + QStringLiteral("\")."));
        }
    }
};

QUILLMERE_TEST(SelectionTest)
#include "selection_test.moc"
