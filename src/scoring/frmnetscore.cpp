/*
 * A scorecard screen for typing one round's hole scores, card by card: a golfer's card, or a
 * team's card when the round is one-ball (Scramble). The round's cards are bound to a read-only
 * DataControl (bindCards), which first runs WorkOutRounds in its own committed transaction so that
 * the stored figures are current; showCard then loads and shows the card under the record pointer
 * without writing anything. Leaving a score box (scoreLeft) works out an unsaved preview of the
 * figures, and Save hands the typed scores to SaveCard and redraws the card as stored. The first
 * change to a card disables Close, printing and the round spinner until Save or Escape
 * (DataHasChanged, ButtonReset), and a find panel, the round spinner and Print Blank Scorecards
 * each work on the current round held in the shared TournamentContext.
 */
#include "frmnetscore.h"

#include "data/database.h"
#include "data/recordset.h"
#include "platform/screenparts.h"
#include "platform/beep.h"
#include "platform/datacontrol.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "scoring/strokemarks.h"
#include "shell/helpers.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace quillmere {

namespace {

// The title of the screen's message boxes and the name its Trap calls are given.
const QString kScoring = QStringLiteral("Scoring");
// The column the bound recordset carries a card's name under: both the golfer and the team queries
// select it, and FindFirst and currentName look cards up by it.
const QString kName = QStringLiteral("GolfersName");
// How much taller than the original form the band above the card is (twips): the team members
// stand in one column of six there.
constexpr int kMembersTaller = 420;
// The "F1 = HELP" note's width (twips), left of the Print Blank Scorecards button.
constexpr int kHelpWidth = 1380;

// The one open scorecard screen; the window deletes itself on close, so the QPointer turns null
// and Open builds a new one.
QPointer<frmNetScore> g_netScore;

// A boxed figure of the card.
QLabel* FigureBox(QWidget* parent, const QRect& place)
{
    // The label belongs to the parent widget and is deleted with it.
    auto* label = new QLabel(parent);
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A typed score of 0, a hole not played, shows as "0" and not blank.
QString HoleText(int value)
{
    return QString::number(value);
}

// A stored figure: blank when it is not known.
QString HoleText(const Figure& value)
{
    // An empty figure shows blank, so a figure not worked out is told apart from a real 0.
    return value ? HoleText(*value) : QString();
}

QString SumText(const Figure& value)
{
    // The sums go through NumberText after widening to long long.
    return value ? NumberText(static_cast<long long>(*value)) : QString();
}

// The index of a golfer card with one decimal; a team card's handicap as a whole number; blank
// when there is none.
QString IndexText(const CardData& card)
{
    // A card with no handicap at all shows an empty box.
    if (!card.handicap) return QString();
    // std::lround rounds halves away from zero: a team handicap of 12.5 shows 13, and -2.5 shows
    // -3.
    if (card.key.teamCard) return NumberText(static_cast<long long>(std::lround(*card.handicap)));
    const double index = *card.handicap;
    // A space stands where a minus sign would, so 12.34 shows " 12.3" and -2.1 shows "-2.1", with
    // both the same width.
    return QLatin1Char(index < 0 ? '-' : ' ') + QString::number(std::abs(index), 'f', 1);
}

// A round whose golfers have no cards: what the cards come from is lost (a database rescued from
// damage keeps golfers whose cards could not be read), so there is nothing to type scores on.
void TellRoundWithoutCards(int round)
{
    // The pointer is put back before the box, since callers may hold an Hourglass.
    RestorePointer();
    MsgBox(QStringLiteral("Round %1 has no scorecards: none of the tournament's golfers has a card for this round. A "
                          "golfer's cards are made when the golfer is added to the tournament; where they were lost, "
                          "as in a database rescued from damage, delete the golfer on the Golfers screen and add the "
                          "golfer again, or restore a backup.")
               .arg(round),
           Msg::Exclamation, kScoring);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ScoreBox

ScoreBox::ScoreBox(QWidget* parent) : QLineEdit(parent)
{
    // Two characters at most, so a hole takes a score of 0 to 99; selecting all on focus lets a
    // typed digit replace what is there.
    setAlignment(Qt::AlignCenter);
    setMaxLength(2);
    SelectAllOnFocus(this);
}

void ScoreBox::keyPressEvent(QKeyEvent* e)
{
    // Left and Right without Alt or Ctrl move to the neighbouring box through the arrow callback
    // instead of moving the caret; the key is taken even when no callback is set.
    const int key = e->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        if (arrow) arrow(key);
        e->accept();
        return;
    }
    const QString text = e->text();
    // Keys without text, editing keys and Alt or Ctrl chords get the line edit's normal handling,
    // so Tab still moves on and Backspace and Delete still edit.
    if (text.isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete ||
        key == Qt::Key_Backspace || key == Qt::Key_Escape || (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = text.at(0);
    // Only ASCII digits count; any other character beeps and is dropped.
    if (c.isDigit() && c.unicode() < 128) {
        // The digit replaces the box's text (a click into the box may have left the caret
        // anywhere), except the second digit after a 1, which makes 10 to 19.
        const bool second = pendingOne_ && this->text() == QLatin1String("1");
        setText(second ? this->text() + c : QString(c));
        pendingOne_ = !second && c == QLatin1Char('1');
        e->accept();
        if (!pendingOne_) focusNextPrevChild(true);
        return;
    }
    Beep();
    e->accept();
}

void ScoreBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Coming back into a box clears any pending 1, so a digit typed then replaces a "1" left
    // earlier instead of extending it.
    pendingOne_ = false;
}

void ScoreBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Losing the focus to another window or to a popup does not count as leaving the box, so
    // switching applications or opening a menu does not run scoreLeft.
    if (leaving && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) leaving();
}

// ---------------------------------------------------------------------------------------------
// The window

frmNetScore* frmNetScore::Open()
{
    // The caller sets the cards up, then shows it.
    return SingleScreen(g_netScore, [] { return new frmNetScore(); }, [](frmNetScore* w) { w->Load(); });
}

frmNetScore* frmNetScore::instance()
{
    // Returns the open screen; OpenSingleScreen works on the same pointer that Open fills.
    return OpenSingleScreen(g_netScore);
}

frmNetScore::frmNetScore() : RecordScreen(nullptr)
{
    // Deleting on close is what lets g_netScore become null, so the next Open builds the window
    // afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scorecard"));
    SetHelpTopic(this, 170);  // F1 outside a box with a page of its own: the page on scorecards
    // The form keeps its fixed size, grown in height by kMembersTaller for the column of team
    // members.
    setFixedSize(twips(11460), twips(4980 + kMembersTaller));
    setSaveChangesTitle(QStringLiteral("Scorecard"));
    setSaveChangesText(QStringLiteral("Save the card, or press Escape to drop the changes."));
    InstallHelpKey();
    build();
    setStateButtons(nullptr, nullptr, cmdFind, cmdPrevious, cmdNext, cmdSave, nullptr);
    // Enter picks from the find panel's list, and the cancel button is the panel's Cancel, which
    // keyPreview hands Escape to while the panel shows.
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancelFind);
    // The screen opens out of editing, with Close, printing and the round spinner enabled.
    ButtonReset();
}

frmNetScore::~frmNetScore() = default;

void frmNetScore::build()
{
    framTeamOrGolfer = new QGroupBox(QStringLiteral("Golfer"), this);
    // The name frames take 400 twips of the picture's width.
    framTeamOrGolfer->setGeometry(TwipRect(120, 0, 3880, 660));
    lblGolfer = new QLabel(framTeamOrGolfer);
    lblGolfer->setGeometry(TwipRect(120, 240, 3640, 330));
    QFont bold = lblGolfer->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    // The name is two points larger than the default font; showCard later fits it into the frame
    // with ShowTextWhole.
    lblGolfer->setFont(bold);

    framMembers = new QGroupBox(QStringLiteral("Team Members"), this);
    // One column of six, each member on a line across the frame: a name of 22 of the widest
    // characters shows whole.
    framMembers->setGeometry(TwipRect(120, 720, 3880, 1260 + kMembersTaller));
    // Six lines of 225 twips each; ShowTeamMembers fills at most six and hides the rest.
    for (int k = 0; k < 6; ++k)
        lblGroup1[k] = Caption(framMembers, QString(), TwipRect(120, 240 + k * 225, 3640, 225));

    framHdcp = new QGroupBox(QStringLiteral("Handicap"), this);
    framHdcp->setGeometry(TwipRect(4120, 0, 3120, 1980 + kMembersTaller));
    static const int tops[4] = {300, 690, 1080, 1470};
    lblHandicapMethod = Caption(framHdcp, QStringLiteral("Handicap Method:"), TwipRect(120, tops[0], 1560, 300));
    lblHdcpMethod = Caption(framHdcp, QString(), TwipRect(1680, tops[0], 1320, 300), Qt::AlignRight);
    lblIndex1 = Caption(framHdcp, QStringLiteral("Index"), TwipRect(120, tops[1], 2040, 300));
    lblIndex = FigureBox(framHdcp, TwipRect(2280, tops[1], 720, 300));
    lblSlope1 = Caption(framHdcp, QStringLiteral("Course Handicap"), TwipRect(120, tops[2], 2040, 300));
    lblCourseHdcp = FigureBox(framHdcp, TwipRect(2280, tops[2], 720, 300));
    lblAdjHandicap = Caption(framHdcp, QStringLiteral("Adjusted Course Handicap"), TwipRect(120, tops[3], 2160, 300));
    lblAdjCourseHdcp = FigureBox(framHdcp, TwipRect(2280, tops[3], 720, 300));

    framRound = new QGroupBox(QStringLiteral("Round"), this);
    framRound->setGeometry(TwipRect(7360, 0, 960, 1980 + kMembersTaller));
    lblRound = new QLabel(framRound);
    // Lowered by half the extra band height so the round number stays centred in its taller frame.
    lblRound->setGeometry(TwipRect(90, 600 + kMembersTaller / 2, 540, 720));
    lblRound->setAlignment(Qt::AlignCenter);
    QFont big = lblRound->font();
    big.setBold(true);
    big.setPointSizeF(18);
    lblRound->setFont(big);
    // The spinner's up and down clicks run switchRound.
    spnRound = new UpDown(framRound);
    spnRound->setGeometry(TwipRect(630, 600 + kMembersTaller / 2, 255, 720));

    picScorecard = new QLabel(this);
    picScorecard->setGeometry(TwipRect(8440, 60, 2900, 1920 + kMembersTaller));
    picScorecard->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picScorecard->setAlignment(Qt::AlignCenter);

    // The find panel takes the same place as the scorecard picture; Find hides the picture while
    // the panel shows.
    const FindPanel find = MakeFindPanel(this, QStringLiteral("Select Member"), TwipRect(8440, 0, 2900, 1980 + kMembersTaller), twips(1620));
    frmSelect = find.frame;
    lstSelect = find.list;
    cmdSelect = find.select;
    cmdCancelFind = find.cancel;
    lstSelect->setGeometry(TwipRect(120, 240, 1920, 1140 + kMembersTaller));
    framTeamOrAll = new QGroupBox(frmSelect);
    framTeamOrAll->setGeometry(TwipRect(45, 1410 + kMembersTaller, 2820, 480));
    optTeamOrAll[0] = new QRadioButton(QStringLiteral("&All Golfers"), framTeamOrAll);
    optTeamOrAll[0]->setGeometry(TwipRect(60, 90, 1080, 300));
    optTeamOrAll[1] = new QRadioButton(QStringLiteral("&Group Members"), framTeamOrAll);
    optTeamOrAll[1]->setGeometry(TwipRect(1140, 90, 1560, 300));

    // The score boxes are made here, and the tab order and the box callbacks set up below need
    // them to exist.
    buildScoreFrame();

    static const int lefts[6] = {2100, 4320, 5580, 6840, 8100, 9360};
    static const int widths[6] = {2100, 1140, 1140, 1140, 1140, 1140};
    QPushButton** buttons[6] = {&cmdPrintScorecards, &cmdPrevious, &cmdNext, &cmdSave, &cmdFind, &cmdCancel};
    static const char* const captions[6] = {"Print Blank Scorecards", "&Previous", "&Next", "&Save", "&Find", "&Close"};
    for (int i = 0; i < 6; ++i) {
        *buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        (*buttons[i])->setGeometry(TwipRect(lefts[i], 4440 + kMembersTaller, widths[i], 360));
    }
    cmdSave->setEnabled(false);
    // The note keeps kHelpWidth; PrintScorecards widens it over the print button and sets it back
    // afterwards.
    lblHelp = Caption(this, QStringLiteral("F1 = HELP"), TwipRect(120, 4500 + kMembersTaller, kHelpWidth, 240));

    // Tab runs through holes 1 to 18, then the command buttons, then the find panel's controls.
    QList<QWidget*> order;
    for (ScoreBox* b : txtScore) order << b;
    order << cmdPrintScorecards << cmdPrevious << cmdNext << cmdSave << cmdFind << cmdCancel << lstSelect << cmdSelect
          << cmdCancelFind << optTeamOrAll[0] << optTeamOrAll[1];
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // Read-only: the recordset only positions the screen on a card, and scores are written through
    // SaveCard.
    datRound = new DataControl(this);
    datRound->setReadOnly(true);
    addDataControl(datRound);

    for (int i = 0; i < 18; ++i) {
        // Each box runs scoreLeft with its own hole index when it loses the focus.
        txtScore[i]->leaving = [this, i] { scoreLeft(i); };
        txtScore[i]->arrow = [this, i](int key) {
            const int to = key == Qt::Key_Left ? i - 1 : i + 1;
            // Left from hole 1 or Right from hole 18 beeps and the focus stays.
            if (to < 0 || to > 17) Beep();
            else txtScore[to]->setFocus(Qt::TabFocusReason);
        };
    }
    connect(cmdNext, &QPushButton::clicked, this, &frmNetScore::Next);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmNetScore::Previous);
    connect(cmdSave, &QPushButton::clicked, this, &frmNetScore::Save);
    connect(cmdFind, &QPushButton::clicked, this, &frmNetScore::Find);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNetScore::CloseScreen);
    connect(cmdSelect, &QPushButton::clicked, this, &frmNetScore::Select);
    connect(lstSelect, &QListWidget::itemDoubleClicked, this, &frmNetScore::Select);
    connect(cmdCancelFind, &QPushButton::clicked, this, &frmNetScore::CancelFind);
    connect(cmdPrintScorecards, &QPushButton::clicked, this, &frmNetScore::PrintScorecards);
    connect(spnRound, &UpDown::UpClick, this, [this] { switchRound(true); });
    connect(spnRound, &UpDown::DownClick, this, [this] { switchRound(false); });
    // Switching the option sends toggled to both buttons; only the one turned on refills the list,
    // so it fills once.
    for (QRadioButton* o : optTeamOrAll)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) fillSelectList();
        });
}

