// A team without a net ball has no net: cards typed on the scorecard screen for a "Best 2 Balls"
// round whose one-day members have no net yet, then the team net leaderboard and team net skins
// viewed on the reports screen, each checked against a count of the members' stored cards made
// here, apart from the program's team card. A team short of a ball its method counts is never
// ranked ahead of complete teams: "Best 2 Balls" and "Pro Am" teams worked out by Tools, Recalculate
// Scores on the main screen, then their leaderboards (by gross points too) and skins.
#include "app/frmmain.h"
#include "reportsscreen.h"
#include "data/database.h"
#include "platform/report/report.h"
#include "platform/updown.h"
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
#include <QToolButton>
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

// A team's net on each hole by "Best 2 Balls", counted from its members' stored cards: the two
// lowest net strokes of the members who scored the hole and have a net there; none where the
// team has fewer net balls than the two (or the one) balls played there. A team short of a net
// ball on a hole it played has no net total.
using TeamNet = std::array<std::optional<int>, 18>;
struct CountedNet {
    TeamNet holes;
    bool whole = true;
};

std::map<int, CountedNet> countTeamNets()
{
    std::map<int, std::map<int, std::vector<int>>> balls;  // team, hole: the net balls
    std::map<int, std::array<int, 18>> played;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT * FROM tblRoundScores WHERE TournamentName = ? AND Team > 0"),
                                 {kOpen});
    std::map<int, CountedNet> nets;
    while (q.next()) {
        const int team = q.value(QStringLiteral("Team")).toInt();
        nets[team];
        for (int h = 0; h < 18; ++h) {
            const QVariant gross = q.value(QStringLiteral("Hole%1Score").arg(h + 1));
            const QVariant net = q.value(QStringLiteral("NetScore%1").arg(h + 1));
            if (gross.toInt() > 0) ++played[team][h];
            if (gross.toInt() > 0 && !net.isNull()) balls[team][h].push_back(net.toInt());
        }
    }
    for (auto& [team, net] : nets)
        for (int h = 0; h < 18; ++h) {
            std::vector<int>& values = balls[team][h];
            if (values.empty() || int(values.size()) < std::min(played[team][h], 2)) {
                if (played[team][h] > 0) net.whole = false;
                continue;
            }
            std::sort(values.begin(), values.end());
            int sum = 0;
            for (int i = 0; i < 2 && i < int(values.size()); ++i) sum += values[i];
            net.holes[h] = sum;
        }
    return nets;
}

std::optional<int> total(const CountedNet& net)
{
    if (!net.whole) return std::nullopt;
    std::optional<int> sum;
    for (const auto& h : net.holes)
        if (h) sum = sum.value_or(0) + *h;
    return sum;
}

// ---- Teams short of a ball, worked out by Recalculate Scores -----------------------------------

// What a golfer's card lacks for its net ball.
enum class Lacks {
    Nothing,
    OneDayNet,  // a Peoria card, whose one-day handicap the tournament cannot give
    Index,      // no index: the card cannot be worked out
    Rating,     // his tee has no rating: the card cannot be worked out
    Pars,       // a lady on a course without ladies' pars: no net, and no points either
};

struct Player {
    QString name;
    int round = 1;
    int team = 0;
    Lacks lacks = Lacks::Nothing;
    int score = 4;  // on every hole
    double index = 0;
};

