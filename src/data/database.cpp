#include "database.h"

#include "schemaversion.h"
#include "writeaheadlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QSqlDriver>
#include <QUrl>

#include <array>
#include <bit>
#include <deque>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillmere {

namespace {

const char* const kConnectionName = "quillmere";
QString g_path;
QString g_keptCopy;
bool g_keptCopyByEarlierStart = false;
QString g_orphansKept;
// The open file is to be left as it is when the connection closes: the start refused it, or a
// read found it damaged. Its write-ahead log is then not folded into it (see Database::close).
bool g_leaveFileAsItIs = false;
// Whether the engine's log and its index lay beside the file before the connection opened.
bool g_logWasThere = false;
bool g_indexWasThere = false;
// The copy of the log the open found beside the file, made before the engine read it, while the
// open has not yet seen whether the engine read every save it holds; and what it found.
QString g_logCopy;
UnreadSaves g_unreadSaves;
// An error the locks below fail with in place of the system's own, for tests (0: none).
int g_lockFailure = 0;

// A lock call of the system, or the failure a test asked for.
int lockCall(int result)
{
    if (g_lockFailure == 0) return result;
    errno = g_lockFailure;
    return -1;
}

// The system's answers of a file system that cannot lock files (a network folder without a lock
// service, say), as opposed to a lock that another holds.
bool cannotLockOnThisFileSystem(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// The byte of the database file whose lock marks the copy that owns it: one the engine never
// locks (its locks lie from 1 GiB on, over some hundred bytes).
constexpr off_t kOwnerByte = off_t(0x40000000) + 4096;

// The lock that keeps other copies of the program off the open database, held in two places for
// as long as this process keeps them open, and let go of by the system when the process ends in
// any way: a lock left by a copy that was killed (or by a computer that stopped) is simply taken;
// age alone never makes a lock another's to take, as a copy may run for days.
// - The lock file beside the database's own file (by its path with every link followed), a file
//   a person can see, which names the process, the program and the computer. Nothing in it is
//   needed to tell whether it is held, so it is not written through to the disk (which on a busy
//   disk took the start tens of milliseconds). A lock file another user's copy left (not ours to
//   write) is locked through a read-only open.
// - The database file itself, which every name of it reaches (a hard link in another folder
//   included): a lock of its open file description on a byte the engine never locks. The file
//   stays open here until the connection has closed, since closing a file lets go of the
//   engine's own locks on it.
class LockFile {
public:
    enum Result { Held, HeldByAnother, CannotMake, CannotLock };

    LockFile(QString path, QString database) : path_(std::move(path)), database_(std::move(database)) {}
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile()
    {
        if (databaseFd_ >= 0) ::close(databaseFd_);
        if (fd_ < 0) return;
        // Removed while still held, so that no other copy can lock the file on its way out.
        QFile::remove(path_);
        ::close(fd_);
    }

    // The system's reason when the result is CannotMake.
    int error() const { return error_; }

    Result take()
    {
        const Result file = takeLockFile();
        if (file != Held) return file;
        return takeDatabaseFile();
    }

    // The lock file alone, for a database about to be made, of which there is no file to lock yet.
    Result takeLockFileAlone() { return takeLockFile(); }

private:
    Result failed(int error)
    {
        error_ = error;
        if (error == EWOULDBLOCK || error == EAGAIN || error == EACCES) return HeldByAnother;
        return cannotLockOnThisFileSystem(error) ? CannotLock : CannotMake;
    }

    Result takeLockFile()
    {
        const QByteArray name = QFile::encodeName(path_);
        // A copy letting go removes the file before it closes it: a lock taken on a file just
        // removed is no lock, and is taken again on the file now at the path.
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Made here, or there already: only a file made here is removed when it cannot be locked.
            int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            const bool made = fd >= 0;
            if (fd < 0 && errno == EEXIST) fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
            if (fd < 0 && (errno == EACCES || errno == EPERM)) {
                const int refused = errno;
                fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 && errno == ENOENT) errno = refused;  // none there, and none can be made
            }
            if (fd < 0) {
                error_ = errno;
                return CannotMake;
            }
            if (lockCall(::flock(fd, LOCK_EX | LOCK_NB)) != 0) {
                const int error = errno;
                // A file system that cannot lock keeps no empty lock file of a start it refused.
                if (made && error != EWOULDBLOCK) removeIfStill(fd);
                ::close(fd);
                return error == EWOULDBLOCK ? HeldByAnother : failed(error);
            }
            struct stat held {}, atPath {};
            if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &atPath) == 0 && held.st_dev == atPath.st_dev &&
                held.st_ino == atPath.st_ino) {
                fd_ = fd;
                // For a person who finds the file: the process, the program and the computer. The
                // lock is held whether or not they could be written.
                const QString program =
                    QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : QString();
                const QByteArray names = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                         program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
                [[maybe_unused]] const bool named =
                    ::ftruncate(fd, 0) == 0 && ::write(fd, names.constData(), size_t(names.size())) == names.size();
                return Held;
            }
            ::close(fd);
        }
        error_ = EAGAIN;
        return CannotMake;
    }

    // Removes the lock file when the file at its path is still the one open as `fd`.
    void removeIfStill(int fd) const
    {
        const QByteArray name = QFile::encodeName(path_);
        struct stat open {}, atPath {};
        if (::fstat(fd, &open) == 0 && ::stat(name.constData(), &atPath) == 0 && open.st_dev == atPath.st_dev &&
            open.st_ino == atPath.st_ino)
            ::unlink(name.constData());
    }

    Result takeDatabaseFile()
    {
        const int fd = ::open(QFile::encodeName(database_).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return CannotMake;
        }
        struct flock owner {};
        owner.l_type = F_WRLCK;
        owner.l_whence = SEEK_SET;
        owner.l_start = kOwnerByte;
        owner.l_len = 1;
        if (lockCall(::fcntl(fd, F_OFD_SETLK, &owner)) != 0) {
            const Result result = failed(errno);
            ::close(fd);
            return result;
        }
        databaseFd_ = fd;
        return Held;
    }

    QString path_;
    QString database_;
    int fd_ = -1;
    int databaseFd_ = -1;
    int error_ = 0;
};
std::unique_ptr<LockFile> g_lock;
int g_savepointDepth = 0;

