/*
 * The tournament editor window: a fixed layout of group boxes whose fields are bound to two data
 * controls, one over the tblTournament rows and one over the shown tournament's round-1 row in
 * tblTournamentScoring. Load, the moves, Find, Delete and Cancel all settle on a row and then run
 * the AfterMove steps, which rebind the round row from Context().CurrentTournament and refresh the
 * buttons, the flight text and the shared context's number of rounds. The bound controls write
 * nothing themselves; Save writes both rows through one SaveBound call and then works out the
 * rounds again. Controls enter the edit state through StartEdit, which is held back while adding
 * or while the Find frame is up. Close commits the shown tournament and returns to the main
 * window, and g_instance keeps the editor to one at a time.
 */
#include "frmtournament.h"

#include "data/database.h"
#include "data/figure.h"
#include "data/recordset.h"
#include "platform/beep.h"
#include "platform/datacombo.h"
#include "platform/datacontrol.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/helpers.h"
#include "shell/scoredrounds.h"
#include "shell/scoringlink.h"
#include "shell/mainwindowlink.h"
#include "shell/teamscoring.h"
#include "shell/tournamentcontext.h"
#include "satellitelinks.h"
#include "tournamentrules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace quillmere {

namespace {

// The editor that is open, if any; the window deletes itself on close, so this pointer turns null
// and the next Open builds a new one.
QPointer<frmTournament> g_instance;

// A function-local static holds the replaceable opener, so setMultiRoundOpener works even before
// any editor exists; the default hands the editor to OpenMultiRoundSettings.
std::function<void(frmTournament*)>& multiRoundOpener()
{
    static std::function<void(frmTournament*)> opener = [](frmTournament* e) { OpenMultiRoundSettings(e); };
    return opener;
}

// The same arrangement for the flights screen: the default opener calls OpenFlights, and
// setFlightsOpener replaces it for every editor.
std::function<void(frmTournament*)>& flightsOpener()
{
    static std::function<void(frmTournament*)> opener = [](frmTournament* e) { OpenFlights(e); };
    return opener;
}

// The left column is this much wider (in twips) than in the window's first layout, so that the
// name box holds a tournament's name of 40 of the widest characters whole; the window is
// kWider wider, so that the course list holds a course's name of 45 (the most the fields take)
// whole, and the picture's column (the Find list's) the narrower. The window still fits a
// screen 800 pixels wide.
constexpr int kNameWider = 2520;
// Every widget right of the name column is shifted by kWider, and the window is 9480 + 2100 =
// 11580 twips wide.
constexpr int kWider = 2100;
// 2520 - 2100 = 420 twips: the name column grew by 420 more than the window did, so the picture
// and the select frame lose that much width.
constexpr int kPictureNarrower = kNameWider - kWider;

const QString kTitleEditor = QStringLiteral("Tournament Editor");
const QString kTitleShort = QStringLiteral("Tournament");
// Marker kept in courseNameTag: while it is set, CourseClicked shows no course warning; moves and
// saves clear it afterwards.
const QString kWarned = QStringLiteral("Warned");

// Shown by CourseClicked at most once per clearing of courseNameTag, and only when the tournament
// has round scores.
const QString kCourseWarning = QStringLiteral(
    "Changing the golf course after adding golfers or entering scores may cause inacurate results.  If you must "
    "change the golf course, you should verify that the proper tees in each round for all golfers are properly "
    "selected.  Then, go to the Main screen and select Recalculate Scores from the Tool menu.");

// A list box whose items are the only entries: the list's opening is reported.
class PickList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Run just before the list opens; when it is unset, nothing is called.
    std::function<void()> onOpen;

    // The hook fires before the base opens the popup, so the edit state starts even if the user
    // then closes the list or picks the same item.
    void showPopup() override
    {
        if (onOpen) onOpen();
        QComboBox::showPopup();
    }
};

// Paints the decorative picture for the given size: a sky gradient, a hill, a green, a pin with a
// red flag and a hole. Every shape is placed as a fraction of the width and height.
QPixmap tournamentPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(150, 200, 240));
    sky.setColorAt(1, QColor(220, 240, 255));
    p.fillRect(pixmap.rect(), sky);
    const int h = size.height();
    const int w = size.width();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    // The hill's centre lies below the bottom edge, so only its top arc shows; for a height of 150
    // the centre is at y 200 and the vertical radius is 100, so the hill's top is at y 100.
    p.drawEllipse(QPoint(w / 2, h + h / 3), w, h * 2 / 3);
    p.setBrush(QColor(110, 190, 90));
    p.drawEllipse(QPoint(w * 3 / 5, h * 3 / 4), w / 4, h / 12);
    p.setPen(QPen(Qt::white, 3));
    // The pin stands at three fifths of the width, from three quarters of the height up to three
    // tenths; for 200 by 150 that is x 120, from y 112 to y 45.
    p.drawLine(w * 3 / 5, h * 3 / 4, w * 3 / 5, h * 3 / 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawPolygon(QPolygon({QPoint(w * 3 / 5, h * 3 / 10), QPoint(w * 3 / 5 + w / 8, h * 3 / 10 + h / 16),
                            QPoint(w * 3 / 5, h * 3 / 10 + h / 8)}));
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(w * 3 / 5, h * 3 / 4), 4, 2);
    return pixmap;
}

}  // namespace

// ---- Entry ---------------------------------------------------------------------

frmTournament* frmTournament::Open()
{
    // Hidden behind its flights or round settings, the editor is still the one open.
    return ShowSingleScreen(g_instance, [] { return new frmTournament(); }, [](frmTournament* w) { w->Load(); });
}

// Hands g_instance to OpenSingleScreen; unlike Open, it passes no factory and no loader.
frmTournament* frmTournament::instance()
{
    return OpenSingleScreen(g_instance);
}

// The opener lives in a static, so the change holds for the editor that is open and every later
// one; an empty function makes Multi-Round Settings do nothing.
void frmTournament::setMultiRoundOpener(std::function<void(frmTournament*)> opener)
{
    multiRoundOpener() = std::move(opener);
}

// As for the multi-round opener: an empty function makes Set Up Flights do nothing.
void frmTournament::setFlightsOpener(std::function<void(frmTournament*)> opener)
{
    flightsOpener() = std::move(opener);
}

frmTournament::frmTournament(QWidget* parent) : RecordScreen(parent)
{
    // Deletion on close is what nulls g_instance, so a closed editor is never reused.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmTournament"));
    setWindowTitle(QStringLiteral("Tournament Setup - Quillmere"));
    setSaveChangesTitle(QStringLiteral("Tournament Setup"));
    SetHelpTopic(this, 80);  // F1 anywhere on the editor: the page on setting up a tournament
    // The controls must exist before connectControls wires their signals.
    buildWindow();
    connectControls();
}

frmTournament::~frmTournament()
{
    // Drops the event hook that buildWindow installed with AddWindowLook, since that lambda
    // captures this.
    RemoveWindowLooks(this);
}

// ---- The window's controls ------------------------------------------------------

