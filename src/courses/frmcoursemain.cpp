/*
 * Edits golf courses. Each course is one row in tblCourse, two rows in tblCourseHoles (mens and
 * ladies) and four rows in tblTeeColour, and each of these seven rows is fed to the boxes through
 * its own DataControl. The constructor lays out the frames in twips, binds the seven sources and
 * installs per-box entry rules. Load positions on the current course, and every later move (Next,
 * Previous, Select, Delete, Cancel) re-queries the hole and tee sources by course name through
 * ShowHoles, then recomputes the par sums and the tee column layout. AddingCourse, CourseCount and
 * rememberedCourse_ are shared by the commands, and only Save writes, sending all seven rows and
 * any round rework through one SaveBound call. A single window is kept; opening it hides the
 * caller and closing it shows the caller again.
 */
#include "frmcoursemain.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "data/textrule.h"
#include "platform/screenparts.h"
#include "platform/beep.h"
#include "platform/datacontrol.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace quillmere {

namespace {

// Title of every message box on this window and of each Trap around a command.
const QString kTitle = QStringLiteral("Course Editor");
// Shown both when a tournament scoring row names the course and when the delete itself fails with
// RelatedRecords.
const QString kInUse = QStringLiteral("This course cannot be deleted.  It is being used by existing tournaments");
// Tee names Add puts in the four columns; index 0 is the column at the frame's right edge,
// captioned Longest Tees.
const char* const kDefaultColours[4] = {"Gold", "Blue", "White", "Red"};

// The window and its left column are this much wider (in twips) than in its first layout, so
// that the course's name box holds a name of 45 of the widest characters and each Tee Color box
// a tee's name of 10 (the most the fields take) whole. The window still fits a screen 800
// pixels wide.
constexpr int kWider = 2385;
// Of the left column's growth, the address frame takes this much and the contact frame the rest.
constexpr int kAddressWider = 1245;
// A Tee Color box's width, and the step from one tee's column to the next.
constexpr int kTeeWidth = 1680;
// 1680 + 60 = 1740 twips, so neighbouring tee columns have a 60-twip gap.
constexpr int kTeeStep = kTeeWidth + 60;

// A QPointer, so it reads null again once the window is destroyed and a new one can be made.
QPointer<frmCourseMain> s_instance;

// A boxed, centred label the size of one hole box (375 by 285 twips), used for the Out, In and Tot
// figures.
QLabel* SumLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setGeometry(TwipRect(left, top, 375, 285));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The window

void frmCourseMain::Open(QWidget* caller)
{
    // When the window is already open, the new caller replaces the old one, so closing shows the
    // window that opened it last.
    if (frmCourseMain* open = OpenSingleScreen(s_instance)) open->caller_ = caller;
    // The factory builds the window bound to this caller; Load is passed as the step to run on it.
    ShowSingleScreen(s_instance, [caller] { return new frmCourseMain(caller); }, [](frmCourseMain* w) { w->Load(); });
    // The caller stays hidden while the editor is up; showCaller brings it back when the editor
    // closes.
    if (caller) caller->hide();
}

// The same single-window lookup that Open uses.
frmCourseMain* frmCourseMain::instance()
{
    return OpenSingleScreen(s_instance);
}

// The build steps run first because the tab order, bindings and rules all use the widget pointers
// they fill; ButtonReset then starts the window out of the edit state.
frmCourseMain::frmCourseMain(QWidget* caller) : RecordScreen(nullptr), caller_(caller)
{
    setWindowTitle(QStringLiteral("Course"));
    SetHelpTopic(this, 60);  // F1 outside a box with a page of its own: the page on the course editor
    // 9450 + 2385 = 11835 twips wide.
    setFixedSize(twips(9450 + kWider), twips(6435));
    setSaveChangesTitle(QStringLiteral("Golf Course"));
    InstallHelpKey();

    buildCourseFrames();
    buildHoleGrid();
    buildTeeGrid();
    buildButtons();
    setTabOrder();
    bindSources();
    wireRules();
    setStateButtons(cmdAdd, cmdDelete, cmdFind, cmdPrevious, cmdNext, cmdSave, cmdCancel);
    // The Select panel's two buttons take the default and cancel roles.
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancelFind);
    ButtonReset();
}

frmCourseMain::~frmCourseMain() = default;

