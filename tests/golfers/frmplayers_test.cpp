#include "golfers/frmaddmembers.h"
#include "golfers/frmplayers.h"
#include "app/screens.h"
#include "faults.h"
#include "golfersfixture.h"
#include "mainwindowrecorder.h"
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/listcombo.h"
#include "platform/updown.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

using test::kCup;
using test::kOak;

// A tournament on one course, its settings in the context, members in the member list.
struct GolfersScreen {
    test::TestDatabase db;
    test::MainWindowRecorder mainWindow;
    test::MsgBoxRecorder boxes;
    test::BeepCounter beeps;
    frmPlayers* w = nullptr;

    explicit GolfersScreen(int rounds = 1, bool slopeMethod = false)
    {
        test::MakeClubCup(db, rounds, slopeMethod, {"Ann Lee", "Bob Ray", "Cy Dunn"});
        db.exec("UPDATE tblTournament SET SlopeMethod = ?, HandicapPercent = 90", {slopeMethod ? 1 : 0});
        db.exec("UPDATE tblTeeColour SET MensSlope = 130, MensRating = 73.0 WHERE TeeNumber = 'Two'");
    }
    ~GolfersScreen() { test::CloseGolferScreens(); }

    bool open()
    {
        w = frmPlayers::Open();
        return w && QTest::qWaitForWindowActive(w);
    }
    void type(const QString& keys)
    {
        for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // The tournament's figures worked out, as every change to what they come from leaves them.
    void workOut() { WorkOutRounds(kCup, {}, {}); }
    // Ann Lee and Bob Ray, men with an index of 10, on tee Four in every round.
    void addAnnAndBob(int rounds)
    {
        for (const char* name : {"Ann Lee", "Bob Ray"})
            db.addGolfer(kCup, QString::fromLatin1(name), rounds, QStringLiteral("Mens"), 10.0);
    }
    void typeIndex(const QString& text)
    {
        w->txtGolfer_Hdcp->setFocus();
        w->txtGolfer_Hdcp->selectAll();
        type(text);
    }
    void tickPaid() { QTest::mouseClick(w->chkPaid, Qt::LeftButton, {}, QPoint(8, w->chkPaid->height() / 2)); }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }
    // Types a new golfer's name into the name combo and sets the pairing with the spinner.
    void enter(const QString& name, int pairing = 0)
    {
        w->dbcGolferName->setFocus();
        w->dbcGolferName->setEditText(QString());
        type(name);
        w->dbcTeeColour->setBoundText(QStringLiteral("Two"));
        const int from = int(w->lblTeam->text().trimmed().toInt());
        for (int p = from; p < pairing; ++p) click(w->spnGroup->upButton());
    }
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {}) const
    {
        return db.count(table, where, values);
    }
    QVariant round(const QString& golfer, int r, const char* field) const { return test::RoundValue(db, golfer, r, field); }
};

}  // namespace

class GolfersScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The program's wiring: a golfer's save has the scoring work out the golfer's saved cards.
    void initTestCase() { RegisterProgramScreens(); }

    void noGolfersOpensAddingWithTheMemberList()
    {
        GolfersScreen s;
        QVERIFY(s.open());
        QVERIFY(s.w->AddingGolfer);
        QVERIFY(s.w->editing());
        QVERIFY(s.w->dbcGolferName->isVisible());
        QVERIFY(!s.w->txtGolferName->isVisible());
        QStringList listed;
        for (int i = 0; i < s.w->dbcGolferName->count(); ++i) listed << s.w->dbcGolferName->itemText(i);
        QCOMPARE(listed, (QStringList{"Ann Lee", "Bob Ray", "Cy Dunn"}));  // not the inactive member
        QVERIFY(s.w->chkCart->isChecked());
        QCOMPARE(s.w->cmbHandicap->currentText(), QStringLiteral("Established"));
        QVERIFY(s.w->txtGolfer_Hdcp->isVisible());
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), QString());  // blank boxes, not the table's defaults
        QCOMPARE(s.w->lblTeam->text(), QString());
        QVERIFY(s.w->cmdAddFromMembers->isEnabled());
        QVERIFY(!s.w->cmdAdd->isEnabled());
        QVERIFY(!s.w->lblFlight->isVisible());
        // Picking a member copies the index, shown with its one decimal.
        s.choose(s.w->dbcGolferName, QStringLiteral("Bob Ray"));
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), QStringLiteral("12.4"));
        s.db.exec(QStringLiteral("UPDATE tblMember SET [Handicap/Index] = 8 WHERE GolfersName = 'Cy Dunn'"));
        s.choose(s.w->dbcGolferName, QStringLiteral("Cy Dunn"));
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), QStringLiteral("8.0"));
        // The close box is refused; Cancel finds no golfer and goes back to the main window.
        s.w->close();
        QCOMPARE(s.boxes.last().text, QStringLiteral("You Must Save Changes."));
        QCOMPARE(s.boxes.last().title, QStringLiteral("Golfers"));
        s.click(s.w->cmdCancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmPlayers::instance());
        QCOMPARE(s.mainWindow.shown, 1);
        QCOMPARE(s.count("tblPlayer"), 0);
    }

    void addingAGolferWritesEveryRoundWithItsHandicaps()
    {
        GolfersScreen s(3, true);
        QVERIFY(s.open());
        s.enter(QStringLiteral("Ann Lee"));
        s.choose(s.w->dbcGolferName, QStringLiteral("Ann Lee"));
        s.choose(s.w->cmbSkins, QStringLiteral("Net"));
        s.click(s.w->cmdSave);
        QVERIFY(s.boxes.empty());
        QVERIFY(!s.w->editing());
        QVERIFY(!s.w->AddingGolfer);
        QVERIFY(s.w->txtGolferName->isVisible());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(s.w->GolferCount, 1);
        QCOMPARE(s.count("tblPlayer"), 1);
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblPlayer").toDouble(), 12.4);
        QCOMPARE(s.db.scalar("SELECT CartRequired FROM tblPlayer").toInt(), 1);
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Lee'"), 3);
        for (int r = 1; r <= 3; ++r) {
            // 12.4 x 130 / 113 + (73 - 72) = 15.27 gives 15; 90 percent of it, 13.5, gives 14.
            QCOMPARE(s.round("Ann Lee", r, "CourseHandicap").toInt(), 15);
            QCOMPARE(s.round("Ann Lee", r, "AdjCourseHandicap").toInt(), 14);
            QCOMPARE(s.round("Ann Lee", r, "TeeColour").toString(), QStringLiteral("Two"));
            QCOMPARE(s.round("Ann Lee", r, "Skins").toString(), QStringLiteral("Net"));
            QCOMPARE(s.round("Ann Lee", r, "Team").toInt(), 0);
        }
        // The member is no longer offered.
        QCOMPARE(s.w->dbcGolferName->findText(QStringLiteral("Ann Lee")), -1);
    }

    // Every method keeps the index entered (its box shows only for "Established"): a "None" card
    // plays off nothing, an unfinished one-day card off the index.
    void methodsOtherThanEstablishedKeepTheIndex_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("None") << QStringLiteral("None");
        QTest::newRow("Worst Holes") << QStringLiteral("Worst Holes");
        QTest::newRow("Peoria") << QStringLiteral("Peoria");
    }
    void methodsOtherThanEstablishedKeepTheIndex()
    {
        QFETCH(QString, method);
        GolfersScreen s;
        QVERIFY(s.open());
        s.enter(QStringLiteral("Guest Player"));
        s.w->txtGolfer_Hdcp->setText(QStringLiteral("18"));
        s.choose(s.w->cmbHandicap, method);
        QVERIFY(!s.w->txtGolfer_Hdcp->isVisible());
        QVERIFY(!s.w->lblIndex->isVisible());
        s.click(s.w->cmdSave);
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblPlayer WHERE GolfersName = 'Guest Player'").toDouble(), 18.0);
        QCOMPARE(s.db.scalar("SELECT HandicapMethod FROM tblPlayer").toString(), method);
        QCOMPARE(s.round("Guest Player", 1, "CourseHandicap").toInt(), method == QLatin1String("None") ? 0 : 18);
    }

    void aFullPairingSavesPairingZero()
    {
        GolfersScreen s(2);
        for (const char* g : {"P1", "P2", "P3", "P4"}) {
            s.db.addGolfer(kCup, QString::fromLatin1(g), 2);
            s.db.exec("UPDATE tblRoundScores SET Foursome = 2, AdjCourseHandicap = 0 WHERE GolfersName = ?", {QString::fromLatin1(g)});
        }
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        s.enter(QStringLiteral("Ann Lee"), 2);
        QCOMPARE(s.w->lstTeamMates->count(), 4);  // the golfers already in pairing 2
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral(
                                      "There are already 4 golfers in pairing # 2, you must select a different pairing "
                                      "or leave it set at 0.")});
        QCOMPARE(s.boxes.last().title, QStringLiteral("Pairings"));
        QCOMPARE(s.boxes.last().style, Msg::Information);
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(s.round("Ann Lee", r, "Foursome").toInt(), 0);
            QCOMPARE(s.round("Ann Lee", r, "Team").toInt(), 0);
        }
        QCOMPARE(s.count("tblTeam"), 0);
        QCOMPARE(s.w->lblTeam->text().trimmed(), QStringLiteral("0"));
    }

    void pairingTwelveMakesTheMissingTeamsOfEveryRound()
    {
        GolfersScreen s(2);
        s.db.addGolfer(kCup, QStringLiteral("P1"), 2);
        for (int r = 1; r <= 2; ++r)
            for (int t = 1; t <= 4; ++t) {
                s.db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap) VALUES (?, ?, ?, ?, 7)",
                          {kCup, r, t, QStringLiteral("Old %1").arg(t)});
                s.db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)", {kCup, r, t});
            }
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        s.enter(QStringLiteral("Ann Lee"), 12);
        QCOMPARE(s.w->lblTeam->text(), QStringLiteral(" 12"));
        s.click(s.w->cmdSave);
        QVERIFY(s.boxes.empty());
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(s.count("tblTeam", "Round = ?", {r}), 12);
            QCOMPARE(s.count("tblTeamRoundScores", "Round = ?", {r}), 12);
            QCOMPARE(s.round("Ann Lee", r, "Foursome").toInt(), 12);
            QCOMPARE(s.round("Ann Lee", r, "Team").toInt(), 12);
        }
        const QStringList expected{"Team 05", "Team 06", "Team 07", "Team 08", "Team 09", "Team 10", "Team 11", "Team 12"};
        for (int t = 5; t <= 12; ++t)
            QCOMPARE(s.db.scalar("SELECT GolfersName FROM tblTeam WHERE Round = 2 AND Team = ?", {t}).toString(), expected.at(t - 5));
        QCOMPARE(s.db.scalar("SELECT GolfersName FROM tblTeam WHERE Round = 1 AND Team = 3").toString(), QStringLiteral("Old 3"));
        // Every team is worked out: outside a one-ball round a team plays off its members (none: 0).
        QCOMPARE(s.db.scalar("SELECT NumOfMembers FROM tblTeam WHERE Round = 1 AND Team = 12").toInt(), 1);
        QCOMPARE(s.db.scalar("SELECT NumOfMembers FROM tblTeam WHERE Round = 2 AND Team = 7").toInt(), 0);
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblTeam WHERE Round = 1 AND Team = 3").toInt(), 0);
        QCOMPARE(s.w->lstTeamMates->count(), 1);
    }

    // Each write of a new golfer's save failing in turn: nothing is written, the box tells it,
    // and the screen still holds the golfer, so that the next Save writes him whole.
    void aFailedWriteOfASaveLeavesNothingAndKeepsTheEntry()
    {
        GolfersScreen s(2);
        s.db.addGolfer(kCup, QStringLiteral("P1"), 2);
        QVERIFY(s.open());
        s.click(s.w->cmdAdd);
        s.enter(QStringLiteral("Ann Lee"), 3);
        const int writes = test::CheckEveryWriteFault(
            [&] { return s.boxes.toldBy([&] { s.click(s.w->cmdSave); }); },
            [&]() -> QString {
                if (!s.w->editing() || !s.w->AddingGolfer) return QStringLiteral("the screen left the new golfer");
                if (s.w->dbcGolferName->currentText() != QLatin1String("Ann Lee")) return QStringLiteral("the name was lost");
                if (s.w->GolferCount != s.count("tblPlayer")) return QStringLiteral("the golfer count is not the table's");
                return {};
            });
        QVERIFY(writes >= 4);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.w->GolferCount, 2);
        QCOMPARE(s.round("Ann Lee", 2, "Team").toInt(), 3);
        QCOMPARE(s.count("tblTeam", "Team = 3"), 2);
    }

    void renameKeepsTheRoundRowsAndAClashIsRefused()
    {
        GolfersScreen s(2);
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 2);
        s.db.addGolfer(kCup, QStringLiteral("Bob Ray"), 2);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        s.w->txtGolferName->setFocus();
        s.w->txtGolferName->selectAll();
        s.type(QStringLiteral("BOB RAY"));
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral("This Golfer has already been added to this tournament")});
        QVERIFY(s.w->editing());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("BOB RAY"));  // nothing typed is lost
        QCOMPARE(s.count("tblPlayer", "GolfersName = 'Ann Lee'"), 1);
        s.w->txtGolferName->setFocus();
        s.w->txtGolferName->selectAll();
        s.type(QStringLiteral("Ann Kerr"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.count(), 1);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Kerr'"), 2);
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Lee'"), 0);
    }

    void movingAGolfersPairingEmptiesItsCart()
    {
        GolfersScreen s(1);
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 1);
        s.db.exec("UPDATE tblRoundScores SET Foursome = 3, Team = 3, CartNumber = '2A', AdjCourseHandicap = 0");
        QVERIFY(s.open());
        QCOMPARE(s.w->lblTeam->text(), QStringLiteral(" 3"));
        for (int i = 0; i < 3; ++i) QTest::mouseClick(s.w->spnGroup->downButton(), Qt::LeftButton);
        QVERIFY(s.w->PairingChanged);
        QVERIFY(s.w->editing());
        QCOMPARE(s.w->lstTeamMates->count(), 0);
        QTest::mouseClick(s.w->spnGroup->downButton(), Qt::LeftButton);  // at 0 only a beep
        QCOMPARE(s.beeps.count, 1);
        s.click(s.w->cmdSave);
        QCOMPARE(s.round("Ann Lee", 1, "Foursome").toInt(), 0);
        QCOMPARE(s.round("Ann Lee", 1, "Team").toInt(), 3);
        QCOMPARE(s.round("Ann Lee", 1, "CartNumber").toString(), QString());
        QVERIFY(!s.w->PairingChanged);
    }

    void deletingGolfers()
    {
        GolfersScreen s(1);
        for (const char* g : {"Ann Lee", "Bob Ray", "Cy Dunn"}) s.db.addGolfer(kCup, QString::fromLatin1(g), 1);
        s.db.exec("UPDATE tblRoundScores SET GrossScoreTotal = 80 WHERE GolfersName = 'Ann Lee'");
        QVERIFY(s.open());
        QCOMPARE(s.w->GolferCount, 3);
        QVERIFY(!s.w->cmdPrevious->isEnabled());
        s.click(s.w->cmdDelete);  // a golfer with a score: the notice, and the golfer goes
        QCOMPARE(s.boxes.count(), 1);
        QVERIFY(s.boxes.last().text.startsWith(QStringLiteral("You have deleted a golfer for which a score has been entered.  ")));
        QCOMPARE(s.count("tblPlayer", "GolfersName = 'Ann Lee'"), 0);
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Lee'"), 0);
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Bob Ray"));
        QVERIFY(s.w->dbcGolferName->findText(QStringLiteral("Ann Lee")) >= 0);  // offered again
        s.click(s.w->cmdNext);
        s.click(s.w->cmdDelete);  // the last in name order: the one before shows
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Bob Ray"));
        QVERIFY(!s.w->cmdNext->isEnabled());
        s.click(s.w->cmdDelete);  // the only one: adding
        QCOMPARE(s.count("tblPlayer"), 0);
        QVERIFY(s.w->AddingGolfer);
        QVERIFY(s.w->cmdAddFromMembers->isEnabled());
        QCOMPARE(s.boxes.count(), 1);
    }

    // Deleting a golfer with each write failing in turn (the golfer, its round rows, its teams'
    // handicaps counted again): nothing is written, the failure is told, and the screen still
    // shows the golfer; the last Delete removes it.
    void failedDeleteKeepsTheGolfer()
    {
        GolfersScreen s(2);
        for (const char* g : {"Ann Lee", "Bob Ray"}) s.db.addGolfer(kCup, QString::fromLatin1(g), 2);
        s.db.exec("UPDATE tblRoundScores SET Team = 1, AdjCourseHandicap = 10 + length(GolfersName)");
        for (int round = 1; round <= 2; ++round)
            s.db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, MensLadies, AdjCourseHandicap, "
                      "NumOfMembers) VALUES (?, ?, 1, 'Team 1', 'Mens', 17, 2)",
                      {kCup, round});
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        const int writes = test::CheckEveryWriteFault(
            [&] { return s.boxes.toldBy([&] { s.click(s.w->cmdDelete); }); },
            [&]() -> QString {
                if (s.w->txtGolferName->text() != QLatin1String("Ann Lee")) return QStringLiteral("the golfer shown moved");
                if (s.w->GolferCount != s.count("tblPlayer")) return QStringLiteral("the golfer count is not the table's");
                if (s.w->datPlayer->RecordCount() != s.count("tblPlayer"))
                    return QStringLiteral("the screen's golfers are not the table's");
                return {};
            });
        QVERIFY(writes >= 5);
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Bob Ray"));
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Lee'"), 0);
        // The team plays off the member left.
        QCOMPARE(s.count("tblTeam", "NumOfMembers = 1 AND AdjCourseHandicap = (SELECT AdjCourseHandicap FROM "
                                    "tblRoundScores WHERE GolfersName = 'Bob Ray' AND RoundNumber = tblTeam.Round)"),
                 2);
    }

    // A golfer deleted behind the screen's back: Delete fails with "No current record." and the
    // screen keeps the golfer; nothing else is deleted.
    void deleteOfAGolferGoneMeanwhileFails()
    {
        GolfersScreen s(1);
        for (const char* g : {"Ann Lee", "Bob Ray"}) s.db.addGolfer(kCup, QString::fromLatin1(g), 1);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        s.db.exec("DELETE FROM tblPlayer WHERE GolfersName = 'Ann Lee'");
        s.click(s.w->cmdDelete);
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral("Unexpected error: No current record.")});
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(s.w->GolferCount, 2);
        QCOMPARE(s.count("tblPlayer", "GolfersName = 'Bob Ray'"), 1);
    }

    void findAndSelectWithoutRegardToCase()
    {
        GolfersScreen s(1);
        for (const char* g : {"ann lee", "Bob Ray", "Cy Dunn"}) s.db.addGolfer(kCup, QString::fromLatin1(g), 1);
        QVERIFY(s.open());
        s.click(s.w->cmdFind);
        QVERIFY(s.w->frmSelect->isVisible());
        QVERIFY(!s.w->framGolfer->isEnabled());
        QVERIFY(!s.w->cmdCancel->isEnabled());
        QVERIFY(!s.w->cmdAddFromMembers->isEnabled());
        // The list takes the focus with its first name chosen.
        QVERIFY(s.w->lstSelect->currentItem()->isSelected());
        QCOMPARE(s.w->lstSelect->currentItem()->text(), QStringLiteral("ann lee"));
        s.w->lstSelect->setCurrentRow(-1);
        s.click(s.w->cmdSelect);
        QCOMPARE(s.beeps.count, 1);
        s.w->lstSelect->setCurrentRow(2);
        QCOMPARE(s.w->lstSelect->currentItem()->text(), QStringLiteral("Cy Dunn"));  // sorted without regard to case
        s.w->lstSelect->setFocus();
        QTest::keyClick(s.w->lstSelect, Qt::Key_Return);  // Enter chooses Select
        QVERIFY(!s.w->frmSelect->isVisible());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Cy Dunn"));
        QVERIFY(!s.w->cmdNext->isEnabled());
        QVERIFY(s.w->cmdPrevious->isEnabled());
        QVERIFY(s.w->framGolfer->isEnabled());
    }

    void roundSpinner()
    {
        GolfersScreen s(2);
        s.db.addCourse(QStringLiteral("Pine Vale"), 2);
        s.db.exec("UPDATE tblTournamentScoring SET CourseName = 'Pine Vale' WHERE Round = 2");
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 1);  // no row for round 2
        QVERIFY(s.open());
        QCOMPARE(s.w->dbcTeeColour->count(), 4);
        QTest::mouseClick(s.w->spnRound->downButton(), Qt::LeftButton);  // round 1: a beep
        QCOMPARE(s.beeps.count, 1);
        QTest::mouseClick(s.w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(Context().CurrentRound, short(2));
        QCOMPARE(s.w->lblRound->text(), QStringLiteral(" 2"));
        QCOMPARE(Context().CurrentCourse, QStringLiteral("Pine Vale"));
        QCOMPARE(s.w->dbcTeeColour->count(), 2);  // the tees in use on round 2's course
        QCOMPARE(s.w->lblTeam->text(), QString());
        QCOMPARE(s.w->cmbSkins->currentIndex(), -1);
        // Past the last round: a beep, then the message, then a beep again.
        QTest::mouseClick(s.w->spnRound->upButton(), Qt::LeftButton);
        QTest::mouseClick(s.w->spnRound->upButton(), Qt::LeftButton);
        QTest::mouseClick(s.w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(s.beeps.count, 3);
        QCOMPARE(s.boxes.count(), 1);
        QCOMPARE(s.boxes.last().title, QStringLiteral("Round Number"));
        QVERIFY(!s.w->editing());
    }

    // A golfer shown in a round where it has no row: the golfer's own fields are saved, and no
    // round row is made for it (only adding a golfer makes round rows).
    void savingAGolferWithoutARowInTheRoundShown()
    {
        GolfersScreen s(2, true);
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 1);
        QVERIFY(s.open());
        QTest::mouseClick(s.w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(Context().CurrentRound, short(2));
        s.w->txtAmtPaidDetail->setFocus();
        s.type(QStringLiteral("cash"));
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.count(), 0);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.db.scalar("SELECT Details FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toString(), QStringLiteral("cash"));
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Lee'"), 1);
        QVERIFY(!s.round("Ann Lee", 1, "CourseHandicap").isNull());
        QCOMPARE(s.w->lblTeam->text(), QString());
        // A pairing chosen for that round cannot be kept: the save says so and still makes no row.
        QTest::mouseClick(s.w->spnGroup->upButton(), Qt::LeftButton);
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.count(), 1);
        QCOMPARE(s.boxes.last().text, QStringLiteral("Ann Lee has no entry for round 2, so the tee, skins and pairing of "
                                                     "that round were not saved."));
        QVERIFY(!s.w->editing());
        QCOMPARE(s.count("tblRoundScores", "GolfersName = 'Ann Lee'"), 1);
        QCOMPARE(s.count("tblTeam"), 0);
    }

    // A correction keeps the handicaps a one-day method worked out from a complete card, and
    // rewrites only the teams the golfer plays in: a handicap typed for another team stays.
    void aCorrectionKeepsOneDayHandicapsAndOtherTeams()
    {
        GolfersScreen s(1, true);
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 1, QStringLiteral("Mens"), 0.0);
        s.db.addGolfer(kCup, QStringLiteral("Bob Ray"), 1, QStringLiteral("Mens"), 0.0);
        s.db.addGolfer(kCup, QStringLiteral("Cy Dunn"), 1);
        s.db.exec("UPDATE tblPlayer SET HandicapMethod = 'Worst Holes' WHERE GolfersName = 'Ann Lee'");
        s.db.exec("UPDATE tblRoundScores SET Foursome = 1, Team = 1 WHERE GolfersName IN ('Ann Lee', 'Bob Ray')");
        s.db.exec("UPDATE tblRoundScores SET Foursome = 2, Team = 2 WHERE GolfersName = 'Cy Dunn'");
        for (int t = 1; t <= 2; ++t) {
            s.db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, AdjCourseHandicap) "
                      "VALUES (?, 1, ?, ?, 12, 12)", {kCup, t, QStringLiteral("Team 0%1").arg(t)});
            s.db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)", {kCup, t});
        }
        Context().LoadRoundSettings(1);
        // Ann's Worst Holes card: 101 strokes (every hole 5, two holes 9 and 10) give her one-day handicap.
        Holes scores;
        scores.fill(5);
        scores[3] = 9;
        scores[8] = 10;
        const CardResult card = SaveCard(CardKey::golferCard(kCup, 1, QStringLiteral("Ann Lee")), scores);
        QVERIFY(card.adjHdcp > 10);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        s.tickPaid();
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.db.scalar("SELECT Paid FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toInt(), 1);
        QCOMPARE(s.round("Ann Lee", 1, "CourseHandicap").toInt(), card.courseHdcp);
        QCOMPARE(s.round("Ann Lee", 1, "AdjCourseHandicap").toInt(), card.adjHdcp);
        // Outside a one-ball round every team follows its members' stored handicaps.
        const int bob = s.round("Bob Ray", 1, "AdjCourseHandicap").toInt();
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblTeam WHERE Team = 1").toInt(), TeamHdcp(card.adjHdcp + bob, 2));
        QCOMPARE(s.db.scalar("SELECT NumOfMembers FROM tblTeam WHERE Team = 1").toInt(), 2);
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblTeam WHERE Team = 2").toInt(),
                 s.round("Cy Dunn", 1, "AdjCourseHandicap").toInt());
    }

    // In a one-ball round the handicap typed for a team stands through a save of one of its
    // members that moves nobody ("Paid" ticked); a save that moves the golfer to another team
    // gives both teams their members' average again.
    void aOneBallTeamKeepsItsTypedHandicapUntilAMemberMoves()
    {
        GolfersScreen s(1, true);
        s.db.exec("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Scramble', Scramble = 1, GolfersPerGroup = 2, "
                  "GolfersPerTeam = 2");
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 1, QStringLiteral("Mens"), 10.0);
        s.db.addGolfer(kCup, QStringLiteral("Bob Ray"), 1, QStringLiteral("Mens"), 14.0);
        s.db.exec("UPDATE tblRoundScores SET Foursome = 1, Team = 1");
        for (int t = 1; t <= 2; ++t) {
            s.db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, AdjCourseHandicap, "
                      "HandicapTyped) VALUES (?, 1, ?, ?, 11, ?, ?)",
                      {kCup, t, QStringLiteral("Team 0%1").arg(t), t == 1 ? 8 : 11, t == 1 ? 1 : 0});
            s.db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)", {kCup, t});
        }
        s.workOut();
        Context().LoadRoundSettings(1);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        s.tickPaid();
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.db.scalar("SELECT Paid FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toInt(), 1);
        QCOMPARE(s.db.scalar("SELECT AdjCourseHandicap FROM tblTeam WHERE Team = 1").toInt(), 8);
        QCOMPARE(s.db.scalar("SELECT NumOfMembers FROM tblTeam WHERE Team = 1").toInt(), 2);
        // Ann into pairing (and team) 2: each team plays off its members again.
        QTest::mouseClick(s.w->spnGroup->upButton(), Qt::LeftButton);
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.db.scalar("SELECT AdjCourseHandicap FROM tblTeam WHERE Team = 1").toInt(),
                 s.round("Bob Ray", 1, "AdjCourseHandicap").toInt());
        QCOMPARE(s.db.scalar("SELECT AdjCourseHandicap FROM tblTeam WHERE Team = 2").toInt(),
                 s.round("Ann Lee", 1, "AdjCourseHandicap").toInt());
        QCOMPARE(s.db.scalar("SELECT sum(HandicapTyped) FROM tblTeam").toInt(), 0);
    }

    // A one-day golfer keeps the index of the member list, added on the screen as in bulk, and a
    // save that does not touch it ("Paid" ticked) leaves it and the team's handicap as they were.
    void aOneDayGolfersIndexIsKept()
    {
        GolfersScreen s(1, true);
        s.db.exec("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls'");
        s.db.addGolfer(kCup, QStringLiteral("Ann Lee"), 1, QStringLiteral("Mens"), 22.0);  // as a bulk add leaves her
        s.db.exec("UPDATE tblPlayer SET HandicapMethod = 'Peoria'");
        s.db.exec("UPDATE tblRoundScores SET Foursome = 1, Team = 1");
        s.db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES (?, 1, 1, 'Team 01')", {kCup});
        s.db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, 1)", {kCup});
        s.workOut();
        Context().LoadRoundSettings(1);
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        QVERIFY(!s.w->txtGolfer_Hdcp->isVisible());
        s.tickPaid();
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.db.scalar("SELECT Paid FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toInt(), 1);
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toDouble(), 22.0);
        // Her card, not complete, plays off her index, and so does her team.
        const int ann = s.round("Ann Lee", 1, "AdjCourseHandicap").toInt();
        QVERIFY(ann > 15);
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblTeam WHERE Team = 1").toInt(), ann);

        // Bob added on the screen as a Peoria golfer keeps his index from the member list.
        s.click(s.w->cmdAdd);
        s.choose(s.w->dbcGolferName, QStringLiteral("Bob Ray"));
        s.choose(s.w->cmbHandicap, QStringLiteral("Peoria"));
        s.w->dbcTeeColour->setBoundText(QStringLiteral("Two"));
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.db.scalar("SELECT HandicapMethod FROM tblPlayer WHERE GolfersName = 'Bob Ray'").toString(),
                 QStringLiteral("Peoria"));
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblPlayer WHERE GolfersName = 'Bob Ray'").toDouble(), 12.4);
    }

    // A new index is played at once on the golfer's saved cards: the card's handicaps and net, and
    // the cards of the team it left and of the team it joins, follow without Recalculate Scores.
    void aSaveWorksOutTheGolfersSavedCards()
    {
        GolfersScreen s(1, true);
        s.db.exec("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 1 Ball'");
        s.addAnnAndBob(1);
        s.db.exec("UPDATE tblRoundScores SET Foursome = 1, Team = 1 WHERE GolfersName = 'Ann Lee'");
        s.db.exec("UPDATE tblRoundScores SET Foursome = 2, Team = 2 WHERE GolfersName = 'Bob Ray'");
        for (int t = 1; t <= 2; ++t) {
            s.db.exec("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES (?, 1, ?, ?)",
                      {kCup, t, QStringLiteral("Team 0%1").arg(t)});
            s.db.exec("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)", {kCup, t});
        }
        Context().LoadRoundSettings(1);
        Holes fours;
        fours.fill(4);
        SaveCard(CardKey::golferCard(kCup, 1, QStringLiteral("Ann Lee")), fours);
        const int netBefore = s.round("Ann Lee", 1, "NetScoreTotal").toInt();
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), QStringLiteral("10.0"));  // one decimal
        s.typeIndex(QStringLiteral("20"));
        QTest::mouseClick(s.w->spnGroup->upButton(), Qt::LeftButton);  // into pairing (and team) 2
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), QStringLiteral("20.0"));
        // Index 20 on slope 113, rating 72, par 72: course handicap 20, 90 percent of it 18.
        QCOMPARE(s.round("Ann Lee", 1, "AdjCourseHandicap").toInt(), 18);
        QCOMPARE(s.round("Ann Lee", 1, "NetScoreTotal").toInt(), 72 - 18);
        QVERIFY(s.round("Ann Lee", 1, "NetScoreTotal").toInt() != netBefore);
        QCOMPARE(s.round("Ann Lee", 1, "Team").toInt(), 2);
        QCOMPARE(s.db.scalar("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Team = 2").toInt(), 72);
        QCOMPARE(s.db.scalar("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Team = 2").toInt(), 72 - 18);
        QCOMPARE(s.db.scalar("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Team = 1").toInt(), 0);
        QCOMPARE(s.db.scalar("SELECT NumOfMembers FROM tblTeam WHERE Team = 1").toInt(), 0);
        QCOMPARE(s.db.scalar("SELECT NumOfMembers FROM tblTeam WHERE Team = 2").toInt(), 2);
    }

    // The rows of a round above the tournament's number of rounds, kept when the number was
    // lowered, are not played: a save works out the rounds played and leaves those rows as they
    // were, whatever the new index would make of them.
    void roundsAboveTheNumberOfRoundsAreLeftAsTheyWere()
    {
        GolfersScreen s(2, true);
        s.addAnnAndBob(2);
        s.workOut();
        s.db.exec("UPDATE tblTournament SET NumOfRounds = 1");
        s.db.exec("UPDATE tblProgramINI SET NumOfRounds = 1");
        Context().NumOfRounds = 1;
        s.db.exec("UPDATE tblRoundScores SET CourseHandicap = 7, AdjCourseHandicap = 6 WHERE RoundNumber = 2");
        QVERIFY(s.open());
        s.typeIndex(QStringLiteral("20"));
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        // Index 20 on slope 113, rating 72, par 72: course handicap 20, 90 percent of it 18.
        QCOMPARE(s.round("Ann Lee", 1, "AdjCourseHandicap").toInt(), 18);
        for (const char* golfer : {"Ann Lee", "Bob Ray"}) {
            QCOMPARE(s.round(QString::fromLatin1(golfer), 2, "CourseHandicap").toInt(), 7);
            QCOMPARE(s.round(QString::fromLatin1(golfer), 2, "AdjCourseHandicap").toInt(), 6);
        }
    }

    // A card without a tee stops only the save of its own golfer in the round shown: a save of
    // another golfer, or of the golfer in another round, goes through (a new index and "Paid") and
    // one box names the card, what it lacks and where it is put right; the golfer shown without a
    // tee for the round is refused, naming the round and the box, and nothing is written.
    void aCardWithoutATeeStopsOnlyItsOwnGolfer_data()
    {
        QTest::addColumn<QString>("teeless");  // whose round-2 card has no tee
        QTest::addColumn<int>("shownRound");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("saved");
        const QString lead = QStringLiteral("The golfer is saved, but this card could not be worked out, and it has no "
                                            "handicaps and no net figures until what it lacks is put right:\n\r");
        QTest::newRow("another golfer's card")
            << "Bob Ray" << 1
            << lead + "Round 2, Bob Ray: has no tee; choose one in the Tee Color box of the Golfers screen for round 2."
            << true;
        QTest::newRow("the golfer's card of another round")
            << "Ann Lee" << 1
            << lead + "Round 2, Ann Lee: has no tee; choose one in the Tee Color box of the Golfers screen for round 2."
            << true;
        QTest::newRow("the golfer's card of the round shown")
            << "Ann Lee" << 2 << "Ann Lee has no tee for round 2. Choose one in the Tee Color box, then save again." << false;
    }
    void aCardWithoutATeeStopsOnlyItsOwnGolfer()
    {
        QFETCH(QString, teeless);
        QFETCH(int, shownRound);
        QFETCH(QString, told);
        QFETCH(bool, saved);
        GolfersScreen s(2, true);
        s.addAnnAndBob(2);
        s.db.exec("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = ? AND RoundNumber = 2", {teeless});
        s.workOut();
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        if (shownRound == 2) s.click(s.w->spnRound->upButton());
        s.typeIndex(QStringLiteral("11"));
        s.tickPaid();
        QVERIFY(s.w->cmdSave->isEnabled());
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{told});
        QCOMPARE(s.db.scalar("SELECT Paid FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toInt(), saved ? 1 : 0);
        QCOMPARE(s.w->editing(), !saved);
        // The card without a tee has no handicaps: none passed off as 0, none left from before.
        if (saved) QVERIFY(s.round(teeless, 2, "AdjCourseHandicap").isNull());
        // The tee is given, and the card is worked out with it.
        s.boxes.clear();
        if (saved && shownRound == 1) s.click(s.w->spnRound->upButton());
        if (teeless == QLatin1String("Bob Ray")) {
            s.click(s.w->cmdNext);
            QCOMPARE(s.w->txtGolferName->text(), teeless);
        }
        s.choose(s.w->dbcTeeColour, QStringLiteral("Blue"));
        s.click(s.w->cmdSave);
        QVERIFY2(s.boxes.empty(), qPrintable(s.boxes.texts().join('\n')));
        QCOMPARE(s.round(teeless, 2, "TeeColour").toString(), QStringLiteral("Two"));
        QVERIFY(!s.round(teeless, 2, "AdjCourseHandicap").isNull());
    }

    // A save that changes nothing the figures come from ("Paid" ticked) works no round out and
    // shows no box about a card that cannot be worked out, however often it is made; a new index
    // works every round out and names that card.
    void onlyASaveOfAFiguresInputWorksTheRoundsOut_data()
    {
        QTest::addColumn<QString>("index");  // typed before the save; empty: left as it is
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("annAdj");  // Ann's adjusted handicap afterwards
        QTest::newRow("paid only") << QString() << QStringList() << 99;
        // Index 20 on slope 113, rating 72, par 72: course handicap 20, 90 percent of it 18.
        QTest::newRow("a new index")
            << QStringLiteral("20")
            << QStringList{QStringLiteral("The golfer is saved, but this card could not be worked out, and it has no "
                                          "handicaps and no net figures until what it lacks is put right:\n\rRound 1, "
                                          "Bob Ray: has no tee; choose one in the Tee Color box of the Golfers screen "
                                          "for round 1.")}
            << 18;
    }
    void onlyASaveOfAFiguresInputWorksTheRoundsOut()
    {
        QFETCH(QString, index);
        QFETCH(QStringList, told);
        QFETCH(int, annAdj);
        GolfersScreen s(1, true);
        s.addAnnAndBob(1);
        s.db.exec("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = 'Bob Ray'");
        s.workOut();
        // A figure the save would work out again, marked: it stays only when nothing is worked out.
        s.db.exec("UPDATE tblRoundScores SET AdjCourseHandicap = 99 WHERE GolfersName = 'Ann Lee'");
        QVERIFY(s.open());
        QCOMPARE(s.w->txtGolferName->text(), QStringLiteral("Ann Lee"));
        if (!index.isEmpty()) s.typeIndex(index);
        s.tickPaid();
        QVERIFY(s.w->editing());
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), told);
        QVERIFY(!s.w->editing());
        QCOMPARE(s.db.scalar("SELECT Paid FROM tblPlayer WHERE GolfersName = 'Ann Lee'").toInt(), 1);
        QCOMPARE(s.round("Ann Lee", 1, "AdjCourseHandicap").toInt(), annAdj);
        QVERIFY(s.round("Bob Ray", 1, "AdjCourseHandicap").isNull());
    }

    // Add shows round 1, the row it saves, with blank boxes; a new golfer needs a tee; a pairing
    // full in any round the golfer joins is refused, and the message names that round.
    void addingWhileRoundTwoIsShown_data()
    {
        QTest::addColumn<int>("fullRound");
        QTest::addColumn<QString>("told");
        QTest::newRow("full in round 1") << 1
                                         << QStringLiteral("There are already 4 golfers in pairing # 2, you must select a "
                                                           "different pairing or leave it set at 0.");
        QTest::newRow("full in round 2") << 2
                                         << QStringLiteral("There are already 4 golfers in pairing # 2 in round 2, you must "
                                                           "select a different pairing or leave it set at 0.");
    }
    void addingWhileRoundTwoIsShown()
    {
        QFETCH(int, fullRound);
        QFETCH(QString, told);
        GolfersScreen s(2, true);
        s.db.addCourse(QStringLiteral("Pine Vale"), 2);
        s.db.exec("UPDATE tblTournamentScoring SET CourseName = 'Pine Vale' WHERE Round = 2");
        for (const char* g : {"P1", "P2", "P3", "P4"}) {
            s.db.addGolfer(kCup, QString::fromLatin1(g), 2);
            s.db.exec("UPDATE tblRoundScores SET Foursome = 2 WHERE GolfersName = ? AND RoundNumber = ?",
                      {QString::fromLatin1(g), fullRound});
        }
        s.db.exec("UPDATE tblRoundScores SET Foursome = 2 WHERE GolfersName = 'P1'");
        QVERIFY(s.open());
        QTest::mouseClick(s.w->spnRound->upButton(), Qt::LeftButton);
        QCOMPARE(Context().CurrentRound, short(2));
        QCOMPARE(s.w->dbcTeeColour->count(), 2);
        s.click(s.w->cmdAdd);
        QCOMPARE(Context().CurrentRound, short(1));
        QCOMPARE(s.w->lblRound->text(), QStringLiteral(" 1"));
        QCOMPARE(Context().CurrentCourse, kOak);
        QCOMPARE(s.w->dbcTeeColour->count(), 4);  // round 1's tees
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), QString());  // blank, not the table's 0
        QCOMPARE(s.w->lblTeam->text(), QStringLiteral(" 2"));  // the pairing of the golfer shown before
        // Without a tee nothing is saved.
        s.w->dbcGolferName->setFocus();
        s.type(QStringLiteral("Guest One"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{QStringLiteral("A tee must be chosen for the golfer.")});
        QCOMPARE(s.boxes.last().title, QStringLiteral("Adding Golfers"));
        QVERIFY(s.w->AddingGolfer);
        QCOMPARE(s.count("tblPlayer", "GolfersName = 'Guest One'"), 0);
        s.boxes.clear();
        s.w->dbcTeeColour->setBoundText(QStringLiteral("Two"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.boxes.texts(), QStringList{told});
        QVERIFY(!s.w->editing());
        QCOMPARE(s.db.scalar("SELECT Handicap FROM tblPlayer WHERE GolfersName = 'Guest One'").toDouble(), 0.0);
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(s.round("Guest One", r, "Foursome").toInt(), 0);
            QCOMPARE(s.count("tblRoundScores", "Foursome = 2 AND RoundNumber = ?", {r}), r == fullRound ? 4 : 1);
        }
    }

    // A name typed into the Add list past its 22 units is cut when the list is left, between whole
    // characters: a character outside the basic plane that the length would split goes whole,
    // and the golfer is stored by the name shown.
    void addedNameCutBetweenWholeCharacters()
    {
        GolfersScreen s;
        QVERIFY(s.open());
        QVERIFY(s.w->AddingGolfer);
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two units
        s.w->dbcGolferName->setFocus();
        s.type(QString(21, 'i'));
        QTest::sendKeyEvent(QTest::Click, s.w->dbcGolferName->lineEdit(), Qt::Key_unknown, face, Qt::NoModifier);
        QCOMPARE(s.w->dbcGolferName->currentText(), QString(21, 'i') + face);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(s.w->dbcGolferName->currentText(), QString(21, 'i'));
        s.w->dbcTeeColour->setBoundText(QStringLiteral("Two"));
        s.click(s.w->cmdSave);
        QCOMPARE(s.count("tblPlayer", "GolfersName = ?", {QString(21, 'i')}), 1);
        QCOMPARE(s.count("tblPlayer"), 1);
    }

    void handicapBoxWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QStringLiteral("0.0");
        QTest::newRow("above 999") << QStringLiteral("1000") << QStringLiteral("999.0");
        QTest::newRow("below -10") << QStringLiteral("-15") << QStringLiteral("-10.0");
        QTest::newRow("whole") << QStringLiteral("7") << QStringLiteral("7.0");
        QTest::newRow("two decimals") << QStringLiteral("12.34") << QStringLiteral("12.3");
        QTest::newRow("two points") << QStringLiteral("1.2.3") << QStringLiteral("1.2");
    }
    void handicapBoxWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        GolfersScreen s;
        QVERIFY(s.open());
        s.w->txtGolfer_Hdcp->setFocus();
        s.w->txtGolfer_Hdcp->clear();
        s.type(typed + QStringLiteral("x"));  // a letter is refused with a beep
        QCOMPARE(s.beeps.count, 1);
        s.w->txtAmtPaidDetail->setFocus();
        QCOMPARE(s.w->txtGolfer_Hdcp->text(), shown);
    }
};

QUILLMERE_TEST(GolfersScreenTest)

#include "frmplayers_test.moc"
