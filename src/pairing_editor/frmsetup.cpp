/*
 * Lets the user review and edit the current round's pairings or teams, four frames to a page, by
 * dragging golfers between a pool list and name slots. The heading's text is the mode flag and
 * frame 0's number label is the page start: FillFoursomes or FillTeams reads a page through the
 * editor rules and shows it. Each drop first writes the move through MoveToPairing or MoveToTeam
 * and then updates the slots, handicaps and averages in place. Team names, tees, skins and flights
 * are written back by SaveShownTeams when the page changes, on Close or from the close box, and
 * only after teamsToSave_ has been set. All mouse, key, drag and drop handling for the slots, the
 * pool and the focusable children runs through eventFilter.
 */
#include "pairing_editor/frmsetup.h"

#include "pairings/groupframe.h"
#include "pairing_editor/editorrules.h"
#include "pairings/generators.h"
#include "platform/beep.h"
#include "platform/datacombo.h"
#include "platform/entrybox.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/recordscreen.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "shell/helpers.h"
#include "shell/screenregistry.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace quillmere {

namespace {

// Caption for the Trap error boxes and the round-work reports of page changes, drops and saves.
const char* const kTitle = "Team and Pairing Setup";
// Drag format used only by this window. The payload is "pool" or "slot <frame> <slot>", and
// DragEnter/DragMove accept no other format, so drags from outside are refused.
const char* const kMime = "application/x-quillmere-editor-source";
// The heading text also serves as the mode: teamMode compares the heading with kTeams, so changing
// either string or setting the heading anywhere else changes which rules a drop follows.
const char* const kTeams = "Teams";
const char* const kPairings = "Tee Off Pairings";
// The frames are as much wider as a name slot, and a little more for the team-name box, which
// holds a team's name of 25 of the widest characters (the most the team grid takes) whole; the
// window still fits a screen 800 pixels wide.
constexpr int kWider = kNameSlotWider + 100;

// The window Open hands out; QPointer turns null once the window is destroyed.
QPointer<frmSetup> g_setup;

// A handicap as a slot or an average shows it: number text, or nothing while it cannot be worked out.
QString handicapText(const Figure& handicap)
{
    // Used for slots and averages that change after a drop or clear: the value is converted to
    // long long and formatted by NumberText. An empty Figure shows as blank text.
    return handicap ? NumberText(static_cast<long long>(*handicap)) : QString();
}

// As a page is filled: plain digits, or nothing.
QString pageHandicapText(const Figure& handicap)
{
    // Used while a page is being filled (the numberText=false path): plain QString::number of the
    // value, or blank.
    return handicap ? QString::number(*handicap) : QString();
}

// Where a drag began: the pool (frame -1) or slot `slot` of frame `frame`.
struct DragSource {
    int frame = -1;
    int slot = -1;
    bool valid = false;
};

// Parses the payload. "pool" is valid whatever follows it. "slot" needs exactly three
// space-separated parts, with frame 0..3 and slot 0..5 to match the arrays. For example "slot 2 5"
// gives frame 2, slot 5; "slot 4 0" is invalid.
DragSource sourceOf(const QMimeData* data)
{
    DragSource source;
    if (!data || !data->hasFormat(QString::fromLatin1(kMime))) return source;
    const QList<QByteArray> parts = data->data(QString::fromLatin1(kMime)).split(' ');
    if (parts.value(0) == "pool") {
        source.valid = true;
    } else if (parts.value(0) == "slot" && parts.size() == 3) {
        source.frame = parts[1].toInt();
        source.slot = parts[2].toInt();
        source.valid = source.frame >= 0 && source.frame < 4 && source.slot >= 0 && source.slot < 6;
    }
    return source;
}

// The QMimeData has no parent; startDrag passes it to QDrag::setMimeData, which takes ownership.
QMimeData* dragData(const QByteArray& payload)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMime), payload);
    return data;
}

}  // namespace

