/*
 * Runs the member database screen, one tblMember row at a time in bound boxes, with previous and
 * next, add, save, delete, find and close. A DataControl binds each box to its column, and
 * RecordScreen switches the state buttons it is handed between browsing and editing. AddingMember
 * and MemberCount are kept by hand beside the DataControl: Add sets the flag and starts a new row,
 * Save or CloseOrCancel end it, and positionRule uses the count to enable Previous and Next. Find
 * lays a name list over the picture and disables the record's boxes until Select or CancelFind
 * calls endFind.
 */
#include "frmmember.h"

#include "data/database.h"
#include "data/recordset.h"
#include "golfers/golferrules.h"
#include "platform/entrybox.h"
#include "platform/screenparts.h"
#include "platform/beep.h"
#include "platform/datacontrol.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/services.h"
#include "shell/helpers.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace quillmere {

namespace {

// kTitle and kMembers are the titles of messages and Trap calls; kName is the column that finds a
// member; notes are cut to kNotesLength characters.
const QString kTitle = QStringLiteral("Member Database");
const QString kMembers = QStringLiteral("Members");
const QString kName = QStringLiteral("GolfersName");
constexpr int kNotesLength = 80;

// The one screen; it turns null when the screen, which deletes itself on close, is gone.
QPointer<frmMember> g_member;

// A maxLength of zero keeps the box's own limit; the company and home course boxes are made this
// way.
QLineEdit* Box(QWidget* parent, const QRect& place, int maxLength = 0)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(place);
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

}  // namespace

frmMember* frmMember::Open()
{
    return ShowSingleScreen(g_member, [] { return new frmMember(); }, [](frmMember* w) { w->Load(); });
}

frmMember* frmMember::instance()
{
    return OpenSingleScreen(g_member);
}

// The constructor builds and binds everything, but the table is opened only in Load.
// setStateButtons has to follow build(), where the buttons are made, and ButtonReset starts the
// screen browsing.
frmMember::frmMember() : RecordScreen(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Member"));
    SetHelpTopic(this, 150);  // F1 outside a box with a page of its own: the page on the member database
    setFixedSize(twips(7455), twips(5535));
    setSaveChangesTitle(kTitle);
    InstallHelpKey();
    build();
    setStateButtons(cmdAdd, cmdDelete, cmdFind, cmdPrevious, cmdNext, cmdSave, cmdCancel);
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancelFind);
    ButtonReset();
}

frmMember::~frmMember() = default;

