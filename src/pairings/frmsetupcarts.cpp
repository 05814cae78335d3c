/*
 * Edits the cart letters of the current round's pairings, four pairings to a page, with up to six
 * golfers in each. The caller gets the single window from Open and loads a page with FillCarts,
 * which reads it through ReadCartPage and keeps each box's loaded letter in loaded_, so that
 * UpdateCarts saves only the letters that differ. Previous and Next save the page before loading
 * the neighbouring four pairings, which they work out from the number on the first frame. Closing
 * saves once more and reopens the pairings screen.
 */
#include "pairings/frmsetupcarts.h"
#include "pairings/groupframe.h"

#include "pairings/cartletters.h"
#include "pairings/frmfoursome.h"
#include "platform/entrybox.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace quillmere {

namespace {

// Titles both the error reports of Trap and the over-full message.
const char* const kTitle = "Cart Assignment";

// A QPointer turns null when the window is destroyed, so Open then builds a fresh editor instead
// of handing back a dangling one.
QPointer<frmSetupCarts> g_carts;

// Case is ignored, so a typed 'b' counts as a cart letter and the box then shows 'B'.
bool isCartLetter(QChar c)
{
    const QChar upper = c.toUpper();
    return upper == QLatin1Char('A') || upper == QLatin1Char('B') || upper == QLatin1Char('C');
}

}  // namespace

