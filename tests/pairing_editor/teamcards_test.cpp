// Where a team's card is worked out from its members' cards, a drop in the editor and the
// team generator leave the teams' cards as their members now make them; a typed team card
// of a one-ball round is left as typed.
#include "app/screens.h"
#include "pairing_editor/frmsetup.h"
#include "pairings/generators.h"
#include "editorwindows.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

using namespace quillmere;

namespace {

// "Open", one round of teams and pairings of two, Best 1 Ball (or Scramble when `oneBall`).
// Ann (4s) and Bob (5s) are pairing and team 1, Cid (6s) and Dan (3s) pairing and team 2.
void scoredRound(const test::TestDatabase& db, bool oneBall)
{
    // Both the one-ball and the Best 1 Ball variants use a course named Links and a one-round
    // tournament named Open.
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 2, GolfersPerTeam = 2, Scramble = ?, "
                           "TeamScoringMethod = ?"),
            {oneBall ? 1 : 0, oneBall ? QStringLiteral("Scramble") : QStringLiteral("Best 1 Ball")});
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = 1;
    Context().LoadRoundSettings(1);
    const QList<std::pair<const char*, int>> golfers{{"Ann", 4}, {"Bob", 5}, {"Cid", 6}, {"Dan", 3}};
    for (int i = 0; i < golfers.size(); ++i) {
        const QString name = QString::fromLatin1(golfers[i].first);
        const int score = golfers[i].second;
        db.addGolfer(QStringLiteral("Open"), name, 1, QStringLiteral("Mens"), 0.0);
        QStringList sets;
        // Each hole's gross and net are both the golfer's one score, so Ann's card is 4 on every
        // hole and 72 in all, Bob's is 90, Cid's 108 and Dan's 54.
        for (int h = 1; h <= 18; ++h) sets << QStringLiteral("Hole%1Score = %2, NetScore%1 = %2").arg(h).arg(score);
        // The value 1 + i / 2 puts Ann and Bob (i = 0, 1) in pairing and team 1, and Cid and Dan
        // (i = 2, 3) in pairing and team 2.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreTotal = ?, NetScoreTotal = ?, Foursome = ?, "
                               "Team = ?, AdjCourseHandicap = 0 WHERE GolfersName = ?").arg(sets.join(", ")),
                {18 * score, 18 * score, 1 + i / 2, 1 + i / 2, name});
    }
    for (int team : {1, 2}) {
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) "
                               "VALUES ('Open', 1, ?, ?, 2)"),
                {team, QStringLiteral("Team 0%1").arg(team)});
        // Each team's card row must exist before it is filled, either by the typed holes or by
        // CalcTeamScores.
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, ?)"), {team});
        // The typed card is 10 on hole 1 and 3 on holes 2 to 18, so it totals 10 + 17 × 3 = 61.
        if (oneBall)
            db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET Hole1Score = 10, Hole2Score = 3, Hole3Score = 3, "
                                   "Hole4Score = 3, Hole5Score = 3, Hole6Score = 3, Hole7Score = 3, Hole8Score = 3, "
                                   "Hole9Score = 3, Hole10Score = 3, Hole11Score = 3, Hole12Score = 3, Hole13Score = 3, "
                                   "Hole14Score = 3, Hole15Score = 3, Hole16Score = 3, Hole17Score = 3, Hole18Score = 3, "
                                   "GrossScoreTotal = 61 WHERE Team = ?"),
                    {team});
        else
            CalcTeamScores(team, 1, QStringLiteral("Best 1 Ball"), QStringLiteral("Open"));
    }
}

QVariant teamTotal(const test::TestDatabase& db, int team)
{
    // A team with no card reads as 0 through toInt, which is the "0: none" of the expected totals.
    return db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = ?"), {team});
}

// Every row of a table as text, in the order of its keys, an empty value told from a 0.
QStringList tableRows(const QString& table)
{
    QStringList rows;
    // Ordering by rowid keeps the snapshots taken before and after Recalculate Scores in the same
    // order, so comparing them as lists is meaningful.
    QSqlQuery q = Database::exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

void dragSlot(frmSetup* w, int fromFrame, int fromSlot, int toFrame)
{
    // The drop reads only the mime data, so it is held just long enough for the drop call.
    std::unique_ptr<QMimeData> data(w->SlotDragData(fromFrame, fromSlot));
    QVERIFY(data);
    // A negative frame stands for the pool; any other frame takes the golfer into its first slot,
    // so frame 2 is team 3.
    if (toFrame < 0) w->DropOnPool(data.get());
    else w->DropOnSlot(toFrame, 0, data.get());
}

}  // namespace

class TeamCardsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterProgramScreens(); }
    // Closing the editor after each row keeps one row's open window out of the next.
    void cleanup() { test::closeEditorWindows(); }

    void teamCardsFollowTheirMembers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("oneBall");
        QTest::addColumn<QList<int>>("totals");  // teams 1 to 3 afterwards (0: none)
        // With Ann dropped onto the pool, Bob alone leaves team 1 at 90, and team 3 has no card.
        QTest::newRow("Ann onto the pool") << "pool" << false << QList<int>{90, 54, 0};
        // With Ann moved into team 3, she alone makes its card 72, and Bob's 90 stays as team 1's
        // card.
        QTest::newRow("Ann into team 3") << "team 3" << false << QList<int>{90, 54, 72};
        QTest::newRow("teams generated as the pairings") << "generate" << false << QList<int>{72, 54, 0};
        // In the one-ball rows the typed 61 outlasts every move.
        QTest::newRow("one ball: Ann onto the pool") << "pool" << true << QList<int>{61, 61, 0};
        QTest::newRow("one ball: Ann into team 3") << "team 3" << true << QList<int>{61, 61, 0};
    }
    void teamCardsFollowTheirMembers()
    {
        QFETCH(QString, action);
        QFETCH(bool, oneBall);
        QFETCH(QList<int>, totals);
        test::TestDatabase db;
        scoredRound(db, oneBall);
        test::MsgBoxRecorder boxes;
        if (action == QLatin1String("generate")) {
            // Teams made afresh (the scored round's question answered Yes).
            db.exec(QStringLiteral("DELETE FROM tblTeam"));
            // Every golfer is marked teamless, as if the teams had never been made, so the
            // generator builds teams from the pairings alone.
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 0"));
            // A fixed seed makes any random choice in the generator repeat from run to run.
            QRandomGenerator draw(1);
            const GeneratorRound round = CurrentGeneratorRound();
            QCOMPARE(round.teamScoringMethod, QStringLiteral("Best 1 Ball"));
            QVERIFY(!round.oneBall);
            QVERIFY(!GenerateTeams(round, TeamMethod::SameAsPairings, false, draw));
            // Bob sharing team 1 with Ann shows that the generator followed pairing 1.
            QCOMPARE(db.scalar(QStringLiteral("SELECT Team FROM tblRoundScores WHERE GolfersName = 'Bob'")).toInt(), 1);
            QCOMPARE(db.scalar(QStringLiteral("SELECT NumOfMembers FROM tblTeam WHERE Team = 1")).toInt(), 2);
        } else {
            frmSetup* w = test::openEditor(true);
            QVERIFY(w);
            // Checking that slot 0 of frame 0 holds Ann makes sure the drag below moves her.
            QCOMPARE(w->lblGroupN[0][0]->text(), QStringLiteral("Ann"));
            dragSlot(w, 0, 0, action == QLatin1String("pool") ? -1 : 2);
            QCOMPARE(db.scalar(QStringLiteral("SELECT Team FROM tblRoundScores WHERE GolfersName = 'Ann'")).toInt(),
                     action == QLatin1String("pool") ? 0 : 3);
        }
        // Any message box shown fails the row, and the failure lists every box's text.
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        for (int team = 1; team <= 3; ++team)
            QCOMPARE(teamTotal(db, team).toInt(), totals[team - 1]);
    }

    // The teams the editor adds (those missing on its first page, and those of a page past the
    // last team) have their cards worked out with them: Recalculate Scores afterwards changes
    // nothing.
    void pagingPastTheLastTeamWorksTheNewCardsOut_data()
    {
        QTest::addColumn<bool>("oneBall");
        QTest::newRow("best 1 ball") << false;
        QTest::newRow("one ball") << true;
    }
    void pagingPastTheLastTeamWorksTheNewCardsOut()
    {
        QFETCH(bool, oneBall);
        test::TestDatabase db;
        scoredRound(db, oneBall);
        // Recalculating first settles the cards, so the later recalculation can be measured
        // against the editor's writes alone.
        RecalculateScores(Context());
        test::MsgBoxRecorder boxes;
        frmSetup* w = test::openEditor(true);
        QVERIFY(w);
        // Paging forward shows teams 5 to 8, and the editor creates those teams along with their
        // cards.
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCOMPARE(w->txtTeamName[3]->text(), QStringLiteral("Team 08"));
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('|')));
        // The check counts eight team cards: the two teams already scored plus the six the editor
        // added.
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores")), 8);
        const QStringList teams = tableRows(QStringLiteral("tblTeam"));
        const QStringList cards = tableRows(QStringLiteral("tblTeamRoundScores"));
        // The editor is closed before recalculating, so only the stored rows are compared.
        test::closeEditorWindows();
        const RecalcOutcome outcome = RecalculateScores(Context());
        QCOMPARE(outcome.ending, RecalcOutcome::Done);
        QCOMPARE(tableRows(QStringLiteral("tblTeam")), teams);
        // Identical rows show that the editor had already worked out each new card.
        QCOMPARE(tableRows(QStringLiteral("tblTeamRoundScores")), cards);
    }
};

// Registering the test class here is paired with the moc include that follows, which this Q_OBJECT
// class defined in a .cpp file needs.
QUILLMERE_TEST(TeamCardsTest)
#include "teamcards_test.moc"