// How long a statement waits for a file another program holds locked.
constexpr int kBusyWaitMs = 5000;

std::function<void()>& busyHook()
{
    static std::function<void()> hook;
    return hook;
}

// The engine asks, each time it finds the file locked, whether to wait on; the first time of a
// statement tells the windows, which show the hourglass.
int waitForLock(void*, int count)
{
    static QElapsedTimer waited;
    if (count == 0) {
        waited.start();
        if (busyHook()) busyHook()();
    }
    if (waited.elapsed() >= kBusyWaitMs) return 0;
    sqlite3_sleep(20);
    return 1;
}

// The engine's handle of an open connection, or null.
sqlite3* engineOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

void waitForLocks(const QSqlDatabase& db)
{
    if (sqlite3* engine = engineOf(db)) sqlite3_busy_handler(engine, waitForLock, nullptr);
}

// The sentences for failures that come from the file rather than the program.
QString fileSentence(int number)
{
    const QString file = g_path.isEmpty() ? QStringLiteral("file") : QDir::toNativeSeparators(g_path);
    switch (number) {
    case DbError::InUse:
        return QStringLiteral("The database %1 is in use by another program, which holds it locked. Close that "
                              "program or wait until it is done, then try again. Nothing was written.")
            .arg(file);
    case DbError::ReadOnly:
        return QStringLiteral("The database %1 is read-only. Make the file and its folder writable (or copy them to a "
                              "folder you may write to), then start the program again. Nothing was written.")
            .arg(file);
    case DbError::SizeLimit:
        return QStringLiteral("The database %1 cannot be written: the shell that started the program limits the size "
                              "of the files it may write (ulimit -f), and the database's files would grow past it. "
                              "Raise the limit (ulimit -f unlimited), or start the program from a shell without it, "
                              "then try again. Nothing was written.")
            .arg(file);
    default:
        return QStringLiteral("The disk that holds the database %1 is full. Make room on it, then try again. "
                              "Nothing was written.")
            .arg(file);
    }
}

// True when the disk that holds `file` has no room left for the engine's files beside it (the
// write-ahead log and its index, which the engine reports as a failed write, not as a full disk).
bool diskFullBeside(const QString& file)
{
    if (file.isEmpty()) return false;
    constexpr qint64 kLeastRoom = 1 << 20;
    const QStorageInfo disk(QFileInfo(file).absolutePath());
    return disk.isValid() && disk.bytesAvailable() < kLeastRoom;
}

