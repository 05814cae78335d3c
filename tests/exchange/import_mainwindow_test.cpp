#include "app/frmmain.h"
#include "exchange/importversion3.h"
#include "olderdatabase.h"
#include "pairings/frmfoursome.h"
#include "pairings/frmteamhdcp.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "shownwindow.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmtournament.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmere;

namespace {

// An older club's Scramble day: team 1 (Ann and Bob, indexes 10 and 20) holds a handicap of 30
// that its members' average (15) does not give; team 2 (Cy and Di, 6 and 14) holds theirs (10).
// Both teams' cards are typed, 4 on every hole. `slopeless`: the tee has no slope, and the
// tournament plays by slope.
test::OlderDatabase scrambleDay(bool slopeless = false)
{
    test::OlderDatabase older;
    older.add("tblCourse", {{"CourseName", "Oak Hills"}, {"NumOfTees", 1}});
    QVariantMap holes{{"CourseName", "Oak Hills"}, {"Mens/Ladies", "Mens"}, {"ParTotal", 72}};
    for (int h = 1; h <= 18; ++h) {
        holes["Par" + QString::number(h)] = 4;
        holes["Hdcp" + QString::number(h)] = h;
    }
    older.add("tblCourseHoles", holes);
    older.add("tblTeeColour", {{"CourseName", "Oak Hills"}, {"TeeNumber", "One"}, {"TeeColour", "White"},
                               {"MensSlope", slopeless ? QVariant() : QVariant(113)}, {"MensRating", 72.0}});
    QVariantMap tournament = test::tournamentRow("Scramble Day", 1, 100, 36, 0);
    tournament["SlopeMethod"] = slopeless;
    tournament["StablefordScoring"] = false;
    for (int i = 1; i <= 6; ++i) tournament["StablefordPoints" + QString::number(i)] = 6 - i;
    older.add("tblTournament", tournament);
    older.add("tblTournamentScoring", {{"TournamentName", "Scramble Day"}, {"Round", 1}, {"CourseName", "Oak Hills"},
                                       {"Scramble", true}, {"TeamScoringMethod", "Scramble"}, {"GolfersPerGroup", 2},
                                       {"GolfersPerTeam", 2}});
    const struct {
        const char* name;
        int handicap;
        int team;
    } golfers[] = {{"Ann", 10, 1}, {"Bob", 20, 1}, {"Cy", 6, 2}, {"Di", 14, 2}};
    for (const auto& g : golfers) {
        older.add("tblPlayer", {{"TournamentName", "Scramble Day"}, {"GolfersName", g.name}, {"MensLadies", "Mens"},
                                {"Handicap", double(g.handicap)}, {"HandicapMethod", "Established"}});
        older.add("tblRoundScores", {{"TournamentName", "Scramble Day"}, {"RoundNumber", 1}, {"GolfersName", g.name},
                                     {"TeeColour", "One"}, {"CourseHandicap", g.handicap}, {"Foursome", g.team},
                                     {"Team", g.team}});
    }
    for (int team : {1, 2}) {
        older.add("tblTeam", {{"TournamentName", "Scramble Day"}, {"Team", team}, {"Round", 1},
                              {"GolfersName", QStringLiteral("Team 0%1").arg(team)}, {"TeeColour", "One"},
                              {"MensLadies", "Mens"}, {"Handicap", team == 1 ? 30 : 10},
                              {"CourseHandicap", team == 1 ? 30 : 10}, {"AdjCourseHandicap", team == 1 ? 30 : 10},
                              {"NumOfMembers", 2}});
        QVariantMap card{{"TournamentName", "Scramble Day"}, {"Round", 1}, {"Team", team}, {"GrossScoreTotal", 72}};
        for (int h = 1; h <= 18; ++h) card["Hole" + QString::number(h) + "Score"] = 4;
        older.add("tblTeamRoundScores", card);
    }
    return older;
}

// What a team plays off in round 1, whether it was typed, and its card's net total.
QString teamOf(const test::TestDatabase& db, int team)
{
    return db.scalar("SELECT t.AdjCourseHandicap || '/' || t.HandicapTyped || '/' || ifnull(c.NetScoreTotal, '-') "
                     "FROM tblTeam t JOIN tblTeamRoundScores c USING (TournamentName, Round, Team) "
                     "WHERE t.Round = 1 AND t.Team = ?",
                     {team})
        .toString();
}

}  // namespace

