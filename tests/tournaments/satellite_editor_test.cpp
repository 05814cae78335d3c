// The editor's Multi-Round Settings and Set Up Flights buttons open their screens on
// the tournament it shows; closing a screen brings the editor back.
#include "recorders.h"
#include "mainwindowrecorder.h"
#include "shell/tournamentcontext.h"
#include "shownwindow.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/frmflight.h"
#include "tournaments/frmtournament.h"
#include "tournaments/frmtournamentrounds.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quillmere;

class SatelliteEditorTest : public QObject {
    Q_OBJECT
private slots:
    void editorOpensItsSatellites()
    {
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Heath"));
        // Three rounds with Stableford scoring on, which the editor shows as a checked box when it
        // opens.
        db.addTournament(QStringLiteral("Open"), QStringLiteral("Heath"), 3);
        db.exec(QStringLiteral("UPDATE tblTournament SET StablefordScoring = 1"));
        test::MsgBoxRecorder boxes;
        test::MainWindowRecorder mainWindow;
        Context().Reset();
        Context().CurrentTournament = QStringLiteral("Open");
        Context().CurrentRound = 1;
        frmTournament* editor = frmTournament::Open();
        QVERIFY(editor->chkStableford->isChecked());

        // Each satellite screen hides the editor while it is shown, and its Cancel shows the
        // editor again.
        editor->cmdTournamentRound->click();
        auto* rounds = test::ShownWindow<frmTournamentRounds>();
        QVERIFY(rounds);
        QVERIFY(!editor->isVisible());
        // With current round 1, the rounds screen opens on round 2.
        QCOMPARE(rounds->lblRound->text(), QStringLiteral("2"));
        rounds->cmdCancel->click();
        QVERIFY(editor->isVisible());

        editor->cmdSetFlights->click();
        auto* flights = test::ShownWindow<frmFlight>();
        QVERIFY(flights);
        QVERIFY(!editor->isVisible());
        // Choosing option 2 stores the method at once, and Cancel keeps it; the editor's label is
        // reworded with a capital B.
        flights->optFlight[2]->click();
        flights->cmdCancel->click();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->lblCurrentFilght->text(), QStringLiteral(" Auto Flighted By Gross Points"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT TypeOfFlights FROM tblTournament")).toInt(), 2);
        // No message box appeared at any step.
        QCOMPARE(boxes.texts().join('|'), QString());
        // The editor reached through instance() is deleted so it does not last past this test.
        delete frmTournament::instance();
    }
};

QUILLMERE_TEST(SatelliteEditorTest)
#include "satellite_editor_test.moc"