// A file the engine cannot read (not a database, or damaged): a sentence in the program's words
// naming the file, that other text can follow. The engine's own words ("database disk image is
// malformed") tell a user nothing they can act on and stay out of it.
// The lock file of the database `file`: beside the file a link leads to, or beside `file` where
// there is none yet.
QString lockFileOf(const QString& file)
{
    const QString real = QFileInfo(file).canonicalFilePath();
    return (real.isEmpty() ? file : real) + QStringLiteral(".lock");
}

// Why the lock of the database `file` could not be taken, as a start tells it.
DbError lockRefused(LockFile::Result locked, const LockFile& lock, const QString& file, const QString& lockName)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (locked == LockFile::HeldByAnother) return OpenInAnotherCopyError(file);
    if (locked == LockFile::CannotLock)
        return DbError(DbError::CannotLock,
                       QStringLiteral("The database %1 cannot be opened: the file system of its folder cannot lock "
                                      "files, so the program cannot make sure that no other copy of it works on the "
                                      "database at the same time. Keep the database on a disk of this computer (in "
                                      "the data folder, or beside the program in a copy of the program's folder), "
                                      "then start the program again. Nothing was written.")
                           .arg(shown),
                       true);
    return DbError(DbError::ReadOnly,
                   QStringLiteral("The database %1 cannot be opened: its lock file %2 cannot be made (%3). Make the "
                                  "folder writable, then start the program again. Nothing was written.")
                       .arg(shown, QDir::toNativeSeparators(lockName), QString::fromLocal8Bit(std::strerror(lock.error()))),
                   true);
}

// The page size the database file's header records (1 standing for 65536), or 0.
int pageSizeOf(const QString& file)
{
    QFile head(file);
    if (!head.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = head.read(18);
    if (bytes.size() < 18) return 0;
    const int size = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
    return size == 1 ? 65536 : size;
}

// The system's reason for errno `error`.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes `bytes` to a file of its own made beside `name` and gives it that name once it is whole
// and on the disk, never over a file that is there; a write cut short leaves nothing of itself.
// The errno value of the failure, 0 when the file was written.
int writeWholeAs(const QString& name, const QByteArray& bytes)
{
    const QByteArray part = QFile::encodeName(name + QStringLiteral(".part"));
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR) error = errno;
        else if (n == 0) error = EIO;  // a write that writes nothing never ends
        else if (n > 0) done += n;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        const QString refused = RenameWithoutReplacing(QFile::decodeName(part), name);
        if (!refused.isEmpty()) error = errno ? errno : EEXIST;
    }
    if (error != 0) {
        ::unlink(part.constData());
        return error;
    }
    // The new name on the disk too (a file system that syncs no folders holds it as it does).
    const int folder = ::open(QFile::encodeName(QFileInfo(name).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

// The errno value of the open connection's last failed call of the system, or 0.
int lastSystemError()
{
    if (!QSqlDatabase::contains(kConnectionName)) return 0;
    sqlite3* engine = engineOf(QSqlDatabase::database(kConnectionName, false));
    return engine ? sqlite3_system_errno(engine) : 0;
}

// Before the engine first reads the database `file`: a copy of the write-ahead log beside it,
// which holds the saves of a program that ended without closing the database. Should the log be
// damaged, the engine reads it only as far as the damage and, on its first write, writes over the
// rest. Throws DbError (a full disk, the limit on the size of files) when the copy cannot be kept.
void keepCopyOfLog(const QString& file)
{
    g_logCopy.clear();
    g_unreadSaves = {};
    const QString log = file + QStringLiteral("-wal");
    const QFileInfo info(log);
    if (!info.isFile() || info.size() == 0) return;
    QFile source(log);
    if (!source.open(QIODevice::ReadOnly))
        throw DbError(DbError::ReadOnly,
                      QStringLiteral("The database %1 cannot be opened: its write-ahead file %2 cannot be read (%3). "
                                     "Make the file readable, then start the program again. Nothing was written.")
                          .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(log), source.errorString()),
                      true);
    // What a start cut short left: a copy not yet whole is none, and a whole one of the same log
    // serves again, so that there is one copy of a log however often its start is cut short.
    RemoveCopiesCutShort(file, QStringLiteral("unread"), QStringLiteral("-wal"));
    g_unreadSaves.written = info.lastModified();
    if (const QString kept = SameFileBeside(file, QStringLiteral("unread"), QStringLiteral("-wal"), log); !kept.isEmpty()) {
        g_logCopy = kept;
        return;
    }
    const QByteArray bytes = source.readAll();
    const QString copy = DatedNameBeside(file, QStringLiteral("unread"), QStringLiteral("-wal"));
    const int error = writeWholeAs(copy, bytes);
    if (error == ENOSPC || error == EDQUOT) throw DbError(DbError::DiskFull, fileSentence(DbError::DiskFull));
    if (error == EFBIG) throw DbError(DbError::SizeLimit, fileSentence(DbError::SizeLimit));
    if (error != 0)
        throw DbError(DbError::ReadOnly,
                      QStringLiteral("The database %1 cannot be opened: a copy of its write-ahead file %2, which holds "
                                     "the last saves of a program that ended without closing it, could not be kept "
                                     "first (%3). Make the folder writable, then start the program again. Nothing "
                                     "was written.")
                          .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(log), systemReason(error)),
                      true);
    g_logCopy = copy;
}

