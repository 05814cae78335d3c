/*
 * Edits a tournament round's tee-time slots, each with a pairing number, a start time and a
 * starting hole, alongside the round's start time, interval and shotgun settings. The settings are
 * read into the controls when a round is shown and written back when the user leaves it, whether
 * by changing round or closing. The grid is bound through datTeeTimes to the round's rows, and
 * every button first commits the cell being edited and then changes the rows through the tee-time
 * rules before it refreshes the grid. The code keeps each round with at least one slot, and a key
 * filter on every child widget turns Enter into Tab and drops Escape.
 */
#include "pairings/frmteetimes.h"

#include "data/database.h"
#include "data/recordset.h"
#include "pairings/teetimerules.h"
#include "platform/beep.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/datanavigator.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "platform/timeofday.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>

namespace quillmere {

namespace {

// Titles the error reports of Trap and the grid's error messages.
const QString kTitle = QStringLiteral("Tee Time Editor");

// Reads the number a label shows, passing the label's text through NumericValue and RoundHalfEven;
// the spinners and generators read their values this way instead of keeping a copy.
int numberOf(const QLabel* label)
{
    return RoundHalfEven(NumericValue(label->text()));
}

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(place);
    return frame;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    // Word wrap lets longer captions such as "Number of Pairings to create" take two lines in
    // their 480-twip label.
    l->setWordWrap(true);
    return l;
}

UpDown* makeSpinner(QWidget* parent, const char* name, const QRect& place)
{
    auto* s = new UpDown(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(place);
    return s;
}

}  // namespace

frmTeeTimes::frmTeeTimes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTeeTimes"));
    setWindowTitle(QStringLiteral("Tee Times"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(7230), twips(5700));
    SetHelpTopic(this, 210);

    // Left: the round and the generator's settings.
    QFrame* left = makeFrame(this, "fraSettings", TwipRect(120, 120, 2280, 5460));
    lblRoundNum = makeLabel(left, "lblRoundNum", QStringLiteral("Round Number"), TwipRect(120, 300, 1320, 255));
    lblRound = MakeNumberBox(left, "lblRound", TwipRect(1440, 210, 495, 375));
    spnRound = makeSpinner(left, "spnRound", TwipRect(1950, 210, 240, 375));
    Label1 = makeLabel(left, "Label1", QStringLiteral("Start Time "), TwipRect(120, 840, 1320, 255));
    dtpStartTime = new QTimeEdit(left);
    dtpStartTime->setObjectName(QStringLiteral("dtpStartTime"));
    dtpStartTime->setDisplayFormat(QStringLiteral("hh:mm AP"));
    dtpStartTime->setGeometry(TwipRect(120, 1140, 1560, 330));
    Label2 = makeLabel(left, "Label2", QStringLiteral("Time Interval"), TwipRect(120, 1800, 1320, 255));
    lblTimeInterval = MakeNumberBox(left, "lblTimeInterval", TwipRect(1440, 1710, 495, 375));
    spnTimeInterval = makeSpinner(left, "spnTimeInterval", TwipRect(1950, 1710, 240, 375));
    sschkShotgun = new QCheckBox(QStringLiteral("Shotgun"), left);
    sschkShotgun->setObjectName(QStringLiteral("sschkShotgun"));
    sschkShotgun->setGeometry(TwipRect(120, 2400, 1560, 300));
    Label6 = makeLabel(left, "Label6", QStringLiteral("Number of Pairings to create"), TwipRect(120, 3030, 1320, 480));
    lblGroups = MakeNumberBox(left, "lblGroups", TwipRect(1440, 3090, 495, 375));
    spnGroup = makeSpinner(left, "spnGroup", TwipRect(1950, 3090, 240, 375));
    cmdFillList = makeButton(left, "cmdFillList", QStringLiteral("&Generate List"), TwipRect(240, 3960, 1920, 420));

    // Middle: the row buttons.
    QFrame* middle = makeFrame(this, "fraRows", TwipRect(2460, 120, 1680, 5460));
    cmdAddRow = makeButton(middle, "cmdAddRow", QStringLiteral("&Add Row"), TwipRect(60, 210, 1560, 420));
    cmdDeleteRow = makeButton(middle, "cmdDeleteRow", QStringLiteral("&Delete Last Row"), TwipRect(60, 750, 1560, 420));
    cmdFillDown = makeButton(middle, "cmdFillDown", QStringLiteral("&Fill down "), TwipRect(60, 1290, 1560, 420));
    cmdCopyPreviousDay =
        makeButton(middle, "cmdCopyPreviousDay", QStringLiteral("Copy &Previous Day"), TwipRect(60, 1830, 1560, 420));
    Picture1 = makeLabel(middle, "Picture1", QString(), TwipRect(360, 2700, 960, 960));
    Picture1->setAlignment(Qt::AlignCenter);
    lblHelp = makeLabel(middle, "lblHelp", QStringLiteral("F1 = HELP"), TwipRect(60, 4980, 1560, 255));
    lblHelp->setAlignment(Qt::AlignCenter);

    // Right: the slots and Close.
    QFrame* right = makeFrame(this, "fraSlots", TwipRect(4200, 120, 2910, 5460));
    // A grid edit is written to tblTeeTimes and finds its row by the tournament, the round and the
    // slot number.
    datTeeTimes = new DataControl(this);
    datTeeTimes->setWriteTarget(QStringLiteral("tblTeeTimes"), {QStringLiteral("TournamentName"),
                                                                QStringLiteral("RoundNumber"), QStringLiteral("SlotNumber")});
    datTeeTimes->setObjectName(QStringLiteral("datTeeTimes"));
    datTeeTimes->setProperty("caption", QStringLiteral("TeeTimes"));
    tdbgrdTeeTimes = new DataGrid(right);
    tdbgrdTeeTimes->setObjectName(QStringLiteral("tdbgrdTeeTimes"));
    tdbgrdTeeTimes->setGeometry(TwipRect(60, 90, 2790, 4245));
    tdbgrdTeeTimes->setErrorTitle(kTitle);
    // The pairing number is shown only; slot numbers change through the row buttons and the
    // generators.
    tdbgrdTeeTimes->addColumn(QStringLiteral("SlotNumber"), QStringLiteral("Pairing"), 660, true);
    tdbgrdTeeTimes->addColumn(QStringLiteral("StartTime"), QStringLiteral("Start Time"), 1020);
    tdbgrdTeeTimes->addColumn(QStringLiteral("StartHoleNumber"), QStringLiteral("Hole"), 540);
    tdbgrdTeeTimes->setColumnFormat(ColStartTime, [](const QVariant& v) { return StartTimeDisplay(v); });
    tdbgrdTeeTimes->setKeyFilter([](int column, QChar ch) { return TeeTimeKeyAllowed(column, ch); });
    // A cell value that TeeTimeCellUpdate refuses beeps, and the cell keeps its old value.
    tdbgrdTeeTimes->setBeforeUpdate([](int column, QVariant& value) {
        if (TeeTimeCellUpdate(column, value)) return true;
        Beep();
        return false;
    });
    // Lets rows be deleted by their record selector; the rowDeleted handler below deals with the
    // round left empty.
    tdbgrdTeeTimes->setRowDelete(true);
    tdbgrdTeeTimes->setDataControl(datTeeTimes);
    navTeeTimes = new DataNavigator(datTeeTimes, QStringLiteral("TeeTimes"), right);
    navTeeTimes->setObjectName(QStringLiteral("navTeeTimes"));
    navTeeTimes->setGeometry(TwipRect(60, 4380, 2790, 330));
    cmdClose = makeButton(right, "cmdClose", QStringLiteral("&Close"), TwipRect(840, 4860, 1215, 420));

    connect(spnRound, &UpDown::UpClick, this, &frmTeeTimes::spnRound_UpClick);
    connect(spnRound, &UpDown::DownClick, this, &frmTeeTimes::spnRound_DownClick);
    connect(spnTimeInterval, &UpDown::UpClick, this, &frmTeeTimes::spnTimeInterval_UpClick);
    connect(spnTimeInterval, &UpDown::DownClick, this, &frmTeeTimes::spnTimeInterval_DownClick);
    connect(spnGroup, &UpDown::UpClick, this, &frmTeeTimes::spnGroup_UpClick);
    connect(spnGroup, &UpDown::DownClick, this, &frmTeeTimes::spnGroup_DownClick);
    connect(cmdFillList, &QPushButton::clicked, this, &frmTeeTimes::cmdFillList_Click);
    connect(cmdAddRow, &QPushButton::clicked, this, &frmTeeTimes::cmdAddRow_Click);
    connect(cmdDeleteRow, &QPushButton::clicked, this, &frmTeeTimes::cmdDeleteRow_Click);
    connect(cmdFillDown, &QPushButton::clicked, this, &frmTeeTimes::cmdFillDown_Click);
    connect(cmdCopyPreviousDay, &QPushButton::clicked, this, &frmTeeTimes::cmdCopyPreviousDay_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTeeTimes::cmdClose_Click);
    // A row deleted by its record selector never leaves the round without a slot.
    connect(tdbgrdTeeTimes, &DataGrid::rowDeleted, this, [this] {
        Trap(kTitle, [&] {
            // When rows remain, nothing is added; only an emptied round gets a new first slot.
            if (datTeeTimes->RecordCount() > 0) return;
            AddFirstSlot(Context().CurrentTournament, round_);
            datTeeTimes->Refresh();
        });
    });

    // The window sees every key before its controls (Enter moves on as Tab does, Escape is dropped).
    watchKeys(this);

    Form_Load();
}

frmTeeTimes::~frmTeeTimes() = default;

void frmTeeTimes::Form_Load()
{
    CentreWindow(this, 0);
    // A missing or unreadable picture leaves the label blank instead of failing the load.
    const QPixmap picture(Context().AppFolder + QStringLiteral("pictures/teetimes.png"));
    if (!picture.isNull())
        Picture1->setPixmap(picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    round_ = Context().CurrentRound;
    lblRound->setText(QString::number(round_));
    // Copying needs an earlier round, so round 1 has the button off.
    cmdCopyPreviousDay->setEnabled(round_ >= 2);
    Trap(kTitle, [&] {
        ShowTeeTimeSettings(round_);
        BindRoundSlots(round_);
        // The suggested number of pairings is worked out from the tournament's golfer count and
        // the golfers per group; the user can change it with spnGroup.
        lblGroups->setText(NumberText(static_cast<long long>(
            CountPairings(TournamentGolferCount(Context().CurrentTournament), Context().GolfersPerGroup))));
    });
    RestorePointer();
}

void frmTeeTimes::ShowTeeTimeSettings(int round)
{
    bool created = false;
    const TeeTimeSettings s = ReadRoundSettings(Context().CurrentTournament, round, &created);
    dtpStartTime->setTime(s.startTime);
    lblTimeInterval->setText(QString::number(s.interval));
    // When the stored settings carry no shotgun value, the box keeps the state it already has.
    if (s.shotgun) sschkShotgun->setChecked(*s.shotgun);
    lblRound->setText(QString::number(round));
}

void frmTeeTimes::SaveTeeTimeSettings()
{
    // The interval is read back from its label, so the value last set by the spinner is the one
    // saved.
    SaveRoundSettings(Context().CurrentTournament, round_, dtpStartTime->time(), numberOf(lblTimeInterval),
                      sschkShotgun->isChecked());
}

void frmTeeTimes::BindRoundSlots(int round)
{
    // Binds the grid to the round's slots in slot order; a round with no rows gets a first slot,
    // so the grid never opens empty.
    datTeeTimes->setRecordSource(QStringLiteral("SELECT * FROM tblTeeTimes WHERE TournamentName = ? AND "
                                                "RoundNumber = ? ORDER BY SlotNumber"),
                                 {Context().CurrentTournament, round});
    datTeeTimes->Refresh();
    if (datTeeTimes->RecordCount() == 0) {
        AddFirstSlot(Context().CurrentTournament, round);
        datTeeTimes->Refresh();
    }
}

// ---- the round and the spinners ----

void frmTeeTimes::ChangeRound(int round)
{
    // Shows the busy cursor for the whole switch, including the save and the reload.
    Hourglass hourglass;
    Trap(kTitle, [&] {
        // What is typed in the grid and the settings shown belong to the round being left.
        tdbgrdTeeTimes->commitPending();
        SaveTeeTimeSettings();
        // The new round is read first: only a round whose settings could be read becomes current.
        Context().LoadRoundSettings(round);
        // Also puts the new number in lblRound, which the round spinners read for their next step.
        ShowTeeTimeSettings(round);
        // round_ changes only after the new settings have been read and shown, so a failure
        // earlier in the block leaves the old round's rows bound.
        round_ = round;
        cmdCopyPreviousDay->setEnabled(round_ >= 2);
        BindRoundSlots(round);
    });
}

void frmTeeTimes::spnRound_UpClick()
{
    const int r = numberOf(lblRound);
    // Example: with three rounds set up, Up from round 2 moves to 3; from 3 the limit message is
    // shown and the round stays.
    if (r < Context().NumOfRounds) {
        ChangeRound(r + 1);
        return;
    }
    SpinnerLimit(spnRound, true,
                 QStringLiteral("The round number cannot exceed the number of\nrounds designated in the Tournament "
                                "Setup screen"),
                 QStringLiteral("Round Number"));
}

void frmTeeTimes::spnRound_DownClick()
{
    const int r = numberOf(lblRound);
    // At round 1, Down calls SpinnerLimit without a message.
    if (r > 1) ChangeRound(r - 1);
    else SpinnerLimit(spnRound, false);
}

void frmTeeTimes::spnTimeInterval_UpClick()
{
    const int v = numberOf(lblTimeInterval);
    // The interval stays between 1 and 59; a click past either end beeps and leaves the value as
    // it is.
    if (v >= 59) Beep();
    else lblTimeInterval->setText(NumberText(static_cast<long long>(v + 1)));
}

void frmTeeTimes::spnTimeInterval_DownClick()
{
    const int v = numberOf(lblTimeInterval);
    if (v <= 1) Beep();
    else lblTimeInterval->setText(NumberText(static_cast<long long>(v - 1)));
}

void frmTeeTimes::spnGroup_UpClick()
{
    const int v = numberOf(lblGroups);
    if (v >= 32767) Beep();  // the count is a 16-bit number
    else lblGroups->setText(NumberText(static_cast<long long>(v + 1)));
}

void frmTeeTimes::spnGroup_DownClick()
{
    const int v = numberOf(lblGroups);
    // At least one pairing is always asked for.
    if (v <= 1) Beep();
    else lblGroups->setText(NumberText(static_cast<long long>(v - 1)));
}

// ---- the list ----

void frmTeeTimes::cmdFillList_Click()
{
    Hourglass hourglass;
    Trap(kTitle, [&] {
        // The cell being edited is committed first, and then the round's slots are replaced with a
        // list built from the pairing count, start time, interval and shotgun setting.
        tdbgrdTeeTimes->commitPending();
        ReplaceRoundSlots(Context().CurrentTournament, round_,
                          GenerateTeeList(numberOf(lblGroups), dtpStartTime->time(), numberOf(lblTimeInterval),
                                          sschkShotgun->isChecked()));
        datTeeTimes->Refresh();
    });
}

// Puts the grid's cursor on the Start Time cell of the data control's current row; a negative
// position means no current row, and then only the focus moves.
void frmTeeTimes::goToStartTimeCell()
{
    tdbgrdTeeTimes->setFocus();
    const int row = datTeeTimes->AbsolutePosition();
    if (row >= 0) tdbgrdTeeTimes->setCurrentIndex(tdbgrdTeeTimes->model()->index(row, ColStartTime));
}

void frmTeeTimes::cmdFillDown_Click()
{
    Hourglass hourglass;
    Trap(kTitle, [&] {
        tdbgrdTeeTimes->commitPending();
        goToStartTimeCell();
        Recordset* rs = datTeeTimes->recordset();
        const int row = datTeeTimes->AbsolutePosition();
        // Without a bound recordset or a current row there is nothing to fill down from.
        if (!rs || row < 0) return;
        const std::optional<QTime> from = TimeOfDay(rs->value(QStringLiteral("StartTime")));
        // A start time that cannot be read as a time of day only beeps; no slot is changed.
        if (!from) {
            RestorePointer();
            Beep();
            return;
        }
        const QVariant hole = rs->value(QStringLiteral("StartHoleNumber"));
        // A missing hole is raised as an error so that Trap reports it, rather than filling from a
        // wrong hole.
        if (hole.isNull()) throw DbError(DbError::Other, QStringLiteral("The slot has no starting hole to fill down from."));
        // Slots after the current slot number are filled from its time and hole, using the
        // interval on screen and the shotgun setting.
        FillDownSlots(Context().CurrentTournament, round_, rs->value(QStringLiteral("SlotNumber")).toInt(), *from,
                      hole.toInt(), numberOf(lblTimeInterval), sschkShotgun->isChecked());
        datTeeTimes->Refresh();
        // Puts the cursor back on the row filled from after the refresh, and then on its Start
        // Time cell.
        datTeeTimes->MoveTo(row);
        goToStartTimeCell();
    });
}

// ---- the rows ----

void frmTeeTimes::cmdAddRow_Click()
{
    Trap(kTitle, [&] {
        tdbgrdTeeTimes->commitPending();
        int last = 0;
        if (datTeeTimes->RecordCount() > 0) {
            // Rows are ordered by slot number, so the last row holds the highest one; a new slot
            // after 12 becomes 13, and an empty round starts at 1.
            datTeeTimes->MoveLast();
            last = datTeeTimes->recordset()->value(QStringLiteral("SlotNumber")).toInt();
        }
        AddSlot(Context().CurrentTournament, round_, last + 1);
        datTeeTimes->Refresh();
        datTeeTimes->MoveLast();
        goToStartTimeCell();
    });
}

void frmTeeTimes::cmdDeleteRow_Click()
{
    Trap(kTitle, [&] {
        tdbgrdTeeTimes->commitPending();
        // Only the last row is deleted; if that empties the round, a first slot is put back so the
        // round always keeps at least one.
        if (datTeeTimes->RecordCount() > 0) {
            datTeeTimes->MoveLast();
            datTeeTimes->Delete();
        }
        if (datTeeTimes->RecordCount() == 0) {
            AddFirstSlot(Context().CurrentTournament, round_);
            datTeeTimes->Refresh();
        }
        datTeeTimes->MoveLast();
        tdbgrdTeeTimes->setFocus();
    });
}

void frmTeeTimes::cmdCopyPreviousDay_Click()
{
    Hourglass hourglass;
    Trap(kTitle, [&] {
        tdbgrdTeeTimes->commitPending();
        // A false result means the round before has no tee times; nothing is copied and the user
        // is told.
        if (!CopyPreviousRoundSlots(Context().CurrentTournament, round_)) {
            RestorePointer();
            MsgBox(QStringLiteral("There are no tee times set up in the previous round."), Msg::Information,
                   QStringLiteral("Tee Times"));
            return;
        }
        datTeeTimes->Refresh();
    });
}

// ---- closing ----

void frmTeeTimes::cmdClose_Click()
{
    close();
}

void frmTeeTimes::closeEvent(QCloseEvent* e)
{
    // The window never refuses to close; the round's settings are saved on every way out.
    e->accept();
    // A second close event returns at once, so the save and the return to the main window happen
    // only once.
    if (unloaded_) return;
    unloaded_ = true;
    Trap(kTitle, [&] {
        tdbgrdTeeTimes->commitPending();
        SaveTeeTimeSettings();
    });
    // Runs outside Trap, so the main window comes back even when the save has failed.
    ReturnToMainWindow();
}

// ---- keys ----

void frmTeeTimes::watchKeys(QObject* o)
{
    // Layouts, timers and other non-widget objects never get the filter; keys reach only widgets.
    if (!o->isWidgetType()) return;
    o->installEventFilter(this);
    for (QObject* child : o->children()) watchKeys(child);
}

bool frmTeeTimes::eventFilter(QObject* watched, QEvent* e)
{
    // Widgets made later (a cell's editor) are watched as well.
    if (e->type() == QEvent::ChildAdded) {
        // A widget made later, such as a cell's editor, gets the filter together with its own
        // children.
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child->isWidgetType()) watchKeys(child);
        return false;
    }
    // Every widget has the filter, and a key a child leaves unhandled travels up to its parents;
    // handling it only where it is aimed at the focus widget acts on each key press once.
    if (e->type() == QEvent::KeyPress && watched == QApplication::focusWidget())
        return keyPreview(static_cast<QKeyEvent*>(e));
    return QWidget::eventFilter(watched, e);
}

bool frmTeeTimes::keyPreview(QKeyEvent* e)
{
    // Escape is swallowed, so it neither closes the window nor cancels anything.
    if (e->key() == Qt::Key_Escape) return true;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter moves on as Tab does: to the next control, inside the grid to the next cell.
        QWidget* focus = QApplication::focusWidget();
        if (focus) {
            // The Tab sent here passes through the filter again but is not Enter, so it reaches
            // the focus widget's normal handling: the next control, or in the grid the next cell.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(focus, &tab);
        }
        return true;
    }
    return false;
}

// Shows the single tee-time window, building it on first use.
frmTeeTimes* ShowTeeTimes()
{
    static QPointer<frmTeeTimes> screen;
    frmTeeTimes* w = ShowSingleScreen(screen);
    // When loading left the interval blank, for instance after a failed read, the window starts
    // with an interval of 10.
    if (w->lblTimeInterval->text().isEmpty()) w->lblTimeInterval->setText(QStringLiteral("10"));
    return w;
}

}  // namespace quillmere
