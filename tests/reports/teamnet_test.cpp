// A team without a net ball has no net: cards typed on the scorecard screen for a "Best 2 Balls"
// round whose one-day members have no net yet, then the team net leaderboard and team net skins
// viewed on the reports screen, each checked against a count of the members' stored cards made
// here, apart from the program's team card.
#include "data/database.h"
#include "platform/report/report.h"
#include "recorders.h"
#include "reports/frmreports.h"
#include "reports/leaderboard.h"
#include "scoring/frmnetscore.h"
#include "scoring/onedayhandicap.h"
#include "shell/tournamentcontext.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"
#include "textinput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>

using namespace quillmere;

namespace {

const QString kOpen = QStringLiteral("Open");

struct Golfer {
    QString name;
    int team = 0;
    QString method;  // "Established" or "Peoria"
    double index = 0;
    QString keys;  // typed on the card, '\t' leaves a hole blank
};

void clickOption(QRadioButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// A team's net on each hole by "Best 2 Balls", counted from its members' stored cards: the two
// lowest net strokes of the members who scored the hole and have a net there; none without one.
using TeamNet = std::array<std::optional<int>, 18>;

std::map<int, TeamNet> countTeamNets()
{
    std::map<int, std::map<int, std::vector<int>>> balls;  // team, hole: the net balls
    QSqlQuery q = Database::exec(QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ? AND Team > 0"),
                                 {kOpen});
    std::map<int, TeamNet> nets;
    while (q.next()) {
        const int team = q.value(QStringLiteral("Team")).toInt();
        nets[team];
        for (int h = 0; h < 18; ++h) {
            const QVariant gross = q.value(QStringLiteral("Hole%1Score").arg(h + 1));
            const QVariant net = q.value(QStringLiteral("NetScore%1").arg(h + 1));
            if (gross.toInt() > 0 && !net.isNull()) balls[team][h].push_back(net.toInt());
        }
    }
    for (auto& [team, holes] : balls)
        for (auto& [h, values] : holes) {
            std::sort(values.begin(), values.end());
            int sum = 0;
            for (int i = 0; i < 2 && i < int(values.size()); ++i) sum += values[i];
            nets[team][h] = sum;
        }
    return nets;
}

std::optional<int> total(const TeamNet& net)
{
    std::optional<int> sum;
    for (const auto& h : net)
        if (h) sum = sum.value_or(0) + *h;
    return sum;
}

}  // namespace

class TeamNetTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { delete frmNetScore::instance(); }

