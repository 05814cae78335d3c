/*
 * Edits how the current tournament is flighted. datTournament holds the tournament's row, whose
 * TypeOfFlights column the four option buttons write at once. datFlight holds that tournament's
 * tblFlights rows of one FlightType. Choosing an option stores the method, copies it to the
 * context and shows either the grid of ranges with the count spinner and Generate button (methods
 * 1 and 2) or the panel of user-defined names (method 3). Generation, Add and Delete write
 * tblFlights and then refresh datFlight, while grid edits pass the before-update check. Closing
 * hands the stored method back to the editor through link_, once.
 */
#include "tournaments/frmflight.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "platform/beep.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/recordscreen.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"
#include "tournaments/flightranges.h"
#include "platform/screenparts.h"
#include "tournaments/tournamentrules.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace quillmere {

namespace {

// kEditorTitle heads the method, name and generation messages; kFlightsTitle heads grid errors,
// deletes and the write-back to the editor.
const char* const kEditorTitle = "Flight Editor";
const char* const kFlightsTitle = "Flights";

// Takes the font by value and returns the changed copy, so the widget's own font is untouched
// until it is set.
QFont pointSize(QFont font, double size)
{
    font.setPointSizeF(size);
    return font;
}

}  // namespace

frmFlight::frmFlight(FlightScreenLink link, QWidget* parent) : QWidget(parent), link_(std::move(link))
{
    setObjectName(QStringLiteral("frmFlight"));
    setWindowTitle(QStringLiteral("Flights"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(5010), twips(5700));
    SetHelpTopic(this, 120);

    datTournament = new DataControl(this);
    datFlight = new DataControl(this);
    // Edits made through datTournament are written to tblTournament by TournamentName, and those
    // made through datFlight to tblFlights by ID.
    datTournament->setWriteTarget(QStringLiteral("tblTournament"), {QStringLiteral("TournamentName")});
    datFlight->setWriteTarget(QStringLiteral("tblFlights"), {QStringLiteral("ID")});

    framFlights = new QGroupBox(QStringLiteral("Flights"), this);
    framFlights->setGeometry(TwipRect(240, 120, 3075, 1335));
    const QStringList captions{QStringLiteral("One Flight Only"), QStringLiteral("Auto Flighted by Course Handicap"),
                               QStringLiteral("Auto Flighted by Gross Score"), QStringLiteral("User Defined Flights")};
    // The button at index i stands for flight method i, so optFlight can be indexed by a stored
    // TypeOfFlights value.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(captions[i], framFlights);
        option->setObjectName(QStringLiteral("optFlight%1").arg(i));
        option->setGeometry(TwipRect(120, 240 + 240 * i, 2880, 240));
        // Only the button being switched on acts. The one switched off also emits toggled(false),
        // and ignoring it keeps one click to one optFlight_Click.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optFlight_Click(i);
        });
        optFlight.append(option);
    }

    framNumOfFlights = new QGroupBox(this);
    framNumOfFlights->setGeometry(TwipRect(3360, 120, 1455, 1335));
    auto* lblNumOfFlights = new QLabel(QStringLiteral("# of Flights to generate"), framNumOfFlights);
    lblNumOfFlights->setWordWrap(true);
    lblNumOfFlights->setGeometry(TwipRect(240, 240, 1095, 390));
    lblFlight = MakeNumberBox(framNumOfFlights, "lblFlight", TwipRect(360, 720, 495, 375));
    spnFlight = new UpDown(framNumOfFlights);
    spnFlight->setObjectName(QStringLiteral("spnFlight"));
    spnFlight->setGeometry(TwipRect(1080, 720, 240, 375));
    connect(spnFlight, &UpDown::DownClick, this, [this] {
        // SpinnerStep keeps the count within 2..kMaxGeneratedFlights. At 2 the down arrow gets no
        // next value, and SpinnerLimit is called instead of changing the label.
        const auto next = SpinnerStep(BoxNumber(lblFlight->text()), 2, kMaxGeneratedFlights, false);
        if (next) lblFlight->setText(QString::number(*next));
        else SpinnerLimit(spnFlight, false);
    });
    // Generation holds at most 50 flights, so the spinner stops there too.
    connect(spnFlight, &UpDown::UpClick, this, [this] {
        const auto next = SpinnerStep(BoxNumber(lblFlight->text()), 2, kMaxGeneratedFlights, true);
        if (next) lblFlight->setText(QString::number(*next));
        else SpinnerLimit(spnFlight, false);
    });

    cmdGenFlight = new QPushButton(QStringLiteral("&Generate Flights"), this);
    cmdGenFlight->setObjectName(QStringLiteral("cmdGenFlight"));
    cmdGenFlight->setGeometry(TwipRect(3360, 1560, 1335, 375));
    connect(cmdGenFlight, &QPushButton::clicked, this, &frmFlight::cmdGenFlight_Click);

    framFlight = new QGroupBox(this);
    // As wide as the grid of ranges that shows in its place: a flight name of 20 of the widest
    // characters shows whole in the box and the list.
    framFlight->setGeometry(TwipRect(240, 1560, 4545, 3495));
    auto* label1 = new QLabel(QStringLiteral("User Defined Flight to Add"), framFlight);
    label1->setGeometry(TwipRect(120, 240, 4305, 240));
    txtFlightName = new QLineEdit(framFlight);
    txtFlightName->setObjectName(QStringLiteral("txtFlightName"));
    txtFlightName->setGeometry(TwipRect(120, 480, 4305, 360));
    txtFlightName->setMaxLength(20);
    txtFlightName->setFont(pointSize(txtFlightName->font(), 9.75));
    MakeNameBox(txtFlightName);
    // Lets eventFilter drop the list's selection whenever the name box gains focus.
    txtFlightName->installEventFilter(this);
    cmdAddFlight = new QPushButton(QStringLiteral("&Add flight"), framFlight);
    cmdAddFlight->setObjectName(QStringLiteral("cmdAddFlight"));
    cmdAddFlight->setGeometry(TwipRect(120, 840, 1215, 375));
    // Add is the default button, so Enter in the name box adds the flight; it stays disabled until
    // the box holds text.
    cmdAddFlight->setDefault(true);
    SetDefaultButton(this, cmdAddFlight);
    cmdAddFlight->setEnabled(false);
    cmdDeleteFlight = new QPushButton(QStringLiteral("&Delete flight"), framFlight);
    cmdDeleteFlight->setObjectName(QStringLiteral("cmdDeleteFlight"));
    cmdDeleteFlight->setGeometry(TwipRect(1440, 840, 1215, 375));
    cmdDeleteFlight->setEnabled(false);
    lstFlights = new QListWidget(framFlight);
    lstFlights->setObjectName(QStringLiteral("lstFlights"));
    lstFlights->setGeometry(TwipRect(120, 1320, 4305, 1980));
    lstFlights->setFont(pointSize(lstFlights->font(), 9.75));
    ShowNamesWhole(lstFlights);
    connect(txtFlightName, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdAddFlight->setEnabled(!text.isEmpty()); });
    connect(cmdAddFlight, &QPushButton::clicked, this, &frmFlight::cmdAddFlight_Click);
    connect(cmdDeleteFlight, &QPushButton::clicked, this, &frmFlight::cmdDeleteFlight_Click);
    connect(lstFlights, &QListWidget::itemSelectionChanged, this,
            [this] { cmdDeleteFlight->setEnabled(!lstFlights->selectedItems().isEmpty()); });

    tdbgrdFlight = new DataGrid(this);
    tdbgrdFlight->setObjectName(QStringLiteral("tdbgrdFlight"));
    // The grid lies over most of framFlight's area; optFlight_Click shows one or the other, never
    // both.
    tdbgrdFlight->setGeometry(TwipRect(240, 2040, 4545, 3015));
    tdbgrdFlight->setErrorTitle(QString::fromLatin1(kFlightsTitle));
    tdbgrdFlight->addColumn(QStringLiteral("FlightName"), QStringLiteral("Flight Name"), 2100);
    tdbgrdFlight->addColumn(QStringLiteral("LowerLimit"), QStringLiteral("Lower Limit"), 1050);
    tdbgrdFlight->addColumn(QStringLiteral("UpperLimit"), QStringLiteral("Upper Limit"), 1050);
    tdbgrdFlight->setDataControl(datFlight);
    // Limits take digits, the minus sign and Backspace; the name takes any key.
    tdbgrdFlight->setKeyFilter([](int column, QChar ch) {
        if (column == 0) return true;
        // QChar(8) is Backspace. The filter does not check where the minus sign goes, which is why
        // the before-update step rereads the text as a number.
        return ch.isDigit() || ch == QLatin1Char('-') || ch == QChar(8);
    });
    // A limit is stored as the number its text reads (0 when it reads none), so that a
    // stray minus sign ("5-") never leaves text in a limit; a number too large for a
    // limit is refused with a beep and the cell keeps its old value.
    tdbgrdFlight->setBeforeUpdate([this](int column, QVariant& value) {
        // The name column is trimmed and refused when empty; otherwise FlightNameFree decides and
        // may itself refuse with a message.
        if (column == 0) {
            // Blanks around a name are no part of it: "B Flight " is "B Flight". A flight
            // without a name could be neither chosen nor printed: the cell keeps its name.
            value = value.toString().trimmed();
            if (value.toString().isEmpty()) {
                FlightNameMissing();
                return false;
            }
            return FlightNameFree(value.toString());
        }
        // Limits are stored as short, so a value outside -32768..32767 (for example "40000") is
        // refused rather than written.
        const double limit = NumericValue(value.toString());
        if (limit < std::numeric_limits<short>::min() || limit > std::numeric_limits<short>::max()) {
            Beep();
            return false;
        }
        // The cell receives the whole number RoundHalfUp gives, not the typed text.
        value = RoundHalfUp(limit);
        return true;
    });

    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipRect(3480, 5160, 1215, 375));
    connect(cmdCancel, &QPushButton::clicked, this, &frmFlight::cmdCancel_Click);
    // Escape closes the screen through the Close button.
    SetEscapeButton(this, cmdCancel);

    auto* lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setGeometry(TwipRect(120, 5400, 975, 240));

    Form_Load();
}