// Builds every widget at fixed twip geometry: four frames of six name slots and handicap boxes
// each, whatever the round's golfers per group. showSlots later hides the places a page does not
// use. The heading starts as kTeams, so a new window is in team mode until FillFoursomes runs.
frmSetup::frmSetup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    SetHelpTopic(this, 215);  // F1 outside a box with a page of its own: the page on reviewing pairings and teams
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // A name slot holds a name of 22 of the widest characters whole: the frames are kWider
    // twips wider than the original form's, and the window twice that.
    setFixedSize(twips(9480 + 2 * kWider), twips(7095));

    lblTeamFoursome = new QLabel(QString::fromLatin1(kTeams), this);
    lblTeamFoursome->setObjectName(QStringLiteral("lblTeamFoursome"));
    lblTeamFoursome->setGeometry(TwipRect(120, 60, 2100, 405));
    QFont large = lblTeamFoursome->font();
    large.setPointSizeF(13.5);
    lblTeamFoursome->setFont(large);

    auto* lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setGeometry(TwipRect(8280 + 2 * kWider, 60, 1080, 255));
    lblHelp->setAlignment(Qt::AlignRight);

    auto* label1 = new QLabel(QStringLiteral("Golfer Pool"), this);
    label1->setGeometry(TwipRect(20, 700, 1050, 255));
    cmdResortGolfers = new QPushButton(QStringLiteral("Sort Golfers"), this);
    cmdResortGolfers->setObjectName(QStringLiteral("cmdResortGolfers"));
    cmdResortGolfers->setGeometry(TwipRect(1080, 660, 1160, 285));
    lstPlayerPool = new QListWidget(this);
    lstPlayerPool->setObjectName(QStringLiteral("lstPlayerPool"));
    lstPlayerPool->setGeometry(TwipRect(20, 960, 2220, 5655));
    lstPlayerPool->setSelectionMode(QAbstractItemView::SingleSelection);
    ShowNamesWhole(lstPlayerPool);
    // Mouse, drag and drop events for a list arrive at its viewport, not the list itself, so the
    // filter and drop acceptance go there.
    lstPlayerPool->viewport()->setAcceptDrops(true);
    lstPlayerPool->viewport()->installEventFilter(this);

    // Two columns and two rows; the right column starts kWider further right, so the widened
    // frames do not overlap.
    const int frameLeft[4] = {2300, 5900 + kWider, 2300, 5900 + kWider};
    const int frameTop[4] = {330, 330, 3460, 3460};
    for (int k = 0; k < 4; ++k) {
        // MakeGroupFrame stores the frame's number label in lblGroup[k]. That label's text is the
        // pairing or team number that pageStart, the drops and SaveShownTeams read back.
        QGroupBox* frame = MakeGroupFrame(this, k, QStringLiteral("Team   Team or Captain's Name"),
                                          QRect(frameLeft[k], frameTop[k], 3495 + kWider, 3135), QRect(150, 240, 555, 330),
                                          &lblGroup[k]);
        framGroup[k] = frame;
        txtTeamName[k] = new QLineEdit(frame);
        txtTeamName[k]->setObjectName(QStringLiteral("txtTeamName%1").arg(k));
        txtTeamName[k]->setGeometry(TwipRect(560, 225, 2815 + kWider, 300));
        // 22 is the length while typing. FillTeams raises the limit to the length of a longer
        // stored name so it is not cut on showing, and FocusOut cuts anything over 25.
        txtTeamName[k]->setMaxLength(22);
        MakeNameBox(txtTeamName[k]);
        lblMembers[k] = new QLabel(QStringLiteral("Team Members"), frame);
        lblMembers[k]->setGeometry(TwipRect(25, 600, 680, 480));
        lblMembers[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lblMembers[k]->setWordWrap(true);
        QFont small = lblMembers[k]->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        lblMembers[k]->setFont(small);
        // Six places per frame, the most any page shows. Rows are 240 twips apart, so slot 0 sits
        // at 600 and slot 5 at 1800.
        for (int s = 0; s < 6; ++s) {
            QLabel* name = MakeGroupSlot(frame, k, s, QRect(720, 600 + 240 * s, kNameSlotWidth, 255));
            // Slots accept drops and are filtered: a press there starts a drag, and a drop there
            // reaches DropOnSlot through eventFilter.
            name->setAcceptDrops(true);
            name->installEventFilter(this);
            lblGroupN[k][s] = name;
            QLabel* hdcp = new QLabel(frame);
            hdcp->setObjectName(QStringLiteral("lblHdcp%1_%2").arg(k + 1).arg(s));
            hdcp->setGeometry(TwipRect(2960 + kWider, 600 + 240 * s, 415, 255));
            hdcp->setFrameStyle(QFrame::Box | QFrame::Plain);
            hdcp->setAlignment(Qt::AlignCenter);
            lblHdcpN[k][s] = hdcp;
        }
        // The frame's average or team handicap. showSlots moves it and its caption to just below
        // the last shown slot.
        lblTeamHdcp[k] = new QLabel(frame);
        lblTeamHdcp[k]->setObjectName(QStringLiteral("lblTeamHdcp%1").arg(k));
        lblTeamHdcp[k]->setGeometry(TwipRect(2960 + kWider, 2040, 415, 255));
        lblTeamHdcp[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblTeamHdcp[k]->setAlignment(Qt::AlignCenter);
        lblTeamHandicap[k] = new QLabel(QStringLiteral("Avg. Hdcp"), lblTeamHdcp[k]->parentWidget());
        lblTeamHandicap[k]->setGeometry(TwipRect(2040 + kWider, 2070, 900, 255));
        lblTees[k] = new QLabel(QStringLiteral("Tees"), frame);
        lblTees[k]->setGeometry(TwipRect(240, 2125, 450, 255));
        cmbMensLadies[k] = new QComboBox(frame);
        cmbMensLadies[k]->addItems({QStringLiteral("Mens"), QStringLiteral("Ladies")});
        cmbMensLadies[k]->setGeometry(TwipRect(720, k == 0 ? 2060 : 2080, 1200, 315));
        lblSkins[k] = new QLabel(QStringLiteral("Skins"), frame);
        lblSkins[k]->setGeometry(TwipRect(2325 + kWider, 2230, 600, 255));
        cmbSkins[k] = new QComboBox(frame);
        cmbSkins[k]->addItems({QStringLiteral("None"), QStringLiteral("Gross"), QStringLiteral("Net"),
                               QStringLiteral("Gross+Net")});
        // Wide enough for "Gross+Net" whole.
        cmbSkins[k]->setGeometry(TwipRect((k == 0 ? 2075 : 2080) + kWider, 2410, 1340, 315));
        lblFlight[k] = new QLabel(QStringLiteral("Flight"), frame);
        // The flight on a row of its own across the frame: a name of 20 of the widest characters
        // shows whole.
        lblFlight[k]->setGeometry(TwipRect(25, 2835, 440, 255));
        // The flight lives in the combo's bound text; FillTeams, SaveShownTeams and the
        // Delete/Backspace key read or clear it.
        cmbFlight[k] = new DataCombo(frame);
        cmbFlight[k]->setObjectName(QStringLiteral("cmbFlight%1").arg(k));
        cmbFlight[k]->setGeometry(TwipRect(465, 2775, 2910 + kWider, 315));
    }

    auto* label2 = new QLabel(QStringLiteral("Drag + Drop Golfers To + From Golfer Pool and Teams/Pairings"), this);
    label2->setGeometry(TwipRect(20, 6650, 2900, 420));
    label2->setWordWrap(true);

    cmdPrevious = new QPushButton(QStringLiteral("<< &Previous Groups"), this);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdPrevious->setGeometry(TwipRect(3030 + 2 * kWider, 6645, 1575, 375));
    cmdNext = new QPushButton(QStringLiteral("&Next Groups >>"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(TwipRect(4620 + 2 * kWider, 6645, 1575, 375));
    cmdClearAll = new QPushButton(QStringLiteral("Clear &All Teams"), this);
    cmdClearAll->setObjectName(QStringLiteral("cmdClearAll"));
    cmdClearAll->setGeometry(TwipRect(6210 + 2 * kWider, 6645, 1575, 375));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipRect(7800 + 2 * kWider, 6645, 1575, 375));
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdClearAll, cmdClose}) {
        QFont small = b->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        b->setFont(small);
    }
    connect(cmdResortGolfers, &QPushButton::clicked, this, &frmSetup::cmdResortGolfers_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmSetup::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSetup::cmdNext_Click);
    connect(cmdClearAll, &QPushButton::clicked, this, &frmSetup::cmdClearAll_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSetup::cmdClose_Click);

    // The window sees every key first.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);

    // Load.
    CentreWindow(this);
    // Every fill from Open starts at page 1, and cmdPrevious never goes below 1, so there is no
    // earlier page at first.
    cmdPrevious->setEnabled(false);
    // Without flights shown, the tees label and combo move down into the room the flight row would
    // take.
    if (Context().TypeOfFlights != 3)
        for (int k = 0; k < 4; ++k) {
            cmbFlight[k]->hide();
            lblFlight[k]->hide();
            lblTees[k]->move(twips(765), twips(2230));
            cmbMensLadies[k]->move(cmbMensLadies[k]->x(), twips(2415));
        }
}

