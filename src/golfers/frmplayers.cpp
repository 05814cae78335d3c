/*
 * Shows the golfers entered in the current tournament. datPlayer holds each golfer's tblPlayer row
 * and datRounds holds that golfer's tblRoundScores row for the round shown, and the screen lets
 * the user browse, find, add, save and delete them one at a time. Open makes the single screen and
 * runs Load; Activate then moves to the first golfer, or starts an add when there are none. Save
 * runs FormCheck and the pairing-room checks, then writeGolfer, which writes both rows and works
 * the rounds out again in one transaction. The commands share AddingGolfer, PairingChanged,
 * GolferCount, nameTag_ and the pairing tag kept on lblTeam. While the find panel is up, most
 * commands are disabled until Select or CancelFind.
 */
#include "frmplayers.h"

#include "data/database.h"
#include "data/figure.h"
#include "data/recordset.h"
#include "golfers/frmaddmembers.h"
#include "golfers/golferrules.h"
#include "golfers/handicap.h"
#include "platform/entrybox.h"
#include "platform/screenparts.h"
#include "platform/beep.h"
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/listcombo.h"
#include "platform/placement.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/mainwindowlink.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>

namespace quillmere {

namespace {

const QString kTitle = QStringLiteral("Golfers");
const QString kAdding = QStringLiteral("Adding Golfers");
// The column both name boxes are bound to and the column every FindFirst searches, so a golfer is
// always found by the name stored in tblPlayer.
const QString kName = QStringLiteral("GolfersName");
const QString kEstablished = QStringLiteral("Established");
// Name of a dynamic property on lblTeam that holds the pairing as it was last loaded; Save
// compares the shown pairing with it to tell whether the pairing was changed.
const char* const kTag = "tag";
// Limits the text box through setMaxLength; the editable combo has no such limit, so wire cuts its
// text to this length when the combo is left.
constexpr int kNameLength = 22;

// A QPointer becomes null by itself when the screen is deleted, and the screen is deleted on close
// (WA_DeleteOnClose), so a closed screen is never handed out again.
QPointer<frmPlayers> g_players;

// A boxed, bold, centred label for a number that only the spinners change (the pairing and the
// round).
QLabel* NumberLabel(QWidget* parent, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The list starts with no current item, so the box stays blank until a bound value or the user's
// choice fills it.
ListCombo* List(QWidget* parent, const QRect& place, const QStringList& items)
{
    auto* combo = new ListCombo(parent);
    combo->setGeometry(place);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

// Reads a number as the labels show it, such as " 3" for pairing 3, and returns it as an int for
// comparisons and queries.
int WholeNumber(const QString& text)
{
    return RoundHalfEven(NumericValue(text));
}

// What the golfer's boxes hold, kept across a save that was undone so that nothing typed is lost.
struct Entry {
    // The fields follow the order in which takeEntry in Save fills them through an aggregate
    // initialiser, so a field added here must go in the same place there.
    QString name, hdcp, method, sex, flight, details, tee, skins, pairing;
    bool cart = false, paid = false;
};

}  // namespace

frmPlayers* frmPlayers::Open()
{
    // Taken before ShowSingleScreen, because after that call the screen exists either way; only a
    // newly made screen is activated, so a screen that was already open keeps the golfer it shows.
    const bool fresh = !OpenSingleScreen(g_players);
    frmPlayers* w = ShowSingleScreen(g_players, [] { return new frmPlayers(); }, [](frmPlayers* p) { p->Load(); });
    if (w && fresh) w->Activate();
    return g_players;
}

frmPlayers* frmPlayers::instance()
{
    // Null when no golfer screen is open.
    return OpenSingleScreen(g_players);
}

frmPlayers::frmPlayers() : RecordScreen(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Golfers"));
    SetHelpTopic(this, 160);  // F1 outside a box with a page of its own: the page on golfers
    // Sizes are given in twips and converted; the window cannot be resized, so the fixed geometry
    // of every child holds.
    setFixedSize(twips(10320), twips(5580));
    setSaveChangesTitle(kTitle);
    InstallHelpKey();
    build();
    wire();
    setStateButtons(cmdAdd, cmdDelete, cmdFind, cmdPrevious, cmdNext, cmdSave, cmdCancel);
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancelFind);
    ButtonReset();
}

frmPlayers::~frmPlayers() = default;

// Every widget is placed at a fixed twip rectangle; the find panel and the picture share one area
// and are swapped by Find and endFind.
void frmPlayers::build()
{
    framGolfer = new QGroupBox(this);
    framGolfer->setGeometry(TwipRect(120, 0, 6855, 4455));
    Caption(framGolfer, QStringLiteral("Golfer Name"), TwipRect(120, 180, 1500, 240));
    txtGolferName = new QLineEdit(framGolfer);
    // A name of 22 of the widest characters shows whole.
    txtGolferName->setGeometry(TwipRect(120, 420, 3600, 315));
    txtGolferName->setMaxLength(kNameLength);
    // Sits exactly over txtGolferName. showNameBox shows only one of the two: this combo while a
    // golfer is added, so that a member can be picked, and the plain box otherwise.
    dbcGolferName = new QComboBox(framGolfer);
    dbcGolferName->setGeometry(TwipRect(120, 420, 3600, 315));
    dbcGolferName->setEditable(true);
    // A typed name is not added to the member list; the list is refilled only from the database by
    // FillMemberList.
    dbcGolferName->setInsertPolicy(QComboBox::NoInsert);
    dbcGolferName->hide();
    lblIndex = Caption(framGolfer, QStringLiteral("Handicap"), TwipRect(3840, 180, 1000, 240));
    txtGolfer_Hdcp = new QLineEdit(framGolfer);
    txtGolfer_Hdcp->setGeometry(TwipRect(3840, 420, 855, 315));
    // Five characters hold a figure such as "15.0".
    txtGolfer_Hdcp->setMaxLength(5);
    txtGolfer_Hdcp->setAlignment(Qt::AlignCenter);

    Caption(framGolfer, QStringLiteral("Handicap Method"), TwipRect(120, 840, 1695, 240));
    // Left empty here; Load fills the method and sex lists once, and the skins list below has its
    // items fixed at once.
    cmbHandicap = List(framGolfer, TwipRect(120, 1080, 1695, 315), {});
    Caption(framGolfer, QStringLiteral("Mens/Ladies"), TwipRect(1935, 840, 1095, 240));
    cmbMensLadies = List(framGolfer, TwipRect(1935, 1080, 1095, 315), {});
    lblFlight = Caption(framGolfer, QStringLiteral("Flight"), TwipRect(3135, 840, 1500, 240));
    dbcFlight = new DataCombo(framGolfer);
    // Wide enough for a flight name of 20 of the widest characters whole.
    dbcFlight->setGeometry(TwipRect(3135, 1080, 3600, 315));

    Caption(framGolfer, QStringLiteral("Tee Color"), TwipRect(120, 1500, 2040, 240));
    dbcTeeColour = new DataCombo(framGolfer);
    // Wide enough for a tee's name of 10 of the widest characters whole.
    dbcTeeColour->setGeometry(TwipRect(120, 1740, 2040, 315));
    Caption(framGolfer, QStringLiteral("Skins Entered"), TwipRect(2280, 1500, 1215, 240));
    cmbSkins = List(framGolfer, TwipRect(2280, 1740, 1320, 315),
                    {QStringLiteral("None"), QStringLiteral("Gross"), QStringLiteral("Net"), QStringLiteral("Gross+Net")});
    chkCart = new QCheckBox(QStringLiteral("Cart Required"), framGolfer);
    chkCart->setGeometry(TwipRect(3720, 1560, 2040, 285));
    chkPaid = new QCheckBox(QStringLiteral("Paid"), framGolfer);
    chkPaid->setGeometry(TwipRect(3720, 1860, 2040, 285));

    Caption(framGolfer, QStringLiteral("Details"), TwipRect(120, 2160, 1500, 240));
    txtAmtPaidDetail = new QLineEdit(framGolfer);
    txtAmtPaidDetail->setGeometry(TwipRect(120, 2400, 3030, 315));
    txtAmtPaidDetail->setMaxLength(40);

    Caption(framGolfer, QStringLiteral("Pairing"), TwipRect(120, 2880, 900, 240));
    // Holds the pairing number bound to the Foursome column; the user changes it only through
    // spnGroup, which goes through PairingSpin.
    lblTeam = NumberLabel(framGolfer, TwipRect(120, 3120, 600, 375));
    spnGroup = new UpDown(framGolfer);
    spnGroup->setGeometry(TwipRect(735, 3120, 255, 375));
    Caption(framGolfer, QStringLiteral("Round #"), TwipRect(1275, 2880, 900, 240));
    // Shows the current round, which only RoundSpin and Add change, each after loading that
    // round's settings.
    lblRound = NumberLabel(framGolfer, TwipRect(1275, 3120, 600, 375));
    spnRound = new UpDown(framGolfer);
    spnRound->setGeometry(TwipRect(1890, 3120, 255, 375));

    // Tall enough for four names of two lines each.
    Caption(framGolfer, QStringLiteral("Golfers In Pairing"), TwipRect(3375, 2160, 3360, 240));
    lstTeamMates = new QListWidget(framGolfer);
    lstTeamMates->setGeometry(TwipRect(3375, 2400, 3360, 1935));
    lstTeamMates->setFocusPolicy(Qt::NoFocus);
    ShowNamesWhole(lstTeamMates);

    PicGolfers = new QLabel(this);
    PicGolfers->setGeometry(TwipRect(7095, 90, 3105, 2400));
    PicGolfers->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PicGolfers->setAlignment(Qt::AlignCenter);
    // The find panel covers the same rectangle as the picture and starts hidden; its list, Select
    // and Cancel buttons are kept as members for Find, Select and CancelFind.
    const FindPanel find = MakeFindPanel(this, QStringLiteral("Select Member"), TwipRect(7095, 0, 3105, 4455), twips(1785));
    frmSelect = find.frame;
    lstSelect = find.list;
    cmdSelect = find.select;
    cmdCancelFind = find.cancel;

    struct ButtonPlace {
        QPushButton** button;
        const char* caption;
        int width;
    };
    const ButtonPlace buttons[8] = {{&cmdPrevious, "&Previous", 930}, {&cmdNext, "&Next", 930},
                             {&cmdAdd, "&Add", 930},           {&cmdAddFromMembers, "Add From &Member List", 1860},
                             {&cmdSave, "&Save", 930},         {&cmdDelete, "&Delete", 930},
                             {&cmdFind, "&Find", 930},         {&cmdCancel, "&Close", 930}};
    // Buttons are laid out left to right with a 60-twip gap: Previous at 105, Next at 1095 (105 +
    // 930 + 60), Add at 2085, the member-list button at 3075, and then, after its 1860 width, Save
    // at 4995, Delete at 5985, Find at 6975 and Close at 7965.
    int left = 105;
    for (const ButtonPlace& b : buttons) {
        *b.button = new QPushButton(QString::fromLatin1(b.caption), this);
        (*b.button)->setGeometry(TwipRect(left, 4605, b.width, 345));
        left += b.width + 60;
    }
    lblHelp = Caption(this, QStringLiteral("F1 = HELP"), TwipRect(120, 5160, 1500, 240));

    // Both name boxes are in the chain because only one of them is visible at a time, and tabbing
    // passes over a hidden widget.
    const QList<QWidget*> order{txtGolferName, dbcGolferName, txtGolfer_Hdcp, cmbHandicap, cmbMensLadies, dbcFlight,
                                dbcTeeColour,  cmbSkins,      chkCart,        chkPaid,     txtAmtPaidDetail,
                                cmdPrevious,   cmdNext,       cmdAdd,         cmdAddFromMembers, cmdSave,
                                cmdDelete,     cmdFind,       cmdCancel,      lstSelect,   cmdSelect, cmdCancelFind};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));

