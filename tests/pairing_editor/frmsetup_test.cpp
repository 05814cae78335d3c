#include "app/screens.h"
#include "golfers/handicap.h"
#include "pairing_editor/editorrules.h"
#include "pairing_editor/frmsetup.h"
#include "pairings/frmfoursome.h"
#include "platform/datacombo.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "editorwindows.h"
#include "recorders.h"
#include "reportsscreen.h"
#include "scoring/cards.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QDropEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace quillmere;

namespace {

// "Open" with two rounds, pairings of `perGroup` and teams of `perTeam`, the current round 1.
void tournament(const test::TestDatabase& db, int perGroup = 4, int perTeam = 4)
{
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 2);
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = ?, GolfersPerTeam = ?, "
                           "TeamScoringMethod = 'Best 2 Balls'"),
            {perGroup, perTeam});
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = 2;
    Context().LoadRoundSettings(1);
}

// A golfer of both rounds; in round 1 in pairing `foursome` and team `team` with the handicap and cart.
void golfer(const test::TestDatabase& db, const QString& name, int foursome, int handicap, const QVariant& cart = {},
            int team = 0)
{
    db.addGolfer(QStringLiteral("Open"), name, 2);
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, AdjCourseHandicap = ?, CartNumber = ?, Team = ? "
                           "WHERE GolfersName = ? AND RoundNumber = 1"),
            {foursome, handicap, cart, team, name});
    // The index that gives that handicap (no slope, the whole allowance), as the round's work finds it.
    db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = ? WHERE GolfersName = ?"), {handicap, name});
}

QVariant field(const test::TestDatabase& db, const QString& name, const QString& column, int round = 1)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?").arg(column),
                     {name, round});
}

// A team row of the round with its card row.
void team(const test::TestDatabase& db, int number, const QString& name, int round = 1, int handicap = 0,
          const QVariant& flight = {})
{
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, Handicap, AdjCourseHandicap, "
                           "UserDefinedFlight) VALUES ('Open', ?, ?, ?, ?, ?, ?)"),
            {round, number, name, handicap, handicap, flight});
    db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', ?, ?)"),
            {round, number});
}

// Round 1 played one ball a team ("Scramble"), with the teams Side 1 to Side 4.
void oneBallTeams(const test::TestDatabase& db)
{
    tournament(db);
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble'"));
    Context().LoadRoundSettings(1);
    for (int k = 1; k <= 4; ++k) team(db, k, QStringLiteral("Side %1").arg(k));
}

QVariant teamField(const test::TestDatabase& db, int number, const QString& column, int round = 1)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblTeam WHERE Team = ? AND Round = ?").arg(column), {number, round});
}

// Handicap, AdjCourseHandicap and NumOfMembers of a team row, as "h/a/n".
QString figures(const test::TestDatabase& db, int number, int round = 1)
{
    return QStringLiteral("%1/%2/%3")
        .arg(teamField(db, number, "Handicap", round).toString(), teamField(db, number, "AdjCourseHandicap", round).toString(),
             teamField(db, number, "NumOfMembers", round).toString());
}

