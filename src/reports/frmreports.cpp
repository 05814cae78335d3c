/*
 * Builds the reports window: five tabs of option frames with View buttons, plus a round spinner,
 * picture and Close button shared by all tabs. The constructor creates every control, installs the
 * window as event filter on each child, then calls Form_Load to set defaults and read the
 * tournament's skin amount, tag line and flight names. Option toggles call ApplyEnablingRules or
 * SetTeamOrInd, which derive enabled and visible states from the checked options; the round
 * spinner goes through ShowRound, which loads the round's settings into the context. Each View
 * button gathers its tab's choices and hands them, with the one shared Report, to a report runner.
 * The tag line and skin amount are saved when they change on leaving their boxes and on closing;
 * savedSkinAmount_ is the fallback for an unreadable amount.
 */
#include "reports/frmreports.h"

#include "data/database.h"
#include "data/recordset.h"
#include "platform/datacombo.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/recordscreen.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "reports/finishorder.h"
#include "reports/flights.h"
#include "reports/golferlists.h"
#include "reports/leaderboard.h"
#include "reports/memberreports.h"
#include "reports/money.h"
#include "reports/reportruns.h"
#include "reports/skins.h"
#include "shell/helpers.h"
#include "shell/mainwindowlink.h"
#include "shell/tournamentcontext.h"
#include "platform/screenparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Caption under which Trap shows a failure of loading, changing round or saving on close.
const char* const kTitle = "Reports";

// A frame of option buttons, one below the other; the first is selected.
QGroupBox* OptionFrame(QWidget* parent, const QString& caption, const char* name, const QStringList& captions,
                       QVector<QRadioButton*>& options)
{
    // The options vector must arrive empty: position i in it, button id i and the "_i" name suffix
    // then all name the same option, and first() is this frame's first button.
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, caption.isEmpty() ? 4 : 2, 6, 4);
    layout->setSpacing(1);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i), frame);
        // For example "optListType" with four captions gives optListType_0 to optListType_3.
        option->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        // The group is exclusive, so checking one option unchecks the others in this frame only.
        group->addButton(option, i);
        layout->addWidget(option);
        options << option;
    }
    // Needs at least one caption; every caller passes two to four.
    options.first()->setChecked(true);
    return frame;
}

QPushButton* ViewButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("View"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(twips(1095));
    return button;
}

QGridLayout* PageGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    return grid;
}

// A control hidden by a rule keeps its place, so that nothing around it moves.
void RetainPlace(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    // The layout keeps the hidden control's space, so showing the flight combo when "Selected
    // Flight" is chosen does not resize or shift the frame.
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// The index of the selected option, -1 when none is.
int ChosenOption(const QVector<QRadioButton*>& options)
{
    // In an exclusive group at most one option is checked, so the first found is the choice.
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i)->isChecked()) return i;
    return -1;
}

// "Men Only", "Ladies Only" or "Men and Ladies" (both when none is selected).
LeaderboardSex SexChosen(const QVector<QRadioButton*>& options)
{
    const int chosen = ChosenOption(options);
    // The cast takes the option's position as the enum value, so the enum must follow the
    // captions' order: 0 men, 1 ladies, 2 both.
    return chosen < 0 ? LeaderboardSex::Both : LeaderboardSex(chosen);
}

int roundOf(const QLabel* label)
{
    // lblRound is where the spinner and the prize report read the round; its text is parsed and
    // rounded half to even, so "2" gives 2.
    return RoundHalfEven(NumericValue(label->text()));
}

}  // namespace