    datPlayer = new DataControl(this);
    // Rows are written back to tblPlayer and identified by tournament and golfer name; both name
    // boxes are bound to the same column, so whichever one is visible supplies the name.
    datPlayer->setWriteTarget(QStringLiteral("tblPlayer"), {QStringLiteral("TournamentName"), QStringLiteral("GolfersName")});
    datPlayer->bind(txtGolferName, kName);
    datPlayer->bind(dbcGolferName, kName);
    // The handicap or index with one decimal, as the box shows it once left ("15.0").
    datPlayer->bind(txtGolfer_Hdcp, QStringLiteral("Handicap"), [](const QVariant& value) {
        const IndexFigure index = IndexFigureOf(value);
        return index ? IndexFormat(*index) : QString();
    });
    datPlayer->bind(cmbHandicap, QStringLiteral("HandicapMethod"));
    datPlayer->bind(cmbMensLadies, QStringLiteral("MensLadies"));
    datPlayer->bind(dbcFlight, QStringLiteral("UserDefinedFlight"));
    datPlayer->bind(chkCart, QStringLiteral("CartRequired"));
    datPlayer->bind(chkPaid, QStringLiteral("Paid"));
    datPlayer->bind(txtAmtPaidDetail, QStringLiteral("Details"));
    datRounds = new DataControl(this);
    // Round rows are identified by round number as well, so datRounds must stand on the single row
    // of the round shown before one is written.
    datRounds->setWriteTarget(QStringLiteral("tblRoundScores"), {QStringLiteral("TournamentName"),
                                                              QStringLiteral("GolfersName"), QStringLiteral("RoundNumber")});
    datRounds->bind(dbcTeeColour, QStringLiteral("TeeColour"));
    datRounds->bind(cmbSkins, QStringLiteral("Skins"));
    datRounds->bind(lblTeam, QStringLiteral("Foursome"));
    // Both controls are registered with the record screen, so its handling of saves and cancels
    // covers the round boxes as well as the golfer's.
    addDataControl(datPlayer);
    addDataControl(datRounds);
    // A pairing is shown as numbers are: with a leading blank.
    connect(datRounds, &DataControl::Reposition, this, [this] {
        if (!lblTeam->text().isEmpty()) lblTeam->setText(NumberText(static_cast<long long>(WholeNumber(lblTeam->text()))));
    });
}

