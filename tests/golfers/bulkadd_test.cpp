/*
 * Tests the bulk adding of club members to a tournament, first through the rule function
 * AddMembers with the shared tournament context, then through the add-members screen reached from
 * the golfers screen. The Club fixture builds a test database holding the cup tournament with the
 * given number of rounds from the five names in kFive, fixes the handicap percent and limits, and
 * records message boxes, beeps and main-window shows. Both test classes install WorkOutRounds as
 * the round work step for their whole run and clear it at the end. One case swaps in a step that
 * throws a disk-full DbError, then puts the real step back. The checks read row counts of
 * tblPlayer and tblRoundScores, per-round fields through Club::round, and the exact texts the user
 * is told.
 */
#include "data/database.h"
#include "golfers/frmaddmembers.h"
#include "golfers/frmplayers.h"
#include "golfers/golferrules.h"
#include "golfersfixture.h"
#include "mainwindowrecorder.h"
#include "platform/datacombo.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace quillmere;

namespace {

using test::kCup;
using test::kOak;
// The member names the cases draw from. The screen's member list shows them in this same order,
// less any name already entered as a golfer.
const QStringList kFive{"Ann Lee", "Bob Ray", "Cy Dunn", "Di Ross", "Ed Hall"};

// One fixture per case. Its destructor body runs before its members are destroyed, so the golfer
// screens close while the database and the recorders still exist.
struct Club {
    test::TestDatabase db;
    test::MsgBoxRecorder boxes;
    test::BeepCounter beeps;
    test::MainWindowRecorder mainWindow;

    // A percent of 100 and limits of 0 to 36 keep any percentage or cap from changing the course
    // handicaps the cases expect: 12 from an index of 12.4 on the cup's course.
    explicit Club(int rounds, bool slopeMethod = false)
    {
        test::MakeClubCup(db, rounds, slopeMethod, kFive);
        db.exec("UPDATE tblTournament SET HandicapPercent = 100, MinHandicap = 0, MaxHandicap = 36");
    }
    ~Club() { test::CloseGolferScreens(); }
    // The value of one field of the golfer's row for round r in tblRoundScores, read through the
    // shared helper.
    QVariant round(const QString& golfer, int r, const char* field) const { return test::RoundValue(db, golfer, r, field); }
    // The list's texts in display order, so a whole list, order included, can be compared at once.
    static QStringList items(QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
};

// Only the tee word is set. The first rule case shows what the rest gives once stored: Mens,
// Established, Gross+Net skins, no cart, foursome 0 and team 0.
BulkAddDefaults Defaults(const QString& tee = QStringLiteral("Three"))
{
    BulkAddDefaults d;
    d.teeNumber = tee;
    return d;
}

}  // namespace

// Calls AddMembers directly, with no screen open, and reads the database after it.
class BulkAddRuleTest : public QObject {
    Q_OBJECT
private slots:
    // The program's own step (app/screens.cpp): the run works the rounds out with the new golfers
    // through it.
    void initTestCase() { SetRoundWorkStep(&WorkOutRounds); }
    // Cleared so that test classes run later in the same program start without the step.
    void cleanupTestCase() { SetRoundWorkStep({}); }

