/*
 * The setup screen for a round's teams, pairings and carts: radio options choose a generation
 * method, the generators run, and the screen then hands over to the pairing and team editor, the
 * cart editor or the team handicap screen and hides itself. A single instance is kept in g_screen.
 * Form_Load binds the two men-and-ladies check boxes to tblProgramINI through datProgramINI, and
 * closeEvent writes them back once. The round shown is read back from lblRound's text by the
 * spinner handlers, and ApplyRoundRule enables or disables the options that depend on it.
 */
#include "pairings/frmfoursome.h"

#include "data/database.h"
#include "pairings/frmsetupcarts.h"
#include "pairings/frmteamhdcp.h"
#include "pairings/generators.h"
#include "platform/datacontrol.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/tournamentcontext.h"
#include "shell/mainwindowlink.h"
#include "shell/screenregistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace quillmere {

namespace {

// Captions passed to Trap and to message boxes; each handler picks one of them.
const char* const kTitle = "Team and Pairings Editor";
const char* const kFoursomeTitle = "Team and Foursome Editor";
const char* const kCartTitle = "Cart Assignment";

// QPointer becomes null once the screen is destroyed, so the next instance() or Open() can make a
// new one.
QPointer<frmFoursome> g_screen;

// Pairing options from the top of their frame: "Teams" stands fourth.
const int kPairingRows[10] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 3};

// Every button on the screen is made here, named for lookup and given a grey button colour.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, QColor(192, 192, 192));
    b->setPalette(p);
    return b;
}

// The round shown is parsed from the label text and rounded half-even, so the label, not a field,
// carries the spinner's current round.
int roundShown(const QLabel* label)
{
    return RoundHalfEven(NumericValue(label->text()));
}

}  // namespace