void frmPlayers::wire()
{
    MakeNameBox(txtGolferName);
    MakeNameBox(dbcGolferName->lineEdit());
    // Only the combo's text needs cutting; the plain box already refuses a 23rd character.
    WhenLeft(dbcGolferName, [this] {
        if (dbcGolferName->currentText().size() > kNameLength)
            dbcGolferName->setEditText(CutToLength(dbcGolferName->currentText(), kNameLength));
    });
    // Picking a member from the list fills the handicap box from that member's index in tblMember
    // (see MemberPicked).
    connect(dbcGolferName, &QComboBox::activated, this, &frmPlayers::MemberPicked);

    MakeNumericBox(txtGolfer_Hdcp, true, false, true);
    SelectAllOnFocus(txtGolfer_Hdcp);
    // The formatted text is written back only when it differs from what was typed, so a box left
    // unchanged is not set again.
    WhenLeft(txtGolfer_Hdcp, [this] {
        const QString shown = HandicapBoxText(txtGolfer_Hdcp->text());
        if (shown != txtGolfer_Hdcp->text()) txtGolfer_Hdcp->setText(shown);
    });

    // Opening a list starts an edit through startEdit, so it does nothing while a golfer is being
    // added or the find panel is up.
    for (ListCombo* list : {cmbHandicap, cmbMensLadies, cmbSkins})
        connect(list, &ListCombo::listOpened, this, &frmPlayers::startEdit);
    connect(cmbHandicap, &QComboBox::activated, this, &frmPlayers::ShowIndex);
    for (DataCombo* combo : {dbcTeeColour, dbcFlight})
        connect(combo, &DataCombo::areaClicked, this, &frmPlayers::startEdit);
    // A press puts the screen into editing at once, without the checks startEdit makes.
    for (QCheckBox* box : {chkCart, chkPaid}) connect(box, &QCheckBox::pressed, this, &frmPlayers::DataHasChanged);

    connect(spnGroup, &UpDown::UpClick, this, [this] { PairingSpin(true); });
    connect(spnGroup, &UpDown::DownClick, this, [this] { PairingSpin(false); });
    connect(spnRound, &UpDown::UpClick, this, [this] { RoundSpin(true); });
    connect(spnRound, &UpDown::DownClick, this, [this] { RoundSpin(false); });

    connect(cmdPrevious, &QPushButton::clicked, this, [this] { step(false); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { step(true); });
    // Add has no Trap of its own, unlike the other commands, so the click wraps it here; Activate
    // and Delete call it from inside their own Trap.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Trap(kTitle, [&] { Add(); }); });
    connect(cmdAddFromMembers, &QPushButton::clicked, this, &frmPlayers::AddFromMembers);
    connect(cmdSave, &QPushButton::clicked, this, &frmPlayers::Save);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPlayers::Delete);
    connect(cmdFind, &QPushButton::clicked, this, &frmPlayers::Find);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPlayers::CloseOrCancel);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPlayers::Select);
    connect(lstSelect, &QListWidget::itemDoubleClicked, this, &frmPlayers::Select);
    connect(cmdCancelFind, &QPushButton::clicked, this, &frmPlayers::CancelFind);
}

// ---------------------------------------------------------------------------------------------
// States and the public operations

void frmPlayers::setEditing(bool editing)
{
    // While editing, the member-list button and the round spinner are disabled, so an unsaved edit
    // cannot be dropped by leaving or carried over to another round's row.
    RecordScreen::setEditing(editing);
    cmdAddFromMembers->setEnabled(!editing);
    spnRound->setEnabled(!editing);
}

void frmPlayers::ButtonReset()
{
    setEditing(false);
}

void frmPlayers::DataHasChanged()
{
    setEditing(true);
}

void frmPlayers::startEdit()
{
    // Starts editing only when no add is running (an add is already editing) and the find panel is
    // hidden.
    if (!suppressEditStart()) DataHasChanged();
}

bool frmPlayers::suppressEditStart() const
{
    return AddingGolfer || !frmSelect->isHidden();
}

QString frmPlayers::teamTag() const
{
    // The pairing as loaded: SetPlayerRounds sets it after every load of a round row and Delete
    // after every delete. Add gives it to a new golfer when it is above 0, so golfers can be added
    // one after another into the same pairing.
    return lblTeam->property(kTag).toString();
}

void frmPlayers::setTeamTag(const QString& tag)
{
    lblTeam->setProperty(kTag, tag);
}

int frmPlayers::pairingShown() const
{
    // A blank label counts as no pairing, the same as 0, in every caller's test of pairing > 0.
    return WholeNumber(lblTeam->text());
}

bool frmPlayers::roundRowShown() const
{
    // False for a golfer with no row in the round shown: then the tee, skins and pairing boxes
    // have no row behind them, and Save and FormCheck leave that round alone.
    const Recordset* rounds = datRounds->recordset();
    return AddingGolfer || (rounds && rounds->AbsolutePosition() >= 0);
}

