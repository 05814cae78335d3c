/*
 * Checks each selection formula that the windows build in two ways. Selection::parse must turn it
 * into a fixed list of comparisons, and a report run with it over a small fixture must print
 * exactly the expected records. addFixture fills a fresh TestDatabase, writeTemplate writes a
 * one-line-per-record template for a source from kLayouts, and describe flattens a parsed
 * Selection into comparable text. init and cleanup give every run a fresh ShownReports, through
 * which printed runs a Report and splits the output into lines. The tee sheet test reuses one
 * Report across runs, clearing its settings before each, to check its sort and group options.
 */
#include "platform/report/report.h"
#include "shownreports.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QTest>
#include <optional>

using namespace quillmere;

namespace {

// The name holds an apostrophe, so every formula below carries a single quote inside its
// double-quoted text value, and the expected comparisons show it kept unchanged.
const QString kCup = QStringLiteral("Smith's Open");

// How each source prints one record, and its order.
struct SourceLayout {
    // Matched against the source argument of writeTemplate and written to the template's source
    // line.
    const char* source;
    // Written to the template's sort line; the expected lists follow this order, e.g. qryRounds
    // gives "Adams R1", "Adams R2", "Baker R1".
    const char* sort;
    // Text printed inside <p> for each record, with {{...}} filled from the record's fields.
    const char* row;
};
// writeTemplate searches this table linearly; a source missing here gets an empty template path.
const SourceLayout kLayouts[] = {
    {"qryRounds", "GolfersName, RoundNumber", "{{GolfersName}} R{{RoundNumber}}"},
    {"qryTeamRounds", "Team, Round", "Team {{Team}} R{{Round}}"},
    {"qryTeamMultiRounds", "GolfersName, Round", "{{GolfersName}} R{{Round}}"},
    {"qryTeeSchedule", "GolfersName", "{{GolfersName}} P{{Foursome}}"},
    {"qryMemberInTournament", "GolfersName", "{{GolfersName}}"},
    {"tblMember", "GolfersName", "{{GolfersName}}"},
    {"tblPrizes", "RoundNumber, Position", "{{Position}} R{{RoundNumber}}"},
    {"qryScorecard1", "GolfersName", "{{GolfersName}} R{{Round}}"},
    {"qryTeamScorecard1", "Team", "Team {{Team}} R{{Round}}"},
};

// Two rounds of "Smith's Open" and one round of "Other":
//   golfer  sex     flights (user, auto)    round 1: gross pairing team cart   round 2
//   Adams   Mens    A, Handicap-Group 1              80     1       1   " 1A"  82, pairing 2, team 1
//   Baker   Ladies  B, Handicap-Group 2              90     1       1   " 1A"  no score
//   Cole    Mens    B, Handicap-Group 2              85     2       2   " 2A"  84, pairing 1, team 1
//   Dunn    Mens    A, Handicap-Group 1              none   0       0   empty  none
//   Eve     Ladies  A, Handicap-Group 1              95     2       0   ""     none
// Round 1 has a tee-time slot 0 as well, so that Dunn is on its tee sheet.
// Teams of round 1: 1 (2 members, gross 70), 2 (1 member, 75), 3 (no members, no score);
// round 2: team 1 (2 members, 72). Members: Adams, Baker (inactive), Cole (flag empty), Zed.
// "Other" has Adams in round 1 with gross 70, pairing 1, team 1, and a prize.
void addFixture(const test::TestDatabase& db)
{
    // The course is added before the two tournaments that name it.
    db.addCourse(QStringLiteral("Pines"));
    db.addTournament(kCup, QStringLiteral("Pines"), 2);
    db.addTournament(QStringLiteral("Other"), QStringLiteral("Pines"), 1);
    const struct {
        const char *name, *sex, *flight, *autoFlight;
    } golfers[] = {{"Adams", "Mens", "A", "Handicap-Group 1"},
                   {"Baker", "Ladies", "B", "Handicap-Group 2"},
                   {"Cole", "Mens", "B", "Handicap-Group 2"},
                   {"Dunn", "Mens", "A", "Handicap-Group 1"},
                   {"Eve", "Ladies", "A", "Handicap-Group 1"}};
    // Each golfer joins kCup, then has both flights set by name.
    for (const auto& g : golfers) {
        db.addGolfer(kCup, QString::fromLatin1(g.name), 2, QString::fromLatin1(g.sex));
        // The WHERE matches on name alone; Adams joins "Other" only after this loop, so any row
        // made for that entry is not touched here.
        db.exec(QStringLiteral("UPDATE tblPlayer SET UserDefinedFlight = ?, AutoFlight = ? WHERE GolfersName = ?"),
                {QString::fromLatin1(g.flight), QString::fromLatin1(g.autoFlight), QString::fromLatin1(g.name)});
    }
    db.addGolfer(QStringLiteral("Other"), QStringLiteral("Adams"), 1);
    // An UPDATE, not an INSERT: it changes only round rows that already exist, so it relies on
    // addGolfer having made them; a row that does not match is left unchanged without error.
    const QString card = QStringLiteral("UPDATE tblRoundScores SET GrossScoreTotal = ?, Foursome = ?, Team = ?, "
                                        "CartNumber = ?, AdjCourseHandicap = ? "
                                        "WHERE TournamentName = ? AND GolfersName = ? AND RoundNumber = ?");
    // Values bind in placeholder order: gross, pairing, team, cart, handicap, tournament, name,
    // round. QVariant() binds NULL. Dunn's NULL gross keeps him off the leaderboards but on the
    // round-1 golfer list. Eve's empty cart and Dunn's NULL cart both fail the cart-sign test.
    const QVariantList cards[] = {
        {80, 1, 1, " 1A", 8, kCup, "Adams", 1},     {82, 2, 1, QVariant(), 8, kCup, "Adams", 2},
        {90, 1, 1, " 1A", 20, kCup, "Baker", 1},    {QVariant(), 0, 0, QVariant(), 20, kCup, "Baker", 2},
        {85, 2, 2, " 2A", 12, kCup, "Cole", 1},     {84, 1, 1, QVariant(), 12, kCup, "Cole", 2},
        {QVariant(), 0, 0, QVariant(), 15, kCup, "Dunn", 1},
        {95, 2, 0, "", 5, kCup, "Eve", 1},
        {70, 1, 1, " 1A", 8, "Other", "Adams", 1},
    };
    // Dunn and Eve get no round-2 update, yet the round-2 scorecards expect them, so those rows
    // keep whatever addGolfer gave them.
    for (const QVariantList& c : cards) db.exec(card, c);

    // Each triple is tournament, round and slot number; all slots share one start time and start
    // hole.
    const QVariantList teeSlots[] = {{kCup, 1, 0}, {kCup, 1, 1}, {kCup, 1, 2}, {kCup, 2, 1}, {kCup, 2, 2}, {"Other", 1, 1}};
    for (const QVariantList& s : teeSlots)
        db.exec(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, StartTime, "
                               "StartHoleNumber) VALUES (?, ?, ?, '08:00 AM', 1)"),
                s);