frmSetup::~frmSetup() = default;

frmSetup* frmSetup::Open()
{
    // The caller fills the pairings or teams, then shows it.
    return SingleScreen(g_setup, [] { return new frmSetup; });
}

// Returns null when Open gives no window. The pool is filled after FillTeams/FillFoursomes because
// fillPool asks teamMode, and FillFoursomes is what switches the heading to pairings.
QWidget* frmSetup::OpenEditorWithPool(bool teams)
{
    frmSetup* w = Open();
    if (!w) return nullptr;
    if (teams) w->FillTeams(1);
    else w->FillFoursomes(1);
    w->show();
    w->raise();
    w->activateWindow();
    w->fillPool();
    return w;
}

// The heading starts as kTeams, and FillFoursomes switches it to kPairings; nothing in this window
// switches it back.
bool frmSetup::teamMode() const
{
    return lblTeamFoursome->text() == QLatin1String(kTeams);
}

// The number of the first frame, for example "5" gives 5; Next and Previous step from it by 4.
int frmSetup::pageStart() const
{
    return RoundHalfEven(NumericValue(lblGroup[0]->text()));
}

// Once showSlots has run, its count wins. Before that, the round's golfers per team or pairing is
// clamped to 2..6: for example 8 gives 6 and 1 gives 2.
int frmSetup::shownSlots() const
{
    if (slotsShown_ > 0) return slotsShown_;
    return std::clamp(int(teamMode() ? Context().GolfersPerTeam : Context().GolfersPerGroup), 2, 6);
}

// Slots 0 and 1 are always visible; 2..5 show only below n. The average box goes to n*240+630
// twips, with the lower frames 10 higher: for n=4 that is 1590 above and 1580 below, with its
// caption 20 lower.
void frmSetup::showSlots(int n)
{
    slotsShown_ = n;
    for (int k = 0; k < 4; ++k)
        for (int s = 2; s < 6; ++s) {
            lblGroupN[k][s]->setVisible(s < n);
            lblHdcpN[k][s]->setVisible(s < n);
        }
    for (int k = 0; k < 4; ++k) {
        const int lower = k < 2 ? 0 : 10;
        lblTeamHdcp[k]->move(lblTeamHdcp[k]->x(), twips(n * 240 + 630 - lower));
        lblTeamHandicap[k]->move(lblTeamHandicap[k]->x(), twips(n * 240 + 650 - lower));
    }
}