void frmTournament::buildWindow()
{
    // The size is fixed, so the picture pixmap painted once at its built size stays right.
    setFixedSize(twips(9480 + kWider), twips(6435));
    QFont font = this->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    // The builder lambdas below place each widget by a twip rectangle; group boxes are always
    // children of the window.
    auto group = [this](const QString& name, const QString& caption, QRect place) {
        auto* g = new QGroupBox(caption, this);
        g->setObjectName(name);
        g->setGeometry(place);
        return g;
    };
    auto label = [](QWidget* parent, const QString& text, QRect place, const QString& name = {}) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(place);
        if (!name.isEmpty()) l->setObjectName(name);
        return l;
    };
    // Line edits made here have centred text and a character limit; the name box later switches to
    // left alignment.
    auto box = [](QWidget* parent, const QString& name, QRect place, int maxLength) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        b->setGeometry(place);
        b->setMaxLength(maxLength);
        b->setAlignment(Qt::AlignCenter);
        return b;
    };
    // The read-only number shown beside each spinner: a white sunken panel in 12-point bold. Its
    // text is bound to a field and rewritten by the spinners and by ShowNumberLabels.
    auto numberLabel = [](QWidget* parent, const QString& name, QRect place) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        l->setGeometry(place);
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        l->setFont(f);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // Fixed lists whose opening starts the edit state through the PickList hook.
    auto pickList = [this](QWidget* parent, const QString& name, QRect place, const QStringList& items) {
        auto* list = new PickList(parent);
        list->onOpen = [this] { StartEdit(); };  // opening the list starts the edit state
        list->setObjectName(name);
        list->setGeometry(place);
        list->addItems(items);
        return list;
    };
    auto spinner = [](QWidget* parent, const QString& name, QRect place) {
        auto* s = new UpDown(parent);
        s->setObjectName(name);
        s->setGeometry(place);
        return s;
    };
    // A null parent places the button on the window itself, as the bottom button row does.
    auto button = [this](QWidget* parent, const QString& name, const QString& caption, QRect place) {
        auto* b = new QPushButton(caption, parent ? parent : this);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };

    // Tournament name.
    framTournamentName = group(QStringLiteral("framTournamentName"), QStringLiteral("Tournament Name"),
                               TwipRect(120, 0, 5295 + kNameWider, 625));
    // 5055 + 2520 = 7575 twips wide, for up to 40 characters.
    txtTournamentName =
        box(framTournamentName, QStringLiteral("txtTournamentName"), TwipRect(120, 240, 5055 + kNameWider, 330), 40);
    txtTournamentName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont nameFont = txtTournamentName->font();
    nameFont.setPointSizeF(9.75);
    nameFont.setBold(true);
    txtTournamentName->setFont(nameFont);

    // Handicap.
    framHandicap = group(QStringLiteral("framHandicap"), QStringLiteral("Handicap"), TwipRect(120, 625, 5295 + kNameWider, 1260));
    chkAdjustHDCP = new QCheckBox(QStringLiteral("Adjust hdcp for course rating and par"), framHandicap);
    chkAdjustHDCP->setObjectName(QStringLiteral("chkAdjustHDCP"));
    chkAdjustHDCP->setGeometry(TwipRect(120, 240, 3600, 285));
    chkSlope = new QCheckBox(QStringLiteral("Use Slope Method?"), framHandicap);
    chkSlope->setObjectName(QStringLiteral("chkSlope"));
    chkSlope->setGeometry(TwipRect(120, 540, 2400, 285));
    label(framHandicap, QStringLiteral("Handicap Allowance"), TwipRect(120, 870, 1800, 285));
    txtHdcpPercent = box(framHandicap, QStringLiteral("txtHdcpPercent"), TwipRect(1920, 840, 555, 315), 3);
    label(framHandicap, QStringLiteral("Course Handicap Limits"), TwipRect(3000, 540, 2200, 285));
    label(framHandicap, QStringLiteral("Min"), TwipRect(3000, 870, 400, 285));
    txtMinHdcp = box(framHandicap, QStringLiteral("txtMinHdcp"), TwipRect(3400, 840, 555, 315), 3);
    label(framHandicap, QStringLiteral("Max"), TwipRect(4080, 870, 400, 285));
    txtMaxHdcp = box(framHandicap, QStringLiteral("txtMaxHdcp"), TwipRect(4500, 840, 555, 315), 3);

    // One-day handicaps.
    framCallaway = group(QStringLiteral("framCallaway"), QStringLiteral("Setup for One Day Handicaps"),
                         TwipRect(120, 1875, 5295 + kNameWider, 1160));
    // The two rows choose which set of hole boxes ShowHdcpType shows; the handler compares the
    // text "Worst Holes" exactly.
    lstHdcpType = new QListWidget(framCallaway);
    lstHdcpType->setObjectName(QStringLiteral("lstHdcpType"));
    lstHdcpType->setGeometry(TwipRect(120, 270, 1500, 720));
    lstHdcpType->addItems({QStringLiteral("Worst Holes"), QStringLiteral("Peoria")});
    // The spaces in the caption line its digits up over the three boxes, which stand 420 twips
    // apart.
    lblCallawayHH = label(framCallaway, QStringLiteral("  1    2     3 "), TwipRect(1920, 240, 1500, 255),
                          QStringLiteral("lblCallawayHH"));
    for (int i = 0; i < 3; ++i)
        txtCallawayHH[i] = box(framCallaway, QStringLiteral("txtCallawayHH%1").arg(i),
                               TwipRect(1920 + i * 420, 510, 390, 315), 2);
    lblHiddenHoles = label(framCallaway, QStringLiteral("Hidden Holes"), TwipRect(1920, 840, 1500, 255),
                           QStringLiteral("lblHiddenHoles"));
    // The boxes stand 555 twips apart, with 60 more after the second and after the fourth, giving
    // x 1800, 2355, 2970, 3525, 4140 and 4695, so the last four form two pairs.
    for (int i = 0; i < 6; ++i)
        txtPeoriaHH[i] = box(framCallaway, QStringLiteral("txtPeoriaHH%1").arg(i),
                             TwipRect(1800 + i * 555 + (i >= 2 ? 60 : 0) + (i >= 4 ? 60 : 0), 330, 420, 315), 2);
    // Each caption in two lines, centred under its box or its pair of boxes.
    lblPeoria[0] = label(framCallaway, QStringLiteral("Par    3"), TwipRect(1800, 690, 420, 390));
    lblPeoria[1] = label(framCallaway, QStringLiteral("Par    5"), TwipRect(2355, 690, 420, 390));
    // Centred over boxes 2 and 3: they span 2970 to 3945, centre 3457, and the label spans 3060 to
    // 3840, centre 3450.
    lblPeoria[2] = label(framCallaway, QStringLiteral("Front 9 Par 4's"), TwipRect(3060, 690, 780, 390));
    lblPeoria[3] = label(framCallaway, QStringLiteral("Back 9 Par 4's"), TwipRect(4230, 690, 780, 390));
    for (int i = 0; i < 4; ++i) {
        lblPeoria[i]->setObjectName(QStringLiteral("lblPeoria%1").arg(i));
        lblPeoria[i]->setWordWrap(true);
        lblPeoria[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Every one-day hole box and caption starts hidden, until Load selects the first row and calls
    // ShowHdcpType(true).
    for (QWidget* w : {static_cast<QWidget*>(lblCallawayHH), static_cast<QWidget*>(lblHiddenHoles)}) w->hide();
    for (QLineEdit* b : txtCallawayHH) b->hide();
    for (QLineEdit* b : txtPeoriaHH) b->hide();
    for (QLabel* l : lblPeoria) l->hide();

    // Stableford.
    framStableford = group(QStringLiteral("framStableford"), QStringLiteral("Stableford"),
                           TwipRect(120, 3000, 3135, 1095));
    chkStableford = new QCheckBox(QStringLiteral("Use Stableford Method?"), framStableford);
    chkStableford->setObjectName(QStringLiteral("chkStableford"));
    chkStableford->setGeometry(TwipRect(120, 240, 2800, 285));
    label(framStableford, QStringLiteral("Pts"), TwipRect(90, 750, 360, 285));
    // Each box under its own heading: the score against par that earns its points.
    const char* const toPar[6] = {"-3", "-2", "-1", "E", "+1", "+2"};
    for (int i = 0; i < 6; ++i) {
        label(framStableford, QString::fromLatin1(toPar[i]), TwipRect(450 + i * 440, 495, 420, 240),
              QStringLiteral("lblStablefordPts%1").arg(i))
            ->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        txtStablefordPts[i] = box(framStableford, QStringLiteral("txtStablefordPts%1").arg(i),
                                  TwipRect(450 + i * 440, 720, 420, 315), 3);
    }

    // Tie breaking.
    framRounds = group(QStringLiteral("framRounds"), QStringLiteral("Tie Breaking"),
                       TwipRect(3300, 3015, 2415 + kWider / 2, 1080));
    cmbTieBreakMethod = pickList(framRounds, QStringLiteral("cmbTieBreakMethod"), TwipRect(120, 360, 2175 + kWider / 2, 315),
                                 TieBreakMethods());

    // Flights.
    framFlights = group(QStringLiteral("framFlights"), QStringLiteral("Current Flight Method"),
                        TwipRect(5760 + kWider / 2, 3000, 3615 + kWider / 2, 1095));
    label(framFlights, QStringLiteral(">>"), TwipRect(120, 270, 300, 285));
    // Filled by ShowFlightType from the stored method, or set to "One Flight Only" by Add.
    lblCurrentFilght =
        label(framFlights, QString(), TwipRect(420, 270, 3075 + kWider / 2, 285), QStringLiteral("lblCurrentFilght"));
    cmdSetFlights = button(framFlights, QStringLiteral("cmdSetFlights"), QStringLiteral("S&et Up Flights"),
                           TwipRect(960 + kWider / 4, 630, 1695, 375));

    // Golf course and round 1.
    framGolfCourse = group(QStringLiteral("framGolfCourse"), QStringLiteral("Golf Course"),
                           TwipRect(120, 4080, 6975 + kWider, 1815));
    label(framGolfCourse, QStringLiteral("Round #"), TwipRect(120, 300, 700, 285));
    // Stays "1": the round controls always edit the round-1 row, as SetTournamentRounds and Save
    // show.
    lblRound = label(framGolfCourse, QStringLiteral("1"), TwipRect(840, 300, 400, 285), QStringLiteral("lblRound"));
    cmbCourseName = new DataCombo(framGolfCourse);
    cmbCourseName->setObjectName(QStringLiteral("cmbCourseName"));
    cmbCourseName->setGeometry(TwipRect(1320, 270, 5520 + kWider, 315));
    label(framGolfCourse, QStringLiteral("Maximum Golfers per Team"), TwipRect(120, 720, 2400, 285));
    lblGolfersPerTeam = numberLabel(framGolfCourse, QStringLiteral("lblGolfersPerTeam"), TwipRect(2520, 660, 480, 375));
    spnGolfersPerTeam = spinner(framGolfCourse, QStringLiteral("spnGolfersPerTeam"), TwipRect(3000, 660, 255, 375));
    label(framGolfCourse, QStringLiteral("Maximum Golfers per Pairing"), TwipRect(120, 1200, 2400, 285));
    lblGolfersPerGroup = numberLabel(framGolfCourse, QStringLiteral("lblGolfersPerGroup"), TwipRect(2520, 1140, 480, 375));
    spnGolfersPerGroup = spinner(framGolfCourse, QStringLiteral("spnGolfersPerGroup"), TwipRect(3000, 1140, 255, 375));
    label(framGolfCourse, QStringLiteral("Team Scoring Method"), TwipRect(3480, 720, 2400, 285));
    cmbSelectTeamScoring = pickList(framGolfCourse, QStringLiteral("cmbSelectTeamScoring"),
                                    TwipRect(3480, 1020, 2400, 315), TeamScoringMethods());
    // Hidden, yet bound to the Scramble field: Save sets it from the one-ball rule so that the
    // value is written with the round row.
    chkScramble = new QCheckBox(QStringLiteral("Scramble Format?"), framGolfCourse);
    chkScramble->setObjectName(QStringLiteral("chkScramble"));
    chkScramble->setGeometry(TwipRect(3480, 1400, 2000, 285));
    chkScramble->hide();

    // Rounds.
    framTeams = group(QStringLiteral("framTeams"), QString(), TwipRect(7200 + kWider, 4090, 2175, 1815));
    label(framTeams, QStringLiteral("Number Of Days/Rounds"), TwipRect(120, 180, 1995, 285));
    lblNumOfRounds = numberLabel(framTeams, QStringLiteral("lblNumOfRounds"), TwipRect(600, 540, 480, 375));
    spnNumOfRounds = spinner(framTeams, QStringLiteral("spnNumOfRounds"), TwipRect(1080, 540, 255, 375));
    cmdTournamentRound = button(framTeams, QStringLiteral("cmdTournamentRound"), QStringLiteral("&Multi-Round Settings"),
                                TwipRect(120, 1200, 1935, 375));

    // The picture, and the select frame that stands in its place.
    picTournament = new QLabel(this);
    picTournament->setObjectName(QStringLiteral("picTournament"));
    // The picture sits at x 5520 + 2520 = 8040 and is 3855 - 420 = 3435 twips wide.
    picTournament->setGeometry(TwipRect(5520 + kNameWider, 120, 3855 - kPictureNarrower, 2895));
    picTournament->setFrameShape(QFrame::Box);
    picTournament->setPixmap(tournamentPicture(picTournament->size()));
    // Same place, slightly larger (3900 - 420 = 3480 twips by 2980): Find shows it and hides the
    // picture, and Select or Cancel swaps them back.
    frmSelect = group(QStringLiteral("frmSelect"), QStringLiteral("Select Tournament"),
                     TwipRect(5520 + kNameWider, 0, 3900 - kPictureNarrower, 2980));
    lstSelect = new QListWidget(frmSelect);
    lstSelect->setObjectName(QStringLiteral("lstSelect"));
    lstSelect->setGeometry(TwipRect(120, 240, 3660 - kPictureNarrower, 2160));
    ShowNamesWhole(lstSelect);
    cmdSelect = button(frmSelect, QStringLiteral("cmdSelect"), QStringLiteral("&Select"),
                       TwipRect(600 - kPictureNarrower / 2, 2480, 1215, 375));
    cmdSelect->setDefault(true);
    cmdCancelFind = button(frmSelect, QStringLiteral("cmdCancelFind"), QStringLiteral("&Cancel"),
                           TwipRect(2040 - kPictureNarrower / 2, 2480, 1215, 375));
    frmSelect->hide();
    // While the select frame is shown, Enter selects and Escape cancels.
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancelFind);

    // The button row.
    label(this, QStringLiteral("F1 = HELP"), TwipRect(240, 6030, 1500, 285));
    // Seven buttons at a 990-twip pitch, shifted right by kWider along with the rest of the
    // window.
    cmdPrevious = button(nullptr, QStringLiteral("cmdPrevious"), QStringLiteral("&Previous"), TwipRect(2460 + kWider, 5975, 975, 375));
    cmdNext = button(nullptr, QStringLiteral("cmdNext"), QStringLiteral("&Next"), TwipRect(3450 + kWider, 5975, 975, 375));
    cmdAdd = button(nullptr, QStringLiteral("cmdAdd"), QStringLiteral("&Add"), TwipRect(4440 + kWider, 5975, 975, 375));
    cmdSave = button(nullptr, QStringLiteral("cmdSave"), QStringLiteral("&Save"), TwipRect(5430 + kWider, 5975, 975, 375));
    // Save starts disabled, while the first row is only being browsed.
    cmdSave->setEnabled(false);
    cmdDelete = button(nullptr, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), TwipRect(6420 + kWider, 5975, 975, 375));
    cmdFind = button(nullptr, QStringLiteral("cmdFind"), QStringLiteral("&Find"), TwipRect(7410 + kWider, 5975, 975, 375));
    cmdCancel = button(nullptr, QStringLiteral("cmdCancel"), QStringLiteral("&Close"), TwipRect(8400 + kWider, 5975, 975, 375));
    setStateButtons(cmdAdd, cmdDelete, cmdFind, cmdPrevious, cmdNext, cmdSave, cmdCancel);

    // Number boxes: their keys, their text selected on entry.
    MakeNameBox(txtTournamentName);
    MakeNumericBox(txtHdcpPercent);
    MakeNumericBox(txtMinHdcp, true);
    MakeNumericBox(txtMaxHdcp);
    for (QLineEdit* b : txtStablefordPts) MakeNumericBox(b, true);
    for (QLineEdit* b : txtCallawayHH) MakeNumericBox(b);
    for (QLineEdit* b : txtPeoriaHH) MakeNumericBox(b);
    for (QLineEdit* b : {txtHdcpPercent, txtMinHdcp, txtMaxHdcp}) SelectAllOnFocus(b);
    for (QLineEdit* b : txtStablefordPts) SelectAllOnFocus(b);
    for (QLineEdit* b : txtCallawayHH) SelectAllOnFocus(b);
    for (QLineEdit* b : txtPeoriaHH) SelectAllOnFocus(b);
    // The leaving rules: an empty or no-number box becomes 0, Min and Max keep their order.
    for (QLineEdit* b : {txtHdcpPercent, txtMinHdcp, txtMaxHdcp}) WhenLeft(b, [this, b] { LeaveBox(b); });
    // The Stableford points and the Peoria holes get the same leaving rule.
    for (auto* boxes : {&txtStablefordPts, &txtPeoriaHH})
        for (QLineEdit* b : *boxes) WhenLeft(b, [this, b] { LeaveBox(b); });
    for (QLineEdit* b : txtCallawayHH) WhenLeft(b, [this, b] { LeaveBox(b); });
    // Left and Right step through the Stableford boxes.
    for (int i = 0; i < 6; ++i) {
        // Returning true consumes the key. Both arrows are taken even at the ends, where they beep
        // instead of moving: Right in box 5 gives 6, which is out of range. Other keys return
        // false and pass on.
        EntryRulesOf(txtStablefordPts[i]).arrow = [this, i](int key) {
            if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
            const int to = key == Qt::Key_Left ? i - 1 : i + 1;
            if (to < 0 || to > 5) Beep();
            else txtStablefordPts[to]->setFocus();
            return true;
        };
    }
    // Every control event the window looks at goes through lookAtControl first; a true result
    // drops the event.
    AddWindowLook(this, [this](QWidget* control, QEvent* event) { return lookAtControl(control, event); });

    // The data controls and the fields their widgets show.
    datTournament = new DataControl(this);
    datTournamentRound = new DataControl(this);
    datTournament->setWriteTarget(QStringLiteral("tblTournament"), {QStringLiteral("TournamentName")});
    datTournamentRound->setWriteTarget(QStringLiteral("tblTournamentScoring"),
                                       {QStringLiteral("TournamentName"), QStringLiteral("Round")});
    datTournament->bind(txtTournamentName, QStringLiteral("TournamentName"));
    datTournament->bind(chkAdjustHDCP, QStringLiteral("AdjustHDCP"));
    datTournament->bind(chkSlope, QStringLiteral("SlopeMethod"));
    datTournament->bind(txtHdcpPercent, QStringLiteral("HandicapPercent"));
    datTournament->bind(txtMinHdcp, QStringLiteral("MinHandicap"));
    datTournament->bind(txtMaxHdcp, QStringLiteral("MaxHandicap"));
    datTournament->bind(chkStableford, QStringLiteral("StablefordScoring"));
    datTournament->bind(cmbTieBreakMethod, QStringLiteral("TieBreakMethod"));
    datTournament->bind(lblNumOfRounds, QStringLiteral("NumOfRounds"));
    for (int i = 0; i < 3; ++i) datTournament->bind(txtCallawayHH[i], QStringLiteral("CallawayHH%1").arg(i + 1));
    for (int i = 0; i < 6; ++i) datTournament->bind(txtPeoriaHH[i], QStringLiteral("PeoriaHH%1").arg(i + 1));
    for (int i = 0; i < 6; ++i) datTournament->bind(txtStablefordPts[i], QStringLiteral("StablefordPoints%1").arg(i + 1));
    // The course, team sizes, team method and scramble flag belong to the round-1 row, not to the
    // tournament row.
    datTournamentRound->bind(cmbCourseName, QStringLiteral("CourseName"));
    datTournamentRound->bind(lblGolfersPerTeam, QStringLiteral("GolfersPerTeam"));
    datTournamentRound->bind(lblGolfersPerGroup, QStringLiteral("GolfersPerGroup"));
    datTournamentRound->bind(cmbSelectTeamScoring, QStringLiteral("TeamScoringMethod"));
    datTournamentRound->bind(chkScramble, QStringLiteral("Scramble"));
}