    // Each list has eight values: the first seven go to tblTeam, and the eighth is the round's
    // gross total for tblTeamRoundScores.
    const QVariantList teams[] = {{kCup, 1, 1, 2, "Mens", "A", "Handicap-Group 1", 70},
                                  {kCup, 1, 2, 1, "Mens", "B", "Handicap-Group 2", 75},
                                  {kCup, 1, 3, 0, "Ladies", "B", "Handicap-Group 2", QVariant()},
                                  {kCup, 2, 1, 2, "Mens", "A", "Handicap-Group 1", 72},
                                  {"Other", 1, 1, 1, "Mens", "A", "Handicap-Group 1", 65}};
    // Team 3 gets a score row with a NULL total. That NULL keeps it off the team leaderboard, and
    // its zero member count keeps it off the flight schedule. It still appears on the teams'
    // scorecards.
    for (const QVariantList& t : teams) {
        db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, NumOfMembers, MensLadies, "
                               "UserDefinedFlight, AutoFlight) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                t.mid(0, 7));
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team, GrossScoreTotal) "
                               "VALUES (?, ?, ?, ?)"),
                {t.at(0), t.at(1), t.at(2), t.at(7)});
    }

    // Cole's Inactive is NULL; the "active members" case expects him listed with Inactive = False,
    // so the run treats the NULL flag as False. Zed is a member who plays in no tournament.
    const QVariantList members[] = {{"Adams", 0}, {"Baker", 1}, {"Cole", QVariant()}, {"Zed", 0}};
    for (const QVariantList& m : members)
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName, Inactive) VALUES (?, ?)"), m);

    // Positions are text and inserted out of order ("2" before "1"), so the sort line RoundNumber,
    // Position must reorder them to "1 R1", "2 R1".
    const QVariantList prizes[] = {{kCup, 1, "2"}, {kCup, 1, "1"}, {kCup, 2, "1"}, {"Other", 1, "1"}};
    for (const QVariantList& p : prizes)
        db.exec(QStringLiteral("INSERT INTO tblPrizes (TournamentName, RoundNumber, Position) VALUES (?, ?, ?)"), p);
}