frmReports::frmReports(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReports"));
    setWindowTitle(QStringLiteral("Reports"));
    // No maximize button: the window has a fixed size set just below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(9210), twips(5340));
    SetHelpTopic(this, 180);  // F1 anywhere on the window: the page on reports
    // One Report, owned by the window, is passed by reference to every report runner.
    report = std::make_unique<Report>(this);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Wide enough for a flight name of 20 of the widest characters in the closed Selected Flight box.
    SSTab1->setGeometry(TwipRect(120, 120, 7635, 5100));
    const char* tabs[] = {"Golfers", "Leaderboard", "Skins", "Prizes", "Members"};
    QWidget* pages[5];
    // Pages are created without a parent; addTab makes the tab widget their parent.
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    buildGolfersTab(pages[0]);
    buildLeaderboardTab(pages[1]);
    buildSkinsTab(pages[2]);
    buildPrizesTab(pages[3]);
    buildMembersTab(pages[4]);
    // The window opens on the Leaderboard tab, index 1 in the order above.
    SSTab1->setCurrentIndex(1);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipRect(7875, 240, 1215, 1095));
    Picture1->setAlignment(Qt::AlignCenter);

    lblRoundNum = new QLabel(QStringLiteral("Round #"), this);
    lblRoundNum->setObjectName(QStringLiteral("lblRoundNum"));
    lblRoundNum->setGeometry(TwipRect(7875, 1800, 1215, 255));
    lblRoundNum->setAlignment(Qt::AlignCenter);
    // Starts at 1; Form_Load replaces it with the context's current round.
    lblRound = MakeNumberBox(this, "lblRound", TwipRect(8115, 2100, 495, 375));
    lblRound->setText(QStringLiteral("1"));
    spnRound = new UpDown(this);
    spnRound->setObjectName(QStringLiteral("spnRound"));
    spnRound->setGeometry(TwipRect(8610, 2100, 240, 375));
    // Both spinner handlers read the current round back from lblRound rather than from a counter.
    connect(spnRound, &UpDown::UpClick, this, &frmReports::spnRound_UpClick);
    connect(spnRound, &UpDown::DownClick, this, &frmReports::spnRound_DownClick);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipRect(7875, 4440, 1215, 375));
    connect(cmdClose, &QPushButton::clicked, this, &frmReports::cmdClose_Click);

    lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setGeometry(TwipRect(7875, 4920, 1215, 255));
    lblHelp->setAlignment(Qt::AlignCenter);

    // The window sees every key first: Enter moves on as Tab does.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Runs last, once every control exists and is filtered, so it can set defaults on all of them.
    Form_Load();
}

frmReports::~frmReports() = default;