frmFoursome::frmFoursome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFoursome"));
    setWindowTitle(QStringLiteral("Teams and Teeoff Pairings"));
    SetHelpTopic(this, 190);  // F1 outside a box with a page of its own: the page on teams and pairings
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(9480), twips(7080));

    datProgramINI = new DataControl(this);

    fraTeams = new QGroupBox(QStringLiteral("Generate Teams Based On:"), this);
    fraTeams->setGeometry(TwipRect(120, 120, 9240, 1320));
    const QStringList teamCaptions{QStringLiteral("Random"), QStringLiteral("Course Handicap - Random by A,B,C..."),
                                   QStringLiteral("Same As Pairings"), QStringLiteral("Copy Previous Day")};
    // The option index i follows the order of teamCaptions; TeamMethodChosen returns it and it is
    // cast straight to TeamMethod.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(teamCaptions[i], fraTeams);
        option->setObjectName(QStringLiteral("optTeam%1").arg(i));
        option->setGeometry(TwipRect(240, 270 + 240 * i, 4680, 240));
        // toggled fires for the option losing its check as well, so only the newly checked one
        // runs optTeam_Click.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optTeam_Click();
        });
        optTeam.append(option);
    }
    chkMLMixTeam = new QCheckBox(QStringLiteral("Don't mix men and ladies on the same team."), fraTeams);
    chkMLMixTeam->setObjectName(QStringLiteral("chkMLMixTeam"));
    chkMLMixTeam->setGeometry(TwipRect(4920, 510, 4200, 285));

    cmdGenerateTeams = makeButton(this, "cmdGenerateTeams", QStringLiteral("Generate &New Teams"), TwipRect(120, 1530, 3000, 375));
    cmdEditTeams = makeButton(this, "cmdEditTeams", QStringLiteral("Review/Edit &Teams"), TwipRect(6360, 1530, 3000, 375));
    cmdEditTeamHdcp = makeButton(this, "cmdEditTeamHdcp", QStringLiteral("Edit Team Name and &Handicap"),
                                 TwipRect(6360, 1965, 3000, 375));

    frmGroups = new QGroupBox(QStringLiteral("Generate Tee Off Pairings Based On:"), this);
    frmGroups->setObjectName(QStringLiteral("frmGroups"));
    frmGroups->setGeometry(TwipRect(120, 2460, 9240, 2760));
    const QStringList pairingCaptions{QStringLiteral("Random"),
                                      QStringLiteral("Course Handicap - Ascending (Lowest First)"),
                                      QStringLiteral("Course Handicap - Descending (Highest First)"),
                                      QStringLiteral("Gross Score - Ascending (Lowest First)"),
                                      QStringLiteral("Gross Score - Descending (Highest First)"),
                                      QStringLiteral("Net Score - Ascending (Lowest First)"),
                                      QStringLiteral("Net Score - Descending (Highest First)"),
                                      QStringLiteral("Copy Previous Day"),
                                      QStringLiteral("Reverse Previous Day"),
                                      QStringLiteral("Teams")};
    // Index i keeps caption order, which is the PairingMethod value, while kPairingRows moves only
    // the height: "Teams", index 9, sits on row 3 at y = 270 + 240 * 3 = 990.
    for (int i = 0; i < 10; ++i) {
        auto* option = new QRadioButton(pairingCaptions[i], frmGroups);
        option->setObjectName(QStringLiteral("optFoursome%1").arg(i));
        option->setGeometry(TwipRect(240, 270 + 240 * kPairingRows[i], 4680, 240));
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optFoursome_Click(i);
        });
        optFoursome.append(option);
    }
    chkMLMixPairing = new QCheckBox(QStringLiteral("Don't mix men and ladies on the same pairing."), frmGroups);
    chkMLMixPairing->setObjectName(QStringLiteral("chkMLMixPairing"));
    chkMLMixPairing->setGeometry(TwipRect(4920, 2310, 4200, 285));

    cmdGenerateGroups = makeButton(this, "cmdGenerateGroups", QStringLiteral("&Generate New Pairings"),
                                   TwipRect(120, 5310, 3000, 375));
    cmdEdit = makeButton(this, "cmdEdit", QStringLiteral("Review/Edit &Pairings"), TwipRect(6360, 5310, 3000, 375));
    cmdGenerateCartAssignments = makeButton(this, "cmdGenerateCartAssignments",
                                            QStringLiteral("Generate Ne&w Cart Assignments"), TwipRect(120, 5790, 3000, 375));
    cmdEditCarts = makeButton(this, "cmdEditCarts", QStringLiteral("Review/Edit Cart &Assignments"),
                              TwipRect(6360, 5790, 3000, 375));

    lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setGeometry(TwipRect(120, 6555, 1095, 240));
    Label2 = new QLabel(QStringLiteral("Round #"), this);
    Label2->setGeometry(TwipRect(3000, 6555, 735, 240));
    lblRound = new QLabel(this);
    lblRound->setObjectName(QStringLiteral("lblRound"));
    lblRound->setGeometry(TwipRect(3780, 6420, 615, 420));
    lblRound->setAlignment(Qt::AlignCenter);
    lblRound->setAutoFillBackground(true);
    lblRound->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    QFont bold = lblRound->font();
    bold.setPointSize(12);
    bold.setBold(true);
    lblRound->setFont(bold);
    spnRound = new UpDown(this);
    spnRound->setObjectName(QStringLiteral("spnRound"));
    spnRound->setGeometry(TwipRect(4395, 6420, 255, 420));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("&Close"), TwipRect(8040, 6420, 1320, 420));

    connect(cmdGenerateTeams, &QPushButton::clicked, this, &frmFoursome::cmdGenerateTeams_Click);
    connect(cmdEditTeams, &QPushButton::clicked, this, &frmFoursome::cmdEditTeams_Click);
    connect(cmdEditTeamHdcp, &QPushButton::clicked, this, &frmFoursome::cmdEditTeamHdcp_Click);
    connect(cmdGenerateGroups, &QPushButton::clicked, this, &frmFoursome::cmdGenerateGroups_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmFoursome::cmdEdit_Click);
    connect(cmdGenerateCartAssignments, &QPushButton::clicked, this, &frmFoursome::cmdGenerateCartAssignments_Click);
    connect(cmdEditCarts, &QPushButton::clicked, this, &frmFoursome::cmdEditCarts_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmFoursome::cmdClose_Click);
    connect(spnRound, &UpDown::UpClick, this, &frmFoursome::spnRound_UpClick);
    connect(spnRound, &UpDown::DownClick, this, &frmFoursome::spnRound_DownClick);

    // Form_Load runs last, because it binds, fills and checks the widgets made above.
    Form_Load();
}

