/*
 * Checks that CloneTournament copies a tournament under a new name with its settings, rounds,
 * flights, golfers, cards and teams, leaves prizes, tee times and skins behind, and does not
 * change the source. CheckCloneNames is tested alone against each refusal it returns. A trigger
 * that aborts one insert shows that a failed copy leaves none of its rows in the tables checked. A
 * tee without a slope shows a card left unworked while the copy is kept. The frmClone window is
 * driven last through its combo, name box and buttons, with recorders standing in for message
 * boxes, beeps and the main window.
 */
#include "data/database.h"
#include "recorders.h"
#include "mainwindowrecorder.h"
#include "scoring/cards.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmclone.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

namespace {

// A tournament of two rounds with flights, two golfers with cards (scores, carts and
// adjusted handicaps filled in), a team with its card, a prize, tee times and skins.
void fillSource(const test::TestDatabase& db)
{
    // Two courses are needed because round 2 is moved to Heath below, and the copy must keep each
    // round's own course.
    db.addCourse(QStringLiteral("Links"));
    db.addCourse(QStringLiteral("Heath"));
    // Two rounds; with the two golfers added below, the source holds four cards, the count both
    // copy and source are checked against.
    db.addTournament(QStringLiteral("Spring Cup"), QStringLiteral("Links"), 2);
    // Settings that differ from a plain tournament, so the copy's tournament row can be compared
    // against them.
    db.exec(QStringLiteral("UPDATE tblTournament SET TypeOfFlights = 3, StablefordScoring = 1, StablefordPoints1 = 7, "
                           "PeoriaHH4 = 9, MaxHandicap = 36, HandicapPercent = 90, TieBreakMethod = 'USGA', "
                           "SkinAmount = 2.5, TagLine = 'Good luck' WHERE TournamentName = 'Spring Cup'"));
    // Only round 2 changes, which gives the copy's two round rows something to tell them apart.
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET CourseName = 'Heath', TeamScoringMethod = 'Foursomes', "
                           "Scramble = 1, GolfersPerGroup = 2, GolfersPerTeam = 2 WHERE Round = 2"));
    // One user-defined flight (type 3) and one handicap range (type 1, 0 to 20); the copy must
    // hold both.
    db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType, LowerLimit, UpperLimit) "
                           "VALUES ('Spring Cup', 'Seniors', 3, NULL, NULL), ('Spring Cup', 'Handicap-Group 1', 1, 0, 20)"));
    db.addGolfer(QStringLiteral("Spring Cup"), QStringLiteral("Ann Lee"), 2, QStringLiteral("Ladies"), 12.4);
    db.addGolfer(QStringLiteral("Spring Cup"), QStringLiteral("Bob Fry"), 2, QStringLiteral("Mens"), 3.0);
    // Flight, payment and cart settings on one golfer: the copy keeps the user flight and the cart
    // need, but AutoFlight and Paid are expected back empty and 0.
    db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = 'Seniors', AutoFlight = 'A', Paid = 1, "
                           "CartRequired = 1 WHERE GolfersName = 'Ann Lee'"));
    // Fills each of Ann Lee's cards, in both rounds, with results the copy must not carry; Team 1
    // here makes her the only golfer put in team 1.
    db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 14, AdjCourseHandicap = 13, Foursome = 2, "
                           "Team = 1, CartNumber = '7', Hole1Score = 5, GrossScoreTotal = 88, SortOrder = 3, "
                           "ReportType = 'Gross' WHERE GolfersName = 'Ann Lee'"));
    // Stored team handicaps (8, 9, 8) and two members; the copy is expected to replace Handicap,
    // AdjCourseHandicap and the member count from its one actual member.
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, CourseHandicap, "
                           "AdjCourseHandicap, NumOfMembers) VALUES ('Spring Cup', 2, 1, 'Team 01', 8, 9, 8, 2)"));
    db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, Hole1Score, GrossScoreTotal) "
                           "VALUES ('Spring Cup', 2, 1, 4, 70)"));
    // Prizes, tee times and skins rows exist only so the copy can be shown to leave them out.
    db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position, Prize) "
                           "VALUES ('Spring Cup', 1, 'First', 'Cup')"));
    db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime) "
                           "VALUES ('Spring Cup', 1, 1, '08:00')"));
    db.exec(QStringLiteral("INSERT INTO tblTournamentTeeTime (TournamentName, RoundNumber, StartTime) "
                           "VALUES ('Spring Cup', 1, '08:00')"));
    db.exec(QStringLiteral("INSERT INTO tblSkins (TournamentName, RoundNumber, HoleNumber) VALUES ('Spring Cup', 1, 1)"));
}

