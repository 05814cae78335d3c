/*
 * Checks card saving and score recalculation against a fresh test database: SaveCard on golfer and
 * team cards, the one-day handicap methods, team card rebuilding, and the runs of
 * RecalculateScores and WorkOutRounds over every round. The helpers set up tournament "Open" on
 * course "Links", add team rows, write hole scores straight into tblRoundScores, and read stored
 * columns back. verifyFigures recomputes a card with ScoreCard from kPars, kIndexes and kPoints,
 * so it only passes when the stored card was worked out with those same pars, indexes and points.
 * The shared Context is reset before each test and again in setUp, and any test that changes
 * tblTournamentScoring afterwards calls LoadRoundSettings again so the context sees the change.
 */
#include "data/database.h"
#include "golfers/handicap.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace quillmere;

namespace {

const QString kOpen = QStringLiteral("Open");
// Pars of the 18 holes: 36 out and 36 in, par 72, so a card of 4s is level par with gross 72.
const Holes kPars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
// Stroke indexes: the odd indexes fall on the front nine and the even ones on the back, so hole 1
// is index 1 and hole 18 is index 18, and a handicap of 10 gives a stroke on holes 1 to 5 and 10
// to 14.
const Holes kIndexes{1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
// The points table handed to ScoreCard for every expected card; the stored figures only match if
// the tournament's own points agree with it.
const StablefordTable kPoints{5, 4, 3, 2, 1, 0};

// Holes is filled element by element, so fill(5) is eighteen 5s and a gross of 90.
Holes fill(int score)
{
    Holes h;
    h.fill(score);
    return h;
}

// A card of `base` with some holes (hole number, score) scored otherwise.
Holes card(std::initializer_list<std::pair<int, int>> holes, int base = 5)
{
    // Hole numbers run from 1 and are stored at hole - 1; pairs are applied in order, so a later
    // pair for the same hole wins. card({{1, 14}, {2, 3}, {18, 6}}) is 14, 3, fifteen 5s, then 6:
    // a gross of 98.
    Holes scores = fill(base);
    for (const auto& [hole, score] : holes) scores[hole - 1] = score;
    return scores;
}

// The tournament "Open" on "Links" with the context on round `round`.
void setUp(const test::TestDatabase& db, int rounds = 1, int round = 1)
{
    // Resets the context before setting its fields so nothing from an earlier test survives;
    // LoadRoundSettings comes last because it reads the round's scoring settings from the rows
    // just added.
    db.addCourse(QStringLiteral("Links"));
    db.addTournament(kOpen, QStringLiteral("Links"), rounds);
    TournamentContext& ctx = Context();
    ctx.Reset();
    ctx.CurrentTournament = kOpen;
    ctx.NumOfRounds = short(rounds);
    ctx.SlopeMethod = true;
    ctx.AdjustHDCP = true;
    ctx.LoadRoundSettings(round);
}

void addTeam(const test::TestDatabase& db, int round, int team, const QString& name, int members = 0)
{
    // A team needs both its tblTeam row and an empty tblTeamRoundScores row; members defaults to
    // 0, which everyCardOfEveryRound uses for a team with nobody in it.
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) "
                           "VALUES ('Open', ?, ?, ?, ?)"),
            {round, team, name, members});
    db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES ('Open', ?, ?)"),
            {round, team});
}

// The 18 values of a card's column pattern ("Hole%1Score", "NetScore%1", ...).
Holes stored(const QString& table, const QString& where, const QVariantList& key, const char* pattern)
{
    // The pattern's %1 takes 1 to 18, so "NetScore%1" selects NetScore1 to NetScore18; table and
    // where go into the SQL as text and only the key values are bound.
    QStringList columns;
    for (int n = 1; n <= 18; ++n) columns << QString::fromLatin1(pattern).arg(n);
    QSqlQuery q = Database::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(','), table, where), key);
    // Value-initialised, so a missing row reads as 18 zeros; NULL columns also turn into 0 through
    // toInt, which is why a card with no net compares equal to Holes{}.
    Holes h{};
    if (q.next())
        for (int i = 0; i < 18; ++i) h[i] = q.value(i).toInt();
    return h;
}

Holes golferHoles(const QString& golfer, const char* pattern, int round = 1)
{
    // Reads the golfer's own row in tblRoundScores, round 1 unless told otherwise.
    return stored(QStringLiteral("tblRoundScores"), QStringLiteral("TournamentName = 'Open' AND GolfersName = ? AND RoundNumber = ?"),
                  {golfer, round}, pattern);
}

QVariant golferValue(const test::TestDatabase& db, const QString& golfer, const char* field, int round = 1)
{
    // Reads through qryRounds rather than the table; the field name is put into the SQL as text,
    // so it must be a real column name.
    return db.scalar(QStringLiteral("SELECT %1 FROM qryRounds WHERE TournamentName = 'Open' AND GolfersName = ? "
                                    "AND RoundNumber = ?").arg(QLatin1String(field)),
                     {golfer, round});
}