    // "di ross" matches Di Ross although the case differs, so 4 are added and 1 is not. tblPlayer
    // holds 1 + 4 = 5 rows and tblRoundScores 5 golfers x 3 rounds = 15.
    void fiveMembersIntoThreeRoundsWithOneAlreadyEntered()
    {
        Club club(3);
        club.db.addGolfer(kCup, QStringLiteral("di ross"), 3);  // entered before, in another case
        const BulkAddResult result = AddMembers(kFive, Defaults(), Context());
        QCOMPARE(result.added, 4);
        QCOMPARE(result.notAdded, 1);
        QCOMPARE(BulkAddMessage(result),
                 QStringLiteral("4 Golfer(s) were added to the tournament.\n\r1 golfer(s) were not added because they "
                                "already exist in the tournament."));
        QCOMPARE(club.db.count("tblPlayer"), 5);
        QCOMPARE(club.db.count("tblRoundScores"), 15);
        // The golfer entered before keeps the handicap it already had, 10.0; the member's index
        // does not overwrite it.
        QCOMPARE(club.db.scalar("SELECT Handicap FROM tblPlayer WHERE GolfersName = 'di ross'").toDouble(), 10.0);
        for (const QString& m : {kFive[0], kFive[4]}) {
            QCOMPARE(club.db.scalar("SELECT MensLadies || HandicapMethod FROM tblPlayer WHERE GolfersName = ?", {m}).toString(),
                     QStringLiteral("MensEstablished"));
            QCOMPARE(club.db.scalar("SELECT CartRequired FROM tblPlayer WHERE GolfersName = ?", {m}).toInt(), 0);
            for (int r = 1; r <= 3; ++r) {
                QCOMPARE(club.round(m, r, "TeeColour").toString(), QStringLiteral("Three"));
                QCOMPARE(club.round(m, r, "Skins").toString(), QStringLiteral("Gross+Net"));
                // With no percentage or cap in play, the course handicap and the adjusted one are
                // both the 12 worked out from the index of 12.4.
                QCOMPARE(club.round(m, r, "CourseHandicap").toInt(), 12);
                QCOMPARE(club.round(m, r, "AdjCourseHandicap").toInt(), 12);
                QCOMPARE(club.round(m, r, "Foursome").toInt(), 0);
                QCOMPARE(club.round(m, r, "Team").toInt(), 0);
            }
        }
        // Adding members creates no team rows.
        QCOMPARE(club.db.count("tblTeam"), 0);
    }

    // The member's index is the golfer's handicap whatever the method; the card plays off it as
    // every card of the method does ("None" off 0, a one-day card off its index until complete).
    void theMethodDecidesWhatTheCardPlaysOff_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("courseHandicap");
        QTest::newRow("Established") << "Established" << 12;
        QTest::newRow("None") << "None" << 0;
        QTest::newRow("Worst Holes") << "Worst Holes" << 12;
    }
    // Each row runs one handicap method over a one-round tournament. The stored handicap is the
    // index, 12.4, in every row; only the card's course handicap follows the method.
    void theMethodDecidesWhatTheCardPlaysOff()
    {
        QFETCH(QString, method);
        QFETCH(int, courseHandicap);
        Club club(1);
        BulkAddDefaults d = Defaults();
        d.handicapMethod = method;
        AddMembers({kFive[0]}, d, Context());
        QCOMPARE(club.db.scalar("SELECT Handicap FROM tblPlayer").toDouble(), 12.4);
        QCOMPARE(club.round(kFive[0], 1, "CourseHandicap").toInt(), courseHandicap);
        QCOMPARE(club.round(kFive[0], 1, "AdjCourseHandicap").toInt(), courseHandicap);
    }

    // With the slope method, each round is worked out on the course tblTournamentScoring names for
    // it, and the same tee word, Two, is looked up on each course.
    void eachRoundOnItsOwnCourseWithTheSameTeeWord()
    {
        Club club(2, true);
        club.db.addCourse(QStringLiteral("Pine Vale"));
        club.db.exec("UPDATE tblTournamentScoring SET CourseName = 'Pine Vale' WHERE Round = 2");
        club.db.exec("UPDATE tblTeeColour SET LadiesSlope = 130, LadiesRating = 73.0 WHERE CourseName = 'Pine Vale' "
                     "AND TeeNumber = 'Two'");
        BulkAddDefaults d = Defaults(QStringLiteral("Two"));
        // Ladies, so Pine Vale's ladies slope and rating, the values set above, are the ones the
        // second round uses.
        d.mensLadies = QStringLiteral("Ladies");
        AddMembers({kFive[1]}, d, Context());
        QCOMPARE(club.round(kFive[1], 1, "TeeColour").toString(), QStringLiteral("Two"));
        QCOMPARE(club.round(kFive[1], 2, "TeeColour").toString(), QStringLiteral("Two"));
        // Oak Hill: 12.4 on slope 113, rating 72, par 72 gives 12; Pine Vale: 12.4 x 130 / 113 + 1 gives 15.
        QCOMPARE(club.round(kFive[1], 1, "CourseHandicap").toInt(), 12);
        QCOMPARE(club.round(kFive[1], 2, "CourseHandicap").toInt(), 15);
        QCOMPARE(club.round(kFive[1], 2, "AdjCourseHandicap").toInt(), 15);
    }