// A start that ends before it has seen what the engine read leaves the log beside the file as it
// found it: the copy is not needed.
void forgetLogCopy()
{
    if (!g_logCopy.isEmpty()) QFile::remove(g_logCopy);
    g_logCopy.clear();
}

// Once the engine has read the database: the saves of the log that it did not take in. The copy
// goes where it took every save, and is kept where it did not.
void checkLogRead(const QString& file)
{
    if (g_logCopy.isEmpty()) return;
    QFile copy(g_logCopy);
    const QList<quint32> commits =
        copy.open(QIODevice::ReadOnly) ? CommitsOfLog(copy.readAll(), pageSizeOf(file)) : QList<quint32>();
    copy.close();
    const qint64 taken = FramesTakenIn(file + QStringLiteral("-shm"));
    int unread = 0;
    if (taken >= 0)
        for (const quint32 end : commits) unread += end > taken ? 1 : 0;
    if (unread == 0) {
        QFile::remove(g_logCopy);
    } else {
        g_unreadSaves.unread = unread;
        g_unreadSaves.held = int(commits.size());
        g_unreadSaves.copy = g_logCopy;
    }
    g_logCopy.clear();
}

}  // namespace

DbError OpenInAnotherCopyError(const QString& file)
{
    return DbError(DbError::OpenInAnotherCopy,
                   QStringLiteral("The database %1 is open in another Quillmere window. Work on in that window, or "
                                  "close it and start the program again. Two copies of the program on one database "
                                  "would write over each other's work, so this one ends without opening it.")
                       .arg(QDir::toNativeSeparators(file)),
                   true);
}

std::shared_ptr<void> LockDatabaseToMake(const QString& file)
{
    const QString lockName = lockFileOf(file);
    auto lock = std::make_shared<LockFile>(lockName, file);
    const LockFile::Result locked = lock->takeLockFileAlone();
    if (locked != LockFile::Held) throw lockRefused(locked, *lock, file, lockName);
    return lock;
}

DbError damagedFile(const QString& file)
{
    // Whatever found it, the open file is damaged: nothing more goes into it, its log included.
    if (!g_path.isEmpty() && file == g_path) g_leaveFileAsItIs = true;
    DbError error(DbError::NotADatabase,
                  QStringLiteral("The database %1 cannot be read: the file is damaged or is not a database. ")
                      .arg(file.isEmpty() ? QStringLiteral("file") : QDir::toNativeSeparators(file)),
                  true);
    error.damagedProgramDatabase_ = true;
    return error;
}

namespace {

// The statements of Database::prepared, dropped when the connection closes. Each statement
// lives on its own, so the cache may grow and rehash while callers hold statements it gave out.
QHash<QString, std::shared_ptr<QSqlQuery>>& statements()
{
    static QHash<QString, std::shared_ptr<QSqlQuery>> cache;
    return cache;
}

// The most statements kept. The row writer's update names only the fields that changed, so a
// long session saves many different sets of fields; without a bound the cache would keep a
// statement for each, with the values it was last given, until the program ends.
constexpr qsizetype kMostKeptStatements = 256;

// The statements found last, with the text each was asked for by. A pass over many rows asks
// for the same few statements for every row, some of them long (a card's update names all its
// figures), and finding one in the cache hashes and compares the whole text; a text kept here is
// known again by where its characters lie, which this copy keeps in place and unchanged (only
// a text that owns its characters is kept). They do not hold the statements, and are forgotten
// whenever the cache lets statements go.
struct RecentStatement {
    QString sql;
    std::weak_ptr<QSqlQuery> query;
};

std::array<RecentStatement, 8>& recentStatements()
{
    static std::array<RecentStatement, 8> recent;
    return recent;
}

void forgetRecentStatements()
{
    recentStatements().fill({});
}

// Drops the statements no guard holds (a guard holds its statement on its own).
void dropUnheldStatements(QHash<QString, std::shared_ptr<QSqlQuery>>& cache)
{
    forgetRecentStatements();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it.value().use_count() == 1) it = cache.erase(it);
        else ++it;
    }
}