frmFlight::~frmFlight() = default;

bool frmFlight::stableford() const
{
    // When the editor gave no stableford function, the answer is false rather than a call on an
    // empty std::function.
    return link_.stableford && link_.stableford();
}

void frmFlight::Form_Load()
{
    CentreWindow(this, 0);
    Trap(QString::fromLatin1(kEditorTitle), [&] {
        datTournament->setRecordSource(QStringLiteral("SELECT * From tblTournament WHERE (TournamentName = ?) "),
                                       {Context().CurrentTournament});
        datTournament->Refresh();
        const int method = datTournament->recordset()->value(QStringLiteral("TypeOfFlights")).toInt();
        // The context takes the stored method before any option is checked.
        Context().TypeOfFlights = short(method);
        // The caption changes before the option is checked, so method 2 reads as points whenever
        // Stableford scoring is on.
        if (stableford()) optFlight[FlightsByGross]->setText(QStringLiteral("Auto Flighted by Gross Points"));
        // Checking the button emits toggled, which runs optFlight_Click. That call stores the same
        // method again and shows the panels that belong to it. A stored value outside 0..3 checks
        // nothing and leaves the panels as the constructor made them.
        if (method >= 0 && method < optFlight.size()) optFlight[method]->setChecked(true);
    });
}

void frmFlight::showStoredMethod()
{
    Recordset* row = datTournament->recordset();
    // Without a positioned row there is no stored method to show, and the buttons are left as they
    // are.
    if (!row || row->AbsolutePosition() < 0) return;
    const int method = row->value(QStringLiteral("TypeOfFlights")).toInt();
    if (method < 0 || method >= optFlight.size()) return;
    // The blocker keeps this check from running optFlight_Click and writing the method again. The
    // exclusive buttons still uncheck the one the user clicked.
    const QSignalBlocker quiet(optFlight[method]);
    optFlight[method]->setChecked(true);
}