    // A member without an index, a round without its settings: nobody is added. (A card that
    // cannot be worked out adds them all the same: see the screen's test.)
    void aFailureUndoesTheWholeRun_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("member without an index") << "UPDATE tblMember SET [Handicap/Index] = NULL WHERE GolfersName = 'Cy Dunn'"
                                                 << "The member Cy Dunn has no handicap index.";
        QTest::newRow("round without settings") << "DELETE FROM tblTournamentScoring WHERE Round = 2"
                                                << "The tournament has no settings for round 2.";
    }
    // Cy Dunn is third of the five, so the two members before him would have been written; the
    // zero counts afterwards show those writes are undone as well.
    void aFailureUndoesTheWholeRun()
    {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        Club club(2, true);
        club.db.exec(fault);
        try {
            AddMembers(kFive, Defaults(), Context());
            // Reached only if AddMembers returns without throwing.
            QFAIL("the run went through");
        } catch (const DbError& e) {
            // Compared by its start, since the text may go on after the sentence that names the
            // fault.
            QVERIFY2(e.text().startsWith(told), qPrintable(e.text()));
        }
        QCOMPARE(club.db.count("tblPlayer"), 0);
        QCOMPARE(club.db.count("tblRoundScores"), 0);
    }
};

// A failure of the database file itself, as the data layer tells it.
const char* const kDiskFull = "The disk that holds the database is full. Make room on it, then try again. Nothing was written.";