// A template listing every record of a source, one line each.
QString writeTemplate(const test::TestDatabase& db, const QString& source)
{
    for (const SourceLayout& l : kLayouts) {
        if (source != QLatin1String(l.source)) continue;
        // The template is named after its source and placed in the database's application folder.
        const QString path = db.appFolder() + source + QStringLiteral(".rpt");
        QFile file(path);
        // A failed open returns an empty path, just as an unknown source does.
        if (!file.open(QIODevice::WriteOnly)) return {};
        // The template has a source line and a sort line, then the [report] marker, then a Rows
        // section repeating one <p> line per record. The expected lists hold only the row text,
        // e.g. "Adams R1".
        file.write(QStringLiteral("source: %1\nsort: %2\n[report]\n{{#Rows}}<p>%3</p>\n{{/Rows}}\n")
                       .arg(source, QLatin1String(l.sort), QLatin1String(l.row))
                       .toUtf8());
        return path;
    }
    return {};
}

// The comparisons of a formula as "Field op kind:value" texts.
QString describe(const Selection& s)
{
    // Both tables are indexed by enumerator value, so c.op must run =, <>, <, >, <=, >= and c.kind
    // text, number, flag in this order.
    static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    static const char* const kinds[] = {"text", "number", "flag"};
    QStringList parts;
    // Each comparison prints like "qryRounds.RoundNumber = number:1". Flag values print as True or
    // False, other values by their string form, so an empty text value prints as "text:".
    for (const Comparison& c : s.comparisons)
        parts << QStringLiteral("%1.%2 %3 %4:%5")
                     .arg(c.field.source, c.field.field, QLatin1String(ops[c.op]), QLatin1String(kinds[c.kind]),
                          c.kind == Comparison::Flag ? (c.value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                     : c.value.toString());
    // Joined with "; "; a selection with no comparisons gives an empty string.
    return parts.join(QStringLiteral("; "));
}

}  // namespace

// Every selection formula the windows write, as they write it, against one small tournament:
// the comparisons it is read into and the records it selects.
class WindowFormulaTest : public QObject {
    Q_OBJECT

    std::optional<test::ShownReports> shown_;

    // Needs shown_ engaged, which init does before each run.
    QStringList printed(Report& report) { return test::lines(shown_->run(report)); }

private slots:
    // QtTest calls init before each test function and before each of its data rows, so no run sees
    // another's shown reports.
    void init() { shown_.emplace(); }
    void cleanup() { shown_.reset(); }

