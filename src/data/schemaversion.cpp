#include "schemaversion.h"

#include "database.h"
#include "figure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace quillmere {

namespace {

const char* const kSchemaText =
#include "data/schema.sql.inc"
    ;

struct SchemaObject {
    QString type;
    QString name;
    QString sql;
};

// The views and triggers of the program's schema, in the order they are made: the schema is
// run in a database of its own in memory and they are read back from it.
QList<SchemaObject> ProgramViewsAndTriggers()
{
    sqlite3* memory = nullptr;
    QList<SchemaObject> made;
    QString failure;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(memory));
    } else {
        char* message = nullptr;
        if (sqlite3_exec(memory, kSchemaText, nullptr, nullptr, &message) != SQLITE_OK) {
            failure = QString::fromUtf8(message);
            sqlite3_free(message);
        } else {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(memory,
                               "SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger') "
                               "ORDER BY rowid",
                               -1, &statement, nullptr);
            while (statement && sqlite3_step(statement) == SQLITE_ROW) {
                auto text = [&](int column) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
                };
                made.push_back({text(0), text(1), text(2)});
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(memory);
    if (!failure.isEmpty()) throw DbError(DbError::Other, QStringLiteral("The program's schema: ") + failure);
    return made;
}

}  // namespace

namespace {

// The table a step adds the rounds it changed to (see SetUpgradedRoundsWork).
const char* const kRoundsToWorkOut = "RoundsToWorkOut";

UpgradedRoundsWork& upgradedRoundsWork()
{
    static UpgradedRoundsWork work;
    return work;
}

// The rounds the steps named, each tournament's worked out by the installed work.
void workOutUpgradedRounds()
{
    QList<QPair<QString, std::vector<int>>> named;
    for (QSqlQuery q = Database::exec(QStringLiteral("SELECT DISTINCT TournamentName, Round FROM temp.%1 "
                                                     "ORDER BY TournamentName, Round")
                                          .arg(QLatin1String(kRoundsToWorkOut)));
         q.next();) {
        const QString tournament = q.value(0).toString();
        if (named.isEmpty() || named.last().first != tournament) named.append({tournament, {}});
        named.last().second.push_back(StoredNumber(q.value(1)));
    }
    Database::exec(QStringLiteral("DROP TABLE temp.%1").arg(QLatin1String(kRoundsToWorkOut)));
    // Emptied figures are never committed as they are: without the routine that works them out,
    // the upgrade is refused.
    if (!named.isEmpty() && !upgradedRoundsWork())
        throw DbError(DbError::Other, QStringLiteral("this program cannot work out the figures of the rounds it changes"));
    for (const auto& [tournament, rounds] : named) upgradedRoundsWork()(tournament, rounds);
}

// Step 2: the rounds of the cards that are about to take a tee, named to be worked out.
QString roundsOfTeelessCardsNamed()
{
    return QStringLiteral("INSERT INTO temp.%1 (TournamentName, Round) SELECT DISTINCT TournamentName, RoundNumber "
                          "FROM tblRoundScores WHERE TeeColour IS NULL AND RoundNumber >= 1 AND RoundNumber <= "
                          "(SELECT t.NumOfRounds FROM tblTournament t WHERE t.TournamentName = tblRoundScores.TournamentName)")
        .arg(QLatin1String(kRoundsToWorkOut));
}

// Step 2: the worked-out figures of the cards that are about to take a tee, emptied.
QString figuresOfTeelessCardsEmptied()
{
    QStringList sets{QStringLiteral("CourseHandicap = NULL"), QStringLiteral("AdjCourseHandicap = NULL")};
    for (const char* row : {"NetScore", "StablefordNet"}) {
        for (int n = 1; n <= 18; ++n) sets << QStringLiteral("%1%2 = NULL").arg(QLatin1String(row)).arg(n);
        for (const char* part : {"Out", "In", "Total"})
            sets << QStringLiteral("%1%2 = NULL").arg(QLatin1String(row), QLatin1String(part));
    }
    return QStringLiteral("UPDATE tblRoundScores SET %1 WHERE TeeColour IS NULL AND RoundNumber >= 1 AND RoundNumber <= "
                          "(SELECT t.NumOfRounds FROM tblTournament t WHERE t.TournamentName = tblRoundScores.TournamentName)")
        .arg(sets.join(QStringLiteral(", ")));
}

// Step 4: a round of rounds 1 to the tournament's number of rounds that holds cards but has no
// settings row (an earlier build made it only when the Tournament Editor closed, so a program
// ended before that left it out) gets one with the course of the tournament's round 1, as the
// editor's Save now gives it, so that its cards can be worked out.
QString settingsOfRoundsWithCardsAdded()
{
    return QStringLiteral(
        "INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) SELECT DISTINCT c.TournamentName, "
        "c.RoundNumber, one.CourseName FROM tblRoundScores c JOIN tblTournament t ON t.TournamentName = "
        "c.TournamentName JOIN tblTournamentScoring one ON one.TournamentName = c.TournamentName AND one.Round = 1 "
        "WHERE c.RoundNumber >= 1 AND c.RoundNumber <= t.NumOfRounds AND NOT EXISTS (SELECT 1 FROM "
        "tblTournamentScoring s WHERE s.TournamentName = c.TournamentName AND s.Round = c.RoundNumber)");
}

// Step 4: every round (1 to the tournament's number of rounds) of a tournament that holds a card or
// team whose worked-out figures an earlier build may have left as they must not stay, named to be
// worked out: figures empty that only waited to be worked out (a card with a tee, or with scores,
// without its handicaps; a scored card without its totals; a team with members without its
// handicap), and handicaps stored for a card that cannot be worked out (a card without a tee, or 0,
// which builds before stored for such a card). A card whose figures are right is worked out to the
// same figures again.
QString roundsWithFiguresLeftNamed()
{
    QStringList holes;
    for (int h = 1; h <= 18; ++h) holes << QStringLiteral("c.Hole%1Score IS NOT NULL").arg(h);
    const QString scored = QLatin1Char('(') + holes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    const QString cardLeft =
        QStringLiteral("((c.CourseHandicap IS NULL OR c.AdjCourseHandicap IS NULL) AND (c.TeeColour IS NOT NULL OR "
                       "%1)) OR (c.TeeColour IS NULL AND (c.CourseHandicap IS NOT NULL OR c.AdjCourseHandicap IS NOT "
                       "NULL)) OR c.CourseHandicap = 0 OR c.AdjCourseHandicap = 0 OR (%1 AND (c.GrossScoreTotal IS NULL "
                       "OR c.NetScoreTotal IS NULL))")
            .arg(scored);
    return QStringLiteral(
               "INSERT INTO temp.%1 (TournamentName, Round) SELECT s.TournamentName, s.Round FROM tblTournamentScoring s "
               "JOIN tblTournament t ON t.TournamentName = s.TournamentName WHERE s.Round >= 1 AND s.Round <= "
               "t.NumOfRounds AND (EXISTS (SELECT 1 FROM tblRoundScores c WHERE c.TournamentName = t.TournamentName "
               "AND c.RoundNumber >= 1 AND c.RoundNumber <= t.NumOfRounds AND (%2)) OR EXISTS (SELECT 1 FROM tblTeam m "
               "WHERE m.TournamentName = t.TournamentName AND m.Round >= 1 AND m.Round <= t.NumOfRounds AND "
               "m.NumOfMembers > 0 AND (m.Handicap IS NULL OR m.CourseHandicap IS NULL OR m.AdjCourseHandicap IS NULL)))")
        .arg(QLatin1String(kRoundsToWorkOut), cardLeft);
}

// Step 5: every round (1 to the tournament's number of rounds) that holds a team, named to be
// worked out, since earlier builds stored team figures this one works out otherwise: a team that
// Review/Edit Teams added kept a card never worked out, a one-ball team whose course handicap was
// empty beside its handicap was never worked out, and a Pro Am hole that only one member played
// kept points where the partner's ball was missing.
QString roundsWithTeamsNamed()
{
    return QStringLiteral(
               "INSERT INTO temp.%1 (TournamentName, Round) SELECT DISTINCT m.TournamentName, m.Round FROM tblTeam m "
               "JOIN tblTournament t ON t.TournamentName = m.TournamentName WHERE m.Round >= 1 AND m.Round <= "
               "t.NumOfRounds")
        .arg(QLatin1String(kRoundsToWorkOut));
}

}  // namespace