void frmFlight::optFlight_Click(int index)
{
    Trap(QString::fromLatin1(kEditorTitle), [&] {
        Recordset* row = datTournament->recordset();
        // Raised inside Trap, so the write below is never tried without a row.
        if (!row) throw NoCurrentRecordError();
        // The method is the program's and the screen's only once it is stored: a failed write
        // puts the option back on the stored method and leaves the context as it was.
        try {
            row->Edit();
            row->setValue(QStringLiteral("TypeOfFlights"), index);
            row->Update();
        } catch (const DbError&) {
            // Drops the pending edit so the row keeps its stored method. Rethrowing lets Trap
            // report the failure, and the panels stay as they were.
            row->CancelUpdate();
            showStoredMethod();
            throw;
        }
        Context().TypeOfFlights = short(index);

        const bool ranges = index == FlightsByHandicap || index == FlightsByGross;
        framFlight->setVisible(index == UserDefinedFlights);
        tdbgrdFlight->setVisible(ranges);
        cmdGenFlight->setVisible(ranges);
        framNumOfFlights->setVisible(ranges);

        if (ranges) {
            SetFlightSource(index);
            // A method with stored ranges shows their count and makes it the context's
            // NumOfFlights. With none, the label offers the smallest count, 2, and the context is
            // left alone.
            const int count = datFlight->RecordCount();
            if (count > 0) {
                Context().NumOfFlights = short(count);
                lblFlight->setText(QString::number(count));
            } else {
                lblFlight->setText(QStringLiteral("2"));
            }
        } else if (index == UserDefinedFlights) {
            SetFlightSource(index);
            // The list is rebuilt from the method-3 rows each time. Every item keeps its row's ID,
            // so Delete can remove exactly that row.
            lstFlights->clear();
            Recordset* rs = datFlight->recordset();
            if (rs->RecordCount() > 0) {
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                    addListedFlight(rs->value(QStringLiteral("FlightName")).toString(), rs->value(QStringLiteral("ID")));
                // Puts the cursor back on the first row after the walk that filled the list.
                rs->MoveFirst();
            }
        }
    });
}

