// One rule keeps a round's stored figures current: after each change of what they come from,
// made as the screens make it (the change, then the rounds concerned worked out in the same
// transaction), the stored figures are those Recalculate Scores gives on the same data, and a
// handicap typed for a one-ball team stays unless one of its members moved.
#include "data/database.h"
#include "golfers/golferrules.h"
#include "scoring/cards.h"
#include "scoring/teamscores.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/clonerules.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace quillmere;

namespace {

const QString kDay = QStringLiteral("Day");

// Every stored figure of the tournament, one line per row.
QString figures(const QString& tournament = kDay)
{
    QStringList lines;
    const auto dump = [&](const QString& sql) {
        QSqlQuery q = Database::exec(sql, {tournament});
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            lines << values.join(QLatin1Char(' '));
        }
    };
    QStringList columns = CardHoleColumns() + CardSumColumns();
    dump(QStringLiteral("SELECT RoundNumber, GolfersName, CourseHandicap, AdjCourseHandicap, %1 FROM tblRoundScores "
                        "WHERE TournamentName = ? ORDER BY RoundNumber, GolfersName")
             .arg(columns.join(',')));
    dump(QStringLiteral("SELECT Round, Team, Handicap, CourseHandicap, AdjCourseHandicap, NumOfMembers, HandicapTyped FROM tblTeam "
                        "WHERE TournamentName = ? ORDER BY Round, Team"));
    dump(QStringLiteral("SELECT Round, Team, %1 FROM tblTeamRoundScores WHERE TournamentName = ? ORDER BY Round, Team")
             .arg(columns.join(',')));
    return lines.join(QLatin1Char('\n'));
}

// What Recalculate Scores gives on the data as it stands (undone afterwards).
QString recalculated(TournamentContext context = Context())
{
    Transaction undo;
    const RecalcOutcome outcome = RecalculateScores(context);
    if (outcome.ending != RecalcOutcome::Done) return QStringLiteral("Recalculate Scores did not run");
    return figures(context.CurrentTournament);
}

// The program's own step installed for as long as it lives: the changes made outside the
// scoring (members added in bulk, a clone) work their rounds out through it.
struct ProgramStep {
    ProgramStep() { SetRoundWorkStep(&WorkOutRounds); }
    ~ProgramStep() { SetRoundWorkStep({}); }
};

QString firstDifference(const QString& a, const QString& b)
{
    const QStringList x = a.split(QLatin1Char('\n'));
    const QStringList y = b.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i)) return QStringLiteral("stored:\n%1\nRecalculate Scores:\n%2").arg(x.value(i), y.value(i));
    return {};
}

void exec(const QString& sql, const QVariantList& values = {})
{
    Database::execPrepared(sql, values);
}

// A change as a screen makes it: its rows, then the rounds concerned worked out, in one transaction.
void change(const std::function<void()>& rows, const std::vector<int>& rounds = {},
            const std::vector<QPair<int, int>>& moved = {})
{
    Transaction transaction;
    rows();
    const RoundWorkReport work = WorkOutRounds(Context().CurrentTournament, rounds, moved);
    QVERIFY2(work.failures.empty(), qPrintable(RoundWorkMessage(work)));
    transaction.commit();
}