// Statements are read forwards only: a scrollable one would keep every row it has read (and
// make room for many more on each run), which the program never goes back to.
std::shared_ptr<QSqlQuery> prepareNew(const QString& sql)
{
    auto query = std::make_shared<QSqlQuery>(Database::connection());
    query->setForwardOnly(true);
    if (!query->prepare(sql)) throw DbError::fromSql(query->lastError());
    return query;
}

// Whether `value` would bind as `bound` binds: the same type and the same value (a null
// text and an empty one told apart, a number compared bit for bit). Other types count as
// different and are bound again.
bool sameBinding(const QVariant& bound, const QVariant& value)
{
    const int type = value.typeId();
    if (bound.typeId() != type) return false;
    const void* a = bound.constData();
    const void* b = value.constData();
    bool same = false;
    switch (type) {
    case QMetaType::UnknownType:
        return true;  // both empty
    case QMetaType::Int:
        same = *static_cast<const int*>(a) == *static_cast<const int*>(b);
        break;
    case QMetaType::LongLong:
        same = *static_cast<const qlonglong*>(a) == *static_cast<const qlonglong*>(b);
        break;
    case QMetaType::Bool:
        same = *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
        break;
    case QMetaType::Double:
        same = std::bit_cast<quint64>(*static_cast<const double*>(a)) ==
               std::bit_cast<quint64>(*static_cast<const double*>(b));
        break;
    case QMetaType::QString: {
        const QString& x = *static_cast<const QString*>(a);
        const QString& y = *static_cast<const QString*>(b);
        same = x.isNull() == y.isNull() && x == y;
        break;
    }
    default:
        return false;
    }
    // A null of a type (as read from an empty field) binds NULL whatever it holds.
    return same && bound.isNull() == value.isNull();
}

// Binds the values to the statement's parameters in order. A statement run again keeps what it
// was given last, so a parameter that gets the same value again is left as it is: Qt's binding
// by position costs more than the statement's own run for short updates, and a pass over many
// rows repeats most of its values (the tournament, the round, many a score).

std::shared_ptr<QSqlQuery> cachedStatement(const QString& sql)
{
    std::array<RecentStatement, 8>& recent = recentStatements();
    for (const RecentStatement& r : recent)
        if (r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
            if (std::shared_ptr<QSqlQuery> query = r.query.lock()) return query;
    QHash<QString, std::shared_ptr<QSqlQuery>>& cache = statements();
    auto it = cache.find(sql);
    if (it == cache.end()) {
        if (cache.size() >= kMostKeptStatements) dropUnheldStatements(cache);
        it = cache.insert(sql, prepareNew(sql));
    }
    static std::size_t next = 0;
    if (sql.data_ptr().isMutable()) recent[next++ % recent.size()] = {sql, it.value()};
    return it.value();
}

}  // namespace

void BindChangedValues(QSqlQuery& query, const QVariantList& values)
{
    const QVariantList bound = query.boundValues();
    for (int i = 0; i < values.size(); ++i)
        if (i >= bound.size() || !sameBinding(bound.at(i), values.at(i))) query.bindValue(i, values.at(i));
}

DbError::DbError(int number, const QString& text, bool aboutTheFile)
    : std::runtime_error(text.toStdString()), number_(number), text_(text), aboutTheFile_(aboutTheFile)
{
}

DbError DbError::fromSql(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    switch (code) {
    case 1555:  // primary key
    case 2067:  // unique index
        return DbError(DuplicateKey, text);
    case 787:   // foreign key
    case 1811:  // a RESTRICT action
        return DbError(RelatedRecords, text);
    case 26:    // not a database
    case 11:    // damaged
        return damagedFile(g_path);
    case 14:    // cannot open
        return DbError(InvalidPath, text);
    default:
        break;
    }
    // Some statements report only the primary code.
    switch (code & 0xff) {
    case 26:
    case 11:
        return damagedFile(g_path);
    case 14:
        return DbError(InvalidPath, text);
    case 5:   // busy
    case 6:   // locked
        return DbError(InUse, fileSentence(InUse));
    case 8:   // read-only
        return DbError(ReadOnly, fileSentence(ReadOnly));
    case 13:  // full
        return DbError(DiskFull, fileSentence(DiskFull));
    case 10:  // the disk failed a read or a write: a full disk, when the engine's files cannot grow
        if (lastSystemError() == EFBIG) return DbError(SizeLimit, fileSentence(SizeLimit));
        if (diskFullBeside(g_path)) return DbError(DiskFull, fileSentence(DiskFull));
        return DbError(Other, text);
    default:
        return DbError(Other, text);
    }
}