QVariant teamValue(const test::TestDatabase& db, int team, const char* field, int round = 1)
{
    // The team query keys its round on Round, where golfer rows use RoundNumber.
    return db.scalar(QStringLiteral("SELECT %1 FROM qryTeamRounds WHERE TournamentName = 'Open' AND Team = ? "
                                    "AND Round = ?").arg(QLatin1String(field)),
                     {team, round});
}

// Writes only the 18 hole scores, straight into the table, so no net, points or totals exist until
// RecalculateScores or WorkOutRounds works the card out.
void setScores(const test::TestDatabase& db, const QString& golfer, const Holes& scores, int round = 1)
{
    QStringList sets;
    QVariantList values;
    for (int n = 1; n <= 18; ++n) {
        sets << QStringLiteral("Hole%1Score = ?").arg(n);
        values << scores[n - 1];
    }
    // The golfer and round follow the 18 hole values, in the order of the placeholders in the
    // WHERE clause.
    values << golfer << round;
    db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE TournamentName = 'Open' AND GolfersName = ? "
                           "AND RoundNumber = ?").arg(sets.join(',')),
            values);
}

// Every figure a card stores, as the scoring rules give them for these scores and handicap.
void verifyFigures(const QString& golfer, const Holes& scores, int adjHdcp, int round = 1)
{
    // Expected figures for the same scores and handicap; the stored holes and sums must equal them
    // exactly.
    const CardFigures expected = ScoreCard(scores, kPars, kIndexes, adjHdcp, kPoints);
    QCOMPARE(golferHoles(golfer, "Hole%1Score", round), expected.gross);
    QCOMPARE(golferHoles(golfer, "NetScore%1", round), expected.net);
    QCOMPARE(golferHoles(golfer, "StablefordGross%1", round), expected.stablefordGross);
    QCOMPARE(golferHoles(golfer, "StablefordNet%1", round), expected.stablefordNet);
    const QVariantList key{golfer, round};
    const QString where = QStringLiteral("TournamentName = 'Open' AND GolfersName = ? AND RoundNumber = ?");
    // The eight sum columns are checked by their position in this SELECT, so their order must
    // match the q.value indexes below.
    QSqlQuery q = Database::exec(QStringLiteral("SELECT GrossScoreOut, GrossScoreIn, GrossScoreTotal, NetScoreOut, NetScoreIn, "
                                                "NetScoreTotal, StablefordGrossTotal, StablefordNetTotal FROM tblRoundScores WHERE ") +
                                     where,
                                 key);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), expected.grossSums.out);
    QCOMPARE(q.value(1).toInt(), expected.grossSums.in);
    QCOMPARE(q.value(2).toInt(), expected.grossSums.total);
    QCOMPARE(q.value(3).toInt(), expected.netSums.out);
    QCOMPARE(q.value(4).toInt(), expected.netSums.in);
    QCOMPARE(q.value(5).toInt(), expected.netSums.total);
    // Only the Stableford totals are compared, not their out and in halves.
    QCOMPARE(q.value(6).toInt(), expected.stablefordGrossSums.total);
    QCOMPARE(q.value(7).toInt(), expected.stablefordNetSums.total);
}

}  // namespace

