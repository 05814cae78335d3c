/*
 * Copies an existing tournament under a new name. The constructor builds the window and then calls
 * Form_Load, which fills the combo box with every name in tblTournament and leaves none chosen.
 * Create reads the chosen source and the typed name, lets CheckCloneNames decide whether they may
 * be used, and only on Ok calls CloneTournament. Both handlers run their work inside Trap under
 * the same title. Exit and the close box each lead to exactly one ReturnToMainWindow, because the
 * exiting_ flag tells closeEvent that Exit has already done it.
 */
#include "tournaments/frmclone.h"

#include "data/database.h"
#include "platform/beep.h"
#include "platform/help.h"
#include "platform/recordscreen.h"
#include "platform/services.h"
#include "shell/mainwindowlink.h"
#include "platform/screenparts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

namespace quillmere {

namespace {

// The title given to Trap and to every message box of this screen; the window's own title differs.
const char* const kTitle = "Clone Tournament";

}  // namespace

// ---- The window ---------------------------------------------------------------
frmClone::frmClone(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmClone"));
    setWindowTitle(QStringLiteral("Clone Existing Tournament"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The fixed size is given in twips and converted to pixels by twips(), like every geometry
    // here through TwipRect.
    setFixedSize(twips(5475), twips(3450));
    SetHelpTopic(this, 140);

    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);

    auto* label1 = new QLabel(QStringLiteral("Tournament to clone:"), this);
    label1->setFont(bold);
    label1->setGeometry(TwipRect(120, 120, 5235, 255));

    cmbTournament = new QComboBox(this);
    cmbTournament->setObjectName(QStringLiteral("cmbTournament"));
    cmbTournament->setEditable(false);
    // Each box under its label, across the window: a name of the longest (40 characters) shows whole.
    cmbTournament->setGeometry(TwipRect(120, 405, 5235, 315));

    auto* label2 = new QLabel(QStringLiteral("Name of new tournament:"), this);
    label2->setFont(bold);
    label2->setGeometry(TwipRect(120, 840, 5235, 255));

    txtNewTournament = new QLineEdit(this);
    txtNewTournament->setObjectName(QStringLiteral("txtNewTournament"));
    txtNewTournament->setGeometry(TwipRect(120, 1125, 5235, 285));
    MakeNameBox(txtNewTournament);
    SelectAllOnFocus(txtNewTournament);

    lblSuccess = new QLabel(QStringLiteral("Tournament Successfully Cloned"), this);
    lblSuccess->setObjectName(QStringLiteral("lblSuccess"));
    lblSuccess->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPointSizeF(13.5);
    lblSuccess->setFont(big);
    lblSuccess->setStyleSheet(QStringLiteral("color: red;"));
    lblSuccess->setGeometry(TwipRect(120, 1650, 5235, 375));
    lblSuccess->hide();

    cmdCreate = new QPushButton(QStringLiteral("&Create New Tournament"), this);
    cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
    cmdCreate->setGeometry(TwipRect(3480, 2280, 1935, 495));
    connect(cmdCreate, &QPushButton::clicked, this, &frmClone::cmdCreate_Click);

    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(TwipRect(3480, 2880, 1935, 495));
    connect(cmdExit, &QPushButton::clicked, this, &frmClone::cmdExit_Click);

    // Runs last, once every widget exists, because it fills cmbTournament.
    Form_Load();
}

void frmClone::Form_Load()
{
    CentreWindow(this, 0);
    Trap(QString::fromLatin1(kTitle), [&] {
        QSqlQuery query = Database::exec(QStringLiteral("Select TournamentName from tblTournament"));
        while (query.next()) cmbTournament->addItem(query.value(0).toString());
    });
    // With no item current, currentText() is empty until the user picks a tournament, so a click
    // on Create without a choice reaches CheckCloneNames with an empty source.
    cmbTournament->setCurrentIndex(-1);
}

void frmClone::cmdCreate_Click()
{
    const QString title = QString::fromLatin1(kTitle);
    Trap(title, [&] {
        const QString source = cmbTournament->currentText();
        const QString newName = txtNewTournament->text();
        // Each refusal shows its message and returns before anything is written; only
        // CloneCheck::Ok falls through to the copy.
        switch (CheckCloneNames(source, newName)) {
        case CloneCheck::NoSource:
            MsgBox(QStringLiteral("You Must Select A Tournament To Clone"), Msg::Information, title);
            txtNewTournament->setFocus();
            return;
        case CloneCheck::BlankName:
            MsgBox(QStringLiteral("New Tournament Name Cannot Be Blank"), Msg::Information, title);
            txtNewTournament->setFocus();
            return;
        case CloneCheck::NameTooLong:
            MsgBox(QStringLiteral("The tournament name cannot be longer than %1 characters.")
                       .arg(kMaxTournamentNameLength),
                   Msg::Information, title);
            txtNewTournament->setFocus();
            txtNewTournament->selectAll();
            return;
        // Here the text is selected before the message box opens, so that once the box closes the
        // taken name can be typed over at once.
        case CloneCheck::NameInUse:
            txtNewTournament->setFocus();
            txtNewTournament->selectAll();
            MsgBox(QStringLiteral("A tournament with this name already exists, choose another name."),
                   Msg::Critical, title);
            return;
        case CloneCheck::Ok:
            break;
        }
        // The hourglass lives only in the inner block, so it ends before the beep, the success
        // label and any message from the copy.
        QString told;
        {
            Hourglass hourglass;
            told = CloneTournament(source, newName);
        }
        Beep();
        lblSuccess->show();
        // CloneTournament returns text for the user when there is something to report; an empty
        // string means nothing more to show.
        if (!told.isEmpty()) MsgBox(told, Msg::Information, title);
    });
}

void frmClone::cmdExit_Click()
{
    // Set before close() so that closeEvent does not return to the main window a second time.
    exiting_ = true;
    close();
    ReturnToMainWindow();
}

void frmClone::closeEvent(QCloseEvent* event)
{
    // The close box returns to the main window; Exit has already seen to it.
    if (!exiting_) ReturnToMainWindow();
    event->accept();
}

frmClone* ShowCloneScreen()
{
    // The QPointer becomes null when the window is destroyed, which lets ShowSingleScreen tell
    // whether a clone screen is already open.
    static QPointer<frmClone> screen;
    return ShowSingleScreen(screen);
}

}  // namespace quillmere
