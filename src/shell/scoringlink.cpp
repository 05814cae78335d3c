#include "scoringlink.h"

#include "data/database.h"
#include "data/textrule.h"
#include "platform/services.h"
#include "shell/helpers.h"
#include "shell/scoredrounds.h"
#include "shell/tournamentcontext.h"

#include <algorithm>
#include <functional>
#include <map>

namespace quillmere {

namespace {

RoundWorkStep& installed()
{
    static RoundWorkStep step;
    return step;
}

void addReport(RoundWorkReport& to, const RoundWorkReport& from, const QString& tournament)
{
    to.failures.insert(to.failures.end(), from.failures.begin(), from.failures.end());
    to.peoriaNotSetUp += from.peoriaNotSetUp;
    if (from.peoriaNotSetUp > 0 && !tournament.isEmpty()) to.peoriaTournaments << tournament;
}

}  // namespace

void SetRoundWorkStep(RoundWorkStep step)
{
    installed() = std::move(step);
}

RoundWorkReport WorkOutTournamentRounds(const QString& tournament, const std::vector<int>& rounds,
                                        const std::vector<QPair<int, int>>& teamsMoved)
{
    if (!installed()) return {};
    return installed()(tournament, rounds, teamsMoved);
}

RoundWorkReport WorkOutRoundsOnCourse(const QString& course)
{
    RoundWorkReport report;
    report.acrossTournaments = true;
    if (!installed()) return report;
    // The rounds on the course, by tournament; rounds above a tournament's number are not played.
    std::map<QString, std::vector<int>> played;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT s.TournamentName, s.Round FROM tblTournamentScoring s "
                                                "JOIN tblTournament t ON t.TournamentName = s.TournamentName "
                                                "WHERE s.CourseName = ? AND s.Round BETWEEN 1 AND t.NumOfRounds "
                                                "ORDER BY s.TournamentName, s.Round"),
                                 {course});
    while (q.next()) played[q.value(0).toString()].push_back(q.value(1).toInt());
    q.finish();
    for (const auto& [tournament, rounds] : played)
        addReport(report, WorkOutTournamentRounds(tournament, rounds), tournament);
    return report;
}

RoundWorkReport WorkOutTournaments(const QStringList& tournaments)
{
    RoundWorkReport report;
    report.acrossTournaments = tournaments.size() > 1;
    for (const QString& tournament : tournaments) addReport(report, WorkOutTournamentRounds(tournament), tournament);
    return report;
}

namespace {

// The failures in the order the box tells them: by tournament as met, then rounds 1 to N; each
// card once.
std::vector<RoundWorkFailure> toldOrder(const RoundWorkReport& report)
{
    QStringList tournaments;
    std::vector<RoundWorkFailure> told;
    for (const RoundWorkFailure& f : report.failures) {
        if (!tournaments.contains(f.tournament)) tournaments << f.tournament;
        const bool again = std::any_of(told.begin(), told.end(), [&](const RoundWorkFailure& t) {
            return t.tournament == f.tournament && t.round == f.round && t.name == f.name && t.lacks == f.lacks &&
                   t.remedy == f.remedy;
        });
        if (!again) told.push_back(f);
    }
    std::stable_sort(told.begin(), told.end(), [&](const RoundWorkFailure& a, const RoundWorkFailure& b) {
        const auto at = tournaments.indexOf(a.tournament);
        const auto bt = tournaments.indexOf(b.tournament);
        return at != bt ? at < bt : a.round < b.round;
    });
    return told;
}

int cardCount(const RoundWorkReport& report)
{
    return int(toldOrder(report).size());
}

// How the lines name the cards: with their rounds (and tournament), as "cards", or, where the
// box names the one round already, only by the word for what they are ("golfers", "teams").
struct LineWords {
    bool rounds = true;
    QString cards = QStringLiteral("cards");
    QString card = QStringLiteral("card");
};

// One line per cause (what the cards lack and where that is put right) in each tournament: its
// rounds, the card or how many cards with the first few names, so that the box stays short
// however many cards one missing figure leaves without a handicap. The tournament is named when
// the work went over several, or over one that is not the current one.
QStringList failureLines(const RoundWorkReport& report, const LineWords& words = {})
{
    struct Cause {
        QString tournament;
        QString lacks;
        QString remedy;
        QList<int> rounds;
        QStringList names;
        QList<int> cardsOf;  // the cards of each name (one a round)
        int cards = 0;
    };
    std::vector<Cause> causes;
    for (const RoundWorkFailure& f : toldOrder(report)) {
        auto it = std::find_if(causes.begin(), causes.end(), [&](const Cause& c) {
            return c.tournament == f.tournament && c.lacks == f.lacks && c.remedy == f.remedy;
        });
        if (it == causes.end()) it = causes.insert(causes.end(), Cause{f.tournament, f.lacks, f.remedy, {}, {}, {}, 0});
        if (!it->rounds.contains(f.round)) it->rounds << f.round;
        const qsizetype name = it->names.indexOf(f.name);
        if (name < 0) {
            it->names << f.name;
            it->cardsOf << 1;
        } else {
            ++it->cardsOf[name];
        }
        ++it->cards;
    }
    constexpr int kCausesShown = 8;
    QStringList lines;
    int untold = 0;
    for (const Cause& c : causes) {
        if (lines.size() == kCausesShown) {
            untold += c.cards;
            continue;
        }
        QString line;
        if (words.rounds) {
            QStringList rounds;
            for (int r : c.rounds) rounds << QString::number(r);
            line = (c.rounds.size() == 1 ? QStringLiteral("round ") : QStringLiteral("rounds ")) + ListedNames(rounds);
            if (report.acrossTournaments || c.tournament != Context().CurrentTournament)
                line = c.tournament + QStringLiteral(", ") + line;
            else
                line[0] = line[0].toUpper();
            line += QStringLiteral(", ");
        }
        if (c.cards == 1) {
            line += c.names.first();
        } else {
            // "and N more" counts the cards beyond those of the names shown: a name has a card in
            // each round it lacks the figure in.
            line += QStringLiteral("%1 %2 (%3)").arg(c.cards).arg(words.cards, BriefNames(c.names, c.cardsOf));
        }
        line += QStringLiteral(": ") + c.lacks;
        if (!c.remedy.isEmpty()) line += QStringLiteral("; ") + c.remedy;
        lines << line + QLatin1Char('.');
    }
    if (untold > 0)
        lines << QStringLiteral("And %1 more %2 for other reasons.").arg(untold).arg(untold == 1 ? words.card : words.cards);
    return lines;
}

// The box's text: `subject` names the cards ("this card" or "these cards", after a lead), given
// whether there is one.
QString roundWorkText(const RoundWorkReport& report, const std::function<QString(bool one)>& subject)
{
    QStringList parts;
    if (report.peoriaNotSetUp > 0) {
        // After a course saved, the tournaments are named: each one's editor is where its holes are mended.
        QString of;
        if (!report.peoriaTournaments.isEmpty()) of = QStringLiteral(" of ") + ListedNames(report.peoriaTournaments);
        parts << QStringLiteral("%1 complete Peoria card%2%3%4 no handicap and no net until the Peoria holes are filled in "
                                "correctly in the Tournament Editor screen; once they are, the cards are worked out "
                                "again.")
                     .arg(report.peoriaNotSetUp)
                     .arg(report.peoriaNotSetUp == 1 ? QString() : QStringLiteral("s"), of,
                          report.peoriaNotSetUp == 1 ? QStringLiteral(" has") : QStringLiteral(" have"));
    }
    if (!report.failures.empty()) {
        const QStringList lines = failureLines(report);
        const bool one = cardCount(report) == 1;
        parts << QStringLiteral("%1 could not be worked out, and %2 no handicaps and no net figures until what %3 "
                                "is put right:\n\r%4")
                     .arg(subject(one), one ? QStringLiteral("it has") : QStringLiteral("they have"),
                          one ? QStringLiteral("it lacks") : QStringLiteral("they lack"),
                          lines.join(QStringLiteral("\n\r")));
    }
    return parts.join(QStringLiteral("\n\r"));
}

}  // namespace

