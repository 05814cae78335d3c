/*
 * Runs the Tools menu's scorecard exchange in both directions. Export chooses a folder (a
 * removable disk or one the user picks), reads the current tournament's cards with
 * ScorecardsOfTournament, turns them into bytes with WriteScorecardFile and writes the file whole.
 * Import chooses the file, reads its bytes and checks that its tournament is the current one.
 * ApplyScorecards then writes the entered hole scores and works out the rounds in one transaction,
 * and the count's sentence is shown before Recalculate Scores runs. Both commands store the chosen
 * path in the context's ScorecardFilePath, and SetRemovableMediaRoots fills the list of roots that
 * DefaultScorecardFolder searches.
 */
#include "exchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "data/database.h"
#include "data/figure.h"
#include "platform/help.h"
#include "platform/services.h"
#include "platform/wholefile.h"
#include "shell/tournamentcontext.h"

namespace quillmere {

namespace {

const QString kExportTitle = QStringLiteral("Export Scorecards");
const QString kImportTitle = QStringLiteral("Import Scorecards");
const QString kNotLocated = QStringLiteral("The scorecard file named PVRMPC1.TXT could not be located.");

// A function-local static, built on first use; while it stays empty, DefaultScorecardFolder
// searches the current user's /media and /run/media roots.
QStringList& mediaRoots()
{
    static QStringList roots;
    return roots;
}

// Gives "Hole1Score, Hole2Score, ..., Hole18Score", in the order that card.holes is filled from
// result columns 2 to 19.
QString HoleFields()
{
    QStringList fields;
    for (int hole = 1; hole <= 18; ++hole) fields << QStringLiteral("Hole%1Score").arg(hole);
    return fields.join(QStringLiteral(", "));
}

// Gives eighteen "HoleNScore = ?" placeholders; they bind before the WHERE clause's three, so the
// values must list the 18 scores first.
QString HoleAssignments()
{
    QStringList fields;
    for (int hole = 1; hole <= 18; ++hole) fields << QStringLiteral("Hole%1Score = ?").arg(hole);
    return fields.join(QStringLiteral(", "));
}

// The question's name for the default place.
QString DefaultPlaceName(const QString& folder)
{
    // When no disk was found, the question names "Removable Disk"; a found folder is shown with a
    // trailing separator, so "/media/ann/USB" becomes "/media/ann/USB/".
    return folder.isEmpty() ? QStringLiteral("Removable Disk") : QDir::toNativeSeparators(folder + QLatin1Char('/'));
}

}  // namespace

void SetRemovableMediaRoots(const QStringList& roots) { mediaRoots() = roots; }

QString DefaultScorecardFolder()
{
    QStringList roots = mediaRoots();
    if (roots.isEmpty()) {
        // The login name comes from USER; when USER is unset, the home folder's name is used
        // instead.
        QString user = qEnvironmentVariable("USER");
        if (user.isEmpty()) user = QDir::home().dirName();
        roots << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    }
    for (const QString& root : roots) {
        // Disks are sorted by name without regard to case, so the pick is stable: under a root
        // holding "usb" and "Backup", "Backup" is taken.
        const QFileInfoList disks =
            QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        // The first root that has any subfolder wins, and later roots are not searched.
        if (!disks.isEmpty()) return disks.first().absoluteFilePath();
    }
    return {};
}

QString ScorecardFileIn(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The match ignores letter case, so an existing "pvrmpc1.txt" is reused rather than a second
    // file being written beside it.
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(QLatin1String(kScorecardFileName), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return dir.filePath(name);
}

ScorecardFile ScorecardsOfTournament(const TournamentContext& context)
{
    ScorecardFile file;
    file.tournament = context.CurrentTournament;
    file.roundCount = context.NumOfRounds;
    // Each round starts as not one-ball, so a round with no row in tblTournamentScoring reads its
    // golfer cards.
    for (int r = 1; r <= file.roundCount; ++r) file.oneBallFlags << QStringLiteral("False");
    QSqlQuery flags = Database::exec(
        QStringLiteral("SELECT Round, Scramble FROM tblTournamentScoring WHERE TournamentName = ? AND Round BETWEEN 1 AND ? "
                       "ORDER BY Round"),
        {context.CurrentTournament, file.roundCount});
    // The query keeps Round within 1..roundCount, so the index Round - 1 stays inside
    // oneBallFlags.
    while (flags.next())
        file.oneBallFlags[StoredNumber(flags.value(0)) - 1] =
            StoredNumber(flags.value(1)) != 0 ? QStringLiteral("True") : QStringLiteral("False");

    // Teams with no members are left out of a one-ball round's cards.
    const QString teamCards = QStringLiteral("SELECT GolfersName, Team, %1 FROM qryTeamRounds WHERE TournamentName = ? "
                                             "AND Round = ? AND NumOfMembers > 0 ORDER BY GolfersName")
                                  .arg(HoleFields());
    const QString golferCards = QStringLiteral("SELECT GolfersName, Foursome, %1 FROM tblRoundScores WHERE TournamentName = ? "
                                               "AND RoundNumber = ? ORDER BY GolfersName")
                                    .arg(HoleFields());
    for (int r = 1; r <= file.roundCount; ++r) {
        QSqlQuery cards = Database::exec(file.isOneBallRound(r) ? teamCards : golferCards, {context.CurrentTournament, r});
        while (cards.next()) {
            ScorecardRecord card;
            card.round = r;
            card.name = cards.value(0).toString();
            card.group = StoredNumber(cards.value(1));  // an empty group is written as 0
            // Columns 0 and 1 hold the name and the group, so hole h (0-based) is read from column
            // 2 + h.
            for (int hole = 0; hole < 18; ++hole) card.holes[hole] = StoredNumber(cards.value(2 + hole));
            file.records << card;
        }
    }
    return file;
}

QString ScorecardImportCount::sentence() const
{
    // For example, imported 1 and notEntered 2 give "1 scorecard imported, 2 passed over because
    // they were not entered."
    QString text = QStringLiteral("%1 %2 imported").arg(imported).arg(QLatin1String(imported == 1 ? "scorecard" : "scorecards"));
    auto passedOver = [&](int count, const char* one, const char* many) {
        if (count > 0) text += QStringLiteral(", %1 passed over because %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    passedOver(notEntered, "it was not entered", "they were not entered");
    passedOver(skipped, "it was marked to be skipped", "they were marked to be skipped");
    passedOver(notFound, "no card of its name is in its round", "no card of their names is in their rounds");
    text += QLatin1Char('.');
    if (repeated > 0)
        text += QStringLiteral(" %1 %2 a scorecard already imported; the later record's scores were kept.")
                    .arg(repeated)
                    .arg(QLatin1String(repeated == 1 ? "record named" : "records named"));
    // The hint appears only when nothing came in and some records were unfilled, which is what a
    // file straight from export looks like.
    if (imported == 0 && notEntered > 0)
        text += QStringLiteral("\nOnly the scorecards whose scores have been entered in the data-entry program are "
                               "imported; a file that comes straight from Export Scorecards holds none.");
    return text;
}

ScorecardImportCount ApplyScorecards(const ScorecardFile& file)
{
    const QString findTeam = QStringLiteral("SELECT Team FROM qryTeamRounds WHERE TournamentName = ? AND Round = ? "
                                            "AND GolfersName = ? ORDER BY Team LIMIT 1");
    const QString findGolfer = QStringLiteral("SELECT GolfersName FROM qryRounds WHERE TournamentName = ? AND RoundNumber = ? "
                                              "AND GolfersName = ? LIMIT 1");
    const QString writeTeam = QStringLiteral("UPDATE tblTeamRoundScores SET %1 WHERE TournamentName = ? AND Round = ? AND Team = ?")
                                  .arg(HoleAssignments());
    const QString writeGolfer =
        QStringLiteral("UPDATE tblRoundScores SET %1 WHERE TournamentName = ? AND RoundNumber = ? AND GolfersName = ?")
            .arg(HoleAssignments());

    ScorecardImportCount count;
    QSet<QString> written;  // the cards written so far: round, kind and stored key
    std::vector<int> rounds;  // the rounds written
    // Only the commit at the end makes the writes and the working out final; a DbError thrown
    // before it skips the commit.
    Transaction transaction;
    for (const ScorecardRecord& card : file.records) {
        if (!card.isEntered()) {
            // A record that is not entered counts as not entered when its flag isn't 1, and
            // otherwise as skipped.
            ++(card.entered != 1 ? count.notEntered : count.skipped);
            continue;
        }
        const bool team = file.isOneBallRound(card.round);
        QVariant key;
        {
            // The key is the stored value: the team for a one-ball round, otherwise the stored
            // golfer name. So records naming one card in different letter case share one cardKey.
            CachedStatement find(team ? findTeam : findGolfer);
            if (!find.exec({file.tournament, card.round, card.name}).next()) {
                ++count.notFound;
                continue;
            }
            key = find.value(0);
        }
        QVariantList values;
        // The values run 18 scores, then tournament, round and key, matching the SET placeholders
        // followed by the WHERE ones.
        for (int score : card.holes) values << score;
        values << file.tournament << card.round << key;
        // Every matching record is written, including repeats, so the last record naming a card
        // leaves its scores.
        CachedStatement(team ? writeTeam : writeGolfer).exec(values);
        // For example, "2 T 5" is team 5 in round 2, and "1 G Ann Lee" is a golfer's card in round
        // 1.
        const QString cardKey =
            QStringLiteral("%1 %2 %3").arg(card.round).arg(QLatin1Char(team ? 'T' : 'G')).arg(key.toString());
        // Each round is kept once, in the order it was first written.
        if (std::find(rounds.begin(), rounds.end(), card.round) == rounds.end()) rounds.push_back(card.round);
        if (written.contains(cardKey)) {
            ++count.repeated;
        } else {
            written.insert(cardKey);
            ++count.imported;
        }
    }
    // Rounds are worked out only when at least one card was written; otherwise work stays at its
    // default.
    if (!rounds.empty()) count.work = WorkOutTournamentRounds(file.tournament, rounds);
    transaction.commit();
    return count;
}

void ExportScorecards(QWidget* parent, TournamentContext& context)
{
    const HelpTopicScope help(230);  // F1 in its questions and the folder chooser
    RestorePointer();
    const QString folder = DefaultScorecardFolder();
    // Yes takes the default place; No, or Yes with no disk found, leads to the folder chooser.
    const bool removable =
        MsgBox(QStringLiteral("Save to %1? (default location)").arg(DefaultPlaceName(folder)), Msg::YesNo, kExportTitle) ==
        Msg::Yes;
    if (removable && !folder.isEmpty()) {
        context.ScorecardFilePath = ScorecardFileIn(folder);
    } else {
        // With no removable disk ready, the folder is chosen in the same run.
        if (removable)
            MsgBox(QStringLiteral("No removable disk is ready. Choose the folder to write the scorecard file to."),
                   Msg::Information, kExportTitle);
        const QString chosen = ChooseFolder(parent, QStringLiteral("Scorecard Export Location"), QDir::currentPath());
        // A cancelled chooser clears ScorecardFilePath, and the next line then returns without
        // writing anything.
        context.ScorecardFilePath = chosen.isEmpty() ? QString() : ScorecardFileIn(chosen, QStringLiteral("PVRMPC1.txt"));
    }
    if (context.ScorecardFilePath.isEmpty()) return;

    Hourglass hourglass;
    try {
        const ScorecardFile file = ScorecardsOfTournament(context);
        const QByteArray bytes = WriteScorecardFile(file);
        // Written beside the old file and put in its place only when whole, or told with the
        // system's reason ("No space left on device").
        if (const QString reason = WriteFileWhole(context.ScorecardFilePath, bytes); !reason.isEmpty())
            throw ScorecardFileError(QStringLiteral("The scorecard file %1 could not be written: %2")
                                         .arg(QDir::toNativeSeparators(context.ScorecardFilePath), reason));
        // The pointer is restored before each message box while the hourglass is still in scope.
        RestorePointer();
        MsgBox(QStringLiteral("%1 %2 written to %3. Enter their scores with the data-entry program, then bring the file "
                              "back with Import Scorecards.")
                   .arg(file.records.size())
                   .arg(QLatin1String(file.records.size() == 1 ? "scorecard" : "scorecards"))
                   .arg(QDir::toNativeSeparators(context.ScorecardFilePath)),
               Msg::Information, kExportTitle);
    } catch (const DbError& e) {
        RestorePointer();
        MsgBox(e.text(), Msg::Critical, kExportTitle);
    } catch (const ScorecardFileError& e) {
        RestorePointer();
        MsgBox(e.text(), Msg::Critical, kExportTitle);
    }
}

void ImportScorecards(QWidget* parent, TournamentContext& context, const std::function<void()>& recalculate)
{
    const HelpTopicScope help(230);  // F1 in its questions and the folder chooser
    RestorePointer();
    const QString folder = DefaultScorecardFolder();
    QString path;
    const bool removable =
        MsgBox(QStringLiteral("Import from %1? (default location)").arg(DefaultPlaceName(folder)), Msg::YesNo, kImportTitle) ==
        Msg::Yes;
    if (removable && !folder.isEmpty()) {
        path = ScorecardFileIn(folder);
    } else {
        // With no removable disk ready, the file is chosen in the same run.
        if (removable)
            MsgBox(QStringLiteral("No removable disk is ready. Choose the scorecard file to import."), Msg::Information,
                   kImportTitle);
        // Only here, where the user picks the file, is its name checked; the default place's path
        // comes from ScorecardFileIn.
        path = OpenFileDialog(parent, {}, {}, QStringLiteral("Scorecard file (PVRMPC1.TXT)"));
        if (path.isEmpty()) return;
        // The last 11 characters are compared uppercased, so a path ending in "pvrmpc1.txt"
        // passes.
        if (path.right(11).toUpper() != QLatin1String(kScorecardFileName)) {
            MsgBox(kNotLocated, Msg::Critical, kImportTitle);
            return;
        }
    }
    // The path is stored before the file is opened, so it stays in the context even when reading
    // fails.
    context.ScorecardFilePath = path;

    Hourglass hourglass;
    QFile in(path);
    if (path.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        RestorePointer();
        MsgBox(kNotLocated, Msg::Critical, kImportTitle);
        return;
    }
    ScorecardImportCount count;
    try {
        // The size is checked before readAll, so an oversized file is never loaded.
        if (in.size() > kMaxScorecardFileSize)
            throw ScorecardFileError(QStringLiteral("The scorecard file is too large to be a scorecard file."));
        const QByteArray bytes = in.readAll();
        in.close();
        const QString tournament = ReadScorecardTournament(bytes);
        // A file exported with no current tournament is refused before the context is checked.
        if (tournament == QLatin1String(kNoTournaments)) {
            RestorePointer();
            MsgBox(QStringLiteral("The scorecard file holds no tournament's scorecards: it was exported when there was no "
                                  "current tournament."));
            return;
        }
        if (context.CurrentTournament == QLatin1String(kNoTournaments)) {
            RestorePointer();
            MsgBox(QStringLiteral("There is no current tournament, but you are importing scorecards for [%1]. You must go "
                                  "to the Tournament Setup Screen and set [%1] as the Current Tournament.")
                       .arg(tournament));
            return;
        }
        // This comparison counts letter case, so a tournament whose name differs only in case is
        // refused.
        if (tournament != context.CurrentTournament) {
            RestorePointer();
            MsgBox(QStringLiteral("The current tournament is [%1] but you are importing scorecards for [%2]. You must go to "
                                  "the Tournament Setup Screen and set [%2] as the Current Tournament.")
                       .arg(context.CurrentTournament, tournament));
            return;
        }
        // ReadScorecardFile parses the bytes already read, and a ScorecardFileError from it is
        // shown as an unexpected error.
        count = ApplyScorecards(ReadScorecardFile(bytes));
    } catch (const DbError& e) {
        RestorePointer();
        ShowDbError(kImportTitle, e);
        return;
    } catch (const ScorecardFileError& e) {
        RestorePointer();
        ShowUnexpectedError(kImportTitle, e.text());
        return;
    }
    RestorePointer();
    QString told = count.sentence();
    // The cards that could not be worked out are named by the Recalculate Scores that follows.
    if (const QString problems = RoundWorkMessage(count.work, QStringLiteral("The scores are imported, but"));
        !recalculate && !problems.isEmpty())
        told += QStringLiteral("\n\r") + problems;
    // The count first; then what Recalculate Scores tells (a one-ball round without its teams last).
    MsgBox(told, Msg::Information, kImportTitle);
    // The recalculation runs only after the count's box is closed.
    if (recalculate) recalculate();
}

}  // namespace quillmere