void frmCourseMain::buildCourseFrames()
{
    framCourse = new QGroupBox(QStringLiteral("Course"), this);
    // Left 120, width 5055 + 2385 = 7440, so the right edge is at 7560 twips.
    framCourse->setGeometry(TwipRect(120, 0, 5055 + kWider, 615));
    txtCourseName = new QLineEdit(framCourse);
    txtCourseName->setGeometry(TwipRect(120, 240, 4815 + kWider, 300));
    txtCourseName->setAlignment(Qt::AlignLeft);
    txtCourseName->setMaxLength(45);

    framAddress = new QGroupBox(QStringLiteral("Address"), this);
    framAddress->setGeometry(TwipRect(120, 588, 3255 + kAddressWider, 1575));
    for (int i = 0; i < 4; ++i) {
        txtCourse_Address[i] = new QLineEdit(framAddress);
        txtCourse_Address[i]->setGeometry(TwipRect(120, 240 + i * 315, 3015 + kAddressWider, 300));
        txtCourse_Address[i]->setAlignment(Qt::AlignLeft);
        txtCourse_Address[i]->setMaxLength(32);
    }

    framContact = new QGroupBox(QStringLiteral("Contact"), this);
    // The contact frame ends where the course's frame does.
    constexpr int contactWider = kWider - kAddressWider - 15;
    // contactWider is 2385 − 1245 − 15 = 1125, so the frame starts at 3375 + 1245 = 4620 (where
    // the 4500-wide address frame ends) and is 2940 wide, ending at 7560 like the course frame.
    framContact->setGeometry(TwipRect(3375 + kAddressWider, 588, 1815 + contactWider, 1575));
    Caption(framContact, QStringLiteral("Name"), TwipRect(120, 210, 1575 + contactWider, 240));
    txtGolf_Pro = new QLineEdit(framContact);
    txtGolf_Pro->setGeometry(TwipRect(120, 450, 1575 + contactWider, 300));
    txtGolf_Pro->setMaxLength(16);
    Caption(framContact, QStringLiteral("Phone #:"), TwipRect(120, 810, 1575 + contactWider, 240));
    txtCourse_Phone_Number = new QLineEdit(framContact);
    txtCourse_Phone_Number->setGeometry(TwipRect(120, 1050, 1575 + contactWider, 300));
    txtCourse_Phone_Number->setMaxLength(15);
    for (QLineEdit* box : {txtGolf_Pro, txtCourse_Phone_Number}) box->setAlignment(Qt::AlignLeft);

    picCourse = new QLabel(this);
    // The picture and the Select Course frame sit in the same place; Find hides the picture while
    // the frame is shown, and Select and CancelFind show it again.
    picCourse->setGeometry(TwipRect(5280 + kWider, 120, 3950, 2025));
    picCourse->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picCourse->setAlignment(Qt::AlignCenter);

    frmSelect = new QGroupBox(QStringLiteral("Select Course"), this);
    frmSelect->setGeometry(TwipRect(5280 + kWider, 0, 3975, 2175));
    lstSelect = new QListWidget(frmSelect);
    lstSelect->setGeometry(TwipRect(120, 240, 2535, 1815));
    ShowNamesWhole(lstSelect);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), frmSelect);
    cmdSelect->setGeometry(TwipRect(2760, 240, 1095, 329));
    cmdCancelFind = new QPushButton(QStringLiteral("&Cancel"), frmSelect);
    cmdCancelFind->setGeometry(TwipRect(2760, 660, 1095, 329));
    // Hidden until Find fills and shows it.
    frmSelect->hide();

    framNotes = new QGroupBox(QStringLiteral("Notes"), this);
    framNotes->setGeometry(TwipRect(120, 2160, 9135 + kWider, 550));
    txtNotes = new QLineEdit(framNotes);
    txtNotes->setGeometry(TwipRect(120, 210, 8895 + kWider, 285));
    txtNotes->setAlignment(Qt::AlignLeft);
    txtNotes->setMaxLength(95);
}

void frmCourseMain::buildHoleGrid()
{
    framParHdcp = new QGroupBox(QStringLiteral("Holes"), this);
    framParHdcp->setGeometry(TwipRect(120, 2703, 9135 + kWider, 1575));
    // The grid and its captions stand in the middle of the wider frame.
    constexpr int shift = kWider / 2;
    // The step from hole 9 (4175) to hole 10 (4925) leaves room for the Out box at 4550; In and
    // Tot follow hole 18 at 8300 and 8675.
    static const int lefts[18] = {1150 + shift, 1525 + shift, 1925 + shift, 2300 + shift, 2675 + shift, 3050 + shift,
                                  3425 + shift, 3800 + shift, 4175 + shift, 4925 + shift, 5300 + shift, 5675 + shift,
                                  6045 + shift, 6425 + shift, 6800 + shift, 7175 + shift, 7550 + shift, 7925 + shift};
    static const int tops[4] = {360, 645, 930, 1215};
    static const char* const captions[4] = {"Mens Par", "Ladies Par", "Mens Hdcp", "Ladies Hdcp"};
    for (int h = 0; h < 18; ++h)
        Caption(framParHdcp, QString::number(h + 1), TwipRect(lefts[h], 120, 375, 240), Qt::AlignHCenter);
    Caption(framParHdcp, QStringLiteral("Out"), TwipRect(4550 + shift, 120, 375, 240), Qt::AlignHCenter);
    Caption(framParHdcp, QStringLiteral("In"), TwipRect(8300 + shift, 120, 375, 240), Qt::AlignHCenter);
    Caption(framParHdcp, QStringLiteral("Tot"), TwipRect(8675 + shift, 120, 375, 240), Qt::AlignHCenter);
    for (int row = 0; row < 4; ++row) {
        Caption(framParHdcp, QString::fromLatin1(captions[row]), TwipRect(25 + shift, tops[row], 1100, 285), Qt::AlignRight);
        for (int h = 0; h < 18; ++h) {
            auto* box = new QLineEdit(framParHdcp);
            box->setGeometry(TwipRect(lefts[h], tops[row], 375, 285));
            box->setAlignment(Qt::AlignCenter);
            // holeRow maps row 0 to 3 onto mens par, ladies par, mens hdcp and ladies hdcp, in the
            // same order as the captions.
            holeRow(row)[h] = box;
        }
    }
    // A par is one digit.
    for (int h = 0; h < 18; ++h) {
        txtMens_Par[h]->setMaxLength(1);
        txtLadies_Par[h]->setMaxLength(1);
    }
    // A hole handicap is 1 to 18: two characters at most.
    for (int h = 0; h < 18; ++h) {
        txtMens_Hdcp[h]->setMaxLength(2);
        txtLadies_Hdcp[h]->setMaxLength(2);
    }
    // Out and In are shown only; bindSources binds just the two totals to ParTotal.
    lblMensParOut = SumLabel(framParHdcp, 4550 + shift, 360);
    lblMensParIn = SumLabel(framParHdcp, 8300 + shift, 360);
    lblMensParTotal = SumLabel(framParHdcp, 8675 + shift, 360);
    lblLadiesParOut = SumLabel(framParHdcp, 4550 + shift, 645);
    lblLadiesParIn = SumLabel(framParHdcp, 8300 + shift, 645);
    lblLadiesParTotal = SumLabel(framParHdcp, 8675 + shift, 645);
}

