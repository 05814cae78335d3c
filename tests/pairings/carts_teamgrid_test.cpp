#include "data/database.h"
#include "pairings/cartletters.h"
#include "pairings/frmsetupcarts.h"
#include "pairings/frmteamhdcp.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "scoring/cards.h"
#include "scoring/scorerules.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

namespace {

// "Open" with two rounds, pairings of `perGroup`, the current round 1.
void tournament(const test::TestDatabase& db, int perGroup = 4)
{
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = ?, GolfersPerTeam = 4, "
                           "TeamScoringMethod = 'Best 2 Balls'"),
            {perGroup});
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = 2;
    Context().LoadRoundSettings(1);
}

void golfer(const test::TestDatabase& db, const QString& name, int foursome, const QVariant& cart, int team = 0)
{
    db.addGolfer(QStringLiteral("Open"), name, 2);
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, CartNumber = ?, Team = ? WHERE GolfersName = ? "
                           "AND RoundNumber = 1"),
            {foursome, cart, team, name});
}

QVariant cartOf(const test::TestDatabase& db, const QString& name, int round = 1)
{
    return db.scalar(QStringLiteral("SELECT CartNumber FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?"),
                     {name, round});
}

// What the team grid says of the current team's handicap.
const QString kTypedHandicap = QStringLiteral("Handicap typed here: it stands until a golfer joins or leaves the team.");
const QString kAverageHandicap =
    QStringLiteral("Handicap: the average of the members' handicaps, worked out again as they change.");

}  // namespace

class CartEditorTest : public QObject {
    Q_OBJECT
private slots:
    void letters_data()
    {
        QTest::addColumn<QVariant>("cartNumber");
        QTest::addColumn<QString>("letter");
        QTest::newRow("upper") << QVariant(" 3A") << "A";
        QTest::newRow("lower case b shows B") << QVariant(" 3b") << "B";
        QTest::newRow("two-digit pairing") << QVariant(" 12C") << "C";
        QTest::newRow("no cart required") << QVariant("NCR") << "";
        QTest::newRow("empty") << QVariant("") << "";
        QTest::newRow("none") << QVariant() << "";
    }
    void letters()
    {
        QFETCH(QVariant, cartNumber);
        QFETCH(QString, letter);
        QCOMPARE(CartLetter(cartNumber), letter);
    }