const SchemaSteps& ProgramSchemaSteps()
{
    static const SchemaSteps steps{
        // 1: the version is recorded; the views of this schema (a blank scorecard of a one-day card
        // without its handicap prints none).
        {QStringLiteral("PRAGMA user_version = 1")},
        // 2: a card of a round added to a tournament after its golfers were made had no tee; each
        // such card of rounds 1 to the tournament's number of rounds takes the tee of the golfer's
        // latest round that has one (every row is kept). The handicaps and nets an earlier build
        // stored for such a card (0, as if it played off nothing) are emptied, and its round is
        // named to be worked out before the upgrade commits (SetUpgradedRoundsWork).
        {roundsOfTeelessCardsNamed(), figuresOfTeelessCardsEmptied(),
         QStringLiteral("UPDATE tblRoundScores SET TeeColour = (SELECT o.TeeColour FROM tblRoundScores o "
                        "WHERE o.TournamentName = tblRoundScores.TournamentName AND o.GolfersName = "
                        "tblRoundScores.GolfersName AND o.TeeColour IS NOT NULL ORDER BY o.RoundNumber DESC LIMIT 1) "
                        "WHERE TeeColour IS NULL AND RoundNumber >= 1 AND RoundNumber <= (SELECT t.NumOfRounds FROM "
                        "tblTournament t WHERE t.TournamentName = tblRoundScores.TournamentName)"),
         QStringLiteral("PRAGMA user_version = 2")},
        // 3: a team's typed handicap is recorded. Earlier builds took a one-ball round's team
        // handicap as typed where what its card plays off differed from its members' average, so
        // those teams keep it.
        {QStringLiteral("ALTER TABLE tblTeam ADD COLUMN HandicapTyped INTEGER NOT NULL DEFAULT 0"),
         QStringLiteral("UPDATE tblTeam SET HandicapTyped = 1 WHERE AdjCourseHandicap IS NOT NULL "
                        "AND Handicap IS NOT NULL AND AdjCourseHandicap <> Handicap AND EXISTS (SELECT 1 FROM "
                        "tblTournamentScoring r WHERE r.TournamentName = tblTeam.TournamentName "
                        "AND r.Round = tblTeam.Round AND r.Scramble = 1)"),
         QStringLiteral("PRAGMA user_version = 3")},
        // 4: builds that wrote versions 2 and 3 left figures empty that were only waiting to be
        // worked out (their upgrade emptied them and worked nothing out), and before them 0 for
        // the handicaps of cards that cannot be worked out: the rounds of every tournament that
        // holds such a card are named to be worked out before the upgrade commits. Every row is kept.
        {settingsOfRoundsWithCardsAdded(), roundsWithFiguresLeftNamed(), QStringLiteral("PRAGMA user_version = 4")},
        // 5: the rounds of every team, worked out by this build's team scoring (teams added by the
        // team editor, one-ball teams without their course handicap, Pro Am holes one member played).
        {roundsWithTeamsNamed(), QStringLiteral("PRAGMA user_version = 5")},
    };
    return steps;
}