void frmCourseMain::buildTeeGrid()
{
    framSlope = new QGroupBox(QStringLiteral("Tee Boxes"), this);
    framSlope->setGeometry(TwipRect(120, 4278, 9135 + kWider, 1739));
    auto* label4 = Caption(framSlope, QStringLiteral("Number Of Tee Boxes"), TwipRect(120, 360, 1000, 450), Qt::AlignHCenter);
    label4->setWordWrap(true);
    lblNumOfTees = new QLabel(framSlope);
    lblNumOfTees->setGeometry(TwipRect(240, 840, 375, 375));
    lblNumOfTees->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblNumOfTees->setAlignment(Qt::AlignCenter);
    QFont bold = lblNumOfTees->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblNumOfTees->setFont(bold);
    spnNumOfTees = new UpDown(framSlope);
    spnNumOfTees->setGeometry(TwipRect(625, 840, 255, 375));
    // A click on the arrows brings the focus to the spinner, so that F1 then opens its page.
    spnNumOfTees->setFocusPolicy(Qt::ClickFocus);
    SetHelpTopic(spnNumOfTees, 65);

    // The tees' columns, the longest at the right edge of the frame: each the width of a Tee Color
    // box, its caption over it and its slope and rating boxes under its middle.
    const auto columnLeft = [](int k) { return 9135 + kWider - 120 - kTeeWidth - k * kTeeStep; };
    constexpr int boxWidth = 585;
    static const char* const teeCaptions[4] = {"Longest Tees", "Longest Tees", "Second", "Shortest Tees"};
    static const char* const rows[5] = {"Tee Color", "Mens Slope", "Ladies Slope", "Mens Course Rating",
                                        "Ladies Course Rating"};
    static const int tops[5] = {310, 585, 850, 1110, 1365};
    for (int r = 0; r < 5; ++r)
        Caption(framSlope, QString::fromLatin1(rows[r]), TwipRect(1150, tops[r], columnLeft(3) - 60 - 1150, 285), Qt::AlignRight);
    // Pointers to the five arrays let one loop fill them all; index r matches rows and tops.
    std::array<QLineEdit*, 4>* boxes[5] = {&txtTeeColour, &txtMens_Slope, &txtLadies_Slope, &txtMensRating,
                                           &txtLadiesRating};
    for (int k = 0; k < 4; ++k) {
        const int left = columnLeft(k);
        lblTee[k] = Caption(framSlope, QString::fromLatin1(teeCaptions[k]), TwipRect(left, 120, kTeeWidth, 210), Qt::AlignHCenter);
        for (int r = 0; r < 5; ++r) {
            auto* box = new QLineEdit(framSlope);
            // The colour box takes the full column width; the other boxes are 585 wide and start
            // (1680 − 585) / 2 = 547 twips in, so they are centred.
            box->setGeometry(r == 0 ? TwipRect(left, tops[r], kTeeWidth, 285)
                                    : TwipRect(left + (kTeeWidth - boxWidth) / 2, tops[r], boxWidth, 285));
            box->setAlignment(Qt::AlignCenter);
            (*boxes[r])[k] = box;
        }
        txtTeeColour[k]->setMaxLength(10);
        txtMens_Slope[k]->setMaxLength(3);
        txtLadies_Slope[k]->setMaxLength(3);
        txtMensRating[k]->setMaxLength(5);
        txtLadiesRating[k]->setMaxLength(5);
    }
}

void frmCourseMain::buildButtons()
{
    static const int lefts[7] = {2335 + kWider, 3325 + kWider, 4315 + kWider, 5305 + kWider,
                                 6295 + kWider, 7285 + kWider, 8275 + kWider};
    // Each pointer pairs with the left and caption at the same index; cmdCancel is captioned Close
    // and goes to CloseOrCancel.
    QPushButton** buttons[7] = {&cmdPrevious, &cmdNext, &cmdAdd, &cmdSave, &cmdDelete, &cmdFind, &cmdCancel};
    static const char* const captions[7] = {"&Previous", "&Next", "&Add", "&Save", "&Delete", "&Find", "&Close"};
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        (*buttons[i])->setGeometry(TwipRect(lefts[i], 6041, 975, 329));
    }
    cmdSave->setEnabled(false);
    lblHelp = Caption(this, QStringLiteral("F1 = HELP"), TwipRect(120, 6120, 1500, 240));

    connect(cmdPrevious, &QPushButton::clicked, this, &frmCourseMain::Previous);
    connect(cmdNext, &QPushButton::clicked, this, &frmCourseMain::Next);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCourseMain::Add);
    connect(cmdSave, &QPushButton::clicked, this, &frmCourseMain::Save);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCourseMain::Delete);
    connect(cmdFind, &QPushButton::clicked, this, &frmCourseMain::Find);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCourseMain::CloseOrCancel);
    connect(cmdSelect, &QPushButton::clicked, this, &frmCourseMain::Select);
    connect(lstSelect, &QListWidget::itemDoubleClicked, this, &frmCourseMain::Select);
    connect(cmdCancelFind, &QPushButton::clicked, this, &frmCourseMain::CancelFind);
    connect(spnNumOfTees, &UpDown::UpClick, this, &frmCourseMain::SpinUp);
    connect(spnNumOfTees, &UpDown::DownClick, this, &frmCourseMain::SpinDown);
}