// Counts one table's rows for one tournament; every table checked with it has a TournamentName
// column.
int rowsOf(const test::TestDatabase& db, const char* table, const QString& tournament)
{
    return db.count(QString::fromLatin1(table), QStringLiteral("TournamentName = ?"), {tournament});
}


}  // namespace

class SatelliteCloneTest : public QObject {
    Q_OBJECT
private slots:
    // The program's own step (app/screens.cpp): the copy's rounds are worked out through it.
    void initTestCase() { SetRoundWorkStep(&WorkOutRounds); }
    void cleanupTestCase() { SetRoundWorkStep({}); }

    void copiesWhatAFreshEventNeeds()
    {
        test::TestDatabase db;
        fillSource(db);
        CloneTournament(QStringLiteral("Spring Cup"), QStringLiteral("Autumn Cup"));

        const QString copy = QStringLiteral("Autumn Cup");
        // The tournament row with its settings.
        const QString settings = QStringLiteral(
            "SELECT TypeOfFlights || StablefordScoring || StablefordPoints1 || PeoriaHH4 || MaxHandicap || "
            "HandicapPercent || TieBreakMethod || SkinAmount || TagLine || NumOfRounds FROM tblTournament "
            "WHERE TournamentName = ?");
        // Each row is concatenated into one string, so a column that did not carry over shows up
        // as a mismatch between the two.
        QCOMPARE(db.scalar(settings, {copy}).toString(), db.scalar(settings, {QStringLiteral("Spring Cup")}).toString());
        // Rounds, flights, golfers and their cards, teams and their cards.
        QCOMPARE(rowsOf(db, "tblTournamentScoring", copy), 2);
        // The expected text splits as Heath, Foursomes, Scramble 1 and GolfersPerGroup 2, which
        // are round 2's own settings carried over.
        QCOMPARE(db.scalar(QStringLiteral("SELECT CourseName || TeamScoringMethod || Scramble || GolfersPerGroup FROM "
                                          "tblTournamentScoring WHERE TournamentName = ? AND Round = 2"),
                           {copy}).toString(),
                 QStringLiteral("HeathFoursomes12"));
        QCOMPARE(rowsOf(db, "tblFlights", copy), 2);
        QCOMPARE(rowsOf(db, "tblPlayer", copy), 2);
        // Splits as Ladies, 12.4, Seniors, CartRequired 1, AutoFlight null shown as '-', and Paid
        // 0: the given flight and the cart need stay, while the worked-out flight and the payment
        // are reset.
        QCOMPARE(db.scalar(QStringLiteral("SELECT MensLadies || Handicap || UserDefinedFlight || CartRequired || "
                                          "ifnull(AutoFlight, '-') || Paid FROM tblPlayer WHERE TournamentName = ? "
                                          "AND GolfersName = 'Ann Lee'"),
                           {copy}).toString(),
                 QStringLiteral("Ladies12.4Seniors1-0"));
        // Two golfers times two rounds give four cards. In the next check the expected text splits
        // as tee Four, skins Gross+Net, CourseHandicap 12, Foursome 2, Team 1, AdjCourseHandicap
        // 11, then no cart, Hole1Score 0, GrossScoreTotal 0, and no SortOrder or ReportType.
        QCOMPARE(rowsOf(db, "tblRoundScores", copy), 4);
        // Cards keep tee, skins, pairing and team; no scores or carts. Their handicaps are worked out
        // as the copy is made (12.4 gives 12, at 90 % 11) and their figures are those of a card
        // without scores.
        QCOMPARE(db.scalar(QStringLiteral("SELECT TeeColour || Skins || CourseHandicap || Foursome || Team || "
                                          "AdjCourseHandicap || ifnull(CartNumber, '-') || ifnull(Hole1Score, '-') || "
                                          "ifnull(GrossScoreTotal, '-') || ifnull(SortOrder, '-') || "
                                          "ifnull(ReportType, '-') FROM tblRoundScores WHERE TournamentName = ? "
                                          "AND GolfersName = 'Ann Lee' AND RoundNumber = 1"),
                           {copy}).toString(),
                 QStringLiteral("FourGross+Net122111-00--"));
        // The team, not typed (its handicap is the members' average the source stored), takes its
        // one member's: 11, one member.
        QCOMPARE(rowsOf(db, "tblTeam", copy), 1);
        // Splits as the name, Handicap 11 and AdjCourseHandicap 11 taken from Ann Lee's worked
        // card, CourseHandicap 9 kept as stored, and one member instead of the stored two, since
        // only her cards were put in team 1.
        QCOMPARE(db.scalar(QStringLiteral("SELECT GolfersName || '/' || Handicap || '/' || CourseHandicap || '/' || "
                                          "AdjCourseHandicap || '/' || NumOfMembers FROM tblTeam WHERE TournamentName = ?"),
                           {copy}).toString(),
                 QStringLiteral("Team 01/11/9/11/1"));
        QCOMPARE(rowsOf(db, "tblTeamRoundScores", copy), 1);
        // The sum is 0 only when the hole score is missing or 0 and the total is 0; the source
        // card had 4 and 70.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ifnull(Hole1Score, 0) + GrossScoreTotal FROM tblTeamRoundScores "
                                          "WHERE TournamentName = ?"),
                           {copy}).toInt(),
                 0);  // no score: the one-ball card worked out without any
        // Not copied.
        QCOMPARE(rowsOf(db, "tblPrizes", copy), 0);
        QCOMPARE(rowsOf(db, "tblTeeTimes", copy), 0);
        QCOMPARE(rowsOf(db, "tblTournamentTeeTime", copy), 0);
        QCOMPARE(rowsOf(db, "tblSkins", copy), 0);
        // The source is untouched.
        QCOMPARE(rowsOf(db, "tblRoundScores", QStringLiteral("Spring Cup")), 4);
        // Together with the four source cards just checked, the prize row still in place shows the
        // source is read, not moved.
        QCOMPARE(rowsOf(db, "tblPrizes", QStringLiteral("Spring Cup")), 1);
    }

    void namesAreChecked_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("check");
        // Each row changes one input from an otherwise valid pair; the expected CloneCheck travels
        // as an int column and is compared as an int.
        QTest::newRow("no source") << "" << "New" << int(CloneCheck::NoSource);
        QTest::newRow("empty name") << "Spring Cup" << "" << int(CloneCheck::BlankName);
        QTest::newRow("blanks only") << "Spring Cup" << "   " << int(CloneCheck::BlankName);
        // Forty characters is the longest name accepted, and forty-one is refused.
        QTest::newRow("41 characters") << "Spring Cup" << QString(41, QLatin1Char('x')) << int(CloneCheck::NameTooLong);
        QTest::newRow("40 characters") << "Spring Cup" << QString(40, QLatin1Char('x')) << int(CloneCheck::Ok);
        QTest::newRow("name in use") << "Spring Cup" << "Spring Cup" << int(CloneCheck::NameInUse);
        // The in-use check ignores letter case.
        QTest::newRow("name in use in another case") << "Spring Cup" << "SPRING cup" << int(CloneCheck::NameInUse);
    }
    void namesAreChecked()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(int, check);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(QStringLiteral("Spring Cup"), QStringLiteral("Links"), 1);
        // Only one tournament exists, so 'Spring Cup' is the only name that can be in use.
        QCOMPARE(int(CheckCloneNames(source, name)), check);
    }

    void failedCopyLeavesNothing()
    {
        test::TestDatabase db;
        fillSource(db);
        // Aborting the copy's team insert makes CloneTournament throw DbError partway; the loop
        // below requires that no row of the copy remains in any of the five tables.
        db.exec(QStringLiteral("CREATE TRIGGER failTeams BEFORE INSERT ON tblTeam WHEN NEW.TournamentName = 'Copy' "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, CloneTournament(QStringLiteral("Spring Cup"), QStringLiteral("Copy")));
        for (const char* table : {"tblTournament", "tblTournamentScoring", "tblFlights", "tblPlayer", "tblRoundScores"})
            QCOMPARE(rowsOf(db, table, QStringLiteral("Copy")), 0);
    }

    // A card of the copy that cannot be worked out costs neither the copy nor its other rows:
    // the sentence returned names the card with what it lacks, and its handicaps are empty.
    void aCardThatCannotBeWorkedOutKeepsTheCopy()
    {
        test::TestDatabase db;
        fillSource(db);
        // SlopeMethod 1 makes the slope count. Removing the ladies' slope of tee Four at Links
        // leaves Ann Lee's round 1 card unworkable, while her round 2 card is at Heath.
        db.exec(QStringLiteral("UPDATE tblTournament SET SlopeMethod = 1"));
        db.exec(QStringLiteral("UPDATE tblTeeColour SET LadiesSlope = NULL WHERE CourseName = 'Links' AND TeeNumber = 'Four'"));
        // The problem comes back as the returned sentence; no exception is thrown.
        const QString told = CloneTournament(QStringLiteral("Spring Cup"), QStringLiteral("Copy"));
        QVERIFY2(told.startsWith(QStringLiteral("The tournament is copied, but ")), qPrintable(told));
        // The copy is not the current tournament: its name leads the line.
        QVERIFY2(told.contains(QStringLiteral("\n\rCopy, round 1, Ann Lee: plays the tee \"Four\" of Links, which has no "
                                              "ladies' slope; enter it in the Courses screen.")),
                 qPrintable(told));
        // All four cards are written in spite of the one that failed.
        QCOMPARE(rowsOf(db, "tblRoundScores", QStringLiteral("Copy")), 4);
        QVERIFY(db.scalar(QStringLiteral("SELECT CourseHandicap FROM tblRoundScores WHERE TournamentName = 'Copy' AND "
                                         "GolfersName = 'Ann Lee' AND RoundNumber = 1")).isNull());
    }

    void windowCreatesTheCopy()
    {
        test::TestDatabase db;
        fillSource(db);
        db.addTournament(QStringLiteral("Winter Cup"), QStringLiteral("Links"), 1);
        // Winter Cup is made current so the test can show that the copy never becomes current.
        Context().Reset();
        Context().CurrentTournament = QStringLiteral("Winter Cup");
        test::MainWindowRecorder link;
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;

        frmClone w;
        w.show();
        // Both tournaments are listed, and none is chosen when the screen opens.
        QCOMPARE(w.cmbTournament->count(), 2);
        QCOMPARE(w.cmbTournament->currentIndex(), -1);

        // Nothing chosen.
        w.cmdCreate->click();
        QCOMPARE(boxes.last().text, QStringLiteral("You Must Select A Tournament To Clone"));
        QCOMPARE(boxes.last().title, QStringLiteral("Clone Tournament"));

        w.cmbTournament->setCurrentText(QStringLiteral("Spring Cup"));
        w.cmdCreate->click();
        QCOMPARE(boxes.last().text, QStringLiteral("New Tournament Name Cannot Be Blank"));

        // A name in use in another case: the stop box, the text selected.
        QTest::keyClicks(w.txtNewTournament, QStringLiteral("winter CUP"));
        // 'winter CUP' matches Winter Cup only when case is ignored.
        w.cmdCreate->click();
        QCOMPARE(boxes.last().text, QStringLiteral("A tournament with this name already exists, choose another name."));
        // The stop box uses the critical style, and the typed text is selected so it can be typed
        // over.
        QCOMPARE(Msg::icon(boxes.last().style), Msg::Critical);
        QCOMPARE(w.txtNewTournament->selectedText(), QStringLiteral("winter CUP"));
        // Still only Spring Cup and Winter Cup: nothing was created.
        QCOMPARE(db.count(QStringLiteral("tblTournament")), 2);
        QVERIFY(!w.lblSuccess->isVisibleTo(&w));

        // The double quote cannot be typed.
        w.txtNewTournament->clear();
        // Both quotes are dropped, with one beep each.
        QTest::keyClicks(w.txtNewTournament, QStringLiteral("Summer \"Cup\""));
        QCOMPARE(w.txtNewTournament->text(), QStringLiteral("Summer Cup"));
        const int quoteBeeps = beeps.count;
        QCOMPARE(quoteBeeps, 2);

        // A successful copy shows no box; the success label and one more beep tell the user
        // instead.
        const int boxesBefore = boxes.count();
        w.cmdCreate->click();
        QCOMPARE(boxes.count(), boxesBefore);
        QVERIFY(w.lblSuccess->isVisibleTo(&w));
        QCOMPARE(beeps.count, quoteBeeps + 1);
        QCOMPARE(rowsOf(db, "tblRoundScores", QStringLiteral("Summer Cup")), 4);
        QCOMPARE(w.cmbTournament->count(), 2);  // the list is read when the screen opens
        // The copy is made, but the current tournament stays Winter Cup.
        QCOMPARE(Context().CurrentTournament, QStringLiteral("Winter Cup"));

        // Exit brings the main window back, which the recorder counts once.
        w.cmdExit->click();
        QCOMPARE(link.shown, 1);
    }
};

QUILLMERE_TEST(SatelliteCloneTest)
#include "satellite_clone_test.moc"