// The round's team names in team order.
QStringList teamNames(const test::TestDatabase& db, int round = 1)
{
    return db.scalar(QStringLiteral("SELECT group_concat(GolfersName, '|') FROM (SELECT GolfersName FROM tblTeam "
                                    "WHERE Round = ? ORDER BY Team)"),
                     {round})
        .toString()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QStringList poolOf(const frmSetup* w)
{
    QStringList names;
    for (int i = 0; i < w->lstPlayerPool->count(); ++i) names << w->lstPlayerPool->item(i)->text();
    return names;
}

QStringList frameOf(const frmSetup* w, int k, int shownSlots)
{
    QStringList shown;
    for (int s = 0; s < shownSlots; ++s) shown << w->lblGroupN[k][s]->text() + "|" + w->lblHdcpN[k][s]->text();
    return shown;
}

void dropFromPool(frmSetup* w, int frame, int slot)
{
    std::unique_ptr<QMimeData> data(w->PoolDragData());
    w->DropOnSlot(frame, slot, data.get());
}

void dropFromSlot(frmSetup* w, int fromFrame, int fromSlot, int frame, int slot)
{
    std::unique_ptr<QMimeData> data(w->SlotDragData(fromFrame, fromSlot));
    if (data) w->DropOnSlot(frame, slot, data.get());
}

// A drop as the window system delivers it: the drag entering the target, then the drop.
void deliverDrop(QWidget* target, QMimeData* data)
{
    const std::unique_ptr<QMimeData> owned(data);
    QVERIFY(owned);
    const QPointF at = QRectF(target->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, owned.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, owned.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
}

void dropSlotOnPool(frmSetup* w, int fromFrame, int fromSlot)
{
    std::unique_ptr<QMimeData> data(w->SlotDragData(fromFrame, fromSlot));
    if (data) w->DropOnPool(data.get());
}

}  // namespace

class PairingEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterProgramScreens(); }
    void cleanup() { test::closeEditorWindows(); }

    void frameAverage_data()
    {
        QTest::addColumn<QVariantList>("handicaps");  // an empty value: not known
        QTest::addColumn<QVariant>("average");        // a half to the even neighbour; empty: not known
        QTest::newRow("10 and 5") << QVariantList{10, 5} << QVariant(8);
        QTest::newRow("10 and 3") << QVariantList{10, 3} << QVariant(6);
        QTest::newRow("-3 and 0") << QVariantList{-3, 0} << QVariant(-2);
        QTest::newRow("12 and 13") << QVariantList{12, 13} << QVariant(12);
        QTest::newRow("13 and 14") << QVariantList{13, 14} << QVariant(14);
        QTest::newRow("one golfer") << QVariantList{12} << QVariant(12);
        QTest::newRow("two of four not known") << QVariantList{10, QVariant(), 10, QVariant()} << QVariant();
        QTest::newRow("empty frame") << QVariantList{} << QVariant(0);
    }
    void frameAverage()
    {
        QFETCH(QVariantList, handicaps);
        QFETCH(QVariant, average);
        std::vector<Figure> figures;
        for (const QVariant& h : handicaps) figures.push_back(FigureOf(h));
        QCOMPARE(StoredValue(FrameAverage(figures)), average);
    }

    // A pairing and a team average their golfers' handicaps by one rule: where two of four golfers
    // have none (their cards cannot be worked out), the average is not known and shows blank,
    // never the average of the other two; once they are moved out it is the others' average.
    void anAverageWithHandicapsNotKnown_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::newRow("Review/Edit Pairings") << false;
        QTest::newRow("Review/Edit Teams") << true;
    }
    void anAverageWithHandicapsNotKnown()
    {
        QFETCH(bool, teams);
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "Eagles");
        for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) golfer(db, name, 1, 10, {}, 1);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName IN ('Bob', 'Dan') AND RoundNumber = 1"));
        WorkOutRounds(QStringLiteral("Open"), {1}, {});
        QVERIFY(teamField(db, 1, "AdjCourseHandicap").isNull());
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(teams);
        QCOMPARE(frameOf(w, 0, 4), (QStringList{"Ann|10", "Bob|", "Cid|10", "Dan|"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QString());
        deliverDrop(w->lstPlayerPool->viewport(), w->SlotDragData(0, 1));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QString());
        deliverDrop(w->lstPlayerPool->viewport(), w->SlotDragData(0, 3));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 10"));
    }

    void reviewButtonOpensPairingsAndCloseReturns()
    {
        test::TestDatabase db;
        tournament(db);
        golfer(db, "Cid", 1, 10);
        golfer(db, "Ann", 1, 5);
        golfer(db, "Bob", 0, 7);
        golfer(db, "Abe", 0, 3);
        test::MsgBoxRecorder boxes;
        frmFoursome* pairings = frmFoursome::Open();
        pairings->show();
        QTest::mouseClick(pairings->cmdEdit, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QVERIFY(!pairings->isVisible());
        frmSetup* w = frmSetup::Open();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Review/Edit Pairings"));
        QCOMPARE(w->lblTeamFoursome->text(), QStringLiteral("Tee Off Pairings"));
        QCOMPARE(w->cmdClearAll->text(), QStringLiteral("Clear &All Pairings"));
        QCOMPARE(w->framGroup[0]->title(), QStringLiteral("Pairing"));
        QVERIFY(!w->txtTeamName[0]->isVisibleTo(w));
        QCOMPARE(frameOf(w, 0, 2), (QStringList{"Ann|5", "Cid|10"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral("8"));
        QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral("0"));
        QCOMPARE(poolOf(w), (QStringList{"Abe", "Bob"}));
        QVERIFY(!w->cmdPrevious->isEnabled());
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(pairings->isVisible());
        QVERIFY(boxes.empty());
    }

    void pairingPage_data()
    {
        QTest::addColumn<int>("perGroup");
        QTest::addColumn<int>("averageTop");  // the over-full pairing shows one place more (six at most)
        QTest::newRow("two a pairing") << 2 << 1350;
        QTest::newRow("four a pairing") << 4 << 1830;
        QTest::newRow("six a pairing") << 6 << 2070;
    }
    // Pairings fuller than the round allows (its golfers per pairing lowered since they were
    // made): opening and paging the editor moves nobody; the page shows them and says so.
    void pairingPage()
    {
        QFETCH(int, perGroup);
        QFETCH(int, averageTop);
        test::TestDatabase db;
        tournament(db, perGroup);
        // Pairing 1 one golfer too many; pairing 2 empty; pairing 3 of one; pairing 6 one too many as well.
        const QStringList names{"Al", "Bo", "Cy", "Di", "Ed", "Fe", "Gus"};
        for (int i = 0; i <= perGroup; ++i) golfer(db, names[i], 1, 10 + i, " 1A");
        golfer(db, "Zed", 3, 12);
        for (int i = 0; i <= perGroup; ++i) golfer(db, "P6 " + names[i], 6, 1);
        golfer(db, "Pia", 0, 9);
        const QString stored = db.scalar(QStringLiteral("SELECT group_concat(GolfersName || Foursome || "
                                                        "ifnull(CartNumber, ''), ',') FROM tblRoundScores")).toString();
        const auto overfull = [&](int pairing, const QString& prefix) {
            QStringList members;
            for (int i = 0; i <= perGroup; ++i) members << prefix + names[i];
            return QStringLiteral("Pairing %1 has %2 golfers (%3), more than the %4 golfers per pairing of this round.\n\r"
                                  "Drag golfers of the pairing onto the pool or into another pairing until it holds %4.")
                .arg(pairing)
                .arg(perGroup + 1)
                .arg(members.join(", "))
                .arg(perGroup);
        };
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(false);
        QVERIFY(w);
        QCOMPARE(boxes.texts(), QStringList{overfull(1, QString())});
        QCOMPARE(boxes.last().title, QStringLiteral("Pairings"));
        boxes.clear();
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral(" 4"));
        const int shown = std::min(6, perGroup + 1);
        for (int s = 0; s < shown; ++s) {
            QCOMPARE(w->lblGroupN[0][s]->text(), names[s]);
            QVERIFY(w->lblGroupN[0][s]->isVisibleTo(w));
        }
        if (shown < 6) QVERIFY(!w->lblGroupN[0][shown]->isVisibleTo(w));
        QCOMPARE(w->lblTeamHdcp[0]->y(), twips(averageTop));
        QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral("0"));
        QCOMPARE(frameOf(w, 2, 1), QStringList{"Zed|12"});
        QCOMPARE(poolOf(w), QStringList{"Pia"});
        // A drop on the over-full pairing is refused: it holds too many already.
        if (shown < 6) {
            test::pickFromPool(w, QStringLiteral("Pia"));
            dropFromPool(w, 0, shown);
        }
        QCOMPARE(field(db, "Pia", "Foursome").toInt(), 0);

        // Paging by four; Previous Groups goes back to the first page and disables itself.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 5"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral(" 8"));
        QVERIFY(w->lblGroupN[0][0]->text().isEmpty());
        QCOMPARE(w->lblGroupN[1][0]->text(), QStringLiteral("P6 Al"));
        QCOMPARE(boxes.texts(), QStringList{overfull(6, QStringLiteral("P6 "))});
        QVERIFY(w->cmdPrevious->isEnabled());
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroupN[2][0]->text(), QStringLiteral("Zed"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        // Nobody was moved, no cart taken.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(GolfersName || Foursome || ifnull(CartNumber, ''), ',') "
                                          "FROM tblRoundScores")).toString(),
                 stored);
    }

    void clearAllPairings()
    {
        test::TestDatabase db;
        tournament(db);
        golfer(db, "Cid", 1, 10, " 1A", 2);
        golfer(db, "Ann", 2, 5, " 2B", 1);
        golfer(db, "Bob", 0, 7);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 4 WHERE RoundNumber = 2"));
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(false);
        QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QCOMPARE(db.count("tblRoundScores", "RoundNumber = 1 AND Foursome <> 0"), 0);
        QCOMPARE(db.count("tblRoundScores", "RoundNumber = 2 AND Foursome = 4"), 3);
        QCOMPARE(field(db, "Ann", "CartNumber").toString(), QStringLiteral(" 2B"));
        QCOMPARE(field(db, "Ann", "Team").toInt(), 1);
        QCOMPARE(poolOf(w), (QStringList{"Ann", "Bob", "Cid"}));
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral("1"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral("4"));
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(frameOf(w, k, 4), (QStringList{"|", "|", "|", "|"}));
            QVERIFY(w->lblTeamHdcp[k]->text().isEmpty());
        }
    }

    void pairingDrops()
    {
        test::TestDatabase db;
        tournament(db);
        golfer(db, "Ann", 1, 12, " 1A");
        golfer(db, "Bob", 2, 13, " 2A");
        golfer(db, "Cid", 0, 14, " 9B");
        golfer(db, "Dan", 0, 3);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(false);
        QCOMPARE(poolOf(w), (QStringList{"Cid", "Dan"}));

        // Pool to a free slot of pairing 1: pairing set, cart cleared, average of 12 and 14.
        test::pickFromPool(w, "Cid");
        dropFromPool(w, 0, 1);
        QCOMPARE(frameOf(w, 0, 2), (QStringList{"Ann|12", "Cid| 14"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 13"));
        QCOMPARE(poolOf(w), QStringList{"Dan"});
        QCOMPARE(field(db, "Cid", "Foursome").toInt(), 1);
        QVERIFY(field(db, "Cid", "CartNumber").isNull());
        QCOMPARE(field(db, "Cid", "Foursome", 2).toInt(), 0);

        // An occupied slot and a slot of the same frame change nothing.
        test::pickFromPool(w, "Dan");
        dropFromPool(w, 0, 0);
        dropFromSlot(w, 0, 0, 0, 2);
        QCOMPARE(frameOf(w, 0, 3), (QStringList{"Ann|12", "Cid| 14", "|"}));
        QCOMPARE(field(db, "Dan", "Foursome").toInt(), 0);
        QCOMPARE(poolOf(w), QStringList{"Dan"});

        // Slot to slot: name and handicap move, both averages follow; the cart goes.
        dropFromSlot(w, 0, 0, 1, 1);
        QCOMPARE(frameOf(w, 1, 2), (QStringList{"Bob|13", "Ann|12"}));
        QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral(" 12"));
        QCOMPARE(frameOf(w, 0, 2), (QStringList{"|", "Cid| 14"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 14"));
        QCOMPARE(field(db, "Ann", "Foursome").toInt(), 2);
        QVERIFY(field(db, "Ann", "CartNumber").isNull());

        // A drag from an empty slot carries nothing.
        QVERIFY(!w->SlotDragData(0, 0));

        // Slot to pool: appended at the end, pairing 0; Sort Golfers puts the pool in name order.
        dropSlotOnPool(w, 1, 1);
        QCOMPARE(poolOf(w), (QStringList{"Dan", "Ann"}));
        QCOMPARE(field(db, "Ann", "Foursome").toInt(), 0);
        QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral(" 13"));
        QTest::mouseClick(w->cmdResortGolfers, Qt::LeftButton);
        QCOMPARE(poolOf(w), (QStringList{"Ann", "Dan"}));

        // Without a selected pool entry a drop from the pool changes nothing.
        w->lstPlayerPool->clearSelection();
        dropFromPool(w, 2, 0);
        QVERIFY(w->lblGroupN[2][0]->text().isEmpty());
        QVERIFY(boxes.empty());
    }

    void teamPage_data()
    {
        QTest::addColumn<int>("perTeam");
        QTest::addColumn<int>("averageTop");
        QTest::newRow("two a team") << 2 << 1110;
        QTest::newRow("four a team") << 4 << 1590;
        QTest::newRow("six a team") << 6 << 2070;
    }
    void teamPage()
    {
        QFETCH(int, perTeam);
        QFETCH(int, averageTop);
        test::TestDatabase db;
        tournament(db, 4, perTeam);
        team(db, 1, "Eagles", 1, 11);
        team(db, 2, "Hawks");
        team(db, 1, "Eagles", 2);
        // Team 1 one member too many; team 3 has a member but no row yet; Pia is in no team.
        const QStringList names{"Al", "Bo", "Cy", "Di", "Ed", "Fe", "Gus"};
        for (int i = 0; i <= perTeam; ++i) golfer(db, names[i], 0, 10 + i, {}, 1);
        golfer(db, "Zed", 0, 12, {}, 3);
        golfer(db, "Pia", 0, 8);
        test::MsgBoxRecorder boxes;
        frmFoursome* pairings = frmFoursome::Open();
        pairings->show();
        QTest::mouseClick(pairings->cmdEditTeams, Qt::LeftButton);
        // Team 1 is over-full: the page says so, and nobody is moved.
        QStringList members = names.mid(0, perTeam + 1);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Eagles has %1 golfers (%2), more than the %3 golfers per team of "
                                                           "this round.\n\rDrag golfers of the team onto the pool or "
                                                           "into another team until it holds %3.")
                                                .arg(perTeam + 1)
                                                .arg(members.join(", "))
                                                .arg(perTeam)});
        QCOMPARE(boxes.last().title, QStringLiteral("Team Setup"));
        boxes.clear();
        QVERIFY(!pairings->isVisible());
        frmSetup* w = frmSetup::Open();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Review/Edit Teams"));
        QCOMPARE(w->lblTeamFoursome->text(), QStringLiteral("Teams"));
        QCOMPARE(w->cmdClearAll->text(), QStringLiteral("Clear &All Teams"));
        QCOMPARE(w->framGroup[0]->title(), QStringLiteral("Team   Team or Captain's Name"));
        QCOMPARE(HelpTopicOf(w->lstPlayerPool), 225);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral(" 4"));
        QCOMPARE(w->txtTeamName[0]->text(), QStringLiteral("Eagles"));
        QCOMPARE(w->txtTeamName[3]->text(), QStringLiteral("Team 04"));
        // The round is worked out with the teams the page made: Eagles plays off its members' average.
        QCOMPARE(w->lblTeamHdcp[0]->text(), QString::number(10 + perTeam / 2));
        QCOMPARE(w->lblTeamHdcp[3]->text(), QStringLiteral("0"));
        QCOMPARE(w->cmbMensLadies[0]->currentText(), QStringLiteral("Mens"));
        QCOMPARE(w->cmbSkins[0]->currentText(), QStringLiteral("Gross+Net"));
        QCOMPARE(w->lblGroupN[0][perTeam - 1]->text(), names[perTeam - 1]);
        QCOMPARE(w->lblHdcpN[0][0]->text(), QStringLiteral("10"));
        // The over-full team shows its extra member in one more place (a frame has six).
        const int shown = std::min(perTeam + 1, 6);
        QVERIFY(w->lblGroupN[3][shown - 1]->isVisibleTo(w));
        if (shown < 6) QVERIFY(!w->lblGroupN[3][shown]->isVisibleTo(w));
        if (perTeam < 6) QCOMPARE(w->lblGroupN[0][perTeam]->text(), names[perTeam]);
        QCOMPARE(w->lblTeamHdcp[0]->y(), twips(averageTop + 240 * (shown - perTeam)));
        QCOMPARE(w->lblTeamHdcp[2]->y(), twips(averageTop + 240 * (shown - perTeam) - 10));
        QCOMPARE(frameOf(w, 2, 1), QStringList{"Zed|12"});
        // Teams 3 and 4 are made with their cards; the surplus member stays in team 1.
        QCOMPARE(teamNames(db), (QStringList{"Eagles", "Hawks", "Team 03", "Team 04"}));
        QCOMPARE(db.count("tblTeamRoundScores", "Round = 1"), 4);
        QCOMPARE(teamField(db, 3, "MensLadies").toString(), QStringLiteral("Mens"));
        QCOMPARE(teamField(db, 3, "Skins").toString(), QStringLiteral("Gross+Net"));
        QCOMPARE(teamField(db, 3, "HandicapMethod").toString(), QStringLiteral("Established"));
        QCOMPARE(teamField(db, 3, "TeeColour").toString(), QStringLiteral("three"));
        QCOMPARE(teamNames(db, 2), QStringList{"Eagles"});
        QCOMPARE(field(db, names[perTeam], "Team").toInt(), 1);
        QCOMPARE(teamField(db, 1, "AdjCourseHandicap").toInt(), 10 + perTeam / 2);
        QCOMPARE(poolOf(w), (QStringList{"Pia"}));
        if (perTeam < 6) {
            // The extra golfer dragged onto the pool leaves the team: its handicap and count follow.
            dropSlotOnPool(w, 0, perTeam);
            QCOMPARE(field(db, names[perTeam], "Team").toInt(), 0);
            QCOMPARE(teamField(db, 1, "NumOfMembers").toInt(), perTeam);
            QCOMPARE(teamField(db, 1, "AdjCourseHandicap").toInt(),
                     TeamHdcp(10 * perTeam + perTeam * (perTeam - 1) / 2, perTeam));
            // A full team takes nobody more, though its frame still shows a free place.
            test::pickFromPool(w, "Pia");
            dropFromPool(w, 0, perTeam);
            QCOMPARE(field(db, "Pia", "Team").toInt(), 0);
            dropFromPool(w, 2, 1);
            QCOMPARE(field(db, "Pia", "Team").toInt(), 3);
        }

        // Paging past the last team makes new, empty teams.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 5"));
        QCOMPARE(w->txtTeamName[0]->text(), QStringLiteral("Team 05"));
        QCOMPARE(frameOf(w, 0, 1), QStringList{"|"});
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral("0"));
        QVERIFY(w->cmdPrevious->isEnabled());
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->txtTeamName[1]->text(), QStringLiteral("Team 10"));
        QCOMPARE(teamNames(db).mid(4), (QStringList{"Team 05", "Team 06", "Team 07", "Team 08", "Team 09", "Team 10",
                                                    "Team 11", "Team 12"}));
        QCOMPARE(db.count("tblTeamRoundScores", "Round = 1"), 12);
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroupN[0][0]->text(), QStringLiteral("Al"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        QCOMPARE(boxes.count(), perTeam < 6 ? 0 : 1);  // six a team: team 1 is still over-full
    }

    // Team numbers with a gap: each frame shows and saves the team of its own number.
    void teamNumbersWithGaps()
    {
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "One");
        team(db, 2, "Two");
        team(db, 4, "Four", 1, 7);
        team(db, 5, "Five");
        golfer(db, "Ann", 0, 7, {}, 4);
        golfer(db, "Bob", 0, 9, {}, 5);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(w->txtTeamName[2]->text(), QStringLiteral("Team 03"));
        QCOMPARE(w->txtTeamName[3]->text(), QStringLiteral("Four"));
        QCOMPARE(frameOf(w, 3, 1), QStringList{"Ann|7"});
        QCOMPARE(w->lblTeamHdcp[3]->text(), QStringLiteral("7"));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->txtTeamName[0]->text(), QStringLiteral("Five"));
        QCOMPARE(frameOf(w, 0, 1), QStringList{"Bob|9"});
        QCOMPARE(teamNames(db), (QStringList{"One", "Two", "Team 03", "Four", "Five", "Team 06", "Team 07", "Team 08"}));
        QCOMPARE(teamField(db, 4, "Handicap").toInt(), 7);
        QVERIFY(boxes.empty());
    }

    // After a golfer goes from the pool into a slot nothing in the pool is chosen, and a press
    // on the pool's empty part chooses nothing: a drag from there moves nobody.
    void poolDragNeedsAChosenEntry_data()
    {
        QTest::addColumn<bool>("teams");
        QTest::newRow("pairings") << false;
        QTest::newRow("teams") << true;
    }
    void poolDragNeedsAChosenEntry()
    {
        QFETCH(bool, teams);
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "Eagles");
        team(db, 2, "Hawks");
        for (const char* name : {"Bob", "Cid", "Dan"}) golfer(db, name, 0, 10);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(teams);
        QCOMPARE(poolOf(w), (QStringList{"Bob", "Cid", "Dan"}));
        const char* number = teams ? "Team" : "Foursome";

        test::pickFromPool(w, "Bob");
        dropFromPool(w, 0, 0);
        QCOMPARE(field(db, "Bob", number).toInt(), 1);
        QVERIFY(w->lstPlayerPool->selectedItems().isEmpty());
        QVERIFY(!w->PoolDragData());

        // Cid chosen, then a press below the last entry: the choice is gone.
        test::pickFromPool(w, "Cid");
        const QRect last = w->lstPlayerPool->visualItemRect(w->lstPlayerPool->item(w->lstPlayerPool->count() - 1));
        const QPoint below(last.center().x(), last.bottom() + 20);
        QVERIFY(!w->lstPlayerPool->itemAt(below));
        QTest::mousePress(w->lstPlayerPool->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(!w->PoolDragData());
        dropFromPool(w, 1, 0);
        QTest::mouseRelease(w->lstPlayerPool->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(w->lblGroupN[1][0]->text().isEmpty());
        QCOMPARE(poolOf(w), (QStringList{"Cid", "Dan"}));
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("%1 <> 0").arg(QLatin1String(number))), 1);
        QVERIFY(boxes.empty());
    }

    void teamDrops()
    {
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "Eagles");
        team(db, 2, "Hawks");
        team(db, 1, "Eagles", 2);
        golfer(db, "Ann", 1, 12, " 1A", 1);
        golfer(db, "Bob", 0, 13);
        golfer(db, "Cid", 0, 14);
        golfer(db, "Dan", 0, 3);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE GolfersName = 'Bob' AND RoundNumber = 2"));
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(poolOf(w), (QStringList{"Bob", "Cid", "Dan"}));

        // Pool to a free slot: 12 and 13 average to 13 (a half up).
        test::pickFromPool(w, "Bob");
        dropFromPool(w, 0, 1);
        QCOMPARE(frameOf(w, 0, 2), (QStringList{"Ann|12", "Bob| 13"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 13"));
        QCOMPARE(poolOf(w), (QStringList{"Cid", "Dan"}));
        QCOMPARE(field(db, "Bob", "Team").toInt(), 1);
        QCOMPARE(figures(db, 1), QStringLiteral("13/13/2"));

        // An occupied slot and a slot of the same frame change nothing.
        test::pickFromPool(w, "Cid");
        dropFromPool(w, 0, 0);
        dropFromSlot(w, 0, 0, 0, 2);
        QCOMPARE(frameOf(w, 0, 3), (QStringList{"Ann|12", "Bob| 13", "|"}));
        QCOMPARE(field(db, "Cid", "Team").toInt(), 0);
        QCOMPARE(figures(db, 1), QStringLiteral("13/13/2"));

        // Slot to slot: both teams follow; pairing and cart stay.
        dropFromSlot(w, 0, 0, 1, 2);
        QCOMPARE(frameOf(w, 1, 3), (QStringList{"|", "|", "Ann| 12"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 13"));
        QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral(" 12"));
        QCOMPARE(figures(db, 1), QStringLiteral("13/13/1"));
        QCOMPARE(figures(db, 2), QStringLiteral("12/12/1"));
        QCOMPARE(field(db, "Ann", "Team").toInt(), 2);
        QCOMPARE(field(db, "Ann", "Foursome").toInt(), 1);
        QCOMPARE(field(db, "Ann", "CartNumber").toString(), QStringLiteral(" 1A"));

        // 13 and 14 average to 14.
        test::pickFromPool(w, "Cid");
        dropFromPool(w, 0, 0);
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 14"));
        QCOMPARE(figures(db, 1), QStringLiteral("14/14/2"));

        // Emptying a frame onto the pool: its team row 0/0/0 and " 0" shown; names appended.
        dropSlotOnPool(w, 0, 1);
        dropSlotOnPool(w, 0, 0);
        QCOMPARE(poolOf(w), (QStringList{"Dan", "Bob", "Cid"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 0"));
        QCOMPARE(figures(db, 1), QStringLiteral("0/0/0"));
        QCOMPARE(field(db, "Bob", "Team").toInt(), 0);
        // Only the current round changed.
        QCOMPARE(field(db, "Bob", "Team", 2).toInt(), 1);
        QCOMPARE(teamField(db, 1, "GolfersName", 2).toString(), QStringLiteral("Eagles"));
        QCOMPARE(figures(db, 1, 2), QStringLiteral("0/0/0"));
        QVERIFY(!w->SlotDragData(0, 0));
        QTest::mouseClick(w->cmdResortGolfers, Qt::LeftButton);
        QCOMPARE(poolOf(w), (QStringList{"Bob", "Cid", "Dan"}));
        QVERIFY(boxes.empty());
    }

    // A card that cannot be worked out (Bob has no tee for round 1) refuses no change of the
    // editor: the golfer moves, his card and his team's handicap are stored and shown empty, and
    // one box names what cannot be worked out and where it is put right. Bob has not played, so
    // his team's card keeps its net and is not named.
    void aCardThatCannotBeWorkedOutIsNamed_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("lead");  // the box's opening ("": no box)
        QTest::addColumn<int>("bobsTeam");
        QTest::newRow("Bob from the pool into a team") << "pool to team" << "The golfer is moved, but this card" << 2;
        QTest::newRow("Bob from team to team") << "team to team" << "The golfer is moved, but this card" << 2;
        QTest::newRow("Bob onto the pool") << "team to pool" << "The golfer is moved, but this card" << 0;
        QTest::newRow("another golfer moved") << "Ann to team 2" << "The golfer is moved, but this card" << 0;
        QTest::newRow("a team's tees changed, page left") << "tees" << "The teams are saved, but this card" << 1;
        QTest::newRow("Clear All Teams") << "clear" << "The teams are cleared, but this card" << 0;
        QTest::newRow("pairing mode: Bob into a pairing") << "pairing" << "" << 1;
    }
    void aCardThatCannotBeWorkedOutIsNamed()
    {
        QFETCH(QString, action);
        QFETCH(QString, lead);
        QFETCH(int, bobsTeam);
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "Eagles");
        team(db, 2, "Hawks");
        golfer(db, "Ann", 0, 12, {}, 1);
        golfer(db, "Bob", 0, 13, {}, action == QLatin1String("team to team") || action == QLatin1String("team to pool") ||
                                         action == QLatin1String("tees") ? 1 : 0);
        // As the round's work left it: Bob's card without handicaps.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL, CourseHandicap = NULL, AdjCourseHandicap = NULL "
                               "WHERE GolfersName = 'Bob' AND RoundNumber = 1"));
        const bool pairing = action == QLatin1String("pairing");
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(!pairing);
        if (action == QLatin1String("pool to team") || pairing) {
            test::pickFromPool(w, "Bob");
            deliverDrop(w->lblGroupN[pairing ? 0 : 1][0], w->PoolDragData());
        } else if (action == QLatin1String("team to team")) {
            deliverDrop(w->lblGroupN[1][0], w->SlotDragData(0, 1));
        } else if (action == QLatin1String("team to pool")) {
            deliverDrop(w->lstPlayerPool->viewport(), w->SlotDragData(0, 1));
        } else if (action == QLatin1String("Ann to team 2")) {
            deliverDrop(w->lblGroupN[1][0], w->SlotDragData(0, 0));
        } else if (action == QLatin1String("tees")) {
            w->cmbMensLadies[0]->setCurrentIndex(w->cmbMensLadies[0]->findText(QStringLiteral("Ladies")));
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        } else if (action == QLatin1String("clear")) {
            QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        }
        if (lead.isEmpty()) {
            QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QStringLiteral("Team and Pairing Setup"));
            QVERIFY2(boxes.last().text.startsWith(lead + QStringLiteral(" could not be worked out")), qPrintable(boxes.last().text));
            QVERIFY2(boxes.last().text.contains(QStringLiteral("Round 1, Bob: has no tee; choose one in the Tee Color box "
                                                               "of the Golfers screen for round 1.")),
                     qPrintable(boxes.last().text));
            QVERIFY(!boxes.last().text.contains(QStringLiteral("Unexpected error")));
        }
        // The change stands; Bob's card, and the handicap of a team he is in, are stored and shown empty.
        QCOMPARE(field(db, "Bob", pairing ? "Foursome" : "Team").toInt(), bobsTeam);
        QVERIFY(field(db, "Bob", "AdjCourseHandicap").isNull());
        if (!pairing && bobsTeam > 0) {
            QVERIFY(teamField(db, bobsTeam, "AdjCourseHandicap").isNull());
            if (action != QLatin1String("tees")) {
                const int frame = bobsTeam - 1;
                QCOMPARE(frameOf(w, frame, 2).filter(QStringLiteral("Bob|")), QStringList{"Bob|"});
                QCOMPARE(w->lblTeamHdcp[frame]->text(), QString());
            }
        }
        if (action == QLatin1String("Ann to team 2")) {
            QCOMPARE(figures(db, 2), QStringLiteral("12/12/1"));
            QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral(" 12"));
        }
        if (action == QLatin1String("tees")) QCOMPARE(teamField(db, 1, "MensLadies").toString(), QStringLiteral("Ladies"));
        if (pairing) QCOMPARE(frameOf(w, 0, 1), QStringList{"Bob|"});
    }

    // A drop that fails writes nothing and changes no label: a team whose row has gone.
    void failedTeamDrop()
    {
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "Eagles", 1, 12);
        team(db, 2, "Hawks");
        golfer(db, "Ann", 0, 12, {}, 1);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        db.exec(QStringLiteral("DELETE FROM tblTeam WHERE Team = 2"));
        dropFromSlot(w, 0, 0, 1, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Unexpected error: No current record."));
        QCOMPARE(field(db, "Ann", "Team").toInt(), 1);
        QCOMPARE(figures(db, 1), QStringLiteral("12/12/1"));  // as the opening's work left it
        QCOMPARE(frameOf(w, 0, 1), QStringList{"Ann|12"});
        QVERIFY(w->lblGroupN[1][0]->text().isEmpty());

        // Nor can the page be saved: Close says so and keeps the window; the close box still closes it.
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(w->isVisible());
        QCOMPARE(teamField(db, 1, "GolfersName").toString(), QStringLiteral("Eagles"));
        w->close();
        QCOMPARE(boxes.count(), 3);
        QVERIFY(!w->isVisible());
        QVERIFY(frmFoursome::Open()->isVisible());
    }

    void clearAllTeams()
    {
        test::TestDatabase db;
        tournament(db, 4, 6);
        Context().TypeOfFlights = 3;
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES ('Open', 'A Flight', 3)"));
        for (int k = 1; k <= 9; ++k) team(db, k, QStringLiteral("Side %1").arg(k), 1, k, k == 1 ? QVariant("A Flight") : QVariant());
        team(db, 1, "Eagles", 2);
        golfer(db, "Cid", 3, 10, " 3A", 1);
        golfer(db, "Ann", 2, 5, {}, 9);
        golfer(db, "Bob", 0, 7);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1 WHERE RoundNumber = 2"));
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(w->cmbFlight[0]->currentText(), QStringLiteral("A Flight"));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QCOMPARE(teamNames(db), (QStringList{"Team 01", "Team 02", "Team 03", "Team 04"}));
        QCOMPARE(db.count("tblTeamRoundScores", "Round = 1"), 4);
        QCOMPARE(db.count("tblTeam", "Round = 1 AND MensLadies = 'Mens' AND Skins = 'Gross+Net' AND HandicapMethod = "
                                     "'Established' AND TeeColour = 'three' AND UserDefinedFlight IS NULL"),
                 4);
        QCOMPARE(db.count("tblRoundScores", "RoundNumber = 1 AND Team <> 0"), 0);
        QCOMPARE(field(db, "Cid", "Foursome").toInt(), 3);
        QCOMPARE(field(db, "Cid", "CartNumber").toString(), QStringLiteral(" 3A"));
        QCOMPARE(teamNames(db, 2), QStringList{"Eagles"});
        QCOMPARE(db.count("tblRoundScores", "RoundNumber = 2 AND Team = 1"), 3);
        QCOMPARE(poolOf(w), (QStringList{"Ann", "Bob", "Cid"}));
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(w->lblGroup[k]->text(), QString::number(k + 1));
            QCOMPARE(frameOf(w, k, 6), (QStringList{"|", "|", "|", "|", "|", "|"}));
            QVERIFY(w->lblTeamHdcp[k]->text().isEmpty());
            QCOMPARE(w->txtTeamName[k]->text(), QStringLiteral("Team 0%1").arg(k + 1));
            QVERIFY(w->cmbFlight[k]->currentText().isEmpty());
        }
        // Paging buttons keep their states.
        QVERIFY(w->cmdPrevious->isEnabled());

        // Leaving the page saves the new teams as shown: no old flight comes back. Previous Groups
        // stays on the first page and disables itself.
        w->txtTeamName[1]->clear();
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        QCOMPARE(teamNames(db), (QStringList{"Team 01", "Team 2", "Team 03", "Team 04"}));
        QCOMPARE(db.count("tblTeam", "Round = 1 AND UserDefinedFlight IS NULL AND Handicap = 0 AND AdjCourseHandicap = 0"), 4);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(frmFoursome::Open()->isVisible());
        QVERIFY(boxes.empty());
    }

    // Clear All Teams asks first where the round holds a scored card; No keeps every team.
    void clearAllTeamsAsksWhereCardsAreScored_data()
    {
        QTest::addColumn<bool>("teamCard");  // the scored card: a team's, else a golfer's
        QTest::addColumn<int>("answer");
        QTest::newRow("a typed team card, No") << true << int(Msg::No);
        QTest::newRow("a golfer card, No") << false << int(Msg::No);
        QTest::newRow("a typed team card, Yes") << true << int(Msg::Yes);
    }
    void clearAllTeamsAsksWhereCardsAreScored()
    {
        QFETCH(bool, teamCard);
        QFETCH(int, answer);
        test::TestDatabase db;
        tournament(db);
        for (int k = 1; k <= 5; ++k) team(db, k, QStringLiteral("Side %1").arg(k));
        golfer(db, "Ann", 1, 12, {}, 5);
        if (teamCard) db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET GrossScoreTotal = 66 WHERE Team = 5 AND Round = 1"));
        else db.exec(QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = 80 WHERE GolfersName = 'Ann' AND RoundNumber = 1"));
        test::MsgBoxRecorder boxes({answer});
        frmSetup* w = test::openEditor(true);
        QTest::mouseClick(w->cmdClearAll, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QStringLiteral("Clearing all teams")));
        QCOMPARE(boxes.last().title, QStringLiteral("Golfer Pool"));
        const bool cleared = answer == Msg::Yes;
        QCOMPARE(db.count(QStringLiteral("tblTeam"), QStringLiteral("Round = 1")), cleared ? 4 : 5);
        QCOMPARE(field(db, "Ann", "Team").toInt(), cleared ? 0 : 5);
        QCOMPARE(teamField(db, 1, "GolfersName").toString(), cleared ? QStringLiteral("Team 01") : QStringLiteral("Side 1"));
    }

    void savingShownTeams()
    {
        test::TestDatabase db;
        tournament(db);
        Context().TypeOfFlights = 3;
        for (const char* flight : {"A Flight", "B Flight"})
            db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES ('Open', ?, 3)"),
                    {QString::fromLatin1(flight)});
        team(db, 1, "Eagles");
        team(db, 2, "Hawks", 1, 9);
        team(db, 3, "Owls");
        team(db, 4, "Kites", 1, 0, "B Flight");
        golfer(db, "Ann", 0, 12, {}, 2);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(w->cmbFlight[3]->currentText(), QStringLiteral("B Flight"));
        QVERIFY(w->cmbFlight[0]->isVisibleTo(w));

        // A new name, an emptied name, the tees and skins, a flight chosen and one taken away.
        w->txtTeamName[0]->setFocus();
        QTest::keyClick(w->txtTeamName[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtTeamName[0], "Albatross");
        QTest::keyClick(w->txtTeamName[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->txtTeamName[1], Qt::Key_Backspace);
        QTest::keyClick(w->cmbMensLadies[2], Qt::Key_Down);
        QTest::keyClick(w->cmbSkins[2], Qt::Key_Up);
        QTest::keyClick(w->cmbFlight[0], Qt::Key_Down);
        QTest::keyClick(w->cmbFlight[3], Qt::Key_Delete);
        QVERIFY(w->cmbFlight[3]->currentText().isEmpty());
        // Nothing is written before the page is left.
        QCOMPARE(teamField(db, 1, "GolfersName").toString(), QStringLiteral("Eagles"));

        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QCOMPARE(teamNames(db).mid(0, 4), (QStringList{"Albatross", "Team  2", "Owls", "Kites"}));
        // Outside a one-ball round a team's handicap is its members' (Ann's 12), not the 9 it had.
        QCOMPARE(figures(db, 2), QStringLiteral("12/12/1"));
        QCOMPARE(teamField(db, 3, "MensLadies").toString(), QStringLiteral("Ladies"));
        QCOMPARE(teamField(db, 3, "Skins").toString(), QStringLiteral("Net"));
        QCOMPARE(teamField(db, 1, "UserDefinedFlight").toString(), QStringLiteral("A Flight"));
        QVERIFY(teamField(db, 4, "UserDefinedFlight").isNull());

        // Previous Groups saves the page it leaves; the close box saves and returns to the pairings screen.
        w->txtTeamName[0]->clear();
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(teamField(db, 5, "GolfersName").toString(), QStringLiteral("Team  5"));
        QCOMPARE(w->txtTeamName[1]->text(), QStringLiteral("Team  2"));
        QCOMPARE(w->cmbMensLadies[2]->currentText(), QStringLiteral("Ladies"));
        w->txtTeamName[2]->setText(QStringLiteral("Ravens"));
        w->close();
        QVERIFY(frmFoursome::Open()->isVisible());
        QCOMPARE(teamField(db, 3, "GolfersName").toString(), QStringLiteral("Ravens"));
        QVERIFY(boxes.empty());
    }

    // In a one-ball round a handicap typed for a team is what its card plays off: leaving the
    // page writes the team's details, never the handicap shown, and the typed one stands.
    void leavingAPageKeepsATypedOneBallHandicap()
    {
        test::TestDatabase db;
        oneBallTeams(db);
        golfer(db, "Ann", 0, 12, {}, 1);
        db.exec(QStringLiteral("UPDATE tblTeam SET Handicap = 12, AdjCourseHandicap = 5, HandicapTyped = 1, NumOfMembers = 1 "
                               "WHERE Team = 1"));
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral("5"));
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QVERIFY(boxes.empty());
        QCOMPARE(figures(db, 1), QStringLiteral("12/5/1"));
    }

    // In a one-ball round a drop changes the members of the teams it touches: a handicap typed
    // for such a team gives way to its members' average, and its typed card plays off that. A
    // team whose golfers have all been dragged out keeps its typed card but has no handicap and
    // no net, and is on no team leaderboard.
    void dropsEndATypedOneBallHandicap()
    {
        test::TestDatabase db;
        oneBallTeams(db);
        golfer(db, "Ann", 0, 12, {}, 1);
        golfer(db, "Bob", 0, 14, {}, 1);
        golfer(db, "Cid", 0, 10, {}, 2);
        golfer(db, "Dan", 0, 6);
        db.exec(QStringLiteral("UPDATE tblTeam SET Handicap = 13, AdjCourseHandicap = 5, HandicapTyped = 1, NumOfMembers = 2 "
                               "WHERE Team = 1"));
        db.exec(QStringLiteral("UPDATE tblTeam SET Handicap = 10, AdjCourseHandicap = 10, NumOfMembers = 1 WHERE Team = 2"));
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = ?").arg(h);
        for (int k : {1, 2})
            db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE Team = ? AND Round = 1").arg(holes.join(',')),
                    QVariantList(18, 3 + k) << k);
        const auto card = [&](int k, const char* column) {
            return db.scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE Team = ? AND Round = 1").arg(column), {k});
        };
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral("5"));

        // Dan joins Side 1: 12, 14 and 6 average to 11, and its card of 72 plays off it.
        test::pickFromPool(w, "Dan");
        dropFromPool(w, 0, 2);
        QCOMPARE(figures(db, 1), QStringLiteral("11/11/3"));
        QCOMPARE(teamField(db, 1, "HandicapTyped").toInt(), 0);
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 11"));
        QCOMPARE(card(1, "NetScoreTotal").toInt(), 61);

        // Cid, Side 2's only golfer, dragged onto the pool: the card typed for it stays.
        dropSlotOnPool(w, 1, 0);
        QCOMPARE(figures(db, 2), QStringLiteral("//0"));
        QCOMPARE(w->lblTeamHdcp[1]->text(), QString());
        QCOMPARE(card(2, "GrossScoreTotal").toInt(), 90);
        QVERIFY(card(2, "NetScoreTotal").isNull());
        QVERIFY(card(2, "NetScore1").isNull());
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        test::closeEditorWindows();

        Context().AppFolder = db.appFolder();
        Context().DatabasePath = db.databasePath();
        frmReports reports;
        QVERIFY(test::ShowActive(reports));
        const QString board = test::ViewTeamBoard(reports, false);
        QVERIFY2(board.contains(QStringLiteral("Side 1")) && !board.contains(QStringLiteral("Side 2")), qPrintable(board));
    }

    void flightBoxesByFlightMethod_data()
    {
        QTest::addColumn<int>("flights");
        QTest::newRow("one flight") << 0;
        QTest::newRow("by course handicap") << 1;
        QTest::newRow("user-defined") << 3;
    }
    void flightBoxesByFlightMethod()
    {
        QFETCH(int, flights);
        test::TestDatabase db;
        tournament(db);
        Context().TypeOfFlights = short(flights);
        db.exec(QStringLiteral("INSERT INTO tblFlights (TournamentName, FlightName, FlightType) VALUES ('Open', 'Low', ?)"),
                {flights});
        team(db, 1, "Eagles", 1, 0, "Old");
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QCOMPARE(w->cmbFlight[0]->isVisibleTo(w), flights == 3);
        QCOMPARE(w->lblFlight[0]->isVisibleTo(w), flights == 3);
        QCOMPARE(w->cmbFlight[0]->count(), flights == 0 ? 0 : 1);
        QCOMPARE(w->cmbMensLadies[0]->y(), twips(flights == 3 ? 2060 : 2415));
        if (flights == 3) {
            // A flight no longer listed is kept; Backspace takes it away.
            QVERIFY(w->cmbFlight[0]->currentText().isEmpty());
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
            QCOMPARE(teamField(db, 1, "UserDefinedFlight").toString(), QStringLiteral("Old"));
            QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
            QTest::keyClick(w->cmbFlight[0], Qt::Key_Backspace);
        }
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        if (flights == 3) QVERIFY(teamField(db, 1, "UserDefinedFlight").isNull());
        else QCOMPARE(teamField(db, 1, "UserDefinedFlight").toString(), QStringLiteral("Old"));
        QVERIFY(boxes.empty());
    }

    void teamNameBox()
    {
        test::TestDatabase db;
        tournament(db);
        const QString longName = QStringLiteral("The Thirty Character Team Name");
        team(db, 1, longName);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmSetup* w = test::openEditor(true);
        QLineEdit* box = w->txtTeamName[1];
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "Say \"Hi\"");
        QCOMPARE(box->text(), QStringLiteral("Say Hi"));
        QCOMPARE(beeps.count, 2);
        QTest::keyClicks(box, " and twenty-two characters");
        QCOMPARE(box->text().size(), 22);
        // Enter moves on; a name longer than the box takes is cut to 25 characters on leaving.
        QCOMPARE(w->txtTeamName[0]->text(), longName);
        w->txtTeamName[0]->setFocus();
        QTest::keyClick(w->txtTeamName[0], Qt::Key_Return);
        QVERIFY(!w->txtTeamName[0]->hasFocus());
        QCOMPARE(w->txtTeamName[0]->text(), longName.left(25));
        QCOMPARE(teamField(db, 1, "GolfersName").toString(), longName);
        QCOMPARE(teamField(db, 2, "GolfersName").toString(), QStringLiteral("Team 02"));
        QVERIFY(boxes.empty());
    }

    void generatedTeamsOpenTheEditor()
    {
        test::TestDatabase db;
        tournament(db, 4, 2);
        for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) golfer(db, name, 0, 10);
        test::MsgBoxRecorder boxes;
        frmFoursome* pairings = frmFoursome::Open();
        pairings->show();
        QTest::mouseClick(pairings->cmdGenerateTeams, Qt::LeftButton);
        QVERIFY(boxes.empty());
        frmSetup* w = frmSetup::Open();
        QVERIFY(w->isVisible());
        QVERIFY(!pairings->isVisible());
        QCOMPARE(w->lblTeamFoursome->text(), QStringLiteral("Teams"));
        QCOMPARE(w->txtTeamName[0]->text(), QStringLiteral("Team 01"));
        QCOMPARE(frameOf(w, 0, 2).size(), 2);
        QVERIFY(!w->lblGroupN[0][0]->text().isEmpty());
        QVERIFY(!w->lblGroupN[1][1]->text().isEmpty());
        QVERIFY(w->lblGroupN[2][0]->text().isEmpty());
        QVERIFY(poolOf(w).isEmpty());
    }

    // Drops arrive as the window system delivers them: a drag entering the target, then the drop.
    void dropEventsReachTheirTargets()
    {
        test::TestDatabase db;
        tournament(db);
        team(db, 1, "Eagles");
        team(db, 2, "Hawks");
        golfer(db, "Bob", 0, 13);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        test::pickFromPool(w, "Bob");
        deliverDrop(w->lblGroupN[1][2], w->PoolDragData());
        QCOMPARE(w->lblGroupN[1][2]->text(), QStringLiteral("Bob"));
        QCOMPARE(figures(db, 2), QStringLiteral("13/13/1"));
        deliverDrop(w->lblGroupN[0][0], w->SlotDragData(1, 2));
        QCOMPARE(figures(db, 1), QStringLiteral("13/13/1"));
        QCOMPARE(figures(db, 2), QStringLiteral("0/0/0"));
        deliverDrop(w->lstPlayerPool->viewport(), w->SlotDragData(0, 0));
        QCOMPARE(poolOf(w), QStringList{"Bob"});
        QCOMPARE(field(db, "Bob", "Team").toInt(), 0);
        QCOMPARE(figures(db, 1), QStringLiteral("0/0/0"));
        QVERIFY(boxes.empty());
    }

    void keys()
    {
        test::TestDatabase db;
        tournament(db);
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(false);
        w->cmdNext->setFocus();
        QTest::keyClick(w->cmdNext, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QTest::keyClick(w->cmdNext, Qt::Key_Return);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QVERIFY(!w->cmdNext->hasFocus());
    }
};

QUILLMERE_TEST(PairingEditorTest)
#include "frmsetup_test.moc"