QString RoundWorkMessage(const RoundWorkReport& report, const QString& lead)
{
    return roundWorkText(report, [&](bool one) {
        return (lead.isEmpty() ? QStringLiteral("What you changed is saved, but") : lead) +
               (one ? QStringLiteral(" this card") : QStringLiteral(" these cards"));
    });
}

namespace {

// A card as the work found it lacking, else as `told` says.
RoundWorkFailure asFound(const RoundWorkReport& work, RoundWorkFailure told)
{
    for (const RoundWorkFailure& f : work.failures)
        if (f.round == told.round && NameKey(f.name) == NameKey(told.name)) {
            told.lacks = f.lacks;
            told.remedy = f.remedy;
            break;
        }
    return told;
}

// The lines of one round's golfers or teams, named without their round.
QStringList roundNameLines(const RoundWorkReport& lacking, bool teams)
{
    return failureLines(lacking, teams ? LineWords{false, QStringLiteral("teams"), QStringLiteral("team")}
                                       : LineWords{false, QStringLiteral("golfers"), QStringLiteral("golfer")});
}

}  // namespace

QStringList WithoutHandicapLines(const RoundWorkReport& work, int round, const QStringList& names, bool teams)
{
    // Each name with the cause its card was found lacking (else only that it has no handicap),
    // then one line per cause, as the box after a change tells them.
    RoundWorkReport lacking;
    for (const QString& name : names)
        lacking.failures.push_back(asFound(work, {{}, round, name, QStringLiteral("has no handicap"),
                                                  QStringLiteral("put right what the card lacks in the Golfers screen")}));
    return roundNameLines(lacking, teams);
}

QStringList LackingNameLines(int round, const QStringList& names, const QString& lacks, bool teams)
{
    RoundWorkReport lacking;
    for (const QString& name : names) lacking.failures.push_back({{}, round, name, lacks, {}});
    return roundNameLines(lacking, teams);
}

QStringList LackingCardLines(const RoundWorkReport& work, const std::vector<RoundWorkFailure>& cards)
{
    RoundWorkReport lacking;
    for (const RoundWorkFailure& card : cards) lacking.failures.push_back(asFound(work, card));
    return failureLines(lacking);
}

QString RoundOpeningMessage(const RoundWorkReport& report)
{
    std::vector<int> rounds;
    for (const RoundWorkFailure& f : report.failures)
        if (std::find(rounds.begin(), rounds.end(), f.round) == rounds.end()) rounds.push_back(f.round);
    return roundWorkText(report, [&](bool one) {
        QString subject = one ? QStringLiteral("This card") : QStringLiteral("These cards");
        if (rounds.size() == 1 && !report.acrossTournaments) subject += QStringLiteral(" of round %1").arg(rounds.front());
        return subject;
    });
}

void TellRoundOpening(const RoundWorkReport& report, const QString& title)
{
    const QString told = RoundOpeningMessage(report);
    if (told.isEmpty()) return;
    RestorePointer();
    MsgBox(told, Msg::Information, title);
}

void TellRoundWork(const RoundWorkReport& report, const QString& title, const QString& lead)
{
    const QString told = RoundWorkMessage(report, lead);
    if (told.isEmpty()) return;
    RestorePointer();
    MsgBox(told, Msg::Information, title);
}

}  // namespace quillmere