    void formulasOfTheWindows_data()
    {
        // The source picks the template; the formula is what a window writes.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("formula");
        // Expected text of describe on the parsed formula.
        QTest::addColumn<QString>("comparisons");
        // Printed lines in the template's sort order.
        QTest::addColumn<QStringList>("expected");

        // The quoted tournament name, spliced as the windows splice it.
        const QString T = QLatin1Char('"') + kCup + QLatin1Char('"');
        // The form describe gives the quoted name: the text kind followed by the unquoted value.
        const QString t = QStringLiteral("text:") + kCup;

        // Leaderboard pieces: tournament, rounds, scores, then flight and sex with their own " and ".
        const auto board = [&](const QString& src, const QString& roundField, const QString& rounds,
                               const QString& extra) {
            // board("qryRounds", "RoundNumber", "= 1", "") gives {qryRounds.TournamentName} =
            // "Smith's Open" and {qryRounds.RoundNumber} = 1 and {qryRounds.GrossScoreTotal} > 0.
            // Any extra text must begin with its own " and ".
            return QStringLiteral("{%1.TournamentName} = ").arg(src) + T + QStringLiteral(" and {%1.%2} ").arg(src, roundField) +
                   rounds + QStringLiteral(" and {%1.GrossScoreTotal} > 0").arg(src) + extra;
        };
        const auto boardComparisons = [&](const QString& src, const QString& roundField, const QString& rounds,
                                          const QString& extra) {
            // rounds must be exactly "op number": "< 3" splits at the space into op "<" and n "3".
            const QString op = rounds.section(QLatin1Char(' '), 0, 0);
            const QString n = rounds.section(QLatin1Char(' '), 1, 1);
            // For "< 3" this gives "qryRounds.TournamentName = text:Smith's Open;
            // qryRounds.RoundNumber < number:3; qryRounds.GrossScoreTotal > number:0". The extra
            // text must begin with "; ".
            return QStringLiteral("%1.TournamentName = %2; %1.%3 %4 number:%5; %1.GrossScoreTotal > number:0")
                       .arg(src, t, roundField, op, n) +
                   extra;
        };

        // Dunn is dropped because his NULL gross fails > 0.
        QTest::newRow("leaderboard, golfers, round only")
            << "qryRounds" << board("qryRounds", "RoundNumber", "= 1", "")
            << boardComparisons("qryRounds", "RoundNumber", "= 1", "")
            << QStringList{"Adams R1", "Baker R1", "Cole R1", "Eve R1"};
        // Rounds 1 and 2 both pass < 3. Baker's NULL round-2 gross drops that round, and Dunn and
        // Eve have no round-2 score.
        QTest::newRow("leaderboard, golfers, with previous rounds")
            << "qryRounds" << board("qryRounds", "RoundNumber", "< 3", "")
            << boardComparisons("qryRounds", "RoundNumber", "< 3", "")
            << QStringList{"Adams R1", "Adams R2", "Baker R1", "Cole R1", "Cole R2", "Eve R1"};
        QTest::newRow("leaderboard, golfers, user-defined flight")
            << "qryRounds" << board("qryRounds", "RoundNumber", "= 1", " and {qryRounds.UserDefinedFlight} = \"B\"")
            << boardComparisons("qryRounds", "RoundNumber", "= 1", "; qryRounds.UserDefinedFlight = text:B")
            << QStringList{"Baker R1", "Cole R1"};
        // Handicap-Group 1 men are Adams and Dunn; only Adams has scores.
        QTest::newRow("leaderboard, golfers, automatic flight, men")
            << "qryRounds"
            << board("qryRounds", "RoundNumber", "< 3",
                     " and {qryRounds.AutoFlight} = \"Handicap-Group 1\" and {qryRounds.MensLadies} = \"Mens\"")
            << boardComparisons("qryRounds", "RoundNumber", "< 3",
                                "; qryRounds.AutoFlight = text:Handicap-Group 1; qryRounds.MensLadies = text:Mens")
            << QStringList{"Adams R1", "Adams R2"};
        QTest::newRow("leaderboard, golfers, ladies")
            << "qryRounds" << board("qryRounds", "RoundNumber", "= 1", " and {qryRounds.MensLadies} = \"Ladies\"")
            << boardComparisons("qryRounds", "RoundNumber", "= 1", "; qryRounds.MensLadies = text:Ladies")
            << QStringList{"Baker R1", "Eve R1"};
        // Team 3's NULL gross fails > 0.
        QTest::newRow("leaderboard, teams, round only")
            << "qryTeamRounds" << board("qryTeamRounds", "Round", "= 1", "")
            << boardComparisons("qryTeamRounds", "Round", "= 1", "") << QStringList{"Team 1 R1", "Team 2 R1"};
        // Only team 1 is in flight A, once in each round.
        QTest::newRow("leaderboard, teams, with previous rounds, user-defined flight")
            << "qryTeamRounds" << board("qryTeamRounds", "Round", "< 3", " and {qryTeamRounds.UserDefinedFlight} = \"A\"")
            << boardComparisons("qryTeamRounds", "Round", "< 3", "; qryTeamRounds.UserDefinedFlight = text:A")
            << QStringList{"Team 1 R1", "Team 1 R2"};
        // Team 3 is also Handicap-Group 2 but Ladies and unscored.
        QTest::newRow("leaderboard, teams, automatic flight, men")
            << "qryTeamRounds"
            << board("qryTeamRounds", "Round", "= 1",
                     " and {qryTeamRounds.AutoFlight} = \"Handicap-Group 2\" and {qryTeamRounds.MensLadies} = \"Mens\"")
            << boardComparisons("qryTeamRounds", "Round", "= 1",
                                "; qryTeamRounds.AutoFlight = text:Handicap-Group 2; qryTeamRounds.MensLadies = text:Mens")
            << QStringList{"Team 2 R1"};
        // Eve has gross 95 yet is absent; her team is 0, so this source lists only golfers on a
        // team.
        QTest::newRow("leaderboard, teams by golfer, first round")
            << "qryTeamMultiRounds" << board("qryTeamMultiRounds", "Round", "< 2", "")
            << boardComparisons("qryTeamMultiRounds", "Round", "< 2", "")
            << QStringList{"Adams R1", "Baker R1", "Cole R1"};
        // Baker has no round-2 score, so only Cole appears twice.
        QTest::newRow("leaderboard, teams by golfer, automatic flight")
            << "qryTeamMultiRounds"
            << board("qryTeamMultiRounds", "Round", "< 3", " and {qryTeamMultiRounds.AutoFlight} = \"Handicap-Group 2\"")
            << boardComparisons("qryTeamMultiRounds", "Round", "< 3",
                                "; qryTeamMultiRounds.AutoFlight = text:Handicap-Group 2")
            << QStringList{"Baker R1", "Cole R1", "Cole R2"};
        // Eve is Ladies but in flight A.
        QTest::newRow("leaderboard, teams by golfer, user-defined flight, ladies")
            << "qryTeamMultiRounds"
            << board("qryTeamMultiRounds", "Round", "< 3",
                     " and {qryTeamMultiRounds.UserDefinedFlight} = \"B\" and {qryTeamMultiRounds.MensLadies} = \"Ladies\"")
            << boardComparisons("qryTeamMultiRounds", "Round", "< 3",
                                "; qryTeamMultiRounds.UserDefinedFlight = text:B; qryTeamMultiRounds.MensLadies = text:Ladies")
            << QStringList{"Baker R1"};

        // A bare False parses to the flag kind. Baker is inactive; Zed passes without being in any
        // tournament.
        QTest::newRow("active members") << "tblMember" << "{tblMember.Inactive} = False"
                                        << "tblMember.Inactive = flag:False" << QStringList{"Adams", "Cole", "Zed"};
        // Dunn and Eve are not members, and Zed is in no tournament, so only three names remain.
        QTest::newRow("members in the tournament")
            << "qryMemberInTournament" << "{qryMemberInTournament.TournamentName} = " + T
            << "qryMemberInTournament.TournamentName = " + t << QStringList{"Adams", "Baker", "Cole"};
        // The round-2 prize and the prize of "Other" are filtered out.
        QTest::newRow("prizes of the round")
            << "tblPrizes" << "{tblPrizes.TournamentName} = " + T + " and {tblPrizes.RoundNumber} = 1"
            << "tblPrizes.TournamentName = " + t + "; tblPrizes.RoundNumber = number:1" << QStringList{"1 R1", "2 R1"};

        // Round comes before tournament here, and the comparisons keep the formula's order.
        const QString tee = "{qryTeeSchedule.RoundNumber} = 1 and {qryTeeSchedule.TournamentName} = " + T;
        const QString teeComparisons = "qryTeeSchedule.RoundNumber = number:1; qryTeeSchedule.TournamentName = " + t;
        // Dunn prints P0 because his pairing is 0, the slot added for him.
        QTest::newRow("tee sheet by name or handicap")
            << "qryTeeSchedule" << tee << teeComparisons << QStringList{"Adams P1", "Baker P1", "Cole P2", "Dunn P0", "Eve P2"};
        // The uppercase AND splits the formula the same way as the lowercase "and". Team > 0 drops
        // Dunn and Eve.
        QTest::newRow("tee sheet by team") << "qryTeeSchedule" << tee + " AND {qryTeeSchedule.Team} > 0"
                                           << teeComparisons + "; qryTeeSchedule.Team > number:0"
                                           << QStringList{"Adams P1", "Baker P1", "Cole P2"};
        // Only Dunn has pairing 0.
        QTest::newRow("tee sheet by pairing") << "qryTeeSchedule" << tee + " AND {qryTeeSchedule.Foursome} > 0"
                                              << teeComparisons + "; qryTeeSchedule.Foursome > number:0"
                                              << QStringList{"Adams P1", "Baker P1", "Cole P2", "Eve P2"};
        // The empty quoted value parses to text with an empty value. Eve's "" and Dunn's NULL both
        // fail the test.
        QTest::newRow("cart signs") << "qryTeeSchedule" << tee + " AND {qryTeeSchedule.CartNumber} <> ''"
                                    << teeComparisons + "; qryTeeSchedule.CartNumber <> text:"
                                    << QStringList{"Adams P1", "Baker P1", "Cole P2"};
        // No score test here, so Dunn's unscored round is listed.
        QTest::newRow("list of golfers, golfers' flight schedules")
            << "qryRounds" << "{qryRounds.RoundNumber} = 1 and {qryRounds.TournamentName} = " + T
            << "qryRounds.RoundNumber = number:1; qryRounds.TournamentName = " + t
            << QStringList{"Adams R1", "Baker R1", "Cole R1", "Dunn R1", "Eve R1"};
        // NumOfMembers > 0 drops team 3.
        QTest::newRow("teams' flight schedules")
            << "qryTeamRounds"
            << "{qryTeamRounds.Round} = 1 and {qryTeamRounds.TournamentName} = " + T + " AND {qryTeamRounds.NumOfMembers} > 0"
            << "qryTeamRounds.Round = number:1; qryTeamRounds.TournamentName = " + t + "; qryTeamRounds.NumOfMembers > number:0"
            << QStringList{"Team 1 R1", "Team 2 R1"};
        // Round 2 lists all five, including rows that have a NULL gross or were never updated.
        QTest::newRow("golfers' scorecards")
            << "qryScorecard1" << "{qryScorecard1.TournamentName} = " + T + " and {qryScorecard1.Round} = 2"
            << "qryScorecard1.TournamentName = " + t + "; qryScorecard1.Round = number:2"
            << QStringList{"Adams R2", "Baker R2", "Cole R2", "Dunn R2", "Eve R2"};
        // No member or score test, so team 3 is listed too.
        QTest::newRow("teams' scorecards")
            << "qryTeamScorecard1" << "{qryTeamScorecard1.TournamentName} = " + T + " and {qryTeamScorecard1.Round} = 1"
            << "qryTeamScorecard1.TournamentName = " + t + "; qryTeamScorecard1.Round = number:1"
            << QStringList{"Team 1 R1", "Team 2 R1", "Team 3 R1"};
    }