void frmNetScore::buildScoreFrame()
{
    framScore = new QGroupBox(QStringLiteral("Score"), this);
    framScore->setGeometry(TwipRect(120, 2040 + kMembersTaller, 11220, 2280));
    // Columns: the holes 1-9, Out, 10-18, In, Total.
    auto holeLeft = [](int i) { return 1740 + i * 420 + (i >= 9 ? 480 : 0); };
    const int outLeft = 1740 + 9 * 420;
    const int inLeft = holeLeft(17) + 420;
    const int totalLeft = inLeft + 480;
    // Rows: hole numbers, par, hole handicap, score, net, Stableford gross, Stableford net.
    static const int rowTop[7] = {210, 450, 720, 990, 1350, 1620, 1890};
    for (int i = 0; i < 18; ++i)
        Caption(framScore, QString::number(i + 1), TwipRect(holeLeft(i), rowTop[0], 420, 240), Qt::AlignHCenter);
    Caption(framScore, QStringLiteral("Out"), TwipRect(outLeft, rowTop[0], 480, 240), Qt::AlignHCenter);
    Caption(framScore, QStringLiteral("In"), TwipRect(inLeft, rowTop[0], 480, 240), Qt::AlignHCenter);
    Caption(framScore, QStringLiteral("Total"), TwipRect(totalLeft, rowTop[0], 480, 240), Qt::AlignHCenter);
    Caption(framScore, QStringLiteral("Par:"), TwipRect(120, rowTop[1], 1560, 270), Qt::AlignRight);
    Caption(framScore, QStringLiteral("Hdcp:"), TwipRect(120, rowTop[2], 1560, 270), Qt::AlignRight);
    Caption(framScore, QStringLiteral("Score:"), TwipRect(120, rowTop[3], 1560, 300), Qt::AlignRight);
    lblNet = Caption(framScore, QStringLiteral("Net:"), TwipRect(120, rowTop[4], 1560, 270), Qt::AlignRight);
    lblStablefordGross =
        Caption(framScore, QStringLiteral("Stableford Gross:"), TwipRect(120, rowTop[5], 1560, 270), Qt::AlignRight);
    lblStablefordNet =
        Caption(framScore, QStringLiteral("Stableford Net:"), TwipRect(120, rowTop[6], 1560, 270), Qt::AlignRight);
    for (int i = 0; i < 18; ++i) {
        lblCoursePar[i] = FigureBox(framScore, TwipRect(holeLeft(i), rowTop[1], 405, 255));
        lblHdcp[i] = FigureBox(framScore, TwipRect(holeLeft(i), rowTop[2], 405, 255));
        txtScore[i] = new ScoreBox(framScore);
        txtScore[i]->setGeometry(TwipRect(holeLeft(i), rowTop[3], 405, 315));
        lblNetScore[i] = FigureBox(framScore, TwipRect(holeLeft(i), rowTop[4], 405, 255));
        lblStablefordGrossScore[i] = FigureBox(framScore, TwipRect(holeLeft(i), rowTop[5], 405, 255));
        lblStablefordNetScore[i] = FigureBox(framScore, TwipRect(holeLeft(i), rowTop[6], 405, 255));
    }
    auto sums = [&](int row, QLabel*& out, QLabel*& in, QLabel*& total) {
        const int top = rowTop[row] + (row == 3 ? 30 : 0);  // level with the score boxes
        out = FigureBox(framScore, TwipRect(outLeft + 15, top, 450, 255));
        in = FigureBox(framScore, TwipRect(inLeft + 15, top, 450, 255));
        total = FigureBox(framScore, TwipRect(totalLeft + 15, top, 450, 255));
    };
    // The hole handicap row has no sums; the par row's sums are filled by showCourse.
    sums(1, lblCourseParOut, lblCourseParIn, lblCourseParTotal);
    sums(3, lblScoreOut, lblScoreIn, lblScoreTotal);
    sums(4, lblNetScoreOut, lblNetScoreIn, lblNetScoreTotal);
    sums(5, lblStablefordGrossScoreOut, lblStablefordGrossScoreIn, lblStablefordGrossScoreTotal);
    sums(6, lblStablefordNetScoreOut, lblStablefordNetScoreIn, lblStablefordNetScoreTotal);
}