void frmTournament::connectControls()
{
    // The bound controls write nothing by themselves: only Save writes.
    for (DataControl* c : {datTournament, datTournamentRound}) {
        // Registers both controls with the record screen.
        addDataControl(c);
        // Refusing every Validate keeps moves and refreshes from writing pending widget edits;
        // Save writes through SaveBound instead.
        connect(c, &DataControl::Validate, this, [](int, bool* save) { *save = false; });
        // Each reposition rewrites the bound number labels through ShowNumberLabels.
        connect(c, &DataControl::Reposition, this, [this] { ShowNumberLabels(); });
    }

    connect(cmdPrevious, &QPushButton::clicked, this, &frmTournament::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmTournament::cmdNext_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmTournament::cmdAdd_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmTournament::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTournament::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmTournament::cmdFind_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTournament::cmdCancel_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmTournament::cmdSelect_Click);
    connect(cmdCancelFind, &QPushButton::clicked, this, &frmTournament::cmdCancelFind_Click);
    // A double-click on a name acts as the Select button.
    connect(lstSelect, &QListWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
    connect(cmdTournamentRound, &QPushButton::clicked, this, &frmTournament::cmdTournamentRound_Click);
    connect(cmdSetFlights, &QPushButton::clicked, this, &frmTournament::cmdSetFlights_Click);

    // A choice by mouse or by the arrow keys shows its set of holes.
    connect(lstHdcpType, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = lstHdcpType->currentItem();
        if (!item || !item->isSelected()) return;
        Trap(kTitleShort, [&] { ShowHdcpType(item->text() == QLatin1String("Worst Holes")); });
    });
    // A choice made by the user (the list, or the mouse wheel) starts the edit state.
    for (QComboBox* list : {cmbSelectTeamScoring, cmbTieBreakMethod})
        connect(list, &QComboBox::activated, this, [this] { StartEdit(); });
    // A click anywhere on the course box except its drop button counts as on the list and may
    // bring up the course warning; both kinds of click start the edit state.
    connect(cmbCourseName, &DataCombo::areaClicked, this,
            [this](DataCombo::Area area) { CourseClicked(area != DataCombo::DropButton); });

    // Limits: rounds 1 to 9, golfers per team and per pairing 2 to 6. Only the rounds' down arrow
    // starts the edit state even at its limit.
    connect(spnNumOfRounds, &UpDown::UpClick, this, [this] { SpinUp(spnNumOfRounds, lblNumOfRounds, 9); });
    connect(spnNumOfRounds, &UpDown::DownClick, this, [this] { SpinDown(spnNumOfRounds, lblNumOfRounds, 1, true); });
    connect(spnGolfersPerTeam, &UpDown::UpClick, this, [this] { SpinUp(spnGolfersPerTeam, lblGolfersPerTeam, 6); });
    connect(spnGolfersPerTeam, &UpDown::DownClick, this,
            [this] { SpinDown(spnGolfersPerTeam, lblGolfersPerTeam, 2, false); });
    connect(spnGolfersPerGroup, &UpDown::UpClick, this, [this] { SpinUp(spnGolfersPerGroup, lblGolfersPerGroup, 6); });
    connect(spnGolfersPerGroup, &UpDown::DownClick, this,
            [this] { SpinDown(spnGolfersPerGroup, lblGolfersPerGroup, 2, false); });
}

