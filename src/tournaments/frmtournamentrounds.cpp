/*
 * Edits the settings of rounds 2 onward of the current tournament (course, team and pairing sizes,
 * team scoring method and scramble flag) and calls the callback it was given once it has closed.
 * The constructor builds the controls and binds them to a data control that writes
 * tblTournamentScoring rows keyed by tournament name and round. Form_Load adds any missing round
 * rows and loads the rows above round 1 in round order. The round spinner steps through those
 * rows. Leaving a changed row, by moving or by closing, writes it, may empty team cards and works
 * out the round's figures, all in one transaction. The hidden scramble box is always derived from
 * the shown method, and a one-ball round's pairing size is forced to its team size before moving
 * or closing.
 */
#include "tournaments/frmtournamentrounds.h"

#include "data/database.h"
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/help.h"
#include "platform/recordscreen.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/scoredrounds.h"
#include "shell/scoringlink.h"
#include "shell/teamscoring.h"
#include "shell/tournamentcontext.h"
#include "platform/screenparts.h"
#include "tournaments/tournamentrules.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPalette>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillmere {

namespace {

// kLoadTitle heads messages from loading, closing and the method question; kRoundTitle heads
// errors from moving between rounds and reading a round's stored method.
const char* const kLoadTitle = "Multi Rounds";
const char* const kRoundTitle = "Round Selection";

// The parent owns the label, so callers may drop the returned pointer, as the captions here do.
QLabel* rightLabel(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The course list is this much wider (in twips) than in the window's first layout, so that it
// holds a course's name of 45 of the widest characters (the most the field takes) whole; the
// window is kWider wider, the round's number and the Close button at its right edge.
constexpr int kCourseWider = 3165;
constexpr int kWider = 1605;

}  // namespace

// Round 1's "No Team Scoring" is left out here, so rounds 2 onward can only keep it, never pick
// it.
QStringList frmTournamentRounds::RoundTeamScoringMethods()
{
    return TeamScoringMethods().mid(1);  // all but no team scoring
}

// Data is loaded here by the closing call to Form_Load, so the window is ready as soon as it is
// built.
frmTournamentRounds::frmTournamentRounds(std::function<void()> returnToEditor, QWidget* parent)
    : QWidget(parent), returnToEditor_(std::move(returnToEditor))
{
    setObjectName(QStringLiteral("frmTournamentRounds"));
    setWindowTitle(QStringLiteral("Multi-Round Settings"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The width is the first layout's 6375 twips plus kWider, which also shifts the round number
    // and the Close button right.
    setFixedSize(twips(6375 + kWider), twips(2385));
    SetHelpTopic(this, 110);

    datTournamentRound = new DataControl(this);
    datTournamentRound->setWriteTarget(QStringLiteral("tblTournamentScoring"),
                                       {QStringLiteral("TournamentName"), QStringLiteral("Round")});
    datTournamentRound->setObjectName(QStringLiteral("datTournamentRound"));

    auto* label1 = new QLabel(QStringLiteral("Golf Course"), this);
    label1->setGeometry(TwipRect(240, 200, 1215, 255));
    cmbCourseName = new DataCombo(this);
    cmbCourseName->setObjectName(QStringLiteral("cmbCourseName"));
    // Under the round's number, which stands above its right end.
    cmbCourseName->setGeometry(TwipRect(240, 540, 4335 + kCourseWider, 315));

    rightLabel(this, QStringLiteral("Round #"), TwipRect(4680 + kWider, 240, 735, 255));
    // Bound to the Round field, but Form_Load and MoveRound also set it by counting, so it must
    // stay in step with the row order.
    lblRound = MakeNumberBox(this, "lblRound", TwipRect(5520 + kWider, 120, 375, 375));
    spnRound = new UpDown(this);
    spnRound->setObjectName(QStringLiteral("spnRound"));
    spnRound->setGeometry(TwipRect(5930 + kWider, 120, 240, 375));

    rightLabel(this, QStringLiteral("Maximum Golfers per Team"), TwipRect(240, 1080, 2070, 210));
    lblGolfersPerTeam = MakeNumberBox(this, "lblGolfersPerTeam", TwipRect(2400, 1005, 375, 375));
    SpnGolfersPerTeam = new UpDown(this);
    SpnGolfersPerTeam->setObjectName(QStringLiteral("SpnGolfersPerTeam"));
    SpnGolfersPerTeam->setGeometry(TwipRect(2825, 1000, 240, 395));

    rightLabel(this, QStringLiteral("Maximum Golfers per Pairing"), TwipRect(120, 1545, 2175, 255));
    lblGolfersPerGroup = MakeNumberBox(this, "lblGolfersPerGroup", TwipRect(2400, 1440, 375, 375));
    spnGolfersPerGroup = new UpDown(this);
    spnGolfersPerGroup->setObjectName(QStringLiteral("spnGolfersPerGroup"));
    spnGolfersPerGroup->setGeometry(TwipRect(2825, 1460, 240, 375));

    auto* lblSelectTeamScoring = new QLabel(QStringLiteral("Team Scoring Method"), this);
    lblSelectTeamScoring->setGeometry(TwipRect(3360, 1200, 1935, 255));
    cmbSelectRoundTeamScoring = new QComboBox(this);
    cmbSelectRoundTeamScoring->setObjectName(QStringLiteral("cmbSelectRoundTeamScoring"));
    cmbSelectRoundTeamScoring->setGeometry(TwipRect(3360, 1440, 2175, 315));
    cmbSelectRoundTeamScoring->addItems(RoundTeamScoringMethods());
    // The stored method, bound in the list's place: a method the list lacks is kept.
    methodField_ = new QLineEdit(this);
    // The box only carries the stored method for the binding; the list mirrors it on each
    // reposition and writes to it only when a pick is accepted.
    methodField_->hide();

    chkRoundScramble = new QCheckBox(QStringLiteral("Scramble Format?"), this);
    chkRoundScramble->setObjectName(QStringLiteral("chkRoundScramble"));
    chkRoundScramble->setGeometry(TwipRect(2400, 1920, 1935, 255));
    // The user never sets this box; DeriveOneBallFlag keeps it equal to whether the shown method
    // is one-ball, and the binding stores it as Scramble.
    chkRoundScramble->hide();

    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipRect(5040 + kWider, 1920, 1215, 375));
    connect(cmdCancel, &QPushButton::clicked, this, &frmTournamentRounds::cmdCancel_Click);
    SetEscapeButton(this, cmdCancel);

    // Both lists change only by picking an item: typed keys are swallowed.
    cmbCourseName->installEventFilter(this);
    cmbSelectRoundTeamScoring->installEventFilter(this);

    datTournamentRound->bind(cmbCourseName, QStringLiteral("CourseName"));
    datTournamentRound->bind(lblRound, QStringLiteral("Round"));
    datTournamentRound->bind(lblGolfersPerTeam, QStringLiteral("GolfersPerTeam"));
    datTournamentRound->bind(lblGolfersPerGroup, QStringLiteral("GolfersPerGroup"));
    datTournamentRound->bind(methodField_, QStringLiteral("TeamScoringMethod"));
    datTournamentRound->bind(chkRoundScramble, QStringLiteral("Scramble"));
    // A stored method the list does not offer ("No Team Scoring", which only round 1 offers)
    // shows all the same, in the list's own colour, until another is picked.
    QPalette shownAsChosen = cmbSelectRoundTeamScoring->palette();
    // A combo box shows its placeholder when no item is current, so this colour makes that text
    // look like a chosen item.
    shownAsChosen.setColor(QPalette::PlaceholderText, shownAsChosen.color(QPalette::ButtonText));
    cmbSelectRoundTeamScoring->setPalette(shownAsChosen);
    // On each new row, findText returns -1 for a method the list lacks, so the list then shows the
    // placeholder. For example, a stored "No Team Scoring" shows as that text with no item
    // current.
    connect(datTournamentRound, &DataControl::Reposition, this, [this] {
        cmbSelectRoundTeamScoring->setPlaceholderText(methodField_->text());
        cmbSelectRoundTeamScoring->setCurrentIndex(
            cmbSelectRoundTeamScoring->findText(methodField_->text(), Qt::MatchExactly));
    });
    // activated fires only on a user pick. A refused pick puts back the stored method's entry; an
    // accepted one goes into the bound field and re-derives the scramble flag.
    connect(cmbSelectRoundTeamScoring, &QComboBox::activated, this, [this](int index) {
        const QString picked = cmbSelectRoundTeamScoring->itemText(index);
        if (!KeepsTypedTeamFigures(picked)) {
            // The round keeps its method and its typed team scores and handicaps.
            cmbSelectRoundTeamScoring->setCurrentIndex(
                cmbSelectRoundTeamScoring->findText(methodField_->text(), Qt::MatchExactly));
            return;
        }
        methodField_->setText(picked);
        DeriveOneBallFlag();
    });

    // Both size spinners go through StepGolfers, which keeps team and pairing sizes within 2 to 6.
    connect(spnRound, &UpDown::UpClick, this, &frmTournamentRounds::spnRound_UpClick);
    connect(spnRound, &UpDown::DownClick, this, &frmTournamentRounds::spnRound_DownClick);
    connect(SpnGolfersPerTeam, &UpDown::UpClick, this, [this] { StepGolfers(SpnGolfersPerTeam, lblGolfersPerTeam, true); });
    connect(SpnGolfersPerTeam, &UpDown::DownClick, this,
            [this] { StepGolfers(SpnGolfersPerTeam, lblGolfersPerTeam, false); });
    connect(spnGolfersPerGroup, &UpDown::UpClick, this,
            [this] { StepGolfers(spnGolfersPerGroup, lblGolfersPerGroup, true); });
    connect(spnGolfersPerGroup, &UpDown::DownClick, this,
            [this] { StepGolfers(spnGolfersPerGroup, lblGolfersPerGroup, false); });

    Form_Load();
}

frmTournamentRounds::~frmTournamentRounds() = default;

void frmTournamentRounds::Form_Load()
{
    CentreWindow(this);
    // Errors in these steps are shown under the "Multi Rounds" title; the scramble flag is still
    // derived after the block, even if it failed.
    Trap(QString::fromLatin1(kLoadTitle), [&] {
        const TournamentContext& context = Context();
        RoundWorkReport work;
        // Missing rows are added before the query runs, using round 1's course (or the current
        // course), so rounds 2 to NumOfRounds each have a row to show.
        AddMissingRoundRows(context.CurrentTournament, CourseOfRoundOne(context.CurrentTournament, context.CurrentCourse),
                            context.NumOfRounds, &work);

        cmbCourseName->setRowSource(QStringLiteral("tblCourse"), {}, QStringLiteral("CourseName"),
                                    QStringLiteral("CourseName"));
        datTournamentRound->setRecordSource(QStringLiteral("SELECT * From tblTournamentScoring WHERE "
                                                           "(TournamentName = ?) AND Round > 1 ORDER BY Round"),
                                            {context.CurrentTournament});
        datTournamentRound->Refresh();
        // The query's first row is round 2, so the label starts there rather than taking the row's
        // value.
        lblRound->setText(QStringLiteral("2"));
        TellRoundOpening(work, QString::fromLatin1(kLoadTitle));  // the cards of the rounds added
    });
    DeriveOneBallFlag();
}

bool frmTournamentRounds::KeepsTypedTeamFigures(const QString& method)
{
    // A one-ball method, or having no row shown, needs no check. Otherwise the stored method of
    // the shown round decides.
    if (IsOneBallMethod(method) || datTournamentRound->AbsolutePosition() < 0) return true;
    const int round = BoxNumber(lblRound->text());
    TeamMethodChange stored;
    if (!Trap(QString::fromLatin1(kRoundTitle), [&] { stored = StoredTeamMethod(Context().CurrentTournament, round); }))
        return false;
    if (!stored.losesTyped()) return true;
    // No is the default button, so only an explicit Yes drops the typed team figures.
    return MsgBox(TypedTeamFiguresQuestion(round, method, stored), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                  QString::fromLatin1(kLoadTitle)) == Msg::Yes;
}

void frmTournamentRounds::DeriveOneBallFlag()
{
    chkRoundScramble->setChecked(IsOneBallMethod(cmbSelectRoundTeamScoring->currentText()));
}

bool frmTournamentRounds::PairingSizeCorrected()
{
    // This applies only to one-ball rounds whose pairing size differs from the team size. Example:
    // team 4 and pairing 2 become pairing 4, the row is marked changed and true stops the caller's
    // move or close, so the user sees the correction first.
    if (!chkRoundScramble->isChecked()) return false;
    if (BoxNumber(lblGolfersPerGroup->text()) == BoxNumber(lblGolfersPerTeam->text())) return false;
    lblGolfersPerGroup->setText(lblGolfersPerTeam->text());
    datTournamentRound->setDataChanged(true);
    MsgBox(QString::fromLatin1(kPairingSizeCorrected), Msg::Information, QStringLiteral("Saving Tournament Information"));
    return true;
}

void frmTournamentRounds::StepGolfers(UpDown* spinner, QLabel* box, bool up)
{
    // The range is 2 to 6. If no next value comes back, the spinner is left at its limit and the
    // box is unchanged.
    const auto next = SpinnerStep(BoxNumber(box->text()), 2, 6, up);
    if (!next) {
        SpinnerLimit(spinner, false);
        return;
    }
    box->setText(QString::number(*next));
    datTournamentRound->setDataChanged(true);
}

void frmTournamentRounds::MoveRound(bool up)
{
    Trap(QString::fromLatin1(kRoundTitle), [&] {
        // The round is read before any correction, and the label is later set from it, one above
        // or below.
        const int r = BoxNumber(lblRound->text());
        if (PairingSizeCorrected()) return;
        if (datTournamentRound->AbsolutePosition() < 0) return;  // no round rows to move over
        // Leaving the row writes what the program or the user changed in it.
        if (datTournamentRound->DataChanged()) {
            Transaction transaction;
            // The method is read before UpdateRecord writes the row, so EmptyTeamCardsForOneBall
            // can compare the old method with the new one.
            const TeamMethodChange before = StoredTeamMethod(Context().CurrentTournament, r);
            datTournamentRound->UpdateRecord();
            const bool emptied = EmptyTeamCardsForOneBall(Context().CurrentTournament, r, before);
            // Only the round being left is worked out. Messages come after commit, so nothing is
            // shown for work that was rolled back.
            const RoundWorkReport work = WorkOutTournamentRounds(Context().CurrentTournament, {r});
            transaction.commit();
            TellRoundWork(work);
            if (emptied) MsgBox(TeamCardsEmptiedMessage(r), Msg::Information, QString::fromLatin1(kLoadTitle));
        }
        if (up) datTournamentRound->MoveNext();
        else datTournamentRound->MovePrevious();
        lblRound->setText(QString::number(up ? r + 1 : r - 1));
        DeriveOneBallFlag();
    });
}

void frmTournamentRounds::spnRound_UpClick()
{
    // Stepping up stops at the tournament's round count. With 3 rounds, pressing up at 3 gives the
    // limit message.
    if (BoxNumber(lblRound->text()) < Context().NumOfRounds) {
        MoveRound(true);
        return;
    }
    SpinnerLimit(spnRound, true,
                 QStringLiteral("The round number cannot exceed the number of\nrounds designated in the Tournament "
                                "Setup screen"),
                 QStringLiteral("Round Number"));
}

void frmTournamentRounds::spnRound_DownClick()
{
    // Round 2 is the lowest row here; round 1 is edited on the tournament screen.
    if (BoxNumber(lblRound->text()) > 2) {
        MoveRound(false);
        return;
    }
    SpinnerLimit(spnRound, true, QStringLiteral("Return to the Main Tournament screen to view Round 1 details"),
                 QStringLiteral("Round Number"));
}

void frmTournamentRounds::cmdCancel_Click()
{
    Trap(QString::fromLatin1(kLoadTitle), [&] {
        if (PairingSizeCorrected()) return;
        // This flag tells closeEvent that the pairing check has already run. It is cleared
        // afterwards whether or not the close went ahead, for example when a correction stopped
        // it.
        closingByButton_ = true;
        close();
    });
    closingByButton_ = false;
}

bool frmTournamentRounds::event(QEvent* e)
{
    // Each time the window becomes active, the scramble flag is re-derived from the shown method.
    if (e->type() == QEvent::WindowActivate) DeriveOneBallFlag();
    return QWidget::event(e);
}

void frmTournamentRounds::closeEvent(QCloseEvent* e)
{
    // After one full close has unloaded the data, later close events are accepted without writing
    // again.
    if (unloaded_) {
        e->accept();
        return;
    }
    // Every way out brings a one-ball round's pairing size in line with its team size;
    // the close box then goes on closing with the corrected size.
    if (!closingByButton_) PairingSizeCorrected();
    const int round = BoxNumber(lblRound->text());
    Trap(QString::fromLatin1(kLoadTitle), [&] {
        // The round's settings and the figures worked out from them are written together.
        const bool changed = datTournamentRound->DataChanged();
        Transaction transaction;
        const TeamMethodChange before = StoredTeamMethod(Context().CurrentTournament, round);
        datTournamentRound->Unload();
        RoundWorkReport work;
        bool emptied = false;
        if (changed) {
            emptied = EmptyTeamCardsForOneBall(Context().CurrentTournament, round, before);
            work = WorkOutTournamentRounds(Context().CurrentTournament, {round});
        }
        transaction.commit();
        TellRoundWork(work);
        if (emptied) MsgBox(TeamCardsEmptiedMessage(round), Msg::Information, QString::fromLatin1(kLoadTitle));
    });
    // The window counts as unloaded and goes back to the editor even when the block above failed.
    unloaded_ = true;
    e->accept();
    if (returnToEditor_) returnToEditor_();
}

void frmTournamentRounds::TellRoundWork(const RoundWorkReport& work)
{
    // Passes the window's own title to the shared reporter of the same name.
    quillmere::TellRoundWork(work, QString::fromLatin1(kLoadTitle));
}

bool frmTournamentRounds::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress &&
        (watched == cmbCourseName || watched == cmbSelectRoundTeamScoring)) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        // Printable characters and backspace (code 8) are swallowed. Keys with no text, such as
        // the arrows, pass through, so the lists still move by keyboard.
        if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QChar(8))) return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace quillmere