namespace {

// The labels of a result row: its caption, its 18 holes and its three sums.
QList<QWidget*> RowWidgets(QLabel* caption, const std::array<QLabel*, 18>& holes, QLabel* out, QLabel* in, QLabel* total)
{
    // The order does not matter, since ShowRow gives every widget of a row the same visibility.
    QList<QWidget*> row{caption, out, in, total};
    for (QLabel* l : holes) row << l;
    return row;
}

void ShowRow(const QList<QWidget*>& row, bool shown)
{
    for (QWidget* w : row) w->setVisible(shown);
}

}  // namespace

void frmNetScore::Load()
{
    // Any error while dressing the screen goes to Trap under the name "Net Score".
    Trap(QStringLiteral("Net Score"), [&] {
        CentreWindow(this, 210);
        const TournamentContext& ctx = Context();
        // Without the picture file the panel stays blank and nothing is reported.
        const QPixmap picture(ctx.AppFolder + QStringLiteral("pictures/scorecards.png"));
        if (!picture.isNull())
            picScorecard->setPixmap(
                picture.scaled(picScorecard->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // A one-ball round's team card has no handicap method of its own to show.
        if (ctx.Scramble) {
            lblHandicapMethod->hide();
            lblHdcpMethod->hide();
            framTeamOrGolfer->setTitle(QStringLiteral("Team or Captain"));
        }
        // The find panel names what it finds from the start, as after a change of round.
        frmSelect->setTitle(ctx.Scramble ? QStringLiteral("Select Team") : QStringLiteral("Select Golfer"));
        // The Stableford gross row follows the tournament's setting; the net row starts hidden and
        // showFigures decides it card by card.
        ShowRow(RowWidgets(lblStablefordGross, lblStablefordGrossScore, lblStablefordGrossScoreOut,
                           lblStablefordGrossScoreIn, lblStablefordGrossScoreTotal),
                ctx.StablefordScoring);
        ShowRow(RowWidgets(lblStablefordNet, lblStablefordNetScore, lblStablefordNetScoreOut, lblStablefordNetScoreIn,
                           lblStablefordNetScoreTotal),
                false);
        // This label is the screen's record of the round: switchRound reads the round back from
        // its text.
        lblRound->setText(NumberText(static_cast<long long>(ctx.CurrentRound)));
    });
}

// ---------------------------------------------------------------------------------------------
// States

void frmNetScore::DataHasChanged()
{
    // Only the first change does anything; from then on the round cannot change and the screen
    // cannot close or print until ButtonReset.
    if (editing()) return;
    setEditing(true);
    cmdCancel->setEnabled(false);
    cmdPrintScorecards->setEnabled(false);
    spnRound->setEnabled(false);
    QPalette grey = lblRound->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    lblRound->setPalette(grey);
}

void frmNetScore::ButtonReset()
{
    setEditing(false);
    cmdCancel->setEnabled(true);
    cmdPrintScorecards->setEnabled(true);
    spnRound->setEnabled(true);
    QPalette normal = lblRound->palette();
    // The round label goes back from grey to the palette's button text colour.
    normal.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
    lblRound->setPalette(normal);
}

void frmNetScore::EnableNextPrevious()
{
    // With no recordset the position counts as -1, so Previous turns off.
    const int position = datRound->recordset() ? datRound->AbsolutePosition() : -1;
    cmdPrevious->setEnabled(position >= 1);
    // Trace with 10 cards: at position 0 only Next is enabled, at 9 only Previous.
    cmdNext->setEnabled(position != CardCount - 1);
}

bool frmNetScore::suppressEditStart() const
{
    // True while the select panel is visible; keyPreview's Delete branch starts editing even then.
    return !frmSelect->isHidden();
}

bool frmNetScore::keyPreview(QKeyEvent* event)
{
    const int key = event->key();
    // Delete marks the card changed and starts editing in any state, then returns false so the box
    // still receives the key and clears.
    if (key == Qt::Key_Delete) {
        CardChanged = true;
        DataHasChanged();  // in every state, also while the select panel shows
        return false;
    }
    if (key == Qt::Key_Escape) {
        // While the panel shows, Escape goes to the base class, which presses the panel's Cancel.
        if (!frmSelect->isHidden()) return RecordScreen::keyPreview(event);  // Cancel of the panel
        if (editing()) {
            PutBackCard();  // a wrong keystroke is abandoned, never forced into the card
            return true;
        }
        return false;  // passed on to the control; it starts no editing
    }
    // Any key that types text, other than Enter, Tab and Alt chords, marks the card changed, so
    // scoreLeft works the figures out again when the box is left.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
        !event->text().isEmpty() && !(event->modifiers() & Qt::AltModifier))
        CardChanged = true;
    return RecordScreen::keyPreview(event);
}

bool frmNetScore::canClose()
{
    // A close started by CloseScreen has already returned to the main window, so it neither asks
    // nor returns again.
    if (closingByCode()) return true;
    // While a card is being edited the base class asks to save; if the close is refused the screen
    // stays open.
    if (!RecordScreen::canClose()) return false;  // "Save the card, or press Escape ..."
    ReturnToMainWindow();
    return true;
}

void frmNetScore::CloseScreen()
{
    Trap(kScoring, [&] {
        // The main window is returned to before the close, which then goes through canClose's
        // closing-by-code path.
        ReturnToMainWindow();
        closeByCode();
    });
}

// ---------------------------------------------------------------------------------------------
// Binding a round's cards

bool frmNetScore::bindCards(const QString& sql, const QVariantList& values)
{
    // The round's figures follow what they come from whenever that changes; the round is worked
    // out once more as its cards are bound, so that what a course's later change left behind is
    // mended before a card is shown. Showing a card then writes nothing.
    {
        // The work runs and commits before the recordset is bound, so each card read afterwards
        // already carries the mended figures.
        const TournamentContext& ctx = Context();
        Transaction transaction;
        RoundWorkReport work = WorkOutRounds(ctx.CurrentTournament, {ctx.CurrentRound}, {});
        transaction.commit();
        // Peoria cards not set up are cleared from this report, so opening a round does not tell
        // them.
        work.peoriaNotSetUp = 0;  // told by the tournament's save and by each such card's save
        TellRoundOpening(work, kScoring);
    }
    datRound->setRecordSource(sql, values);
    datRound->Refresh();
    // CardCount is read once per binding and is what EnableNextPrevious compares the position
    // with.
    CardCount = datRound->RecordCount();
    // No card counts as shown until showCard loads one, so scoreLeft does nothing in between.
    cardShown_ = false;
    // A round with no cards stops the caller's setup: both SetUp methods and switchRound return
    // when this gives false.
    if (CardCount == 0) {
        TellRoundWithoutCards(Context().CurrentRound);
        return false;
    }
    datRound->MoveFirst();
    return true;
}

void frmNetScore::dressForKind(bool teams)
{
    // The index and course handicap lines show only for golfer cards when the tournament uses the
    // slope method.
    const bool index = !teams && Context().SlopeMethod;
    for (QWidget* w : {static_cast<QWidget*>(lblIndex1), static_cast<QWidget*>(lblIndex),
                       static_cast<QWidget*>(lblSlope1), static_cast<QWidget*>(lblCourseHdcp)})
        w->setVisible(index);
}

bool frmNetScore::SetUpIndividuals()
{
    // The caller learns from this whether the round had cards to show.
    bool cards = true;
    Trap(kScoring, [&] {
        const TournamentContext& ctx = Context();
        // In the tee sheet's order: by pairing, and within a pairing by name.
        cards = bindCards(QStringLiteral("SELECT GolfersName, Foursome, Team FROM qryRounds WHERE ((TournamentName = ?) "
                                         "AND (RoundNumber = ?)) ORDER BY Foursome, GolfersName"),
                          {ctx.CurrentTournament, int(ctx.CurrentRound)});
        if (!cards) return;
        // The list must be filled before showCard, so the panel matches the round from the start.
        chooseAllGolfers();
        dressForKind(false);
        showCard();
        // Golfer cards have no member column.
        framMembers->hide();
        EnableNextPrevious();
    });
    return cards;
}

bool frmNetScore::SetUpTeams()
{
    bool cards = true;
    Trap(kScoring, [&] {
        const TournamentContext& ctx = Context();
        // Only teams with members get cards, ordered by the team's name.
        cards = bindCards(QStringLiteral("SELECT Team, GolfersName FROM qryTeamRounds WHERE Round = ? AND "
                                         "TournamentName = ? AND NumOfMembers > 0 ORDER BY GolfersName"),
                          {int(ctx.CurrentRound), ctx.CurrentTournament});
        if (!cards) return;
        chooseAllGolfers();
        frmSelect->setTitle(QStringLiteral("Select Team"));
        dressForKind(true);
        showCard();
        // Team cards have no All or Group choice.
        framTeamOrAll->hide();
        EnableNextPrevious();
    });
    return cards;
}

void frmNetScore::ShowTeamMembers()
{
    Trap(kScoring, [&] {
        const TournamentContext& ctx = Context();
        // The members are the golfer cards of this round that carry the shown card's team number.
        QSqlQuery q = Database::exec(QStringLiteral("SELECT GolfersName FROM qryRounds WHERE RoundNumber = ? AND "
                                                    "TournamentName = ? AND Team = ? ORDER BY GolfersName"),
                                     {int(ctx.CurrentRound), ctx.CurrentTournament, card_.key.team});
        int k = 0;
        while (q.next() && k < 6) {
            lblGroup1[k]->setText(q.value(0).toString());
            lblGroup1[k]->show();
            ++k;
        }
        for (; k < 6; ++k) {
            lblGroup1[k]->clear();
            lblGroup1[k]->hide();
        }
    });
}

CardKey frmNetScore::currentKey() const
{
    Recordset* rs = datRound->recordset();
    // Without a current record this throws, and showCard's Trap reports it.
    if (!rs || rs->AbsolutePosition() < 0) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    const TournamentContext& ctx = Context();
    // A team card is keyed by the Team column read through StoredNumber, a golfer card by its
    // name.
    if (ctx.Scramble) return CardKey::teamCardOf(ctx.CurrentTournament, ctx.CurrentRound, StoredNumber(rs->value(QStringLiteral("Team"))));
    return CardKey::golferCard(ctx.CurrentTournament, ctx.CurrentRound, rs->value(kName).toString());
}

QString frmNetScore::currentName() const
{
    Recordset* rs = datRound->recordset();
    // No current record gives an empty name, and switchRound then skips looking the card up again.
    if (!rs || rs->AbsolutePosition() < 0) return QString();
    return rs->value(kName).toString();
}

// ---------------------------------------------------------------------------------------------
// Showing a card

// The course's pars and hole handicaps for the card; blank where the course has none for its sex.
void frmNetScore::showCourse(const std::optional<CourseHoles>& holes)
{
    for (int i = 0; i < 18; ++i) {
        // Without holes for the card's sex, the par and hole handicap boxes are blank and not 0.
        lblCoursePar[i]->setText(holes ? HoleText(holes->pars[i]) : QString());
        lblHdcp[i]->setText(holes ? HoleText(holes->strokeIndexes[i]) : QString());
    }
    const Sums pars = holes ? SumHoles(holes->pars) : Sums{};
    for (const auto& [label, sum] : {std::pair{lblCourseParOut, pars.out}, {lblCourseParIn, pars.in},
                                     {lblCourseParTotal, pars.total}})
        label->setText(holes ? NumberText(static_cast<long long>(sum)) : QString());
}

void frmNetScore::showFigures(const StoredCardFigures& f, bool netRows)
{
    // Blank sums stay blank, since SumText shows an empty figure as nothing.
    auto sums = [](const StoredSums& s, QLabel* out, QLabel* in, QLabel* total) {
        out->setText(SumText(s.out));
        in->setText(SumText(s.in));
        total->setText(SumText(s.total));
    };
    for (int i = 0; i < 18; ++i) {
        // Each of the three result rows shows blank for a hole whose figure is not known.
        lblNetScore[i]->setText(HoleText(f.net[i]));
        lblStablefordGrossScore[i]->setText(HoleText(f.stablefordGross[i]));
        lblStablefordNetScore[i]->setText(HoleText(f.stablefordNet[i]));
    }
    sums(f.grossSums, lblScoreOut, lblScoreIn, lblScoreTotal);
    sums(f.netSums, lblNetScoreOut, lblNetScoreIn, lblNetScoreTotal);
    sums(f.stablefordGrossSums, lblStablefordGrossScoreOut, lblStablefordGrossScoreIn, lblStablefordGrossScoreTotal);
    sums(f.stablefordNetSums, lblStablefordNetScoreOut, lblStablefordNetScoreIn, lblStablefordNetScoreTotal);
    // The net rows show once the card's handicap is known (a one-day card's once it is complete).
    ShowRow(RowWidgets(lblNet, lblNetScore, lblNetScoreOut, lblNetScoreIn, lblNetScoreTotal), netRows);
    ShowRow(RowWidgets(lblStablefordNet, lblStablefordNetScore, lblStablefordNetScoreOut, lblStablefordNetScoreIn,
                       lblStablefordNetScoreTotal),
            netRows && Context().StablefordScoring);
}

// The card's two handicaps; a card whose net is not known shows none.
void frmNetScore::showHandicaps(const Figure& courseHdcp, const Figure& adjHdcp)
{
    // Whether the net is known is taken from the loaded card_, not from the two figures passed in.
    const bool known = CardHasNet(card_);
    lblCourseHdcp->setText(known ? SumText(courseHdcp) : QString());
    lblAdjCourseHdcp->setText(known ? SumText(adjHdcp) : QString());
    // The tooltip is set only when the net is not known, the card is one-day and an adjusted
    // handicap is stored; in any other case it is cleared.
    const QString why = known || !card_.oneDay() || !adjHdcp
                            ? QString()
                            : QStringLiteral("Not yet known: worked out when all 18 holes are saved");
    lblCourseHdcp->setToolTip(why);
    lblAdjCourseHdcp->setToolTip(why);
}

// Shows the card as stored: the round's figures are kept current by every change to what they
// come from, so showing a card writes nothing.
void frmNetScore::showCard()
{
    Trap(kScoring, [&] {
        const CardKey key = currentKey();
        // A key without a tournament loads nothing and leaves the screen as it was.
        if (key.tournament.isEmpty()) return;
        card_ = LoadCard(key);
        // Set only once LoadCard has succeeded, so scoreLeft and ShowTeamMembers work on a card
        // that was read.
        cardShown_ = true;
        // In the frame's size and 2 points, or smaller where a long name needs it.
        ShowTextWhole(lblGolfer, card_.name, framTeamOrGolfer->font().pointSizeF() + 2, 7);
        lblHdcpMethod->setText(card_.handicapMethod);
        lblIndex->setText(IndexText(card_));
        showHandicaps(card_.courseHandicap, card_.adjCourseHandicap);
        for (int i = 0; i < 18; ++i) {
            // With the box's signals blocked, putting in the stored score does not signal a
            // change.
            const QSignalBlocker quiet(txtScore[i]);
            txtScore[i]->setText(HoleText(card_.scores[i]));
        }
        showFigures(card_.figures, CardHasNet(card_));
        // Kept for scoreLeft and Save, which both need the pars and stroke indexes of the shown
        // card.
        holes_ = FindCourseHoles(Context().CurrentCourse, card_.mensLadies);
        showCourse(holes_);
    });
    // A freshly shown card is unchanged, so leaving a box recomputes nothing until a key changes
    // it.
    CardChanged = false;
    // Team members are listed only for a team card that actually loaded.
    if (Context().Scramble && cardShown_) ShowTeamMembers();
}

Holes frmNetScore::typedScores() const
{
    Holes scores{};
    // Each box's text becomes a number rounded half to even; the box holds at most two characters.
    for (int i = 0; i < 18; ++i) scores[i] = RoundHalfEven(NumericValue(txtScore[i]->text()));
    return scores;
}

// The leave routine of a score box: the gross sums, and the hole's net and points from the
// card's handicap ("None": none); a one-day card gets its net on Save.
void frmNetScore::scoreLeft(int index)
{
    ScoreBox* box = txtScore[index];
    // A blank box is filled with "0", the score of a hole not played, with its signals blocked.
    if (box->text().trimmed().isEmpty()) {
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("0"));
    }
    // The preview runs only after a key has changed the card, and only on a loaded card.
    if (!CardChanged || !cardShown_) return;
    Trap(kScoring, [&] {
        const Holes scores = typedScores();
        const StablefordTable points = CardPoints(card_);
        // A "None" card plays off 0; a card whose handicap is not known has no net to show.
        const Figure adjusted = card_.handicapMethod == QLatin1String("None") ? Figure(0) : card_.adjCourseHandicap;
        // A card whose course has no pars for its sex has its gross only: no points, no net.
        if (!holes_) {
            showFigures(GrossSumsOnly(scores), false);
        } else if (card_.oneDay() || !adjusted || !CardHasNet(card_)) {
            showFigures(AsStored(GrossFigures(scores, holes_->pars, points), false), false);
        } else {
            // Otherwise the whole card is scored from the typed holes and shown with its net rows;
            // nothing is written until Save.
            showFigures(AsStored(ScoreCard(scores, holes_->pars, holes_->strokeIndexes, *adjusted, points)), true);
        }
        CardChanged = false;
    });
}