// ---- Small steps ------------------------------------------------------------------

QString frmTournament::ShownName() const
{
    // Read from the recordset, not from the box, so it is the stored name of the current row even
    // while the box holds an edited name.
    return datTournament->recordset()->value(QStringLiteral("TournamentName")).toString();
}

short frmTournament::ShownRounds() const
{
    // The stored number of rounds, converted by StoredNumber, not the spinner's label.
    return short(StoredNumber(datTournament->recordset()->value(QStringLiteral("NumOfRounds"))));
}

// Reformats each bound number label through BoxNumber and NumberText after a row change; an empty
// label, as on a new row, stays empty.
void frmTournament::ShowNumberLabels()
{
    for (QLabel* l : {lblNumOfRounds, lblGolfersPerTeam, lblGolfersPerGroup})
        if (!l->text().trimmed().isEmpty()) l->setText(NumberText(static_cast<long long>(BoxNumber(l->text()))));
}

void frmTournament::StartEdit()
{
    // Goes through DataHasChanged, unless suppressEditStart holds it back.
    if (!suppressEditStart()) DataHasChanged();
}

bool frmTournament::suppressEditStart() const
{
    // While adding, Add has already entered the edit state; while the select frame is up, no field
    // can be edited.
    return AddingTournament || frmSelect->isVisible();
}