frmSetupCarts::frmSetupCarts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSetupCarts"));
    setWindowTitle(QStringLiteral("Setup Golf Carts"));
    SetHelpTopic(this, 195);  // F1 outside a box with a page of its own: the page on golf carts
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // A name slot holds a name of 22 of the widest characters whole: the frames are
    // kNameSlotWider twips wider than the original form's, and the window twice that.
    setFixedSize(twips(7335 + 2 * kNameSlotWider), twips(6600));

    lblCarts = new QLabel(QStringLiteral("Golf Cart Assignment"), this);
    lblCarts->setGeometry(TwipRect(120, 60, 4000, 360));
    QFont large = lblCarts->font();
    large.setPointSizeF(13.5);
    lblCarts->setFont(large);

    // Frames 0 and 1 form the top row and 2 and 3 the bottom row; the right-hand column moves over
    // by kNameSlotWider so the widened name slots of the left frames still fit.
    const int frameLeft[4] = {120, 3720 + kNameSlotWider, 120, 3720 + kNameSlotWider};
    const int frameTop[4] = {450, 450, 2880, 2880};
    for (int k = 0; k < 4; ++k) {
        QGroupBox* frame = MakeGroupFrame(this, k, QStringLiteral("Pairing"),
                                          QRect(frameLeft[k], frameTop[k], 3495 + kNameSlotWider, 2415), QRect(180, 240, 510, 330),
                                          &lblGroup[k]);
        framGroup[k] = frame;
        auto* members = new QLabel(QStringLiteral("Pairing Members"), frame);
        members->setGeometry(TwipRect(720, 330, kNameSlotWidth, 240));
        auto* cart = new QLabel(QStringLiteral("Cart"), frame);
        cart->setGeometry(TwipRect(3000 + kNameSlotWider, 330, 450, 240));
        cart->setAlignment(Qt::AlignHCenter);
        for (int s = 0; s < 6; ++s) {
            lblGroupN[k][s] = MakeGroupSlot(frame, k, s, QRect(720, 600 + 270 * s, kNameSlotWidth, 255));
            QLineEdit* box = new QLineEdit(frame);
            box->setObjectName(QStringLiteral("txtCart%1_%2").arg(k + 1).arg(s));
            // Row s of the box sits at 585 + 270·s twips, 15 twips above its name slot at 600 +
            // 270·s; for s = 2 that is 1125 against 1140.
            box->setGeometry(TwipRect(3000 + kNameSlotWider, 585, 450, 270).translated(0, twips(270 * s)));
            box->setAlignment(Qt::AlignCenter);
            box->setMaxLength(1);
            // Pasted or programmatic text is upper-cased as well; the second textChanged that
            // setText raises finds the text already upper case, so the change stops there.
            connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
                if (text != text.toUpper()) box->setText(text.toUpper());
            });
            // A cart letter typed takes the box's place; any other character beeps. A double
            // click steps to the next letter.
            EntryRules& rules = EntryRulesOf(box);
            rules.selectAllOnEntry = true;
            rules.takes = isCartLetter;
            rules.key = [box](QChar c) {
                // Control characters such as Backspace or Tab go on to the box's normal handling.
                if (!c.isPrint()) return KeyOutcome{.pass = true};
                if (!isCartLetter(c)) return KeyOutcome{.beep = true};
                box->setText(QString(c.toUpper()));
                return KeyOutcome{};
            };
            rules.doubleClicked = [box] {
                box->setText(NextCartLetter(box->text()));
                // Selecting the new letter lets the next keystroke or double click replace it at
                // once.
                box->selectAll();
            };
            txtCart[k][s] = box;
        }
    }

    auto* hint0 = new QLabel(QStringLiteral("Pairings should be created before assigning carts."), this);
    auto* hint1 = new QLabel(QStringLiteral("Double click on cart to change. (A, B, C)"), this);
    for (QLabel* hint : {hint0, hint1}) {
        QFont bold = hint->font();
        bold.setBold(true);
        hint->setFont(bold);
    }
    hint0->setGeometry(TwipRect(120, 5370, 7095 + 2 * kNameSlotWider, 255));
    hint1->setGeometry(TwipRect(120, 5625, 7095 + 2 * kNameSlotWider, 255));

    cmdPrevious = new QPushButton(QStringLiteral("<< &Previous Groups"), this);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdPrevious->setGeometry(TwipRect(2415 + 2 * kNameSlotWider, 6060, 1575, 375));
    cmdNext = new QPushButton(QStringLiteral("&Next Groups >>"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setGeometry(TwipRect(4005 + 2 * kNameSlotWider, 6060, 1575, 375));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipRect(5625 + 2 * kNameSlotWider, 6060, 1575, 375));
    // Enter on a cart box or a button moves on as Tab does; Escape does nothing.
    AddWindowLook(this, [this](QWidget* control, QEvent* e) {
        // Only the cart boxes and the three buttons get the Enter and Escape handling; every other
        // control and event goes on unchanged.
        if (e->type() != QEvent::KeyPress) return false;
        if (!qobject_cast<QLineEdit*>(control) && control != cmdPrevious && control != cmdNext && control != cmdClose)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        return key == Qt::Key_Escape;
    });
    connect(cmdPrevious, &QPushButton::clicked, this, &frmSetupCarts::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSetupCarts::cmdNext_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSetupCarts::cmdClose_Click);
    auto* lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setGeometry(TwipRect(120, 6120, 975, 240));

    // Load.
    CentreWindow(this);
    cmdPrevious->setEnabled(false);
}

frmSetupCarts::~frmSetupCarts()
{
    // Takes off the key filter added in the constructor, whose lambda captures this.
    RemoveWindowLooks(this);
}

frmSetupCarts* frmSetupCarts::Open()
{
    // The caller fills the carts, then shows it.
    return SingleScreen(g_carts, [] { return new frmSetupCarts; });
}

int frmSetupCarts::perGroup() const
{
    // A frame has only six slots, so the round's group size is kept between 1 and 6: a value of 0
    // gives 1 and 8 gives 6.
    return std::clamp(int(Context().GolfersPerGroup), 1, 6);
}