frmFoursome::~frmFoursome() = default;

frmFoursome* frmFoursome::instance()
{
    return OpenSingleScreen(g_screen);
}

frmFoursome* frmFoursome::Open()
{
    return ShowSingleScreen(g_screen);
}

void frmFoursome::Form_Load()
{
    CentreWindow(this);
    Trap(QString::fromLatin1(kTitle), [&] {
        // The check boxes take their stored values from tblProgramINI here, and closeEvent writes
        // them back.
        datProgramINI->setRecordSource(QStringLiteral("tblProgramINI"));
        datProgramINI->bind(chkMLMixTeam, QStringLiteral("MLMixTeam"));
        datProgramINI->bind(chkMLMixPairing, QStringLiteral("MLMixPairing"));
        datProgramINI->Refresh();
        const TournamentContext& c = Context();
        lblRound->setText(NumberText(qint64(c.CurrentRound)));
        // Checking these options fires their click handlers; option 0 of either group keeps its
        // check box enabled and leaves the loaded value alone.
        optFoursome[0]->setChecked(true);
        optTeam[0]->setChecked(true);
        // Only the captions of options 3 to 6 change, so their indices, and the methods chosen
        // through them, stay the same.
        if (c.StablefordScoring) {
            optFoursome[3]->setText(QStringLiteral("Gross Stableford Points - Ascending (Lowest First)"));
            optFoursome[4]->setText(QStringLiteral("Gross Stableford Points - Descending (Highest First)"));
            optFoursome[5]->setText(QStringLiteral("Net Stableford Points - Ascending (Lowest First)"));
            optFoursome[6]->setText(QStringLiteral("Net Stableford Points - Descending (Highest First)"));
        }
        ApplyRoundRule();
    });
}

void frmFoursome::ApplyRoundRule()
{
    // Pairing options 3 to 8 and team option 3 are enabled only from round 2 onwards; in round 1
    // both groups fall back to Random, so a disabled option is never left checked.
    const bool earlier = Context().CurrentRound >= 2;
    for (int i = 3; i <= 8; ++i) optFoursome[i]->setEnabled(earlier);
    optTeam[3]->setEnabled(earlier);
    if (earlier) return;
    optFoursome[0]->setChecked(true);
    optTeam[0]->setChecked(true);
}

int frmFoursome::PairingMethodChosen() const
{
    // The index of the checked option; 0, Random, if somehow none is checked.
    for (int i = 0; i < optFoursome.size(); ++i)
        if (optFoursome[i]->isChecked()) return i;
    return 0;
}

int frmFoursome::TeamMethodChosen() const
{
    for (int i = 0; i < optTeam.size(); ++i)
        if (optTeam[i]->isChecked()) return i;
    return 0;
}

void frmFoursome::optFoursome_Click(int index)
{
    // Options 0 to 6 may keep men and ladies apart; 7 (Copy), 8 (Reverse) and 9 (Teams) clear and
    // disable that check box.
    const bool apart = index <= 6;
    if (!apart) chkMLMixPairing->setChecked(false);
    chkMLMixPairing->setEnabled(apart);
}

void frmFoursome::optTeam_Click()
{
    // Team options 2 (Same As Pairings) and 3 (Copy Previous Day) likewise clear and disable the
    // team check box.
    const bool apart = !optTeam[2]->isChecked() && !optTeam[3]->isChecked();
    if (!apart) chkMLMixTeam->setChecked(false);
    chkMLMixTeam->setEnabled(apart);
}

void frmFoursome::spnRound_DownClick()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        const int round = roundShown(lblRound);
        // Round 1 is the floor; a down click there only signals the spinner's limit.
        if (round <= 1) {
            SpinnerLimit(spnRound, false);
        } else {
            // The settings load before the label changes, so a throw from the load leaves the old
            // round shown.
            Context().LoadRoundSettings(round - 1);
            lblRound->setText(NumberText(qint64(round - 1)));
        }
        // Runs in both branches, so the options always match the round now shown.
        ApplyRoundRule();
    });
}