// "Day": two rounds on Links (Dunes plays longer), six golfers in two teams of three in each
// round, every card of round 1 scored. `kind`: a one-ball round 1 ("Scramble", team cards
// scored, team 1's handicap typed as 8), a members' round ("Best 2 Balls"), or a members' round
// whose golfers play the one-day methods ("Peoria" and "Worst Holes").
void setUp(const test::TestDatabase& db, const QString& kind)
{
    db.addCourse(QStringLiteral("Links"));
    db.addCourse(QStringLiteral("Dunes"));
    db.exec(QStringLiteral("UPDATE tblTeeColour SET MensSlope = 131, MensRating = 74.3 WHERE CourseName = 'Dunes'"));
    db.addTournament(kDay, QStringLiteral("Links"), 2);
    db.exec(QStringLiteral("UPDATE tblTournament SET SlopeMethod = 1, AdjustHDCP = 1, HandicapPercent = 90, "
                           "PeoriaHH1 = 2, PeoriaHH2 = 4, PeoriaHH3 = 7, PeoriaHH4 = 11, PeoriaHH5 = 13, PeoriaHH6 = 17, "
                           "CallawayHH1 = 3"));
    const bool oneBall = kind == QLatin1String("one-ball");
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = 3, GolfersPerTeam = 3, "
                           "TeamScoringMethod = ?, Scramble = ?"),
            {oneBall ? QStringLiteral("Scramble") : QStringLiteral("Best 2 Balls"), oneBall ? 1 : 0});
    const double indexes[6] = {12.4, 18.0, 5.0, 24.0, 9.0, 15.0};
    const char* methods[6] = {"Established", "Peoria", "Worst Holes", "Established", "Peoria", "Worst Holes"};
    for (int g = 0; g < 6; ++g) {
        const QString name = QStringLiteral("Golfer %1").arg(QChar('A' + g));
        const bool oneDay = kind == QLatin1String("one-day") && g % 3 != 0;
        db.addGolfer(kDay, name, 2, QStringLiteral("Mens"), oneDay ? 0.0 : indexes[g]);
        db.exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = ? WHERE GolfersName = ?"),
                {oneDay ? QString::fromLatin1(methods[g]) : QStringLiteral("Established"), name});
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = ?, Team = ? WHERE GolfersName = ?"),
                {g / 3 + 1, g / 3 + 1, name});
        if (!oneBall) {
            QStringList holes;
            QVariantList values;
            for (int h = 1; h <= 18; ++h) {
                holes << QStringLiteral("Hole%1Score = ?").arg(h);
                values << 3 + (g + h * 7) % 5;
            }
            values << name;
            db.exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE GolfersName = ? AND RoundNumber = 1")
                        .arg(holes.join(',')),
                    values);
        }
    }
    for (int r = 1; r <= 2; ++r)
        for (int t = 1; t <= 2; ++t) {
            db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName) VALUES (?, ?, ?, ?)"),
                    {kDay, r, t, QStringLiteral("Team 0%1").arg(t)});
            db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, ?, ?)"),
                    {kDay, r, t});
        }
    if (oneBall) {
        for (int t = 1; t <= 2; ++t) {
            QStringList holes;
            QVariantList values;
            for (int h = 1; h <= 18; ++h) {
                holes << QStringLiteral("Hole%1Score = ?").arg(h);
                values << 3 + (t + h * 5) % 3;
            }
            values << t;
            db.exec(QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE Round = 1 AND Team = ?").arg(holes.join(',')),
                    values);
        }
    }
    TournamentContext& ctx = Context();
    ctx.Reset();
    ctx.CurrentTournament = kDay;
    ctx.NumOfRounds = 2;
    ctx.SlopeMethod = true;
    ctx.AdjustHDCP = true;
    ctx.LoadRoundSettings(1);
    // The day as the program leaves it: every figure worked out once, then team 1's handicap typed.
    RecalculateScores(ctx);
    if (oneBall) change([] { exec(QStringLiteral("UPDATE tblTeam SET AdjCourseHandicap = 8, HandicapTyped = 1 WHERE Round = 1 AND Team = 1")); }, {1});
}

QVariant typedHandicap()
{
    return Database::scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE Round = 1 AND Team = 1"));
}

}  // namespace

class RoundWorkTest : public QObject {
    Q_OBJECT
private slots:
    // A round above the tournament's number of rounds (its rows kept when the number was
    // lowered, scores typed in it before) is not played: neither the round's work asked for it
    // nor Recalculate Scores (which walks the rounds the tournament has, not those that hold
    // cards) changes a figure of it; round 1 is worked out as ever.
    void roundsAboveTheNumberOfRoundsAreLeftAsTheyWere()
    {
        test::TestDatabase db;
        setUp(db, QStringLiteral("members"));
        db.exec(QStringLiteral("UPDATE tblTournament SET NumOfRounds = 1"));
        Context().NumOfRounds = 1;
        QStringList holes;
        for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 4").arg(h);
        db.exec(QStringLiteral("UPDATE tblRoundScores SET %1, CourseHandicap = 7, AdjCourseHandicap = 6 WHERE RoundNumber = 2")
                    .arg(holes.join(',')));
        const QString above = QStringLiteral("SELECT group_concat(GolfersName || ' ' || ifnull(AdjCourseHandicap, '-') || ' ' || "
                                             "ifnull(GrossScoreTotal, '-') || ' ' || ifnull(NetScoreTotal, '-'), '|') FROM "
                                             "(SELECT * FROM tblRoundScores WHERE RoundNumber = 2 ORDER BY GolfersName)");
        const QString aboveTeams = QStringLiteral("SELECT group_concat(Team || ' ' || ifnull(GrossScoreTotal, '-'), '|') FROM "
                                                  "(SELECT * FROM tblTeamRoundScores WHERE Round = 2 ORDER BY Team)");
        const QString before = db.scalar(above).toString() + db.scalar(aboveTeams).toString();
        QVERIFY(before.contains(QStringLiteral(" 6 0 0")));
        change([] {}, {2});
        QCOMPARE(db.scalar(above).toString() + db.scalar(aboveTeams).toString(), before);
        change([] { exec(QStringLiteral("UPDATE tblTeeColour SET MensSlope = 140")); }, {1, 2});
        QCOMPARE(db.scalar(above).toString() + db.scalar(aboveTeams).toString(), before);
        TournamentContext ctx = Context();
        QCOMPARE(RecalculateScores(ctx).ending, RecalcOutcome::Done);
        QCOMPARE(db.scalar(above).toString() + db.scalar(aboveTeams).toString(), before);
        // Round 1 was worked out by the slope changed.
        QCOMPARE(firstDifference(figures(), recalculated()), QString());
    }