QString frmPlayers::storedName() const
{
    // Reads the name from the row, not the box, so a golfer whose name was retyped is still found
    // by the stored name. It throws rather than return an empty name when there is no current row.
    Recordset* rs = datPlayer->recordset();
    if (!rs || rs->AbsolutePosition() < 0) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    return rs->value(kName).toString();
}

void frmPlayers::EnableNextPrevious()
{
    Trap(kTitle, [&] {
        // With GolferCount 5, position 0 disables Previous and position 4 disables Next; every
        // other position enables both.
        const int position = datPlayer->AbsolutePosition();
        cmdPrevious->setEnabled(position >= 1);
        cmdNext->setEnabled(position != GolferCount - 1);
    });
}

// Offers the active members not yet entered in this tournament, in name order; it is refilled
// after each save and delete so that the list keeps up with the golfers entered.
void frmPlayers::FillMemberList()
{
    Trap(kAdding, [&] {
        // The text typed so far is kept over the clear and put back, so a refill during an add
        // does not lose a half-typed name.
        const QString typed = dbcGolferName->currentText();
        dbcGolferName->clear();
        QSqlQuery members = Database::exec(
            QStringLiteral("SELECT GolfersName FROM tblMember WHERE Inactive = 0 AND GolfersName NOT IN "
                           "(SELECT GolfersName FROM tblPlayer WHERE TournamentName = ?) ORDER BY GolfersName"),
            {Context().CurrentTournament});
        QStringList names;
        while (members.next()) names << members.value(0).toString();
        dbcGolferName->addItems(names);
        dbcGolferName->setCurrentIndex(-1);
        dbcGolferName->setEditText(typed);
    });
}

// Runs the checks in order and stops at the first that fails. Save goes ahead only when Trap
// completes and no check failed, so an error raised during a check also stops the save.
bool frmPlayers::FormCheck()
{
    bool result = true;
    const bool ran = Trap(kTitle, [&] {
        // Checks the name box that is showing: the combo while adding, the plain box otherwise.
        QWidget* box = dbcGolferName->isVisible() ? static_cast<QWidget*>(dbcGolferName) : txtGolferName;
        const QString name =
            (dbcGolferName->isVisible() ? dbcGolferName->currentText() : txtGolferName->text()).trimmed();
        if (name.isEmpty()) {
            MsgBox(QStringLiteral("Golfer name must be entered"), Msg::Exclamation, kAdding);
            // The screen stays in editing, so the golfer's entry can be finished rather than lost.
            DataHasChanged();
            result = false;
            box->setFocus();
            return;
        }
        // The duplicate check is made only for a new golfer; a renamed golfer that clashes is left
        // for the database's key to refuse, which Save reports.
        if (AddingGolfer &&
            Database::scalar(QStringLiteral("SELECT GolfersName FROM tblPlayer WHERE TournamentName = ? AND GolfersName = ?"),
                             {Context().CurrentTournament, name})
                .isValid()) {
            result = false;
            MsgBox(QStringLiteral("This Golfer has already been added to the tournament"), Msg::Exclamation, kAdding);
            box->setFocus();
            return;
        }
        // A new golfer's handicaps are worked out from the tee played: nothing is saved without one.
        if (AddingGolfer && dbcTeeColour->boundText().trimmed().isEmpty()) {
            result = false;
            MsgBox(QStringLiteral("A tee must be chosen for the golfer."), Msg::Exclamation, kAdding);
            dbcTeeColour->setFocus();
            return;
        }
        // Under the slope method the golfer's card of the round shown is worked out from its tee:
        // the save of a golfer without one is refused, and only that golfer's.
        if (!AddingGolfer && roundRowShown() && dbcTeeColour->boundText().trimmed().isEmpty() &&
            SavedTournamentContext(Context().CurrentTournament).SlopeMethod) {
            result = false;
            MsgBox(QStringLiteral("%1 has no tee for round %2. Choose one in the Tee Color box, then save again.")
                       .arg(name)
                       .arg(Context().CurrentRound),
                   Msg::Exclamation, kTitle);
            dbcTeeColour->setFocus();
        }
    });
    return ran && result;
}

// Narrows datRounds to the one row of the current round for the name in the box, then takes the
// team tag after Refresh, so the tag holds the pairing as the row gave it.
void frmPlayers::SetPlayerRounds()
{
    Trap(kTitle, [&] {
        const TournamentContext& ctx = Context();
        datRounds->setRecordSource(
            QStringLiteral("SELECT TournamentName, GolfersName, Skins, TeeColour, Foursome, Team, RoundNumber, CartNumber "
                           "FROM tblRoundScores WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?"),
            {ctx.CurrentTournament, int(ctx.CurrentRound), txtGolferName->text()});
        datRounds->Refresh();
        setTeamTag(lblTeam->text());
    });
}

void frmPlayers::ShowIndex()
{
    // The handicap box and its label are shown only under the established method; with any other
    // method, or none chosen, both are hidden.
    const bool shown = cmbHandicap->currentText() == kEstablished;
    txtGolfer_Hdcp->setVisible(shown);
    lblIndex->setVisible(shown);
}

// Lists every golfer whose row in the current round has the pairing shown, the golfer on screen
// included once saved there; pairing 0 or a blank label leaves the list empty.
void frmPlayers::ShowTeamMembers()
{
    Trap(kTitle, [&] {
        lstTeamMates->clear();
        const int pairing = pairingShown();
        if (pairing <= 0) return;
        QSqlQuery names = Database::exec(QStringLiteral("SELECT GolfersName FROM tblRoundScores WHERE TournamentName = ? "
                                                        "AND Foursome = ? AND RoundNumber = ?"),
                                         {Context().CurrentTournament, pairing, int(Context().CurrentRound)});
        while (names.next()) lstTeamMates->addItem(names.value(0).toString());
    });
}

// ---------------------------------------------------------------------------------------------
// Load, activation and the way out

void frmPlayers::pointTeeList()
{
    // Only tees with a colour are offered; tees numbered One, Two and Three come first in that
    // order, and all others share the last place.
    dbcTeeColour->setRowSource(
        QStringLiteral("SELECT TeeNumber, TeeColour FROM tblTeeColour WHERE CourseName = ? AND TeeColour <> '' "
                       "ORDER BY CASE TeeNumber WHEN 'One' THEN 1 WHEN 'Two' THEN 2 WHEN 'Three' THEN 3 ELSE 4 END"),
        {Context().CurrentCourse}, QStringLiteral("TeeColour"), QStringLiteral("TeeNumber"));
}

