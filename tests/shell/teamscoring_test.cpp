#include "data/recordset.h"
#include "shell/teamscoring.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

// The small readings every subsystem shares: a stored yes/no and a team scoring method's text.
class SharedReadingsTest : public QObject {
    Q_OBJECT
private slots:
    void yesNo_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("yes");
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("one") << QVariant(1) << true;
        QTest::newRow("minus one") << QVariant(-1) << true;
        QTest::newRow("a fraction") << QVariant(0.5) << true;
        QTest::newRow("bool") << QVariant(true) << true;
        QTest::newRow("text true, any case, blanks") << QVariant(QStringLiteral(" TRUE ")) << true;
        QTest::newRow("text false") << QVariant(QStringLiteral("False")) << false;
        QTest::newRow("text number") << QVariant(QStringLiteral("-1")) << true;
        QTest::newRow("text zero") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("yes")) << false;
    }
    void yesNo()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, yes);
        QCOMPARE(ReadYesNo(value), yes);
    }

    // Each text of the list names its own method, in the list's order; one-ball and best-ball
    // methods are told by the method, never by a copy of the text.
    void teamScoringMethods()
    {
        const QStringList& texts = TeamScoringMethods();
        QCOMPARE(texts.size(), int(TeamScoring::ChapmanFoursomes) + 1);
        for (int i = 0; i < texts.size(); ++i) QCOMPARE(int(TeamScoringOf(texts.at(i))), i);
        QCOMPARE(TeamScoringOf(QStringLiteral("Best 3 Balls")), TeamScoring::Best3Balls);
        QCOMPARE(BestBalls(TeamScoringOf(QStringLiteral("Best 1 Ball"))), 1);
        QCOMPARE(BestBalls(TeamScoringOf(QStringLiteral("Best 4 Balls"))), 4);
        QCOMPARE(BestBalls(TeamScoring::ProAm), 0);
        // Texts compare exactly: another case or a blank is no method.
        QCOMPARE(TeamScoringOf(QStringLiteral("pro am")), TeamScoring::None);
        QCOMPARE(TeamScoringOf(QStringLiteral("Scramble ")), TeamScoring::None);
        QStringList oneBall;
        for (const QString& t : texts)
            if (IsOneBallMethod(t)) oneBall << t;
        QCOMPARE(oneBall, (QStringList{QStringLiteral("Scramble"), QStringLiteral("Foursomes"),
                                       QStringLiteral("Greensomes"), QStringLiteral("Chapman Foursomes")}));
        QVERIFY(!IsOneBallMethod(QStringLiteral("scramble")));
    }
};

QUILLMERE_TEST(SharedReadingsTest)
#include "teamscoring_test.moc"