void Database::open(const QString& path)
{
    open(path, ProgramSchemaSteps());
}

QString Database::keptCopy()
{
    return g_keptCopy;
}

QString Database::orphansKept()
{
    return g_orphansKept;
}

UnreadSaves Database::unreadSaves()
{
    return g_unreadSaves;
}

bool Database::keptCopyByEarlierStart()
{
    return g_keptCopyByEarlierStart;
}

void Database::upgradeTold()
{
    if (!g_keptCopy.isEmpty() && !g_path.isEmpty()) ForgetUntoldUpgrade(g_path);
}

void Database::open(const QString& path, const QList<QStringList>& schemaSteps)
{
    close();
    g_keptCopy.clear();
    g_keptCopyByEarlierStart = false;
    g_orphansKept.clear();
    g_unreadSaves = {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(DbError::InvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(path));
    const QString file = info.absoluteFilePath();
    {
        // The engine would take an empty file for a new database and write one into it: a file
        // is a database only when it starts with the engine's header.
        QFile head(file);
        if (!head.open(QIODevice::ReadOnly))
            throw DbError(DbError::InvalidPath,
                          QStringLiteral("The database %1 cannot be opened: %2.").arg(file, head.errorString()));
        if (head.read(16) != QByteArrayView("SQLite format 3\0", 16)) throw damagedFile(file);
    }
    g_path = file;
    // The program writes to the file and, beside it, to the engine's journal files.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) {
        const DbError error(DbError::ReadOnly, fileSentence(DbError::ReadOnly));
        g_path.clear();
        throw error;
    }
    {
        // Two copies of the program on one file would each write what their screens show over
        // the other's work, whatever name each reaches it by. The lock is held until close() (see
        // LockFile).
        const QString lockName = lockFileOf(file);
        auto lock = std::make_unique<LockFile>(lockName, file);
        const LockFile::Result locked = lock->take();
        if (locked != LockFile::Held) {
            g_path.clear();
            throw lockRefused(locked, *lock, file, lockName);
        }
        g_lock = std::move(lock);
    }
    g_logWasThere = QFileInfo::exists(file + QStringLiteral("-wal"));
    g_indexWasThere = QFileInfo::exists(file + QStringLiteral("-shm"));
    try {
        keepCopyOfLog(file);
    } catch (const DbError&) {
        g_path.clear();
        g_lock.reset();
        throw;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
        // mode=rw: a missing file is an error, never a new empty database.
        db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open()) {
            const DbError error = DbError::fromSql(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConnectionName);
            forgetLogCopy();
            g_path.clear();
            g_lock.reset();
            throw DbError(error.number() == DbError::Other ? DbError::InvalidPath : error.number(), error.text());
        }
        waitForLocks(db);
    }
    try {
        // The first statements are where a file that is not a database shows itself.
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // A database that is not the program's (an empty one, or another program's) is refused
        // before the journal is switched below, which would change the file.
        if (!scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                    {QStringLiteral("tblProgramINI")})
                 .isValid())
            throw DbError(DbError::NotProgramDatabase,
                          QStringLiteral("The database %1 cannot be read: the file is a database, but not a Quillmere "
                                         "database. ")
                              .arg(QDir::toNativeSeparators(file)),
                          true);
        // The start reads the schema and the settings row: damage to any page of theirs is found
        // here, before anything is written, and the file is left as it is for a rescue. The other
        // tables are found damaged where they are read: a check of every page would read the whole
        // of a large club's database at each start.
        for (const char* table : {"sqlite_master", "tblProgramINI"})
            if (scalar(QStringLiteral("PRAGMA quick_check(%1)").arg(QLatin1String(table))).toString() !=
                QLatin1String("ok"))
                throw damagedFile(file);
        // The engine has read the log beside the file, as far as it could: before anything writes
        // over it, the copy goes or is kept.
        checkLogRead(file);
        // A newer program's database is left as it is: this program knows neither its tables nor
        // what its newer version promises.
        const int version = scalar(QStringLiteral("PRAGMA user_version")).toInt();
        if (version > schemaSteps.size())
            throw DbError(DbError::NewerDatabase,
                          QStringLiteral("The database %1 was made by a newer version of Quillmere: its database "
                                         "version is %2, and this program knows versions up to %3. Open it with a "
                                         "Quillmere that knows database version %2 (the one that made it, or a later "
                                         "one). The file was left as it is.")
                              .arg(QDir::toNativeSeparators(file))
                              .arg(version)
                              .arg(schemaSteps.size()),
                          true);
        if (version < schemaSteps.size()) {
            const SchemaUpgrade done = UpgradeSchema(version, schemaSteps);
            g_keptCopy = done.copy;
            g_orphansKept = done.orphansKept;
        } else {
            // An upgrade that an earlier start made and was cut short before it told of it.
            g_keptCopy = UntoldUpgrade(file);
            g_keptCopyByEarlierStart = !g_keptCopy.isEmpty();
            if (!g_keptCopyByEarlierStart) ForgetUntoldUpgrade(file);
        }
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // The file itself holds every committed save: after each write transaction the engine
        // copies the log back into the file, so a copy of the file alone (to a stick, to the
        // second computer) holds the work while the program still runs.
        exec(QStringLiteral("PRAGMA wal_autocheckpoint=1"));
    } catch (const DbError&) {
        // A file the start refuses (damaged, not the program's, of a newer version, an upgrade
        // that could not be made) is left as it was found, its log beside it: no copy of the log
        // is needed.
        if (!g_unreadSaves.copy.isEmpty()) QFile::remove(g_unreadSaves.copy);
        g_unreadSaves = {};
        g_leaveFileAsItIs = true;
        close();
        throw;
    }
}