// Tests of SaveCard: what a single save writes to the golfer's row, the team card and the one-day
// handicap columns.
class CardSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Clears context state that an earlier test may have changed.
    void init() { Context().Reset(); }

    // Two team members in a Best 1 Ball round, both playing off 10, with only Ann's card saved.
    void savesTheCardAndRebuildsTheTeamCard()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 1 Ball'"));
        Context().LoadRoundSettings(1);
        addTeam(db, 1, 1, QStringLiteral("Team 01"), 2);
        for (const char* name : {"Ann", "Bob"}) {
            db.addGolfer(kOpen, QString::fromLatin1(name), 1, QStringLiteral("Mens"), 10.0);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1, CourseHandicap = 10, AdjCourseHandicap = 10 "
                                   "WHERE GolfersName = ?"),
                    {QString::fromLatin1(name)});
        }

        // Gross 98: fifteen 5s (75) plus 14, 3 and 6.
        const Holes scores = card({{1, 14}, {2, 3}, {18, 6}});
        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Ann")), scores);
        QVERIFY(!r.cut);
        // The save reports the handicap it used, the 10 stored on Ann's row.
        QCOMPARE(r.adjHdcp, 10);
        verifyFigures(QStringLiteral("Ann"), scores, 10);
        // By hand: hole 1 (par 4, index 1) 14 with a stroke is net 13; hole 18 (par 5, index 18) gets none.
        QCOMPARE(golferHoles(QStringLiteral("Ann"), "NetScore%1")[0], 13);
        // Hole 18 is index 18, above a handicap of 10, so it gets no stroke and net stays at the
        // gross 6.
        QCOMPARE(golferHoles(QStringLiteral("Ann"), "NetScore%1")[17], 6);
        // A net 6 on the par 5 eighteenth is one over par and earns 1 point.
        QCOMPARE(golferHoles(QStringLiteral("Ann"), "StablefordNet%1")[17], 1);
        QCOMPARE(golferValue(db, QStringLiteral("Ann"), "GrossScoreTotal").toInt(), 5 * 15 + 14 + 3 + 6);

        // The team card is Ann's card alone: Bob has no scores.
        QCOMPARE(teamValue(db, 1, "Hole1Score").toInt(), 14);
        // Bob has no scores, so on each hole Ann's ball is the one that counts.
        QCOMPARE(teamValue(db, 1, "Hole2Score").toInt(), 3);
        QCOMPARE(teamValue(db, 1, "GrossScoreTotal").toInt(), golferValue(db, QStringLiteral("Ann"), "GrossScoreTotal").toInt());
    }

    // Each row gives the one-day method, the scores saved, the scores expected in the table after
    // any cut, the adjusted and course handicaps, and whether a hole was cut.
    void oneDayHandicaps_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<Holes>("scores");
        QTest::addColumn<Holes>("storedScores");
        QTest::addColumn<int>("adjusted");
        QTest::addColumn<int>("course");
        QTest::addColumn<bool>("cut");

        // 85 after the cut: W 1.5, A +2; hole 5 (8) is hidden; the 7s on holes 2 and 9 go
        // one whole and one by half: 7 + 3 + 2 = 12, and 1200 / 80 gives 15.
        const Holes example = card({{5, 8}, {2, 7}, {9, 7}, {1, 5}, {3, 5}, {4, 5}}, 4);
        // The adjusted figures are the course figures at the 80 percent set in oneDayHandicaps: 15
        // gives 12, 39 gives 31.2 and so 31, and 3 gives 2.4 and so 2.
        QTest::newRow("worst holes, the worked example") << "Worst Holes" << example << example << 12 << 15 << false;
        // Hole 3 (par 3) scored 9 counts 6: the gross drops from 75 to 72 (D 2).
        QTest::newRow("worst holes, cut to twice par")
            << "Worst Holes" << card({{3, 9}}, 4) << card({{3, 6}}, 4) << 2 << 3 << true;
        // Holes 1..6: pars 4, 4, 3, 5, 4, 4 (24), scores 6, 9, 4, 10, 5, 4 count 6, 7, 4, 9, 5, 4 (35).
        const Holes peoria = card({{1, 6}, {2, 9}, {3, 4}, {4, 10}, {5, 5}, {6, 4}}, 4);
        // Nothing is cut here, so the stored scores are the typed ones.
        QTest::newRow("peoria, the worked example") << "Peoria" << peoria << peoria << 31 << 39 << false;
    }

    // Cy has an index of 0, so any handicap on the card can only come from the one-day method; the
    // figures are checked right after the save and again after RecalculateScores.
    void oneDayHandicaps()
    {
        QFETCH(QString, method);
        QFETCH(Holes, scores);
        QFETCH(Holes, storedScores);
        QFETCH(int, adjusted);
        QFETCH(int, course);
        QFETCH(bool, cut);
        test::TestDatabase db;
        setUp(db);
        // Percent 80 and holes 1 to 6 as the Peoria holes feed the data rows; CallawayHH1 is set
        // as well.
        db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = 80, CallawayHH1 = 5, PeoriaHH1 = 1, PeoriaHH2 = 2, "
                               "PeoriaHH3 = 3, PeoriaHH4 = 4, PeoriaHH5 = 5, PeoriaHH6 = 6"));
        db.addGolfer(kOpen, QStringLiteral("Cy"), 1, QStringLiteral("Mens"), 0.0);
        // No WHERE clause is needed: Cy is the only player.
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = ?"), {method});

        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Cy")), scores);
        QCOMPARE(r.cut, cut);
        QCOMPARE(r.adjHdcp, adjusted);
        QCOMPARE(golferValue(db, QStringLiteral("Cy"), "AdjCourseHandicap").toInt(), adjusted);
        QCOMPARE(golferValue(db, QStringLiteral("Cy"), "CourseHandicap").toInt(), course);
        verifyFigures(QStringLiteral("Cy"), storedScores, adjusted);

        // Recalculate keeps them (and the net figures that follow).
        RecalculateScores(Context());
        QCOMPARE(golferValue(db, QStringLiteral("Cy"), "AdjCourseHandicap").toInt(), adjusted);
        QCOMPARE(golferValue(db, QStringLiteral("Cy"), "CourseHandicap").toInt(), course);
        verifyFigures(QStringLiteral("Cy"), storedScores, adjusted);
    }

    // Hole 18 scored 0 leaves the card incomplete; the stored handicaps 7 and 6 and a net of 9 are
    // set first to show the save replaces them.
    void oneDayCardNotComplete()
    {
        test::TestDatabase db;
        setUp(db);
        db.addGolfer(kOpen, QStringLiteral("Cy"), 1, QStringLiteral("Mens"), 0.0);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Worst Holes'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 7, AdjCourseHandicap = 6, NetScore1 = 9"));
        // Gross 12 + 16 × 5 = 92 once the 0 on hole 18 is counted.
        const Holes scores = card({{1, 12}, {18, 0}});
        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Cy")), scores);
        QVERIFY(!r.netScored);
        QVERIFY(!r.cut);  // nothing is cut before the card is complete
        QCOMPARE(golferHoles(QStringLiteral("Cy"), "Hole%1Score"), scores);
        // Not yet known: the card plays off what its index gives, not the handicap it had.
        QCOMPARE(golferValue(db, QStringLiteral("Cy"), "AdjCourseHandicap").toInt(), 0);
        QCOMPARE(golferValue(db, QStringLiteral("Cy"), "GrossScoreTotal").toInt(), 12 + 16 * 5);
        // No net figures yet; the gross points are the hole's own.
        QCOMPARE(golferHoles(QStringLiteral("Cy"), "NetScore%1"), Holes{});
        QVERIFY(golferValue(db, QStringLiteral("Cy"), "NetScoreTotal").isNull());
        // Hole 2 is par 4, so its gross 5 is one over par and scores 1 point even without net
        // figures.
        QCOMPARE(golferHoles(QStringLiteral("Cy"), "StablefordGross%1")[1], 1);
    }

    // The None method: the index stays as typed, yet the card plays off 0, so net equals gross on
    // every hole.
    void noneCardPlaysOffNothing()
    {
        test::TestDatabase db;
        setUp(db);
        db.addGolfer(kOpen, QStringLiteral("Di"), 1, QStringLiteral("Ladies"), 14.0);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'None'"));
        // Handicaps of 14 are set beforehand so the test shows the save clears them to 0.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 14, AdjCourseHandicap = 14"));
        const Holes scores = fill(6);
        SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Di")), scores);
        QCOMPARE(golferValue(db, QStringLiteral("Di"), "Handicap").toDouble(), 14.0);  // the index stays as typed
        QCOMPARE(golferValue(db, QStringLiteral("Di"), "CourseHandicap").toInt(), 0);
        QCOMPARE(golferValue(db, QStringLiteral("Di"), "AdjCourseHandicap").toInt(), 0);
        QCOMPARE(golferHoles(QStringLiteral("Di"), "NetScore%1"), scores);
    }

    // Only three of the six Peoria holes are set, which the save reports through peoriaNotSetUp
    // while still writing the gross of 90.
    void peoriaNotSetUpWritesTheCardOnly()
    {
        test::TestDatabase db;
        setUp(db);
        addTeam(db, 1, 1, QStringLiteral("Team 01"), 1);
        db.exec(QStringLiteral("UPDATE tblTournament SET PeoriaHH1 = 1, PeoriaHH2 = 2, PeoriaHH3 = 3"));
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 1 Ball'"));
        Context().LoadRoundSettings(1);
        db.addGolfer(kOpen, QStringLiteral("Ed"), 1, QStringLiteral("Mens"), 0.0);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Peoria'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1"));
        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Ed")), fill(5));
        QVERIFY(r.peoriaNotSetUp);
        QCOMPARE(golferValue(db, QStringLiteral("Ed"), "GrossScoreTotal").toInt(), 90);
        // The team card counts Ed's gross, and no net ball of his: his card has no net.
        QCOMPARE(teamValue(db, 1, "GrossScoreTotal").toInt(), 90);
        // The team's net total reads 0 because no member has a net ball to give it.
        QCOMPARE(teamValue(db, 1, "NetScoreTotal").toInt(), 0);
    }

    // A team without its rows (golfers moved on the golfers screen make none) gets them when a
    // card of it is saved; the card itself is written first, whatever the team step meets.
    void teamWithoutRowsGetsThem()
    {
        // Fay is put in team 3 with no tblTeam or tblTeamRoundScores rows, in a round that counts
        // every golfer's total.
        test::TestDatabase db;
        setUp(db);
        db.addGolfer(kOpen, QStringLiteral("Fay"), 1);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 3"));
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Total-All Golfers'"));
        Context().LoadRoundSettings(1);
        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Fay")), fill(4));
        QCOMPARE(r.teamProblem, QString());
        QCOMPARE(golferValue(db, QStringLiteral("Fay"), "GrossScoreTotal").toInt(), 72);
        // The new team is named from its number with two digits, and counts the one member found.
        QCOMPARE(teamValue(db, 3, "GolfersName").toString(), QStringLiteral("Team 03"));
        QCOMPARE(teamValue(db, 3, "NumOfMembers").toInt(), 1);
        QCOMPARE(teamValue(db, 3, "GrossScoreTotal").toInt(), 72);
        QCOMPARE(db.count(QStringLiteral("tblTeam")), 1);

        // Without team scoring a team without rows is passed over.
        db.exec(QStringLiteral("DELETE FROM tblTeam"));
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'No Team Scoring'"));
        Context().LoadRoundSettings(1);
        SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Fay")), fill(5));
        QCOMPARE(golferValue(db, QStringLiteral("Fay"), "GrossScoreTotal").toInt(), 90);
        QCOMPARE(db.count(QStringLiteral("tblTeam")), 0);
    }

    // Where the team card comes from its members' cards, the team's handicap and member
    // count follow the members' stored handicaps after a card save and in Recalculate
    // Scores; in a one-ball round the typed handicap stands.
    void teamHandicapFollowsItsMembers_data()
    {
        // Whether the figures come from a card save or from RecalculateScores, and whether the
        // round is one-ball.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("oneBall");
        QTest::newRow("card save") << "save" << false;
        QTest::newRow("recalculate") << "recalculate" << false;
        QTest::newRow("recalculate, one ball: typed handicap stands") << "recalculate" << true;
    }
    // Slope is off, Ann plays off 9 and Cy off 0 with Worst Holes, and the team carries a typed
    // handicap of 2.
    void teamHandicapFollowsItsMembers()
    {
        QFETCH(QString, path);
        QFETCH(bool, oneBall);
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = 100"));
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = ?, TeamScoringMethod = ?"),
                {oneBall ? 1 : 0, oneBall ? QStringLiteral("Scramble") : QStringLiteral("Best 2 Balls")});
        Context().SlopeMethod = false;
        Context().LoadRoundSettings(1);
        addTeam(db, 1, 1, QStringLiteral("Team 01"), 2);
        // A handicap of 2 typed for the team (its members' average was 5).
        db.exec(QStringLiteral("UPDATE tblTeam SET Handicap = 5, CourseHandicap = 2, AdjCourseHandicap = 2, HandicapTyped = 1"));
        db.addGolfer(kOpen, QStringLiteral("Ann"), 1, QStringLiteral("Mens"), 9.0);
        db.addGolfer(kOpen, QStringLiteral("Cy"), 1, QStringLiteral("Mens"), 0.0);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Worst Holes' WHERE GolfersName = 'Cy'"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1, CourseHandicap = 9, AdjCourseHandicap = 9"));
        db.exec(QStringLiteral("UPDATE tblRoundScores SET CourseHandicap = 0, AdjCourseHandicap = 0 WHERE GolfersName = 'Cy'"));
        // Cy's complete card gives a one-day handicap above Ann's 9.
        const Holes cy = card({{1, 7}, {2, 7}, {3, 6}, {4, 6}});
        // The save path saves Cy's card only; the recalculate path writes both cards directly and
        // seeds a stale team gross of 80 for the recalculation to replace.
        if (path == QLatin1String("save")) {
            SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Cy")), cy);
        } else {
            setScores(db, QStringLiteral("Cy"), cy);
            setScores(db, QStringLiteral("Ann"), fill(5));
            db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET GrossScoreTotal = 80"));
            RecalculateScores(Context());
        }
        const int cyHdcp = golferValue(db, QStringLiteral("Cy"), "AdjCourseHandicap").toInt();
        // In the one-ball case Cy's card is not scored, so no one-day handicap is expected of it.
        if (!oneBall) QVERIFY(cyHdcp > 9);
        const int average = TeamHdcp(9 + cyHdcp, 2);
        // The team row shows the members' average, except in a one-ball round where the typed 2
        // stays; tblTeam's Handicap takes the average in every case.
        QCOMPARE(teamValue(db, 1, "AdjCourseHandicap").toInt(), oneBall ? 2 : average);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Handicap FROM tblTeam WHERE Team = 1")).toInt(), average);
        QCOMPARE(teamValue(db, 1, "NumOfMembers").toInt(), 2);
    }

    // A card that cannot be worked out keeps its scores and gross sums; what needs what it lacks
    // (here the points table: the gross points too) is empty, and the save tells why.
    void aCardThatCannotBeWorkedOutKeepsItsScores()
    {
        // One missing Stableford points value is enough to stop the card from being worked out.
        test::TestDatabase db;
        setUp(db);
        db.addGolfer(kOpen, QStringLiteral("Fay"), 1);
        db.exec(QStringLiteral("UPDATE tblTournament SET StablefordPoints3 = NULL"));  // the card cannot be worked out
        const CardResult r = SaveCard(CardKey::golferCard(kOpen, 1, QStringLiteral("Fay")), fill(4));
        // The save still succeeds and explains through teamProblem, naming the golfer and what is
        // missing.
        QVERIFY(r.teamProblem.startsWith(QStringLiteral("The card is saved, but")));
        QVERIFY(r.teamProblem.contains(QStringLiteral("Fay: has no Stableford points")));
        QCOMPARE(golferValue(db, QStringLiteral("Fay"), "Hole1Score").toInt(), 4);
        QCOMPARE(golferValue(db, QStringLiteral("Fay"), "GrossScoreTotal").toInt(), 72);
        QVERIFY(golferValue(db, QStringLiteral("Fay"), "StablefordGrossTotal").isNull());
        QVERIFY(golferValue(db, QStringLiteral("Fay"), "AdjCourseHandicap").isNull());
        QVERIFY(golferValue(db, QStringLiteral("Fay"), "NetScoreTotal").isNull());
    }

    // A one-ball round saved through the team's own card key: the team's hole scores are the card.
    void oneBallRoundSavesTheTeamCardAsTyped()
    {
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble'"));
        Context().LoadRoundSettings(1);
        addTeam(db, 1, 2, QStringLiteral("Team 02"), 2);
        for (const char* name : {"Ann", "Bob"}) {
            db.addGolfer(kOpen, QString::fromLatin1(name), 1, QStringLiteral("Mens"), 9.0);
            db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 2 WHERE GolfersName = ?"), {QString::fromLatin1(name)});
        }
        // The team carries CourseHandicap 9 but AdjCourseHandicap 4; the net figures must follow
        // the adjusted 4.
        db.exec(QStringLiteral("UPDATE tblTeam SET CourseHandicap = 9, AdjCourseHandicap = 4, HandicapTyped = 1"));
        const Holes scores = fill(4);
        SaveCard(CardKey::teamCardOf(kOpen, 1, 2), scores);
        const CardFigures expected = ScoreCard(scores, kPars, kIndexes, 4, kPoints);
        QCOMPARE(teamValue(db, 2, "NetScoreTotal").toInt(), expected.netSums.total);
        QCOMPARE(teamValue(db, 2, "StablefordNetTotal").toInt(), expected.stablefordNetSums.total);
        QCOMPARE(teamValue(db, 2, "AdjCourseHandicap").toInt(), 4);
    }
};