// ---------------------------------------------------------------------------------------------
// Commands

void frmNetScore::Save()
{
    Hourglass hourglass;
    Trap(kScoring, [&] {
        const TournamentContext& ctx = Context();
        const CardKey key = currentKey();
        // A complete "Worst Holes" card: a hole above twice its par counts twice the par.
        Holes scores = typedScores();
        // Trace: on a complete "Worst Holes" card a 10 on a par 4 becomes 8; CapAtTwicePar is true
        // only when something was cut.
        if (card_.handicapMethod == QLatin1String("Worst Holes") && holes_ && CardComplete(scores) &&
            CapAtTwicePar(scores, holes_->pars)) {
            for (int i = 0; i < 18; ++i) {
                const QSignalBlocker quiet(txtScore[i]);
                // The boxes show the cut scores, so the typedScores read below sends them to
                // SaveCard.
                txtScore[i]->setText(HoleText(scores[i]));
            }
            RestorePointer();
            MsgBox(QString::fromLatin1(kTwiceParMessage), Msg::Information, kScoring);
            CardChanged = true;
            // With the card marked changed, leaving the last box redraws the preview from the cut
            // scores.
            scoreLeft(17);
        }
        // SaveCard writes the card and reworks the rest of the round; the scores are read from the
        // boxes again, so any cut above is included.
        const CardResult result = SaveCard(key, typedScores());
        // A Peoria card whose holes are not set up is still saved; the box only tells that its net
        // has to wait.
        if (result.peoriaNotSetUp) {
            RestorePointer();
            MsgBox(QString::fromLatin1(kPeoriaSetUpMessage), Msg::Information, QStringLiteral("Net Score"));
        }
        // The card as stored.
        card_ = LoadCard(key);
        showHandicaps(card_.courseHandicap, card_.adjCourseHandicap);
        lblIndex->setText(IndexText(card_));
        showFigures(card_.figures, CardHasNet(card_));
        CardChanged = false;
        ButtonReset();
        EnableNextPrevious();
        // A golfer card with no team goes back to its first hole; a team card, or a golfer in a
        // team, moves to Next.
        if (!ctx.Scramble && card_.team == 0) txtScore[0]->setFocus();
        else cmdNext->setFocus();
        // The team's problem is told after the saved card is redrawn; the card stays written
        // whatever it says.
        if (!result.teamProblem.isEmpty()) {
            RestorePointer();
            MsgBox(result.teamProblem, Msg::Information, kScoring);
        }
    });
}