void frmMember::build()
{
    framMember = new QGroupBox(QStringLiteral("Member"), this);
    framMember->setGeometry(TwipRect(120, 0, 4215, 1035));
    txtGolfers_Name = Box(framMember, TwipRect(120, 240, 3975, 300), 22);
    Caption(framMember, QStringLiteral("Handicap/Index:"), TwipRect(120, 630, 1335, 300));
    txtHandicap = Box(framMember, TwipRect(1455, 630, 735, 300), 5);
    txtHandicap->setAlignment(Qt::AlignCenter);
    chkActive = new QCheckBox(QStringLiteral("Not Active"), framMember);
    chkActive->setGeometry(TwipRect(2520, 630, 1455, 300));

    Caption(this, QStringLiteral("Member #"), TwipRect(4455, 60, 1095, 240));
    txtMemberNumber = Box(this, TwipRect(4455, 300, 2880, 300), 14);

    picMember = new QLabel(this);
    picMember->setGeometry(TwipRect(4455, 720, 2880, 1890));
    picMember->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picMember->setAlignment(Qt::AlignCenter);

    // The find panel lies over the picture's place and is slightly larger, so Find hides the
    // picture while the panel shows.
    const FindPanel find = MakeFindPanel(this, QStringLiteral("Select Member"), TwipRect(4455, 660, 2880, 1950), twips(1620));
    frmSelect = find.frame;
    lstSelect = find.list;
    cmdSelect = find.select;
    cmdCancelFind = find.cancel;

    framAddress = new QGroupBox(QStringLiteral("Address"), this);
    framAddress->setGeometry(TwipRect(120, 1035, 4215, 1575));
    txtAddress = Box(framAddress, TwipRect(120, 240, 3975, 300), 32);
    txtAddress2 = Box(framAddress, TwipRect(120, 555, 3975, 300), 32);
    txtAddress3 = Box(framAddress, TwipRect(120, 870, 3975, 300), 32);
    txtAddress4 = Box(framAddress, TwipRect(120, 1185, 3975, 300), 32);

    framPhone = new QGroupBox(QStringLiteral("Contact Information"), this);
    framPhone->setGeometry(TwipRect(120, 2670, 7215, 1950));
    // The row tops are shared by the left and right columns of the contact frame.
    static const int tops[4] = {270, 615, 960, 1305};
    Caption(framPhone, QStringLiteral("Phone (H):"), TwipRect(120, tops[0], 975, 300));
    txtHome_Phone = Box(framPhone, TwipRect(1095, tops[0], 2295, 300), 20);
    Caption(framPhone, QStringLiteral("Phone (W):"), TwipRect(120, tops[1], 975, 300));
    txtWork_Phone = Box(framPhone, TwipRect(1095, tops[1], 2295, 300), 20);
    Caption(framPhone, QStringLiteral("Fax:"), TwipRect(120, tops[2], 975, 300));
    txtFax = Box(framPhone, TwipRect(1095, tops[2], 2295, 300), 20);
    Caption(framPhone, QStringLiteral("E-Mail:"), TwipRect(120, tops[3], 975, 300));
    txtEmail = Box(framPhone, TwipRect(1095, tops[3], 2295, 300), 30);
    Caption(framPhone, QStringLiteral("Company / Group:"), TwipRect(3510, tops[0], 1455, 300));
    txtCompany_Group = Box(framPhone, TwipRect(4965, tops[0], 2130, 300));
    Caption(framPhone, QStringLiteral("Home Course:"), TwipRect(3510, tops[1], 1455, 300));
    txtHome_Course = Box(framPhone, TwipRect(4965, tops[1], 2130, 300));
    Caption(framPhone, QStringLiteral("Notes:"), TwipRect(3510, tops[2], 1455, 300));
    txtNotes = new QPlainTextEdit(framPhone);
    txtNotes->setGeometry(TwipRect(4965, tops[2], 2130, 645));
    txtNotes->setTabChangesFocus(true);
    txtNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // Seven buttons in one row, 1035 apart. One loop makes cmdPrevious through cmdCancel through
    // pointers to the members, with the captions in the same order, so cmdCancel shows "&Close".
    static const int lefts[7] = {120, 1155, 2190, 3225, 4260, 5295, 6330};
    QPushButton** buttons[7] = {&cmdPrevious, &cmdNext, &cmdAdd, &cmdSave, &cmdDelete, &cmdFind, &cmdCancel};
    static const char* const captions[7] = {"&Previous", "&Next", "&Add", "&Save", "&Delete", "&Find", "&Close"};
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        (*buttons[i])->setGeometry(TwipRect(lefts[i], 4725, 1005, 345));
    }
    lblHelp = Caption(this, QStringLiteral("F1 = HELP"), TwipRect(120, 5175, 1500, 240));

    // Tab runs through the member boxes, then the address and contact boxes, then the buttons,
    // then the find panel, each widget linked to the one after it.
    QList<QWidget*> order{txtGolfers_Name, txtHandicap,   chkActive,     txtMemberNumber,  txtAddress,
                          txtAddress2,     txtAddress3,   txtAddress4,   txtHome_Phone,    txtWork_Phone,
                          txtFax,          txtEmail,      txtCompany_Group, txtHome_Course, txtNotes,
                          cmdPrevious,     cmdNext,       cmdAdd,        cmdSave,          cmdDelete,
                          cmdFind,         cmdCancel,     lstSelect,     cmdSelect,        cmdCancelFind};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // Each box is bound to its tblMember column, and the Not Active check box is bound to
    // Inactive.
    datGolfer = new DataControl(this);
    datGolfer->bind(txtGolfers_Name, kName);
    datGolfer->bind(txtHandicap, QStringLiteral("Handicap/Index"));
    datGolfer->bind(chkActive, QStringLiteral("Inactive"));
    datGolfer->bind(txtMemberNumber, QStringLiteral("MemberNumber"));
    datGolfer->bind(txtAddress, QStringLiteral("Address1"));
    datGolfer->bind(txtAddress2, QStringLiteral("Address2"));
    datGolfer->bind(txtAddress3, QStringLiteral("Address3"));
    datGolfer->bind(txtAddress4, QStringLiteral("Address4"));
    datGolfer->bind(txtHome_Phone, QStringLiteral("HomePhone"));
    datGolfer->bind(txtWork_Phone, QStringLiteral("WorkPhone"));
    datGolfer->bind(txtFax, QStringLiteral("Fax"));
    datGolfer->bind(txtEmail, QStringLiteral("e-mail"));
    datGolfer->bind(txtCompany_Group, QStringLiteral("CompanyGroup"));
    datGolfer->bind(txtHome_Course, QStringLiteral("HomeCourse"));
    datGolfer->bind(txtNotes, QStringLiteral("notes"));
    addDataControl(datGolfer);
    // The handicap is shown with one decimal whatever the row holds.
    connect(datGolfer, &DataControl::Reposition, this, [this] {
        if (!txtHandicap->text().isEmpty()) {
            const QSignalBlocker quiet(txtHandicap);
            txtHandicap->setText(IndexFormat(NumericValue(txtHandicap->text())));
        }
    });

    MakeNameBox(txtGolfers_Name);
    MakeNumericBox(txtHandicap, true, true, true);
    // Leaving the handicap box turns an empty box into formatted 0. The text is set only when
    // formatting changes it, so a value that is already formatted sends no change.
    WhenLeft(txtHandicap, [this] {
        const QString shown = txtHandicap->text().trimmed().isEmpty() ? QStringLiteral("0") : txtHandicap->text();
        const QString formatted = IndexFormat(NumericValue(shown));
        if (formatted != txtHandicap->text()) txtHandicap->setText(formatted);
    });
    // Notes longer than kNotesLength, or holding a half character, lose their half characters and
    // are cut to length; the cursor goes to the end and a beep sounds. Blocked signals keep
    // setPlainText from running this slot again.
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtNotes->toPlainText();
        if (text.size() <= kNotesLength && !HasHalfCharacter(text)) return;
        const QSignalBlocker quiet(txtNotes);
        txtNotes->setPlainText(CutToLength(WithoutHalfCharacters(text), kNotesLength));
        txtNotes->moveCursor(QTextCursor::End);
        Beep();
    });
    // clicked fires on the user's click, not when the DataControl sets the box, so only a click
    // starts an edit.
    connect(chkActive, &QCheckBox::clicked, this, [this] { DataHasChanged(); });

    connect(cmdPrevious, &QPushButton::clicked, this, [this] { step(false); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { step(true); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Trap(kMembers, [&] { Add(); }); });
    connect(cmdSave, &QPushButton::clicked, this, &frmMember::Save);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMember::Delete);
    connect(cmdFind, &QPushButton::clicked, this, &frmMember::Find);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMember::CloseOrCancel);
    connect(cmdSelect, &QPushButton::clicked, this, &frmMember::Select);
    connect(lstSelect, &QListWidget::itemDoubleClicked, this, &frmMember::Select);
    connect(cmdCancelFind, &QPushButton::clicked, this, &frmMember::CancelFind);
}

