#include "app/screens.h"
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/updown.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "shell/tournamentcontext.h"
#include "scoredteamfixture.h"
#include "shell/teamscoring.h"
#include "shell/scoredrounds.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmtournamentrounds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quillmere;

namespace {

// "Open" has four rounds but rows for rounds 1 and 2 only; round 1 is played on
// "Heath", while the context's course belongs to another tournament.
void fourRounds(const test::TestDatabase& db)
{
    db.addCourse(QStringLiteral("Heath"));
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(QStringLiteral("Open"), QStringLiteral("Heath"), 2);
    db.exec(QStringLiteral("UPDATE tblTournament SET NumOfRounds = 4"));
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Foursomes', Scramble = 1, "
                           "GolfersPerGroup = 4, GolfersPerTeam = 2 WHERE Round = 2"));
    Context().Reset();
    Context().CurrentTournament = QStringLiteral("Open");
    Context().NumOfRounds = 4;
    Context().CurrentCourse = QStringLiteral("Links");
    Context().CurrentRound = 1;
}

QString roundRow(const test::TestDatabase& db, int round)
{
    return db.scalar(QStringLiteral("SELECT CourseName || '/' || GolfersPerGroup || '/' || GolfersPerTeam || '/' || "
                                    "TeamScoringMethod || '/' || Scramble FROM tblTournamentScoring "
                                    "WHERE TournamentName = 'Open' AND Round = ?"),
                     {round})
        .toString();
}