void frmNetScore::PutBackCard()
{
    Trap(kScoring, [&] {
        // Leaving editing and reloading the stored card drops every typed score.
        ButtonReset();
        showCard();
        EnableNextPrevious();
        txtScore[0]->setFocus();
    });
}

void frmNetScore::step(bool forward)
{
    Hourglass hourglass;
    Trap(kScoring, [&] {
        // Moving past either end leaves the position unchanged, which is how the beep case is
        // found.
        const int before = datRound->AbsolutePosition();
        if (forward) datRound->MoveNext();
        else datRound->MovePrevious();
        if (datRound->AbsolutePosition() == before) Beep();  // past either end: the card stays, nothing recomputed
        else showCard();
        // The list is refilled because Group Members follows the shown card's foursome.
        fillSelectList();
        EnableNextPrevious();
        txtScore[0]->setFocus();
    });
}

void frmNetScore::Next()
{
    step(true);
}

void frmNetScore::Previous()
{
    step(false);
}

void frmNetScore::fillSelectList()
{
    Trap(kScoring, [&] {
        const TournamentContext& ctx = Context();
        QSqlQuery q;
        // Group Members lists the shown card's foursome; All lists every golfer, or on a one-ball
        // round the teams with members.
        if (!optTeamOrAll[0]->isChecked())
            q = Database::exec(QStringLiteral("SELECT GolfersName FROM qryRounds WHERE TournamentName = ? AND "
                                              "RoundNumber = ? AND Foursome = ? ORDER BY GolfersName"),
                               {ctx.CurrentTournament, int(ctx.CurrentRound), card_.foursome});
        else if (ctx.Scramble)
            q = Database::exec(QStringLiteral("SELECT GolfersName FROM qryTeamRounds WHERE Round = ? AND "
                                              "TournamentName = ? AND NumOfMembers > 0 ORDER BY GolfersName"),
                               {int(ctx.CurrentRound), ctx.CurrentTournament});
        else
            q = Database::exec(QStringLiteral("SELECT GolfersName FROM qryRounds WHERE ((TournamentName = ?) AND "
                                              "(RoundNumber = ?)) ORDER BY GolfersName"),
                               {ctx.CurrentTournament, int(ctx.CurrentRound)});
        lstSelect->clear();
        while (q.next()) lstSelect->addItem(q.value(0).toString());
    });
}