// Tools, Import Data From Version 3 on the main window: the file dialog at once, a file that
// cannot be read refused without touching the window or the database, and what an imported
// tournament's teams play off once it is current.
class ImportFromMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menuItemAsksForTheOlderFile()
    {
        Context().Reset();
        test::TestDatabase db(false);
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("pelvorw.mdb"));
        {
            QFile f(older);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\0'));
        }
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        const QString caption = main.lblCurrentTournament->text();
        QVERIFY(main.mnuToolsImport->isEnabled());

        test::FileDialogRecorder dialog({QString(), older});
        main.mnuToolsImport->trigger();  // cancelled: nothing
        QCOMPARE(dialog.calls.size(), 1);
        QCOMPARE(dialog.calls.first().filter, QStringLiteral("Database file (PelvorW.mdb)"));
        QVERIFY(boxes.empty());

        main.mnuToolsImport->trigger();
        QCOMPARE(boxes.texts(), QStringList{"'pelvorw.mdb' is not a database file of the older version."});
        QCOMPARE(boxes.last().style, Msg::Critical);
        QCOMPARE(boxes.last().title, QStringLiteral("Database Import"));
        QCOMPARE(main.lblCurrentTournament->text(), caption);
        QCOMPARE(db.count(QStringLiteral("tblMember")), 0);
    }

    // An imported card that cannot be worked out (its tee has no slope, and the tournament plays
    // by slope): the import goes through, the card keeps its scores with no handicap passed off as
    // one, and a box after the import names it and where that is put right.
    void anImportedCardThatCannotBeWorkedOutIsNamed()
    {
        Context().Reset();
        test::TestDatabase db;
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        const test::OlderDatabase older = scrambleDay(true);
        const ImportSourceOpener reader =
            SetVersion3Opener([&](const QString&) { return std::make_unique<test::OlderDatabase>(older); });
        {
            test::FileDialogRecorder dialog({QStringLiteral("/old/PelvorW.mdb")});
            main.mnuToolsImport->trigger();
        }
        SetVersion3Opener(reader);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("Import Version 3"));
        QVERIFY2(boxes.calls.first().text.startsWith(QStringLiteral("The data is imported, but ")),
                 qPrintable(boxes.calls.first().text));
        QVERIFY2(boxes.calls.first().text.contains(QStringLiteral("slope")), qPrintable(boxes.calls.first().text));
        QCOMPARE(boxes.last().title, QStringLiteral("Import Successful"));
        QCOMPARE(db.count("tblRoundScores", "AdjCourseHandicap IS NOT NULL"), 0);
        QCOMPARE(db.count("tblTeamRoundScores", "Hole1Score = 4"), 2);
    }

    // A team handicap the older program held is not one the user typed here: the import works
    // every imported round out in its own transaction, as this program does, so every imported team
    // plays off its members' average at once, as the older program did, and no figure waits to be
    // worked out. Recalculate Scores, once the tournament is current, gives the same. A handicap
    // then typed in the team grid is the team's, and Recalculate Scores keeps it.
    void importedTeamHandicapsAreNotTyped()
    {
        Context().Reset();
        test::TestDatabase db;
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());

        // Tools, Import Data From Version 3.
        const test::OlderDatabase older = scrambleDay();
        const ImportSourceOpener reader =
            SetVersion3Opener([&](const QString&) { return std::make_unique<test::OlderDatabase>(older); });
        {
            test::FileDialogRecorder dialog({QStringLiteral("/old/PelvorW.mdb")});
            main.mnuToolsImport->trigger();
        }
        SetVersion3Opener(reader);
        QCOMPARE(boxes.texts(), QStringList{"Import Completed.  The golf course ratings have been set to a value of 72 "
                                            "and should be adjusted to actual value.  This may affect the calculation "
                                            "of a golfers course handicap."});
        QCOMPARE(main.lblCurrentTournament->text(), QStringLiteral("Scramble Day"));
        const auto cardHandicaps = [&] {
            return db.scalar("SELECT group_concat(AdjCourseHandicap) FROM (SELECT AdjCourseHandicap FROM "
                             "tblRoundScores ORDER BY GolfersName)")
                .toString();
        };
        QCOMPARE(cardHandicaps(), QStringLiteral("10,20,6,14"));
        QCOMPARE(teamOf(db, 1), QStringLiteral("15/0/57"));
        QCOMPARE(teamOf(db, 2), QStringLiteral("10/0/62"));

        // The Tournaments tile, closed on the imported tournament, makes it the current one.
        QTest::mouseClick(main.cmdShowTournaments, Qt::LeftButton);
        frmTournament* editor = frmTournament::instance();
        QVERIFY(editor);
        QCOMPARE(editor->txtTournamentName->text(), QStringLiteral("Scramble Day"));
        QTest::mouseClick(editor->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!frmTournament::instance());
        QVERIFY(main.mnuToolsTeamScores->isEnabled());

        // Tools, Recalculate Scores: both teams play off their members' average.
        main.mnuToolsTeamScores->trigger();
        QCOMPARE(boxes.last().text, QStringLiteral("Scores have been recalculated"));
        QCOMPARE(cardHandicaps(), QStringLiteral("10,20,6,14"));
        QCOMPARE(teamOf(db, 1), QStringLiteral("15/0/57"));
        QCOMPARE(teamOf(db, 2), QStringLiteral("10/0/62"));

        // Pairings/Teams, Edit Team Name and Handicap: team 2 is given 4.
        QTest::mouseClick(main.cmdFoursome, Qt::LeftButton);
        frmFoursome* pairings = frmFoursome::instance();
        QVERIFY(pairings && pairings->isVisible());
        QTest::mouseClick(pairings->cmdEditTeamHdcp, Qt::LeftButton);
        frmTeamHdcp* grid = nullptr;
        QTRY_VERIFY((grid = test::ShownWindow<frmTeamHdcp>()) != nullptr);
        QApplication::setActiveWindow(grid);
        DataGrid* teams = grid->tdbgrdTeams;
        QCOMPARE(teams->model()->index(1, 0).data().toString(), QStringLiteral("Team 02"));
        teams->setFocus();
        teams->setCurrentIndex(teams->model()->index(1, 1));
        QTest::keyClick(teams, Qt::Key_F2);
        QVERIFY(teams->editingCell());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(grid->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(pairings->isVisible());
        QTest::mouseClick(pairings->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(main.isVisible());
        QCOMPARE(db.scalar("SELECT AdjCourseHandicap || '/' || HandicapTyped FROM tblTeam WHERE Team = 2").toString(),
                 QStringLiteral("4/1"));

        // Recalculate Scores again: the typed handicap stands, the imported one follows the members.
        main.mnuToolsTeamScores->trigger();
        QCOMPARE(boxes.last().text, QStringLiteral("Scores have been recalculated"));
        QCOMPARE(teamOf(db, 1), QStringLiteral("15/0/57"));
        QCOMPARE(teamOf(db, 2), QStringLiteral("4/1/68"));
        QCOMPARE(boxes.count(), 3);
    }
};

QUILLMERE_TEST(ImportFromMainWindowTest)
#include "import_mainwindow_test.moc"
