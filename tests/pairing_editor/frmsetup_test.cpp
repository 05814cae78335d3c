#include "app/screens.h"
#include "pairing_editor/editorrules.h"
#include "pairing_editor/frmsetup.h"
#include "pairings/frmfoursome.h"
#include "platform/placement.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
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
}

QVariant field(const test::TestDatabase& db, const QString& name, const QString& column, int round = 1)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?").arg(column),
                     {name, round});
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

// Selects a pool entry with a click, as a person does before dragging it.
void pickFromPool(frmSetup* w, const QString& name)
{
    const auto found = w->lstPlayerPool->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    const QRect r = w->lstPlayerPool->visualItemRect(found.first());
    QTest::mouseClick(w->lstPlayerPool->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(w->lstPlayerPool->currentItem()->text(), name);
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

void dropSlotOnPool(frmSetup* w, int fromFrame, int fromSlot)
{
    std::unique_ptr<QMimeData> data(w->SlotDragData(fromFrame, fromSlot));
    if (data) w->DropOnPool(data.get());
}

frmSetup* openEditor(bool teams)
{
    auto* w = qobject_cast<frmSetup*>(frmSetup::OpenEditorWithPool(teams));
    if (w) {
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
    }
    return w;
}

}  // namespace

class PairingEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterProgramScreens(); }
    void cleanup()
    {
        QList<QPointer<QWidget>> screens;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmSetup*>(top) || qobject_cast<frmFoursome*>(top)) screens << top;
        for (const QPointer<QWidget>& screen : screens) delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void frameAverage_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("average");
        QTest::addColumn<int>("count");
        QTest::newRow("10 and 5") << QStringList{"10", "5"} << 8 << 2;
        QTest::newRow("10 and 3") << QStringList{"10", "3"} << 6 << 2;
        QTest::newRow("-3 and 0") << QStringList{"-3", " 0"} << -2 << 2;
        QTest::newRow("12 and 13, half to even") << QStringList{" 12", " 13"} << 12 << 2;
        QTest::newRow("13 and 14, half to even") << QStringList{"13", "14"} << 14 << 2;
        QTest::newRow("empty slots skipped") << QStringList{"", "12", "", ""} << 12 << 1;
        QTest::newRow("empty frame") << QStringList{"", "", ""} << 0 << 0;
    }
    void frameAverage()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, average);
        QFETCH(int, count);
        const FrameAverageResult r = FrameAverage(texts);
        QCOMPARE(r.average, average);
        QCOMPARE(r.count, count);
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
        QTest::addColumn<int>("averageTop");
        QTest::newRow("two a pairing") << 2 << 1110;
        QTest::newRow("four a pairing") << 4 << 1590;
        QTest::newRow("six a pairing") << 6 << 2070;
    }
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
        test::MsgBoxRecorder boxes;
        frmSetup* w = openEditor(false);
        QVERIFY(w);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral(" 4"));
        QCOMPARE(w->lblGroupN[0][perGroup - 1]->text(), names[perGroup - 1]);
        QVERIFY(w->lblGroupN[0][perGroup - 1]->isVisibleTo(w));
        if (perGroup < 6) QVERIFY(!w->lblGroupN[0][perGroup]->isVisibleTo(w));
        QCOMPARE(w->lblTeamHdcp[0]->y(), twips(averageTop));
        QCOMPARE(w->lblTeamHdcp[1]->text(), QStringLiteral("0"));
        QCOMPARE(frameOf(w, 2, 1), QStringList{"Zed|12"});
        // The surplus golfers, the last by name, go to the pool and keep their carts.
        QCOMPARE(field(db, names[perGroup], "Foursome").toInt(), 0);
        QCOMPARE(field(db, names[perGroup], "CartNumber").toString(), QStringLiteral(" 1A"));
        QCOMPARE(field(db, "P6 " + names[perGroup], "Foursome").toInt(), 0);
        QCOMPARE(poolOf(w), (QStringList{names[perGroup], "P6 " + names[perGroup]}));

        // Paging by four; Previous Groups goes back to the first page and disables itself.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 5"));
        QCOMPARE(w->lblGroup[3]->text(), QStringLiteral(" 8"));
        QVERIFY(w->lblGroupN[0][0]->text().isEmpty());
        QCOMPARE(w->lblGroupN[1][0]->text(), QStringLiteral("P6 Al"));
        QVERIFY(w->cmdPrevious->isEnabled());
        QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
        QCOMPARE(w->lblGroup[0]->text(), QStringLiteral(" 1"));
        QCOMPARE(w->lblGroupN[2][0]->text(), QStringLiteral("Zed"));
        QVERIFY(!w->cmdPrevious->isEnabled());
        QVERIFY(boxes.empty());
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
        frmSetup* w = openEditor(false);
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
        frmSetup* w = openEditor(false);
        QCOMPARE(poolOf(w), (QStringList{"Cid", "Dan"}));

        // Pool to a free slot of pairing 1: pairing set, cart cleared, average of 12 and 14.
        pickFromPool(w, "Cid");
        dropFromPool(w, 0, 1);
        QCOMPARE(frameOf(w, 0, 2), (QStringList{"Ann|12", "Cid| 14"}));
        QCOMPARE(w->lblTeamHdcp[0]->text(), QStringLiteral(" 13"));
        QCOMPARE(poolOf(w), QStringList{"Dan"});
        QCOMPARE(field(db, "Cid", "Foursome").toInt(), 1);
        QVERIFY(field(db, "Cid", "CartNumber").isNull());
        QCOMPARE(field(db, "Cid", "Foursome", 2).toInt(), 0);

        // An occupied slot and a slot of the same frame change nothing.
        pickFromPool(w, "Dan");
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

    void keys()
    {
        test::TestDatabase db;
        tournament(db);
        test::MsgBoxRecorder boxes;
        frmSetup* w = openEditor(false);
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
