// A team's handicap is its members' average rounded one way (a half up) whichever path
// writes it: the golfers screen's recount, the team generator and the editor's drops.
#include "app/screens.h"
#include "golfers/handicap.h"
#include "pairing_editor/frmsetup.h"
#include "pairings/generators.h"
#include "editorwindows.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <memory>

using namespace quillmere;

namespace {

// "Open" of one round, two golfers per team and per pairing; Ann and Bob in pairing 1.
void twoGolfers(const test::TestDatabase& db, int ann, int bob)
{
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Links"), 1);
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 2, GolfersPerTeam = 2, "
                           "TeamScoringMethod = 'Best 2 Balls'"));
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = 1;
    Context().LoadRoundSettings(1);
    db.addGolfer(QStringLiteral("Open"), QStringLiteral("Ann"));
    db.addGolfer(QStringLiteral("Open"), QStringLiteral("Bob"));
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, AdjCourseHandicap = ? WHERE GolfersName = 'Ann'"), {ann});
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, AdjCourseHandicap = ? WHERE GolfersName = 'Bob'"), {bob});
    // The indexes that give those handicaps (no slope, the whole allowance), as the round's work finds them.
    db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = ? WHERE GolfersName = 'Ann'"), {ann});
    db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = ? WHERE GolfersName = 'Bob'"), {bob});
}

QString teamOne(const test::TestDatabase& db)
{
    return QStringLiteral("%1/%2").arg(
        db.scalar(QStringLiteral("SELECT Handicap FROM tblTeam WHERE Round = 1 AND Team = 1")).toString(),
        db.scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE Round = 1 AND Team = 1")).toString());
}

// Picks a golfer of the pool with a click, as a person does, and drops him on a slot of team 1.
void dropFromPool(frmSetup* w, const QString& name, int slot)
{
    test::pickFromPool(w, name);
    if (QTest::currentTestFailed()) return;
    std::unique_ptr<QMimeData> data(w->PoolDragData());
    w->DropOnSlot(0, slot, data.get());
}

}  // namespace

class TeamRoundingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterProgramScreens(); }
    void cleanup() { test::closeEditorWindows(); }

    void halfAveragesRoundUp_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("ann");
        QTest::addColumn<int>("bob");
        QTest::addColumn<int>("expected");
        const QStringList paths{"round work", "generator", "editor"};
        for (const QString& path : paths) {
            QTest::addRow("%s, 12.5", qPrintable(path)) << path << 12 << 13 << 13;
            QTest::addRow("%s, 8.5", qPrintable(path)) << path << 9 << 8 << 9;
            QTest::addRow("%s, -1.5", qPrintable(path)) << path << -1 << -2 << -1;
            QTest::addRow("%s, -2.5", qPrintable(path)) << path << -2 << -3 << -2;
            QTest::addRow("%s, 10.5", qPrintable(path)) << path << 10 << 11 << 11;
        }
    }
    void halfAveragesRoundUp()
    {
        QFETCH(QString, path);
        QFETCH(int, ann);
        QFETCH(int, bob);
        QFETCH(int, expected);
        test::TestDatabase db;
        twoGolfers(db, ann, bob);
        const QString want = QStringLiteral("%1/%1").arg(expected);
        if (path == QLatin1String("round work")) {
            // The recount every change's round work runs over the round's teams.
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES ('Open', 1, 1, 'Team 01')"));
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1"));
            CalcRoundTeamHdcps(QStringLiteral("Open"), 1, false, {});
        } else if (path == QLatin1String("generator")) {
            QRandomGenerator draw(1);
            QVERIFY(!GenerateTeams(CurrentGeneratorRound(), TeamMethod::SameAsPairings, false, draw));
        } else {
            test::MsgBoxRecorder boxes;
            frmSetup* w = test::openEditor(true);
            QVERIFY(w);
            dropFromPool(w, QStringLiteral("Ann"), 0);
            dropFromPool(w, QStringLiteral("Bob"), 1);
            QCOMPARE(w->lblTeamHdcp[0]->text().trimmed(), QString::number(expected));
            QVERIFY(boxes.empty());
        }
        QCOMPARE(teamOne(db), want);
    }
};

QUILLMERE_TEST(TeamRoundingTest)
#include "teamrounding_test.moc"