// "Open" on "Links" with `methods` as its rounds' team scoring methods, the Peoria holes not set
// up (so a Peoria card has no net), each golfer's scores typed in, the teams of two; the last
// round current on the main screen.
void setUp(const test::TestDatabase& db, const QStringList& methods, const QList<Player>& golfers)
{
    const int rounds = int(methods.size());
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(kOpen, QStringLiteral("Links"), rounds);
    db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = 100, SkinAmount = 10, TieBreakMethod = 'Low Gross'"));
    for (int r = 1; r <= rounds; ++r)
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = ? WHERE Round = ?"),
                {methods[r - 1], r});
    QStringList names;
    for (const Player& g : golfers) {
        if (!names.contains(g.name)) {
            db.addGolfer(kOpen, g.name, rounds, g.lacks == Lacks::Pars ? QStringLiteral("Ladies") : QStringLiteral("Mens"),
                         g.index);
            db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = ? WHERE GolfersName = ?"),
                    {g.lacks == Lacks::OneDayNet ? QStringLiteral("Peoria") : QStringLiteral("Established"), g.name});
            if (g.lacks == Lacks::Index)
                db.exec(QStringLiteral("UPDATE tblPlayer SET Handicap = NULL WHERE GolfersName = ?"), {g.name});
            names << g.name;
        }
        if (g.lacks == Lacks::Pars)
            db.exec(QStringLiteral("DELETE FROM tblCourseHoles WHERE CourseName = 'Links' AND [Mens/Ladies] = 'Ladies'"));
        if (g.lacks == Lacks::Rating) {
            db.exec(QStringLiteral("UPDATE tblTeeColour SET MensRating = NULL WHERE CourseName = 'Links' AND TeeNumber = 'Three'"));
            db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Three' WHERE GolfersName = ? AND RoundNumber = ?"),
                    {g.name, g.round});
        }
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = %2").arg(h).arg(g.score);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = ?, %1 WHERE GolfersName = ? AND RoundNumber = ?")
                    .arg(holes.join(QStringLiteral(", "))),
                {g.team, g.name, g.round});
    }
    for (int r = 1; r <= rounds; ++r)
        for (int t = 1; t <= 2; ++t) {
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES (?, ?, ?, ?)"),
                    {kOpen, r, t, QStringLiteral("Team 0%1").arg(t)});
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"),
                    {kOpen, r, t});
        }
    db.exec(QStringLiteral("UPDATE tblProgramINI SET LastTournament = ?, CourseName = 'Links', Round = ?, NumOfRounds = ?, "
                           "FlightType = 0, CurrentGPT = 2, CurrentGPG = 4, Slope = 1, AdjustHDCP = 0, Scramble = 0, "
                           "TeamScoringMethod = ?, StablefordScoring = 0, TieBreakMethod = 'Low Gross'"),
            {kOpen, rounds, rounds, methods.last()});
    Database::close();
}

// Tools, Recalculate Scores on the main screen.
void recalculate(const test::TestDatabase& db)
{
    test::MsgBoxRecorder boxes;
    frmMain main;
    main.Load(db.appFolder());
    Context().LoadRoundSettings(Context().NumOfRounds);
    main.mnuToolsTeamScores->trigger();
    // (and a Peoria card is said to wait for the tournament's Peoria holes, a card that cannot be
    // worked out named)
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.texts().first().startsWith(QStringLiteral("Scores have been recalculated")));
}

}  // namespace

