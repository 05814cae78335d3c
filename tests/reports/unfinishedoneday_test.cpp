// A one-day card ("Worst Holes", "Peoria") without its one-day handicap has no net
// anywhere: none stored, no net skin, no net ball in its team, no place in net standings,
// no handicap strokes on a blank scorecard and no stale one-day handicap.
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/report/selection.h"
#include "recorders.h"
#include "shownreports.h"
#include "reports/leaderboard.h"
#include "reports/skins.h"
#include "scoring/cards.h"
#include "scoring/strokemarks.h"
#include "scoring/teamscores.h"
#include "shell/tournamentcontext.h"
#include "scoredfixture.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace quillmere;

namespace {

const QString kOpen = QStringLiteral("Open");

Holes filled(int score)
{
    Holes h;
    h.fill(score);
    return h;
}

QVariant cardValue(const test::TestDatabase& db, const QString& golfer, const QString& column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = ?").arg(column), {golfer});
}

}  // namespace

class UnfinishedOneDayTest : public QObject {
    Q_OBJECT
private slots:
    void noNetAnywhere_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("peoriaSetUp");
        QTest::addColumn<bool>("finishedFirst");  // saved complete, then a hole cleared
        QTest::addColumn<int>("lastHole");        // the score of hole 18 at the last save
        QTest::newRow("worst holes, 17 holes") << "Worst Holes" << true << false << 0;
        QTest::newRow("worst holes, finished then back to 17") << "Worst Holes" << true << true << 0;
        QTest::newRow("peoria, 17 holes") << "Peoria" << true << false << 0;
        QTest::newRow("peoria, finished then back to 17") << "Peoria" << true << true << 0;
        QTest::newRow("peoria, holes not set up") << "Peoria" << false << false << 6;
    }
    void noNetAnywhere()
    {
        QFETCH(QString, method);
        QFETCH(bool, peoriaSetUp);
        QFETCH(bool, finishedFirst);
        QFETCH(int, lastHole);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(kOpen, QStringLiteral("Links"), 1);
        db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = 100, PeoriaHH1 = 1, PeoriaHH2 = 2, "
                               "PeoriaHH3 = 3, PeoriaHH4 = ?, PeoriaHH5 = 5, PeoriaHH6 = 6"),
                {peoriaSetUp ? QVariant(4) : QVariant()});
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls'"));
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) "
                               "VALUES ('Open', 1, 1, 'Team 01', 2)"));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', 1, 1)"));
        TournamentContext& ctx = Context();
        ctx = test::RoundContext(db, kOpen, 1, 1);
        ctx.LoadRoundSettings(1);
        // Ann plays off 10 and scores 6 everywhere; Cy plays the one-day method, 5s and 9s.
        db.addGolfer(kOpen, QStringLiteral("Ann"), 1, QStringLiteral("Mens"), 10.0);
        db.addGolfer(kOpen, QStringLiteral("Cy"), 1, QStringLiteral("Mens"), 0.0);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = ? WHERE GolfersName = 'Cy'"), {method});
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1, Skins = 'Gross+Net'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 10, AdjCourseHandicap = 10 WHERE GolfersName = 'Ann'"));
        SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Ann")), filled(6));
        Holes cy = filled(5);
        for (int h : {1, 2, 3}) cy[h] = 9;
        // The blank scorecards of the round, as printed: Ann's line, then Cy's.
        const auto blankCards = [&] {
            Report blank;
            blank.ReportFileName = ctx.AppFolder + QStringLiteral("ScoreCard.rpt");
            blank.SelectionFormula = QStringLiteral("{qryScorecard1.TournamentName} = ") + FormulaText(kOpen) +
                                     QStringLiteral(" and {qryScorecard1.Round} = 1");
            return blank.Render().text();
        };
        if (finishedFirst) {
            SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Cy")), cy);
            const int oneDay = cardValue(db, "Cy", "AdjCourseHandicap").toInt();
            QVERIFY(oneDay > 5);  // a one-day handicap
            QVERIFY(!cardValue(db, "Cy", "NetScoreTotal").isNull());
            QVERIFY(blankCards().contains(QStringLiteral("Course handicap %1").arg(oneDay)));
        }
        cy[17] = lastHole;
        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Cy")), cy);
        QVERIFY(!r.netScored);

        // Stored: the gross, no net, and the handicap the index gives (never the one-day one).
        QVERIFY(cardValue(db, "Cy", "GrossScoreTotal").toInt() > 0);
        for (const char* column : {"NetScore1", "NetScore18", "NetScoreTotal", "StablefordNet1", "StablefordNetTotal"})
            QVERIFY2(cardValue(db, "Cy", column).isNull(), column);
        QCOMPARE(cardValue(db, "Cy", "AdjCourseHandicap").toInt(), 0);
        QVERIFY(!CardHasNet(LoadCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Cy")))));
        // Recalculate Scores keeps it so.
        RecalculateScores(ctx);
        QVERIFY(cardValue(db, "Cy", "NetScoreTotal").isNull());

        // No net skin: Ann alone has a net on every hole, and wins each.
        SkinsOptions skins;
        skins.game = SkinsGame::Net;
        skins.amount = 1;
        WriteSkins(ctx, skins);
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("GolfersName = 'Cy'")), 0);
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("GolfersName = 'Ann'")), 18);

        // No net ball: the team is short of it, and has no net where Cy played nor in its total.
        QVERIFY(db.scalar(QStringLiteral("SELECT NetScore2 FROM tblTeamRoundScores")).isNull());
        QVERIFY(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores")).isNull());

        // Net standings leave the card out and say so.
        LeaderboardOptions board;
        board.sex = LeaderboardSex::Both;
        Report report;
        test::MsgBoxRecorder boxes;
        test::ShownReports shown;
        QVERIFY(RunLeaderboard(ctx, board, report));
        QVERIFY(boxes.empty());
        QCOMPARE(shown.count(), 1);
        const QString printed = shown.last().text();
        QVERIFY2(printed.contains(QStringLiteral("Ann")) && !printed.contains(QStringLiteral("Cy")), qPrintable(printed));
        QVERIFY(printed.contains(QString::fromLatin1(kWithoutNetNote)));
        QCOMPARE(cardValue(db, "Ann", "GolfersIncluded").toString(), QString::fromLatin1(kWithoutNetNote));
        // A card without a handicap (one that could not be worked out) is left out for its own
        // reason, and the note names each.
        const QVariantList ann{cardValue(db, "Ann", "CourseHandicap"), cardValue(db, "Ann", "AdjCourseHandicap"),
                               cardValue(db, "Ann", "NetScoreTotal")};
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = NULL, AdjCourseHandicap = NULL, NetScoreTotal = "
                               "NULL WHERE GolfersName = 'Ann'"));
        // Every card is left out then: no board, a box naming both reasons.
        QVERIFY(!RunLeaderboard(ctx, board, report));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("There are no golfers with a score to show on this leaderboard."
                                                           "\n\r%1.\n\r%2.")
                                                .arg(QString::fromLatin1(kWithoutNetNote),
                                                     QString::fromLatin1(kWithoutHandicapNote))});
        QCOMPARE(shown.count(), 1);
        QCOMPARE(cardValue(db, "Ann", "GolfersIncluded").toString(),
                 QString::fromLatin1(kWithoutNetNote) + QString::fromUtf8(" \u2013 ") + QString::fromLatin1(kWithoutHandicapNote));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = ?, AdjCourseHandicap = ?, NetScoreTotal = ? "
                               "WHERE GolfersName = 'Ann'"),
                ann);

        // No handicap strokes on the blank scorecard.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET AdjCourseHandicap = 12 WHERE GolfersName = 'Cy'"));
        WriteStrokeMarks(kOpen, 1, QStringLiteral("Links"), false);
        QCOMPARE(cardValue(db, "Cy", "Hole1HdcpStrokes").toString(), QString());
        QCOMPARE(cardValue(db, "Ann", "Hole1HdcpStrokes").toString(), QStringLiteral("*"));
        // Nor a handicap: Ann's prints, Cy's card has no handicap caption.
        const QString printedCards = blankCards();
        QCOMPARE(printedCards.count(QStringLiteral("Course handicap")), 1);
        QVERIFY2(printedCards.contains(QStringLiteral("Course handicap 10")), qPrintable(printedCards));
        QVERIFY2(!printedCards.contains(QStringLiteral("Course handicap 12")), qPrintable(printedCards));
    }
};

QUILLMERE_TEST(UnfinishedOneDayTest)
#include "unfinishedoneday_test.moc"