    void teamWithoutANetBallHasNoNet_data()
    {
        QTest::addColumn<bool>("peoriaSetUp");
        QTest::addColumn<QString>("lastHole");  // what the one-day golfers type on hole 18
        QTest::newRow("one-day cards not finished") << true << QStringLiteral("\t");
        QTest::newRow("Peoria holes not set up") << false << QStringLiteral("5");
    }
    void teamWithoutANetBallHasNoNet()
    {
        QFETCH(bool, peoriaSetUp);
        QFETCH(QString, lastHole);
        test::TestDatabase db;
        db.addCourse(QStringLiteral("Links"));
        db.addTournament(kOpen, QStringLiteral("Links"), 1);
        db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = 100, SkinAmount = 10, PeoriaHH1 = 1, "
                               "PeoriaHH2 = 2, PeoriaHH3 = 3, PeoriaHH4 = ?, PeoriaHH5 = 5, PeoriaHH6 = 6"),
                {peoriaSetUp ? QVariant(4) : QVariant()});
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls'"));
        // Team 1 plays off its indexes; team 2's two Peoria golfers have no net; team 3's Peoria
        // golfer has none, and its other golfer left hole 5 blank: no net ball there.
        const QList<Golfer> golfers{
            {"Ann", 1, "Established", 10.0, QString(18, '5')},
            {"Bob", 1, "Established", 14.0, QString(18, '6')},
            {"Cy", 2, "Peoria", 0.0, QString(17, '4') + lastHole},
            {"Di", 2, "Peoria", 0.0, QString(17, '4') + lastHole},
            {"Ed", 3, "Peoria", 0.0, QString(17, '5') + lastHole},
            {"Fay", 3, "Established", 8.0, QStringLiteral("5555\t") + QString(13, '5')},
        };
        for (const Golfer& g : golfers) {
            db.addGolfer(kOpen, g.name, 1, QStringLiteral("Mens"), g.index);
            db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = ? WHERE GolfersName = ?"), {g.method, g.name});
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, Team = ? WHERE GolfersName = ?"),
                    {g.team, g.team, g.name});
        }
        for (int t = 1; t <= 3; ++t) {
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) "
                                   "VALUES (?, 1, ?, ?, 2)"),
                    {kOpen, t, QStringLiteral("Team 0%1").arg(t)});
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 1, ?)"),
                    {kOpen, t});
        }
        TournamentContext& ctx = Context();
        ctx.Reset();
        ctx.AppFolder = db.appFolder();
        ctx.DatabasePath = db.databasePath();
        ctx.CurrentTournament = kOpen;
        ctx.NumOfRounds = 1;
        ctx.TieBreakMethod = QStringLiteral("Low Gross");
        ctx.LoadRoundSettings(1);

        // The cards, typed on the scorecard screen.
        test::MsgBoxRecorder boxes;
        frmNetScore* w = frmNetScore::Open();
        w->SetUpIndividuals();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const Golfer& g : golfers) {
            while (w->lblGolfer->text() != g.name && w->cmdPrevious->isEnabled())
                QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
            while (w->lblGolfer->text() != g.name && w->cmdNext->isEnabled())
                QTest::mouseClick(w->cmdNext, Qt::LeftButton);
            QCOMPARE(w->lblGolfer->text(), g.name);
            w->txtScore[0]->setFocus();
            test::TypeKeys(g.keys);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QVERIFY(!w->cmdSave->isEnabled());
        }
        // A Peoria card saved while the holes are not set up says what follows their mending.
        const QStringList peoriaBoxes = boxes.texts().filter(QStringLiteral("Peoria"));
        QCOMPARE(peoriaBoxes.size(), peoriaSetUp ? 0 : 3);
        if (!peoriaSetUp)
            QCOMPARE(peoriaBoxes.first(), QString::fromLatin1(kPeoriaSetUpMessage));
        QVERIFY(!QString::fromLatin1(kPeoriaSetUpMessage).contains(QStringLiteral("Recalculate")));
        w->closeByCode();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The team cards against the count of the members' cards: a hole without a net ball is
        // empty, and so are the totals of a team without any.
        const std::map<int, TeamNet> nets = countTeamNets();
        QCOMPARE(int(nets.size()), 3);
        QVERIFY(!total(nets.at(2)));
        QVERIFY(!nets.at(3)[4] && nets.at(3)[0]);
        for (const auto& [team, net] : nets) {
            for (int h = 0; h < 18; ++h) {
                const QVariant stored = db.scalar(
                    QStringLiteral("SELECT NetScore%1 FROM tblTeamRoundScores WHERE Team = ?").arg(h + 1), {team});
                QCOMPARE(stored.isNull(), !net[h].has_value());
                if (net[h]) QCOMPARE(stored.toInt(), *net[h]);
            }
            const QVariant storedTotal = db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Team = ?"),
                                                   {team});
            QCOMPARE(storedTotal.isNull(), !total(net).has_value());
            if (total(net)) QCOMPARE(storedTotal.toInt(), *total(net));
            QVERIFY(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Team = ?"), {team})
                        .toInt() > 0);
        }

        // The team net leaderboard: the teams with a net by their net, the team without one
        // numbered after them, left out of the print and said to be so.
        std::vector<std::pair<int, int>> ranked;  // net total, team
        for (const auto& [team, net] : nets)
            if (total(net)) ranked.push_back({*total(net), team});
        std::sort(ranked.begin(), ranked.end());
        test::ShownReports shown;
        frmReports reports;
        reports.show();
        QApplication::setActiveWindow(&reports);
        QVERIFY(QTest::qWaitForWindowActive(&reports));
        clickOption(reports.optTeamOrInd[1]);
        QTest::mouseClick(reports.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(shown.count(), 1);
        const QString board = shown.last().text();
        QVERIFY2(board.contains(QString::fromLatin1(kTeamsWithoutNetNote)), qPrintable(board));
        QVERIFY2(!board.contains(QStringLiteral("Team 02")), qPrintable(board));
        int at = -1;
        for (int i = 0; i < int(ranked.size()); ++i) {
            const int team = ranked[size_t(i)].second;
            const int found = int(board.indexOf(QStringLiteral("Team 0%1").arg(team)));
            QVERIFY2(found > at, qPrintable(board));
            at = found;
            QCOMPARE(db.scalar(QStringLiteral("SELECT SortOrder FROM tblTeamRoundScores WHERE Team = ?"), {team}).toInt(),
                     i + 1);
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT SortOrder FROM tblTeamRoundScores WHERE Team = 2")).toInt(), 3);

        // Team net skins: on each hole the one lowest team net among the teams with a net there.
        reports.SSTab1->setCurrentIndex(2);
        clickOption(reports.optSkinTeamOrInd[1]);
        clickOption(reports.optSkiinGrossNet);
        QTest::mouseClick(reports.cmdViewSkins, Qt::LeftButton);
        for (int h = 0; h < 18; ++h) {
            std::vector<std::pair<int, int>> scores;  // net, team
            for (const auto& [team, net] : nets)
                if (net[h]) scores.push_back({*net[h], team});
            std::sort(scores.begin(), scores.end());
            const bool won = scores.size() == 1 || (scores.size() > 1 && scores[0].first < scores[1].first);
            const QVariant winner =
                db.scalar(QStringLiteral("SELECT GolfersName FROM tblSkins WHERE HoleNumber = ?"), {h + 1});
            QCOMPARE(winner.isNull(), !won);
            if (won) QCOMPARE(winner.toString(), QStringLiteral("Team 0%1").arg(scores[0].second));
        }
        QCOMPARE(db.count(QStringLiteral("tblSkins"), QStringLiteral("GolfersName = 'Team 02'")), 0);
    }
};

QUILLMERE_TEST(TeamNetTest)
#include "teamnet_test.moc"
