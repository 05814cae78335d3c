#include "pairings/frmteamhdcp.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/rowwriter.h"
#include "pairings/frmfoursome.h"
#include "platform/beep.h"
#include "platform/datacontrol.h"
#include "platform/datagrid.h"
#include "platform/datanavigator.h"
#include "platform/entrybox.h"
#include "platform/findpanel.h"
#include "platform/help.h"
#include "platform/placement.h"
#include "platform/screenparts.h"
#include "platform/services.h"
#include "scoring/cards.h"
#include "shell/tournamentcontext.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace quillmere {

namespace {

const char* const kTitle = "Team Handicaps";
constexpr int kNameLength = 25;
// How much wider than the original form's the name column is (twips), with the grid and window.
constexpr int kWider = 1200;

QPointer<frmTeamHdcp> g_grid;

}  // namespace

bool TeamHandicapTextIsBlank(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("-");
}

bool CheckTeamCell(int column, QVariant& value)
{
    const QString text = value.toString();
    if (column == 0) {
        // A name is one line: no double quote, tab or line break, however it came into the cell.
        if (text.isEmpty() || !IsNameText(text)) return false;
        value = CutToLength(text, kNameLength);
        return true;
    }
    if (TeamHandicapTextIsBlank(text)) {
        value = 0;
        return true;
    }
    const QString trimmed = text.trimmed();
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,4}$"));
    if (!whole.match(trimmed).hasMatch()) {
        Beep();
        return false;
    }
    value = trimmed.toInt();
    return true;
}

frmTeamHdcp::frmTeamHdcp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTeamHdcp"));
    setWindowTitle(QStringLiteral("Edit Team Name and Course Handicap"));
    SetHelpTopic(this, 200);  // F1 outside a box with a page of its own: the page on team names and handicaps
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The grid holds a team name of 25 of the widest characters whole.
    setFixedSize(twips(7560 + kWider), twips(4800));

    datTeams = new DataControl(this);
    datTeams->setWriteTarget(QStringLiteral("tblTeam"),
                             {QStringLiteral("TournamentName"), QStringLiteral("Round"), QStringLiteral("Team")});
    datTeams->setObjectName(QStringLiteral("datTeams"));

    tdbgrdTeams = new DataGrid(this);
    tdbgrdTeams->setObjectName(QStringLiteral("tdbgrdTeams"));
    tdbgrdTeams->setGeometry(TwipRect(120, 120, 4335 + kWider, 4080));
    tdbgrdTeams->setErrorTitle(QString::fromLatin1(kTitle));
    tdbgrdTeams->addColumn(QStringLiteral("GolfersName"), QStringLiteral("Team or Captain's Name"), 2900 + kWider);
    // Only a one-ball round keeps a handicap typed for a team; elsewhere a team plays off its
    // members' average, worked out again with every change, so the column is shown, not typed in.
    tdbgrdTeams->addColumn(QStringLiteral("AdjCourseHandicap"), QStringLiteral("Hdcp"), 700, !Context().Scramble);
    tdbgrdTeams->setDataControl(datTeams);
    // The handicap takes digits, the minus sign and the control keys (Backspace, Ctrl+A ...);
    // a name never takes the double quote.
    tdbgrdTeams->setKeyFilter([](int column, QChar ch) {
        if (column == 1) return ch.isDigit() || ch == QLatin1Char('-') || ch.unicode() < 32;
        return ch != QLatin1Char('"');
    });
    tdbgrdTeams->setBeforeUpdate(CheckTeamCell);
    // A blank handicap (not known) left blank, or with a lone minus sign, is no edit: never a
    // typed 0 the team would play off.
    tdbgrdTeams->setReadsAsBlank([](int column, const QString& text) {
        return column == 1 ? TeamHandicapTextIsBlank(text) : text.isEmpty();
    });
    // A typed handicap is what the team card plays off: it is marked as typed (so that it stands
    // until a member of the team changes, even when it equals the members' average, also when
    // typed over the same number the cell shows), and the round is worked out again with it, in
    // the cell's own transaction.
    tdbgrdTeams->setTypedEditWrites(1);
    tdbgrdTeams->setAlsoWrite([this](int column) {
        if (column != 1) return;
        const TournamentContext& c = Context();
        UpdateRow(QStringLiteral("tblTeam"),
                  {{QStringLiteral("TournamentName"), c.CurrentTournament},
                   {QStringLiteral("Round"), int(c.CurrentRound)},
                   {QStringLiteral("Team"), datTeams->recordset()->value(QStringLiteral("Team"))}},
                  {{QStringLiteral("HandicapTyped"), 1}});
        const QString told = RoundWorkMessage(WorkOutRounds(c.CurrentTournament, {c.CurrentRound}, {}));
        QTimer::singleShot(0, this, &frmTeamHdcp::showHandicapKind);
        if (!told.isEmpty())
            QTimer::singleShot(0, this, [told] { MsgBox(told, Msg::Information, QString::fromLatin1(kTitle)); });
    });

    auto* label = new QLabel(QStringLiteral("Team Members"), this);
    label->setGeometry(TwipRect(4680 + kWider, 120, 2715, 255));
    lstTeamMembers = new QListWidget(this);
    lstTeamMembers->setObjectName(QStringLiteral("lstTeamMembers"));
    lstTeamMembers->setGeometry(TwipRect(4680 + kWider, 390, 2715, 2400));
    lstTeamMembers->setFocusPolicy(Qt::NoFocus);
    ShowNamesWhole(lstTeamMembers);
    lblHandicapKind = new QLabel(this);
    lblHandicapKind->setObjectName(QStringLiteral("lblHandicapKind"));
    lblHandicapKind->setGeometry(TwipRect(4680 + kWider, 2850, 2715, 720));
    lblHandicapKind->setWordWrap(true);
    lblHandicapKind->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    navTeams = new DataNavigator(datTeams, QStringLiteral("Teams"), this);
    navTeams->setObjectName(QStringLiteral("navTeams"));
    navTeams->setGeometry(TwipRect(4680 + kWider, 3615, 2715, 330));

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(TwipRect(6120 + kWider, 4305, 1275, 375));
    connect(cmdClose, &QPushButton::clicked, this, &frmTeamHdcp::cmdClose_Click);
    auto* lblHelp = new QLabel(QStringLiteral("F1 = HELP"), this);
    lblHelp->setGeometry(TwipRect(120, 4380, 975, 240));

    connect(datTeams, &DataControl::Reposition, this, &frmTeamHdcp::datTeams_Reposition);
    Form_Load();
}