void frmFlight::addListedFlight(const QString& name, const QVariant& id)
{
    auto* item = new QListWidgetItem(name, lstFlights);
    item->setData(Qt::UserRole, id);
}

void frmFlight::FlightNameMissing()
{
    RestorePointer();
    MsgBox(QStringLiteral("Flight name must be entered"), Msg::Exclamation, QString::fromLatin1(kEditorTitle));
}

bool frmFlight::FlightNameFree(const QString& name)
{
    // The flights of the grid are one kind (by handicap or by score); two of them with one name
    // would be one prize flight. Names compare without regard to letter case, as the list's do.
    Recordset* rs = datFlight->recordset();
    // The grid's current row is made the recordset's position so that the row's own
    // TournamentName, FlightType and ID are read. With no current row the name is let through.
    const int row = tdbgrdFlight->currentIndex().row();
    if (!rs || row < 0) return true;
    if (rs->AbsolutePosition() != row) rs->SetAbsolutePosition(row);
    // The ID <> ? test excludes the flight being edited, so keeping its own name is not a clash.
    const bool taken = Database::scalar(QStringLiteral("SELECT 1 FROM tblFlights WHERE TournamentName = ? AND "
                                                       "FlightType = ? AND FlightName = ? AND ID <> ? LIMIT 1"),
                                        {rs->value(QStringLiteral("TournamentName")), rs->value(QStringLiteral("FlightType")),
                                         name, rs->value(QStringLiteral("ID"))})
                           .isValid();
    if (!taken) return true;
    RestorePointer();
    MsgBox(QStringLiteral("A flight with this name already exists"), Msg::Exclamation, QString::fromLatin1(kEditorTitle));
    return false;
}

void frmFlight::SetFlightSource(int method)
{
    // Each method's ranges are kept apart by FlightType, so the grid and the list show only the
    // chosen method's rows, ordered by ID.
    datFlight->setRecordSource(QStringLiteral("SELECT * From tblFlights WHERE (tblFlights.[TournamentName] = ? "
                                              "and tblFlights.FlightType = ?) ORDER BY ID"),
                               {Context().CurrentTournament, method});
    datFlight->Refresh();
}

void frmFlight::cmdGenFlight_Click()
{
    const QString title = QString::fromLatin1(kEditorTitle);
    // The label's text is read as a number. A count of 1 or less does nothing, without a message.
    const int n = RoundHalfEven(NumericValue(lblFlight->text()));
    if (n <= 1) return;
    if (n > kMaxGeneratedFlights) {
        MsgBox(QStringLiteral("No more than %1 flights can be generated.").arg(kMaxGeneratedFlights),
               Msg::Exclamation, title);
        return;
    }
    Trap(title, [&] {
        Hourglass hourglass;
        const TournamentContext& context = Context();
        // The ranges are made for the context's TypeOfFlights, which optFlight_Click sets only
        // after the method has been stored.
        GenerateFlightRanges(context.CurrentTournament, context.CurrentRound, context.TypeOfFlights, n, stableford());
        // Rereads tblFlights so that the grid shows the replaced ranges.
        datFlight->Refresh();
        tdbgrdFlight->setFocus();
    });
}