// The boxes that Up and Down move between in keyPreview; the check box and the member number are
// left out.
QVector<QWidget*> frmMember::arrowChain() const
{
    return {txtGolfers_Name, txtHandicap, txtAddress,       txtAddress2,    txtAddress3, txtAddress4, txtHome_Phone,
            txtWork_Phone,   txtFax,      txtEmail,         txtCompany_Group, txtHome_Course, txtNotes};
}

// ---------------------------------------------------------------------------------------------
// States

void frmMember::ButtonReset()
{
    setEditing(false);
    txtMemberNumber->setEnabled(true);
}

void frmMember::DataHasChanged()
{
    setEditing(true);
}

bool frmMember::suppressEditStart() const
{
    // True while a member is being added or while the find panel is shown.
    return AddingMember || !frmSelect->isHidden();
}

void frmMember::positionRule()
{
    // Previous is off at position 0, and Next is off at MemberCount - 1: with 5 members, Next is
    // off at position 4. A wrong MemberCount leaves these buttons wrong.
    const int position = datGolfer->AbsolutePosition();
    cmdPrevious->setEnabled(position != 0);
    cmdNext->setEnabled(position != MemberCount - 1);
}

// Reads the name held in the recordset, not the one in the box, so a cancelled edit returns to the
// stored member. With no current row it throws DbError NoCurrentRecord.
QString frmMember::storedName() const
{
    Recordset* rs = datGolfer->recordset();
    if (!rs || rs->AbsolutePosition() < 0) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    return rs->value(kName).toString();
}