void frmReports::buildGolfersTab(QWidget* page)
{
    QGridLayout* grid = PageGrid(page);
    Label2 = new QLabel(QStringLiteral("Tag Line (prints on cart signs and scorecards)"), page);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtTagLine = new QLineEdit(page);
    txtTagLine->setObjectName(QStringLiteral("txtTagLine"));
    // The tag line is limited to 40 characters.
    txtTagLine->setMaxLength(40);
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(txtTagLine, 1, 0, 1, 2);
    // Positions: 0 tee-off schedule, 1 list of golfers, 2 cart signs, 3 flight schedule; only
    // position 0 enables the Sort By options (see ApplyEnablingRules).
    grid->addWidget(OptionFrame(page, QStringLiteral("List Type:"), "optListType",
                                {QStringLiteral("Teeoff Schedule"), QStringLiteral("List of Golfers"),
                                 QStringLiteral("Power Cart Signs"), QStringLiteral("Flight Schedule")},
                                optListType),
                    2, 0);
    frmSort = OptionFrame(page, QStringLiteral("Sort By:"), "optTeeSchedSort",
                          {QStringLiteral("Golfer's Name"), QStringLiteral("Team Number"), QStringLiteral("Pairing"),
                           QStringLiteral("Course Handicap")},
                          optTeeSchedSort);
    frmSort->setObjectName(QStringLiteral("frmSort"));
    grid->addWidget(frmSort, 2, 1);
    cmdViewTeeOff = ViewButton(page, "cmdViewTeeOff");
    grid->addWidget(cmdViewTeeOff, 3, 1, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    // toggled fires for the option turned off and the one turned on; the rules read only checked
    // states, so the last call leaves the right result.
    for (QRadioButton* o : optListType) connect(o, &QRadioButton::toggled, this, [this] { ApplyEnablingRules(); });
    connect(cmdViewTeeOff, &QPushButton::clicked, this, &frmReports::cmdViewTeeOff_Click);
}

void frmReports::buildLeaderboardTab(QWidget* page)
{
    QGridLayout* grid = PageGrid(page);
    grid->addWidget(OptionFrame(page, {}, "optRounds",
                                {QStringLiteral("Selected Round Only"), QStringLiteral("Selected + Previous Rounds")},
                                optRounds),
                    0, 0);
    QGroupBox* grossNet =
        OptionFrame(page, {}, "optGrossNet", {QStringLiteral("Gross Score"), QStringLiteral("Net Score")}, optGrossNet);
    chkHideNet = new QCheckBox(QStringLiteral("Hide Net Hole Scores"), grossNet);
    chkHideNet->setObjectName(QStringLiteral("chkHideNet"));
    // Goes into the gross/net frame under its two options; it is enabled only while Net Score is
    // chosen.
    grossNet->layout()->addWidget(chkHideNet);
    grid->addWidget(grossNet, 0, 1);
    framLBTeamInd = OptionFrame(page, {}, "optTeamOrInd",
                                {QStringLiteral("Individuals"), QStringLiteral("Teams - group by team"),
                                 QStringLiteral("Teams - group by individual")},
                                optTeamOrInd);
    framLBTeamInd->setObjectName(QStringLiteral("framLBTeamInd"));
    grid->addWidget(framLBTeamInd, 1, 0);
    grid->addWidget(OptionFrame(page, {}, "optLeaderboardMensLadies",
                                {QStringLiteral("Men Only"), QStringLiteral("Ladies Only"), QStringLiteral("Men and Ladies")},
                                optLeaderboardMensLadies),
                    1, 1);
    frmLBFlights = OptionFrame(page, {}, "optFlights", {QStringLiteral("All Flights"), QStringLiteral("Selected Flight")},
                               optFlights);
    frmLBFlights->setObjectName(QStringLiteral("frmLBFlights"));
    dbcmbSelectFlight = new DataCombo(frmLBFlights);
    dbcmbSelectFlight->setObjectName(QStringLiteral("dbcmbSelectFlight"));
    // Hidden until "Selected Flight" is chosen, without the frame changing size.
    RetainPlace(dbcmbSelectFlight);
    dbcmbSelectFlight->hide();
    frmLBFlights->layout()->addWidget(dbcmbSelectFlight);
    grid->addWidget(frmLBFlights, 2, 0);
    grid->setColumnStretch(0, 3);  // the flight box's column the wider
    grid->setColumnStretch(1, 2);
    cmdViewLeaders = ViewButton(page, "cmdViewLeaders");
    grid->addWidget(cmdViewLeaders, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(3, 1);
    for (QRadioButton* o : optGrossNet) connect(o, &QRadioButton::toggled, this, [this] { ApplyEnablingRules(); });
    for (QRadioButton* o : optFlights)
        connect(o, &QRadioButton::toggled, this,
                [this] { Trap(QStringLiteral("Reports-Flights"), [&] { ApplyEnablingRules(); }); });
    for (QRadioButton* o : optRounds)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Only the newly checked option reacts, so SetTeamOrInd runs once for each change of
            // the rounds choice.
            if (on) SetTeamOrInd();
        });
    connect(cmdViewLeaders, &QPushButton::clicked, this, &frmReports::cmdViewLeaders_Click);
}