void Database::failLocksWith(int error)
{
    g_lockFailure = error;
}

void Database::handTo(QThread* thread)
{
    if (!QSqlDatabase::contains(kConnectionName)) return;
    // A connection belongs to the thread of its driver.
    if (QSqlDriver* driver = QSqlDatabase::database(kConnectionName, false).driver()) driver->moveToThread(thread);
}

void Database::close()
{
    forgetRecentStatements();
    statements().clear();
    forgetLogCopy();
    if (QSqlDatabase::contains(kConnectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
            // The last connection to close folds the write-ahead log into the file and removes it:
            // not into a file left as it is, whose log holds the saves a rescue may still recover.
            if (g_leaveFileAsItIs)
                if (sqlite3* engine = engineOf(db)) sqlite3_db_config(engine, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnectionName);
        // What the engine made beside a file left as it is and that holds no save goes while the
        // lock is still held: a log that was not there and holds no commit (empty, or the frames
        // of an upgrade the disk's room cut short and undid), and an index that was not there,
        // which the engine makes again from the log.
        if (g_leaveFileAsItIs && !g_path.isEmpty()) {
            const QString log = g_path + QStringLiteral("-wal");
            if (!g_logWasThere && QFileInfo(log).isFile()) {
                QFile made(log);
                if (made.size() == 0 ||
                    (made.open(QIODevice::ReadOnly) && CommitsOfLog(made.readAll(), pageSizeOf(g_path)).isEmpty())) {
                    made.close();
                    QFile::remove(log);
                }
            }
            if (!g_indexWasThere) QFile::remove(g_path + QStringLiteral("-shm"));
        }
    }
    g_path.clear();
    g_leaveFileAsItIs = false;
    g_savepointDepth = 0;
    g_lock.reset();  // unlocks: the lock file goes
}

bool Database::isOpen()
{
    return QSqlDatabase::contains(kConnectionName) &&
           QSqlDatabase::database(kConnectionName, false).isOpen();
}

void Database::setBusyHook(std::function<void()> hook)
{
    busyHook() = std::move(hook);
}

QString Database::path()
{
    return g_path;
}

QSqlDatabase Database::connection()
{
    if (!isOpen()) throw DbError(DbError::InvalidPath, QStringLiteral("The database is not open."));
    return QSqlDatabase::database(kConnectionName, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw DbError::fromSql(query.lastError());
    // A statement made here has nothing bound yet: every value is bound.
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values.at(i));
    if (!query.exec()) throw DbError::fromSql(query.lastError());
    return query;
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(sql, values);
    if (!query.next()) return QVariant();
    return query.value(0);
}

QSqlQuery& Database::prepared(const QString& sql)
{
    return *cachedStatement(sql);
}

QSqlQuery& Database::execPrepared(const QString& sql, const QVariantList& values)
{
    QSqlQuery& query = prepared(sql);
    BindChangedValues(query, values);
    if (!query.exec()) throw DbError::fromSql(query.lastError());
    return query;
}

CachedStatement::CachedStatement(const QString& sql) : query_(cachedStatement(sql))
{
    // Held by the cache and by this guard; anyone else holding it is a guard further out that
    // still reads its rows, so this one runs a statement of its own.
    if (query_.use_count() > 2) query_ = prepareNew(sql);
    query_->finish();  // whatever an earlier user left open
}

CachedStatement::~CachedStatement()
{
    query_->finish();
}

QSqlQuery& CachedStatement::exec(const QVariantList& values)
{
    query_->finish();
    BindChangedValues(*query_, values);
    if (!query_->exec()) throw DbError::fromSql(query_->lastError());
    return *query_;
}

namespace {

// The statements of the savepoint at one depth.
struct SavepointSql {
    QString open;
    QString release;
    QString rollback;
};

// A savepoint is named by its depth, so that a few statements from the statement cache serve
// every transaction (an operation opens one for each card it writes); their texts are made
// once. Guards live in nested scopes and end innermost first, so no name is ever open twice.
const SavepointSql& savepointSql(int depth)
{
    static std::deque<SavepointSql> made;  // a deque keeps those made in place as it grows
    while (int(made.size()) < depth) {
        const QString name = QStringLiteral("q%1").arg(made.size() + 1);
        made.push_back({QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE ") + name,
                        QStringLiteral("ROLLBACK TO ") + name});
    }
    return made[depth - 1];
}

}  // namespace

Transaction::Transaction() : depth_(g_savepointDepth + 1)
{
    CachedStatement(savepointSql(depth_).open).exec();
    ++g_savepointDepth;
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (done_) return;
    CachedStatement(savepointSql(depth_).release).exec();
    done_ = true;
    --g_savepointDepth;
}

void Transaction::rollback()
{
    if (done_) return;
    done_ = true;
    --g_savepointDepth;
    CachedStatement(savepointSql(depth_).rollback).exec();
    CachedStatement(savepointSql(depth_).release).exec();
}

DbError NoCurrentRecordError()
{
    return DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
}

QVariant RequiredValue(const QVariant& value, const char* field)
{
    if (value.isNull())
        throw DbError(DbError::Other, QStringLiteral("Invalid use of Null (%1).").arg(QLatin1String(field)));
    return value;
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString RenameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return {};
    // A file system that cannot rename so: a second name, which fails alike when the name is
    // taken, and then the first name goes.
    if ((errno == EINVAL || errno == ENOSYS) && ::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return {};
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}

namespace {

// True when the two files hold the same bytes.
bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!first.atEnd())
        if (first.read(kChunk) != second.read(kChunk)) return false;
    return true;
}

}  // namespace