void frmCourseMain::setTabOrder()
{
    // Tab walks the course fields, the four hole rows hole by hole, the tee rows, then the buttons
    // and the Select panel.
    QList<QWidget*> order{txtCourseName};
    for (QLineEdit* b : txtCourse_Address) order << b;
    order << txtGolf_Pro << txtCourse_Phone_Number << txtNotes;
    for (int row = 0; row < 4; ++row)
        for (QLineEdit* b : holeRow(row)) order << b;
    for (auto* row : {&txtTeeColour, &txtMens_Slope, &txtLadies_Slope, &txtMensRating, &txtLadiesRating})
        for (int k = 3; k >= 0; --k) order << (*row)[k];
    order << cmdPrevious << cmdNext << cmdAdd << cmdSave << cmdDelete << cmdFind << cmdCancel << lstSelect << cmdSelect
          << cmdCancelFind;
    // Each widget is chained to the one before it, giving one continuous Tab cycle.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void frmCourseMain::bindSources()
{
    datCourse = new DataControl(this);
    datCourse->bind(txtCourseName, QStringLiteral("CourseName"));
    for (int i = 0; i < 4; ++i) datCourse->bind(txtCourse_Address[i], QStringLiteral("CourseAddress%1").arg(i + 1));
    datCourse->bind(txtGolf_Pro, QStringLiteral("GolfPro"));
    datCourse->bind(txtCourse_Phone_Number, QStringLiteral("CoursePhoneNumber"));
    datCourse->bind(txtNotes, QStringLiteral("Notes"));
    datCourse->bind(lblNumOfTees, QStringLiteral("NumOfTees"));

    // The course row is written back to tblCourse, found by its CourseName.
    datCourse->setWriteTarget(QStringLiteral("tblCourse"), {QStringLiteral("CourseName")});
    datHoles1 = new DataControl(this);
    datHoles2 = new DataControl(this);
    // Both hole sources use the same table; the Mens/Ladies key tells their rows apart.
    for (DataControl* holes : {datHoles1, datHoles2})
        holes->setWriteTarget(QStringLiteral("tblCourseHoles"), {QStringLiteral("CourseName"), QStringLiteral("Mens/Ladies")});
    for (int h = 0; h < 18; ++h) {
        datHoles1->bind(txtMens_Par[h], QStringLiteral("Par%1").arg(h + 1));
        datHoles1->bind(txtMens_Hdcp[h], QStringLiteral("Hdcp%1").arg(h + 1));
        datHoles2->bind(txtLadies_Par[h], QStringLiteral("Par%1").arg(h + 1));
        datHoles2->bind(txtLadies_Hdcp[h], QStringLiteral("Hdcp%1").arg(h + 1));
    }
    datHoles1->bind(lblMensParTotal, QStringLiteral("ParTotal"));
    datHoles2->bind(lblLadiesParTotal, QStringLiteral("ParTotal"));

    for (int k = 0; k < 4; ++k) {
        datTeeColour[k] = new DataControl(this);
        // Each tee source writes the tblTeeColour row keyed by course name and tee number.
        datTeeColour[k]->setWriteTarget(QStringLiteral("tblTeeColour"), {QStringLiteral("CourseName"), QStringLiteral("TeeNumber")});
        datTeeColour[k]->bind(txtTeeColour[k], QStringLiteral("TeeColour"));
        datTeeColour[k]->bind(txtMens_Slope[k], QStringLiteral("MensSlope"));
        datTeeColour[k]->bind(txtLadies_Slope[k], QStringLiteral("LadiesSlope"));
        // A rating shows with its one decimal, as it is typed (75.0, not 75).
        const auto rating = [](const QVariant& v) { return FormatRating(v.toString()); };
        datTeeColour[k]->bind(txtMensRating[k], QStringLiteral("MensRating"), rating);
        datTeeColour[k]->bind(txtLadiesRating[k], QStringLiteral("LadiesRating"), rating);
    }
    // Every write of this window goes through Save: nothing pending is written by a move or a close.
    for (DataControl* source : sources()) addDataControl(source);
    // Every move of the course source, whatever caused it, refreshes the Previous and Next
    // buttons.
    connect(datCourse, &DataControl::Reposition, this, &frmCourseMain::EnableNextPrevious);
}

void frmCourseMain::wireRules()
{
    MakeNameBox(txtCourseName);

    for (int row = 0; row < 4; ++row) {
        // Rows 0 and 2 are mens rows, rows 1 and 3 ladies rows.
        const bool mens = row % 2 == 0;
        for (int h = 0; h < 18; ++h) {
            QLineEdit* box = holeRow(row)[h];
            EntryRules& rules = EntryRulesOf(box);
            rules.selectAllOnEntry = true;
            rules.refuseWholeChange = true;
            // Returning false hands an unhandled arrow back to the box; Refuse beeps at the grid's
            // edge and Move puts the focus on the box GridWalk names.
            rules.arrow = [this, row, h](int key) {
                const Walk walk = GridWalk(row, h, key);
                if (walk.kind == Walk::Ignore) return false;
                if (walk.kind == Walk::Refuse) Beep();
                else holeRow(walk.row)[walk.index]->setFocus(Qt::OtherFocusReason);
                return true;
            };
            if (row < 2) {
                SetHelpTopic(box, 30);
                rules.key = ParKey;
                rules.takes = ParChar;
                // Leaving a par box updates that row's sums, and a mens par also fills an empty
                // ladies par.
                rules.leaving = [this, mens, h] { parLeft(mens, h); };
            } else {
                SetHelpTopic(box, 20);
                rules.takes = DigitChar;
                // The 1s typed since the box got the focus.
                auto ones = std::make_shared<QString>();
                rules.entered = [ones] { ones->clear(); };
                rules.key = [box, mens, ones](QChar c) {
                    // The box counts as whole when it is empty or all its text is selected from
                    // the start, so a keystroke would replace everything.
                    const bool whole = box->text().isEmpty() ||
                                       (box->selectionStart() == 0 && box->selectedText().size() == box->text().size());
                    return HoleHdcpKey(c, !mens, box->text(), whole, *ones);
                };
                // Only a mens handicap copies itself into the ladies box of the same hole on
                // leaving.
                if (mens) rules.leaving = [this, h] { hdcpLeft(h); };
            }
        }
    }
    for (int k = 0; k < 4; ++k) {
        MakeNameBox(txtTeeColour[k]);
        SetHelpTopic(txtTeeColour[k], 50);
        for (bool mens : {true, false}) {
            QLineEdit* slope = slopeRow(mens)[k];
            SetHelpTopic(slope, 40);
            EntryRules& rules = EntryRulesOf(slope);
            rules.key = SlopeKey;
            rules.takes = DigitChar;
            rules.refuseWholeChange = true;
            rules.arrow = [this, mens, k](int key) {
                const Walk walk = ColumnWalk(k, key);
                if (walk.kind == Walk::Ignore) return false;
                // The walk stays in this slope row; any result other than Move has no target and
                // beeps.
                QLineEdit* target = walk.kind == Walk::Move ? slopeRow(mens)[walk.index] : nullptr;
                // A tee column not in use is hidden: the walk stops there as at the edge.
                if (!target || target->isHidden()) Beep();
                else target->setFocus(Qt::OtherFocusReason);
                return true;
            };
        }
        for (QLineEdit* rating : {txtMensRating[k], txtLadiesRating[k]}) {
            SetHelpTopic(rating, 45);
            EntryRules& rules = EntryRulesOf(rating);
            rules.key = RatingKey;
            rules.takes = RatingChar;
            rules.refuseWholeChange = true;
            // A rating is reformatted on leaving, so a typed 75 shows as the bound value would.
            rules.leaving = [rating] { rating->setText(FormatRating(rating->text())); };
        }
        for (QLineEdit* box : {txtTeeColour[k], txtMens_Slope[k], txtLadies_Slope[k], txtMensRating[k], txtLadiesRating[k]})
            SelectAllOnFocus(box);
    }
}

// Any row other than 0, 1 or 2 gets the ladies handicap row.
std::array<QLineEdit*, 18>& frmCourseMain::holeRow(int row)
{
    switch (row) {
    case 0: return txtMens_Par;
    case 1: return txtLadies_Par;
    case 2: return txtMens_Hdcp;
    default: return txtLadies_Hdcp;
    }
}

std::array<QLineEdit*, 4>& frmCourseMain::slopeRow(bool mens)
{
    return mens ? txtMens_Slope : txtLadies_Slope;
}

// Course, mens holes, ladies holes, then tees 0 to 3; used both to register the sources and to
// reload them on Cancel.
QList<DataControl*> frmCourseMain::sources() const
{
    return {datCourse, datHoles1, datHoles2, datTeeColour[0], datTeeColour[1], datTeeColour[2], datTeeColour[3]};
}

// The frames Find disables; the buttons and the Select panel are left out.
QList<QGroupBox*> frmCourseMain::editFrames() const
{
    return {framCourse, framAddress, framContact, framNotes, framParHdcp, framSlope};
}

// With no current record it throws NoCurrentRecord, which the enclosing Trap of each caller
// receives.
QString frmCourseMain::storedCourseName() const
{
    Recordset* rs = datCourse->recordset();
    if (!rs) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    return rs->value(QStringLiteral("CourseName")).toString();
}

// While adding, the edit state is already on; while the Select panel is open, editing is disabled.
bool frmCourseMain::suppressEditStart() const
{
    return AddingCourse || !frmSelect->isHidden();
}

// A close started by unloadWindow skips the save prompt and does not show the caller a second
// time, since unloadWindow already showed it.
bool frmCourseMain::canClose()
{
    if (closingByCode()) return true;
    if (!RecordScreen::canClose()) return false;
    showCaller();
    return true;
}

void frmCourseMain::showCaller()
{
    if (caller_) caller_->show();
}

void frmCourseMain::unloadWindow()
{
    showCaller();
    closeByCode();
}

// ---------------------------------------------------------------------------------------------
// The states and the public operations

void frmCourseMain::ButtonReset()
{
    setEditing(false);
}

void frmCourseMain::DataHasChanged()
{
    setEditing(true);
}

void frmCourseMain::EnableNextPrevious()
{
    // For example, with 5 courses, position 0 disables Previous and position 4 disables Next.
    const int position = datCourse->AbsolutePosition();
    cmdPrevious->setEnabled(position > 0);
    cmdNext->setEnabled(position != CourseCount - 1);
}

bool frmCourseMain::FormCheck()
{
    bool result = true;
    // The check passes only when the Trap body ran through and neither test set result to false.
    const bool ran = Trap(kTitle, [&] {
        if (txtCourseName->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Course name must be entered"), Msg::Information, kTitle);
            DataHasChanged();
            result = false;
            txtCourseName->setFocus();
        }
        // A new name, added or given in a rename; names compare without regard to case.
        if (AddingCourse || !SameName(txtCourseName->text(), storedCourseName())) {
            const QVariant found = Database::scalar(QStringLiteral("SELECT CourseName FROM tblCourse WHERE CourseName = ?"),
                                                    {txtCourseName->text()});
            if (found.isValid()) {
                MsgBox(QStringLiteral("A course with this name already exists."), Msg::Exclamation, kTitle);
                DataHasChanged();
                result = false;
                txtCourseName->setFocus();
            }
        }
    });
    return ran && result;
}

// Only the six hole and tee sources are re-queried by name; the course source keeps its position.
void frmCourseMain::ShowHoles(const QString& course)
{
    datHoles1->setRecordSource(
        QStringLiteral("SELECT * FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = 'Mens'"), {course});
    datHoles1->Refresh();
    datHoles2->setRecordSource(
        QStringLiteral("SELECT * FROM tblCourseHoles WHERE CourseName = ? AND [Mens/Ladies] = 'Ladies'"), {course});
    datHoles2->Refresh();
    for (int k = 0; k < 4; ++k) {
        datTeeColour[k]->setRecordSource(QStringLiteral("SELECT * FROM tblTeeColour WHERE CourseName = ? AND TeeNumber = ?"),
                                         {course, QString::fromLatin1(kTeeNumbers[k])});
        datTeeColour[k]->Refresh();
    }
}

void frmCourseMain::ShowTees()
{
    // The tee count comes from the label bound to NumOfTees.
    applyTeeLayout(TeeLayoutFor(NumberOfTees(lblNumOfTees->text())));
}

void frmCourseMain::applyTeeLayout(const TeeLayout& layout)
{
    // An invalid layout leaves the columns as they are.
    if (!layout.valid) return;
    for (int k = 0; k < 4; ++k) {
        showColumn(k, layout.shown[k]);
        // An empty caption keeps the text the label already has.
        if (!layout.caption[k].isEmpty()) lblTee[k]->setText(layout.caption[k]);
    }
}

void frmCourseMain::showColumn(int k, bool shown)
{
    // Column 3, the leftmost, stays visible whatever the layout says.
    lblTee[k]->setVisible(shown || k == 3);
    for (QLineEdit* box : {txtTeeColour[k], txtMens_Slope[k], txtLadies_Slope[k], txtMensRating[k], txtLadiesRating[k]})
        box->setVisible(shown || k == 3);
}

// ---------------------------------------------------------------------------------------------
// The par sums and the leaving rules

void frmCourseMain::parSums(bool mens)
{
    const auto& boxes = mens ? txtMens_Par : txtLadies_Par;
    HoleTexts pars;
    for (int h = 0; h < 18; ++h) pars[h] = boxes[h]->text();
    const ParSums sums = SumPars(pars);
    (mens ? lblMensParOut : lblLadiesParOut)->setText(NumberText(static_cast<long long>(sums.out)));
    (mens ? lblMensParIn : lblLadiesParIn)->setText(NumberText(static_cast<long long>(sums.in)));
    (mens ? lblMensParTotal : lblLadiesParTotal)->setText(NumberText(static_cast<long long>(sums.total)));
}

void frmCourseMain::parLeft(bool mens, int hole)
{
    parSums(mens);
    // The copy is made only into an empty or zero ladies par, after which the ladies sums are
    // redone as well.
    if (mens && EmptyOrZero(txtLadies_Par[hole]->text())) {
        txtLadies_Par[hole]->setText(txtMens_Par[hole]->text());
        parSums(false);
    }
}

void frmCourseMain::hdcpLeft(int hole)
{
    if (EmptyOrZero(txtLadies_Hdcp[hole]->text())) txtLadies_Hdcp[hole]->setText(txtMens_Hdcp[hole]->text());
}

void frmCourseMain::parRefresh()
{
    // Recomputes the mens and ladies sums; the mens call also fills hole 2's ladies par from the
    // mens par when it is empty or zero.
    parLeft(true, 1);
    parLeft(false, 1);
}

// ---------------------------------------------------------------------------------------------
// Load, the commands and the spinner

void frmCourseMain::Load()
{
    Trap(kTitle, [&] {
        AddingCourse = false;
        CentreWindow(this);
        // The picture is optional; it is scaled 4 pixels smaller than the label so it fits inside
        // the sunken frame.
        const QPixmap picture(Context().AppFolder + QStringLiteral("pictures/courses.png"));
        if (!picture.isNull())
            picCourse->setPixmap(picture.scaled(picCourse->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation));
        datCourse->setRecordSource(QStringLiteral("tblCourse"));
        datCourse->Refresh();
        // With no courses at all, the window opens straight into adding one, remembering the
        // current course for a later Cancel.
        if (datCourse->RecordCount() == 0) {
            rememberedCourse_ = Context().CurrentCourse;
            CourseCount = 0;
            ShowHoles(QString());
            show();
            Add();
            return;
        }
        // The move to the last row comes before the count is taken; CourseCount then drives
        // EnableNextPrevious.
        datCourse->MoveLast();
        CourseCount = datCourse->RecordCount();
        // The marker kNoCurrentCourse means no course was chosen, so the first row is shown
        // instead.
        if (Context().CurrentCourse != QLatin1String(kNoCurrentCourse))
            datCourse->FindFirst(QStringLiteral("CourseName"), Context().CurrentCourse);
        else
            datCourse->MoveFirst();
        ShowHoles(storedCourseName());
        parRefresh();
        ShowTees();
        RestorePointer();
        EnableNextPrevious();
    });
}

void frmCourseMain::Add()
{
    Trap(kTitle, [&] {
        // Unless it holds one of the two markers, the course on screen is remembered so that
        // Cancel can return to it.
        if (rememberedCourse_ != QLatin1String(kNoCurrentCourse) && rememberedCourse_ != QLatin1String(kNoCourses))
            rememberedCourse_ = txtCourseName->text();
        AddingCourse = true;
        datCourse->AddNew();
        datHoles1->AddNew();
        datHoles2->AddNew();
        for (int k = 0; k < 4; ++k) {
            datTeeColour[k]->AddNew();
            // The tee number has no box, so it goes straight into the new row.
            datTeeColour[k]->recordset()->setValue(QStringLiteral("TeeNumber"), QString::fromLatin1(kTeeNumbers[k]));
            txtTeeColour[k]->setText(QString::fromLatin1(kDefaultColours[k]));
            txtMens_Slope[k]->setText(QStringLiteral("113"));
            txtLadies_Slope[k]->setText(QStringLiteral("113"));
            txtMensRating[k]->setText(FormatRating(QStringLiteral("70")));
            txtLadiesRating[k]->setText(FormatRating(QStringLiteral("70")));
        }
        // Adding starts the edit state, which suppressEditStart then reports.
        DataHasChanged();
        // The six sums are cleared so no figures from the course shown before remain.
        for (QLabel* sum : {lblMensParOut, lblMensParIn, lblMensParTotal, lblLadiesParOut, lblLadiesParIn, lblLadiesParTotal})
            sum->clear();
        ShowTees();
        txtCourseName->setFocus();
    });
}

void frmCourseMain::CloseOrCancel()
{
    // Outside the edit state the button closes, but only once the name passes FormCheck.
    if (!editing()) {
        if (!FormCheck()) return;
        unloadWindow();
        return;
    }
    Trap(kTitle, [&] {
        QString name;
        if (AddingCourse) {
            // After an add, the remembered name may be a marker that FindFirst then finds no row
            // for.
            name = rememberedCourse_;
        } else {
            name = storedCourseName();
            // Each source is asked to UpdateControls before the refresh.
            for (DataControl* source : sources()) source->UpdateControls();
        }
        ButtonReset();
        datCourse->Refresh();  // a row begun by Add is dropped unwritten
        // With every course gone, the marker kNoCourses is stored as the current course and the
        // window closes.
        if (datCourse->RecordCount() == 0) {
            Context().CurrentCourse = QString::fromLatin1(kNoCourses);
            unloadWindow();
            return;
        }
        datCourse->FindFirst(QStringLiteral("CourseName"), name);
        AddingCourse = false;
        // The rows of the course now shown, also when the remembered name found none.
        ShowHoles(storedCourseName());
        parRefresh();
        ShowTees();
        EnableNextPrevious();
    });
}

// A snapshot of every hole and tee box, handed to the checks and fills in Save.
CourseEntries frmCourseMain::entries() const
{
    CourseEntries e;
    e.numOfTees = lblNumOfTees->text();
    for (int h = 0; h < 18; ++h) {
        e.mensPar[h] = txtMens_Par[h]->text();
        e.ladiesPar[h] = txtLadies_Par[h]->text();
        e.mensHdcp[h] = txtMens_Hdcp[h]->text();
        e.ladiesHdcp[h] = txtLadies_Hdcp[h]->text();
    }
    e.mensParTotal = lblMensParTotal->text();
    e.ladiesParTotal = lblLadiesParTotal->text();
    for (int k = 0; k < 4; ++k) {
        e.teeColour[k] = txtTeeColour[k]->text();
        e.mensSlope[k] = txtMens_Slope[k]->text();
        e.ladiesSlope[k] = txtLadies_Slope[k]->text();
        e.mensRating[k] = txtMensRating[k]->text();
        e.ladiesRating[k] = txtLadiesRating[k]->text();
    }
    return e;
}

void frmCourseMain::setEntries(const CourseEntries& e)
{
    // Only a box whose text differs from the entry is set.
    auto set = [](auto* w, const QString& text) {
        if (w->text() != text) w->setText(text);
    };
    for (int h = 0; h < 18; ++h) {
        set(txtMens_Par[h], e.mensPar[h]);
        set(txtLadies_Par[h], e.ladiesPar[h]);
        set(txtMens_Hdcp[h], e.mensHdcp[h]);
        set(txtLadies_Hdcp[h], e.ladiesHdcp[h]);
    }
    set(lblMensParTotal, e.mensParTotal);
    set(lblLadiesParTotal, e.ladiesParTotal);
    for (int k = 0; k < 4; ++k) {
        set(txtTeeColour[k], e.teeColour[k]);
        set(txtMens_Slope[k], e.mensSlope[k]);
        set(txtLadies_Slope[k], e.ladiesSlope[k]);
        set(txtMensRating[k], e.mensRating[k]);
        set(txtLadiesRating[k], e.ladiesRating[k]);
    }
}

RoundWorkReport frmCourseMain::writeCourse(const QString& name, const QVariantList& figuresBefore)
{
    // Empty while adding, when no stored row exists yet.
    const QString stored = AddingCourse ? QString() : storedCourseName();
    // The course row by its stored name (a rename is passed on to its hole and tee rows and
    // to the rounds that play it by the keys), then each hole and tee row by the course's
    // name as saved, added where the course lacks it.
    QList<DataControl::Write> writes{{datCourse, {}, {}}};
    static const char* const sexes[2] = {"Mens", "Ladies"};
    DataControl* holes[2] = {datHoles1, datHoles2};
    for (int row = 0; row < 2; ++row)
        writes.append({holes[row],
                       {{QStringLiteral("CourseName"), name}, {QStringLiteral("Mens/Ladies"), QString::fromLatin1(sexes[row])}},
                       {}});
    for (int k = 0; k < 4; ++k)
        writes.append({datTeeColour[k],
                       {{QStringLiteral("CourseName"), name}, {QStringLiteral("TeeNumber"), QString::fromLatin1(kTeeNumbers[k])}},
                       {}});
    RoundWorkReport work;
    DataControl::SaveBound(writes, [&] {
        // A rename is also carried into the CourseName column of tblProgramINI.
        if (!AddingCourse && stored != name)
            UpdateRowsIfAny(QStringLiteral("tblProgramINI"), {{QStringLiteral("CourseName"), stored}},
                            {{QStringLiteral("CourseName"), name}});
        // Every round played on the course follows its tees and holes as saved, in the same
        // transaction; a card that cannot be worked out with them is named, its figures empty.
        if (!figuresBefore.isEmpty() && CourseFigures(name) != figuresBefore) work = WorkOutRoundsOnCourse(name);
    });
    // The current course follows a rename; the comparison ignores case.
    if (!AddingCourse && stored != name && SameName(Context().CurrentCourse, stored))
        Context().CurrentCourse = name;
    return work;
}

void frmCourseMain::Save()
{
    Trap(kTitle, [&] {
        if (!FormCheck()) return;
        CourseEntries e = entries();
        // Each set bit of the mask names a correction the check made to e, and setEntries shows
        // those corrections.
        const int mask = CheckCourseEntries(e);
        setEntries(e);
        // A rating set to 72 is explained on the page on course ratings, behind the box's Help button.
        if (mask != 0)
            MsgBox(CourseWarningText(mask), Msg::Information | Msg::OkOnly, kTitle, (mask & RatingReplaced) ? 45 : 0);
        // The filled-in unused tees are written back into the boxes before the write reads them.
        FillUnusedTees(e);
        setEntries(e);

        const QString name = txtCourseName->text();
        // What the cards of the rounds on the course come from, to tell whether the save changes it.
        const QVariantList before = AddingCourse ? QVariantList() : CourseFigures(storedCourseName());
        RoundWorkReport work;
        {
            Hourglass hourglass;
            work = writeCourse(name, before);  // all seven rows and the rounds' figures, or nothing
        }
        // Only an add changes the number of courses.
        if (AddingCourse) ++CourseCount;
        ButtonReset();
        // Re-read so the saved row, new or renamed, is found by the name it was saved under.
        datCourse->Refresh();
        datCourse->FindFirst(QStringLiteral("CourseName"), name);
        AddingCourse = false;
        txtCourseName->setFocus();
        ShowHoles(name);
        EnableNextPrevious();
        // The report on reworked rounds comes after the window is back on the saved course.
        TellRoundWork(work, kTitle);
    });
}

void frmCourseMain::Find()
{
    Trap(kTitle, [&] {
        // A Snapshot recordset of every course name fills the list.
        Recordset names(QStringLiteral("SELECT CourseName FROM tblCourse"), Recordset::Snapshot);
        frmSelect->show();
        lstSelect->clear();
        while (!names.IsEOF()) {
            lstSelect->addItem(names[QStringLiteral("CourseName")].toString());
            names.MoveNext();
        }
        picCourse->hide();
        // Everything except Save and the Select panel is disabled until Select or CancelFind runs
        // endFind.
        for (QPushButton* b : {cmdPrevious, cmdNext, cmdAdd, cmdDelete, cmdFind, cmdCancel}) b->setEnabled(false);
        for (QGroupBox* frame : editFrames()) frame->setEnabled(false);
    });
}

void frmCourseMain::endFind()
{
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdAdd, cmdDelete, cmdFind, cmdCancel}) b->setEnabled(true);
    for (QGroupBox* frame : editFrames()) frame->setEnabled(true);
}