// "&All Golfers" on, and the list filled by it (turning it on fills the list).
void frmNetScore::chooseAllGolfers()
{
    // Checking an unchecked button fires toggled, which fills the list; an already checked one
    // would not, so it is filled directly.
    if (optTeamOrAll[0]->isChecked()) fillSelectList();
    else optTeamOrAll[0]->setChecked(true);
}

void frmNetScore::Find()
{
    // Only the panel stays usable: the navigation buttons and every frame of the card are disabled
    // until endFind.
    frmSelect->show();
    picScorecard->hide();
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdFind, cmdCancel, cmdPrintScorecards}) b->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(framTeamOrGolfer), static_cast<QWidget*>(framMembers),
                       static_cast<QWidget*>(framHdcp), static_cast<QWidget*>(framRound),
                       static_cast<QWidget*>(framScore)})
        w->setEnabled(false);
    lstSelect->setFocus();
}

void frmNetScore::endFind()
{
    frmSelect->hide();
    for (QWidget* w : {static_cast<QWidget*>(framTeamOrGolfer), static_cast<QWidget*>(framMembers),
                       static_cast<QWidget*>(framHdcp), static_cast<QWidget*>(framRound),
                       static_cast<QWidget*>(framScore)})
        w->setEnabled(true);
    if (editing()) {
        // The Delete key started editing while the panel showed: only Save leaves it.
        for (QPushButton* b : {cmdPrevious, cmdNext, cmdFind, cmdCancel, cmdPrintScorecards}) b->setEnabled(false);
    } else {
        // Out of editing, the buttons come back, and Previous and Next follow the position.
        for (QPushButton* b : {cmdFind, cmdCancel, cmdPrintScorecards}) b->setEnabled(true);
        EnableNextPrevious();
    }
    txtScore[0]->setFocus();
    picScorecard->show();
}

