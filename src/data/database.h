#pragma once
// The program's one database connection, the error type of the data layer,
// and a transaction guard.
#include <QSqlDatabase>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

class QThread;

namespace quillmere {

// A failure of the database engine, told apart by the numbers the program expects.
class DbError : public std::runtime_error {
public:
    enum Number {
        Other = 0,
        UpdateWithoutEdit = 3020,
        NoCurrentRecord = 3021,
        DuplicateKey = 3022,
        ReadOnly = 3027,
        InvalidPath = 3044,
        InUse = 3045,
        NotADatabase = 3049,
        NotProgramDatabase = 3078,  // a database, but not the program's: its settings table is missing
        NewerDatabase = 3343,       // made by a newer version of the program
        OpenInAnotherCopy = 3734,   // another copy of the program works on it
        RelatedRecords = 3200,
        TypeMismatch = 3421,  // a value that is no number for a number field
        ItemNotFound = 3265,
        DiskFull = 3183,
        CannotLock = 3050,          // the file system of the database's folder cannot lock files
        NotUpgraded = 3051,         // made by an earlier version, and could not be brought up to date
        SizeLimit = 3052,           // a write past the limit on the size of files (ulimit -f)
    };

    DbError(int number, const QString& text, bool aboutTheFile = false);

    int number() const { return number_; }
    QString text() const { return text_; }

    // True when the text is a whole sentence about the database file itself (in use by another
    // program, read-only, disk full, damaged) that a user can act on, rather than an engine failure.
    bool isAboutTheFile() const
    {
        return aboutTheFile_ || number_ == InUse || number_ == ReadOnly || number_ == DiskFull || number_ == SizeLimit;
    }

    // True when the program's own database file is damaged or not a database (3049), as the
    // engine found while reading it; a file the program only imports from is never this.
    bool isDamagedProgramDatabase() const { return damagedProgramDatabase_; }

    // Classifies an engine failure by SQLite's extended result code. A file in use by another
    // program, a read-only file, a full disk and a damaged file become sentences naming the
    // open database.
    static DbError fromSql(const QSqlError& error);

private:
    int number_;
    QString text_;
    bool aboutTheFile_ = false;
    bool damagedProgramDatabase_ = false;
    friend DbError damagedFile(const QString& file);
};

// What a start is told when another copy of the program works on the database `file`.
DbError OpenInAnotherCopyError(const QString& file);
// The lock file of the database `file` (beside the file a link leads to), held until the last
// copy of what is returned goes, by a start that makes that file: no other copy of the program
// opens it, and ./run moves no database into its place, until it is whole. Throws what
// Database::open throws when the lock cannot be taken (3734 when another process holds it: a copy
// of the program working on the file, or ./run moving a database there).
std::shared_ptr<void> LockDatabaseToMake(const QString& file);

// Saves that the write-ahead log beside the database held as the start found it (left by a copy of
// the program that ended without closing the database) and that the engine could not read, the log
// being damaged: the start's copy of the log as it found it is kept.
struct UnreadSaves {
    int unread = 0;     // saves past those the engine read; 0 when it read every save
    int held = 0;       // every save the log held
    QString copy;       // the copy of the log, beside the database
    QDateTime written;  // when the log was last written to
};

class Database {
public:
    // Opens the program's shared connection on an existing file; never creates one, and never
    // writes to a file that does not start as a database does (an empty file included).
    // One copy of the program works on a database at a time, whatever name (a link) it is reached
    // by: while the connection is open, this process holds a lock on the database file itself and
    // on a lock file beside it ("pelvor4.mdb.lock", beside the file a link leads to), which names
    // this process; the lock of a process that is gone is taken over.
    // A database of an earlier version of the schema is brought up to date (UpgradeSchema, with
    // the program's steps unless others are given); one of a newer version is left as it is.
    // Throws DbError: 3044 when the file cannot be opened, 3049 when it is not a database,
    // 3078 when it is a database but not the program's (an empty one, or another program's),
    // 3027 when it may not be written, 3045 when another program holds it locked, 3734 when
    // another copy of this program works on it, 3050 when its folder's file system cannot lock
    // files, 3051 when it is of an earlier version and could not be brought up to date, 3343 when
    // a newer version of the program made it.
    static void open(const QString& path);
    static void open(const QString& path, const QList<QStringList>& schemaSteps);
    // The copy of the file that the last open kept before it brought the database up to date,
    // or empty when it found the database up to date (and no upgrade untold, below).
    static QString keptCopy();
    // True when that copy was kept by an earlier start that brought the database up to date and
    // was cut short before it told the user (keptCopy() names it until upgradeTold()).
    static bool keptCopyByEarlierStart();
    // The user has been told of the upgrade and its copy: no later start tells it again.
    static void upgradeTold();
    // The rows that last open's upgrade found referring to rows that were not there, and kept as
    // they were ("2 cards whose golfer is not there"); empty
    // when there were none or no upgrade was made.
    static QString orphansKept();
    // What the last open found of saves in the write-ahead log that the engine could not read.
    // Before the engine first reads the database, a copy of a log that lies beside it is kept
    // (whole and on the disk before it takes its name); once the engine has read the database, the
    // copy goes when it took in every save the log holds, or is kept when the log is damaged past
    // some. Open throws 3183 when that copy cannot be made for a full disk.
    static UnreadSaves unreadSaves();
    // Called once when a statement finds the file locked by another program and starts to wait
    // for it (up to five seconds); the windows show the hourglass while it waits.
    static void setBusyHook(std::function<void()> hook);
    // The connection opened on this thread is used from now on by `thread` alone (the program's
    // start opens the database on another core while it builds the main window). Nothing when
    // no connection is open.
    static void handTo(QThread* thread);
    static void close();
    static bool isOpen();
    // For tests: the locks open() takes fail from now on as the system's would with `error` (an
    // errno value; ENOLCK as on a file system that cannot lock files); 0 locks for real again.
    static void failLocksWith(int error);
    static QString path();
    // The open connection; throws DbError when none is open.
    static QSqlDatabase connection();