frmTeamHdcp::~frmTeamHdcp() = default;

frmTeamHdcp* frmTeamHdcp::Open()
{
    return SingleScreen(g_grid, [] { return new frmTeamHdcp; });
}

void frmTeamHdcp::Form_Load()
{
    CentreWindow(this, 0);
    Trap(QString::fromLatin1(kTitle), [&] {
        const TournamentContext& c = Context();
        datTeams->setRecordSource(QStringLiteral("SELECT * from tblTeam WHERE TournamentName = ? AND Round = ? "
                                                 "AND NumOfMembers > 0 ORDER BY Team"),
                                  {c.CurrentTournament, int(c.CurrentRound)});
        datTeams->Refresh();
    });
}

void frmTeamHdcp::datTeams_Reposition()
{
    Trap(QString::fromLatin1(kTitle), [&] {
        lstTeamMembers->clear();
        if (!datTeams->recordset() || datTeams->IsEOF()) {
            MsgBox(QStringLiteral("No teams have been created for this round"), Msg::Information, QString::fromLatin1(kTitle));
            return;
        }
        const TournamentContext& c = Context();
        QSqlQuery q = Database::exec(QStringLiteral("SELECT GolfersName FROM tblRoundScores WHERE TournamentName = ? "
                                                    "AND Team = ? AND RoundNumber = ? ORDER BY GolfersName"),
                                     {c.CurrentTournament, datTeams->recordset()->value(QStringLiteral("Team")),
                                      int(c.CurrentRound)});
        while (q.next()) lstTeamMembers->addItem(q.value(0).toString());
        showHandicapKind();
    });
}

void frmTeamHdcp::showHandicapKind()
{
    lblHandicapKind->clear();
    Recordset* team = datTeams->recordset();
    if (!team || datTeams->IsEOF()) return;
    const TournamentContext& c = Context();
    // Only a one-ball round keeps a typed handicap; the mark is read as stored, after the cell's write.
    const bool typed = c.Scramble && Database::scalar(QStringLiteral("SELECT HandicapTyped FROM tblTeam WHERE "
                                                                     "TournamentName = ? AND Round = ? AND Team = ?"),
                                                      {c.CurrentTournament, int(c.CurrentRound),
                                                       team->value(QStringLiteral("Team"))})
                                         .toInt() != 0;
    lblHandicapKind->setText(typed ? QStringLiteral("Handicap typed here: it stands until a golfer joins or leaves "
                                                    "the team.")
                                   : QStringLiteral("Handicap: the average of the members' handicaps, worked out "
                                                    "again as they change."));
}

void frmTeamHdcp::cmdClose_Click()
{
    close();
}

void frmTeamHdcp::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (unloaded_) return;
    unloaded_ = true;
    // A change still in its cell is written, never dropped.
    Trap(QString::fromLatin1(kTitle), [&] { tdbgrdTeams->commitPending(); });
    frmFoursome::Open();
}

}  // namespace quillmere