// Worst Holes shows the three boxes and their captions; Peoria shows the six boxes and their four
// captions instead.
void frmTournament::ShowHdcpType(bool worstHoles)
{
    for (QLineEdit* b : txtCallawayHH) b->setVisible(worstHoles);
    lblCallawayHH->setVisible(worstHoles);
    lblHiddenHoles->setVisible(worstHoles);
    for (QLineEdit* b : txtPeoriaHH) b->setVisible(!worstHoles);
    for (QLabel* l : lblPeoria) l->setVisible(!worstHoles);
}

void frmTournament::SetFramesEnabled(bool enabled)
{
    // All eight field frames but not frmSelect, so the select list stays usable while Find has the
    // rest disabled.
    for (QGroupBox* g : {framTournamentName, framGolfCourse, framHandicap, framCallaway, framStableford, framRounds,
                         framFlights, framTeams})
        g->setEnabled(enabled);
}

void frmTournament::SetBrowseButtonsEnabled(bool enabled)
{
    // Save is not among these; its state is left to setEditing.
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdAdd, cmdDelete, cmdFind, cmdCancel}) b->setEnabled(enabled);
}

// ---- Public operations --------------------------------------------------------------

void frmTournament::ButtonReset()
{
    // Leaving the edit state re-enables both buttons to other screens; AfterMove then lets
    // ShowMultiRounds disable Multi-Round again when there are fewer than two rounds.
    setEditing(false);
    cmdSetFlights->setEnabled(true);
    cmdTournamentRound->setEnabled(true);
}

void frmTournament::DataHasChanged()
{
    // Both buttons that hide the editor for another screen are disabled while edits are unsaved.
    setEditing(true);
    cmdSetFlights->setEnabled(false);
    cmdTournamentRound->setEnabled(false);
}

FormCheckInput frmTournament::FormValues() const
{
    // The original name is empty while adding, since there is no stored row yet.
    return {txtTournamentName->text(), AddingTournament, cmbCourseName->currentText(), chkStableford->isChecked(),
            cmbTieBreakMethod->currentText(), AddingTournament ? QString() : ShownName()};
}

// Runs CheckTournamentForm inside Trap. Every failure gets its own message box and keeps the edit
// state; focus ends on the control named by the last failure. Returns true only when the check ran
// and found nothing.
bool frmTournament::FormCheck()
{
    QVector<FormCheckFailure> failures;
    // A failure inside the check refuses the save.
    if (!Trap(kTitleShort, [&] { failures = CheckTournamentForm(FormValues()); })) return false;
    for (const FormCheckFailure& f : failures) {
        MsgBox(f.message, Msg::Exclamation, kTitleEditor);
        DataHasChanged();
        switch (f.focus) {
        case FormCheckFailure::Name: txtTournamentName->setFocus(); break;
        case FormCheckFailure::Course: cmbCourseName->setFocus(); break;
        case FormCheckFailure::TieBreak: cmbTieBreakMethod->setFocus(); break;
        }
    }
    return failures.isEmpty();
}