void frmNetScore::Select()
{
    Hourglass hourglass;
    Trap(kScoring, [&] {
        QListWidgetItem* item = lstSelect->currentItem();
        // Nothing chosen in the list beeps and leaves the panel open.
        if (!item || !item->isSelected()) {
            Beep();
            return;
        }
        // The list holds the GolfersName column, which the bound recordset carries for golfer
        // cards and team cards alike.
        datRound->FindFirst(kName, item->text());  // names compare without regard to case
        frmSelect->hide();
        showCard();
        endFind();
    });
}

void frmNetScore::CancelFind()
{
    Trap(kScoring, [&] { endFind(); });
}

void frmNetScore::switchRound(bool up)
{
    Trap(kScoring, [&] {
        TournamentContext& ctx = Context();
        const bool oldScramble = ctx.Scramble;
        const QString shown = currentName();
        // The current round is taken from the label's text.
        const int round = RoundHalfEven(NumericValue(lblRound->text()));
        // Below round 1 there is nothing to go to.
        if (!up && round <= 1) {
            Beep();
            return;
        }
        // Above the tournament's number of rounds the spinner reports its limit and stays.
        if (up && round >= ctx.NumOfRounds) {
            SpinnerLimit(spnRound, true,
                         QStringLiteral("The round number cannot exceed the number of\n\rrounds designated in the "
                                        "Tournament Setup screen"),
                         QStringLiteral("Round Number"));
            return;
        }
        const int target = up ? round + 1 : round - 1;
        // The new round's settings are read first; the round changes only when that succeeds.
        TournamentContext next = ctx;
        // If the new round's settings cannot be read, this throws on the copy and the context is
        // left unchanged.
        next.LoadRoundSettings(target);
        // A one-ball round needs team rows before its cards can be shown.
        if (next.Scramble &&
            !Database::scalar(QStringLiteral("SELECT 1 FROM qryTeamRounds WHERE TournamentName = ? AND Round = ? LIMIT 1"),
                              {ctx.CurrentTournament, target})
                 .isValid()) {
            MsgBox(QStringLiteral("You must set up teams for round %1 first.").arg(target), Msg::Exclamation,
                   QStringLiteral("Team Scoring"));
            return;  // the round shown stays
        }
        // A golfer round needs golfer cards for the new round.
        if (!next.Scramble &&
            !Database::scalar(QStringLiteral("SELECT 1 FROM qryRounds WHERE TournamentName = ? AND RoundNumber = ? LIMIT 1"),
                              {ctx.CurrentTournament, target})
                 .isValid()) {
            TellRoundWithoutCards(target);
            return;  // the round shown stays
        }
        // Only after every check has passed is the shared context moved to the new round.
        ctx.LoadRoundSettings(target);
        lblRound->setText(NumberText(static_cast<long long>(target)));
        // The list is filled for the new round before its cards are bound.
        chooseAllGolfers();
        const bool cards =
            ctx.Scramble
                ? bindCards(QStringLiteral("SELECT Team, GolfersName FROM qryTeamRounds WHERE TournamentName = ? AND "
                                           "Round = ? ORDER BY Team"),
                            {ctx.CurrentTournament, target})
                : bindCards(QStringLiteral("SELECT GolfersName, Foursome, Team FROM qryRounds WHERE TournamentName = ? "
                                           "AND RoundNumber = ? ORDER BY GolfersName"),
                            {ctx.CurrentTournament, target});
        if (!cards) return;
        lblHandicapMethod->setVisible(!ctx.Scramble);
        lblHdcpMethod->setVisible(!ctx.Scramble);
        framTeamOrGolfer->setTitle(ctx.Scramble ? QStringLiteral("Team or Captain") : QStringLiteral("Golfer"));
        framTeamOrAll->setVisible(!ctx.Scramble);
        frmSelect->setTitle(ctx.Scramble ? QStringLiteral("Select Team") : QStringLiteral("Select Golfer"));
        framMembers->setVisible(ctx.Scramble);
        // Back to the card shown before, where the kind of card allows.
        const bool findShown = up ? !ctx.Scramble : ctx.Scramble == oldScramble;
        if (findShown && !shown.isEmpty()) datRound->FindFirst(kName, shown);
        showCard();
        dressForKind(ctx.Scramble);
        EnableNextPrevious();
        txtScore[0]->setFocus();
        txtScore[0]->selectAll();
    });
}