// Counts named slots among those shown, wherever gaps fall; the drops compare this count with the
// round's cap.
int frmSetup::membersShown(int frame) const
{
    int count = 0;
    for (int s = 0; s < shownSlots(); ++s)
        if (!lblGroupN[frame][s]->text().isEmpty()) ++count;
    return count;
}

// The Figure is kept in slotHandicap_ because showAverage works from the stored figures, not from
// label text that is blank for an unknown handicap.
void frmSetup::showSlotHandicap(int frame, int slot, const Figure& handicap, bool numberText)
{
    slotHandicap_[frame][slot] = handicap;
    lblHdcpN[frame][slot]->setText(numberText ? handicapText(handicap) : pageHandicapText(handicap));
}

// Copies both the figure and the text exactly as shown, and only then blanks the source; reversing
// the order would copy an empty value.
void frmSetup::moveSlotHandicap(int fromFrame, int fromSlot, int frame, int slot)
{
    slotHandicap_[frame][slot] = slotHandicap_[fromFrame][fromSlot];
    lblHdcpN[frame][slot]->setText(lblHdcpN[fromFrame][fromSlot]->text());
    showSlotHandicap(fromFrame, fromSlot, {}, true);
}

// Only named slots count, so blank places add nothing. FrameAverage gives blank when any shown
// handicap is unknown; otherwise the mean rounds half to even, for example 10 and 11 give 10, and
// 11 and 12 give 12.
void frmSetup::showAverage(int frame, bool numberText)
{
    std::vector<Figure> shown;
    for (int s = 0; s < shownSlots(); ++s)
        if (!lblGroupN[frame][s]->text().isEmpty()) shown.push_back(slotHandicap_[frame][s]);
    lblTeamHdcp[frame]->setText(numberText ? handicapText(FrameAverage(shown)) : pageHandicapText(FrameAverage(shown)));
}

// Switches the window to pairing mode (titles, heading, Clear All caption) and hides the team
// controls. It then clears and renumbers the frames StartFoursome..StartFoursome+3 and shows the
// page read from the database. Errors are boxed by Trap under "Pairings".
void frmSetup::FillFoursomes(int StartFoursome)
{
    Trap(QStringLiteral("Pairings"), [&] {
        const TournamentContext& c = Context();
        const int n = std::clamp(int(c.GolfersPerGroup), 2, 6);
        for (int k = 0; k < 4; ++k) {
            framGroup[k]->setTitle(QStringLiteral("Pairing"));
            lblMembers[k]->setText(QStringLiteral("Pairing Members"));
            for (QWidget* w : std::initializer_list<QWidget*>{txtTeamName[k], lblTees[k], lblFlight[k], cmbMensLadies[k],
                                                              cmbFlight[k], cmbSkins[k], lblSkins[k]})
                w->hide();
        }
        showSlots(n);
        setWindowTitle(QStringLiteral("Review/Edit Pairings"));
        lblTeamFoursome->setText(QString::fromLatin1(kPairings));
        cmdClearAll->setText(QStringLiteral("Clear &All Pairings"));
        // Cleared before the read, so a throw from ReadPairingPage leaves blank frames under the
        // new numbers rather than the previous page's golfers.
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < n; ++s) {
                lblGroupN[k][s]->clear();
                showSlotHandicap(k, s, {}, false);
            }
        for (int k = 0; k < 4; ++k) lblGroup[k]->setText(NumberText(qint64(StartFoursome + k)));
        const EditorPage page = ReadPairingPage(c.CurrentTournament, c.CurrentRound, StartFoursome);
        // A pairing with more golfers than the round allows shows them all (up to the six
        // places a frame has), so that the user can move the ones that do not belong.
        int shown = n;
        // Example: with n=4 and pairings of 3, 5, 4 and 0, five places show; a pairing of 7 shows
        // six, and the seventh golfer is not shown.
        for (const std::vector<EditorSlot>& members : page) shown = std::max(shown, std::min(6, int(members.size())));
        // showSlots also records the count in slotsShown_, which membersShown and showAverage then
        // use.
        if (shown != n) showSlots(shown);
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < shown; ++s) {
                // Places past a pairing's members get a blank name and an empty handicap, so no
                // figure from the previous page lingers.
                const bool member = s < int(page[k].size());
                ShowNameInSlot(lblGroupN[k][s], member ? page[k][s].golfer : QString());
                showSlotHandicap(k, s, member ? page[k][s].handicap : Figure(), false);
            }
        for (int k = 0; k < 4; ++k) showAverage(k, false);
        SetHelpTopic(lstPlayerPool, 220);
        const QString overfull = OverfullPairingsMessage(page, StartFoursome, n);
        if (!overfull.isEmpty()) {
            RestorePointer();
            MsgBox(overfull, Msg::Information, QStringLiteral("Pairings"));
        }
    });
}