// Rebinds the round control to round 1 of Context().CurrentTournament, so every caller sets the
// current tournament first.
void frmTournament::SetTournamentRounds()
{
    Trap(kTitleShort, [&] {
        datTournamentRound->setRecordSource(
            QStringLiteral("Select * from tblTournamentScoring WHERE TournamentName = ? AND Round = 1"),
            {Context().CurrentTournament});
        datTournamentRound->Refresh();
    });
}

// Prefers the stored value, read straight from the table; when the query gives no row, the bound
// recordset's field is used. The context takes the number, and the label changes only when
// FlightTypeText gives a text.
void frmTournament::ShowFlightType()
{
    // The flights screen writes the method through its own path: read what is stored.
    QVariant type = Database::scalar(QStringLiteral("SELECT TypeOfFlights FROM tblTournament WHERE TournamentName = ?"),
                                     {ShownName()});
    if (!type.isValid()) type = datTournament->recordset()->value(QStringLiteral("TypeOfFlights"));
    Context().TypeOfFlights = short(type.toInt());
    if (const auto text = FlightTypeText(type.toInt(), chkStableford->isChecked())) lblCurrentFilght->setText(*text);
}

void frmTournament::ShowMultiRounds()
{
    // For example, a label of "1" disables Multi-Round Settings and "3" enables it.
    cmdTournamentRound->setEnabled(BoxNumber(lblNumOfRounds->text()) >= 2);
}

// Both start enabled, then each end switches one off: with 3 tournaments, position 0 disables
// Previous and position 2 disables Next; a lone tournament gets both disabled.
void frmTournament::EnableNextPrevious()
{
    cmdPrevious->setEnabled(true);
    cmdNext->setEnabled(true);
    const int position = datTournament->AbsolutePosition();
    if (position < 1) cmdPrevious->setEnabled(false);
    if (position == TournamentCount - 1) cmdNext->setEnabled(false);
}

// Returns false when any step threw; Trap has then shown the error. A stored commit updates the
// main window's label, and its items only when switchItems is true.
bool frmTournament::CommitCurrentTournament(bool switchItems)
{
    return Trap(kTitleEditor, [&] {
        // The label follows only a stored commit.
        const RoundWorkReport work = CommitTournamentData(ShownName(), Context());
        ShowCurrentTournamentOnMainWindow(Context().CurrentTournament);
        if (switchItems) SetMainWindowTournamentItems(true);
        TellRoundWork(work, kTitleEditor);
    });
}

// ---- Load and the moves --------------------------------------------------------------

void frmTournament::Load()
{
    // Loads the course list and both sources, then either starts a new tournament when the table
    // is empty or shows the current one.
    CentreWindow(this);
    AddingTournament = false;
    Trap(kTitleEditor, [&] {
        TournamentContext& ctx = Context();
        cmbCourseName->setRowSource(QStringLiteral("tblCourse"), {}, QStringLiteral("CourseName"),
                                    QStringLiteral("CourseName"));
        datTournament->setRecordSource(QStringLiteral("tblTournament"));
        datTournament->Refresh();
        datTournamentRound->setRecordSource(QStringLiteral("tblTournamentScoring"));
        datTournamentRound->Refresh();
        // An empty table opens straight into adding, with the no-tournaments marker in
        // tournamentNameTag so Cancel knows no row remains to return to.
        if (datTournament->RecordCount() == 0) {
            tournamentNameTag = QLatin1String(kNoTournaments);
            show();
            Add();
            TournamentCount = 0;
            return;
        }
        // The count is read after the move to the last row; FindFirst then moves to the context's
        // tournament.
        datTournament->MoveLast();
        TournamentCount = datTournament->RecordCount();
        datTournament->FindFirst(QStringLiteral("TournamentName"), ctx.CurrentTournament);
        // The tournament shown is the current one while the editor is open.
        if (datTournament->NoMatch()) ctx.CurrentTournament = ShownName();
        // The name Add keeps for Cancel, which returns to it if adding is abandoned.
        tournamentNameTag = ctx.CurrentTournament;
        // Starts on Worst Holes and its boxes.
        lstHdcpType->setCurrentRow(0);
        ShowHdcpType(true);
        AfterMove();
    });
}

// Puts both data controls on new rows and enters the edit state. The round row gets Round 1 now;
// its TournamentName is filled by Save.
void frmTournament::Add()
{
    Trap(kTitleShort, [&] {
        // The no-tournaments marker is kept; otherwise the tag takes the name in the box, so
        // Cancel can go back to the tournament shown before adding.
        if (tournamentNameTag != QLatin1String(kNoTournaments)) tournamentNameTag = txtTournamentName->text();
        AddingTournament = true;
        // CourseClicked still checks Context().CurrentTournament, the tournament shown before
        // adding; the marker keeps its warning from firing for the new one.
        courseNameTag = kWarned;
        datTournament->Refresh();
        datTournament->AddNew();
        txtTournamentName->setFocus();
        datTournamentRound->setRecordSource(QStringLiteral("tblTournamentScoring"));
        datTournamentRound->Refresh();
        datTournamentRound->AddNew();
        datTournamentRound->recordset()->setValue(QStringLiteral("Round"), 1);
        DataHasChanged();
        TournamentContext& ctx = Context();
        // The context's flight type and number of rounds are reset along with the label, to match
        // a new tournament.
        ctx.TypeOfFlights = 0;
        ctx.NumOfRounds = 1;
        lblCurrentFilght->setText(QStringLiteral("One Flight Only"));
    });
}

void frmTournament::cmdAdd_Click()
{
    Add();
}

// The steps that follow a move to another row: the round-1 row, the buttons, the
// flight method and the number of rounds of the shown tournament.
void frmTournament::AfterMove()
{
    // The order matters: the round row needs the current tournament already set, and ButtonReset
    // must come before ShowMultiRounds so that the rounds rule decides the Multi-Round button.
    SetTournamentRounds();
    ButtonReset();
    EnableNextPrevious();
    ShowMultiRounds();
    ShowFlightType();
    Context().NumOfRounds = ShownRounds();
}

void frmTournament::Move(bool next)
{
    Trap(kTitleEditor, [&] {
        // The marker holds the course warning back during the move; it is cleared afterwards so
        // that the new tournament can warn once.
        courseNameTag = kWarned;
        if (next) datTournament->MoveNext();
        else datTournament->MovePrevious();
        Context().CurrentTournament = ShownName();
        // Every move starts on round 1 of the new tournament.
        Context().CurrentRound = 1;
        AfterMove();
        courseNameTag.clear();
    });
}

void frmTournament::cmdNext_Click()
{
    Move(true);
}

void frmTournament::cmdPrevious_Click()
{
    Move(false);
}

