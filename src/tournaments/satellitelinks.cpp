/*
 * Opens the editor's two satellite screens as top-level windows that delete themselves when
 * closed. Each screen gets callbacks that reach back to the editor through a guarded pointer, and
 * each callback does nothing once the editor is gone.
 */
#include "tournaments/satellitelinks.h"

#include "tournaments/frmflight.h"
#include "tournaments/frmtournament.h"
#include "tournaments/frmtournamentrounds.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace quillmere {

namespace {

template <class Screen>
Screen* present(Screen* screen)
{
    // The screen deletes itself when closed, so the returned pointer is good only until then.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    screen->raise();
    screen->activateWindow();
    return screen;
}

}  // namespace

frmTournamentRounds* OpenMultiRoundSettings(frmTournament* editor)
{
    // QPointer becomes null if the editor is destroyed, which is what each lambda tests before
    // showing it.
    QPointer<frmTournament> e(editor);
    return present(new frmTournamentRounds([e] {
        if (e) e->show();
    }));
}

frmFlight* OpenFlights(frmTournament* editor)
{
    QPointer<frmTournament> e(editor);
    FlightScreenLink link;
    // Reads false when the editor is gone or its check box pointer is null.
    link.stableford = [e] { return e && e->chkStableford && e->chkStableford->isChecked(); };
    link.setCurrentFlight = [e](const QString& text) {
        if (e && e->lblCurrentFilght) e->lblCurrentFilght->setText(text);
    };
    link.returnToEditor = [e] {
        if (e) e->show();
    };
    return present(new frmFlight(std::move(link)));
}

}  // namespace quillmere