    // Prepares and runs one statement with bound values; throws DbError on failure.
    static QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant when no row comes back.
    static QVariant scalar(const QString& sql, const QVariantList& values = {});

    // A statement prepared once and kept while the connection stays open, for operations
    // that run the same SQL many times: bind, exec, read, and finish() before its next use.
    // The cache keeps a bounded number of statements: once it is full, preparing another drops
    // those no guard holds. So the reference is for use at once, before anything else is
    // prepared; to hold a statement across other work, hold a CachedStatement.
    // Throws DbError when the SQL cannot be prepared.
    static QSqlQuery& prepared(const QString& sql);
    // Binds the values to that kept statement and runs it; throws DbError on failure.
    static QSqlQuery& execPrepared(const QString& sql, const QVariantList& values = {});
};

// Binds values to a prepared statement in order as the statement cache does: a value equal to
// the one already bound at its place (same type, same value) is left as it is.
void BindChangedValues(QSqlQuery& query, const QVariantList& values);

// A statement from the connection's statement cache, held while it is used: binds and
// runs it, and always finishes it when the guard goes (also when a failure is thrown),
// so the next use of the same SQL starts clean. The guard shares the statement with the
// cache: it stays valid while held, whatever else is prepared or closed meanwhile, and a
// guard on SQL that a guard further out still holds gets a statement of its own.
// Cached statements are read forwards only (next(), never back), and a value bound again at
// the place where the same value already is bound is left as it is.
class CachedStatement {
public:
    explicit CachedStatement(const QString& sql);
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    // Binds the values and runs the statement; throws DbError on failure.
    QSqlQuery& exec(const QVariantList& values = {});
    QSqlQuery& query() { return *query_; }
    bool next() { return query_->next(); }
    QVariant value(int column) const { return query_->value(column); }

private:
    std::shared_ptr<QSqlQuery> query_;
};

// Writes of several rows as one unit. Nested guards become savepoints, so a failed
// statement can be undone alone while the surrounding work goes on.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    int depth_ = 0;
    bool done_ = false;
};

// The failure of a read that found no row (3021, "No current record.").
DbError NoCurrentRecordError();
// A value that must not be empty; an empty one fails with "Invalid use of Null (field).".
QVariant RequiredValue(const QVariant& value, const char* field);

// Quotes an identifier for SQL text (names of tables and fields, never values).
QString quoteIdentifier(const QString& name);

// Gives the file `from` the name `to` when nothing has that name, a link that leads nowhere
// included: never over a file that is there, and never by a copy. The system's reason when not.
QString RenameWithoutReplacing(const QString& from, const QString& to);

// A name beside `file` that no file has yet, for a copy of it or of one of its own files: its
// base name, "-<tag>-<date and time of when>" (with "-2", "-3" and so on while that is taken),
// its suffix and `after` ("pelvor4-before-upgrade-20260614-093000.mdb").
QString DatedNameBeside(const QString& file, const QString& tag, const QString& after = {},
                        const QDateTime& when = QDateTime::currentDateTime());

// Removes what a start cut short left of a copy beside `file` named as DatedNameBeside names them
// for `tag` and `after`: the copy still under its ".part" name (and the engine's journal of it),
// which is not a copy of anything.
void RemoveCopiesCutShort(const QString& file, const QString& tag, const QString& after = {});

// A file beside `file` named as DatedNameBeside names them for `tag` and `after` that holds the
// same bytes as `other` (a copy that a start cut short made already); empty when there is none.
QString SameFileBeside(const QString& file, const QString& tag, const QString& after, const QString& other);

}  // namespace quillmere
