// The help file shipped beside the program, the help window and the help commands.
#include "platform/help.h"
#include "recorders.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

using namespace quillmere;

namespace {
QString shippedHelp()
{
    return QStringLiteral(QUILLMERE_APP_DIR "/pelvor.hlp");
}

// The argument list of the call whose "(" stands at `open`: its top-level arguments, with
// string literals skipped over.
QStringList argumentsAt(const QString& text, qsizetype open)
{
    QStringList args;
    QString current;
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') && i + 1 < text.size()) {  // a character literal: 'x' or '\x'
            const qsizetype end = text.at(i + 1) == QLatin1Char('\\') ? i + 3 : i + 2;
            if (end < text.size() && text.at(end) == QLatin1Char('\'')) {
                current += QStringLiteral("' '");
                i = end;
                continue;
            }
        }
        if (c == QLatin1Char('"')) {
            for (++i; i < text.size() && text.at(i) != QLatin1Char('"'); ++i)
                if (text.at(i) == QLatin1Char('\\')) ++i;
            current += QStringLiteral("\"\"");
            continue;
        }
        if (c == QLatin1Char('(')) {
            if (depth++ == 0) continue;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                args << current.trimmed();
                return args;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            args << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return args;
}

// Every help topic the program's windows ask for, read from their sources: the topic of a
// control (SetHelpTopic), of a command's boxes (HelpTopicScope), one asked for directly
// (ShowHelpTopic), and the topic behind a message box's Help button (MsgBox's fourth argument).
// Where a call names its topic otherwise than by number, `unread` names the place. A place within
// a topic (a HelpPlace constant with a section) is listed in `sections`, with its topic.
QMap<int, QString> topicsAskedFor(QStringList& unread, QMultiMap<int, QString>* sections = nullptr)
{
    QMap<int, QString> topics;
    static const QRegularExpression number(QStringLiteral("\\b(\\d+)\\b"));
    static const QRegularExpression call(QStringLiteral("\\b(SetHelpTopic|ShowHelpTopic|MsgBox|HelpTopicScope\\s+\\w+)\\s*\\("));
    const QString src = QDir::cleanPath(QStringLiteral(QUILLMERE_TEST_DIR "/../src"));
    // Topics named by a constant ("constexpr int kRestoreHelpTopic = 12;") are read as their
    // numbers, and places ("constexpr HelpPlace kDamagedDatabaseHelp{kRestoreHelpTopic, "damaged"};")
    // as their topic's number and their section.
    QMap<QString, QString> named;
    QMap<QString, QString> namedSections;
    static const QRegularExpression constant(QStringLiteral("constexpr int (k\\w*HelpTopic) = (\\d+);"));
    static const QRegularExpression place(QStringLiteral("constexpr HelpPlace (k\\w*)\\{(\\w+), \"([^\"]+)\"\\};"));
    QStringList texts;
    for (QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        texts << QString::fromUtf8(f.readAll());
        for (auto m = constant.globalMatch(texts.last()); m.hasNext();) {
            const auto hit = m.next();
            named.insert(hit.captured(1), hit.captured(2));
        }
    }
    for (const QString& text : texts) {
        for (auto m = place.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            named.insert(hit.captured(1), named.value(hit.captured(2), hit.captured(2)));
            namedSections.insert(hit.captured(1), hit.captured(3));
        }
    }
    for (QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString file = QDir(src).relativeFilePath(path);
        if (file.startsWith(QLatin1String("platform/"))) continue;  // passes on what it is given
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            const QString name = hit.captured(1);
            const QStringList args = argumentsAt(text, hit.capturedEnd() - 1);
            QString topicArg;
            if (name == QLatin1String("SetHelpTopic")) topicArg = args.value(1);
            else if (name == QLatin1String("MsgBox")) topicArg = args.value(3);
            else topicArg = args.value(0);
            if (topicArg.isEmpty()) continue;  // a box without a Help button
            // Each constant named in the argument stands for its number (a choice names two).
            static const QRegularExpression word(QStringLiteral("\\bk\\w+"));
            for (auto w = word.globalMatch(QString(topicArg)); w.hasNext();) {
                const QString name = w.next().captured(0);
                if (!named.contains(name)) continue;
                if (sections && namedSections.contains(name))
                    sections->insert(named.value(name).toInt(), namedSections.value(name));
                topicArg.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)), named.value(name));
            }
            const QString where = file + QLatin1Char(':') + QString::number(text.left(hit.capturedStart()).count('\n') + 1);
            bool any = false;
            for (auto n = number.globalMatch(topicArg); n.hasNext();) {
                const int topic = n.next().captured(1).toInt();
                any = true;
                if (topic != 0) topics.insert(topic, where);
            }
            if (!any) unread << where + QStringLiteral(": ") + topicArg;
        }
    }
    return topics;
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
        QTest::newRow("course change warning") << 100 << QStringLiteral("course editor");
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
        QTest::newRow("backing up") << 12 << QStringLiteral("~/.local/share/Quillmere/pelvor4.mdb");
        QTest::newRow("one-day handicaps") << 92 << QStringLiteral("Hidden Holes");
        QTest::newRow("team scoring methods") << 94 << QStringLiteral("Hero Bum");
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

    // Every topic the program asks for is a page of the shipped file (not the contents it falls
    // back to), and every link of every page leads to its page, from which Back returns to the page
    // before and Forward goes on again.
    void everyTopicAskedForAndEveryLinkIsAPage()
    {
        QStringList unread;
        QMultiMap<int, QString> sections;
        const QMap<int, QString> asked = topicsAskedFor(unread, &sections);
        QVERIFY2(unread.isEmpty(), qPrintable(unread.join('\n')));
        QVERIFY(asked.size() >= 20);
        QVERIFY(!sections.isEmpty());
        const HelpHook none = setHelpHook({});
        SetHelpFile(shippedHelp());
        HelpWindow* w = HelpWindow::instance();
        auto titleOf = [&](int number) {
            for (const HelpTopic& t : w->topics())
                if (t.number == number) return t.title;
            return QString();
        };
        for (auto it = asked.begin(); it != asked.end(); ++it) {
            ShowHelpTopic(it.key());
            QVERIFY2(w->currentTopic() == it.key(),
                     qPrintable(QStringLiteral("%1 asks for topic %2, which is no page").arg(it.value()).arg(it.key())));
        }
        // A section asked for is an anchor of its own topic.
        for (auto it = sections.begin(); it != sections.end(); ++it)
            QVERIFY2(titleOf(it.key()).size() > 0 &&
                         [&] {
                             for (const HelpTopic& t : w->topics())
                                 if (t.number == it.key())
                                     return t.html.contains(QStringLiteral("<a name=\"%1\"></a>").arg(it.value()));
                             return false;
                         }(),
                     qPrintable(QStringLiteral("topic %1 has no section %2").arg(it.key()).arg(it.value())));
        static const QRegularExpression link(QStringLiteral("href=\"#(\\d+)\""));
        for (const HelpTopic& t : w->topics()) {
            for (auto m = link.globalMatch(t.html); m.hasNext();) {
                const int target = m.next().captured(1).toInt();
                ShowHelpTopic(t.number);
                // The link as the page's browser gives it on a click: resolved against the page.
                emit w->browser()->anchorClicked(w->browser()->source().resolved(QUrl(QStringLiteral("#%1").arg(target))));
                const QString from = QStringLiteral("topic %1 -> %2").arg(t.number).arg(target);
                QVERIFY2(w->currentTopic() == target, qPrintable(from));
                QVERIFY2(w->currentText().contains(titleOf(target)), qPrintable(from));
                if (target == t.number) continue;
                QVERIFY2(w->backButton()->isEnabled(), qPrintable(from));
                QTest::mouseClick(w->backButton(), Qt::LeftButton);
                QVERIFY2(w->currentTopic() == t.number, qPrintable(from));
                QVERIFY2(w->currentText().contains(titleOf(t.number)), qPrintable(from));
                QTest::mouseClick(w->forwardButton(), Qt::LeftButton);
                QVERIFY2(w->currentTopic() == target, qPrintable(from));
            }
        }
        setHelpHook(none);
    }

    // Back and Forward over every kind of page: the contents, topics chosen in the list or asked
    // for by a window, and the page on using help.
    void backAndForwardOverEveryPageShown()
    {
        const HelpHook none = setHelpHook({});
        SetHelpFile(shippedHelp());
        HelpWindow* w = HelpWindow::instance();
        // The topic chosen in the list is the page shown, none for the contents and using help.
        const auto chosenInList = [w] {
            const QListWidgetItem* item = w->resultList()->currentItem();
            return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
        };
        ShowHelpContents();
        QCOMPARE(w->currentTopic(), 0);
        QCOMPARE(chosenInList(), 0);
        QTest::mouseClick(w->resultList()->viewport(), Qt::LeftButton, {},
                          w->resultList()->visualItemRect(w->resultList()->item(2)).center());
        const int chosen = w->resultList()->item(2)->data(Qt::UserRole).toInt();
        QCOMPARE(w->currentTopic(), chosen);
        ShowHelpTopic(45);
        QCOMPARE(chosenInList(), 45);
        ShowHelpOnHelp();
        QCOMPARE(chosenInList(), 0);
        QVERIFY(w->currentText().contains(QStringLiteral("Forward")));
        QVERIFY(!w->forwardButton()->isEnabled());
        const QList<int> back{45, chosen, 0};
        for (int expected : back) {
            QTest::mouseClick(w->backButton(), Qt::LeftButton);
            QCOMPARE(w->currentTopic(), expected);
            QCOMPARE(chosenInList(), expected);
        }
        QVERIFY(w->currentText().contains(QStringLiteral("Contents")));
        QTest::mouseClick(w->forwardButton(), Qt::LeftButton);
        QTest::mouseClick(w->forwardButton(), Qt::LeftButton);
        QCOMPARE(w->currentTopic(), 45);
        QVERIFY(w->currentText().contains(QStringLiteral("Course ratings")));
        // A new page after going back drops the pages ahead.
        ShowHelpTopic(20);
        QVERIFY(!w->forwardButton()->isEnabled());
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
        QCOMPARE(w->currentTopic(), 45);
        setHelpHook(none);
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
    // A topic asked for at one of its sections opens scrolled to it: the restore topic's part on a
    // damaged database stands at the top of the page shown, not screens below; the topic alone
    // opens at its top.
    void topicAtASection()
    {
        const HelpHook none = setHelpHook({});
        SetHelpFile(shippedHelp());
        HelpWindow* w = HelpWindow::instance();
        QTextBrowser* page = w->browser();
        const auto textAtTop = [&] {
            QApplication::processEvents();
            return page->cursorForPosition(QPoint(4, 4)).block().text();
        };
        ShowHelpTopic(12, QStringLiteral("damaged"));
        QCOMPARE(w->currentTopic(), 12);
        QCOMPARE(textAtTop(), QStringLiteral("A damaged database"));
        QVERIFY(page->verticalScrollBar()->value() > 0);
        ShowHelpTopic(12);
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        QVERIFY2(textAtTop().startsWith(QStringLiteral("Backing up")), qPrintable(textAtTop()));
        ShowHelpTopic(10);
        ShowHelpTopic(12, QStringLiteral("damaged"));  // from another page
        QCOMPARE(textAtTop(), QStringLiteral("A damaged database"));
        setHelpHook(none);
    }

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
        // The page on keeping the club's data is found by the words a user would try.
        for (const char* word : {"backup", "restore", "mdb", "pelvor4"})
            QVERIFY2(w->search(QString::fromLatin1(word)).contains(12), word);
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