    void doubleClickCycle_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("empty") << "" << "A";
        QTest::newRow("A") << "A" << "B";
        QTest::newRow("B") << "B" << "C";
        QTest::newRow("C") << "C" << "";
        QTest::newRow("lower case stays") << "a" << "a";
    }
    void doubleClickCycle()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QCOMPARE(NextCartLetter(from), to);
    }

    void fillShowsFourPairings()
    {
        test::TestDatabase db;
        tournament(db);
        golfer(db, "Ann", 1, " 1A");
        golfer(db, "Bob", 1, QVariant());
        golfer(db, "Cid", 3, " 3b");
        golfer(db, "Dan", 3, "NCR");
        golfer(db, "Eve", 5, " 5A");
        golfer(db, "Fay", 0, QVariant());
        test::MsgBoxRecorder boxes;
        frmSetupCarts* w = frmSetupCarts::Open();
        w->FillCarts(1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Review/Edit Cart Assignment"));
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral(" 4"));
        // Golfers without a cart number come first in a pairing.
        QCOMPARE(w->lblGroupN[0][0]->text(), QStringLiteral("Bob"));
        QCOMPARE(w->txtCart[0][0]->text(), QString());
        QCOMPARE(w->lblGroupN[0][1]->text(), QStringLiteral("Ann"));
        QCOMPARE(w->txtCart[0][1]->text(), QStringLiteral("A"));
        QCOMPARE(w->lblGroupN[2][0]->text(), QStringLiteral("Cid"));
        QCOMPARE(w->txtCart[2][0]->text(), QStringLiteral("B"));
        QCOMPARE(w->lblGroupN[2][1]->text(), QStringLiteral("Dan"));
        QCOMPARE(w->txtCart[2][1]->text(), QString());
        QVERIFY(w->lblGroupN[1][0]->text().isEmpty());
        QVERIFY(w->txtCart[0][3]->isVisibleTo(w));
        QVERIFY(!w->txtCart[0][4]->isVisibleTo(w));
        QVERIFY(boxes.empty());
        delete w;
    }

    void changedLettersAreSavedOnPaging()
    {
        test::TestDatabase db;
        tournament(db);
        golfer(db, "Ann", 3, " 3A");
        golfer(db, "Bob", 3, " 3A");
        golfer(db, "Cid", 3, "NCR");
        golfer(db, "Dan", 2, " 2A");
        test::MsgBoxRecorder boxes;
        frmSetupCarts* w = frmSetupCarts::Open();
        w->FillCarts(1);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Ann's box: typed b shows B; an x beeps and changes nothing.
        QLineEdit* ann = w->txtCart[2][0];
        QCOMPARE(w->lblGroupN[2][0]->text(), QStringLiteral("Ann"));
        ann->setFocus();
        {
            test::BeepCounter beeps;
            QTest::keyClick(ann, Qt::Key_X);
            QCOMPARE(beeps.count, 1);
            QCOMPARE(ann->text(), QStringLiteral("A"));
            QTest::keyClick(ann, Qt::Key_B);
            QCOMPARE(ann->text(), QStringLiteral("B"));
        }
        // Bob's box emptied; Dan's cycled by double clicks from A to C; Cid's left alone.
        w->txtCart[2][1]->clear();
        QLineEdit* dan = w->txtCart[1][0];
        QTest::mouseDClick(dan, Qt::LeftButton);
        QTest::mouseDClick(dan, Qt::LeftButton);
        QCOMPARE(dan->text(), QStringLiteral("C"));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(cartOf(db, "Ann").toString(), QStringLiteral(" 3B"));
        QVERIFY(cartOf(db, "Bob").isNull());
        QCOMPARE(cartOf(db, "Cid").toString(), QStringLiteral("NCR"));
        QCOMPARE(cartOf(db, "Dan").toString(), QStringLiteral(" 2C"));
        QCOMPARE(cartOf(db, "Ann", 2).toString(), QString());
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 5"));
        QVERIFY(w->cmdPrevious->isEnabled());
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        // Pairing 3 now shows Bob (no cart) first, then Ann's B.
        QCOMPARE(w->lblGroupN[2][1]->text(), QStringLiteral("Ann"));
        QCOMPARE(w->txtCart[2][1]->text(), QStringLiteral("B"));
        QVERIFY(boxes.empty());
        w->close();
    }

    // Pairings fuller than the round now allows (golfers per pairing lowered to 3): opening
    // the page keeps every golfer in his pairing, shows them all, says so once for the page's
    // pairings only, and a letter changed on a surplus golfer is still saved.
    void overfullPairingIsShownAndKept()
    {
        test::TestDatabase db;
        tournament(db, 3);
        golfer(db, "Ann", 2, " 2A");
        golfer(db, "Bob", 2, " 2B");
        golfer(db, "Cid", 2, QVariant());
        golfer(db, "Dan", 2, " 2A");
        golfer(db, "Eve", 9, " 9A");
        golfer(db, "Fay", 9, " 9B");
        golfer(db, "Gus", 9, " 9B");
        golfer(db, "Hal", 9, " 9C");
        const QString rows = QStringLiteral("SELECT group_concat(GolfersName || Foursome || ifnull(CartNumber, '-')) "
                                            "FROM (SELECT * FROM tblRoundScores ORDER BY RoundNumber, GolfersName)");
        const QVariant before = db.scalar(rows);
        test::MsgBoxRecorder boxes;
        frmSetupCarts* w = frmSetupCarts::Open();
        w->FillCarts(1);
        QCOMPARE(db.scalar(rows), before);
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Pairing 2 has 4 golfers (Cid, Ann, Dan, Bob), more than the 3 golfers per "
                                            "pairing of this round.\n\rMove golfers of the pairing to another pairing in "
                                            "Review/Edit Pairings until it holds 3.")});
        QStringList shown;
        for (int s = 0; s < 4; ++s) shown << w->lblGroupN[1][s]->text() + w->txtCart[1][s]->text();
        QCOMPARE(shown, (QStringList{"Cid", "AnnA", "DanA", "BobB"}));
        QVERIFY(w->txtCart[1][3]->isVisibleTo(w));
        QVERIFY(!w->txtCart[1][4]->isVisibleTo(w));
        w->txtCart[1][3]->setText(QStringLiteral("C"));
        boxes.clear();
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(cartOf(db, "Bob").toString(), QStringLiteral(" 2C"));
        QVERIFY(boxes.empty());
        // Pairing 9 is on the page after.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("Pairing 9 has 4 golfers")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tblRoundScores WHERE Foursome = 0 AND RoundNumber = 1")), 0);
        delete w;
    }

    void closeSavesAndReturns()
    {
        test::TestDatabase db;
        tournament(db);
        golfer(db, "Ann", 1, " 1A");
        frmSetupCarts* w = frmSetupCarts::Open();
        w->FillCarts(1);
        w->show();
        w->txtCart[0][0]->setText(QStringLiteral("C"));
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QCOMPARE(cartOf(db, "Ann").toString(), QStringLiteral(" 1C"));
        QWidget* pairings = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmFoursome") && top->isVisible()) pairings = top;
        QVERIFY(pairings);
        pairings->close();
    }
};

