/*
 * Edits the prize list of one round of the current tournament, in a grid bound to the tblPrizes
 * rows of that tournament and round, ordered by ID. The round shown starts as the context's
 * CurrentRound. The spinner moves it between 1 and NumOfRounds through ChangeRound, which loads
 * the round's settings into the context before the label and grid follow. Loading, changing round
 * and Delete Row each insert a blank row when the round has none. Every action first calls
 * commitPending, so a change still in a cell is written before the rows are reread.
 */
#include "tournaments/frmprizes.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/help.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"
#include "platform/screenparts.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace quillmere {

namespace {

const char* const kTitle = "Prizes";

// The round label's text read as a whole number, for example "3" gives 3.
int roundOf(const QLabel* label)
{
    return RoundHalfUp(NumericValue(label->text()));
}

}  // namespace

frmPrizes::frmPrizes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrizes"));
    setWindowTitle(QStringLiteral("Prize List"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(8910), twips(5430));
    SetHelpTopic(this, 130);

    datPrizes = new DataControl(this);
    datPrizes->setWriteTarget(QStringLiteral("tblPrizes"), {QStringLiteral("ID")});
    datPrizes->setObjectName(QStringLiteral("datPrizes"));

    grdPrizes = new DataGrid(this);
    grdPrizes->setObjectName(QStringLiteral("grdPrizes"));
    grdPrizes->setGeometry(TwipRect(120, 120, 8655, 4575));
    grdPrizes->setErrorTitle(QString::fromLatin1(kTitle));
    grdPrizes->addColumn(QStringLiteral("Position"), QStringLiteral("Award For"), 2000);
    grdPrizes->addColumn(QStringLiteral("GolfersName"), QStringLiteral("Name"), 2200);
    grdPrizes->addColumn(QStringLiteral("Prize"), QStringLiteral("Prize Awarded"), 2000);
    grdPrizes->addColumn(QStringLiteral("PrizeDonor"), QStringLiteral("Prize Donated By"), 2000);
    // The tournament column has zero width and is hidden, so only the four prize columns show.
    grdPrizes->addColumn(QStringLiteral("TournamentName"), QStringLiteral("Tournament"), 0, true);
    grdPrizes->setColumnHidden(4, true);
    grdPrizes->setDataControl(datPrizes);
    // A long name, prize or donor shows whole, on the lines it needs.
    grdPrizes->showTextWhole();
    // The double quote is refused in every column.
    grdPrizes->setKeyFilter([](int, QChar ch) { return ch != QLatin1Char('"'); });
    // Needed for the right-arrow handling in eventFilter.
    grdPrizes->installEventFilter(this);
    // A row chosen by its record selector is deleted by the Delete key, also the last one.
    grdPrizes->setRowDelete(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipRect(1560, 4725, 855, 675));

    auto* lblPrint = new QLabel(QStringLiteral("Prizes can be printed from the Reports screen."), this);
    lblPrint->move(twips(2880), twips(4725));
    lblPrint->adjustSize();

    cmdAddRecord = new QPushButton(QStringLiteral("&Add Row"), this);
    cmdAddRecord->setObjectName(QStringLiteral("cmdAddRecord"));
    cmdAddRecord->setGeometry(TwipRect(3240, 5000, 1095, 375));
    connect(cmdAddRecord, &QPushButton::clicked, this, &frmPrizes::cmdAddRecord_Click);

    cmdDeleteRecord = new QPushButton(QStringLiteral("&Delete Row"), this);
    cmdDeleteRecord->setObjectName(QStringLiteral("cmdDeleteRecord"));
    cmdDeleteRecord->setGeometry(TwipRect(4440, 5000, 1095, 375));
    connect(cmdDeleteRecord, &QPushButton::clicked, this, &frmPrizes::cmdDeleteRecord_Click);

    auto* label2 = new QLabel(QStringLiteral("Round #"), this);
    label2->setGeometry(TwipRect(5880, 5040, 735, 255));
    label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRound = MakeNumberBox(this, "lblRound", TwipRect(6720, 4920, 375, 375));
    spnRound = new UpDown(this);
    spnRound->setObjectName(QStringLiteral("spnRound"));
    spnRound->setGeometry(TwipRect(7200, 4920, 240, 375));
    connect(spnRound, &UpDown::UpClick, this, &frmPrizes::spnRound_UpClick);
    connect(spnRound, &UpDown::DownClick, this, &frmPrizes::spnRound_DownClick);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipRect(7680, 5000, 1095, 375));
    connect(cmdClose, &QPushButton::clicked, this, &frmPrizes::cmdClose_Click);

    auto* lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setGeometry(TwipRect(120, 5040, 975, 240));

    Form_Load();
}

frmPrizes::~frmPrizes() = default;