// The heading is left as it stands, so team mode comes from the constructor. Flight lists are
// loaded for TypeOfFlights 1..3, with the query bound to that type and the tournament; otherwise
// the flight row is hidden. ReadTeamPage writes as well as reads, so even showing a page can
// produce a round-work report.
void frmSetup::FillTeams(int StartTeam)
{
    Trap(QStringLiteral("Team Setup"), [&] {
        const TournamentContext& c = Context();
        const int n = std::clamp(int(c.GolfersPerTeam), 2, 6);
        showSlots(n);
        setWindowTitle(QStringLiteral("Review/Edit Teams"));
        if (c.TypeOfFlights >= 1 && c.TypeOfFlights <= 3) {
            for (DataCombo* flight : cmbFlight)
                flight->setRowSource(QStringLiteral("SELECT FlightName FROM tblFlights WHERE FlightType = ? AND "
                                                    "TournamentName = ?"),
                                     {int(c.TypeOfFlights), c.CurrentTournament}, QStringLiteral("FlightName"), {});
        } else {
            for (int k = 0; k < 4; ++k) {
                lblFlight[k]->hide();
                cmbFlight[k]->hide();
            }
        }
        // The team rows up to StartTeam+3 exist after this call, so every page shows four real
        // teams.
        const TeamPage page = ReadTeamPage(c.CurrentTournament, c.CurrentRound, StartTeam);
        // A team with more members than the round allows shows them all (up to the six
        // places a frame has), so that the user can move the ones that do not belong.
        int shown = n;
        for (const std::vector<EditorSlot>& members : page.members) shown = std::max(shown, std::min(6, int(members.size())));
        if (shown != n) showSlots(shown);
        for (int k = 0; k < 4; ++k) {
            const TeamDetails& team = page.teams[k];
            lblGroup[k]->setText(NumberText(qint64(StartTeam + k)));
            // For example, a stored 24-character name sets the limit to 24, so it shows whole;
            // shorter names keep 22.
            txtTeamName[k]->setMaxLength(std::max(22, int(team.name.size())));
            txtTeamName[k]->setText(team.name);
            lblTeamHdcp[k]->setText(pageHandicapText(team.handicap));
            // Matching ignores case. A stored value not in the list gives index -1, and the combo
            // then shows no choice.
            cmbMensLadies[k]->setCurrentIndex(cmbMensLadies[k]->findText(team.mensLadies, Qt::MatchFixedString));
            cmbSkins[k]->setCurrentIndex(cmbSkins[k]->findText(team.skins, Qt::MatchFixedString));
            if (c.TypeOfFlights == 3) cmbFlight[k]->setBoundText(team.flight.toString());
            for (int s = 0; s < shown; ++s) {
                const bool member = s < int(page.members[k].size());
                ShowNameInSlot(lblGroupN[k][s], member ? page.members[k][s].golfer : QString());
                showSlotHandicap(k, s, member ? page.members[k][s].handicap : Figure(), false);
            }
        }
        // Reached only after the page was read and shown; a throw from ReadTeamPage skips it.
        teamsToSave_ = true;
        SetHelpTopic(lstPlayerPool, 225);
        // The round-work report is told before the over-full message.
        TellRoundWork(page.work, QStringLiteral("Team Setup"), QStringLiteral("The new teams are made, but"));
        const QString overfull = OverfullTeamsMessage(page, n);
        if (!overfull.isEmpty()) {
            RestorePointer();
            MsgBox(overfull, Msg::Information, QStringLiteral("Team Setup"));
        }
    });
}

// Does nothing until a team page has been filled or cleared. It builds the four frames' details,
// where a blank name becomes "Team " plus the frame number, for example "Team 7". The flight is
// given only when TypeOfFlights is 3, and otherwise left out so it is not written. A DbError from
// SaveTeamDetails propagates to the caller's Trap.
void frmSetup::SaveShownTeams()
{
    if (!teamsToSave_) return;
    std::vector<ShownTeam> teams;
    for (int k = 0; k < 4; ++k) {
        ShownTeam team;
        team.team = RoundHalfEven(NumericValue(lblGroup[k]->text()));
        team.name = txtTeamName[k]->text().isEmpty() ? QStringLiteral("Team ") + lblGroup[k]->text() : txtTeamName[k]->text();
        team.mensLadies = cmbMensLadies[k]->currentText();
        team.skins = cmbSkins[k]->currentText();
        if (Context().TypeOfFlights == 3) team.flight = cmbFlight[k]->boundText();
        teams.push_back(team);
    }
    TellRoundWork(SaveTeamDetails(Context().CurrentTournament, Context().CurrentRound, teams), QString::fromLatin1(kTitle),
                  QStringLiteral("The teams are saved, but"));
}

// Replaces the list with the round's golfers in no pairing or no team, by name, for the current
// mode.
void frmSetup::fillPool()
{
    const QStringList names = PoolGolfers(Context().CurrentTournament, Context().CurrentRound, teamMode());
    lstPlayerPool->clear();
    lstPlayerPool->addItems(names);
}