class TeamGridTest : public QObject {
    Q_OBJECT

    // Round 1 a one-ball round (where a typed team handicap stands) with team 1's card scored 4
    // on every hole.
    static void teams(const test::TestDatabase& db)
    {
        tournament(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Scramble', Scramble = 1 WHERE Round = 1"));
        Context().LoadRoundSettings(1);

        // Teams 1 and 2 with handicaps typed (8 and 12) where their members give 10.
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, AdjCourseHandicap, "
                               "NumOfMembers, Handicap, HandicapTyped) VALUES ('Open', 1, 1, 'Team 01', 8, 2, 10, 1), "
                               "('Open', 1, 2, 'Team 02', 12, 1, 10, 1), ('Open', 1, 3, 'Team 03', 0, 0, 0, 0), "
                               "('Open', 2, 1, 'Team 01', 5, 1, 5, 0)"));
        golfer(db, "Ann", 1, QVariant(), 1);
        golfer(db, "Bob", 1, QVariant(), 1);
        golfer(db, "Cid", 1, QVariant(), 2);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE GolfersName = 'Cid' AND RoundNumber = 2"));
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("4");
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, %1) VALUES ('Open', 1, 1, %2)")
                    .arg(CardHoleColumns().mid(0, 18).join(','), holes.join(',')));
    }

    static QStringList members(const frmTeamHdcp& w)
    {
        QStringList names;
        for (int i = 0; i < w.lstTeamMembers->count(); ++i) names << w.lstTeamMembers->item(i)->text();
        return names;
    }

    static QVariant teamField(const test::TestDatabase& db, const char* field, int team)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM tblTeam WHERE Round = 1 AND Team = ?").arg(QLatin1String(field)),
                         {team});
    }

    // Types into a cell of the grid as a person would and leaves it.
    static void typeInto(DataGrid* grid, int row, int column, const QString& text)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(grid->editingCell());
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_Backspace);  // the cell's text is selected
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    // Presses `keys` on the handicap cell of a row of the grid as a person would, word by word:
    // F2 opens the cell's editor; "number" types `number`, over the editor's text (selected) once
    // the editor is open, or on the cell, whose first key opens the editor; "digit" and "minus"
    // type 7 or a minus, which open or go into the editor; Backspace, Tab, Enter and Escape are
    // those keys.
    static void pressKeys(DataGrid* grid, int row, const QString& keys, const QString& number = {})
    {
        static const QHash<QString, Qt::Key> named{{QStringLiteral("Backspace"), Qt::Key_Backspace},
                                                   {QStringLiteral("Tab"), Qt::Key_Tab},
                                                   {QStringLiteral("Enter"), Qt::Key_Return},
                                                   {QStringLiteral("Escape"), Qt::Key_Escape}};
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, 1));
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            QWidget* focus = QApplication::focusWidget();
            if (key == QLatin1String("F2")) {
                QTest::keyClick(focus, Qt::Key_F2);
                QVERIFY(grid->editingCell());
            } else if (key == QLatin1String("number")) {
                if (grid->editingCell()) QTest::keyClick(focus, Qt::Key_Backspace);  // the text is selected
                // Typed on the cell, the first key opens its editor, which takes the others.
                for (const QChar ch : number) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            } else if (key == QLatin1String("digit") || key == QLatin1String("minus")) {
                QTest::keyClicks(focus, key == QLatin1String("digit") ? QStringLiteral("7") : QStringLiteral("-"));
                QVERIFY(grid->editingCell());
            } else {
                QVERIFY2(named.contains(key), qPrintable(key));
                QTest::keyClick(focus, named.value(key));
            }
        }
        QCoreApplication::processEvents();  // Enter commits the cell once the key is handled
    }