// Tests of RecalculateScores and WorkOutRounds: handicaps from the index, every round's cards,
// early endings and collected failures.
class RecalculateTest : public QObject {
    Q_OBJECT
private slots:
    void init() { Context().Reset(); }

    // The figures follow the usual slope rule against par 72: 12.4 × 125 / 113 + (71.3 − 72) is
    // 13.0, so 13, and 90 percent of it is 11.7, so 12; 18.0 gives 22.3 + 2.2 = 24.5, so 25, then
    // 22.5, so 23.
    void cardHandicapsByTheIndexRule_data()
    {
        QTest::addColumn<double>("index");
        QTest::addColumn<int>("slope");
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("course");
        QTest::addColumn<int>("adjusted");
        QTest::newRow("12.4 / 125 / 71.3 at 90") << 12.4 << 125 << 71.3 << 90 << "Mens" << 13 << 12;
        QTest::newRow("18.0 / 140 / 74.2 at 90") << 18.0 << 140 << 74.2 << 90 << "Mens" << 25 << 23;
        QTest::newRow("-1.6 / 130 / 73.0 at 90") << -1.6 << 130 << 73.0 << 90 << "Mens" << -1 << -1;
        QTest::newRow("ladies take the ladies' tee") << 12.4 << 125 << 71.3 << 90 << "Ladies" << 13 << 12;
        // A card with no sex set is worked from the ladies' tee values, so it gets the same 13 and
        // 12 as the ladies row.
        QTest::newRow("empty sex plays the ladies' tee") << 12.4 << 125 << 71.3 << 90 << "" << 13 << 12;
    }