void frmTournament::cmdFind_Click()
{
    Trap(kTitleShort, [&] {
        // A snapshot of every name, in the order the query returns them, fills the select list.
        Recordset names(QStringLiteral("SELECT TournamentName From tblTournament"), Recordset::Snapshot);
        frmSelect->show();
        frmSelect->raise();
        lstSelect->clear();
        for (int r = 0; r < names.RecordCount(); ++r) lstSelect->addItem(names.rowValue(r, 0).toString());
        // Browsing and editing are shut off until Select or Cancel restores them.
        SetBrowseButtonsEnabled(false);
        SetFramesEnabled(false);
        picTournament->hide();
    });
}

void frmTournament::cmdSelect_Click()
{
    // With nothing selected, Select only beeps.
    if (lstSelect->selectedItems().isEmpty()) {
        Beep();
        return;
    }
    Trap(kTitleEditor, [&] {
        courseNameTag = kWarned;
        // Moves to the chosen name, then repeats the AfterMove steps, with the frames, buttons and
        // picture restored in between.
        datTournament->FindFirst(QStringLiteral("TournamentName"), lstSelect->selectedItems().first()->text());
        frmSelect->hide();
        TournamentContext& ctx = Context();
        ctx.CurrentTournament = ShownName();
        ctx.CurrentRound = 1;
        picTournament->show();
        SetTournamentRounds();
        SetBrowseButtonsEnabled(true);
        ButtonReset();
        SetFramesEnabled(true);
        txtTournamentName->setFocus();
        EnableNextPrevious();
        ShowMultiRounds();
        ShowFlightType();
        ctx.NumOfRounds = ShownRounds();
        courseNameTag.clear();
    });
}

void frmTournament::cmdCancelFind_Click()
{
    Trap(kTitleShort, [&] {
        frmSelect->hide();
        SetBrowseButtonsEnabled(true);
        SetFramesEnabled(true);
        // SetBrowseButtonsEnabled has just enabled every button; setting the edit state again
        // makes the buttons follow it once more.
        setEditing(editing());  // a Delete key pressed meanwhile keeps its edit state
        // Next and Previous are worked out again only when not editing.
        if (!editing()) EnableNextPrevious();
        txtTournamentName->setFocus();
        picTournament->show();
    });
}

void frmTournament::cmdDelete_Click()
{
    Trap(kTitleEditor, [&] {
        txtTournamentName->setFocus();
        // The confirmation defaults to its second button, so Enter cancels the delete.
        if (MsgBox(QStringLiteral("Are You Sure ?"), Msg::OkCancel | Msg::DefaultButton2,
                   QStringLiteral("Delete Tournament")) != Msg::Ok)
            return;
        courseNameTag = kWarned;
        // Read before deleting: if either button was enabled, another tournament remains; if
        // neither was, the deleted one was the last.
        const bool nextEnabled = cmdNext->isEnabled();
        const bool previousEnabled = cmdPrevious->isEnabled();
        // The tournament's rows in other tables go with it.
        datTournament->Delete();
        --TournamentCount;
        if (nextEnabled || previousEnabled) {
            Context().CurrentTournament = ShownName();
            AfterMove();
        } else {
            AddingTournament = true;
            tournamentNameTag = QLatin1String(kNoTournaments);
            // With no tournament left, the editor goes into adding, with the no-tournaments marker
            // for Cancel.
            Add();
        }
    });
}

// ---- Save ---------------------------------------------------------------------------

void frmTournament::cmdSave_Click()
{
    // The hourglass lasts for the whole save; each early return and each message box restores the
    // pointer first.
    Hourglass hourglass;
    if (!FormCheck()) {
        RestorePointer();
        return;
    }
    // Round 1 as stored: team scores and handicaps typed for a one-ball round are not thrown
    // away unasked.
    TeamMethodChange stored;
    // A new tournament has no stored round, so stored stays default-built; a failed read stops the
    // save.
    if (!AddingTournament && !Trap(kTitleEditor, [&] { stored = StoredTeamMethod(ShownName(), 1); })) return;
    // Typed team figures would be lost: the user is asked, and No puts the list back on the stored
    // method.
    if (stored.losesTyped() && !IsOneBallMethod(cmbSelectTeamScoring->currentText())) {
        RestorePointer();
        if (MsgBox(TypedTeamFiguresQuestion(1, cmbSelectTeamScoring->currentText(), stored),
                   Msg::YesNo | Msg::Question | Msg::DefaultButton2, kTitleEditor) != Msg::Yes)
            cmbSelectTeamScoring->setCurrentIndex(cmbSelectTeamScoring->findText(stored.method, Qt::MatchExactly));
    }
    // The one-ball rule decides the scramble flag and may correct the pairing size, which is then
    // shown and reported.
    const OneBallResult oneBall = ApplyOneBallRule(cmbSelectTeamScoring->currentText(), lblGolfersPerTeam->text(),
                                                   lblGolfersPerGroup->text());
    chkScramble->setChecked(oneBall.scramble);
    if (oneBall.corrected) {
        lblGolfersPerGroup->setText(oneBall.golfersPerGroup);
        MsgBox(QLatin1String(kPairingSizeCorrected), Msg::Information, QStringLiteral("Saving Tournament Information"));
    }
    TournamentContext& ctx = Context();
    const QString name = txtTournamentName->text();
    // Everything is written in one transaction; a failure leaves the edit state as it was.
    RoundWorkReport work;  // what working out the tournament's rounds again met
    bool emptiedTeamCards = false;
    const bool written = Trap(kTitleEditor, [&] {
        // The name stored before this write, empty when adding, so that a rename can be carried
        // through.
        const QString original = AddingTournament ? QString() : ShownName();
        // The context holds the number of rounds as of the last move or save, for comparison with
        // the label's new one.
        const int previousRounds = ctx.NumOfRounds;
        const int rounds = BoxNumber(lblNumOfRounds->text());
        DataControl::SaveBound({{datTournament, {}, {}},
                                {datTournamentRound,
                                 {{QStringLiteral("TournamentName"), name}, {QStringLiteral("Round"), 1}},
                                 {}}},
                               [&] {
                                   FinishTournamentSave(original, name, previousRounds, rounds);
                                   // Team cards worked out from the golfers' are no typed scores.
                                   emptiedTeamCards = EmptyTeamCardsForOneBall(name, 1, stored);
                                   // Every round follows the settings as saved (course of round 1,
                                   // allowance, limits, hidden and Peoria holes, handicap rule).
                                   work = WorkOutTournamentRounds(name);
                               });
    });
    // A failed write returns with the edit state and every field as they were.
    if (!written) return;
    Trap(kTitleEditor, [&] {
        courseNameTag.clear();
        ctx.CurrentTournament = name;
        tournamentNameTag = name;
        ctx.Scramble = oneBall.scramble;
        // The table is read again so the count includes an added row, and the row is found by its
        // new name.
        datTournament->Refresh();
        TournamentCount = datTournament->RecordCount();
        datTournament->FindFirst(QStringLiteral("TournamentName"), name);
        const int n = BoxNumber(lblNumOfRounds->text());
        ctx.NumOfRounds = short(n);
        // The current round is clamped to the new number of rounds: current round 4 with rounds
        // cut to 2 gives 2.
        if (ctx.CurrentRound > n) ctx.CurrentRound = short(n);
        AddingTournament = false;
        txtTournamentName->setFocus();
        SetTournamentRounds();
        ButtonReset();
        EnableNextPrevious();
        ShowFlightType();
        TellRoundWork(work, kTitleEditor);
        if (emptiedTeamCards) {
            RestorePointer();
            MsgBox(TeamCardsEmptiedMessage(1), Msg::Information, kTitleEditor);
        }
    });
}