private slots:
    void cellChecks_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("name") << 0 << "Smith" << true << QVariant("Smith");
        QTest::newRow("name cut to 25") << 0 << QString(30, QLatin1Char('x')) << true << QVariant(QString(25, QLatin1Char('x')));
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("name cut before a character the length would split")
            << 0 << QString(24, QLatin1Char('x')) + face << true << QVariant(QString(24, QLatin1Char('x')));
        QTest::newRow("name ending in a whole character at 25") << 0 << QString(23, QLatin1Char('x')) + face + "y" << true
                                                                << QVariant(QString(23, QLatin1Char('x')) + face);
        QTest::newRow("half a character refused") << 0 << QStringLiteral("Aces") + QChar(0xD83D) << false << QVariant();
        QTest::newRow("empty name refused") << 0 << "" << false << QVariant();
        QTest::newRow("quote refused") << 0 << "The \"Aces\"" << false << QVariant();
        QTest::newRow("tab refused") << 0 << "The\tAces" << false << QVariant();
        QTest::newRow("line break refused") << 0 << "The\nAces" << false << QVariant();
        QTest::newRow("handicap") << 1 << "14" << true << QVariant(14);
        QTest::newRow("negative handicap") << 1 << "-2" << true << QVariant(-2);
        QTest::newRow("empty handicap is 0") << 1 << "" << true << QVariant(0);
        QTest::newRow("lone minus is 0") << 1 << "-" << true << QVariant(0);
        QTest::newRow("a fraction refused") << 1 << "1.5" << false << QVariant();
        QTest::newRow("trailing minus refused") << 1 << "3-" << false << QVariant();
    }
    void cellChecks()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        test::BeepCounter beeps;
        QVariant value = typed;
        QCOMPARE(CheckTeamCell(column, value), accepted);
        if (accepted) QCOMPARE(value, stored);
    }

    void noTeamsSaysSo()
    {
        test::TestDatabase db;
        tournament(db);
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, NumOfMembers) VALUES ('Open', 1, 1, 0)"));
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        QCOMPARE(w.tdbgrdTeams->model()->rowCount(), 0);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No teams have been created for this round")});
        QCOMPARE(boxes.last().title, QStringLiteral("Team Handicaps"));
    }

    void membersFollowTheCurrentTeam()
    {
        test::TestDatabase db;
        teams(db);
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        QCOMPARE(w.tdbgrdTeams->model()->rowCount(), 2);
        QCOMPARE(members(w), (QStringList{"Ann", "Bob"}));
        w.tdbgrdTeams->setCurrentIndex(w.tdbgrdTeams->model()->index(1, 0));
        QCOMPARE(members(w), QStringList{QStringLiteral("Cid")});
        QVERIFY(boxes.empty());
    }

    void editsReachTheTeamRows()
    {
        test::TestDatabase db;
        teams(db);
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeInto(w.tdbgrdTeams, 0, 0, QString(30, QLatin1Char('n')));
        QCOMPARE(teamField(db, "GolfersName", 1).toString(), QString(25, QLatin1Char('n')));
        typeInto(w.tdbgrdTeams, 1, 0, QString());
        QCOMPARE(teamField(db, "GolfersName", 2).toString(), QStringLiteral("Team 02"));
        typeInto(w.tdbgrdTeams, 1, 1, QString());
        QCOMPARE(teamField(db, "AdjCourseHandicap", 2).toInt(), 0);
        {
            test::BeepCounter beeps;
            typeInto(w.tdbgrdTeams, 0, 1, QStringLiteral("1x\"5"));
            QCOMPARE(beeps.count, 2);
        }
        QCOMPARE(teamField(db, "AdjCourseHandicap", 1).toInt(), 15);
        // The team's card plays off the handicap typed, at once.
        QCOMPARE(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = 1")).toInt(),
                 72 - 15);
        QCOMPARE(db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE Round = 2")).toInt(), 5);
        QVERIFY(boxes.empty());
    }

    // A handicap typed in the grid is the team's whatever its value: typed equal to the members'
    // average it stays when their average moves on, and so does one the average passes through.
    void aTypedHandicapStandsWhateverItsValue()
    {
        test::TestDatabase db;
        teams(db);
        db.exec(QStringLiteral("UPDATE tblTeam SET HandicapTyped = 0"));
        WorkOutRounds(Context().CurrentTournament, {1}, {});  // every team plays off its members' average
        const int average = teamField(db, "AdjCourseHandicap", 1).toInt();
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.lblHandicapKind->text(), kAverageHandicap);
        // Team 1 typed another value, then its members' average after all.
        typeInto(w.tdbgrdTeams, 0, 1, QString::number(average + 3));
        typeInto(w.tdbgrdTeams, 0, 1, QString::number(average));
        typeInto(w.tdbgrdTeams, 1, 1, QStringLiteral("8"));
        QCOMPARE(teamField(db, "AdjCourseHandicap", 1).toInt(), average);
        QCOMPARE(teamField(db, "HandicapTyped", 1).toInt(), 1);
        QCOMPARE(teamField(db, "HandicapTyped", 2).toInt(), 1);
        QVERIFY(boxes.empty());
        // The window says so of the team the cursor is on.
        w.tdbgrdTeams->setCurrentIndex(w.tdbgrdTeams->model()->index(0, 0));
        QTRY_COMPARE(w.lblHandicapKind->text(), kTypedHandicap);
        // Cid, team 2's only member, is given an index that makes the average 8, then another; Ann's
        // index changes too. Nobody moves: the typed handicaps stand.
        const auto indexOf = [&](const QString& golfer, double index) {
            db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = ? WHERE GolfersName = ?"), {index, golfer});
            WorkOutRounds(Context().CurrentTournament, {1}, {});
        };
        for (double index = 0.0; index <= 40.0 && teamField(db, "Handicap", 2).toInt() != 8; index += 0.5)
            indexOf(QStringLiteral("Cid"), index);
        QCOMPARE(teamField(db, "Handicap", 2).toInt(), 8);
        indexOf(QStringLiteral("Cid"), 30.0);
        indexOf(QStringLiteral("Ann"), 30.0);
        QVERIFY(teamField(db, "Handicap", 1).toInt() != average);
        QCOMPARE(teamField(db, "AdjCourseHandicap", 1).toInt(), average);
        QCOMPARE(teamField(db, "AdjCourseHandicap", 2).toInt(), 8);
        QVERIFY(teamField(db, "Handicap", 2).toInt() != 8);
    }

    // A handicap typed over the same number the cell shows (the members' average) is typed all the
    // same: the cell's edit, committed, marks it, and the screen says so; a cell only opened and
    // left, or an edit undone with Escape, marks nothing.
    void theShownHandicapTypedAgain_data()
    {
        QTest::addColumn<QString>("keys");  // F2 (or the number typed on the cell), the number, the key that ends
        QTest::addColumn<bool>("typed");
        QTest::newRow("F2, the same number, Tab") << "F2 number Tab" << true;
        QTest::newRow("the same number typed on the cell, Enter") << "number Enter" << true;
        QTest::newRow("F2 and Tab, nothing typed") << "F2 Tab" << false;
        QTest::newRow("F2, the same number, Escape") << "F2 number Escape" << false;
    }
    void theShownHandicapTypedAgain()
    {
        QFETCH(QString, keys);
        QFETCH(bool, typed);
        test::TestDatabase db;
        teams(db);
        db.exec(QStringLiteral("UPDATE tblTeam SET HandicapTyped = 0"));
        WorkOutRounds(Context().CurrentTournament, {1}, {});  // every team plays off its members' average
        const QString average = teamField(db, "AdjCourseHandicap", 1).toString();
        QVERIFY(!average.isEmpty());
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.tdbgrdTeams->model()->index(0, 1).data().toString(), average);
        pressKeys(w.tdbgrdTeams, 0, keys, average);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(teamField(db, "AdjCourseHandicap", 1).toString(), average);
        QCOMPARE(teamField(db, "HandicapTyped", 1).toInt(), typed ? 1 : 0);
        QCOMPARE(teamField(db, "HandicapTyped", 2).toInt(), 0);
        w.tdbgrdTeams->setCurrentIndex(w.tdbgrdTeams->model()->index(0, 0));
        QTRY_COMPARE(w.lblHandicapKind->text(), typed ? kTypedHandicap : kAverageHandicap);
        QVERIFY(boxes.empty());
    }

    // A team whose handicap is not known (Cid, its only member, has no index) shows a blank cell:
    // a handicap typed into it and erased again before the cell is left (down to nothing or to a
    // lone minus sign) is no handicap, and nothing is written (never a typed 0 the team would
    // play off).
    void aBlankHandicapTypedAndErased_data()
    {
        QTest::addColumn<QString>("keys");  // F2 (or the digit typed on the cell), the digit, Backspace, the key that ends
        QTest::newRow("F2, a digit, Backspace, Tab") << "F2 digit Backspace Tab";
        QTest::newRow("a digit typed on the cell, Backspace, Enter") << "digit Backspace Enter";
        QTest::newRow("F2, a minus, Backspace, Tab") << "F2 minus Backspace Tab";
        // A lone minus sign reads as blank too.
        QTest::newRow("F2, a minus, a digit, Backspace, Tab") << "F2 minus digit Backspace Tab";
        QTest::newRow("a minus typed on the cell, Enter") << "minus Enter";
    }
    void aBlankHandicapTypedAndErased()
    {
        QFETCH(QString, keys);
        test::TestDatabase db;
        teams(db);
        db.exec(QStringLiteral("UPDATE tblTeam SET HandicapTyped = 0"));
        db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = 'Cid'"));
        WorkOutRounds(Context().CurrentTournament, {1}, {});
        QVERIFY(teamField(db, "AdjCourseHandicap", 2).isNull());
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.tdbgrdTeams->model()->index(1, 1).data().toString(), QString());
        pressKeys(w.tdbgrdTeams, 1, keys);
        if (QTest::currentTestFailed()) return;
        QVERIFY(teamField(db, "AdjCourseHandicap", 2).isNull());
        QCOMPARE(teamField(db, "HandicapTyped", 2).toInt(), 0);
        QCOMPARE(w.tdbgrdTeams->model()->index(1, 1).data().toString(), QString());
        // Typed and left, it stands as typed.
        typeInto(w.tdbgrdTeams, 1, 1, QStringLiteral("7"));
        QCOMPARE(teamField(db, "AdjCourseHandicap", 2).toInt(), 7);
        QCOMPARE(teamField(db, "HandicapTyped", 2).toInt(), 1);
    }

    // A one-ball team whose course handicap is not stored (a file another program wrote) beside
    // a known handicap (typed, or its members' average) plays off that handicap: the round's work,
    // run by a handicap typed for another team, works its card out and stores the other, and
    // blames no member's card.
    void aTeamWithoutItsCourseHandicapPlaysOffItsHandicap_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed handicap") << true;
        QTest::newRow("members' average") << false;
    }
    void aTeamWithoutItsCourseHandicapPlaysOffItsHandicap()
    {
        QFETCH(bool, typed);
        test::TestDatabase db;
        teams(db);
        if (!typed) {
            db.exec(QStringLiteral("UPDATE tblTeam SET HandicapTyped = 0 WHERE Team = 1"));
            WorkOutRounds(Context().CurrentTournament, {1}, {});
        }
        db.exec(QStringLiteral("UPDATE tblTeam SET CourseHandicap = NULL WHERE Round = 1 AND Team = 1"));
        const QVariant handicap = teamField(db, "AdjCourseHandicap", 1);
        QVERIFY(!handicap.isNull());
        test::MsgBoxRecorder boxes;
        frmTeamHdcp w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeInto(w.tdbgrdTeams, 1, 1, QStringLiteral("11"));
        QCOMPARE(teamField(db, "AdjCourseHandicap", 2).toInt(), 11);
        QCoreApplication::processEvents();  // a box of the round's work comes after the cell's write
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(teamField(db, "AdjCourseHandicap", 1), handicap);
        QCOMPARE(teamField(db, "CourseHandicap", 1).toInt(), handicap.toInt());
        QCOMPARE(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = 1")).toInt(),
                 72 - handicap.toInt());
    }

    // Outside a one-ball round a team plays off its members' average: the handicap is shown, not typed.
    void handicapsOfMembersRoundsAreShownOnly()
    {
        test::TestDatabase db;
        teams(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls', Scramble = 0"));
        Context().LoadRoundSettings(1);
        frmTeamHdcp w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.lblHandicapKind->text(), kAverageHandicap);  // a handicap once typed no longer stands
        w.tdbgrdTeams->setFocus();
        w.tdbgrdTeams->setCurrentIndex(w.tdbgrdTeams->model()->index(0, 1));
        QTest::keyClick(w.tdbgrdTeams, Qt::Key_F2);
        QVERIFY(!w.tdbgrdTeams->editingCell());
        typeInto(w.tdbgrdTeams, 0, 0, QStringLiteral("Aces"));
        QCOMPARE(teamField(db, "GolfersName", 1).toString(), QStringLiteral("Aces"));
    }
};

QUILLMERE_TEST(CartEditorTest)
QUILLMERE_TEST(TeamGridTest)

#include "carts_teamgrid_test.moc"
