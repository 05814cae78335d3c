// The help file shipped beside the program, the help window and the help commands.
#include "platform/help.h"
#include "recorders.h"
#include "testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

using namespace quillmere;

namespace {
QString shippedHelp()
{
    return QStringLiteral(QUILLMERE_APP_DIR "/pelvor.hlp");
}
}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { HelpWindow::instance()->hide(); }

    void shippedFileHoldsTheNumberedTopics_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("word");
        QTest::newRow("hole handicaps") << 20 << QStringLiteral("stroke index");
        QTest::newRow("pars") << 30 << QStringLiteral("par");
        QTest::newRow("slopes") << 40 << QStringLiteral("113");
        QTest::newRow("tee colours") << 50 << QStringLiteral("colour");
        QTest::newRow("course change warning") << 100 << QStringLiteral("Recalculate Scores");
        QTest::newRow("pairing pool") << 220 << QStringLiteral("pairing");
        QTest::newRow("team pool") << 225 << QStringLiteral("team");
        QTest::newRow("course editor") << 60 << QStringLiteral("course");
        QTest::newRow("scorecards") << 170 << QStringLiteral("card");
        QTest::newRow("pairings screen") << 190 << QStringLiteral("pairing");
        QTest::newRow("cart editor") << 195 << QStringLiteral("cart");
        QTest::newRow("team grid") << 200 << QStringLiteral("handicap");
        QTest::newRow("pairing editor") << 215 << QStringLiteral("pool");
        QTest::newRow("scorecard exchange") << 230 << QStringLiteral("Export Scorecards");
        QTest::newRow("older version") << 240 << QStringLiteral("PelvorW.mdb");
    }
    void shippedFileHoldsTheNumberedTopics()
    {
        QFETCH(int, topic);
        QFETCH(QString, word);
        const QVector<HelpTopic> topics = ReadHelpFile(shippedHelp());
        auto it = std::find_if(topics.begin(), topics.end(), [&](const HelpTopic& t) { return t.number == topic; });
        QVERIFY2(it != topics.end(), "topic missing");
        QVERIFY(!it->title.isEmpty());
        QVERIFY(!it->keywords.isEmpty());
        QVERIFY(it->html.contains(word, Qt::CaseInsensitive));
    }

    void shippedFileNumbersAndLinksAgree()
    {
        const QVector<HelpTopic> topics = ReadHelpFile(shippedHelp());
        QVERIFY(topics.size() >= 20);  // a page for every screen besides the numbered topics
        QSet<int> numbers;
        for (const HelpTopic& t : topics) {
            QVERIFY2(!numbers.contains(t.number), qPrintable(QStringLiteral("topic %1 twice").arg(t.number)));
            numbers.insert(t.number);
        }
        static const QRegularExpression link(QStringLiteral("href=\"#(\\d+)\""));
        for (const HelpTopic& t : topics)
            for (auto m = link.globalMatch(t.html); m.hasNext();) {
                const int target = m.next().captured(1).toInt();
                QVERIFY2(numbers.contains(target), qPrintable(QStringLiteral("topic %1 links to %2").arg(t.number).arg(target)));
            }
    }

    void topicByNumberAndUnknownTopic()
    {
        const HelpHook none = setHelpHook({});
        SetHelpFile(shippedHelp());
        ShowHelpTopic(20);
        HelpWindow* w = HelpWindow::instance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->currentTopic(), 20);
        QVERIFY(w->currentText().contains(QStringLiteral("Hole handicaps")));
        // A link leads to another topic.
        emit w->browser()->anchorClicked(QUrl(QStringLiteral("#30")));
        QCOMPARE(w->currentTopic(), 30);
        ShowHelpTopic(9999);  // unknown: the contents
        QCOMPARE(w->currentTopic(), 0);
        QVERIFY(w->currentText().contains(QStringLiteral("Slopes")));
        ShowHelpOnHelp();
        QVERIFY(w->currentText().contains(QStringLiteral("F1")));
        setHelpHook(none);
    }

    // A topic asked for by a window after an old search: the list shows every topic again,
    // on the one shown.
    void topicShowsItsPlaceInTheList()
    {
        const HelpHook none = setHelpHook({});
        SetHelpFile(shippedHelp());
        ShowHelpSearch();
        HelpWindow* w = HelpWindow::instance();
        QTest::keyClicks(w->searchBox(), QStringLiteral("slope"));
        QVERIFY(w->resultList()->count() < w->topics().size());
        ShowHelpTopic(100);
        QCOMPARE(w->currentTopic(), 100);
        QVERIFY(w->searchBox()->text().isEmpty());
        QCOMPARE(w->resultList()->count(), w->topics().size());
        QVERIFY(w->resultList()->currentItem());
        QCOMPARE(w->resultList()->currentItem()->data(Qt::UserRole).toInt(), 100);
        setHelpHook(none);
    }

    void searchFindsATopicByKeyword()
    {
        const HelpHook none = setHelpHook({});
        SetHelpFile(shippedHelp());
        ShowHelpSearch();
        HelpWindow* w = HelpWindow::instance();
        QTest::keyClicks(w->searchBox(), QStringLiteral("STROKE IN"));  // the start of a keyword, any case
        QCOMPARE(w->resultList()->count(), 1);
        QCOMPARE(w->resultList()->item(0)->text(), QStringLiteral("Hole handicaps"));
        QTest::keyClick(w->searchBox(), Qt::Key_Return);
        QCOMPARE(w->currentTopic(), 20);
        w->searchBox()->clear();
        QTest::keyClicks(w->searchBox(), QStringLiteral("slope"));
        QVERIFY(w->search(QStringLiteral("slope")).contains(40));
        QVERIFY(w->resultList()->count() >= 1);
        QVERIFY(w->search(QStringLiteral("zzz")).isEmpty());
        setHelpHook(none);
    }

    // Contents and Search name the application's help file; help on using help keeps
    // the file of the last Contents or Search.
    void commandsNameTheHelpFile()
    {
        test::HelpRecorder help;
        SetHelpFile(QStringLiteral("first.hlp"));
        ShowHelpContents();
        QCOMPARE(help.last().kind, HelpRequest::Contents);
        QCOMPARE(help.last().file, QStringLiteral("first.hlp"));
        SetHelpFile(QStringLiteral("second.hlp"));
        ShowHelpOnHelp();
        QCOMPARE(help.last().kind, HelpRequest::OnHelp);
        QCOMPARE(help.last().file, QStringLiteral("first.hlp"));
        ShowHelpSearch();
        QCOMPARE(help.last().kind, HelpRequest::Search);
        QCOMPARE(help.last().file, QStringLiteral("second.hlp"));
        ShowHelpTopic(225);
        QCOMPARE(help.last().topic, 225);
        QCOMPARE(help.count(), 4);
    }

    void helpTopicOfAWidgetOrItsParent()
    {
        QWidget window;
        QWidget frame(&window);
        QLineEdit box(&frame);
        QCOMPARE(HelpTopicOf(&box), 0);
        SetHelpTopic(&frame, 220);
        QCOMPARE(HelpTopicOf(&box), 220);
        SetHelpTopic(&box, 225);
        QCOMPARE(HelpTopicOf(&box), 225);
        SetHelpTopic(&box, 0);
        QCOMPARE(HelpTopicOf(&box), 220);
    }

    // F1 in a box or dialog of a command that has a page (the scorecard exchange) opens that
    // page while the command runs; a window's own topic still wins; afterwards the contents.
    void f1InACommandsBoxesOpensItsPage()
    {
        test::HelpRecorder help;
        InstallHelpKey();
        QWidget box;
        QLineEdit answer(&box);
        QWidget page;
        QLineEdit field(&page);
        SetHelpTopic(&page, 150);
        box.show();
        page.show();
        // Each window looks at its own keys; a box or dialog gets its F1 when the focus first
        // comes into it, which these two windows are given here at once.
        InstallHelpKey(&box);
        InstallHelpKey(&page);
        {
            const HelpTopicScope scope(230);
            QTest::keyClick(&answer, Qt::Key_F1);
            QCOMPARE(help.last().kind, HelpRequest::Topic);
            QCOMPARE(help.last().topic, 230);
            QTest::keyClick(&field, Qt::Key_F1);
            QCOMPARE(help.last().topic, 150);
        }
        QTest::keyClick(&answer, Qt::Key_F1);
        QCOMPARE(help.last().kind, HelpRequest::Contents);
        QCOMPARE(help.count(), 3);
    }
};

QUILLMERE_TEST(HelpTest)
#include "help_test.moc"