void frmFoursome::spnRound_UpClick()
{
    Trap(QString::fromLatin1(kFoursomeTitle), [&] {
        const int round = roundShown(lblRound);
        // NumOfRounds is the ceiling; at it, the up click shows the limit message instead.
        if (round < Context().NumOfRounds) {
            Context().LoadRoundSettings(round + 1);
            lblRound->setText(NumberText(qint64(round + 1)));
            ApplyRoundRule();
            return;
        }
        SpinnerLimit(spnRound, true,
                     QStringLiteral("The round number cannot exceed the number of\nrounds designated in the Tournament "
                                    "Setup screen"),
                     QStringLiteral("Round Number"));
    });
}

// Passes the mode and the current round to the registered editor; this screen hides only when
// OpenRegisteredScreen reports that the editor opened.
void frmFoursome::OpenEditorWithPool(bool teams)
{
    ScreenArgs args{{QStringLiteral("Mode"), teams ? QStringLiteral("Teams") : QStringLiteral("Pairings")},
                    {QStringLiteral("Round"), int(Context().CurrentRound)}};
    const QString editor = QString::fromLatin1(screens::PairingEditor);
    if (!IsScreenRegistered(editor)) {
        // The pointer is restored before the message, since callers such as
        // cmdGenerateGroups_Click hold an Hourglass while they run.
        RestorePointer();
        MsgBox(QStringLiteral("The pairing and team editor is not available yet."), Msg::Information,
               QString::fromLatin1(kTitle));
        return;
    }
    if (OpenRegisteredScreen(editor, args)) hide();
}

// Shows, raises and activates the new screen before hiding this one; a null screen leaves this one
// up.
void frmFoursome::ShowInstead(QWidget* screen)
{
    if (!screen) return;  // it did not open (it has said why)
    screen->show();
    screen->raise();
    screen->activateWindow();
    hide();
}

void frmFoursome::cmdEdit_Click()
{
    Trap(QString::fromLatin1(kFoursomeTitle), [&] { OpenEditorWithPool(false); });
}

void frmFoursome::cmdEditTeams_Click()
{
    Trap(QString::fromLatin1(kFoursomeTitle), [&] { OpenEditorWithPool(true); });
}

// Whether a paired golfer of the current round has a cart letter.
static bool RoundHasCartLetters()
{
    const TournamentContext& c = Context();
    // Foursome > 0 limits the search to paired golfers, and CartNumber <> '' leaves out both empty
    // and null numbers; LIMIT 1 stops at the first row, and a valid result means one was found.
    return Database::scalar(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? AND Foursome > 0 "
                                           "AND RoundNumber = ? AND CartNumber <> '' LIMIT 1"),
                            {c.CurrentTournament, int(c.CurrentRound)})
        .isValid();
}

void frmFoursome::cmdEditCarts_Click()
{
    Trap(QString::fromLatin1(kCartTitle), [&] {
        // Editing needs letters that already exist, so the user is sent to generate them first.
        if (!RoundHasCartLetters()) {
            MsgBox(QStringLiteral("You must generate cart assignments first."), Msg::Information,
                   QStringLiteral("Cart Assignments"));
            return;
        }
        frmSetupCarts* carts = frmSetupCarts::Open();
        // Open may return null, and then nothing is filled or shown.
        if (!carts) return;
        // The cart editor starts on its first page, pairing 1.
        carts->FillCarts(1);
        ShowInstead(carts);
    });
}