bool frmMember::canClose()
{
    // A close started by code skips the save check and the return to the main window, which
    // unloadWindow has already done.
    if (closingByCode()) return true;
    if (!RecordScreen::canClose()) return false;  // "You Must Save Changes."
    ReturnToMainWindow();
    return true;
}

void frmMember::unloadWindow()
{
    ReturnToMainWindow();
    closeByCode();
}

bool frmMember::keyPreview(QKeyEvent* event)
{
    const int key = event->key();
    // Up and Down without Alt or Ctrl move focus along arrowChain. At the top, Up leaves focus
    // where it is and the key is consumed. Only Down in the notes, the last box, is passed on.
    // Widgets outside the chain go to RecordScreen.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        const QVector<QWidget*> chain = arrowChain();
        const int at = chain.indexOf(QApplication::focusWidget());
        if (at >= 0) {
            const int to = key == Qt::Key_Up ? at - 1 : at + 1;
            if (to >= 0 && to < chain.size()) chain.at(to)->setFocus(Qt::OtherFocusReason);
            // Down in the notes goes on to the box's next line.
            return !(key == Qt::Key_Down && to >= chain.size());
        }
    }
    return RecordScreen::keyPreview(event);
}

void frmMember::changeEvent(QEvent* event)
{
    RecordScreen::changeEvent(event);
    // Each time the window becomes active while the find panel is hidden, focus returns to the
    // name box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && frmSelect->isHidden())
        txtGolfers_Name->setFocus(Qt::ActiveWindowFocusReason);
}

// The check used by Save and by Close. An empty name is refused and the screen is put into
// editing. While adding, a name already found in tblMember is refused too.
bool frmMember::FormCheck()
{
    bool result = true;
    Trap(kMembers, [&] {
        if (txtGolfers_Name->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Member name must be entered"), Msg::Information, kTitle);
            DataHasChanged();
            txtGolfers_Name->setFocus();
            result = false;
            return;
        }
        if (AddingMember &&
            Database::scalar(QStringLiteral("SELECT GolfersName FROM tblMember WHERE GolfersName = ?"),
                             {txtGolfers_Name->text()})
                .isValid()) {
            MsgBox(QStringLiteral("This member already exists."));
            result = false;
        }
    });
    return result;
}

// ---------------------------------------------------------------------------------------------
// Opening and the commands

void frmMember::Load()
{
    Trap(kTitle, [&] {
        // The picture is scaled to the label less 4 pixels each way, so it fits inside the sunken
        // frame; a missing file leaves the label empty.
        CentreWindow(this, 0);
        const QPixmap picture(Context().AppFolder + QStringLiteral("pictures/members.png"));
        if (!picture.isNull())
            picMember->setPixmap(picture.scaled(picMember->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation));
        datGolfer->setRecordSource(QStringLiteral("tblMember"));
        datGolfer->Refresh();
        AddingMember = false;
        // An empty table starts an add at once, so the screen never browses without a row;
        // otherwise the first member is shown.
        if (datGolfer->RecordCount() == 0) {
            MemberCount = 0;
            Add();
        } else {
            MemberCount = datGolfer->RecordCount();
            datGolfer->MoveFirst();
            positionRule();
        }
        RestorePointer();
    });
}

void frmMember::Add()
{
    // The name shown before the add is kept, so that cancelling the add returns to that member.
    rememberedName_ = txtGolfers_Name->text();
    AddingMember = true;
    datGolfer->AddNew();
    txtGolfers_Name->setFocus();
    DataHasChanged();
}

void frmMember::showMember(const QString& name)
{
    datGolfer->FindFirst(kName, name);  // names compare without regard to case
}