// One-time setup: the method and sex lists are appended to, so a second run would show each item
// twice.
void frmPlayers::Load()
{
    Trap(kTitle, [&] {
        const TournamentContext& ctx = Context();
        CentreWindow(this, 0);
        // A missing picture leaves the label blank; one that exists is scaled to keep its
        // proportions and stay 4 pixels inside the sunken frame.
        const QPixmap picture(ctx.AppFolder + QStringLiteral("pictures/golfers.png"));
        if (!picture.isNull())
            PicGolfers->setPixmap(picture.scaled(PicGolfers->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
        cmbHandicap->addItems({QStringLiteral("None"), kEstablished, QStringLiteral("Worst Holes"), QStringLiteral("Peoria")});
        cmbHandicap->setCurrentIndex(-1);
        cmbMensLadies->addItems({QStringLiteral("Mens"), QStringLiteral("Ladies")});
        cmbMensLadies->setCurrentIndex(-1);
        lblIndex->setText(ctx.SlopeMethod ? QStringLiteral("Index") : QStringLiteral("Handicap"));
        // Flights are shown only for flights of type 3, and the flight list offers only this
        // tournament's type-3 flights.
        const bool flights = ctx.TypeOfFlights == 3;
        lblFlight->setVisible(flights);
        dbcFlight->setVisible(flights);
        pointTeeList();
        FillMemberList();
        dbcFlight->setRowSource(QStringLiteral("SELECT FlightName FROM tblFlights WHERE FlightType = 3 AND TournamentName = ?"),
                                {ctx.CurrentTournament}, QStringLiteral("FlightName"), QStringLiteral("FlightName"));
        datPlayer->setRecordSource(
            QStringLiteral("SELECT * FROM tblPlayer WHERE TournamentName = ? ORDER BY GolfersName"), {ctx.CurrentTournament});
        datPlayer->Refresh();
        // datRounds first covers all of the tournament's round rows; Activate narrows it through
        // SetPlayerRounds once a golfer is current.
        datRounds->setRecordSource(
            QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ? ORDER BY GolfersName"), {ctx.CurrentTournament});
        datRounds->Refresh();
        AddingGolfer = false;
        ShowIndex();
        lblRound->setText(NumberText(static_cast<long long>(ctx.CurrentRound)));
    });
}

void frmPlayers::Activate()
{
    Trap(kTitle, [&] {
        // A tournament with no golfers opens straight into an add. The nameTag_ marker tells Add
        // not to keep the empty box as the name to return to, and the member-list button is
        // enabled again after Add's DataHasChanged has disabled it, so the tournament can be
        // filled from the member list.
        if (datPlayer->RecordCount() == 0) {
            nameTag_ = QString::fromLatin1(kNoGolfers);
            AddingGolfer = true;
            GolferCount = 0;
            Add();
            cmdAddFromMembers->setEnabled(true);
            return;
        }
        showNameBox(false);
        // The count is taken once here and then kept up by Save and Delete, and EnableNextPrevious
        // relies on it.
        GolferCount = datPlayer->RecordCount();
        datPlayer->MoveFirst();
        SetPlayerRounds();
        ShowIndex();
        EnableNextPrevious();
    });
}

bool frmPlayers::canClose()
{
    // A close started by the code skips the base class's check on unsaved changes.
    if (closingByCode()) return true;
    if (!RecordScreen::canClose()) return false;  // "You Must Save Changes."
    ReturnToMainWindow();
    return true;
}

void frmPlayers::unloadWindow()
{
    // closeByCode makes canClose return true at once, so the main window is shown again here and
    // not there.
    ReturnToMainWindow();
    closeByCode();
}

// Returning true drops the key; false lets it go on to the focused control.
bool frmPlayers::keyPreview(QKeyEvent* event)
{
    const int key = event->key();
    QWidget* focus = QApplication::focusWidget();
    // Escape goes on to the control, except while the find panel takes it for its Cancel.
    if (key == Qt::Key_Escape && frmSelect->isHidden()) return false;
    // Delete and Backspace empty the flight: the golfer then has none.
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && focus == dbcFlight) {
        // Delete always starts editing; Backspace goes through startEdit. Either way the bound
        // flight is emptied.
        if (key == Qt::Key_Delete) DataHasChanged();
        else startEdit();
        dbcFlight->setBoundText(QString());
        return true;
    }
    const bool swallowed = RecordScreen::keyPreview(event);
    // The lists take their values from the list only: typed characters are dropped.
    const bool typed = !event->text().isEmpty() && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
                       key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape;
    // Typed characters are dropped only when the base class has not handled them, and only in the
    // three fixed lists; Tab, Enter and Escape still reach them.
    if (!swallowed && typed && (focus == cmbHandicap || focus == cmbMensLadies || focus == cmbSkins)) return true;
    return swallowed;
}

// ---------------------------------------------------------------------------------------------
// The commands

void frmPlayers::showNameBox(bool combo)
{
    dbcGolferName->setVisible(combo);
    txtGolferName->setVisible(!combo);
}

// The round row is loaded first, because ShowTeamMembers reads the pairing that datRounds puts
// into lblTeam.
void frmPlayers::afterMove()
{
    SetPlayerRounds();
    ShowTeamMembers();
    EnableNextPrevious();
    txtGolferName->setFocus();
    ShowIndex();
}

void frmPlayers::Add()
{
    TournamentContext& ctx = Context();
    // Keeps the name shown before the add, so that a cancelled add returns to that golfer; the
    // no-golfers marker is left as it stands.
    if (nameTag_ != QLatin1String(kNoGolfers)) nameTag_ = txtGolferName->text();
    // A new golfer's shown row is saved as round 1: the screen shows round 1, with its tees.
    if (ctx.CurrentRound != 1) {
        ctx.LoadRoundSettings(1);
        lblRound->setText(NumberText(static_cast<long long>(1)));
        pointTeeList();
    }
    AddingGolfer = true;
    datPlayer->AddNew();
    // Widened to all the tournament's round rows before AddNew, so the new row is not tied to the
    // previous golfer's filter.
    datRounds->setRecordSource(QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ?"),
                               {ctx.CurrentTournament});
    datRounds->Refresh();
    datRounds->AddNew();
    showNameBox(true);
    txtGolfer_Hdcp->show();
    lblIndex->show();
    // The new golfer's boxes start blank, not with the table's defaults.
    txtGolfer_Hdcp->clear();
    lblTeam->clear();
    // A new golfer starts in the pairing tagged for the golfer shown before, when that pairing is
    // above 0; otherwise it starts blank.
    if (WholeNumber(teamTag()) > 0) lblTeam->setText(teamTag());
    // A new golfer starts with a cart required and the established method, which keeps the
    // handicap box visible.
    chkCart->setChecked(true);
    cmbHandicap->setCurrentIndex(cmbHandicap->findText(kEstablished));
    dbcGolferName->setFocus();
    ShowTeamMembers();
    DataHasChanged();
}

// Writes the golfer and works the tournament's rounds out again inside one transaction, and
// returns the message about rounds that could not be worked out (empty when there is nothing to
// tell). Save shows that message after the screen has been brought up to date.
QString frmPlayers::writeGolfer(const QString& name, int pairing, bool teamStep)
{
    const TournamentContext& ctx = Context();
    Recordset* rounds = datRounds->recordset();
    // The teams whose members the save changes, as (round, team): the team the golfer leaves,
    // and teams made for a new golfer.
    std::vector<QPair<int, int>> teams;
    std::vector<QPair<int, int>> teamsLeft;
    if (!AddingGolfer && roundRowShown()) {
        // Example: a golfer in team 4 of round 2 moved to pairing 6 gives teamsLeft (2, 4), and
        // moved gets (2, 6) further down.
        const int loadedTeam = StoredNumber(rounds->value(QStringLiteral("Team")));
        if (teamStep && loadedTeam != pairing) teamsLeft.push_back({int(ctx.CurrentRound), loadedTeam});
    }
    Transaction transaction;
    // What the golfer's figures come from as it stood: a save that changes none of it ("Paid"
    // ticked, say) has no round to work out again, and nothing to tell about them.
    const QVariantList inputsBefore =
        AddingGolfer ? QVariantList() : GolferFigureInputs(ctx.CurrentTournament, storedName());
    if (AddingGolfer) {
        datPlayer->recordset()->setValue(QStringLiteral("TournamentName"), ctx.CurrentTournament);
        datPlayer->UpdateRecord();
        rounds->setValue(QStringLiteral("TournamentName"), ctx.CurrentTournament);
        rounds->setValue(kName, name);
        rounds->setValue(QStringLiteral("RoundNumber"), 1);  // whatever round is shown
        if (teamStep) rounds->setValue(QStringLiteral("Team"), pairing);
        datRounds->UpdateRecord();
        // The rows for the other rounds are made here with the same tee and skins; the teams it
        // returns are added to those worked out again.
        teams = AddGolferRounds(ctx.CurrentTournament, name, ctx.NumOfRounds, pairing,
                                rounds->value(QStringLiteral("TeeColour")), cmbSkins->currentText());
    } else {
        // The round row first: a new name of the golfer is passed on to it by the database.
        if (roundRowShown()) {
            datRounds->UpdateRecord();
            if (teamStep || PairingChanged) {
                rounds->Edit();
                if (teamStep) rounds->setValue(QStringLiteral("Team"), pairing);
                // A moved golfer's cart number is emptied along with the change of pairing.
                if (PairingChanged) rounds->setValue(QStringLiteral("CartNumber"), QString(""));
                rounds->Update();
            }
        }
        datPlayer->UpdateRecord();
    }
    // The teams the golfer joins or leaves: in a one-ball round only they give up a typed handicap.
    std::vector<QPair<int, int>> moved = teamsLeft;
    moved.insert(moved.end(), teams.begin(), teams.end());
    if (AddingGolfer) {
        // Every team the new golfer now belongs to, in every round, is worked out again.
        QSqlQuery golferTeams = Database::exec(
            QStringLiteral("SELECT RoundNumber, Team FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = ?"),
            {ctx.CurrentTournament, name});
        while (golferTeams.next()) moved.push_back({StoredNumber(golferTeams.value(0)), StoredNumber(golferTeams.value(1))});
    } else if (teamStep) {
        moved.push_back({int(ctx.CurrentRound), pairing});
    }
    // Every round follows the golfer's index, method, tee and team, in the save's transaction.
    QString problems;
    if (AddingGolfer || GolferFigureInputs(ctx.CurrentTournament, name) != inputsBefore)
        problems = RoundWorkMessage(WorkOutTournamentRounds(ctx.CurrentTournament, {}, moved),
                                    QStringLiteral("The golfer is saved, but"));
    // The commit is reached only when nothing above has thrown, so the two rows and the worked-out
    // rounds are committed together.
    transaction.commit();
    return problems;
}

void frmPlayers::Save()
{
    // RestorePointer is called before each message box, so the busy pointer is not shown over a
    // message.
    Hourglass hourglass;
    if (!FormCheck()) {
        RestorePointer();
        return;
    }
    const TournamentContext& ctx = Context();
    const bool adding = AddingGolfer;
    QString original;
    Entry entry;
    auto takeEntry = [&] {
        entry = {adding ? dbcGolferName->currentText() : txtGolferName->text(),
                 txtGolfer_Hdcp->text(),
                 cmbHandicap->currentText(),
                 cmbMensLadies->currentText(),
                 dbcFlight->boundText(),
                 txtAmtPaidDetail->text(),
                 dbcTeeColour->boundText(),
                 cmbSkins->currentText(),
                 lblTeam->text(),
                 chkCart->isChecked(),
                 chkPaid->isChecked()};
    };
    Trap(kTitle, [&] {
        if (!adding) original = storedName();
        // Without a row in the round shown, its tee, skins and pairing have nowhere to go.
        const bool roundRow = roundRowShown();
        // Edits to the round boxes of a golfer with no row in the round shown are noted, so that
        // the user can be told after the save that they were not written.
        const bool roundEdited = !roundRow && (PairingChanged || datRounds->DataChanged());
        int pairing = roundRow ? pairingShown() : 0;
        const QString name = adding ? dbcGolferName->currentText() : txtGolferName->text();
        // A pairing needs a check only when it is above 0 and is new: every pairing of a golfer
        // being added, or an existing golfer's pairing that differs from the tag.
        const bool checked = pairing > 0 && (adding || pairing != WholeNumber(teamTag()));
        // A new golfer joins the pairing in every round: each round must have room for it.
        std::vector<int> joined{int(ctx.CurrentRound)};
        if (adding) {
            joined.clear();
            // Example: with 3 rounds a new golfer is checked against pairing room in rounds 1, 2
            // and 3.
            for (int r = 1; r <= ctx.NumOfRounds; ++r) joined.push_back(r);
        }
        if (const auto full = checked ? FirstFullRound(ctx, joined, pairing, false) : std::nullopt) {
            // A full pairing is reported and then dropped, and the golfer is saved with pairing 0
            // rather than not saved at all.
            lblTeam->setText(QStringLiteral("0"));
            RestorePointer();
            const QString where = full->round == ctx.CurrentRound ? QString()
                                                                  : QStringLiteral(" in round %1").arg(full->round);
            MsgBox(QStringLiteral("There are already %1 golfers in pairing # %2%3, you must select a different pairing or "
                                  "leave it set at 0.")
                       .arg(full->size)
                       .arg(pairing)
                       .arg(where),
                   Msg::Information, QStringLiteral("Pairings"));
            pairing = 0;
        }
        // The index is the golfer's whatever the method (a one-day golfer's unfinished card plays
        // off it, as after a bulk add): it changes only when it is typed.
        if (txtGolfer_Hdcp->text().trimmed().isEmpty()) txtGolfer_Hdcp->setText(HandicapBoxText(QString()));
        if (adding && lblTeam->text().trimmed().isEmpty()) lblTeam->setText(QStringLiteral(" 0"));
        const bool teamStep = pairing > 0 && checked;
        // A second check, with its last argument true, can still set the pairing to 0 without a
        // message; teamStep keeps the value set above.
        if (teamStep && FirstFullRound(ctx, joined, pairing, true)) pairing = 0;
        // The boxes are taken after the defaults above were put in, so a failed write restores
        // exactly what was about to be saved.
        takeEntry();
        QString problems;
        try {
            problems = writeGolfer(name, pairing, teamStep);
        } catch (const DbError& e) {
            // Nothing was written: the screen stands again on the golfer as it was entered.
            datPlayer->Refresh();
            if (adding) {
                datPlayer->AddNew();
                datRounds->setRecordSource(QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ?"),
                                           {ctx.CurrentTournament});
                datRounds->Refresh();
                datRounds->AddNew();
                dbcGolferName->setEditText(entry.name);
            } else {
                datPlayer->FindFirst(kName, original);
                SetPlayerRounds();
                txtGolferName->setText(entry.name);
            }
            txtGolfer_Hdcp->setText(entry.hdcp);
            cmbHandicap->setCurrentIndex(cmbHandicap->findText(entry.method));
            cmbMensLadies->setCurrentIndex(cmbMensLadies->findText(entry.sex));
            dbcFlight->setBoundText(entry.flight);
            txtAmtPaidDetail->setText(entry.details);
            dbcTeeColour->setBoundText(entry.tee);
            cmbSkins->setCurrentIndex(cmbSkins->findText(entry.skins));
            lblTeam->setText(entry.pairing);
            chkCart->setChecked(entry.cart);
            chkPaid->setChecked(entry.paid);
            ShowIndex();
            DataHasChanged();
            // Only a duplicate name is reported here; any other database error is passed on after
            // the boxes have been restored.
            if (e.number() != DbError::DuplicateKey) throw;
            RestorePointer();
            MsgBox(QStringLiteral("This Golfer has already been added to this tournament"), Msg::Information, kTitle);
            return;
        }
        if (adding) ++GolferCount;
        datPlayer->Refresh();
        // Found by the name just saved, which may differ from the stored name when a golfer was
        // renamed.
        datPlayer->FindFirst(kName, name);
        FillMemberList();
        showNameBox(false);
        txtGolferName->setFocus();
        AddingGolfer = false;
        // Both flags are cleared before SetPlayerRounds, so the next save starts from the row just
        // loaded.
        PairingChanged = false;
        SetPlayerRounds();
        ShowTeamMembers();
        ButtonReset();
        EnableNextPrevious();
        ShowIndex();
        if (roundEdited) {
            RestorePointer();
            MsgBox(QStringLiteral("%1 has no entry for round %2, so the tee, skins and pairing of that round were not saved.")
                       .arg(name, QString::number(ctx.CurrentRound)),
                   Msg::Information, kTitle);
        }
        if (!problems.isEmpty()) {
            RestorePointer();
            MsgBox(problems, Msg::Information, kTitle);
        }
    });
}

// Close when browsing; when editing, the edit is dropped and the screen returns to the golfer who
// was shown.
void frmPlayers::CloseOrCancel()
{
    if (!editing()) {
        unloadWindow();
        return;
    }
    Trap(kTitle, [&] {
        QString name;
        if (AddingGolfer) {
            // A cancelled add returns to the golfer shown before it; a cancelled edit returns to
            // the stored name, not a retyped one.
            name = nameTag_;
        } else {
            name = storedName();
            datPlayer->UpdateControls();
            datRounds->UpdateControls();
        }
        datPlayer->Refresh();  // a golfer being added is dropped
        // Cancelling the first add into an empty tournament leaves nothing to show, so the window
        // closes.
        if (datPlayer->RecordCount() == 0) {
            unloadWindow();
            return;
        }
        datPlayer->FindFirst(kName, name);
        // If that golfer is no longer there, the first golfer is shown instead.
        if (datPlayer->NoMatch()) datPlayer->MoveFirst();
        ButtonReset();
        AddingGolfer = false;
        showNameBox(false);
        PairingChanged = false;
        afterMove();
    });
}

void frmPlayers::Delete()
{
    Trap(kTitle, [&] {
        const TournamentContext& ctx = Context();
        const QString name = storedName();
        // The warning is shown before the delete whenever any of the golfer's rounds has a gross
        // total above 0; the delete goes ahead either way.
        if (Database::scalar(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND GolfersName = ? "
                                            "AND GrossScoreTotal > 0 LIMIT 1"),
                             {ctx.CurrentTournament, name})
                .isValid())
            MsgBox(QStringLiteral("You have deleted a golfer for which a score has been entered.  The handicaps and "
                                  "team cards of the golfer's teams are worked out again without the golfer."),
                   Msg::Information, kTitle);
        bool deleted = false;
        QString problems;
        try {
            // The golfer's round rows go with it, and the rounds are worked out again without it:
            // the teams it played in lose a member.
            std::vector<QPair<int, int>> left;
            {
                // Read before the delete, since the golfer's round rows go with it and the teams
                // would then be lost.
                QSqlQuery teams = Database::exec(QStringLiteral("SELECT RoundNumber, Team FROM tblRoundScores "
                                                                "WHERE TournamentName = ? AND GolfersName = ?"),
                                                 {ctx.CurrentTournament, name});
                while (teams.next()) left.push_back({StoredNumber(teams.value(0)), StoredNumber(teams.value(1))});
            }
            Transaction transaction;
            datPlayer->Delete();
            // Marks the point after which a failure must bring the screen back into step with the
            // database.
            deleted = true;
            problems = RoundWorkMessage(WorkOutTournamentRounds(ctx.CurrentTournament, {}, left),
                                        QStringLiteral("The golfer is deleted, but"));
            transaction.commit();
        } catch (const DbError&) {
            // A delete that failed left the screen as it was; one undone afterwards shows again
            // the golfer the database keeps.
            if (!deleted) throw;
            datPlayer->Refresh();
            datPlayer->FindFirst(kName, name);
            throw;
        }
        // Only reached when the delete and its transaction have completed.
        --GolferCount;
        // Deleting the last golfer starts an add, as Activate does for an empty tournament.
        if (datPlayer->RecordCount() == 0) {
            AddingGolfer = true;
            nameTag_ = QString::fromLatin1(kNoGolfers);
            datPlayer->Refresh();
            Add();
            cmdAddFromMembers->setEnabled(true);
        } else {
            SetPlayerRounds();
            EnableNextPrevious();
            txtGolferName->setFocus();
        }
        // The tag follows the golfer now shown, so a later save compares against that golfer's
        // pairing.
        setTeamTag(lblTeam->text());
        ShowTeamMembers();
        FillMemberList();
        ShowIndex();
        if (!problems.isEmpty()) {
            RestorePointer();
            MsgBox(problems, Msg::Information, kTitle);
        }
    });
}

void frmPlayers::step(bool forward)
{
    Trap(kTitle, [&] {
        const int before = datPlayer->AbsolutePosition();
        if (forward) datPlayer->MoveNext();
        else datPlayer->MovePrevious();
        // An unchanged position means the move ran past an end. Going forward, nothing more
        // happens; going back, the same golfer's rounds and buttons are loaded again.
        if (datPlayer->AbsolutePosition() == before) {
            Beep();  // past either end
            if (forward) return;
        }
        afterMove();
    });
}

void frmPlayers::Find()
{
    Trap(kTitle, [&] {
        // Lists every golfer of the tournament by name, whatever round is shown.
        QSqlQuery names = Database::exec(
            QStringLiteral("SELECT GolfersName FROM tblPlayer WHERE TournamentName = ? ORDER BY GolfersName"),
            {Context().CurrentTournament});
        frmSelect->show();
        lstSelect->clear();
        while (names.next()) lstSelect->addItem(names.value(0).toString());
        PicGolfers->hide();
        // Every command but Save is disabled and the golfer's boxes are locked, so nothing changes
        // until a golfer is picked or the find is cancelled; Save keeps the state it had.
        for (QPushButton* b : {cmdAddFromMembers, cmdPrevious, cmdNext, cmdAdd, cmdDelete, cmdFind, cmdCancel})
            b->setEnabled(false);
        framGolfer->setEnabled(false);
        lstSelect->setFocus();
    });
}

void frmPlayers::endFind()
{
    frmSelect->hide();
    PicGolfers->show();
    // Re-applies the current state to the state buttons, giving back what Find disabled; Close is
    // enabled by hand.
    setEditing(editing());
    cmdCancel->setEnabled(true);
    framGolfer->setEnabled(true);
}

void frmPlayers::Select()
{
    Trap(kTitle, [&] {
        QListWidgetItem* item = lstSelect->currentItem();
        // With nothing selected the panel stays open and only a beep answers.
        if (!item || !item->isSelected()) {
            Beep();
            return;
        }
        datPlayer->FindFirst(kName, item->text());
        endFind();
        afterMove();
    });
}

void frmPlayers::CancelFind()
{
    Trap(kTitle, [&] {
        endFind();
        // No move took place, but Next and Previous were disabled by Find, so they are worked out
        // again.
        EnableNextPrevious();
        txtGolferName->setFocus();
    });
}

void frmPlayers::MemberPicked()
{
    Trap(kTitle, [&] {
        const QVariant index = Database::scalar(
            QStringLiteral("SELECT [Handicap/Index] FROM tblMember WHERE GolfersName = ?"), {dbcGolferName->currentText()});
        // A member with no index leaves the box as it was; otherwise it is set from the member's
        // index with one decimal.
        if (index.isValid() && !index.isNull()) txtGolfer_Hdcp->setText(IndexFormat(index.toDouble()));
    });
}

void frmPlayers::PairingSpin(bool up)
{
    // StepPairing decides both the next pairing and whether the step is past a limit; at a limit
    // only a beep answers and nothing changes.
    const PairingStep step = StepPairing(pairingShown(), up);
    if (step.beep) {
        Beep();
        return;
    }
    lblTeam->setText(NumberText(static_cast<long long>(step.pairing)));
    ShowTeamMembers();
    // Marked only for a golfer already saved; writeGolfer then empties that golfer's cart number
    // in the round shown.
    if (!AddingGolfer) PairingChanged = true;
    startEdit();
}

void frmPlayers::RoundSpin(bool up)
{
    Trap(kTitle, [&] {
        TournamentContext& ctx = Context();
        // Example with 3 rounds: down from 2 gives 1, down from 1 beeps, up from 2 gives 3, up
        // from 3 shows the limit message.
        const int round = WholeNumber(lblRound->text());
        int next = round;
        if (!up) {
            if (round < 2) {
                Beep();
                return;
            }
            next = round - 1;
        } else if (round < ctx.NumOfRounds) {
            next = round + 1;
        } else {
            SpinnerLimit(spnRound, true,
                         QStringLiteral("The round number cannot exceed the number of\n\rrounds designated in the "
                                        "Tournament Setup screen"),
                         QStringLiteral("Round Number"));
            return;
        }
        ctx.LoadRoundSettings(next);  // the round changes only when its settings were read
        lblRound->setText(NumberText(static_cast<long long>(next)));
        // The tee list, the golfer's row, the pairing list and the handicap box are all loaded
        // again for the round just chosen.
        pointTeeList();
        SetPlayerRounds();
        ShowTeamMembers();
        ShowIndex();
    });
}

void frmPlayers::AddFromMembers()
{
    Hourglass hourglass;
    Trap(kTitle, [&] {
        frmAddMembers::Open();
        // Because closingByCode makes canClose return at once, the close neither asks about
        // changes nor shows the main window again.
        closeByCode();  // an edit not saved is dropped
    });
}

}  // namespace quillmere