void frmCourseMain::Select()
{
    Trap(kTitle, [&] {
        QListWidgetItem* item = lstSelect->currentItem();
        // A double-click or Select with no selected item only beeps.
        if (!item || !item->isSelected()) {
            Beep();
            return;
        }
        const QString chosen = item->text();
        datCourse->FindFirst(QStringLiteral("CourseName"), chosen);  // without regard to case
        frmSelect->hide();
        // The hole and tee rows are queried by the list's text.
        ShowHoles(chosen);
        parRefresh();
        ShowTees();
        endFind();
        txtCourseName->setFocus();
        EnableNextPrevious();
        picCourse->show();
    });
}

void frmCourseMain::CancelFind()
{
    frmSelect->hide();
    endFind();
    EnableNextPrevious();
    txtCourseName->setFocus();
    picCourse->show();
}

void frmCourseMain::Next()
{
    step(true);
}

void frmCourseMain::Previous()
{
    step(false);
}

void frmCourseMain::step(bool forward)
{
    Trap(kTitle, [&] {
        // A move past either end leaves the position unchanged, which is how the beep case is
        // found.
        const int before = datCourse->AbsolutePosition();
        if (forward) datCourse->MoveNext();
        else datCourse->MovePrevious();
        if (datCourse->AbsolutePosition() == before) {
            Beep();  // past either end: the course stays
        } else {
            ShowHoles(storedCourseName());
            parRefresh();
            ShowTees();
        }
        EnableNextPrevious();
    });
}