// Reloading restores name order; golfers dropped back on the pool were appended at the end.
void frmSetup::cmdResortGolfers_Click()
{
    Trap(QStringLiteral("Golfer Pool"), [&] {
        lstPlayerPool->clear();
        fillPool();
    });
}

// In team mode the shown details are saved before FillTeams replaces them. A throw from the save
// leaves this lambda, so the page does not change. For example, start 1 moves to 5.
void frmSetup::cmdNext_Click()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        const int start = pageStart() + 4;
        if (teamMode()) {
            SaveShownTeams();
            FillTeams(start);
        } else {
            FillFoursomes(start);
        }
        cmdPrevious->setEnabled(true);
    });
}

// The start never goes below 1: from 3 it goes to 1. Focus moves to Next before Previous is
// disabled, so keyboard focus is not left on a disabled button.
void frmSetup::cmdPrevious_Click()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        const int start = std::max(1, pageStart() - 4);
        if (teamMode()) SaveShownTeams();
        if (start == 1) {
            if (cmdPrevious->hasFocus()) cmdNext->setFocus();
            cmdPrevious->setEnabled(false);
        }
        if (teamMode()) FillTeams(start);
        else FillFoursomes(start);
    });
}

// Teams need a confirmation first, then ClearAllTeams leaves empty teams 1 to 4. Pairings are
// cleared without asking, and cart numbers stay. Either way the page becomes page 1 with the full
// pool.
void frmSetup::cmdClearAll_Click()
{
    Trap(QStringLiteral("Golfer Pool"), [&] {
        Hourglass hourglass;
        const TournamentContext& c = Context();
        if (teamMode()) {
            if (!ConfirmTeamsThrownAway(c.CurrentTournament, c.CurrentRound, true, QStringLiteral("Golfer Pool"))) return;
            const RoundWorkReport work = ClearAllTeams(c.CurrentTournament, c.CurrentRound);
            // The new teams' details; no flight, so none of the old page's is saved onto them.
            for (int k = 0; k < 4; ++k) {
                txtTeamName[k]->setMaxLength(22);
                txtTeamName[k]->setText(TeamName(k + 1));
                // These defaults match the rows ClearAllTeams makes, so the next save does not
                // write the old page's tees, skins or names onto the new teams.
                cmbMensLadies[k]->setCurrentIndex(cmbMensLadies[k]->findText(QStringLiteral("Mens")));
                cmbSkins[k]->setCurrentIndex(cmbSkins[k]->findText(QStringLiteral("Gross+Net")));
                cmbFlight[k]->setBoundText(QString());
            }
            // Set so that the defaults shown are written when the page is left.
            teamsToSave_ = true;
            clearPage();
            TellRoundWork(work, QString::fromLatin1(kTitle), QStringLiteral("The teams are cleared, but"));
        } else {
            ClearAllPairings(c.CurrentTournament, c.CurrentRound);
            clearPage();
        }
    });
}

// Refills the pool, numbers the frames 1..4, and blanks the shown slots, their handicaps and the
// average boxes.
void frmSetup::clearPage()
{
    fillPool();
    for (int k = 0; k < 4; ++k) lblGroup[k]->setText(QString::number(k + 1));
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s < shownSlots(); ++s) {
            lblGroupN[k][s]->clear();
            showSlotHandicap(k, s, {}, true);
        }
        lblTeamHdcp[k]->clear();
    }
}

// Trap returns false when the save threw. The flag is cleared before close() so that closeEvent's
// save returns at once instead of writing a second time.
void frmSetup::cmdClose_Click()
{
    // A failed save keeps the window open on its page.
    if (teamMode() && !Trap(QString::fromLatin1(kTitle), [&] { SaveShownTeams(); })) return;
    teamsToSave_ = false;
    close();
}

// unloaded_ makes the save and the reopening of the pairings screen happen once, even when a close
// event comes again. The event is always accepted.
void frmSetup::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (unloaded_) return;
    unloaded_ = true;
    // The close box: the shown teams are written; the pairings screen comes back even when that fails.
    if (teamMode()) Trap(QString::fromLatin1(kTitle), [&] { SaveShownTeams(); });
    OpenRegisteredScreen(QString::fromLatin1(screens::Pairings));
}

// Null for an empty slot. The payload is the same one startDrag builds for a slot.
QMimeData* frmSetup::SlotDragData(int frame, int slot) const
{
    if (lblGroupN[frame][slot]->text().isEmpty()) return nullptr;
    return dragData("slot " + QByteArray::number(frame) + ' ' + QByteArray::number(slot));
}

// Null without a selection. The payload does not name the golfer; the drop reads the pool's
// current item at drop time.
QMimeData* frmSetup::PoolDragData() const
{
    if (lstPlayerPool->selectedItems().isEmpty()) return nullptr;
    return dragData("pool");
}