QString ProgramSchemaText()
{
    return QString::fromUtf8(kSchemaText);
}

namespace {

// The rows that refer to a row that is not there, counted by their table and the table of the
// row they refer to (cards, "tblRoundScores", whose golfer, "tblPlayer", is not there).
using Orphans = QMap<QPair<QString, QString>, int>;

Orphans orphanRows()
{
    Orphans found;
    for (QSqlQuery q = Database::exec(QStringLiteral("SELECT \"table\", parent FROM pragma_foreign_key_check"));
         q.next();)
        ++found[{q.value(0).toString(), q.value(1).toString()}];
    return found;
}

// The rows of a table as a user knows them: one, and more than one.
struct RowWords {
    const char* table;
    const char* one;
    const char* more;
};
constexpr RowWords kRowWords[] = {
    {"tblCourse", "course", "courses"},
    {"tblCourseHoles", "course's holes row", "course's holes rows"},
    {"tblTeeColour", "tee colour", "tee colours"},
    {"tblTournament", "tournament", "tournaments"},
    {"tblTournamentScoring", "round's settings row", "rounds' settings rows"},
    {"tblFlights", "flight", "flights"},
    {"tblPrizes", "prize", "prizes"},
    {"tblPlayer", "golfer", "golfers"},
    {"tblRoundScores", "card", "cards"},
    {"tblTeam", "team", "teams"},
    {"tblTeamRoundScores", "team card", "team cards"},
    {"tblSkins", "skins row", "skins rows"},
    {"tblTeeTimes", "tee time", "tee times"},
    {"tblTournamentTeeTime", "tee time setting", "tee time settings"},
};

QString rowWords(const QString& table, bool more)
{
    for (const RowWords& words : kRowWords)
        if (table.compare(QLatin1String(words.table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(more ? words.more : words.one);
    return (more ? QStringLiteral("rows of ") : QStringLiteral("row of ")) + table;
}

// "1 card whose golfer is not there; 2 prizes whose tournament is not there".
QString describeOrphans(const Orphans& orphans)
{
    QStringList parts;
    for (auto it = orphans.begin(); it != orphans.end(); ++it)
        parts << QStringLiteral("%1 %2 whose %3 is not there")
                     .arg(it.value())
                     .arg(rowWords(it.key().first, it.value() != 1), rowWords(it.key().second, false));
    return parts.join(QStringLiteral("; "));
}

// What to do about a database that could not be brought up to date, the sentence every such
// refusal ends with.
QString refusedUpgradeAdvice()
{
    return QStringLiteral("To work on it with this version, save its rows into a new database of this version with "
                          "tools/rescue-database, as the Help says (the Help button opens the topic), and put that "
                          "database in its place; or go on with the earlier version of Quillmere.");
}

// True when the process may write no file of `size` bytes (a limit on the size of files, ulimit -f).
bool limitBelow(qint64 size)
{
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && qint64(limit.rlim_cur) < size;
}

// The end of a refused upgrade's sentence where the limit on the size of files stood in the way of
// `what` (never the folder, nor the disk's room).
QString sizeLimitAdvice(const QString& what)
{
    return QStringLiteral("the shell that started the program limits the size of the files it may write (ulimit -f), "
                          "and %1 would grow past that limit. Nothing was changed. Raise the limit (ulimit -f "
                          "unlimited), or start the program from a shell without it, then start the program again.")
        .arg(what);
}

// A copy cut short (the program killed, the computer stopped) lies under the name its copy was
// being written to, with the engine's journal beside it.
void removePart(const QString& part)
{
    QFile::remove(part + QStringLiteral("-journal"));
    QFile::remove(part);
}

// The mark of an upgrade not yet told, beside the database.
QString untoldUpgradeMark(const QString& file)
{
    return file + QStringLiteral(".upgraded");
}

// The file itself, whatever its name: its disk, its inode and when it was made. A file put in its
// place (a backup restored, a new database made after the old one was moved out) is another.
QByteArray fileIdentity(const QString& file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) return {};
    const QDateTime made = QFileInfo(file).birthTime();
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':' +
           QByteArray::number(made.isValid() ? made.toMSecsSinceEpoch() : 0);
}

// The token of the upgrade that last wrote the file, kept in the database header's application id
// (a field of the file's first page that nothing else of the program uses). The upgrade writes a
// token of its own, drawn at random, in its transaction, and names it in its mark: another file
// put in that one's place (a backup copied over it keeps the inode) holds another token, whatever
// its size or the version of its schema, since no other upgrade wrote the same one.
QByteArray upgradeToken()
{
    return QByteArray::number(Database::scalar(QStringLiteral("PRAGMA application_id")).toLongLong());
}

// Writes a new token into the file, inside the caller's transaction, and returns it.
QByteArray writeUpgradeToken()
{
    qint32 token = 0;
    while (token == 0) token = qint32(QRandomGenerator::system()->generate());
    // A pragma takes no bound value: the number is one the program drew, never a user's text.
    Database::exec(QStringLiteral("PRAGMA application_id = %1").arg(token));
    return upgradeToken();
}

// Writes what the system holds of `path` (a file or a folder) through to the disk; the engine's
// copy is not, and a copy that a power cut leaves empty under its final name is no copy. Throws
// DbError with the system's reason when it cannot. A folder on a file system that syncs no
// folders (it answers EINVAL) holds its names as that file system does: nothing more can be done.
void syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced && fd >= 0 && error == EINVAL && QFileInfo(path).isDir()) return;
    if (!synced)
        throw DbError(error == ENOSPC || error == EDQUOT ? DbError::DiskFull : DbError::Other,
                      QStringLiteral("%1 could not be written to the disk: %2")
                          .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

}  // namespace

SchemaUpgrade UpgradeSchema(int from, const SchemaSteps& steps)
{
    const QString file = Database::path();
    const QString shown = QDir::toNativeSeparators(file);
    const QList<SchemaObject> program = ProgramViewsAndTriggers();
    // The copy holds the file as it is, with whatever the write-ahead log still holds. It is
    // written under a name of its own and takes its dated name only once it is whole, so that a
    // copy cut short is never taken for the copy (nor opened, when its journal would empty it).
    RemoveCopiesCutShort(file, QStringLiteral("before-upgrade"));
    QString copy = DatedNameBeside(file, QStringLiteral("before-upgrade"));
    const QString part = copy + QStringLiteral(".part");
    bool made = true;  // the copy is this start's own, not one kept before
    try {
        Database::exec(QStringLiteral("VACUUM INTO ?"), {part});
        // At most one copy of a file as it is: one kept by a start cut short serves again.
        if (const QString kept = SameFileBeside(file, QStringLiteral("before-upgrade"), {}, part); !kept.isEmpty()) {
            removePart(part);
            copy = kept;
            made = false;
        } else {
            // On the disk before it takes its name, and its name on the disk before the first step
            // writes to the database.
            syncToDisk(part);
            if (!QFile::rename(part, copy))
                throw DbError(DbError::Other, QStringLiteral("%1 could not be named %2")
                                                  .arg(QDir::toNativeSeparators(part), QDir::toNativeSeparators(copy)));
            try {
                syncToDisk(QFileInfo(copy).absolutePath());
            } catch (const DbError&) {
                QFile::remove(copy);
                throw;
            }
        }
    } catch (const DbError& e) {
        removePart(part);  // whatever of the copy was written: it is no copy
        if (e.isDamagedProgramDatabase()) throw;  // told as the damaged file it is
        const QString start = QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be "
                                             "brought up to date, but ")
                                  .arg(shown);
        if (e.number() == DbError::SizeLimit || (e.number() == DbError::Other && limitBelow(QFileInfo(file).size())))
            throw DbError(DbError::NotUpgraded, start + sizeLimitAdvice(QStringLiteral("the copy of it as it is, kept before the upgrade,")),
                          true);
        if (e.number() == DbError::DiskFull)
            throw DbError(DbError::NotUpgraded,
                          start + QStringLiteral("the disk that holds it is full, so a copy of it as it is could not "
                                                 "be kept first. Nothing was changed. Make room on the disk, then start "
                                                 "the program again."),
                          true);
        throw DbError(DbError::NotUpgraded,
                      start + QStringLiteral("a copy of it as it is could not be kept first (%1). Nothing was changed. "
                                             "Make the folder writable, or make room on the disk, then start the "
                                             "program again.")
                                  .arg(e.text()),
                      true);
    }
    SchemaUpgrade done;
    done.copy = copy;
    // A step may rebuild a table, which the rows that refer to it must survive: the references
    // are checked once, at the end. Rows that referred to rows that were not there before the
    // upgrade (left by an edit outside the program, or by a rescue) stay as they are: only
    // rows the steps leave without the row they refer to refuse the upgrade.
    Database::exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    try {
        // Should this start be cut short once the upgrade is committed, the next one tells of it.
        RememberUntoldUpgrade(file, copy);
        Database::exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            const Orphans before = orphanRows();
            // Triggers first: those of a view would go with it.
            QList<SchemaObject> old;
            for (QSqlQuery q = Database::exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN "
                                                             "('view', 'trigger') ORDER BY type = 'view', rowid DESC"));
                 q.next();)
                old.push_back({q.value(0).toString(), q.value(1).toString(), {}});
            for (const SchemaObject& object : old)
                Database::exec(QStringLiteral("DROP %1 IF EXISTS %2").arg(object.type.toUpper(), quoteIdentifier(object.name)));
            Database::exec(QStringLiteral("CREATE TEMP TABLE %1 (TournamentName TEXT COLLATE NOCASE, Round INTEGER)")
                               .arg(QLatin1String(kRoundsToWorkOut)));
            for (qsizetype v = from; v < steps.size(); ++v)
                for (const QString& sql : steps.at(v)) Database::exec(sql);
            for (const SchemaObject& object : program) Database::exec(object.sql);
            // The figures the steps emptied, worked out with the schema whole.
            workOutUpgradedRounds();
            const Orphans after = orphanRows();
            Orphans added;
            for (auto it = after.begin(); it != after.end(); ++it)
                if (it.value() > before.value(it.key())) added[it.key()] = it.value() - before.value(it.key());
            if (!added.isEmpty())
                throw DbError(DbError::Other, QStringLiteral("the upgrade would leave ") + describeOrphans(added));
            const int reached = Database::scalar(QStringLiteral("PRAGMA user_version")).toInt();
            if (reached != steps.size())
                throw DbError(DbError::Other,
                              QStringLiteral("the steps recorded version %1, not %2").arg(reached).arg(steps.size()));
            // The mark names the token this upgrade writes into the file as it commits; cut short
            // before the commit, the file is of its earlier version (and without the token) and
            // the next start upgrades it afresh.
            RememberUntoldUpgrade(file, copy, writeUpgradeToken());
            Database::exec(QStringLiteral("COMMIT"));
            done.orphansKept = describeOrphans(before);
        } catch (...) {
            try {
                Database::exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            throw;
        }
    } catch (const DbError& e) {
        try {
            Database::exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (const DbError&) {
        }
        // The file is as it was, so this start's copy of it is kept no longer: a start that is
        // refused again adds none.
        if (made) QFile::remove(copy);
        ForgetUntoldUpgrade(file);
        if (e.isDamagedProgramDatabase()) throw;
        if (e.number() == DbError::SizeLimit)
            throw DbError(DbError::NotUpgraded,
                          QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be "
                                         "brought up to date, but ")
                                  .arg(shown) +
                              sizeLimitAdvice(QStringLiteral("the files the upgrade writes")),
                          true);
        // Room was all that was missing: the next start with room upgrades it.
        if (e.number() == DbError::DiskFull)
            throw DbError(DbError::NotUpgraded,
                          QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be "
                                         "brought up to date, but the disk that holds it is full. Nothing was "
                                         "changed. Make room on the disk, then start the program again.")
                              .arg(shown),
                          true);
        throw DbError(DbError::NotUpgraded,
                      QStringLiteral("The database %1 was made by an earlier version of Quillmere and could not be "
                                     "brought up to date (%2). It was left as it was. ")
                              .arg(shown, e.text()) +
                          refusedUpgradeAdvice(),
                      true);
    }
    Database::exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    return done;
}

