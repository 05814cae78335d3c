/*
 * Registers an opener for each screen name, so a screen can be opened by name. Each opener takes
 * the screen arguments and returns the window it opened. It returns null when the opener opened no
 * window. The scoring's round work step is also installed here.
 */
#include "screens.h"

#include "app/frmmain.h"
#include "courses/frmcoursemain.h"
#include "exchange/exchange.h"
#include "golfers/frmmember.h"
#include "golfers/frmplayers.h"
#include "pairing_editor/frmsetup.h"
#include "pairings/frmfoursome.h"
#include "pairings/frmteetimes.h"
#include "reports/frmreports.h"
#include "scoring/cards.h"
#include "shell/screenregistry.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "tournaments/frmclone.h"
#include "tournaments/frmprizes.h"
#include "tournaments/frmtournament.h"

#include <QLabel>

namespace quillmere {

void RegisterProgramScreens()
{
    // A change outside the scoring to what a round's figures come from has the rounds
    // concerned worked out again by the scoring's one rule.
    SetRoundWorkStep(&WorkOutRounds);
    RegisterScreenOpener(QString::fromLatin1(screens::CourseEditor), [](const ScreenArgs&) -> QWidget* {
        // Open takes the main window and its result is not used. The opener returns the course
        // screen's single instance fetched after opening.
        frmCourseMain::Open(MainWindow());
        return frmCourseMain::instance();
    });
    RegisterScreenOpener(QString::fromLatin1(screens::TournamentEditor),
                         [](const ScreenArgs&) -> QWidget* { return frmTournament::Open(); });
    RegisterScreenOpener(QString::fromLatin1(screens::PrizeList),
                         [](const ScreenArgs&) -> QWidget* { return ShowPrizeList(); });
    RegisterScreenOpener(QString::fromLatin1(screens::MemberDatabase),
                         [](const ScreenArgs&) -> QWidget* { return frmMember::Open(); });
    RegisterScreenOpener(QString::fromLatin1(screens::Golfers), [](const ScreenArgs&) -> QWidget* {
        frmPlayers* golfers = frmPlayers::Open();
        // Open may give null; then the team label is not touched and the opener returns null too.
        if (golfers) {
            // The team tag comes from the screen's own team label, so the members shown belong to
            // the team that label names.
            golfers->setTeamTag(golfers->lblTeam->text());
            golfers->ShowTeamMembers();
        }
        return golfers;
    });
    RegisterScreenOpener(QString::fromLatin1(screens::CloneTournament),
                         [](const ScreenArgs&) -> QWidget* { return ShowCloneScreen(); });
    RegisterScreenOpener(QString::fromLatin1(screens::Pairings),
                         [](const ScreenArgs&) -> QWidget* { return frmFoursome::Open(); });
    RegisterScreenOpener(QString::fromLatin1(screens::Reports), [](const ScreenArgs&) -> QWidget* { return ShowReports(); });
    RegisterScreenOpener(QString::fromLatin1(screens::TeeTimes),
                         [](const ScreenArgs&) -> QWidget* { return ShowTeeTimes(); });
    // The scorecard exchange commands run to their end and open no window of their own.
    RegisterScreenOpener(QString::fromLatin1(screens::ExportScorecards), [](const ScreenArgs&) -> QWidget* {
        ExportScorecards(MainWindow(), Context());
        return nullptr;
    });
    RegisterScreenOpener(QString::fromLatin1(screens::ImportScorecards), [](const ScreenArgs&) -> QWidget* {
        // The third argument hands ImportScorecards a callback that runs the main window's
        // team-scores menu action; ImportScorecards decides whether and when to call it.
        ImportScorecards(MainWindow(), Context(), [] { MainWindow()->mnuToolsTeamScores_Click(); });
        return nullptr;
    });
    RegisterScreenOpener(QString::fromLatin1(screens::PairingEditor), [](const ScreenArgs& args) -> QWidget* {
        // Only the exact text "Teams" selects team mode; any other value, or a missing Mode that
        // converts to an empty string, opens the editor in the other mode.
        return frmSetup::OpenEditorWithPool(args.value(QStringLiteral("Mode")).toString() == QLatin1String("Teams"));
    });
}

}  // namespace quillmere