    void formulasOfTheWindows()
    {
        QFETCH(QString, source);
        QFETCH(QString, formula);
        QFETCH(QString, comparisons);
        QFETCH(QStringList, expected);
        // The parse check needs no database and runs before the fixture is built.
        QCOMPARE(describe(Selection::parse(formula)), comparisons);

        test::TestDatabase db;
        addFixture(db);
        Report report;
        // An empty path here means the source is missing from kLayouts.
        report.ReportFileName = writeTemplate(db, source);
        report.SelectionFormula = formula;
        // Lines are compared in order, so the template's sort line must produce the expected
        // order.
        QCOMPARE(printed(report), expected);
    }

    // The tee sheet's four sort options on one control, then a run that clears them.
    void teeSheetSortAndGroupOptions()
    {
        test::TestDatabase db;
        addFixture(db);
        // The Groups section prints one line per group, its key in brackets and then its names.
        // The inverted ^Groups section prints all names on one line when no group is set.
        const QString path = db.appFolder() + QStringLiteral("teesched.rpt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("source: qryTeeSchedule\nsort: Foursome, GolfersName\n[report]\n"
                   "{{#Groups}}<p>[{{Key}}]{{#Rows}} {{GolfersName}}{{/Rows}}</p>\n{{/Groups}}"
                   "{{^Groups}}<p>{{#Rows}} {{GolfersName}}{{/Rows}}</p>{{/Groups}}\n");
        // Closed so the written text is on disk before any run reads it.
        file.close();

        const QString T = QLatin1Char('"') + kCup + QLatin1Char('"');
        const QString base = "{qryTeeSchedule.RoundNumber} = 1 and {qryTeeSchedule.TournamentName} = " + T;
        // Each option adds to the base formula and sets the sort field and group condition that
        // one tee sheet choice uses.
        const struct {
            const char *extra, *sort, *group;
            QStringList expected;
        } options[] = {
            {"", "+{qryTeeSchedule.GolfersName}", "GROUP1;{qryTeeSchedule.TournamentName};ANYCHANGE;A",
             {"[Smith's Open] Adams Baker Cole Dunn Eve"}},
            {" AND {qryTeeSchedule.Team} > 0", "+{qryTeeSchedule.Team}", "GROUP1;{qryTeeSchedule.Team};ANYCHANGE;A",
             {"[1] Adams Baker", "[2] Cole"}},
            {" AND {qryTeeSchedule.Foursome} > 0", "+{qryTeeSchedule.Foursome}",
             "GROUP1;{qryTeeSchedule.Foursome};ANYCHANGE;A", {"[1] Adams Baker", "[2] Cole Eve"}},
            {"", "+{qryTeeSchedule.AdjCourseHandicap}", "GROUP1;{qryTeeSchedule.TournamentName};ANYCHANGE;A",
             {"[Smith's Open] Eve Adams Cole Dunn Baker"}},
        };
        // One Report serves every run, so any setting not cleared would carry into the next.
        Report report;
        // The five settings are cleared, then set again, before each run.
        for (const auto& o : options) {
            report.ReportFileName.clear();
            report.SortFields(0).clear();
            report.DataFiles(0).clear();
            report.GroupCondition(0).clear();
            report.SelectionFormula.clear();
            report.ReportFileName = path;
            // Only this test points the data file at the fixture database.
            report.DataFiles(0) = db.databasePath();
            report.SelectionFormula = base + QLatin1String(o.extra);
            report.SortFields(0) = QLatin1String(o.sort);
            report.GroupCondition(0) = QLatin1String(o.group);
            // The handicap option shows that the sort field overrides the template's sort line.
            // Handicaps 5, 8, 12, 15 and 20 order the names Eve, Adams, Cole, Dunn, Baker.
            QCOMPARE(printed(report), o.expected);
        }

        // The next run (a list of golfers' kind) clears the five settings and sets no sort or group.
        report.ReportFileName.clear();
        report.SortFields(0).clear();
        report.DataFiles(0).clear();
        report.GroupCondition(0).clear();
        report.SelectionFormula.clear();
        // Sort, group and data file stay empty for this run.
        report.ReportFileName = path;
        report.SelectionFormula = base;
        // With no sort or group set, the order follows the template's sort line. Dunn's pairing 0
        // comes first, then pairing 1 Adams and Baker, then pairing 2 Cole and Eve. Everything is
        // on one ^Groups line.
        QCOMPARE(printed(report), QStringList{"Dunn Adams Baker Cole Eve"});
    }
};

QUILLMERE_TEST(WindowFormulaTest)
#include "formula_test.moc"