void SetUpgradedRoundsWork(UpgradedRoundsWork work)
{
    upgradedRoundsWork() = std::move(work);
}

void RememberUntoldUpgrade(const QString& file, const QString& copy, const QByteArray& token)
{
    // Whole or not there, and on the disk before the upgrade is. It names the copy, the file it is
    // of, and the token that file holds once upgraded.
    QSaveFile mark(untoldUpgradeMark(file));
    if (mark.open(QIODevice::WriteOnly)) {
        mark.write(QFileInfo(copy).fileName().toUtf8() + '\n' + fileIdentity(file) + '\n' + token + '\n');
        mark.commit();
    }
}

QString UntoldUpgrade(const QString& file)
{
    QFile mark(untoldUpgradeMark(file));
    if (!mark.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = mark.read(4096).split('\n');
    const QString name = QString::fromUtf8(lines.value(0)).trimmed();
    const QString copy = QFileInfo(file).dir().filePath(name);
    // A mark without its copy (removed since) tells nothing, nor one of a file since put
    // elsewhere, whose place another file took (a mark an earlier build wrote names no file).
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFileInfo(copy).isFile()) return {};
    const QByteArray of = lines.value(1).trimmed();
    if (!of.isEmpty() && of != fileIdentity(file)) return {};
    // Nor one of a file whose place another took by being copied over it (a backup restored),
    // which keeps the file's inode: the file does not hold the token the upgrade wrote. A mark
    // without a token is of an upgrade that never committed, so an up-to-date file in its place
    // is another's.
    const QByteArray token = lines.value(2).trimmed();
    if (token.isEmpty() || token != upgradeToken()) return {};
    return copy;
}

void ForgetUntoldUpgrade(const QString& file)
{
    QFile::remove(untoldUpgradeMark(file));
}

}  // namespace quillmere