// ---- Close, Cancel and the close box -------------------------------------------------

void frmTournament::cmdCancel_Click()
{
    // The same button is Close while its caption is "&Close"; any other caption makes it cancel
    // the edit.
    if (cmdCancel->text() == QLatin1String("&Close")) {
        // A failed commit keeps the editor open, unless the file is damaged: then the box has
        // said so and every later try would fail alike.
        if (!ClosingStepLetsGo([&] { return CommitCurrentTournament(true); })) return;
        closeByCode();  // the button's own way out: no second commit
        ReturnToMainWindow();
        return;
    }
    Trap(kTitleEditor, [&] {
        TournamentContext& ctx = Context();
        // Adding is abandoned by going back to the remembered name; otherwise the edits are
        // dropped by reloading the controls from the current rows.
        if (AddingTournament) {
            ctx.CurrentTournament = tournamentNameTag;
        } else {
            ctx.CurrentTournament = ShownName();
            datTournament->UpdateControls();
            datTournamentRound->UpdateControls();
            ShowNumberLabels();
        }
        datTournament->Refresh();
        // No row remains, as when adding was cancelled on an empty table: the settings row is
        // written before the main window is told, and the editor closes.
        if (datTournament->RecordCount() == 0) {
            // The main window shows what the settings row holds: only after it is written.
            CommitNoTournament(ctx);
            SetMainWindowTournamentItems(false);
            ShowCurrentTournamentOnMainWindow(ctx.CurrentTournament);
            ReturnToMainWindow();
            closeByCode();
            return;
        }
        datTournament->FindFirst(QStringLiteral("TournamentName"), ctx.CurrentTournament);
        // When the remembered name no longer matches a row, the row the recordset is on becomes
        // current.
        if (datTournament->NoMatch()) ctx.CurrentTournament = ShownName();
        AddingTournament = false;
        AfterMove();
    });
}

bool frmTournament::canClose()
{
    // Close by code comes from the button paths, which have already committed; only the close box
    // reaches the steps below.
    if (!closingByCode()) {
        if (editing()) return RecordScreen::canClose();  // "You Must Save Changes."
        // The close box while browsing commits without switching the main window's items;
        // the main window comes back even when the commit failed.
        CommitCurrentTournament(false);
        ReturnToMainWindow();
    }
    // Every close that gets past the editing check is allowed, even when the commit failed.
    return true;
}

// ---- Buttons to the other screens ----------------------------------------------------

void frmTournament::cmdTournamentRound_Click()
{
    // Fewer than two rounds gives a beep instead of the settings screen.
    if (BoxNumber(lblNumOfRounds->text()) <= 1) {
        Beep();
        return;
    }
    if (multiRoundOpener()) {
        multiRoundOpener()(this);
        // The editor only hides and stays in g_instance, so Open finds it again when the other
        // screen returns.
        hide();
    }
}

void frmTournament::cmdSetFlights_Click()
{
    if (flightsOpener()) {
        flightsOpener()(this);
        hide();
    }
}

// ---- Entry rules ---------------------------------------------------------------------

void frmTournament::SpinUp(UpDown* spinner, QLabel* label, int highest)
{
    // INT_MIN as the floor leaves only the ceiling to check; at the ceiling no value comes back,
    // as with rounds at "9", and the spinner shows its limit instead.
    const auto n = SpinnerStep(BoxNumber(label->text()), INT_MIN, highest, true);
    if (!n) {
        SpinnerLimit(spinner, false);
        return;
    }
    label->setText(NumberText(static_cast<long long>(*n)));
    StartEdit();
}

void frmTournament::SpinDown(UpDown* spinner, QLabel* label, int lowest, bool alwaysEdit)
{
    const auto n = SpinnerStep(BoxNumber(label->text()), lowest, INT_MAX, false);
    if (n) label->setText(NumberText(static_cast<long long>(*n)));
    else SpinnerLimit(spinner, false);
    // alwaysEdit starts the edit state even when the floor refused the step, as for the rounds'
    // down arrow at "1".
    if (n || alwaysEdit) StartEdit();
}

void frmTournament::CourseClicked(bool onList)
{
    Trap(kTitleShort, [&] {
        if (onList) {
            // Any round-score row for the current tournament means golfers or scores exist; no row
            // gives an invalid value.
            const bool golfers = Database::scalar(QStringLiteral("SELECT GolfersName From tblRoundScores where "
                                                                 "TournamentName = ?"),
                                                  {Context().CurrentTournament})
                                     .isValid();
            if (golfers && courseNameTag != kWarned) {
                MsgBox(kCourseWarning, Msg::OkOnly | Msg::HelpButton, kTitleEditor, 100);
                // Marked as shown, so the warning appears once until a move or save clears the
                // tag.
                courseNameTag = kWarned;
            }
        }
        StartEdit();
    });
}

void frmTournament::LeaveBox(QLineEdit* box)
{
    // Each box has its own leaving rule.
    if (box == txtHdcpPercent) {
        box->setText(ZeroWhenNoNumber(box->text()));
    } else if (box == txtMinHdcp || box == txtMaxHdcp) {
        // Both Min and Max texts come back from the rule, and a box is rewritten only when its
        // text differs.
        const MinMaxTexts t = box == txtMinHdcp ? LeaveMinHandicap(txtMinHdcp->text(), txtMaxHdcp->text())
                                                : LeaveMaxHandicap(txtMinHdcp->text(), txtMaxHdcp->text());
        if (txtMinHdcp->text() != t.min) txtMinHdcp->setText(t.min);
        if (txtMaxHdcp->text() != t.max) txtMaxHdcp->setText(t.max);
    } else if (box->text().isEmpty()) {
        // Only an empty box changes here; any other text is left as typed.
        box->setText(QStringLiteral("0"));  // points and one-day holes
    }
}

bool frmTournament::lookAtControl(QWidget* control, QEvent* event)
{
    // A click on a check box starts the edit state before the box changes.
    if (event->type() == QEvent::MouseButtonPress &&
        (control == chkAdjustHDCP || control == chkSlope || control == chkStableford)) {
        StartEdit();
        return false;
    }
    // Only the items of the three lists can be chosen: typing into them is dropped (the
    // screen's key preview has seen the key first, so it still starts the edit state).
    if (event->type() != QEvent::KeyPress || control != QApplication::focusWidget()) return false;
    if (control != cmbTieBreakMethod && control != cmbSelectTeamScoring && control != cmbCourseName) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    // Tab, Backtab, F1, F4 and Alt with Up or Down pass: typing "A" in the tie-break list is
    // dropped, while Alt+Down goes through and opens the list.
    const bool passes = k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_F1 || k == Qt::Key_F4 ||
                        ((key->modifiers() & Qt::AltModifier) && (k == Qt::Key_Down || k == Qt::Key_Up));
    return !passes;
}

}  // namespace quillmere
