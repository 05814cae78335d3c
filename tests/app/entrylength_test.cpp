// Every box with a length on every screen: a character outside the basic plane pasted where
// only one unit of room is left never leaves half of itself in the box. The names a person gives
// to golfers, courses and tournaments, cut at their length, are stored whole and stay usable.
#include "app/frmmain.h"
#include "courses/frmcoursemain.h"
#include "golfers/frmplayers.h"
#include "platform/entrybox.h"
#include "recorders.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmtournament.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace quillmere;

namespace {

QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<frmMain*>(w)) shown << w;
    return shown;
}

// The boxes with a length of the windows shown that a person can type into.
QList<QLineEdit*> boxesWithALength()
{
    QList<QLineEdit*> boxes;
    for (QWidget* window : shownWindows())
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->maxLength() < 32767) boxes << box;
    return boxes;
}

// The screens go, whatever the boxes' changes left them in the middle of.
void closeAll()
{
    for (int round = 0; round < 2; ++round) {
        for (QWidget* w : shownWindows()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    for (QWidget* w : shownWindows()) delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The parts of a record screen that name a row.
struct NamingScreen {
    QLineEdit* name = nullptr;
    QAbstractButton* save = nullptr;
    QAbstractButton* del = nullptr;
    QAbstractButton* previous = nullptr;
    QAbstractButton* close = nullptr;
};

NamingScreen namingScreen()
{
    for (QWidget* w : shownWindows()) {
        if (auto* s = qobject_cast<frmPlayers*>(w))
            return {s->txtGolferName, s->cmdSave, s->cmdDelete, s->cmdPrevious, s->cmdCancel};
        if (auto* s = qobject_cast<frmCourseMain*>(w))
            return {s->txtCourseName, s->cmdSave, s->cmdDelete, s->cmdPrevious, s->cmdCancel};
        if (auto* s = qobject_cast<frmTournament*>(w))
            return {s->txtTournamentName, s->cmdSave, s->cmdDelete, s->cmdPrevious, s->cmdCancel};
    }
    return {};
}

void click(QAbstractButton* button)
{
    QVERIFY2(button && button->isEnabled(), button ? qPrintable(button->objectName()) : "no button");
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces the name by typing: letters, then each of `chars` as one key with its text.
void typeName(QLineEdit* box, const QString& letters, const QStringList& chars)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, letters);
    for (const QString& c : chars) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
}

QAction* menuItem(frmMain& main, const QString& text)
{
    for (QAction* a : main.findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

class EntryLengthTest : public QObject {
    Q_OBJECT
private slots:
    void noBoxKeepsHalfACharacter()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Oak Hill"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Oak Hill"), 2);
        db.addGolfer(QStringLiteral("Club Cup"), QStringLiteral("Ann Lee"), 2);
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index]) VALUES ('Bob Ray', 12.4)"));
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = 'Club Cup', CourseName = 'Oak Hill', Round = 1, "
                               "NumOfRounds = 2"));
        Database::close();
        test::MsgBoxRecorder boxes;
        Context().Reset();
        frmMain main;
        main.Load(db.appFolder());
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QStringList checked, faults;
        for (const char* screen : {screens::Reports, screens::CourseEditor, screens::TournamentEditor,
                                   screens::MemberDatabase, screens::Golfers, screens::PrizeList, screens::CloneTournament}) {
            if (QWidget* w = OpenRegisteredScreen(QLatin1String(screen), {})) w->show();
            // Each page of a screen's tabs in turn, as a person would show it.
            QList<QLineEdit*> tried;
            const auto tryBoxes = [&] {
                for (QLineEdit* box : boxesWithALength()) {
                    if (tried.contains(box)) continue;
                    tried << box;
                    const QString where = QStringLiteral("%1 %2").arg(QLatin1String(screen), box->objectName());
                    box->setText(QString(box->maxLength() - 1, QLatin1Char('1')));
                    box->end(false);
                    QApplication::clipboard()->setText(face);
                    box->paste();
                    if (HasHalfCharacter(box->text()))
                        faults << QStringLiteral("%1 (%2 of %3 units)")
                                      .arg(where)
                                      .arg(box->text().size())
                                      .arg(box->maxLength());
                    checked << where;
                }
            };
            tryBoxes();
            for (QWidget* window : shownWindows())
                for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
                    for (int page = 0; page < tabs->count(); ++page) {
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                        QCOMPARE(tabs->currentIndex(), page);
                        tryBoxes();
                    }
            closeAll();
        }
        Context().Reset();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));
        // Every screen had boxes with a length to try.
        for (const char* screen : {screens::Reports, screens::CourseEditor, screens::TournamentEditor,
                                   screens::MemberDatabase, screens::Golfers})
            QVERIFY2(!checked.filter(QLatin1String(screen) + QLatin1Char(' ')).isEmpty(), screen);
    }

    // A golfer, a course and a tournament renamed on their screens to a name cut at its box's
    // length, where the last character typed lies outside the basic plane: the name is stored
    // as the box shows it, reads back equal, and the row can be renamed by it again and deleted.
    // What the name cascades into follows it, and the tournament's cards still work out.
    void aNameCutAtItsLengthStaysUsable_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("following");  // table.column that carry the name
        QTest::newRow("golfer") << "Golfers" << "tblPlayer" << "GolfersName" << "Ann Lee" << 22
                                << QStringList{"tblRoundScores.GolfersName"};
        QTest::newRow("course") << "Courses" << "tblCourse" << "CourseName" << "Oak Hill" << 45
                                << QStringList{"tblCourseHoles.CourseName", "tblTeeColour.CourseName",
                                               "tblTournamentScoring.CourseName", "tblProgramINI.CourseName"};
        QTest::newRow("tournament") << "Tournaments" << "tblTournament" << "TournamentName" << "Club Cup" << 40
                                    << QStringList{"tblTournamentScoring.TournamentName", "tblPlayer.TournamentName",
                                                   "tblRoundScores.TournamentName", "tblProgramINI.LastTournament"};
    }
    void aNameCutAtItsLengthStaysUsable()
    {
        QFETCH(QString, tile);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, shown);
        QFETCH(int, length);
        QFETCH(QStringList, following);
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Oak Hill"));
        db.addCourse(QStringLiteral("Elm Park"));
        db.addTournament(QStringLiteral("Club Cup"), QStringLiteral("Oak Hill"));
        db.addTournament(QStringLiteral("Spare"), QStringLiteral("Elm Park"));
        for (const char* g : {"Ann Lee", "Bob Ray"})
            db.addGolfer(QStringLiteral("Club Cup"), QString::fromLatin1(g), 1, QStringLiteral("Mens"), 14);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, Hole1Score = 5, Hole2Score = 3, "
                               "Hole3Score = 6"));
        db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = 'Club Cup', CourseName = 'Oak Hill', "
                               "Round = 1, NumOfRounds = 1, TeamScoringMethod = 'No Team Scoring'"));
        Database::close();
        test::MsgBoxRecorder boxes;
        Context().Reset();
        frmMain main;
        main.Load(db.appFolder());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const auto closing = qScopeGuard([] { closeAll(); });  // while the boxes are still answered
        QAction* recalculate = menuItem(main, QStringLiteral("&Recalculate Scores"));
        QVERIFY(recalculate);
        // The cards' figures, worked out afresh from the hole scores.
        const auto cardFigures = [&] {
            db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 0, NetScoreTotal = NULL"));
            boxes.clear();
            recalculate->trigger();
            [&] { QCOMPARE(boxes.texts(), QStringList{"Scores have been recalculated"}); }();
            boxes.clear();
            return db.scalar(QStringLiteral("SELECT group_concat(f, ' ') FROM (SELECT CourseHandicap || '/' || "
                                            "NetScoreTotal AS f FROM tblRoundScores ORDER BY Foursome, f)"))
                .toString();
        };
        const QString figures = cardFigures();
        QVERIFY(!figures.isEmpty());
        QVERIFY(!QTest::currentTestFailed());
        QPushButton* tileButton = tile == QLatin1String("Golfers")   ? main.cmdShowPlayers
                                  : tile == QLatin1String("Courses") ? main.cmdShowCourses
                                                                     : main.cmdShowTournaments;

        // Typed on the screen: the name shown is stored and every row that carries it follows.
        const auto rename = [&](const QString& from, const QString& letters, const QStringList& chars,
                                const QString& want) {
            click(tileButton);
            const NamingScreen s = namingScreen();
            QVERIFY(s.name);
            QCOMPARE(s.name->text(), from);
            typeName(s.name, letters, chars);
            QCOMPARE(s.name->text(), want);
            click(s.save);
            QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
            QCOMPARE(s.name->text(), want);
            click(s.close);
            QTRY_VERIFY(main.isVisible());
            const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, table);
            QCOMPARE(db.scalar(stored, {want}).toString(), want);
            QCOMPARE(db.count(table, column + QStringLiteral(" = ?"), {from}), 0);
            for (const QString& f : following) {
                const QString t = f.section(QLatin1Char('.'), 0, 0), c = f.section(QLatin1Char('.'), 1);
                QVERIFY2(db.count(t, c + QStringLiteral(" = ?"), {want}) > 0, qPrintable(f));
                QCOMPARE(db.count(t, c + QStringLiteral(" = ?"), {from}), 0);
            }
            QCOMPARE(cardFigures(), figures);
        };
        // The character that finds one unit of room is refused whole.
        const QString cut = QString(length - 1, QLatin1Char('a'));
        rename(shown, cut, {face}, cut);
        if (QTest::currentTestFailed()) return;
        // It fits with two units of room; the next finds none.
        const QString whole = QString(length - 2, QLatin1Char('a')) + face;
        rename(cut, QString(length - 2, QLatin1Char('a')), {face, face}, whole);
        if (QTest::currentTestFailed()) return;
        const bool tournament = table == QLatin1String("tblTournament");
        QCOMPARE(Context().CurrentTournament, tournament ? whole : QStringLiteral("Club Cup"));

        // Deleted on the screen by that name. A course is kept while a tournament plays it; once
        // the tournament is gone it can go.
        if (table == QLatin1String("tblCourse")) {
            click(tileButton);
            click(namingScreen().del);
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("This course cannot be deleted.  It is being used by "
                                                               "existing tournaments")});
            boxes.clear();
            QCOMPARE(db.count(table, column + QStringLiteral(" = ?"), {whole}), 1);
            click(namingScreen().close);
            QTRY_VERIFY(main.isVisible());
            QTest::mouseClick(main.cmdShowTournaments, Qt::LeftButton);
            QCOMPARE(namingScreen().name->text(), QStringLiteral("Club Cup"));
            click(namingScreen().del);
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Are You Sure ?")});
            boxes.clear();
            QCOMPARE(namingScreen().name->text(), QStringLiteral("Spare"));
            click(namingScreen().close);
            QTRY_VERIFY(main.isVisible());
            click(tileButton);
            // The current course is now the other tournament's; the renamed one comes before it.
            QCOMPARE(namingScreen().name->text(), QStringLiteral("Elm Park"));
            click(namingScreen().previous);
        } else {
            click(tileButton);
        }
        const NamingScreen s = namingScreen();
        QCOMPARE(s.name->text(), whole);
        click(s.del);
        QVERIFY(s.name->text() != whole);
        click(s.close);
        QTRY_VERIFY(main.isVisible());
        QCOMPARE(db.count(table, column + QStringLiteral(" = ?"), {whole}), 0);
        for (const QString& f : following) {
            const QString t = f.section(QLatin1Char('.'), 0, 0), c = f.section(QLatin1Char('.'), 1);
            QCOMPARE(db.count(t, c + QStringLiteral(" = ?"), {whole}), 0);
        }
        Context().Reset();
    }
};

QUILLMERE_TEST(EntryLengthTest)
#include "entrylength_test.moc"