void frmFlight::cmdAddFlight_Click()
{
    const QString name = txtFlightName->text().trimmed();
    // Blanks alone are no name: the box keeps them, to be put right.
    if (name.isEmpty() && !txtFlightName->text().isEmpty()) FlightNameMissing();
    if (!name.isEmpty()) {
        Trap(QString::fromLatin1(kEditorTitle), [&] {
            Hourglass hourglass;
            const QString tournament = Context().CurrentTournament;
            // Names compare without regard to letter case.
            const int existing = Database::scalar(QStringLiteral("SELECT count(*) from tblFlights WHERE "
                                                                 "TournamentName = ? AND FlightName = ? AND FlightType = 3"),
                                                  {tournament, name})
                                     .toInt();
            if (existing == 0) {
                // InsertRow returns the new row's ID, which the list item keeps for a later
                // delete.
                const QVariant id = InsertRow(QStringLiteral("tblFlights"), {{QStringLiteral("TournamentName"), tournament},
                                                                             {QStringLiteral("FlightName"), name},
                                                                             {QStringLiteral("FlightType"), 3}});
                addListedFlight(name, id);
                txtFlightName->clear();
                datFlight->Refresh();
            } else {
                RestorePointer();
                MsgBox(QStringLiteral("A flight with this name already exists"), Msg::Exclamation,
                       QString::fromLatin1(kEditorTitle));
            }
        });
    }
    // Focus returns to the name box in every case, which through eventFilter also clears the
    // list's selection.
    txtFlightName->setFocus();
}

void frmFlight::cmdDeleteFlight_Click()
{
    QListWidgetItem* item = lstFlights->currentItem();
    // A current item that is no longer selected does not count: Delete acts only on a visible
    // selection.
    if (!item || !item->isSelected()) {
        Beep();
        return;
    }
    Trap(QString::fromLatin1(kFlightsTitle), [&] {
        // Only the row the item shows goes (by its ID); the list follows the file.
        DeleteRow(QStringLiteral("tblFlights"), {{QStringLiteral("ID"), item->data(Qt::UserRole)}});
        // The item is taken from the list only after DeleteRow has returned; if DeleteRow throws,
        // the list still matches the table.
        delete lstFlights->takeItem(lstFlights->row(item));
        datFlight->Refresh();
    });
    // The list is left without a selection, as after any removal.
    lstFlights->clearSelection();
    lstFlights->setCurrentItem(nullptr);
    cmdDeleteFlight->setEnabled(!lstFlights->selectedItems().isEmpty());
}

void frmFlight::WriteBackToEditor()
{
    Trap(QString::fromLatin1(kFlightsTitle), [&] {
        // The method the tournament's row holds wins over the context's, because a failed write
        // may have left the two apart.
        if (Recordset* row = datTournament->recordset(); row && row->AbsolutePosition() >= 0)
            Context().TypeOfFlights = short(row->value(QStringLiteral("TypeOfFlights")).toInt());
        // When FlightTypeText yields nothing, or the editor gave no setter, the editor's label is
        // left unchanged.
        const auto text = FlightTypeText(Context().TypeOfFlights, stableford());
        if (text && link_.setCurrentFlight) link_.setCurrentFlight(*text);
    });
}

void frmFlight::cmdCancel_Click()
{
    close();
}

void frmFlight::closeEvent(QCloseEvent* e)
{
    e->accept();
    // unloaded_ makes the write-back and the return to the editor happen once, however many close
    // events arrive.
    if (unloaded_) return;
    unloaded_ = true;
    WriteBackToEditor();
    if (link_.returnToEditor) link_.returnToEditor();
}

bool frmFlight::eventFilter(QObject* watched, QEvent* e)
{
    // Starting to type a new name drops any list selection and disables Delete, so Delete never
    // acts on an item picked before.
    if (watched == txtFlightName && e->type() == QEvent::FocusIn) {
        lstFlights->clearSelection();
        lstFlights->setCurrentItem(nullptr);
        cmdDeleteFlight->setEnabled(false);
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quillmere