// After an entry leaves the pool nothing in it is chosen: the list would otherwise select
// the next entry by itself, and a later drag would move a golfer nobody picked.
void frmSetup::forgetPoolSelection()
{
    lstPlayerPool->setCurrentItem(nullptr);
    lstPlayerPool->clearSelection();
}

// Only an empty slot takes a drop, and a drop within the same frame is ignored (the pool's frame
// -1 never matches). For pairings the database is written first and the screen only after it, so a
// false result or a throw leaves the frames as they were.
void frmSetup::DropOnSlot(int frame, int slot, const QMimeData* data)
{
    Trap(QString::fromLatin1(kTitle), [&] {
        if (!lblGroupN[frame][slot]->text().isEmpty()) return;
        const DragSource source = sourceOf(data);
        if (!source.valid || source.frame == frame) return;
        if (teamMode()) {
            dropOnSlotTeams(frame, slot, source.frame, source.slot);
            return;
        }
        const TournamentContext& c = Context();
        // A pairing holds the round's golfers per pairing at most (a frame may show more places
        // while one of its page's pairings is over-full).
        if (membersShown(frame) >= c.GolfersPerGroup) {
            Beep();
            return;
        }
        const int number = RoundHalfEven(NumericValue(lblGroup[frame]->text()));
        if (source.frame < 0) {
            QListWidgetItem* item = lstPlayerPool->currentItem();
            // An unselected item or an empty entry is ignored; the item is the golfer the pool
            // drag was started for.
            if (!item || !item->isSelected() || item->text().isEmpty()) return;
            const QString golfer = item->text();
            const std::optional<DroppedGolfer> row = FindRoundGolfer(c.CurrentTournament, c.CurrentRound, golfer);
            // The lookup comes before the move to get the handicap the slot will show.
            if (!row || !MoveToPairing(c.CurrentTournament, c.CurrentRound, golfer, number)) return;
            showSlotHandicap(frame, slot, row->handicap, true);
            ShowNameInSlot(lblGroupN[frame][slot], golfer);
            // Deleting the item removes it from the list.
            delete item;
            forgetPoolSelection();
            showAverage(frame, true);
            return;
        }
        QLabel* name = lblGroupN[source.frame][source.slot];
        if (!MoveToPairing(c.CurrentTournament, c.CurrentRound, name->text(), number)) return;
        ShowNameInSlot(lblGroupN[frame][slot], name->text());
        // Called after the new name is shown; this carries the handicap figure and clears the
        // source place.
        moveSlotHandicap(source.frame, source.slot, frame, slot);
        name->clear();
        showAverage(frame, true);
        showAverage(source.frame, true);
    });
}

// Only drags from a slot count; a drag from the pool back onto it is ignored. A pairing golfer
// goes to pairing 0 and is appended at the end of the list, out of name order until Sort Golfers.
void frmSetup::DropOnPool(const QMimeData* data)
{
    Trap(QString::fromLatin1(kTitle), [&] {
        const DragSource source = sourceOf(data);
        if (!source.valid || source.frame < 0) return;
        if (teamMode()) {
            dropOnPoolTeams(source.frame, source.slot);
            return;
        }
        const TournamentContext& c = Context();
        QLabel* name = lblGroupN[source.frame][source.slot];
        if (!MoveToPairing(c.CurrentTournament, c.CurrentRound, name->text(), 0)) return;
        lstPlayerPool->addItem(name->text());
        name->clear();
        showSlotHandicap(source.frame, source.slot, {}, true);
        showAverage(source.frame, true);
    });
}

// Runs inside DropOnSlot's Trap, so a DbError from MoveToTeam leaves the frames unchanged. An
// empty pool entry finds no golfer and stops at the lookup. The lookup before the move gives the
// team the golfer leaves, and the one after it gives his handicap as the reworked round left it.
void frmSetup::dropOnSlotTeams(int frame, int slot, int sourceFrame, int sourceSlot)
{
    const TournamentContext& c = Context();
    QListWidgetItem* item = nullptr;
    QString golfer;
    if (sourceFrame < 0) {
        item = lstPlayerPool->currentItem();
        if (!item || !item->isSelected()) return;
        golfer = item->text();
    } else {
        golfer = lblGroupN[sourceFrame][sourceSlot]->text();
    }
    // A team holds the round's golfers per team at most (a frame may show more places while
    // one of its page's teams is over-full).
    if (membersShown(frame) >= c.GolfersPerTeam) {
        Beep();
        return;
    }
    const std::optional<DroppedGolfer> row = FindRoundGolfer(c.CurrentTournament, c.CurrentRound, golfer);
    if (!row) return;
    // The team joined, read from the target frame's number label.
    const int team = RoundHalfEven(NumericValue(lblGroup[frame]->text()));
    // A golfer whose card cannot be worked out moves all the same; the box names what it lacks.
    const RoundWorkReport work = MoveToTeam(c.CurrentTournament, c.CurrentRound, golfer, team);

    // The golfer's handicap and the teams' as the round's work left them.
    const std::optional<DroppedGolfer> moved = FindRoundGolfer(c.CurrentTournament, c.CurrentRound, golfer);
    // Blank when the golfer's card could not be worked out.
    showSlotHandicap(frame, slot, moved ? moved->handicap : Figure(), true);
    ShowNameInSlot(lblGroupN[frame][slot], golfer);
    if (item) {
        delete item;
        forgetPoolSelection();
    } else {
        lblGroupN[sourceFrame][sourceSlot]->clear();
        showSlotHandicap(sourceFrame, sourceSlot, {}, true);
        // The frame left shows its team's stored handicap, reread for the team found before the
        // move; a pool source has no frame to refresh.
        showTeamHandicap(sourceFrame, row->team);
    }
    // The team's stored handicap rather than FrameAverage of the slots, because the round's work
    // keeps the team's figure.
    showTeamHandicap(frame, team);
    // Told last, after the frames show the new state.
    TellRoundWork(work, QString::fromLatin1(kTitle), QStringLiteral("The golfer is moved, but"));
}