void frmNetScore::PrintScorecards()
{
    Hourglass hourglass;
    // The button is hidden for the whole print and shown again after Trap, also after an early
    // return or an error.
    cmdPrintScorecards->hide();
    Trap(kScoring, [&] {
        const TournamentContext& ctx = Context();
        // The report needs the round's pairings, and then its tee times.
        if (!RoundHasPairings(ctx.CurrentTournament, ctx.CurrentRound)) {
            RestorePointer();
            MsgBox(QStringLiteral("There are no Pairings set up for this round, which are required for this report."),
                   Msg::Information, QStringLiteral("Tee Schedule"));
            return;
        }
        if (!RoundHasTeeTimes(ctx.CurrentTournament, ctx.CurrentRound)) {
            RestorePointer();
            MsgBox(QStringLiteral("No tee times to have been set up for this round of the tournament, which are "
                                  "required for this report.  You can go to the 'Tee Times' screen and set up the "
                                  "Time Slots."),
                   Msg::Exclamation, QStringLiteral("Printing Scorecard"));
            return;
        }
        // The print button is hidden while the cards are made: the note takes its place too.
        lblHelp->resize(twips(4320 - 120 - 120), lblHelp->height());
        lblHelp->setText(QStringLiteral("Calculating Handicap Allocation"));
        // The note is painted before the long work, and no user input is taken meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The marks are written afresh for every print, so that they follow the handicaps.
        WriteStrokeMarks(ctx.CurrentTournament, ctx.CurrentRound, ctx.CurrentCourse, ctx.Scramble);
        Report report(this);
        const QString query = ctx.Scramble ? QStringLiteral("qryTeamScorecard1") : QStringLiteral("qryScorecard1");
        report.ReportFileName =
            ctx.AppFolder + (ctx.Scramble ? QStringLiteral("TeamScoreCard.rpt") : QStringLiteral("ScoreCard.rpt"));
        // Trace: round 2 of a golfer tournament gives {qryScorecard1.TournamentName} = the
        // tournament's text from FormulaText, followed by "and {qryScorecard1.Round} = 2".
        report.SelectionFormula = QStringLiteral("{%1.TournamentName} = %2 and {%1.Round} = %3")
                                      .arg(query, FormulaText(ctx.CurrentTournament))
                                      .arg(ctx.CurrentRound);
        report.WindowTitle = QStringLiteral("%1 - Round %2")
                                 .arg(ctx.Scramble ? QStringLiteral("Blank Team Scorecards") : QStringLiteral("Blank Scorecards"))
                                 .arg(ctx.CurrentRound);
        // A team without members plays no card.
        if (ctx.Scramble) report.SelectionFormula += QStringLiteral(" and {%1.NumOfMembers} > 0").arg(query);
        RestorePointer();
        report.Action = 1;
        // Every card prints; one without its handicap prints without it and without strokes, and
        // is named after the preview with what it lacks (the round's work tried and undone, so
        // the print changes nothing).
        const bool withoutHandicap =
            Database::scalar(ctx.Scramble ? QStringLiteral("SELECT 1 FROM tblTeam t JOIN tblTeamRoundScores s ON "
                                                           "s.TournamentName = t.TournamentName AND s.Round = t.Round AND "
                                                           "s.Team = t.Team WHERE t.TournamentName = ? AND t.Round = ? "
                                                           "AND t.NumOfMembers > 0 AND t.AdjCourseHandicap IS NULL LIMIT 1")
                                          : QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND "
                                                           "RoundNumber = ? AND AdjCourseHandicap IS NULL LIMIT 1"),
                             {ctx.CurrentTournament, int(ctx.CurrentRound)})
                .isValid();
        if (withoutHandicap) {
            // The round is worked out inside a transaction that is rolled back, only to learn what
            // each such card lacks; nothing stays written.
            RoundWorkReport work;
            {
                Transaction tried;
                work = WorkOutRounds(ctx.CurrentTournament, {ctx.CurrentRound}, {});
                tried.rollback();
            }
            // Peoria cards not set up are left out of this note.
            work.peoriaNotSetUp = 0;
            TellRoundWork(work, kScoring, QStringLiteral("Every scorecard is printed, but"));
        }
    });
    // The note and the print button are put back whatever happened inside Trap.
    lblHelp->setText(QStringLiteral("F1 = HELP"));
    lblHelp->resize(twips(kHelpWidth), lblHelp->height());
    cmdPrintScorecards->show();
}

}  // namespace quillmere
