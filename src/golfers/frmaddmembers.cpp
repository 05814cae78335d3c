/*
 * Runs the bulk-add screen: a member pool and a list of golfers to add, in two MemberList widgets
 * that are each other's partner, plus a frame of defaults. A name moves from one list to the other
 * by drag and drop or by double-click, and always lands at the end. Open shows the single screen
 * held in g_addMembers, and Load fills the pool and the tee and flight lists. AddMembers passes
 * every name in the right-hand list, with the chosen defaults, to quillmere::AddMembers and then
 * empties that list. Closing by the Close button or by the window frame reopens the golfers screen
 * through backToGolfers, exactly once.
 */
#include "frmaddmembers.h"

#include "data/database.h"
#include "golfers/frmplayers.h"
#include "golfers/golferrules.h"
#include "platform/screenparts.h"
#include "platform/beep.h"
#include "platform/datacombo.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/services.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

namespace quillmere {

namespace {

// kTitle titles the messages and Trap calls of loading, dropping and adding; kCloseTitle titles
// the return to the golfers screen.
const QString kTitle = QStringLiteral("Adding Golfers");
const QString kCloseTitle = QStringLiteral("Add Golfers");

// The one screen. The screen deletes itself on close and QPointer then turns null, so the next
// Open makes a new one.
QPointer<frmAddMembers> g_addMembers;

// A fixed list with chosen selected; if chosen is not among the items, findText gives -1 and
// nothing is selected.
QComboBox* List(QWidget* parent, const QRect& place, const QStringList& items, const QString& chosen)
{
    auto* combo = new QComboBox(parent);
    combo->setGeometry(place);
    combo->addItems(items);
    combo->setCurrentIndex(combo->findText(chosen));
    return combo;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The two lists

MemberList::MemberList(QWidget* parent) : QListWidget(parent)
{
    // Drag and drop are both on, so each list can be a source and a target. dropEvent still turns
    // every accepted drop into a copy.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    ShowNamesWhole(this);
}

void MemberList::takeFromPartner()
{
    // Without a partner nothing happens; if the partner has no current item, the user hears a
    // beep.
    if (!partner) return;
    QListWidgetItem* item = partner->currentItem();
    if (!item) {
        Beep();
        return;
    }
    // takeItem removes the item from the partner and hands it over unowned. The unique_ptr deletes
    // it once its text has been added here as a new item at the end.
    const std::unique_ptr<QListWidgetItem> taken(partner->takeItem(partner->row(item)));  // the partner lets it go
    addItem(taken->text());
    // The partner's current row is cleared, so a second take at once finds nothing and beeps.
    partner->setCurrentRow(-1);
}

void MemberList::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that start in the partner are accepted, so a list cannot reorder itself and
    // cannot take names from anywhere else.
    if (event->source() == partner) event->acceptProposedAction();
    else event->ignore();
}

void MemberList::dragMoveEvent(QDragMoveEvent* event)
{
    // The move over the list is judged the same way as the enter, so a foreign drag is refused at
    // every position.
    if (event->source() == partner) event->acceptProposedAction();
    else event->ignore();
}

void MemberList::dropEvent(QDropEvent* event)
{
    // Only a name from the other list is taken, and it goes to the end.
    if (event->source() != partner) {
        event->ignore();
        return;
    }
    // takeFromPartner moves the partner's current item, and the drop position is ignored.
    Trap(kTitle, [&] { takeFromPartner(); });
    // takeFromPartner has already taken the item out of the partner, so the drop must not be
    // reported as a move.
    event->setDropAction(Qt::CopyAction);  // the partner is not to remove anything itself
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// The window

frmAddMembers* frmAddMembers::Open()
{
    // If ShowSingleScreen shows no screen, Open returns nullptr and no tee is chosen. Load runs
    // only when the screen is made.
    if (!ShowSingleScreen(g_addMembers, [] { return new frmAddMembers(); }, [](frmAddMembers* w) { w->Load(); }))
        return nullptr;
    // The third tee of the list starts as the default (the last when there are fewer).
    g_addMembers->dbcTeeColour->setFocus();
    // For an empty tee list this is -1, which chooses nothing; with two tees it is 1, the second.
    g_addMembers->dbcTeeColour->setCurrentIndex(std::min(2, g_addMembers->dbcTeeColour->count() - 1));
    return g_addMembers;
}

frmAddMembers* frmAddMembers::instance()
{
    return OpenSingleScreen(g_addMembers);
}

frmAddMembers::frmAddMembers() : QWidget(nullptr)
{
    // Deleting on close is what nulls g_addMembers.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add Members to Tournament"));
    SetHelpTopic(this, 165);  // F1 outside a box with a page of its own: the page on adding members
    setFixedSize(twips(7755), twips(6135));
    InstallHelpKey();

    Caption(this, QStringLiteral("Member Pool"), TwipRect(120, 60, 3615, 240));
    lstMembers = new MemberList(this);
    lstMembers->setGeometry(TwipRect(120, 300, 3615, 2835));
    Caption(this, QStringLiteral("Members to be added to the tournament"), TwipRect(3975, 60, 3660, 240));
    lstGolfers = new MemberList(this);
    lstGolfers->setGeometry(TwipRect(3975, 300, 3660, 2835));
    // Both partners must be set before any drag or double-click, because takeFromPartner and the
    // drag events work only through them.
    lstMembers->partner = lstGolfers;
    lstGolfers->partner = lstMembers;
    Caption(this, QStringLiteral("Drag and Drop golfers from one list to the other"), TwipRect(120, 3180, 7515, 240),
            Qt::AlignHCenter);

    auto* frame = new QGroupBox(QStringLiteral("Default Settings"), this);
    frame->setGeometry(TwipRect(120, 3480, 5175, 2160));
    Caption(frame, QStringLiteral("Tee Color:"), TwipRect(120, 240, 2040, 240));
    dbcTeeColour = new DataCombo(frame);
    dbcTeeColour->setGeometry(TwipRect(120, 480, 2040, 315));  // a tee's name of 10 of the widest characters whole
    Caption(frame, QStringLiteral("Mens/Ladies"), TwipRect(2280, 240, 930, 240));
    cmbMensLadies = List(frame, TwipRect(2280, 480, 930, 315), {QStringLiteral("Mens"), QStringLiteral("Ladies")},
                         QStringLiteral("Mens"));
    Caption(frame, QStringLiteral("Handicap Method:"), TwipRect(3315, 240, 1380, 240));
    cmbHandicap = List(frame, TwipRect(3315, 480, 1380, 315),
                       {QStringLiteral("None"), QStringLiteral("Established"), QStringLiteral("Worst Holes"),
                        QStringLiteral("Peoria")},
                       QStringLiteral("Established"));
    Caption(frame, QStringLiteral("Skins"), TwipRect(120, 840, 1290, 240));
    cmbSkins = List(frame, TwipRect(120, 1080, 1290, 315),
                    {QStringLiteral("None"), QStringLiteral("Gross"), QStringLiteral("Net"), QStringLiteral("Gross+Net")},
                    QStringLiteral("Gross+Net"));
    lblFlight = Caption(frame, QStringLiteral("Flight"), TwipRect(120, 1560, 600, 315));
    dbcFlight = new DataCombo(frame);
    dbcFlight->setGeometry(TwipRect(735, 1560, 3600, 315));  // a flight name of 20 of the widest characters whole

    cmdAddMembers = new QPushButton(QStringLiteral("&Add Members to Tournament"), this);
    cmdAddMembers->setGeometry(TwipRect(5400, 3585, 2235, 420));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setGeometry(TwipRect(5400, 4110, 2235, 420));
    Caption(this, QStringLiteral("F1 = HELP"), TwipRect(120, 5760, 1500, 240));

    // A double-click on the pool moves the current name to the golfers list, and one on the
    // golfers list moves it back.
    connect(lstMembers, &QListWidget::itemDoubleClicked, this, [this] {
        Trap(QStringLiteral("Add golfers"), [&] { moveCurrent(lstMembers); });
    });
    connect(lstGolfers, &QListWidget::itemDoubleClicked, this, [this] {
        Trap(kCloseTitle, [&] { moveCurrent(lstGolfers); });
    });
    connect(cmdAddMembers, &QPushButton::clicked, this, &frmAddMembers::AddMembers);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddMembers::Close);
}

frmAddMembers::~frmAddMembers() = default;

void frmAddMembers::moveCurrent(MemberList* from)
{
    // A list with no current item does nothing here, so the partner's beep is not heard; otherwise
    // the other list takes this list's current item.
    if (!from->currentItem()) return;
    from->partner->takeFromPartner();
}

void frmAddMembers::Load()
{
    Trap(kTitle, [&] {
        const TournamentContext& ctx = Context();
        // The window is centred across the screen and placed a third of the way down it. For
        // example, a 1920x1080 screen and a window 600 by 400 give x 660 and y 226. With no
        // screen, or an invalid geometry, it stays at 0,0.
        move(0, 0);
        const QRect area = screen() ? screen()->geometry() : QRect();
        if (area.isValid())
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 3);
        // The pool holds the active members who are not yet players in the current tournament,
        // sorted by name.
        QSqlQuery pool = Database::exec(
            QStringLiteral("SELECT GolfersName FROM tblMember WHERE Inactive = 0 AND GolfersName NOT IN "
                           "(SELECT GolfersName FROM tblPlayer WHERE TournamentName = ?) ORDER BY GolfersName"),
            {ctx.CurrentTournament});
        while (pool.next()) lstMembers->addItem(pool.value(0).toString());
        // A flight is chosen here only when TypeOfFlights is 3. Otherwise the flight box stays
        // hidden, is given no rows, and AddMembers passes no flight.
        const bool flights = ctx.TypeOfFlights == 3;
        if (flights)
            dbcFlight->setRowSource(QStringLiteral("SELECT FlightName FROM tblFlights WHERE FlightType = 3 AND TournamentName = ?"),
                                    {ctx.CurrentTournament}, QStringLiteral("FlightName"), QStringLiteral("FlightName"));
        lblFlight->setVisible(flights);
        dbcFlight->setVisible(flights);
        dbcFlight->setCurrentIndex(-1);
        // Tees of the current course that have a colour, ordered One, Two, Three and then the
        // rest. The colour is shown, and TeeNumber is the bound value that AddMembers reads
        // through boundText.
        dbcTeeColour->setRowSource(
            QStringLiteral("SELECT TeeNumber, TeeColour FROM tblTeeColour WHERE CourseName = ? AND TeeColour <> '' "
                           "ORDER BY CASE TeeNumber WHEN 'One' THEN 1 WHEN 'Two' THEN 2 WHEN 'Three' THEN 3 ELSE 4 END"),
            {ctx.CurrentCourse}, QStringLiteral("TeeColour"), QStringLiteral("TeeNumber"));
    });
}

void frmAddMembers::AddMembers()
{
    Hourglass hourglass;
    Trap(kTitle, [&] {
        QStringList names;
        for (int i = 0; i < lstGolfers->count(); ++i) names << lstGolfers->item(i)->text();
        // With no names to add the button does nothing, and the tee is not checked.
        if (names.isEmpty()) return;
        if (dbcTeeColour->count() == 0 || dbcTeeColour->currentIndex() < 0) {
            // The busy pointer is put back before each message box, so the box is not shown under
            // an hourglass.
            RestorePointer();
            MsgBox(dbcTeeColour->count() == 0 ? QStringLiteral("The course of this tournament has no tee in use.")
                                              : QStringLiteral("Choose the tee color of the golfers first."),
                   Msg::Information, kTitle);
            return;
        }
        BulkAddDefaults defaults;
        defaults.teeNumber = dbcTeeColour->boundText();
        defaults.mensLadies = cmbMensLadies->currentText();
        defaults.handicapMethod = cmbHandicap->currentText();
        defaults.skins = cmbSkins->currentText();
        if (dbcFlight->isVisible()) defaults.flight = dbcFlight->boundText();
        const BulkAddResult result = quillmere::AddMembers(names, defaults, Context());
        // The list is emptied after the add whatever the result, and names that were not added are
        // not put back in the pool list.
        lstGolfers->clear();
        // One box: who was not added, and what of the rounds could not be worked out.
        QStringList told;
        // Both parts go into one box, and no box appears when there is nothing to tell.
        if (result.notAdded > 0) told << BulkAddMessage(result);
        if (!result.roundWork.isEmpty()) told << result.roundWork;
        if (!told.isEmpty()) {
            RestorePointer();
            MsgBox(told.join(QStringLiteral("\n\r")), Msg::Information, kTitle);
        }
    });
}

void frmAddMembers::backToGolfers()
{
    Hourglass hourglass;
    Trap(kCloseTitle, [&] {
        // The golfers screen is given back the team tag that its lblTeam shows, and its team
        // members are shown again.
        frmPlayers* players = frmPlayers::Open();  // loaded afresh, its member list with it
        if (!players) return;
        players->setTeamTag(players->lblTeam->text());
        players->ShowTeamMembers();
    });
}

void frmAddMembers::Close()
{
    backToGolfers();
    // The flag tells closeEvent that backToGolfers has already run, so close() does not open the
    // golfers screen a second time.
    closingByCode_ = true;
    close();
}

void frmAddMembers::closeEvent(QCloseEvent* event)
{
    // A close from the window frame arrives without the flag and goes back to the golfers screen.
    // The close is never refused.
    if (!closingByCode_) backToGolfers();
    event->accept();
}

}  // namespace quillmere