// Looks up the golfer before moving him to team 0, to know which team's handicap to refresh. A
// golfer not found changes nothing. The name is appended at the end of the pool.
void frmSetup::dropOnPoolTeams(int sourceFrame, int sourceSlot)
{
    const TournamentContext& c = Context();
    QLabel* name = lblGroupN[sourceFrame][sourceSlot];
    const std::optional<DroppedGolfer> row = FindRoundGolfer(c.CurrentTournament, c.CurrentRound, name->text());
    if (!row) return;
    const RoundWorkReport work = MoveToTeam(c.CurrentTournament, c.CurrentRound, name->text(), 0);

    lstPlayerPool->addItem(name->text());
    name->clear();
    showSlotHandicap(sourceFrame, sourceSlot, {}, true);
    showTeamHandicap(sourceFrame, row->team);
    TellRoundWork(work, QString::fromLatin1(kTitle), QStringLiteral("The golfer is moved, but"));
}

// Blank when the stored handicap cannot be worked out or the round has no such team.
void frmSetup::showTeamHandicap(int frame, int team)
{
    const TournamentContext& c = Context();
    lblTeamHdcp[frame]->setText(handicapText(StoredTeamHandicap(c.CurrentTournament, c.CurrentRound, team)));
}

// Builds the payload from the pool viewport or from the slot that is the source; the inner break
// ends the search together with the outer loop's !data test. exec blocks until the drop or a
// cancel, and the drop handlers run within it through eventFilter.
void frmSetup::startDrag(QWidget* source)
{
    QMimeData* data = nullptr;
    if (source == lstPlayerPool->viewport()) {
        data = PoolDragData();
    } else {
        for (int k = 0; k < 4 && !data; ++k)
            for (int s = 0; s < 6; ++s)
                if (lblGroupN[k][s] == source) {
                    data = dragData("slot " + QByteArray::number(k) + ' ' + QByteArray::number(s));
                    break;
                }
    }
    if (!data) return;
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

// Return and Enter move focus like Tab and are consumed, and Escape is consumed. A press on a slot
// starts a drag at once and is consumed. For the pool, a press records whether it hit an entry,
// and a movement with a button held starts a drag only then; that movement is consumed either way.
bool frmSetup::eventFilter(QObject* watched, QEvent* e)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Escape) return true;
        // Delete and Backspace in a flight box leave the team without a flight.
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
            std::find(cmbFlight.begin(), cmbFlight.end(), watched) != cmbFlight.end())
            static_cast<DataCombo*>(watched)->setBoundText(QString());
        break;
    }
    case QEvent::FocusOut:
        // Leaving a team-name box cuts its name to 25 characters.
        for (QLineEdit* box : txtTeamName)
            if (box == watched && box->text().size() > 25) {
                box->setText(CutToLength(box->text(), 25));
                // After a cut the text is 25 characters long, so the limit becomes 25 and still
                // holds the name.
                box->setMaxLength(std::max(22, int(box->text().size())));
            }
        break;
    case QEvent::MouseButtonPress:
        if (widget == lstPlayerPool->viewport()) {
            // A press beside the entries chooses none of them; the list then does the rest.
            poolPressOnEntry_ = lstPlayerPool->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()) != nullptr;
            // Clearing here stops a later drag from taking an entry the press did not hit.
            if (!poolPressOnEntry_) forgetPoolSelection();
            break;
        }
        for (const auto& frame : lblGroupN)
            if (std::find(frame.begin(), frame.end(), widget) != frame.end()) {
                startDrag(widget);
                return true;
            }
        break;
    case QEvent::MouseMove:
        if (widget == lstPlayerPool->viewport() && static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton) {
            if (poolPressOnEntry_) startDrag(widget);
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(e);
        // Only this window's format is accepted; other drags fall through to the base handling.
        if (drag->mimeData()->hasFormat(QString::fromLatin1(kMime))) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        if (widget == lstPlayerPool->viewport()) {
            DropOnPool(drop->mimeData());
        } else {
            for (int k = 0; k < 4; ++k)
                for (int s = 0; s < 6; ++s)
                    if (lblGroupN[k][s] == widget) DropOnSlot(k, s, drop->mimeData());
        }
        // The drop is accepted even when the handler moved nothing.
        drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quillmere