void frmMember::Save()
{
    Trap(kTitle, [&] {
        if (!FormCheck()) {
            txtGolfers_Name->setFocus();
            return;
        }
        const QString name = txtGolfers_Name->text();
        try {
            // A new member's handicap of 0 is written as 0.0. After the write the table is read
            // again, the count grows by one, and the new row is found by name.
            if (AddingMember) {
                if (NumericValue(txtHandicap->text()) == 0) txtHandicap->setText(QStringLiteral("0.0"));
                datGolfer->UpdateRecord();
                datGolfer->Refresh();
                ++MemberCount;
                showMember(name);
            } else {
                datGolfer->UpdateRecord();
            }
        } catch (const DbError& e) {
            // A DuplicateKey leaves the screen editing so the name can be changed; any other
            // database error goes on to Trap.
            if (e.number() != DbError::DuplicateKey) throw;
            // A name another member has: the entry stays to be put right.
            MsgBox(QStringLiteral("This member already exists."));
            txtGolfers_Name->setFocus();
            return;
        }
        ButtonReset();
        AddingMember = false;
        txtGolfers_Name->setFocus();
        positionRule();
    });
}

void frmMember::CloseOrCancel()
{
    // Outside an edit this button closes the screen, after the form check.
    if (!editing()) {
        if (!FormCheck()) return;
        unloadWindow();
        return;
    }
    Trap(kTitle, [&] {
        // The member to return to is settled before anything is reset: the remembered one for an
        // add, otherwise the stored one, with UpdateControls putting the row's stored values back
        // in the boxes.
        QString name;
        if (AddingMember) {
            name = rememberedName_;
        } else {
            name = storedName();
            datGolfer->UpdateControls();
        }
        ButtonReset();
        datGolfer->Refresh();  // a row being added is dropped
        // Cancelling the first add on an empty table leaves no member to show, so the screen
        // closes.
        if (datGolfer->RecordCount() == 0) {
            unloadWindow();
            return;
        }
        showMember(name);
        AddingMember = false;
        positionRule();
        txtGolfers_Name->setFocus();
    });
}

void frmMember::Delete()
{
    txtGolfers_Name->setFocus();
    Trap(kTitle, [&] {
        // The count is lowered by one; when the last member goes, a new add starts, just as Load
        // does for an empty table.
        datGolfer->Delete();  // shows the next member, or the one before when it was the last
        --MemberCount;
        if (datGolfer->RecordCount() == 0) {
            MemberCount = 0;
            datGolfer->Refresh();
            Add();
            return;
        }
        positionRule();
    });
}

void frmMember::step(bool forward)
{
    Trap(kTitle, [&] {
        const int before = datGolfer->AbsolutePosition();
        if (forward) datGolfer->MoveNext();
        else datGolfer->MovePrevious();
        if (datGolfer->AbsolutePosition() == before) Beep();  // past either end: the member stays
        // positionRule sets Previous and Next for wherever the move ended.
        positionRule();
        txtGolfers_Name->setFocus();
    });
}

void frmMember::Find()
{
    Trap(kMembers, [&] {
        // A snapshot of every name in tblMember fills the list.
        Recordset names(QStringLiteral("SELECT GolfersName FROM tblMember"), Recordset::Snapshot);
        lstSelect->clear();
        while (!names.IsEOF()) {
            lstSelect->addItem(names[kName].toString());
            names.MoveNext();
        }
        frmSelect->show();
        picMember->hide();
        // The other commands and the record's boxes are disabled while the list is open.
        for (QPushButton* b : {cmdPrevious, cmdNext, cmdAdd, cmdDelete, cmdFind, cmdCancel}) b->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{framMember, framAddress, framPhone, txtMemberNumber})
            w->setEnabled(false);
        lstSelect->setFocus();
    });
}

void frmMember::endFind()
{
    frmSelect->hide();
    picMember->show();
    // The buttons of the state the screen is in (the Delete key may have started an edit).
    setEditing(editing());
    cmdCancel->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{framMember, framAddress, framPhone, txtMemberNumber})
        w->setEnabled(true);
}

void frmMember::Select()
{
    Trap(kTitle, [&] {
        QListWidgetItem* item = lstSelect->currentItem();
        // With no selected item there is only a beep. Otherwise the member is found by name before
        // the panel closes.
        if (!item || !item->isSelected()) {
            Beep();
            return;
        }
        showMember(item->text());
        endFind();
        // The position buttons are set only outside an edit.
        if (!editing()) positionRule();
        txtGolfers_Name->setFocus();
    });
}

void frmMember::CancelFind()
{
    Trap(kMembers, [&] {
        endFind();
        // Cancelling keeps the member that was shown before the find.
        if (!editing()) positionRule();
        txtGolfers_Name->setFocus();
    });
}

}  // namespace quillmere