    void cardHandicapsByTheIndexRule()
    {
        QFETCH(double, index);
        QFETCH(int, slope);
        QFETCH(double, rating);
        QFETCH(int, percent);
        QFETCH(QString, sex);
        QFETCH(int, course);
        QFETCH(int, adjusted);
        test::TestDatabase db;
        setUp(db);
        db.exec(QStringLiteral("UPDATE tblTournament SET HandicapPercent = ?"), {percent});
        // The played tee carries the values for the card's sex; the other sex gets nonsense.
        const bool mens = sex == QLatin1String("Mens");
        db.exec(QStringLiteral("UPDATE tblTeeColour SET MensSlope = ?, MensRating = ?, LadiesSlope = ?, LadiesRating = ? "
                               "WHERE TeeNumber = 'Four'"),
                {mens ? slope : 60, mens ? rating : 60.0, mens ? 60 : slope, mens ? 60.0 : rating});
        // The golfer is added as Mens, then MensLadies is overwritten with the row's sex, or NULL
        // when it is empty.
        db.addGolfer(kOpen, QStringLiteral("Gil"), 1, QStringLiteral("Mens"), index);
        db.exec(QStringLiteral("UPDATE tblPlayer SET MensLadies = ?"), {sex.isEmpty() ? QVariant() : QVariant(sex)});
        setScores(db, QStringLiteral("Gil"), fill(5));
        // Works out round 1 only; the test fails with the failure message if any card could not be
        // worked out.
        const RoundWorkReport work = WorkOutRounds(Context().CurrentTournament, {1}, {});
        QVERIFY2(work.failures.empty(), qPrintable(RoundWorkMessage(work)));
        QCOMPARE(golferValue(db, QStringLiteral("Gil"), "AdjCourseHandicap").toInt(), adjusted);
        QCOMPARE(golferValue(db, QStringLiteral("Gil"), "CourseHandicap").toInt(), course);
        verifyFigures(QStringLiteral("Gil"), fill(5), adjusted);
    }