void frmReports::buildSkinsTab(QWidget* page)
{
    QGridLayout* grid = PageGrid(page);
    // Built into a local vector, then split into two named members: index 0 is Gross, index 1 is
    // Net.
    QVector<QRadioButton*> skinGrossNet;
    grid->addWidget(
        OptionFrame(page, {}, "optSkinGrossNet", {QStringLiteral("Gross Score"), QStringLiteral("Net Score")}, skinGrossNet),
        0, 0);
    // Both indices exist because exactly two captions were passed.
    optSkinGrossNet = skinGrossNet[0];
    optSkiinGrossNet = skinGrossNet[1];
    optSkinGrossNet->setObjectName(QStringLiteral("optSkinGrossNet"));
    optSkiinGrossNet->setObjectName(QStringLiteral("optSkiinGrossNet"));
    grid->addWidget(OptionFrame(page, {}, "optSkinFixedCarry", {QStringLiteral("Fixed Pot"), QStringLiteral("Carry Over")},
                                optSkinFixedCarry),
                    0, 1);
    framSkinFlights = OptionFrame(page, {}, "optSkinFlights",
                                  {QStringLiteral("All Flights"), QStringLiteral("Selected Flight")}, optSkinFlights);
    framSkinFlights->setObjectName(QStringLiteral("framSkinFlights"));
    dbcmbSkinSelectFlight = new DataCombo(framSkinFlights);
    dbcmbSkinSelectFlight->setObjectName(QStringLiteral("dbcmbSkinSelectFlight"));
    RetainPlace(dbcmbSkinSelectFlight);
    dbcmbSkinSelectFlight->hide();
    framSkinFlights->layout()->addWidget(dbcmbSkinSelectFlight);
    grid->addWidget(framSkinFlights, 1, 0);
    grid->setColumnStretch(0, 3);  // the flight box's column the wider
    grid->setColumnStretch(1, 2);
    framSkinTeamOrInd = OptionFrame(page, {}, "optSkinTeamOrInd", {QStringLiteral("Individuals"), QStringLiteral("Teams")},
                                    optSkinTeamOrInd);
    framSkinTeamOrInd->setObjectName(QStringLiteral("framSkinTeamOrInd"));
    grid->addWidget(framSkinTeamOrInd, 1, 1);
    framSkinAmount = new QGroupBox(page);
    framSkinAmount->setObjectName(QStringLiteral("framSkinAmount"));
    auto* amount = new QVBoxLayout(framSkinAmount);
    amount->setContentsMargins(6, 4, 6, 4);
    Label1 = new QLabel(QStringLiteral("Skin Amount"), framSkinAmount);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    txtSkinAmount = new QLineEdit(framSkinAmount);
    txtSkinAmount->setObjectName(QStringLiteral("txtSkinAmount"));
    txtSkinAmount->setAlignment(Qt::AlignCenter);
    QFont bold = txtSkinAmount->font();
    bold.setBold(true);
    txtSkinAmount->setFont(bold);
    MakeNumericBox(txtSkinAmount, false, true, true);
    // The box is also sized and centred below so the amount stands alone in its frame.
    SelectAllOnFocus(txtSkinAmount);
    amount->addWidget(Label1);
    txtSkinAmount->setFixedWidth(twips(1455));
    amount->addWidget(txtSkinAmount, 0, Qt::AlignHCenter);
    grid->addWidget(framSkinAmount, 2, 0);
    grid->addWidget(OptionFrame(page, {}, "optSkinsMensLadies",
                                {QStringLiteral("Men Only"), QStringLiteral("Ladies Only"), QStringLiteral("Men and Ladies")},
                                optSkinsMensLadies),
                    2, 1);
    cmdViewSkins = ViewButton(page, "cmdViewSkins");
    grid->addWidget(cmdViewSkins, 3, 1, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    // Only the flight choice has a rule on this tab; the gross/net and team choices change nothing
    // else here.
    for (QRadioButton* o : optSkinFlights)
        connect(o, &QRadioButton::toggled, this,
                [this] { Trap(QStringLiteral("Skins Report"), [&] { ApplyEnablingRules(); }); });
    connect(cmdViewSkins, &QPushButton::clicked, this, &frmReports::cmdViewSkins_Click);
}

void frmReports::buildPrizesTab(QWidget* page)
{
    QGridLayout* grid = PageGrid(page);
    // Position 0 is the list; cmdViewPrizes_Click asks for labels whenever position 0 is not
    // checked.
    grid->addWidget(OptionFrame(page, QStringLiteral("Print Format"), "optListOrLabel",
                                {QStringLiteral("List View"), QStringLiteral("Labels (Avery 5160)")}, optListOrLabel),
                    0, 0);
    cmdViewPrizes = ViewButton(page, "cmdViewPrizes");
    grid->addWidget(cmdViewPrizes, 1, 0, Qt::AlignRight);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    connect(cmdViewPrizes, &QPushButton::clicked, this, &frmReports::cmdViewPrizes_Click);
}

void frmReports::buildMembersTab(QWidget* page)
{
    QGridLayout* grid = PageGrid(page);
    grid->addWidget(OptionFrame(page, QStringLiteral("Members To Include:"), "optMemberSelect",
                                {QStringLiteral("All Members"), QStringLiteral("Active Members Only"),
                                 QStringLiteral("Members in Current Tournament")},
                                optMemberSelect),
                    0, 0);
    grid->addWidget(OptionFrame(page, QStringLiteral("Report Type:"), "optReportType",
                                {QStringLiteral("Detailed"), QStringLiteral("List"),
                                 QStringLiteral("Mailing Labels (Avery 5160)")},
                                optReportType),
                    0, 1);
    cmdViewMembers = ViewButton(page, "cmdViewMembers");
    grid->addWidget(cmdViewMembers, 1, 1, Qt::AlignRight);
    grid->setRowStretch(2, 1);
    connect(cmdViewMembers, &QPushButton::clicked, this, &frmReports::cmdViewMembers_Click);
}

void frmReports::Form_Load()
{
    CentreWindow(this, 0);
    const TournamentContext& ctx = Context();
    // A missing or unreadable picture file leaves the label empty without any message.
    const QPixmap picture(ctx.AppFolder + QStringLiteral("pictures/reports.png"));
    if (!picture.isNull())
        Picture1->setPixmap(picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Reset on every load, so "yes" only reflects assignments made while this window is open.
    FlightsAssigned = QStringLiteral("no");
    // The option buttons first, so that a failure to read the tournament leaves a usable window.
    optListType[0]->setChecked(true);
    // The default sort is Pairing, position 2.
    optTeeSchedSort[2]->setChecked(true);
    optFlights[0]->setChecked(true);
    // A scramble defaults to Gross Score, any other tournament to Net Score.
    optGrossNet[ctx.Scramble ? 0 : 1]->setChecked(true);
    optRounds[0]->setChecked(true);
    // "Selected + Previous Rounds" needs a previous round, so it is enabled only from round 2.
    optRounds[1]->setEnabled(ctx.CurrentRound > 1);
    optLeaderboardMensLadies[2]->setChecked(true);
    optTeamOrInd[0]->setChecked(true);
    // Must follow the rounds defaults, because SetTeamOrInd reads optRounds[1].
    SetTeamOrInd();
    optSkinFlights[0]->setChecked(true);
    optSkinGrossNet->setChecked(true);
    SkinTeamsForRound();
    // SkinTeamsForRound has already forced and locked Teams in a scramble; otherwise Individuals
    // is the default.
    if (!ctx.Scramble) optSkinTeamOrInd[0]->setChecked(true);
    optSkinsMensLadies[2]->setChecked(true);
    optSkinFixedCarry[0]->setChecked(true);
    optListOrLabel[0]->setChecked(true);
    optMemberSelect[0]->setChecked(true);
    // With TypeOfFlights 0 both flight choices are locked, leaving All Flights, checked above, in
    // force.
    if (ctx.TypeOfFlights == 0)
        for (QRadioButton* o : {optFlights[0], optFlights[1], optSkinFlights[0], optSkinFlights[1]}) o->setEnabled(false);
    lblRound->setText(NumberText(static_cast<long long>(ctx.CurrentRound)));
    // Applied after every default, so the flight combos start hidden and the sort options follow
    // the list type.
    ApplyEnablingRules();

    Trap(QString::fromLatin1(kTitle), [&] {
        // A read-only snapshot: this load never writes; saving goes through SaveTournamentValues.
        Recordset rs(QStringLiteral("SELECT SkinAmount, TagLine from tblTournament WHERE TournamentName = ?"),
                     Recordset::Snapshot, {ctx.CurrentTournament});
        // Only the first row of the tournament's name is read.
        rs.MoveFirst();
        // Older rows may hold no amount or tag line: they read as 0 and "".
        savedSkinAmount_ = rs[QStringLiteral("SkinAmount")].toDouble();
        txtSkinAmount->setText(MoneyText(savedSkinAmount_));
        txtTagLine->setText(rs[QStringLiteral("TagLine")].toString());
        // The "Tag" property keeps the tag line as last loaded or saved; txtTagLine_LostFocus
        // compares against it to skip an unchanged value.
        txtTagLine->setProperty("Tag", txtTagLine->text());
        const QString flights = QStringLiteral("SELECT ID, FlightName From tblFlights WHERE TournamentName = ? "
                                               "and FlightType = ? ORDER BY ID");
        // Both combos list the tournament's flights of its current flight type, in ID order,
        // showing and returning FlightName.
        for (DataCombo* combo : {dbcmbSelectFlight, dbcmbSkinSelectFlight})
            combo->setRowSource(flights, {ctx.CurrentTournament, int(ctx.TypeOfFlights)}, QStringLiteral("FlightName"),
                                QStringLiteral("FlightName"));
    });
}

void frmReports::ApplyEnablingRules()
{
    // Each state is recomputed from the checked options, so calling this any number of times gives
    // the same result.
    chkHideNet->setEnabled(optGrossNet[1]->isChecked());
    dbcmbSelectFlight->setVisible(optFlights[1]->isChecked());
    dbcmbSkinSelectFlight->setVisible(optSkinFlights[1]->isChecked());
    for (QRadioButton* o : optTeeSchedSort) o->setEnabled(optListType[0]->isChecked());
}

void frmReports::SetTeamOrInd()
{
    const bool scramble = Context().Scramble;
    const bool soFar = optRounds[1]->isChecked();
    // Four cases. Scramble, selected round only: Teams by team, forced and locked. Scramble with
    // previous rounds: Individuals disabled. Not a scramble, selected round only: group by
    // individual disabled. Otherwise all three are open.
    if (scramble && !soFar) {
        optTeamOrInd[1]->setChecked(true);
        for (QRadioButton* o : optTeamOrInd) o->setEnabled(false);
    } else if (scramble) {
        optTeamOrInd[0]->setEnabled(false);
        optTeamOrInd[1]->setEnabled(true);
        optTeamOrInd[2]->setEnabled(true);
        // A disabled option cannot stay chosen, so the choice moves to Teams by team; likewise at
        // the next case.
        if (optTeamOrInd[0]->isChecked()) optTeamOrInd[1]->setChecked(true);
    } else if (!soFar) {
        optTeamOrInd[0]->setEnabled(true);
        optTeamOrInd[1]->setEnabled(true);
        optTeamOrInd[2]->setEnabled(false);
        if (optTeamOrInd[2]->isChecked()) optTeamOrInd[1]->setChecked(true);
    } else {
        for (QRadioButton* o : optTeamOrInd) o->setEnabled(true);
    }
}

void frmReports::SkinTeamsForRound()
{
    // A scramble's skins are by team, so Teams is forced and both options locked; otherwise both
    // are open and the choice is kept.
    if (Context().Scramble) {
        optSkinTeamOrInd[1]->setChecked(true);
        for (QRadioButton* o : optSkinTeamOrInd) o->setEnabled(false);
    } else {
        for (QRadioButton* o : optSkinTeamOrInd) o->setEnabled(true);
    }
}

void frmReports::ShowRound(int round)
{
    Trap(QString::fromLatin1(kTitle), [&] {
        // The round becomes current only when its settings could be read.
        Context().LoadRoundSettings(round);
        lblRound->setText(NumberText(static_cast<long long>(round)));
        // Round 1 has no previous rounds, so the rounds choice goes back to the selected round
        // before being disabled.
        if (round == 1) optRounds[0]->setChecked(true);
        optRounds[1]->setEnabled(round > 1);
    });
}

void frmReports::spnRound_UpClick()
{
    const int n = roundOf(lblRound);
    // The round stops at the tournament's number of rounds; for example with 3 rounds, clicking up
    // on round 3 shows the limit message instead.
    if (n < Context().NumOfRounds) {
        ShowRound(n + 1);
    } else {
        SpinnerLimit(spnRound, true,
                     QStringLiteral("The round number cannot exceed the number of\n\rrounds designated in the "
                                    "Tournament Setup screen"),
                     QStringLiteral("Round Number"));
    }
    // Runs whether or not the round changed, so the options always match the round and rounds
    // choice now shown.
    SetTeamOrInd();
    SkinTeamsForRound();
}

void frmReports::spnRound_DownClick()
{
    const int n = roundOf(lblRound);
    // Round 1 is the lowest; below it only the spinner's limit is signalled.
    if (n <= 1) SpinnerLimit(spnRound, false);
    else ShowRound(n - 1);
    SetTeamOrInd();
    SkinTeamsForRound();
}

double frmReports::SkinAmountValue()
{
    // An unreadable entry such as "abc" is refused with a message, the box shows the saved amount
    // again, and that amount is returned.
    if (const std::optional<double> amount = ReadMoney(txtSkinAmount->text())) return *amount;
    MsgBox(QStringLiteral("The skin amount must be an amount of money, for example 5.00; the amount stays ") +
               MoneyText(savedSkinAmount_) + QStringLiteral("."),
           Msg::Exclamation, QStringLiteral("Skin Amount"));
    txtSkinAmount->setText(MoneyText(savedSkinAmount_));
    return savedSkinAmount_;
}

void frmReports::txtSkinAmount_LostFocus()
{
    // Rewrites the box in MoneyText form; leaving this box does not save the amount, which is
    // saved with the tag line or on closing.
    const double amount = SkinAmountValue();
    txtSkinAmount->setText(MoneyText(amount));
}

void frmReports::SaveTournamentValues()
{
    // Read first, so an unreadable amount is replaced by the saved one before anything is written.
    const double amount = SkinAmountValue();
    Recordset rs(QStringLiteral("SELECT TournamentName, TagLine, SkinAmount From tblTournament WHERE TournamentName = ?"),
                 WriteTarget{QStringLiteral("tblTournament"), {QStringLiteral("TournamentName")}},
                 {Context().CurrentTournament});
    // Edits only the first row of the tournament's name; Update writes the tag line and amount
    // together.
    rs.MoveFirst();
    rs.Edit();
    rs[QStringLiteral("TagLine")] = txtTagLine->text();
    rs[QStringLiteral("SkinAmount")] = amount;
    rs.Update();
    // Updated only after a successful write: a throw leaves the saved amount and the "Tag" value
    // as they were, so the next focus-out tries the tag line again.
    savedSkinAmount_ = amount;
    txtTagLine->setProperty("Tag", txtTagLine->text());
}

void frmReports::txtTagLine_LostFocus()
{
    // An unchanged tag line writes nothing.
    if (txtTagLine->text() == txtTagLine->property("Tag").toString()) return;
    Trap(QStringLiteral("Tagline"), [&] { SaveTournamentValues(); });
}

bool frmReports::AssignFlights(int TeamOrInd)
{
    FlightAssignment result = FlightAssignment::NotAutomatic;
    // 1 selects team cards; any other value selects golfer cards.
    if (!AssignRunFlights(Context(), TeamOrInd == 1 ? FlightCards::Teams : FlightCards::Golfers, &result))
        return false;
    // Only a real assignment records "yes"; no ranges or non-automatic flights keep the earlier
    // value.
    if (result == FlightAssignment::Assigned) FlightsAssigned = QStringLiteral("yes");
    return true;
}

bool frmReports::SortFinishOrder(int SQL, const QString& GrossNet)
{
    return Trap(QStringLiteral("Sort Finish Order"), [&] {
        // The flight comes from the leaderboard's combo, whatever the Selected Flight choice.
        quillmere::SortFinishOrder(Context(), SQL, GrossNet, dbcmbSelectFlight->currentText());
    });
}

void frmReports::cmdViewLeaders_Click()
{
    LeaderboardOptions options;
    // With no choice checked, the first option (Individuals) is used; the enum is cast by
    // position.
    options.who = LeaderboardWho(qMax(0, ChosenOption(optTeamOrInd)));
    options.gross = optGrossNet[0]->isChecked();
    options.hideNet = chkHideNet->isChecked();
    options.roundsSoFar = optRounds[1]->isChecked();
    options.selectedFlight = optFlights[1]->isChecked();
    options.flight = dbcmbSelectFlight->currentText();
    options.sex = SexChosen(optLeaderboardMensLadies);
    // Records "yes" only for a successful run on a selected flight under a flight method other
    // than 3.
    if (RunLeaderboard(Context(), options, *report) && options.selectedFlight && Context().TypeOfFlights != 3)
        FlightsAssigned = QStringLiteral("yes");
}

void frmReports::cmdViewMembers_Click()
{
    // "Detailed", "List", and the mailing labels for anything else.
    const int type = ChosenOption(optReportType);
    // Position 2, or no choice at all, gives mailing labels; positions 0 and 1 map directly.
    RunMemberReport(Context(), MemberSelect(qMax(0, ChosenOption(optMemberSelect))),
                    type == 0 || type == 1 ? MemberReportType(type) : MemberReportType::Labels, *report);
}

void frmReports::cmdViewPrizes_Click()
{
    // The prize report uses the round shown in lblRound, and labels whenever List View is not
    // chosen.
    RunPrizeReport(Context(), roundOf(lblRound), !optListOrLabel[0]->isChecked(), *report);
}

void frmReports::cmdViewTeeOff_Click()
{
    // The runner calls back into AssignFlights with 1 for teams or 2 for golfers; the callback
    // drops its result.
    RunGolferList(Context(), GolferList(qMax(0, ChosenOption(optListType))),
                  TeeSheetOrder(qMax(0, ChosenOption(optTeeSchedSort))), *report,
                  [this](int TeamOrInd) { AssignFlights(TeamOrInd); });
}

void frmReports::cmdViewSkins_Click()
{
    SkinsOptions options;
    options.teams = optSkinTeamOrInd[1]->isChecked();
    // optSkinGrossNet is the Gross option, so unchecked means Net.
    options.game = optSkinGrossNet->isChecked() ? SkinsGame::Gross : SkinsGame::Net;
    options.pot = optSkinFixedCarry[1]->isChecked() ? SkinsPot::CarryOver : SkinsPot::Fixed;
    options.selectedFlight = optSkinFlights[1]->isChecked();
    options.flight = dbcmbSkinSelectFlight->currentText();
    options.sex = SexChosen(optSkinsMensLadies);
    // Read at each run: an unreadable amount shows its message and the run uses the saved amount.
    options.amount = SkinAmountValue();
    const int method = Context().TypeOfFlights;
    // Records "yes" only for a successful run on a selected flight under flight method 1 or 2.
    if (RunSkins(Context(), options, *report) && options.selectedFlight && (method == 1 || method == 2))
        FlightsAssigned = QStringLiteral("yes");
}

void frmReports::cmdClose_Click()
{
    // A failed save keeps the window open, with its message shown, unless the file is damaged:
    // then every later try would fail alike, and the window goes back to the main window.
    if (!ClosingStepLetsGo([&] { return Trap(QString::fromLatin1(kTitle), [&] { SaveTournamentValues(); }); })) return;
    // Set before close(), so closeEvent skips its own save and the focus-out handlers stop saving
    // while the window closes.
    closing_ = true;
    close();
}

void frmReports::closeEvent(QCloseEvent* event)
{
    // Always accepted: the close box never keeps the window open, even when its save fails.
    event->accept();
    if (!closing_) {
        // The close box: the amount as it shows on leaving its box, then the save; the main
        // window comes back even when the save fails (its message has been shown).
        closing_ = true;
        // Rewrites the box as it would on leaving it, with the unreadable-amount message if
        // needed, before the save reads it again.
        txtSkinAmount->setText(MoneyText(SkinAmountValue()));
        Trap(QString::fromLatin1(kTitle), [&] { SaveTournamentValues(); });
    }
    // Every close, by either path, returns to the main window.
    ReturnToMainWindow();
}

bool frmReports::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter are consumed here, so the watched control never receives them; focus
        // moves on as with Tab.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    // Focus-out saving is suppressed once closing starts, so the window's own save is the only one
    // then.
    if (event->type() == QEvent::FocusOut && watched == txtSkinAmount && !closing_) txtSkinAmount_LostFocus();
    if (event->type() == QEvent::FocusOut && watched == txtTagLine && !closing_) txtTagLine_LostFocus();
    // Every other event passes on to the watched control unchanged.
    return QWidget::eventFilter(watched, event);
}

frmReports* ShowReports()
{
    // The QPointer becomes null once the window is deleted, so a later call can open a new one.
    static QPointer<frmReports> screen;
    return ShowSingleScreen(screen);
}

}  // namespace quillmere
