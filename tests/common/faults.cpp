/*
 * Makes the program's SQLite writes fail on purpose and checks what a failed write leaves behind.
 * WriteFault adds a SQL function and TEMP BEFORE triggers for insert, update and delete on each
 * table of the main schema, so every row write calls countWrite, which fails the write whose count
 * equals failAt. CheckEveryWriteFault runs an operation once per n, compares DumpDatabase
 * snapshots from before and after, and stops at the first run where the fault does not fire.
 * FileSizeLimit, InChildProcess and OnOwnFileSystem cause other failures: a file-size cap, and a
 * private tmpfs in a forked child that is either read-only or full. g_fault and g_triggers are
 * shared by every WriteFault, so constructing a new one resets the previous count.
 */
#include "faults.h"

#include "data/database.h"
#include "shell/tournamentcontext.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/resource.h>

namespace quillmere::test {

namespace {

// failAt is the 1-based write to fail, and 0 disables failing. count keeps rising after the fault
// fires.
struct FaultState {
    int failAt = 0;
    int count = 0;
    bool fired = false;
    WriteFault::Kind kind = WriteFault::Abort;
};
FaultState g_fault;
QStringList g_triggers;

const char* const kFunction = "quillmere_write_fault";

// Each call is one row write reaching a trigger. With failAt 3, the first two calls return NULL
// and the trigger lets the write pass. The third call sets an error, which aborts the statement.
// Abort keeps the error code that sqlite3_result_error gives, while DiskFull and Damaged replace
// it after the message is set.
void countWrite(sqlite3_context* context, int, sqlite3_value**)
{
    if (++g_fault.count == g_fault.failAt) {
        g_fault.fired = true;
        sqlite3_result_error(context, kInjectedFault, -1);
        if (g_fault.kind == WriteFault::DiskFull) sqlite3_result_error_code(context, SQLITE_FULL);
        if (g_fault.kind == WriteFault::Damaged) sqlite3_result_error_code(context, SQLITE_CORRUPT);
        return;
    }
    sqlite3_result_null(context);
}

// Qt's SQLite driver wraps its handle as a QVariant holding sqlite3*. Any other driver gives
// nullptr.
sqlite3* engine()
{
    const QVariant handle = Database::connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The type name is prefixed so that int 1 and text "1" dump differently, and NULL stays distinct
// from an empty string.
QString valueText(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("NULL");
    return QStringLiteral("%1:%2").arg(QLatin1String(v.typeName()), v.toString());
}

}  // namespace

// Only the soft limit changes, and the hard limit is kept. SIGXFSZ is ignored so that a write past
// the cap fails with an error instead of the signal ending the process.
FileSizeLimit::FileSizeLimit(long long bytes)
{
    rlimit r{};
    if (getrlimit(RLIMIT_FSIZE, &r) != 0) qFatal("the file-size limit cannot be read");
    previous_[0] = r.rlim_cur;
    previous_[1] = r.rlim_max;
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    r.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) qFatal("the file-size limit cannot be set");
}

// Restores both limits and the handler saved by the constructor.
FileSizeLimit::~FileSizeLimit()
{
    rlimit r{};
    r.rlim_cur = static_cast<rlim_t>(previous_[0]);
    r.rlim_max = static_cast<rlim_t>(previous_[1]);
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, previousHandler_);
}

WriteFault::WriteFault(int failAt, Kind kind)
{
    // Starts count at zero and clears fired for this fault.
    g_fault = FaultState{failAt, 0, false, kind};
    sqlite3* db = engine();
    if (!db) qFatal("the test connection is not the engine's");
    sqlite3_create_function_v2(db, kFunction, 0, SQLITE_UTF8, nullptr, countWrite, nullptr, nullptr, nullptr);
    // NOT LIKE 'sqlite%' leaves out the engine's own tables such as sqlite_sequence.
    QSqlQuery tables = Database::exec(
        QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList names;
    while (tables.next()) names << tables.value(0).toString();
    // Releases the reading statement before the schema is changed below.
    tables.finish();
    g_triggers.clear();
    int serial = 0;
    for (const QString& table : names) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            const QString trigger = QStringLiteral("quillmere_fault_%1").arg(++serial);
            // TEMP triggers live in the connection's temp schema, so the file's schema and
            // DumpDatabase of main.sqlite_master stay unchanged.
            Database::exec(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.%3 BEGIN SELECT %4(); END")
                               .arg(quoteIdentifier(trigger), QLatin1String(event), quoteIdentifier(table),
                                    QLatin1String(kFunction)));
            g_triggers << trigger;
        }
    }
}