    void changeKeepsFiguresAsRecalculateGivesThem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        const char* inputs[] = {"course of the round", "tee of a golfer", "index", "method", "team member moved",
                                "team handicap typed", "Peoria holes broken", "Peoria holes mended", "hidden holes",
                                "team size", "members added in bulk", "course par", "course hole handicaps",
                                "course tee rating", "course tee slope"};
        for (const char* kind : {"one-ball", "members", "one-day"})
            for (const char* input : inputs)
                QTest::addRow("%s, %s", kind, input) << QString::fromLatin1(kind) << QString::fromLatin1(input);
    }
    void changeKeepsFiguresAsRecalculateGivesThem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        test::TestDatabase db;
        setUp(db, kind);
        QCOMPARE(firstDifference(figures(), recalculated()), QString());
        const QString before = figures();
        const QVariant typed = typedHandicap();
        bool moves = false;
        if (input == QLatin1String("course of the round")) {
            change([] { exec(QStringLiteral("UPDATE tblTournamentScoring SET CourseName = 'Dunes' WHERE Round = 1")); }, {1});
        } else if (input == QLatin1String("tee of a golfer")) {
            change([] { exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Three' WHERE GolfersName = 'Golfer A'")); });
            exec(QStringLiteral("UPDATE tblTeeColour SET MensSlope = 140 WHERE TeeNumber = 'Three'"));
            change([] {}, {1, 2});  // a course's tees changed, then its rounds worked out
        } else if (input == QLatin1String("index")) {
            change([] { exec(QStringLiteral("UPDATE tblPlayer SET Handicap = 20.1 WHERE GolfersName = 'Golfer A'")); });
        } else if (input == QLatin1String("method")) {
            change([] {
                exec(QStringLiteral("UPDATE tblPlayer SET HandicapMethod = 'Worst Holes', Handicap = 0 "
                                    "WHERE GolfersName = 'Golfer D'"));
            });
        } else if (input == QLatin1String("team member moved")) {
            moves = true;
            change([] { exec(QStringLiteral("UPDATE tblRoundScores SET Team = 2 WHERE GolfersName = 'Golfer A' AND RoundNumber = 1")); },
                   {}, {{1, 1}, {1, 2}});
        } else if (input == QLatin1String("team handicap typed")) {
            change([] { exec(QStringLiteral("UPDATE tblTeam SET AdjCourseHandicap = 3, HandicapTyped = 1 WHERE Round = 1 AND Team = 2")); }, {1});
        } else if (input.startsWith(QLatin1String("Peoria holes"))) {
            change([] { exec(QStringLiteral("UPDATE tblTournament SET PeoriaHH4 = 0")); });
            if (input.endsWith(QLatin1String("mended"))) change([] { exec(QStringLiteral("UPDATE tblTournament SET PeoriaHH4 = 12")); });
        } else if (input == QLatin1String("hidden holes")) {
            // Holes 1, 6 and 11 are three of Golfer C's four worst (7 strokes each).
            change([] { exec(QStringLiteral("UPDATE tblTournament SET CallawayHH1 = 1, CallawayHH2 = 6, CallawayHH3 = 11")); });
        } else if (input.startsWith(QLatin1String("course "))) {
            // The course editor's save: the course's rows, then every round played on it through the shell's link.
            const QString rows = input == QLatin1String("course par")
                                     ? QStringLiteral("UPDATE tblCourseHoles SET Par1 = 5, ParTotal = 73")
                                 : input == QLatin1String("course hole handicaps")
                                     ? QStringLiteral("UPDATE tblCourseHoles SET Hdcp1 = 18, Hdcp18 = 1")
                                 : input == QLatin1String("course tee rating")
                                     ? QStringLiteral("UPDATE tblTeeColour SET MensRating = 69.4")
                                     : QStringLiteral("UPDATE tblTeeColour SET MensSlope = 140");
            ProgramStep step;
            Transaction transaction;
            exec(rows + QStringLiteral(" WHERE CourseName = 'Links'"));
            const RoundWorkReport work = WorkOutRoundsOnCourse(QStringLiteral("Links"));
            QVERIFY2(work.failures.empty(), qPrintable(RoundWorkMessage(work)));
            transaction.commit();
        } else if (input == QLatin1String("team size")) {
            change([] { exec(QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerTeam = 2, GolfersPerGroup = 2 WHERE Round = 1")); },
                   {1});
        } else if (input == QLatin1String("members added in bulk")) {
            // Two members of their own tee and sex, one on a method that plays off no handicap.
            exec(QStringLiteral("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES "
                                "('Member Y', 7.3, 0), ('Member Z', 21.6, 0)"));
            ProgramStep step;
            BulkAddDefaults ladies;
            ladies.teeNumber = QStringLiteral("Two");
            ladies.mensLadies = QStringLiteral("Ladies");
            BulkAddDefaults none = ladies;
            none.handicapMethod = QStringLiteral("None");
            QCOMPARE(AddMembers({QStringLiteral("Member Y")}, ladies, Context()).added, 1);
            QCOMPARE(AddMembers({QStringLiteral("Member Z")}, none, Context()).added, 1);
            QVERIFY(!Database::scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblRoundScores WHERE "
                                                     "GolfersName = 'Member Y' AND RoundNumber = 2")).isNull());
        }
        QCOMPARE(firstDifference(figures(), recalculated()), QString());
        if (kind == QLatin1String("one-ball")) {
            if (input == QLatin1String("team handicap typed")) {
                QCOMPARE(Database::scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE Round = 1 AND Team = 2")).toInt(), 3);
            } else if (!moves) {
                QCOMPARE(typedHandicap(), typed);  // no member moved: the typed handicap stands
            } else {
                QVERIFY(typedHandicap() != typed);  // a member left: the team plays off its members again
            }
        }
        // Each change reaches the stored figures (the change of team size alone changes none).
        if (input != QLatin1String("team size") && !(kind != QLatin1String("one-ball") && input == QLatin1String("team handicap typed")) &&
            !(kind != QLatin1String("one-day") && input.startsWith(QLatin1String("Peoria holes"))) &&
            !(kind != QLatin1String("one-day") && input == QLatin1String("hidden holes")) &&
            !(kind == QLatin1String("one-day") && input == QLatin1String("Peoria holes mended")))
            QVERIFY2(figures() != before, "the change left every figure as it was");
    }

    // Every method that builds team cards from the members' cards has them worked out by the
    // routine, as the team scoring rule gives them (not left as they were).
    void everyMembersMethodHasItsTeamCardsWorkedOut_data()
    {
        QTest::addColumn<QString>("method");
        for (const char* method : {"Total-All Golfers", "Best 1 Ball", "Best 2 Balls", "Best 3 Balls", "Best 4 Balls",
                                   "Pro Am", "Hero Bum"})
            QTest::newRow(method) << QString::fromLatin1(method);
    }
    void everyMembersMethodHasItsTeamCardsWorkedOut()
    {
        QFETCH(QString, method);
        test::TestDatabase db;
        setUp(db, QStringLiteral("members"));
        exec(QStringLiteral("UPDATE tblTeamRoundScores SET GrossScoreTotal = 999, NetScoreTotal = 999"));
        change([&] { exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = ? WHERE Round = 1"), {method}); },
               {1});
        const QString worked = figures();
        QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblTeamRoundScores WHERE Round = 1 AND "
                                                 "(GrossScoreTotal = 999 OR NetScoreTotal = 999)")).toInt(), 0);
        Transaction undo;
        for (int team = 1; team <= 2; ++team) CalcTeamScores(team, 1, method, kDay);
        QCOMPARE(firstDifference(worked, figures()), QString());
    }

    // A member whose card cannot be worked out (no tee under the slope method) has no handicap:
    // the team's handicap is not known either and is stored empty (never the average of the
    // others with the member counted as 0), and both are named; the other team is worked out as
    // ever. What does not need the handicap stays: the card's scores, gross sums and gross
    // points, and the team card's gross; the card's nets are empty, and the team card's net
    // comes from the members who have a net ball. A member who did not play
    // (no scores) counts for nothing on his team's card, which keeps its net.
    void aTeamWithAMemberWithoutAHandicapIsNotWorkedOut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("played");
        QTest::newRow("members' round") << "members" << true;
        QTest::newRow("members' round, the member did not play") << "members" << false;
        QTest::newRow("one-ball round") << "one-ball" << true;
    }
    void aTeamWithAMemberWithoutAHandicapIsNotWorkedOut()
    {
        QFETCH(QString, kind);
        QFETCH(bool, played);
        test::TestDatabase db;
        setUp(db, kind);
        const bool oneBall = kind == QLatin1String("one-ball");
        const QVariant otherTeam = Database::scalar(QStringLiteral("SELECT Handicap FROM tblTeam WHERE Round = 1 AND Team = 1"));
        const auto golferD = [](const char* field) {
            return Database::scalar(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = 'Golfer D' AND "
                                                   "RoundNumber = 1").arg(QLatin1String(field)));
        };
        const auto team2 = [](const char* field) {
            return Database::scalar(QStringLiteral("SELECT %1 FROM tblTeamRoundScores WHERE Round = 1 AND Team = 2")
                                        .arg(QLatin1String(field)));
        };
        const QVariant grossD = golferD("GrossScoreTotal");
        const QVariant pointsD = golferD("StablefordGrossTotal");
        const QVariant teamGross = team2("GrossScoreTotal");
        const QVariant teamPoints = team2("StablefordGross5");
        Transaction transaction;
        exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = NULL WHERE GolfersName = 'Golfer D'"));
        if (!played) {
            QStringList holes;
            for (int h = 1; h <= 18; ++h) holes << QStringLiteral("Hole%1Score = 0").arg(h);
            exec(QStringLiteral("UPDATE tblRoundScores SET %1 WHERE GolfersName = 'Golfer D'").arg(holes.join(',')));
        }
        const RoundWorkReport work = WorkOutRounds(kDay, {1}, {});
        transaction.commit();
        QStringList named;
        for (const RoundWorkFailure& f : work.failures) named << f.name + QStringLiteral(": ") + f.lacks;
        QStringList expected{QStringLiteral("Golfer D: has no tee")};
        if (oneBall) expected << QStringLiteral("Team 02: has no team handicap, as a member's card could not be worked out");
        else if (played) expected << QStringLiteral("Team 02: has a member whose card could not be worked out");
        QCOMPARE(named, expected);
        QVERIFY(Database::scalar(QStringLiteral("SELECT Handicap FROM tblTeam WHERE Round = 1 AND Team = 2")).isNull());
        QVERIFY(Database::scalar(QStringLiteral("SELECT AdjCourseHandicap FROM tblTeam WHERE Round = 1 AND Team = 2")).isNull());
        QCOMPARE(Database::scalar(QStringLiteral("SELECT Handicap FROM tblTeam WHERE Round = 1 AND Team = 1")), otherTeam);
        QVERIFY(!Database::scalar(QStringLiteral("SELECT NetScoreTotal FROM tblTeamRoundScores WHERE Round = 1 AND Team = 1")).isNull());

        // The card keeps its gross figures; its handicaps and net are empty.
        QVERIFY(golferD("AdjCourseHandicap").isNull());
        QVERIFY(golferD("NetScore1").isNull());
        QVERIFY(golferD("StablefordNetTotal").isNull());
        if (played && !oneBall) {
            QCOMPARE(golferD("GrossScoreTotal"), grossD);
            QCOMPARE(golferD("StablefordGrossTotal"), pointsD);
            QVERIFY(golferD("StablefordGross1").toInt() > 0);
        }
        // The team card keeps its gross. A member who played without his handicap has no net
        // ball, as a one-day card not complete: "Best 2 Balls" of three counts the other two.
        if (played) {
            QCOMPARE(team2("GrossScoreTotal"), teamGross);
            QCOMPARE(team2("StablefordGross5"), teamPoints);
            const auto net5 = [](const char* golfer) {
                return Database::scalar(QStringLiteral("SELECT NetScore5 FROM tblRoundScores WHERE GolfersName = ? AND "
                                                       "RoundNumber = 1"), {QString::fromLatin1(golfer)}).toInt();
            };
            if (oneBall) {
                // A one-ball team without its team handicap has no net.
                QVERIFY(team2("NetScoreTotal").isNull());
                QVERIFY(team2("NetScore5").isNull());
            } else {
                QCOMPARE(team2("NetScore5").toInt(), net5("Golfer E") + net5("Golfer F"));
                QVERIFY(!team2("NetScoreTotal").isNull());
            }
        } else {
            QVERIFY(team2("GrossScoreTotal").toInt() > 0);
            QVERIFY(!team2("NetScoreTotal").isNull());
        }
    }

    // A complete Peoria card without its Peoria holes has no handicap and no net, and its team
    // card no net ball of it; the report says how many such cards there are.
    void brokenPeoriaHolesAreTold()
    {
        test::TestDatabase db;
        setUp(db, QStringLiteral("one-day"));
        Transaction transaction;
        exec(QStringLiteral("UPDATE tblTournament SET PeoriaHH4 = 0"));
        const RoundWorkReport work = WorkOutRounds(Context().CurrentTournament, {}, {});
        transaction.commit();
        QCOMPARE(work.peoriaNotSetUp, 2);
        QVERIFY(Database::scalar(QStringLiteral("SELECT NetScoreTotal FROM tblRoundScores WHERE GolfersName = 'Golfer B' "
                                                "AND RoundNumber = 1")).isNull());
        const QString told = RoundWorkMessage(work);
        QVERIFY2(told.startsWith(QStringLiteral("2 complete Peoria cards have no handicap and no net")), qPrintable(told));
    }

    // A clone is worked out as it is made: its stored figures are those Recalculate Scores gives
    // it, and a handicap typed for a one-ball team of the source is typed in the copy too.
    void aCloneIsWorkedOutAndKeepsATypedTeamHandicap()
    {
        test::TestDatabase db;
        setUp(db, QStringLiteral("one-ball"));
        // Round 2 a members' round, scored, with a tee of its own for one golfer.
        exec(QStringLiteral("UPDATE tblTournamentScoring SET TeamScoringMethod = 'Best 2 Balls', Scramble = 0, "
                            "CourseName = 'Dunes' WHERE Round = 2"));
        exec(QStringLiteral("UPDATE tblRoundScores SET TeeColour = 'Three' WHERE GolfersName = 'Golfer B' AND RoundNumber = 2"));
        for (int h = 1; h <= 18; ++h)
            exec(QStringLiteral("UPDATE tblRoundScores SET Hole%1Score = 4 WHERE RoundNumber = 2").arg(h));
        change([] {}, {2});
        QCOMPARE(typedHandicap().toInt(), 8);

        const QString copy = QStringLiteral("Copy");
        {
            ProgramStep step;
            QCOMPARE(CloneTournament(kDay, copy), QString());
        }
        TournamentContext copyContext = Context();
        copyContext.CurrentTournament = copy;
        const QString cloned = figures(copy);
        QCOMPARE(firstDifference(cloned, recalculated(copyContext)), QString());
        QCOMPARE(Database::scalar(QStringLiteral("SELECT AdjCourseHandicap || '/' || HandicapTyped FROM tblTeam WHERE "
                                                 "TournamentName = ? AND Round = 1 AND Team = 1"), {copy}).toString(),
                 QStringLiteral("8/1"));
        // The golfers' handicaps are the source's (same handicaps, tees and courses); no score is copied.
        const QString handicaps = QStringLiteral("SELECT group_concat(CourseHandicap || '/' || AdjCourseHandicap, ' ') "
                                                 "FROM (SELECT * FROM tblRoundScores WHERE TournamentName = ? "
                                                 "ORDER BY RoundNumber, GolfersName)");
        QCOMPARE(Database::scalar(handicaps, {copy}).toString(), Database::scalar(handicaps, {kDay}).toString());
        QCOMPARE(Database::scalar(QStringLiteral("SELECT max(GrossScoreTotal) FROM tblRoundScores WHERE TournamentName = ?"),
                                  {copy}).toInt(), 0);
    }
};

QUILLMERE_TEST(RoundWorkTest)

#include "roundwork_test.moc"