// Drives the add-members screen with mouse clicks and list moves, then reads the recorded boxes
// and the database.
class BulkAddScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetRoundWorkStep(&WorkOutRounds); }
    void cleanupTestCase() { SetRoundWorkStep({}); }

    // Bob Ray is already a golfer, so he is left out of the member list. The golfers screen closes
    // when the add screen opens and is opened again when the add screen is cancelled; the main
    // window is never shown along the way.
    void fromTheGolfersScreenAndBack()
    {
        Club club(2);
        club.db.addGolfer(kCup, QStringLiteral("Bob Ray"), 2);
        frmPlayers* golfers = frmPlayers::Open();
        QVERIFY(golfers);
        QTest::mouseClick(golfers->cmdAddFromMembers, Qt::LeftButton);
        // The closed screen is only deleted later; sending the posted DeferredDelete events first
        // lets instance() read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPlayers::instance());
        frmAddMembers* add = frmAddMembers::instance();
        QVERIFY(add);
        QVERIFY(QTest::qWaitForWindowActive(add));
        QCOMPARE(club.mainWindow.shown, 0);
        QCOMPARE(Club::items(add->lstMembers), (QStringList{"Ann Lee", "Cy Dunn", "Di Ross", "Ed Hall"}));
        // The combo shows the tee's colour, while the round stores the tee word: after adding, Ann
        // Lee's round reads "Three".
        QCOMPARE(add->dbcTeeColour->currentText(), QStringLiteral("White"));  // the third tee of the list
        QCOMPARE(add->cmbHandicap->currentText(), QStringLiteral("Established"));
        QCOMPARE(add->cmbMensLadies->currentText(), QStringLiteral("Mens"));
        QCOMPARE(add->cmbSkins->currentText(), QStringLiteral("Gross+Net"));
        QVERIFY(!add->dbcFlight->isVisible());

        // Double-click moves a name to the end of the other list; a drop takes the other list's current name.
        add->lstMembers->setCurrentRow(2);  // Di Ross
        emit add->lstMembers->itemDoubleClicked(add->lstMembers->currentItem());
        add->lstMembers->setCurrentRow(0);  // Ann Lee
        // Takes the member list's current name, Ann Lee, and appends it after Di Ross.
        add->lstGolfers->takeFromPartner();
        QCOMPARE(Club::items(add->lstGolfers), (QStringList{"Di Ross", "Ann Lee"}));
        add->lstGolfers->setCurrentRow(0);
        emit add->lstGolfers->itemDoubleClicked(add->lstGolfers->currentItem());
        // A name double-clicked back goes to the end of the member list, not to its place in name
        // order.
        QCOMPARE(Club::items(add->lstMembers), (QStringList{"Cy Dunn", "Ed Hall", "Di Ross"}));
        add->lstMembers->setCurrentRow(-1);
        add->lstGolfers->takeFromPartner();  // the pool has no current name: a beep
        QCOMPARE(club.beeps.count, 1);

        // Only Ann Lee is added, since Di Ross went back. Bob Ray and Ann Lee make 2 golfers, no
        // box appears, and the golfer list is emptied.
        QTest::mouseClick(add->cmdAddMembers, Qt::LeftButton);
        QVERIFY(club.boxes.empty());
        QCOMPARE(add->lstGolfers->count(), 0);
        QCOMPARE(club.db.count("tblPlayer"), 2);
        QCOMPARE(club.round("Ann Lee", 2, "TeeColour").toString(), QStringLiteral("Three"));

        QTest::mouseClick(add->cmdCancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmAddMembers::instance());
        golfers = frmPlayers::instance();
        QVERIFY(golfers);
        // Ann Lee, now a golfer, is no longer among dbcGolferName's entries.
        QCOMPARE(golfers->txtGolferName->text(), QStringLiteral("Ann Lee"));  // the first golfer in name order
        QCOMPARE(golfers->GolferCount, 2);
        QCOMPARE(golfers->dbcGolferName->findText(QStringLiteral("Ann Lee")), -1);
        QCOMPARE(club.mainWindow.shown, 0);
    }

    // One box says who was not added and, where something of the rounds could not be worked out
    // (a complete Peoria card without the tournament's Peoria holes), that too.
    void aMemberAlreadyEnteredIsReported_data()
    {
        QTest::addColumn<bool>("peoriaCard");
        QTest::addColumn<QString>("told");
        const QString notAdded = QStringLiteral("1 Golfer(s) were added to the tournament.\n\r1 golfer(s) were not "
                                                "added because they already exist in the tournament.");
        QTest::newRow("all worked out") << false << notAdded;
        QTest::newRow("a Peoria card without its holes")
            << true << notAdded + QStringLiteral("\n\r1 complete Peoria card has no handicap and no net until");
    }
    // Row 0 is taken twice, moving Ann Lee and then Bob Ray. Entering Bob Ray while the screen is
    // open makes the run add 1 and refuse 1, and a single box reports both. In the Peoria row, a
    // complete card of eighteen 5s under the Peoria method adds a line after the count, so only
    // the text's start is compared there.
    void aMemberAlreadyEnteredIsReported()
    {
        QFETCH(bool, peoriaCard);
        QFETCH(QString, told);
        Club club(1);
        if (peoriaCard) {
            club.db.addGolfer(kCup, QStringLiteral("Peg Orr"), 1);
            QStringList holes;
            for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 5").arg(h);
            club.db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE GolfersName = 'Peg Orr'").arg(holes.join(',')));
            club.db.exec("UPDATE tblPlayer SET HandicapMethod = 'Peoria' WHERE GolfersName = 'Peg Orr'");
        }
        frmAddMembers* add = frmAddMembers::Open();
        for (int i = 0; i < 2; ++i) {
            add->lstMembers->setCurrentRow(0);
            add->lstGolfers->takeFromPartner();
        }
        club.db.addGolfer(kCup, QStringLiteral("Bob Ray"), 1);  // entered meanwhile
        QTest::mouseClick(add->cmdAddMembers, Qt::LeftButton);
        QCOMPARE(club.boxes.count(), 1);
        QVERIFY2(club.boxes.last().text.startsWith(told), qPrintable(club.boxes.last().text));
        if (!peoriaCard) QCOMPARE(club.boxes.last().text, told);
        QCOMPARE(club.boxes.last().title, QStringLiteral("Adding Golfers"));
        QCOMPARE(add->lstGolfers->count(), 0);
        // Ann Lee's own card is still worked out to 12, whatever happened to the Peoria card.
        QCOMPARE(club.round("Ann Lee", 1, "CourseHandicap").toInt(), 12);
    }

    // A card of the round that cannot be worked out with the new golfers stops only itself: the
    // members are added, the box names the card with what it lacks and where that is put right,
    // and its handicaps stay empty. A failure of the file itself while the rounds are worked out
    // is told as that: nobody is added and the names stay to be added again.
    void aCardThatCannotBeWorkedOutStopsOnlyItself_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("a tee without a slope")
            << false << "What you changed is saved, but this card could not be worked out"
            << "which has no men's slope; enter it in the Courses screen.";
        QTest::newRow("the disk full") << true << kDiskFull << kDiskFull;
    }
    // With the slope method, removing the men's slope of tee Three leaves Ann Lee's card
    // unworkable, yet she is still added with an empty adjusted handicap. The throwing step stands
    // for a failure of the file itself: then nothing is added and her name stays in the golfer
    // list.
    void aCardThatCannotBeWorkedOutStopsOnlyItself()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Club club(1, true);
        if (diskFull)
            SetRoundWorkStep([](const QString&, const std::vector<int>&,
                                const std::vector<QPair<int, int>>&) -> RoundWorkReport {
                throw DbError(DbError::DiskFull, QString::fromLatin1(kDiskFull), true);
            });
        else club.db.exec("UPDATE tblTeeColour SET MensSlope = NULL WHERE TeeNumber = 'Three'");
        frmAddMembers* add = frmAddMembers::Open();
        add->lstMembers->setCurrentRow(0);
        add->lstGolfers->takeFromPartner();
        QTest::mouseClick(add->cmdAddMembers, Qt::LeftButton);
        // Restored straight after the click, before any check can end the case early with the
        // throwing step still in place.
        SetRoundWorkStep(&WorkOutRounds);
        QCOMPARE(club.boxes.count(), 1);
        const QString told = club.boxes.last().text;
        QVERIFY2(told.startsWith(start) && told.endsWith(end), qPrintable(told));
        QCOMPARE(club.boxes.last().title, QStringLiteral("Adding Golfers"));
        QCOMPARE(add->lstGolfers->count(), diskFull ? 1 : 0);
        QCOMPARE(club.db.count("tblPlayer"), diskFull ? 0 : 1);
        QCOMPARE(club.db.count("tblRoundScores"), diskFull ? 0 : 1);
        if (!diskFull) QVERIFY(club.round("Ann Lee", 1, "AdjCourseHandicap").isNull());
    }

    // Every tee colour is blanked, so the tee combo is empty. The run is refused with one box, the
    // name stays in the golfer list, and nothing is written.
    void aCourseWithoutTeesRefusesTheRun()
    {
        Club club(1);
        club.db.exec("UPDATE tblTeeColour SET TeeColour = ''");
        frmAddMembers* add = frmAddMembers::Open();
        QCOMPARE(add->dbcTeeColour->count(), 0);
        add->lstMembers->setCurrentRow(0);
        add->lstGolfers->takeFromPartner();
        QTest::mouseClick(add->cmdAddMembers, Qt::LeftButton);
        QCOMPARE(club.boxes.texts(), QStringList{QStringLiteral("The course of this tournament has no tee in use.")});
        QCOMPARE(add->lstGolfers->count(), 1);
        QCOMPARE(club.db.count("tblPlayer"), 0);
    }
};

// Registers both classes with the shared test main; the moc output included below supplies the
// Q_OBJECT code of classes declared in this file.
QUILLMERE_TEST(BulkAddRuleTest)
QUILLMERE_TEST(BulkAddScreenTest)

#include "bulkadd_test.moc"