WriteFault::~WriteFault()
{
    // When the connection is closed its temp triggers are already gone.
    if (!Database::isOpen()) return;
    try {
        for (const QString& trigger : std::as_const(g_triggers))
            Database::exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.") + quoteIdentifier(trigger));
    } catch (const DbError& e) {
        // A failed drop is only warned about because a destructor must not throw.
        qWarning("the fault triggers could not be dropped: %s", qPrintable(e.text()));
    }
    g_triggers.clear();
    // Later writes pass again. count and fired keep their last values.
    g_fault.failAt = 0;
}

int WriteFault::writes() const
{
    return g_fault.count;
}

bool WriteFault::fired() const
{
    return g_fault.fired;
}

// Returns the DbError's text, or empty when the rule finished. Other exceptions pass through.
QString FailureOf(const std::function<void()>& rule)
{
    try {
        rule();
    } catch (const DbError& e) {
        return e.text();
    }
    return {};
}

// Lists the schema lines first, then each table's rows ordered by every column position, so the
// text does not depend on storage order. Equal dumps mean equal schema and contents.
QString DumpDatabase()
{
    QStringList lines;
    QSqlQuery schema = Database::exec(
        QStringLiteral("SELECT type, name, sql FROM main.sqlite_master ORDER BY type, name"));
    QStringList tables;
    while (schema.next()) {
        lines << QStringLiteral("%1 %2: %3").arg(schema.value(0).toString(), schema.value(1).toString(),
                                                schema.value(2).toString());
        if (schema.value(0).toString() == QLatin1String("table")) tables << schema.value(1).toString();
    }
    schema.finish();
    for (const QString& table : std::as_const(tables)) {
        const QString from = QStringLiteral("SELECT * FROM main.") + quoteIdentifier(table);
        // The LIMIT 0 query only reads the column count.
        const int columns = Database::exec(from + QStringLiteral(" LIMIT 0")).record().count();
        QStringList order;
        for (int c = 1; c <= columns; ++c) order << QString::number(c);
        QSqlQuery rows = Database::exec(from + QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(',')));
        while (rows.next()) {
            QStringList values;
            for (int c = 0; c < columns; ++c) values << valueText(rows.value(c));
            lines << table + QStringLiteral(" | ") + values.join(QStringLiteral(" | "));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// A line missing on one side compares as empty through value(i). Returns empty when the texts
// match.
QString FirstDifference(const QString& before, const QString& after)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        if (x != y) return QStringLiteral("before: [%1] after: [%2]").arg(x, y);
    }
    return {};
}

// Gives "member: a / b" for each differing member, joined by "; ", or empty when the contexts
// agree.
QString ContextDifference(const TournamentContext& a, const TournamentContext& b)
{
    QStringList differences;
    auto compare = [&](const char* member, const QVariant& x, const QVariant& y) {
        if (x != y)
            differences << QStringLiteral("%1: %2 / %3").arg(QLatin1String(member), x.toString(), y.toString());
    };
    compare("CurrentTournament", a.CurrentTournament, b.CurrentTournament);
    compare("CurrentCourse", a.CurrentCourse, b.CurrentCourse);
    compare("CurrentRound", a.CurrentRound, b.CurrentRound);
    compare("NumOfRounds", a.NumOfRounds, b.NumOfRounds);
    compare("TypeOfFlights", a.TypeOfFlights, b.TypeOfFlights);
    compare("GolfersPerTeam", a.GolfersPerTeam, b.GolfersPerTeam);
    compare("GolfersPerGroup", a.GolfersPerGroup, b.GolfersPerGroup);
    compare("SlopeMethod", a.SlopeMethod, b.SlopeMethod);
    compare("AdjustHDCP", a.AdjustHDCP, b.AdjustHDCP);
    compare("Scramble", a.Scramble, b.Scramble);
    compare("TeamScoringMethod", a.TeamScoringMethod, b.TeamScoringMethod);
    compare("StablefordScoring", a.StablefordScoring, b.StablefordScoring);
    compare("TieBreakMethod", a.TieBreakMethod, b.TieBreakMethod);
    compare("FlightNumber", a.FlightNumber, b.FlightNumber);
    compare("NumOfFlights", a.NumOfFlights, b.NumOfFlights);
    compare("ScorecardFilePath", a.ScorecardFilePath, b.ScorecardFilePath);
    return differences.join(QStringLiteral("; "));
}

