#pragma once
// Fault injection for the writes of the open database: temporary triggers on every table
// count each row inserted, updated or deleted and make one chosen write fail, as a full disk
// or a refused statement would; and a dump of the whole database to compare before and after.
#include <QString>
#include <functional>

namespace quillmere {
struct TournamentContext;
}

namespace quillmere::test {

// The text of a failure made by WriteFault.
inline const char* const kInjectedFault = "injected fault";

class WriteFault {
public:
    // Abort: the statement fails and is undone alone (the transaction stays open).
    // DiskFull: the engine reports a full disk, which rolls back the whole transaction.
    // Damaged: the engine reports the file damaged, as when the write reaches a damaged page.
    enum Kind { Abort, DiskFull, Damaged };
    // Fails the failAt-th write (1 the first) from now on; 0 only counts.
    explicit WriteFault(int failAt, Kind kind = Abort);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    int writes() const;   // the writes counted so far, the failed one included
    bool fired() const;   // the chosen write was reached
};

// While it lives, the process may write no file past `bytes` (a write there fails as on a full
// disk, "File too large", instead of ending the process); the limit and the signal's handling are
// put back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long previous_[2];
    void (*previousHandler_)(int);
};

// What a rule's failure tells (the text of the DbError it throws); empty when it succeeds.
QString FailureOf(const std::function<void()>& rule);

// Every table's schema and rows (in the order of their columns' values) as text.
QString DumpDatabase();
// The first line where two dumps differ, for a failure's message; empty when equal.
QString FirstDifference(const QString& before, const QString& after);
// The members of two contexts that differ, as "Member: a / b"; empty when they agree.
QString ContextDifference(const TournamentContext& a, const TournamentContext& b);

// Runs `operation` again and again with its 1st, 2nd, 3rd ... write failing, until a run
// reaches no fault. `operation` returns what the user was told (a box's text, or the
// failure a rule threw), empty when it reported no failure. After every failed run the
// database must be exactly as before and the failure told; `check` (optional) returns a
// text naming what else is wrong (the in-memory state not matching the database). The last
// run must succeed and write something. Fails the current test otherwise; returns the
// number of writes of the successful run.
int CheckEveryWriteFault(const std::function<QString()>& operation, const std::function<QString()>& check = {},
                         WriteFault::Kind kind = WriteFault::Abort);

// Runs `run` in a child process (which ends with it) and returns the text it gives.
QString InChildProcess(const std::function<QByteArray()>& run);

// Runs `start` in a child process in which `folder` is a small file system of its own: read-only
// when asked, else filled once `before` has put its files there, to its last byte or to `room`
// bytes short of it. Returns the text `start` gives, or "skip" when this system gives a process
// no file system of its own.
QString OnOwnFileSystem(const QString& folder, bool readOnly, const std::function<void()>& before,
                        const std::function<QString()>& start, qint64 room = 0);

}  // namespace quillmere::test