void frmSetupCarts::FillCarts(int StartFoursome)
{
    Trap(QString::fromLatin1(kTitle), [&] {
        const int n = perGroup();
        setWindowTitle(QStringLiteral("Review/Edit Cart Assignment"));
        for (int k = 0; k < 4; ++k) lblGroup[k]->setText(NumberText(qint64(StartFoursome + k)));
        const TournamentContext& c = Context();
        const CartPage page = ReadCartPage(c.CurrentTournament, c.CurrentRound, StartFoursome);
        // A pairing with more golfers than the round allows shows them all (up to the six
        // places a frame has); the page says so and changes nothing.
        shown_ = n;
        // Example: with four golfers per pairing and a pairing of the page holding 5, shown_
        // becomes 5 for every frame; a pairing of 8 still gives only 6.
        for (const std::vector<CartSlot>& members : page) shown_ = std::max(shown_, std::min(6, int(members.size())));
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 6; ++s) {
                // Slots past a pairing's members are cleared, so names and letters from the page
                // shown before do not remain.
                const bool member = s < int(page[k].size());
                lblGroupN[k][s]->setVisible(s < shown_);
                txtCart[k][s]->setVisible(s < shown_);
                ShowNameInSlot(lblGroupN[k][s], member ? page[k][s].golfer : QString());
                txtCart[k][s]->setText(member ? page[k][s].letter : QString());
                // Read back from the box rather than from the page, so the upper-casing done by
                // textChanged is already in the stored letter and does not count as a change.
                loaded_[k][s] = txtCart[k][s]->text();
            }
        std::array<QString, 4> names;
        std::array<QStringList, 4> golfers;
        for (int k = 0; k < 4; ++k) {
            names[k] = QStringLiteral("Pairing %1").arg(StartFoursome + k);
            for (const CartSlot& m : page[k]) golfers[k] << m.golfer;
        }
        const QString overfull = OverfullGroupsMessage(
            names, golfers, n, QStringLiteral("pairing"),
            QStringLiteral("Move golfers of the pairing to another pairing in Review/Edit Pairings until it holds %1.")
                .arg(n));
        if (!overfull.isEmpty()) {
            // Restores the pointer before the message box so the user does not face a busy cursor
            // while reading it.
            RestorePointer();
            MsgBox(overfull, Msg::Information, QString::fromLatin1(kTitle));
        }
    });
}

void frmSetupCarts::UpdateCarts()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        std::vector<CartChange> changes;
        // Only the rows on show are read, and slots without a golfer are skipped; the pairing
        // number comes back from the frame's label, so a letter typed in frame 2 of the page that
        // starts at 5 is saved for pairing 7.
        for (int s = 0; s < shown_; ++s)
            for (int k = 0; k < 4; ++k) {
                const QString name = lblGroupN[k][s]->text();
                const QString letter = txtCart[k][s]->text();
                if (name.isEmpty() || letter == loaded_[k][s]) continue;
                changes.push_back({name, CartNumberOf(RoundHalfEven(NumericValue(lblGroup[k]->text())), letter)});
            }
        SaveCartNumbers(Context().CurrentTournament, Context().CurrentRound, changes);
    });
}

void frmSetupCarts::cmdNext_Click()
{
    UpdateCarts();
    // The page is saved before the next one is loaded; a first frame showing 5 loads pairings 9 to
    // 12.
    FillCarts(RoundHalfEven(NumericValue(lblGroup[0]->text())) + 4);
    cmdPrevious->setEnabled(true);
}

void frmSetupCarts::cmdPrevious_Click()
{
    UpdateCarts();
    // The start never drops below pairing 1; a page that starts at 5 goes back to 1, and Previous
    // is then turned off.
    const int start = std::max(1, RoundHalfEven(NumericValue(lblGroup[0]->text())) - 4);
    if (start == 1) {
        // Focus moves to Next before Previous is disabled, so the keyboard focus does not sit on a
        // disabled button.
        if (cmdPrevious->hasFocus()) cmdNext->setFocus();
        cmdPrevious->setEnabled(false);
    }
    FillCarts(start);
}

void frmSetupCarts::cmdClose_Click()
{
    close();
}

void frmSetupCarts::closeEvent(QCloseEvent* e)
{
    e->accept();
    // A second close event does nothing, so the page is saved and the pairings screen opened only
    // once.
    if (unloaded_) return;
    unloaded_ = true;
    UpdateCarts();
    frmFoursome::Open();
}

}  // namespace quillmere