void RemoveCopiesCutShort(const QString& file, const QString& tag, const QString& after)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QStringList left = info.dir().entryList(
        {info.completeBaseName() + QLatin1Char('-') + tag + QStringLiteral("-*") + suffix + after + QStringLiteral(".part")},
        QDir::Files | QDir::Hidden);
    for (const QString& name : left) {
        const QString part = info.dir().filePath(name);
        QFile::remove(part + QStringLiteral("-journal"));
        QFile::remove(part);
    }
}

QString SameFileBeside(const QString& file, const QString& tag, const QString& after, const QString& other)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QStringList names = info.dir().entryList(
        {info.completeBaseName() + QLatin1Char('-') + tag + QStringLiteral("-*") + suffix + after}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (sameBytes(info.dir().filePath(name), other)) return info.dir().filePath(name);
    return {};
}

QString DatedNameBeside(const QString& file, const QString& tag, const QString& after, const QDateTime& when)
{
    const QFileInfo info(file);
    const QString start = info.completeBaseName() + QLatin1Char('-') + tag + QLatin1Char('-') +
                          when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString end = (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix()) + after;
    QString name = info.dir().filePath(start + end);
    for (int n = 2; QFileInfo::exists(name); ++n) name = info.dir().filePath(start + QStringLiteral("-%1").arg(n) + end);
    return name;
}

}  // namespace quillmere