Q_DECLARE_METATYPE(Lacks)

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
        const std::map<int, CountedNet> nets = countTeamNets();
        QCOMPARE(int(nets.size()), 3);
        QVERIFY(!total(nets.at(2)));
        // Team 3 is short of Ed's net ball on every hole he played.
        QVERIFY(!total(nets.at(3)) && !nets.at(3).holes[0] && !nets.at(3).holes[4]);
        QVERIFY(total(nets.at(1)));
        for (const auto& [team, counted] : nets) {
            const TeamNet& net = counted.holes;
            for (int h = 0; h < 18; ++h) {
                const QVariant stored = db.scalar(
                    QStringLiteral("SELECT NetScore%1 FROM tblTeamRoundScores WHERE Team = ?").arg(h + 1), {team});
                QCOMPARE(stored.isNull(), !net[h].has_value());
                if (net[h]) QCOMPARE(stored.toInt(), *net[h]);
            }
            const QVariant storedTotal = db.scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Team = ?"),
                                                   {team});
            QCOMPARE(storedTotal.isNull(), !total(counted).has_value());
            if (total(counted)) QCOMPARE(storedTotal.toInt(), *total(counted));
            QVERIFY(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblTeamRoundScores WHERE Team = ?"), {team})
                        .toInt() > 0);
        }

        // The team net leaderboard: the teams with a net by their net, the team without one
        // numbered after them, left out of the print and said to be so.
        std::vector<std::pair<int, int>> ranked;  // net total, team
        for (const auto& [team, net] : nets)
            if (total(net)) ranked.push_back({*total(net), team});
        std::sort(ranked.begin(), ranked.end());
        test::ShownReports shown;  // and the skins
        frmReports reports;
        QVERIFY(test::ShowActive(reports));
        const QString board = test::ViewTeamBoard(reports, true);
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
        for (const auto& [team, net] : nets)
            if (!total(net)) {
                QVERIFY(db.scalar(QStringLiteral("SELECT SortOrder FROM tblTeamRoundScores WHERE Team = ?"), {team}).toInt() >
                        int(ranked.size()));
                QVERIFY2(!board.contains(QStringLiteral("Team 0%1").arg(team)), qPrintable(board));
            }

        // Team net skins: on each hole the one lowest team net among the teams with a net there.
        reports.SSTab1->setCurrentIndex(2);
        test::ClickOption(reports.optSkinTeamOrInd[1]);
        test::ClickOption(reports.optSkiinGrossNet);
        QTest::mouseClick(reports.cmdViewSkins, Qt::LeftButton);
        for (int h = 0; h < 18; ++h) {
            std::vector<std::pair<int, int>> scores;  // net, team
            for (const auto& [team, net] : nets)
                if (net.holes[h]) scores.push_back({*net.holes[h], team});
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

class ShortTeamsTest : public QObject {
    Q_OBJECT
private slots:
    // Team 1 plays off 10 with two 5s on every hole. Team 2 scores better (3s and 4s, off 0),
    // but some of its members have no net ball (a one-day card without its one-day handicap, no
    // index, a tee without its rating): it is ranked first only when it is complete.
    void teamShortOfANetBall_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<Lacks>>("lacks");  // team 2's members
        QTest::addColumn<QList<int>>("scores");   // theirs on every hole
        QTest::addColumn<QVariant>("value");      // team 2's stored total (Pro Am gross, else net); empty: short
        QTest::addColumn<bool>("points");         // team 2 has its gross points (Pro Am: its points) total
        const QList<int> threeFour{3, 4};
        const Lacks ok = Lacks::Nothing;
        const QVariant shortOfABall;
        const std::pair<Lacks, const char*> causes[] = {
            {Lacks::OneDayNet, "one-day"}, {Lacks::Index, "no index"}, {Lacks::Rating, "tee without rating"}};
        for (const char* method : {"Best 2 Balls", "Pro Am"}) {
            QTest::addRow("%s, every member with a net", method)
                << method << QList<Lacks>{ok, ok} << threeFour << QVariant(126) << true;
            // A member without a net ball still has his gross points, but in Pro Am he leaves the
            // hole without its value, in points too.
            const bool proAm = QLatin1String(method) == QLatin1String("Pro Am");
            for (const auto& [lacks, cause] : causes) {
                QTest::addRow("%s, one member without (%s)", method, cause)
                    << method << QList<Lacks>{ok, lacks} << threeFour << shortOfABall << !proAm;
                QTest::addRow("%s, both without (%s)", method, cause)
                    << method << QList<Lacks>{lacks, lacks} << threeFour << shortOfABall << !proAm;
            }
        }
        for (const auto& [lacks, cause] : causes) {
            // Where the gross ties, the gross ball goes to the member without a net: the other
            // member's net ball completes the hole.
            QTest::addRow("Pro Am, tied gross, one without (%s)", cause)
                << "Pro Am" << QList<Lacks>{lacks, ok} << QList<int>{4, 4} << QVariant(144) << true;
            // "Hero Bum" counts the worst ball: a third member's ball without its net leaves it
            // not known, though the other two have theirs.
            QTest::addRow("Hero Bum, one of three without (%s)", cause)
                << "Hero Bum" << QList<Lacks>{ok, ok, lacks} << QList<int>{3, 4, 4} << shortOfABall << true;
        }
        // A member whose card has no points (a lady on a course without ladies' pars) leaves the
        // team short of his points ball as of his net ball: no gross points where his ball counts,
        // though the gross strokes are all there.
        const Lacks pars = Lacks::Pars;
        QTest::newRow("Best 2 Balls, one member without points")
            << "Best 2 Balls" << QList<Lacks>{ok, pars} << threeFour << shortOfABall << false;
        QTest::newRow("Best 2 Balls, both without points")
            << "Best 2 Balls" << QList<Lacks>{pars, pars} << threeFour << shortOfABall << false;
        QTest::newRow("Total-All Golfers, one member without points")
            << "Total-All Golfers" << QList<Lacks>{ok, pars} << threeFour << shortOfABall << false;
        QTest::newRow("Hero Bum, one of three without points")
            << "Hero Bum" << QList<Lacks>{ok, ok, pars} << QList<int>{3, 4, 4} << shortOfABall << false;
        // The gross ball and the other member's net ball are there; the points ball may be hers.
        QTest::newRow("Pro Am, tied gross, one without points")
            << "Pro Am" << QList<Lacks>{pars, ok} << QList<int>{4, 4} << QVariant(144) << false;
        QTest::newRow("Hero Bum, every member with a net")
            << "Hero Bum" << QList<Lacks>{ok, ok, ok} << QList<int>{3, 4, 4} << QVariant(126) << true;
        QTest::newRow("Pro Am, a team of one") << "Pro Am" << QList<Lacks>{ok} << QList<int>{3} << shortOfABall << false;
    }
    void teamShortOfANetBall()
    {
        QFETCH(QString, method);
        QFETCH(QList<Lacks>, lacks);
        QFETCH(QList<int>, scores);
        QFETCH(QVariant, value);
        QFETCH(bool, points);
        const bool complete = value.isValid();
        const bool proAm = method == QLatin1String("Pro Am");
        test::TestDatabase db;
        QList<Player> golfers{{"Ann", 1, 1, Lacks::Nothing, 5, 10}, {"Bob", 1, 1, Lacks::Nothing, 5, 10}};
        const char* const names[] = {"Cy", "Di", "Ed"};
        for (int i = 0; i < lacks.size(); ++i) golfers << Player{names[i], 1, 2, lacks[i], scores[i]};
        setUp(db, {method}, golfers);
        recalculate(db);

        // The team values as stored: a team short of a ball has no total (Pro Am: its value of
        // a hole that needs the missing net ball is empty in both rows).
        const auto team2 = [](const char* column) {
            return Database::scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE Round = 1 AND Team = 2")
                                        .arg(QLatin1String(column)));
        };
        const QVariant total = team2(proAm ? "GrossScoreTotal" : "NetScoreTotal");
        QCOMPARE(total.isNull(), !complete);
        if (complete) QCOMPARE(total.toInt(), value.toInt());
        if (proAm) QCOMPARE(team2("NetScoreTotal"), total);
        else QVERIFY(!team2("GrossScoreTotal").isNull());
        QCOMPARE(team2("StablefordGrossTotal").isNull(), !points);
        if (proAm) QCOMPARE(team2("StablefordNetTotal"), team2("StablefordGrossTotal"));

        test::MsgBoxRecorder boxes;
        test::ShownReports shown;  // and the skins
        frmReports reports;
        QVERIFY(test::ShowActive(reports));

        // A team board of the round viewed: team 2 ranked first and printed when `ranked`, else
        // numbered after team 1, left out and said to be so.
        const auto viewBoard = [&](bool net, bool ranked) {
            const QString board = test::ViewTeamBoard(reports, net);
            QCOMPARE(board.contains(QString::fromLatin1(kTeamsWithoutNetNote)), !ranked);
            QCOMPARE(board.contains(QStringLiteral("Team 02")), ranked);
            QVERIFY2(board.contains(QStringLiteral("Team 01")), qPrintable(board));
            QCOMPARE(Database::scalar(QStringLiteral("SELECT group_concat(Team) FROM (SELECT Team FROM tblTeamRoundScores "
                                                     "WHERE SortOrder IS NOT NULL AND Round = 1 ORDER BY SortOrder)"))
                         .toString(),
                     ranked ? QStringLiteral("2,1") : QStringLiteral("1,2"));
        };
        // The team board (Pro Am ranks by gross; net asked all the same).
        viewBoard(true, complete);
        if (QTest::currentTestFailed()) return;

        // Team skins (Pro Am: the gross game of its Pro Am values; otherwise the net game): a
        // team short of its net ball wins none; a complete team 2 wins every hole.
        reports.SSTab1->setCurrentIndex(2);
        test::ClickOption(reports.optSkinTeamOrInd[1]);
        test::ClickOption(proAm ? reports.optSkinGrossNet : reports.optSkiinGrossNet);
        QTest::mouseClick(reports.cmdViewSkins, Qt::LeftButton);
        QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblSkins WHERE GolfersName = ?"),
                                  {complete ? QStringLiteral("Team 02") : QStringLiteral("Team 01")})
                     .toInt(),
                 18);

        // The team board by gross points of a Stableford tournament: a team short of a points
        // ball is left out, numbered after the others, and the heading says so.
        db.exec(QStringLiteral("UPDATE tblTournament SET StablefordScoring = 1"));
        Context().StablefordScoring = true;
        reports.SSTab1->setCurrentIndex(0);
        viewBoard(false, points);
        if (QTest::currentTestFailed()) return;

        // The golfers' board by gross points: a lady whose course has no ladies' pars has no
        // points, so she is left out, numbered after the others, and the heading says so.
        const bool withoutPoints = lacks.contains(Lacks::Pars);
        test::ClickOption(reports.optTeamOrInd[0]);
        test::ClickOption(reports.optGrossNet[0]);
        test::ShownReports golferBoard;
        QTest::mouseClick(reports.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(golferBoard.count(), 1);
        const QString printed = golferBoard.last().text();
        QCOMPARE(printed.contains(QString::fromLatin1(kWithoutHandicapNote)), withoutPoints);
        QVERIFY2(printed.contains(QStringLiteral("Ann")), qPrintable(printed));
        for (int i = 0; i < lacks.size(); ++i)
            QCOMPARE(printed.contains(QLatin1String(names[i])), lacks[i] != Lacks::Pars);
        const QVariant lastPlaced = Database::scalar(QStringLiteral("SELECT GolfersName FROM tblRoundScores WHERE "
                                                                    "RoundNumber = 1 ORDER BY SortOrder DESC LIMIT 1"));
        if (withoutPoints)
            QVERIFY(Database::scalar(QStringLiteral("SELECT StablefordGrossTotal FROM tblRoundScores WHERE GolfersName = ?"),
                                     {lastPlaced})
                        .isNull());
        QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
    }

    // "Teams - group by team", Gross, over four rounds (Hero Bum, Best 2 Balls, Best 3 Balls,
    // Pro Am), viewed from the Pro Am round and from the round before: Team 02's member without
    // an index leaves it without a net in every round, but its gross of rounds 1 to 3 is known
    // and counted; only its Pro Am round, short of the net ball that holds its gross, is left out
    // (and the heading says so). The board is the same seen from either round.
    void grossTeamBoardKeepsEveryKnownGross()
    {
        test::TestDatabase db;
        const Lacks ok = Lacks::Nothing, index = Lacks::Index;
        QList<Player> golfers;
        for (int r = 1; r <= 4; ++r)
            golfers << Player{"Ann", r, 1, ok, 4, 10} << Player{"Bob", r, 1, ok, 5, 10} << Player{"Cy", r, 2, ok, 4, 10}
                    << Player{"Di", r, 2, index, 5};
        setUp(db, {QStringLiteral("Hero Bum"), QStringLiteral("Best 2 Balls"), QStringLiteral("Best 3 Balls"),
                   QStringLiteral("Pro Am")},
              golfers);
        recalculate(db);
        const auto stored = [](const char* figure, int round) {
            return Database::scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE Team = 2 AND Round = ?")
                                        .arg(QLatin1String(figure)),
                                    {round});
        };
        int gross = 0;
        for (int r = 1; r <= 3; ++r) {
            QVERIFY(stored("NetScoreTotal", r).isNull());
            QVERIFY(!stored("GrossScoreTotal", r).isNull());
            gross += stored("GrossScoreTotal", r).toInt();
        }
        QVERIFY(stored("GrossScoreTotal", 4).isNull());

        frmReports reports;
        QVERIFY(test::ShowActive(reports));
        QCOMPARE(Context().TeamScoringMethod, QStringLiteral("Pro Am"));
        test::ClickOption(reports.optRounds[1]);
        for (const int round : {4, 3}) {
            if (round == 3) QTest::mouseClick(reports.spnRound->downButton(), Qt::LeftButton);
            QCOMPARE(int(Context().CurrentRound), round);
            test::MsgBoxRecorder boxes;
            const QString board = test::ViewTeamBoard(reports, false).simplified();
            QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
            QVERIFY2(board.contains(QStringLiteral("Team 02")), qPrintable(board));
            QVERIFY2(board.contains(QString::number(gross)), qPrintable(board));
            QCOMPARE(board.contains(QStringLiteral("rounds played: 3")), round == 4);
            QCOMPARE(board.contains(QString::fromLatin1(kTeamsWithoutNetNote)), round == 4);
        }
    }

    // "Teams - group by individual", Net, over a "Best 2 Balls" round and a Pro Am round shown:
    // the board and its finish order are net, as chosen, whatever the method of the round
    // shown. Team 1 (off about 30, 5s) is last by gross and first by net.
    void teamsByGolferInAProAmRoundRankAsChosen()
    {
        test::TestDatabase db;
        const Lacks ok = Lacks::Nothing;
        QList<Player> golfers;
        for (int r = 1; r <= 2; ++r)
            golfers << Player{"Ann", r, 1, ok, 5, 30} << Player{"Bob", r, 1, ok, 5, 30} << Player{"Cy", r, 2, ok, 4, 0}
                    << Player{"Di", r, 2, ok, 4, 0};
        setUp(db, {QStringLiteral("Best 2 Balls"), QStringLiteral("Pro Am")}, golfers);
        recalculate(db);
        const auto sum = [](const char* figure, int team) {
            return Database::scalar(QStringLiteral("SELECT sum(%1) FROM tblTeamRoundScores WHERE Team = ?").arg(QLatin1String(figure)),
                                    {team})
                .toInt();
        };
        QVERIFY(sum("NetScoreTotal", 1) < sum("NetScoreTotal", 2));
        QVERIFY(sum("GrossScoreTotal", 1) > sum("GrossScoreTotal", 2));

        frmReports reports;
        QVERIFY(test::ShowActive(reports));
        QCOMPARE(Context().TeamScoringMethod, QStringLiteral("Pro Am"));
        test::ClickOption(reports.optRounds[1]);
        for (const bool net : {true, false}) {
            test::ShownReports shown;
            test::ClickOption(reports.optTeamOrInd[2]);
            test::ClickOption(reports.optGrossNet[net ? 1 : 0]);
            QTest::mouseClick(reports.cmdViewLeaders, Qt::LeftButton);
            QCOMPARE(shown.count(), 1);
            const QString board = shown.last().text();
            QVERIFY2(board.contains(net ? QStringLiteral("Team Low Net") : QStringLiteral("Team Low Gross")), qPrintable(board));
            // The team first by the figure chosen, with its total of that figure.
            const QString first = net ? QStringLiteral("Ann") : QStringLiteral("Cy");
            const QString last = net ? QStringLiteral("Cy") : QStringLiteral("Ann");
            QVERIFY2(board.indexOf(first) >= 0 && board.indexOf(first) < board.indexOf(last), qPrintable(board));
            QVERIFY2(board.contains(QString::number(sum(net ? "NetScoreTotal" : "GrossScoreTotal", 1))), qPrintable(board));
        }
    }

    // "Teams - group by individual", Net, over two rounds with a Pro Am round shown: round 1's
    // "Best 2 Balls" team without a net ball is left out of the net board, which says so, and
    // its golfers (who played round 2 in complete teams) do not lead with round 2 alone.
    void multiRoundNetBoardWithAProAmRoundShown()
    {
        test::TestDatabase db;
        const Lacks ok = Lacks::Nothing, oneDay = Lacks::OneDayNet;
        const QList<Player> golfers{{"Ann", 1, 1, ok, 5, 10}, {"Bob", 1, 1, ok, 5, 10}, {"Cy", 1, 2, oneDay, 3},
                                    {"Di", 1, 2, oneDay, 3},  {"Ann", 2, 1, ok, 5, 10}, {"Bob", 2, 2, ok, 5, 10},
                                    {"Cy", 2, 1, oneDay, 3},  {"Di", 2, 2, oneDay, 3}};
        setUp(db, {QStringLiteral("Best 2 Balls"), QStringLiteral("Pro Am")}, golfers);
        recalculate(db);
        QVERIFY(Database::scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = 2"))
                    .isNull());

        test::ShownReports shown;
        frmReports reports;
        QVERIFY(test::ShowActive(reports));
        QCOMPARE(Context().TeamScoringMethod, QStringLiteral("Pro Am"));
        test::ClickOption(reports.optRounds[1]);
        test::ClickOption(reports.optTeamOrInd[2]);
        test::ClickOption(reports.optGrossNet[1]);
        QTest::mouseClick(reports.cmdViewLeaders, Qt::LeftButton);
        QCOMPARE(shown.count(), 1);
        const QStringList rows = test::lines(shown.last());
        const QString board = rows.join(QLatin1Char('\n'));
        QVERIFY2(board.contains(QString::fromLatin1(kTeamsWithoutNetNote)), qPrintable(board));
        // Ann and Bob played both rounds with a net: they come first.
        const auto firstRowOf = [&](const QString& name) {
            for (int i = 0; i < rows.size(); ++i)
                if (rows[i].contains(name)) return i;
            return -1;
        };
        QVERIFY2(firstRowOf(QStringLiteral("Ann")) >= 0 && firstRowOf(QStringLiteral("Cy")) >= 0, qPrintable(board));
        QVERIFY2(firstRowOf(QStringLiteral("Ann")) < firstRowOf(QStringLiteral("Cy")), qPrintable(board));
        QVERIFY2(firstRowOf(QStringLiteral("Bob")) < firstRowOf(QStringLiteral("Di")), qPrintable(board));
    }
};

QUILLMERE_TEST(TeamNetTest)
QUILLMERE_TEST(ShortTeamsTest)
#include "teamnet_test.moc"