// Fails the nth write for n = 1, 2, … until a run ends without the fault firing, and returns the
// write count. For an operation making 3 writes, n = 1..3 fire and n = 4 does not, so it returns
// 3. On the first broken rule it returns that n.
int CheckEveryWriteFault(const std::function<QString()>& operation, const std::function<QString()>& check,
                         WriteFault::Kind kind)
{
    constexpr int kMostWrites = 20000;
    for (int n = 1; n <= kMostWrites; ++n) {
        // Runs that fired left the file unchanged, so this snapshot only moves after the final
        // run.
        const QString before = DumpDatabase();
        QString told;
        bool fired = false;
        {
            WriteFault fault(n, kind);
            told = operation();
            fired = fault.fired();
        }
        const QString after = DumpDatabase();
        // The operation made fewer than n writes. It must report nothing and must have changed the
        // database.
        if (!fired) {
            if (!told.isEmpty()) {
                QTest::qFail(qPrintable(QStringLiteral("the run without a fault reported: ") + told), __FILE__, __LINE__);
            } else if (after == before) {
                QTest::qFail("the run without a fault wrote nothing", __FILE__, __LINE__);
            }
            return n - 1;
        }
        // A failed write must leave no partial change.
        if (after != before) {
            QTest::qFail(qPrintable(QStringLiteral("write %1 failed and the database changed: %2")
                                        .arg(n)
                                        .arg(FirstDifference(before, after))),
                         __FILE__, __LINE__);
            return n;
        }
        // A failed write must be reported through the operation's returned text.
        if (told.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("write %1 failed and nobody was told").arg(n)), __FILE__, __LINE__);
            return n;
        }
        if (check) {
            const QString wrong = check();
            if (!wrong.isEmpty()) {
                QTest::qFail(qPrintable(QStringLiteral("write %1 failed: %2").arg(n).arg(wrong)), __FILE__, __LINE__);
                return n;
            }
        }
    }
    // Reached only when 20000 writes all fired.
    QTest::qFail("the operation never ran to its end", __FILE__, __LINE__);
    return kMostWrites;
}

// Runs `run` in a child process (which ends with it) and returns the text it gives.
QString InChildProcess(const std::function<QByteArray()>& run)
{
    // The parent reads to end of file, which comes once the child exits and its write end closes.
    // If fork fails, the parent closes its write end, reads nothing and returns empty.
    int told[2];
    if (pipe(told) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(told[0]);
        const QByteArray text = run();
        // _exit skips destructors and exit handlers inherited from the parent. A short write ends
        // the child with status 1.
        if (write(told[1], text.constData(), size_t(text.size())) != text.size()) _exit(1);
        _exit(0);
    }
    close(told[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = read(told[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(told[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return QString::fromUtf8(text);
}

// Runs `start` in a child process in which `folder` is a small file system of its own: read-only
// when asked, else filled once `before` has put its files there, to its last byte or to `room`
// bytes short of it. Returns the text `start` gives, or "skip" when this system gives a process
// no file system of its own.
QString OnOwnFileSystem(const QString& folder, bool readOnly, const std::function<void()>& before,
                        const std::function<QString()>& start, qint64 room)
{
    // The ids are read before unshare, because the maps below must name the outer user and group.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    return InChildProcess([&]() -> QByteArray {
        const auto writeProc = [](const char* file, const QByteArray& text) {
            QFile f(QString::fromLatin1(file));
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        // A new user namespace grants mount rights in the new mount namespace without root.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "skip";
        // Denying setgroups is required before an unprivileged process may write gid_map.
        writeProc("/proc/self/setgroups", "deny");
        if (!writeProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !writeProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return "skip";
        const QByteArray where = QFile::encodeName(folder);
        // Private propagation keeps the 1 MiB tmpfs out of the parent's mounts.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", where.constData(), "tmpfs", 0, "size=1m") != 0)
            return "skip";
        // Runs while the folder is still writable.
        before();
        if (readOnly) {
            if (mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return "skip";
        } else {
            QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
            if (!filler.open(QIODevice::WriteOnly)) return "skip";
            const QByteArray block(4096, '\0');
            // Writes 4096-byte blocks until a write or flush fails, which means the file system is
            // full.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            // Shrinks the filler to free `room` bytes. A 163840-byte filler with room 8192 becomes
            // 155648 bytes, and std::max keeps the length from going below 0.
            if (room > 0 && ::truncate(QFile::encodeName(filler.fileName()).constData(),
                                       std::max<qint64>(0, QFileInfo(filler.fileName()).size() - room)) != 0)
                return "skip";
        }
        // Its text reaches the parent through InChildProcess's pipe.
        return start().toUtf8();
    });
}

}  // namespace quillmere::test