void frmCourseMain::Delete()
{
    // The focus goes to the name box before any message can appear.
    txtCourseName->setFocus();
    Trap(kTitle, [&] {
        const QString name = storedCourseName();
        // A course with any tournament scoring row is refused before the delete is tried.
        if (Database::scalar(QStringLiteral("SELECT CourseName FROM tblTournamentScoring WHERE CourseName = ?"), {name})
                .isValid()) {
            MsgBox(kInUse, Msg::Critical, kTitle);
            return;
        }
        try {
            datCourse->Delete();  // the hole and tee rows go with it
        } catch (const DbError& e) {
            // Any database error other than RelatedRecords goes on to Trap.
            if (e.number() != DbError::RelatedRecords) throw;
            MsgBox(kInUse, Msg::Critical, kTitle);
            return;
        }
        --CourseCount;
        // Deleting the last course marks kNoCourses for Cancel and starts an add at once.
        if (datCourse->RecordCount() == 0) {
            rememberedCourse_ = QString::fromLatin1(kNoCourses);
            CourseCount = 0;
            ShowHoles(QString());
            Add();
            return;
        }
        ShowHoles(storedCourseName());
        parRefresh();
        ShowTees();
        EnableNextPrevious();
    });
}

void frmCourseMain::SpinUp()
{
    spin(true);
}

void frmCourseMain::SpinDown()
{
    spin(false);
}

void frmCourseMain::spin(bool up)
{
    // SpinTees decides from the current count whether the step is allowed and what the new count
    // is.
    const TeeSpin spin = SpinTees(lblNumOfTees->text(), up);
    if (spin.beep) {
        SpinnerLimit(spnNumOfTees, false);
    } else {
        lblNumOfTees->setText(NumberText(static_cast<long long>(spin.n)));
        applyTeeLayout(TeeLayoutFor(spin.n));
        // A column that becomes visible gets the colour name SpinTees chose, when it names one.
        if (spin.shownColumn >= 0) txtTeeColour[spin.shownColumn]->setText(spin.colour);
    }
    // The edit state starts as with a typed character, also after a beep.
    if (!suppressEditStart()) DataHasChanged();
}

}  // namespace quillmere