void frmPrizes::Form_Load()
{
    CentreWindow(this, 0);
    const QPixmap picture(Context().AppFolder + QStringLiteral("pictures/prizes.png"));
    // A missing or unreadable picture leaves Picture1 empty without any message.
    if (!picture.isNull())
        Picture1->setPixmap(picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblRound->setText(NumberText(static_cast<long long>(Context().CurrentRound)));
    Trap(QString::fromLatin1(kTitle), [&] { ShowRoundPrizes(); });
    RestorePointer();
}

void frmPrizes::AddBlankRow()
{
    // Only the tournament and round are filled in, which ties the row to the list being shown.
    InsertRow(QStringLiteral("tblPrizes"), {{QStringLiteral("TournamentName"), Context().CurrentTournament},
                                            {QStringLiteral("RoundNumber"), Context().CurrentRound}});
}

void frmPrizes::ShowRoundPrizes()
{
    datPrizes->setRecordSource(QStringLiteral("SELECT * from tblPrizes WHERE TournamentName = ? and RoundNumber = ? "
                                              "ORDER BY ID"),
                               {Context().CurrentTournament, Context().CurrentRound});
    datPrizes->Refresh();
    // A round without prizes gets one blank row, so there is always a row to type into when the
    // round is shown.
    if (datPrizes->RecordCount() == 0) {
        AddBlankRow();
        datPrizes->Refresh();
    }
}

void frmPrizes::cmdAddRecord_Click()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        // Commits first: the refresh below rereads every row, and an edit still in a cell would be
        // lost.
        grdPrizes->commitPending();
        AddBlankRow();
        datPrizes->Refresh();
        // The new row is the last one by ID; moving there and setting the grid's index to that
        // position puts the cursor on it.
        datPrizes->MoveLast();
        grdPrizes->setFocus();
        grdPrizes->setCurrentIndex(grdPrizes->model()->index(datPrizes->AbsolutePosition(), 0));
    });
}

void frmPrizes::cmdDeleteRecord_Click()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        grdPrizes->commitPending();
        // With no current row nothing is deleted. Removing the last row is followed at once by a
        // new blank one.
        if (datPrizes->AbsolutePosition() >= 0) datPrizes->Delete();
        if (datPrizes->RecordCount() == 0) {
            AddBlankRow();
            datPrizes->Refresh();
        }
        grdPrizes->setFocus();
    });
}

void frmPrizes::ChangeRound(int round)
{
    Trap(QString::fromLatin1(kTitle), [&] {
        grdPrizes->commitPending();
        // The round becomes current only when its settings could be read.
        Context().LoadRoundSettings(round);
        lblRound->setText(NumberText(static_cast<long long>(round)));
        ShowRoundPrizes();
        grdPrizes->setFocus();
    });
}

void frmPrizes::spnRound_UpClick()
{
    const int n = roundOf(lblRound);
    // With 3 rounds set up, the up arrow goes from 2 to 3; at 3 it shows the limit message
    // instead.
    if (n < Context().NumOfRounds) {
        ChangeRound(n + 1);
        return;
    }
    SpinnerLimit(spnRound, true,
                 QStringLiteral("The round number cannot exceed the number of\nrounds designated in the Tournament "
                                "Setup screen"),
                 QStringLiteral("Round Number"));
}

void frmPrizes::spnRound_DownClick()
{
    const int n = roundOf(lblRound);
    // Round 1 is the lowest: the down arrow acts from 2 upward.
    if (n >= 2) ChangeRound(n - 1);
    else SpinnerLimit(spnRound, false);
}

void frmPrizes::cmdClose_Click()
{
    close();
}

void frmPrizes::closeEvent(QCloseEvent* e)
{
    e->accept();
    // The guard makes the commit and the return to the main window happen once per screen.
    if (unloaded_) return;
    unloaded_ = true;
    // A change still in its cell is written, never dropped.
    Trap(QString::fromLatin1(kTitle), [&] { grdPrizes->commitPending(); });
    ReturnToMainWindow();
}

bool frmPrizes::eventFilter(QObject* watched, QEvent* e)
{
    // The right arrow at the end of a row goes on to the next row, as Tab does.
    if (watched == grdPrizes && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Right &&
        (static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !grdPrizes->editingCell()) {
        const QModelIndex current = grdPrizes->currentIndex();
        // The last column that is not hidden is found by scanning. With TournamentName hidden at
        // index 4, it is column 3, the donor.
        int last = -1;
        for (int c = 0; c < grdPrizes->columns(); ++c)
            if (!grdPrizes->isColumnHidden(c)) last = c;
        // On the last row, or inside a cell being edited, the key goes on to the grid's usual
        // handling.
        if (current.isValid() && current.column() == last && current.row() + 1 < grdPrizes->model()->rowCount()) {
            grdPrizes->setCurrentIndex(grdPrizes->model()->index(current.row() + 1, 0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

frmPrizes* ShowPrizeList()
{
    // The QPointer becomes null when the screen is destroyed, so ShowSingleScreen can tell whether
    // a prize list is already open.
    static QPointer<frmPrizes> screen;
    return ShowSingleScreen(screen);
}

}  // namespace quillmere