void frmFoursome::cmdGenerateCartAssignments_Click()
{
    bool paired = false;
    // A failed query ends the click at once; otherwise paired tells whether the round has any
    // pairings to put into carts.
    if (!Trap(QString::fromLatin1(kCartTitle), [&] {
            const TournamentContext& c = Context();
            paired = Database::scalar(QStringLiteral("SELECT 1 FROM tblRoundScores WHERE TournamentName = ? "
                                                     "AND Foursome > 0 AND RoundNumber = ? LIMIT 1"),
                                      {c.CurrentTournament, int(c.CurrentRound)})
                         .isValid();
        }))
        return;
    if (!paired) {
        MsgBox(QStringLiteral("There are no Pairings set up for this round, which are required to Generate Cart "
                              "Assignments."),
               Msg::Information, QStringLiteral("Tee Schedule"));
        return;
    }
    bool assigned = false;
    {
        // The Hourglass is scoped to this block, so it ends before the message boxes and the cart
        // editor below.
        Hourglass hourglass;
        if (!Trap(QString::fromLatin1(kCartTitle), [&] {
                AssignCarts(Context().CurrentTournament, Context().CurrentRound);
                // Checked after AssignCarts, because the assignment can finish without giving any
                // golfer a letter.
                assigned = RoundHasCartLetters();
            }))
            return;
    }
    // Telling the user to generate what was just generated helps no one: say why there are no carts.
    if (!assigned) {
        MsgBox(QStringLiteral("No golfer in this round's pairings has \"Cart Required\" ticked on the Golfers screen, "
                              "so no carts were assigned."),
               Msg::Information, QStringLiteral("Cart Assignments"));
        return;
    }
    // Goes on to the cart editor through the edit handler, which checks the letters again before
    // opening it.
    cmdEditCarts_Click();
}

void frmFoursome::cmdEditTeamHdcp_Click()
{
    Hourglass hourglass;
    // Open may return null; ShowInstead then leaves this screen in place.
    ShowInstead(frmTeamHdcp::Open());
}

void frmFoursome::cmdGenerateGroups_Click()
{
    Hourglass hourglass;
    bool done = false;
    // done is set only when no refusal was given and nothing threw, so the editor opens only after
    // a successful generation, in a Trap of its own.
    Trap(QStringLiteral("Team and Pairing Editor"), [&] {
        QRandomGenerator draw = NewDraw();
        // The chosen option's index is cast to PairingMethod, and the check box decides whether
        // men and ladies are kept apart.
        const std::optional<Refusal> refusal = GeneratePairings(
            CurrentGeneratorRound(), PairingMethod(PairingMethodChosen()), chkMLMixPairing->isChecked(), draw);
        if (refusal) {
            RestorePointer();
            MsgBox(refusal->text, refusal->style, refusal->title);
            return;
        }
        done = true;
    });
    if (done) Trap(QString::fromLatin1(kFoursomeTitle), [&] { OpenEditorWithPool(false); });
}

void frmFoursome::cmdGenerateTeams_Click()
{
    Hourglass hourglass;
    bool done = false;
    Trap(QString::fromLatin1(kTitle), [&] {
        const GeneratorRound round = CurrentGeneratorRound();
        const TeamMethod method = TeamMethod(TeamMethodChosen());
        // Every refusal comes before the question about the scores the new teams would throw away.
        std::optional<Refusal> refusal = TeamRefusal(round, method, chkMLMixTeam->isChecked());
        RoundWorkReport work;
        if (!refusal) {
            // Declining here returns with done still false: no teams are made and the editor stays
            // closed.
            if (!ConfirmTeamsThrownAway(round.tournament, round.round, false, QString::fromLatin1(kTitle))) return;
            QRandomGenerator draw = NewDraw();
            // The generation itself can still refuse; work collects what of the round could not be
            // worked out, for TellRoundWork below.
            refusal = GenerateTeams(round, method, chkMLMixTeam->isChecked(), draw, &work);
        }
        if (refusal) {
            RestorePointer();
            MsgBox(refusal->text, refusal->style, refusal->title);
            return;
        }
        done = true;
        // The teams are made; a card of the round that could not be worked out is named.
        TellRoundWork(work, QString::fromLatin1(kTitle), QStringLiteral("The teams are made, but"));
    });
    // The team editor opens only after the teams were made.
    if (done) Trap(QString::fromLatin1(kFoursomeTitle), [&] { OpenEditorWithPool(true); });
}

void frmFoursome::cmdClose_Click()
{
    close();
}

void frmFoursome::closeEvent(QCloseEvent* e)
{
    // The close is always accepted.
    e->accept();
    if (unloaded_) return;
    // unloaded_ makes a second close event skip the INI write and the return to the main window,
    // so each runs once.
    unloaded_ = true;
    // Writes the check boxes' current values back to tblProgramINI.
    Trap(QString::fromLatin1(kTitle), [&] { datProgramINI->UpdateRecord(); });
    ReturnToMainWindow();
}

}  // namespace quillmere