void pick(QComboBox* list, const QString& item)
{
    const int index = list->findText(item);
    QVERIFY(index >= 0);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace

class SatelliteRoundsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterProgramScreens(); }
    // A round left, by the spinner, the Close button or the close box, is worked out with the
    // settings of the tournament the editor shows as saved, not with those the context holds
    // for the current tournament; rounds the screen adds are worked out as it opens.
    void aRoundLeftIsWorkedOutWithTheShownTournamentsSettings_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("by the spinner") << "spinner";
        QTest::newRow("by Close") << "Close";
        QTest::newRow("by the close box") << "close box";
    }
    void aRoundLeftIsWorkedOutWithTheShownTournamentsSettings()
    {
        QFETCH(QString, leaving);
        test::TestDatabase db;
        fourRounds(db);  // the shown tournament, "Open", under the slope method as stored
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls', Scramble = 0, "
                               "GolfersPerGroup = 4 WHERE Round = 2"));
        db.exec(QStringLiteral("UPDATE tblTeeColour SET MensSlope = 140 WHERE CourseName = 'Links'"));
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Ann"), 4, QStringLiteral("Mens"), 10.0);
        Context().SlopeMethod = false;  // the current tournament's rule, not the shown one's
        test::MsgBoxRecorder boxes;
        const QString card = QStringLiteral("SELECT CourseHandicap FROM tblRoundScores WHERE RoundNumber = ?");
        {
            frmTournamentRounds w;
            // Rounds 3 and 4, added, are worked out on Heath at once (slope 113: 10).
            QCOMPARE(db.scalar(card, {3}).toInt(), 10);
            pick(w.cmbCourseName, QStringLiteral("Links"));
            if (leaving == QLatin1String("spinner")) QTest::mouseClick(w.spnRound->upButton(), Qt::LeftButton);
            else if (leaving == QLatin1String("Close")) QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
            else w.close();
        }
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(roundRow(db, 2).section('/', 0, 0), QStringLiteral("Links"));
        // Index 10 on Links' slope 140 under the slope method: 10 x 140 / 113 gives 12.
        QCOMPARE(db.scalar(card, {2}).toInt(), 12);
    }

    void opensOnRoundTwoWithTheMissingRows()
    {
        test::TestDatabase db;
        fourRounds(db);
        test::MsgBoxRecorder boxes;
        int returned = 0;
        frmTournamentRounds w([&] { ++returned; });
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(db.count(QStringLiteral("tblTournamentScoring")), 4);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(CourseName) FROM tblTournamentScoring WHERE Round > 2"))
                     .toString(),
                 QStringLiteral("Heath,Heath"));
        QCOMPARE(w.lblRound->text(), QStringLiteral("2"));
        QCOMPARE(w.cmbSelectRoundTeamScoring->count(), 11);
        QCOMPARE(w.cmbSelectRoundTeamScoring->currentText(), QStringLiteral("Foursomes"));
        QVERIFY(w.chkRoundScramble->isChecked());
        QCOMPARE(w.lblGolfersPerGroup->text(), QStringLiteral("4"));
        QCOMPARE(w.cmbCourseName->boundText(), QStringLiteral("Heath"));
        QCOMPARE(Context().CurrentRound, short(1));
        w.close();
        QCOMPARE(returned, 1);
    }

    void oneBallCheckBlocksTheFirstMove()
    {
        test::TestDatabase db;
        fourRounds(db);
        test::MsgBoxRecorder boxes;
        frmTournamentRounds w;
        w.spnRound->upButton()->click();
        QCOMPARE(w.lblRound->text(), QStringLiteral("2"));
        QCOMPARE(w.lblGolfersPerGroup->text(), QStringLiteral("2"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Saving Tournament Information"));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("The number of golfers per pairing has been set")));
        QCOMPARE(roundRow(db, 2), QStringLiteral("Heath/4/2/Foursomes/1"));  // not yet stored

        w.spnRound->upButton()->click();
        QCOMPARE(w.lblRound->text(), QStringLiteral("3"));
        QCOMPARE(roundRow(db, 2), QStringLiteral("Heath/2/2/Foursomes/1"));
        QCOMPARE(boxes.count(), 1);
    }

    void roundSpinnerLimits()
    {
        test::TestDatabase db;
        fourRounds(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls', Scramble = 0"));
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmTournamentRounds w;
        // Down at round 2: beep, message, beep.
        w.spnRound->downButton()->click();
        QCOMPARE(beeps.count, 1);
        QVERIFY(boxes.empty());
        w.spnRound->downButton()->click();
        QCOMPARE(boxes.last().text, QStringLiteral("Return to the Main Tournament screen to view Round 1 details"));
        QCOMPARE(boxes.last().title, QStringLiteral("Round Number"));
        w.spnRound->downButton()->click();
        QCOMPARE(beeps.count, 2);
        QCOMPARE(boxes.count(), 1);
        // The flag is shared by both ends: moves keep it, so the first push past round 4 explains.
        w.spnRound->upButton()->click();
        w.spnRound->upButton()->click();
        QCOMPARE(w.lblRound->text(), QStringLiteral("4"));
        w.spnRound->upButton()->click();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QStringLiteral("The round number cannot exceed the number of\n"
                                                   "rounds designated in the Tournament Setup screen"));
        QCOMPARE(w.lblRound->text(), QStringLiteral("4"));
        w.spnRound->downButton()->click();
        QCOMPARE(w.lblRound->text(), QStringLiteral("3"));
    }

    void golferSpinnersStayWithinTwoToSix()
    {
        test::TestDatabase db;
        fourRounds(db);
        test::MsgBoxRecorder boxes;
        test::BeepCounter beeps;
        frmTournamentRounds w;
        for (int i = 0; i < 5; ++i) w.SpnGolfersPerTeam->upButton()->click();
        QCOMPARE(w.lblGolfersPerTeam->text(), QStringLiteral("6"));
        QCOMPARE(beeps.count, 1);
        for (int i = 0; i < 5; ++i) w.spnGolfersPerGroup->downButton()->click();
        QCOMPARE(w.lblGolfersPerGroup->text(), QStringLiteral("2"));
        QCOMPARE(beeps.count, 4);
        QVERIFY(boxes.empty());
    }

    void methodAndFlagAreStoredWhenLeaving()
    {
        test::TestDatabase db;
        fourRounds(db);
        test::MsgBoxRecorder boxes;
        frmTournamentRounds w;
        pick(w.cmbSelectRoundTeamScoring, QStringLiteral("Best 2 Balls"));
        QVERIFY(!w.chkRoundScramble->isChecked());
        w.cmbCourseName->setBoundText(QStringLiteral("Links"));
        w.spnRound->upButton()->click();
        QVERIFY(boxes.empty());
        QCOMPARE(roundRow(db, 2), QStringLiteral("Links/4/2/Best 2 Balls/0"));
        // The next round's stored method shows, though the list does not offer it; typing into
        // the list changes nothing.
        const auto shownMethod = [&] {
            QComboBox* box = w.cmbSelectRoundTeamScoring;
            return box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
        };
        QCOMPARE(shownMethod(), QStringLiteral("No Team Scoring"));
        QTest::keyClicks(w.cmbSelectRoundTeamScoring, QStringLiteral("Sc"));
        QCOMPARE(shownMethod(), QStringLiteral("No Team Scoring"));
        QCOMPARE(w.cmbSelectRoundTeamScoring->currentText(), QString());
    }

    // A round moved to another course (before play or after): leaving the round works it out on
    // the new course at once, its course handicaps and its cards, with nothing to tell.
    void aRoundMovedToAnotherCourseIsWorkedOut_data()
    {
        QTest::addColumn<bool>("scored");
        QTest::addColumn<QString>("course");
        QTest::addColumn<int>("handicap");
        QTest::newRow("scored, moved") << true << QStringLiteral("Links") << 14;
        QTest::newRow("scored, same course") << true << QStringLiteral("Heath") << 10;
        QTest::newRow("no scores, moved") << false << QStringLiteral("Links") << 14;
    }
    void aRoundMovedToAnotherCourseIsWorkedOut()
    {
        QFETCH(bool, scored);
        QFETCH(QString, course);
        QFETCH(int, handicap);
        test::TestDatabase db;
        fourRounds(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls', Scramble = 0, "
                               "GolfersPerTeam = 4 WHERE Round = 2"));
        db.exec(QStringLiteral("UPDATE tblTeeColour SET MensSlope = 135, MensRating = 74.0 WHERE CourseName = 'Links'"));
        Context().SlopeMethod = true;
        Context().AdjustHDCP = true;
        db.addGolfer(QStringLiteral("Open"), QStringLiteral("Ann"), 2);  // index 10: 10 on Heath, 14 on Links
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 10, AdjCourseHandicap = 10"));
        if (scored) {
            QStringList holes;
            for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 5").arg(h);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET %1, GrossScoreTotal = 90 WHERE RoundNumber = 2").arg(holes.join(',')));
        }
        test::MsgBoxRecorder boxes;
        frmTournamentRounds w;
        w.cmbCourseName->setBoundText(course);
        w.lblGolfersPerGroup->setText(QStringLiteral("3"));  // a change to write in every row
        w.datTournamentRound->setDataChanged(true);
        w.spnRound->upButton()->click();
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(roundRow(db, 2).section(QLatin1Char('/'), 0, 0), course);
        QCOMPARE(db.scalar(QStringLiteral("SELECT CourseHandicap || '/' || AdjCourseHandicap FROM tblRoundScores "
                                          "WHERE RoundNumber = 2")).toString(),
                 QStringLiteral("%1/%1").arg(handicap));
        if (scored)
            QCOMPARE(db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblRoundScores WHERE RoundNumber = 2")).toInt(),
                     90 - handicap);
        // Round 1, not changed, is as it was.
        QCOMPARE(db.scalar(QStringLiteral("SELECT CourseHandicap FROM tblRoundScores WHERE RoundNumber = 1")).toInt(), 10);
    }

    // Team scores typed for a one-ball round are not thrown away unasked: picking a method whose
    // team cards are worked out from the golfers' asks first, and No keeps the method and the
    // scores. A round that becomes one-ball has its team cards, worked out from the golfers',
    // emptied, and says where the teams' scores are now typed.
    void teamScoresOfAChangedMethod_data()
    {
        test::MethodChangeCase::addColumns();  // "stored": the round's method and flag afterwards
        const QString asked = QStringLiteral("Scores have already been entered for the teams of round 2, each of which "
                                             "plays one ball.  With \"Best 2 Balls\" the team cards are worked out "
                                             "from the golfers' cards, and the team scores typed in are lost.\n\rDo "
                                             "you want to go on?");
        QTest::newRow("typed scores, No") << "Foursomes" << "Best 2 Balls" << int(Msg::No) << "Foursomes/1" << 72
                                          << QStringList{asked};
        QTest::newRow("typed scores, Yes") << "Foursomes" << "Best 2 Balls" << int(Msg::Yes) << "Best 2 Balls/0" << 0
                                           << QStringList{asked};
        QTest::newRow("typed scores, another one-ball method") << "Foursomes" << "Scramble" << int(Msg::Yes)
                                                               << "Scramble/1" << 72 << QStringList{};
        QTest::newRow("a card of the golfers' becomes one-ball") << "Best 2 Balls" << "Scramble" << int(Msg::Yes)
                                                                 << "Scramble/1" << 0
                                                                 << QStringList{TeamCardsEmptiedMessage(2)};
    }
    void teamScoresOfAChangedMethod()
    {
        const test::MethodChangeCase c = test::MethodChangeCase::fetch();
        test::TestDatabase db;
        fourRounds(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 2 WHERE Round = 2"));
        test::AddScoredTeam(db, QStringLiteral("Open"), 2, c.before);
        test::MsgBoxRecorder boxes({c.answer});
        frmTournamentRounds w;
        pick(w.cmbSelectRoundTeamScoring, c.picked);
        QCOMPARE(w.cmbSelectRoundTeamScoring->currentText(), c.stored.section(QLatin1Char('/'), 0, 0));
        if (c.asked()) {
            QCOMPARE(boxes.last().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
            QCOMPARE(boxes.last().title, QStringLiteral("Multi Rounds"));
        }
        w.spnRound->upButton()->click();
        QCOMPARE(boxes.texts(), c.told);
        QCOMPARE(roundRow(db, 2).section(QLatin1Char('/'), 3), c.stored);
        QCOMPARE(test::TeamCardOf(db, 2), test::TeamCard(c.teamTotal));
    }

    // Handicaps typed for the teams of a one-ball round are not dropped unasked: the question
    // names each team with its typed handicap (briefly when there are many), also when no team
    // score was typed, before anything is written; the answer holds whether the round is then
    // left by the spinner or by Close.
    void typedTeamHandicapsOfAChangedMethod_data()
    {
        test::TypedHandicapCase::addColumns();
        // Each row's name says how the round is left.
        for (const char* leaving : {"spinner: ", "Close: "})
            test::TypedHandicapCase::addRows(QStringLiteral("Foursomes"), QLatin1String(leaving));
    }
    void typedTeamHandicapsOfAChangedMethod()
    {
        const test::TypedHandicapCase c = test::TypedHandicapCase::fetch();
        test::TestDatabase db;
        fourRounds(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 2 WHERE Round = 2"));
        c.addTeams(db, QStringLiteral("Open"), 2, QStringLiteral("Foursomes"));
        test::MsgBoxRecorder boxes({c.answer});
        frmTournamentRounds w;
        w.show();
        pick(w.cmbSelectRoundTeamScoring, c.picked);
        // Asked as the method is picked, before anything is written.
        QCOMPARE(boxes.texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question.arg(2)});
        if (!c.question.isEmpty()) {
            QCOMPARE(boxes.last().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
            QCOMPARE(boxes.last().title, QStringLiteral("Multi Rounds"));
        }
        QCOMPARE(w.cmbSelectRoundTeamScoring->currentText(), c.stored);
        if (QByteArray(QTest::currentDataTag()).startsWith("Close")) w.cmdCancel->click();
        else w.spnRound->upButton()->click();
        QCOMPARE(boxes.count(), c.question.isEmpty() ? 0 : 1);
        c.checkStored(db, QStringLiteral("Open"), 2);
    }

    void closeBoxCorrectsTheOneBallRound()
    {
        test::TestDatabase db;
        fourRounds(db);
        test::MsgBoxRecorder boxes;
        int returned = 0;
        auto* w = new frmTournamentRounds([&] { ++returned; });
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->close();  // as the close box does
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(returned, 1);
        QCOMPARE(roundRow(db, 2), QStringLiteral("Heath/2/2/Foursomes/1"));
    }

    void closeButtonStopsOnceForTheCorrection()
    {
        test::TestDatabase db;
        fourRounds(db);
        test::MsgBoxRecorder boxes;
        int returned = 0;
        frmTournamentRounds w([&] { ++returned; });
        w.show();
        w.cmdCancel->click();
        QVERIFY(w.isVisible());
        QCOMPARE(returned, 0);
        QCOMPARE(boxes.count(), 1);
        w.cmdCancel->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(returned, 1);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(roundRow(db, 2), QStringLiteral("Heath/2/2/Foursomes/1"));
    }
};

QUILLMERE_TEST(SatelliteRoundsTest)
#include "satellite_rounds_test.moc"