    // Two rounds in one recalculation: the context must end back on round 1 with round 1's
    // settings.
    void everyCardOfEveryRound()
    {
        // Round 1 ordinary with a team, round 2 a one-ball round; the context on round 1.
        test::TestDatabase db;
        setUp(db, 2, 1);
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls' WHERE Round = 1"));
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Scramble', "
                               "GolfersPerTeam = 2 WHERE Round = 2"));
        Context().LoadRoundSettings(1);
        addTeam(db, 1, 1, QStringLiteral("Team 01"), 2);
        addTeam(db, 2, 1, QStringLiteral("Team 01"), 2);
        addTeam(db, 2, 2, QStringLiteral("Team 02"), 0);
        // Round 2's teams get a typed handicap of 3, which the expected one-ball card uses.
        db.exec(QStringLiteral("UPDATE tblTeam SET AdjCourseHandicap = 3, CourseHandicap = 3, HandicapTyped = 1 WHERE Round = 2"));
        const Holes annScores = card({{1, 7}, {10, 3}});
        const Holes bobScores = fill(4);
        db.addGolfer(kOpen, QStringLiteral("Ann"), 2, QStringLiteral("Mens"), 8.0);
        db.addGolfer(kOpen, QStringLiteral("Bob"), 2, QStringLiteral("Ladies"), 20.0);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 1"));
        setScores(db, QStringLiteral("Ann"), annScores);
        setScores(db, QStringLiteral("Bob"), bobScores);
        const Holes teamScores = card({{2, 3}}, 4);
        QStringList sets;
        QVariantList values;
        for (int n = 1; n <= 18; ++n) {
            sets << QStringLiteral("Hole%1Score = ?").arg(n);
            values << teamScores[n - 1];
        }
        // Both teams of round 2 get these hole scores, yet team 2 has no members and must stay
        // untotalled.
        db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE Round = 2").arg(sets.join(',')), values);

        const RecalcOutcome outcome = RecalculateScores(Context());
        QCOMPARE(outcome.ending, RecalcOutcome::Done);
        QVERIFY2(outcome.work.failures.empty(), qPrintable(RoundWorkMessage(outcome.work)));
        // The recalculation visits round 2, a one-ball round, but puts the context back on round 1
        // with its own settings.
        QCOMPARE(Context().CurrentRound, short(1));
        QVERIFY(!Context().Scramble);
        QCOMPARE(Context().TeamScoringMethod, QStringLiteral("Best 2 Balls"));

        QCOMPARE(golferValue(db, QStringLiteral("Ann"), "AdjCourseHandicap").toInt(), 8);
        QCOMPARE(golferValue(db, QStringLiteral("Bob"), "AdjCourseHandicap").toInt(), 20);
        verifyFigures(QStringLiteral("Ann"), annScores, 8);
        verifyFigures(QStringLiteral("Bob"), bobScores, 20);
        // The team card of round 1 from the two golfer cards.
        std::vector<MemberCard> members(2);
        // Copies a Holes array into a HoleFigures, the type MemberCard holds its figures in.
        const auto figures = [](const Holes& holes) {
            HoleFigures f;
            std::copy(holes.begin(), holes.end(), f.begin());
            return f;
        };
        members[0].gross = annScores;
        members[0].net = figures(golferHoles(QStringLiteral("Ann"), "NetScore%1"));
        members[0].stablefordGross = figures(golferHoles(QStringLiteral("Ann"), "StablefordGross%1"));
        members[0].stablefordNet = figures(golferHoles(QStringLiteral("Ann"), "StablefordNet%1"));
        members[1].gross = bobScores;
        members[1].net = figures(golferHoles(QStringLiteral("Bob"), "NetScore%1"));
        members[1].stablefordGross = figures(golferHoles(QStringLiteral("Bob"), "StablefordGross%1"));
        members[1].stablefordNet = figures(golferHoles(QStringLiteral("Bob"), "StablefordNet%1"));
        const CardFigures team = CalcTeamCard(members, QStringLiteral("Best 2 Balls"));
        QCOMPARE(teamValue(db, 1, "NetScoreTotal").toInt(), team.netSums.total);
        QCOMPARE(teamValue(db, 1, "StablefordNetTotal").toInt(), team.stablefordNetSums.total);
        // The one-ball round: the team card re-totalled from its own scores and handicap;
        // the team without members is left alone.
        const CardFigures oneBall = ScoreCard(teamScores, kPars, kIndexes, 3, kPoints);
        QCOMPARE(teamValue(db, 1, "NetScoreTotal", 2).toInt(), oneBall.netSums.total);
        QCOMPARE(teamValue(db, 1, "StablefordGrossTotal", 2).toInt(), oneBall.stablefordGrossSums.total);
        QVERIFY(teamValue(db, 2, "GrossScoreTotal", 2).isNull());
        // Round 2's golfer cards are not scored in a one-ball round.
        QVERIFY(golferValue(db, QStringLiteral("Ann"), "NetScoreTotal", 2).isNull());
    }

    // Three rounds with the context on round 2 and no golfers: the run stops at once and leaves
    // the round unchanged.
    void earlyEnds()
    {
        test::TestDatabase db;
        setUp(db, 3, 2);
        QCOMPARE(RecalculateScores(Context()).ending, RecalcOutcome::NoGolfers);
        QCOMPARE(Context().CurrentRound, short(2));

        // Round 2 a one-ball round without teams: rounds 3 and 1 are done all the same, and round 2
        // stays current.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1, TeamScoringMethod = 'Foursomes' WHERE Round = 2"));
        db.addGolfer(kOpen, QStringLiteral("Ann"), 3);
        for (int r = 1; r <= 3; ++r) setScores(db, QStringLiteral("Ann"), fill(5), r);
        Context().LoadRoundSettings(1);
        // Round 1 was loaded first, yet after the run the context is left on round 2, the round
        // that ended it, with that round's settings.
        const RecalcOutcome outcome = RecalculateScores(Context());
        QCOMPARE(outcome.ending, RecalcOutcome::NoTeams);
        QCOMPARE(outcome.round, 2);
        QCOMPARE(Context().CurrentRound, short(2));
        QVERIFY(Context().Scramble);
        QCOMPARE(Context().TeamScoringMethod, QStringLiteral("Foursomes"));
        QCOMPARE(golferValue(db, QStringLiteral("Ann"), "GrossScoreTotal", 3).toInt(), 90);
        QCOMPARE(golferValue(db, QStringLiteral("Ann"), "GrossScoreTotal", 1).toInt(), 90);
    }

    // Bob's round 1 card names a tee called "Nine" and holds a stale gross of 7; everything else
    // scores 5s.
    void cardFailuresAreCollected()
    {
        test::TestDatabase db;
        setUp(db, 2, 2);
        db.addGolfer(kOpen, QStringLiteral("Ann"), 2);
        db.addGolfer(kOpen, QStringLiteral("Bob"), 2);
        for (int r = 1; r <= 2; ++r) {
            setScores(db, QStringLiteral("Ann"), fill(5), r);
            setScores(db, QStringLiteral("Bob"), fill(5), r);
        }
        db.exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Nine', GrossScoreTotal = 7 "
                               "WHERE GolfersName = 'Bob' AND RoundNumber = 1"));
        // One bad card does not stop the run, which still ends as Done.
        const RecalcOutcome outcome = RecalculateScores(Context());
        QCOMPARE(outcome.ending, RecalcOutcome::Done);
        // The card is named with what it lacks; its typed scores stay, its worked-out figures are
        // stored empty (not left as they were).
        QCOMPARE(outcome.work.failures.size(), size_t(1));
        QCOMPARE(outcome.work.failures.front().name, QStringLiteral("Bob"));
        QCOMPARE(outcome.work.failures.front().round, 1);
        QVERIFY(outcome.work.failures.front().lacks.contains(QStringLiteral("\"Nine\"")));
        QVERIFY(outcome.work.failures.front().remedy.contains(QStringLiteral("Golfers screen")));
        // The gross is worked out again from the scores (90), not left at 7, while the handicap
        // and net are NULL.
        QCOMPARE(golferValue(db, QStringLiteral("Bob"), "GrossScoreTotal", 1).toInt(), 90);
        QVERIFY(golferValue(db, QStringLiteral("Bob"), "AdjCourseHandicap", 1).isNull());
        QVERIFY(golferValue(db, QStringLiteral("Bob"), "NetScoreTotal", 1).isNull());
        QCOMPARE(golferValue(db, QStringLiteral("Bob"), "GrossScoreTotal", 2).toInt(), 90);
        QCOMPARE(golferValue(db, QStringLiteral("Ann"), "GrossScoreTotal", 1).toInt(), 90);

        // A round without its settings row ends the run with the round put back.
        db.exec(QStringLiteral("DELETE FROM tblTournamentScoring WHERE Round = 1"));
        // With round 1's settings row gone the run throws DbError, and the context is still on
        // round 2 afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, RecalculateScores(Context()));
        QCOMPARE(Context().CurrentRound, short(2));
    }
};

QUILLMERE_TEST(CardSaveTest)
QUILLMERE_TEST(RecalculateTest)

#include "cards_test.moc"
