#include "databaseplace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include "data/database.h"
#include "platform/wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quillmere {

namespace {
const char* const kDatabaseName = "pelvor4.mdb";

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

// The empty database that comes with the program, from which a first start makes the user's.
QString shippedDatabase(const QString& appFolder)
{
    return inFolder(appFolder, QStringLiteral("shipped/") + QString::fromLatin1(kDatabaseName));
}

// A first start that found no room on the data folder's disk for the database made from the
// shipped one: what to free, and where to start instead. The room is the file's and that of the
// engine's files beside it, with a megabyte to work in.
QString noRoomAtFirstStart(const QString& path, const QString& dataFolder, qint64 shippedSize)
{
    const qint64 megabyte = 1000 * 1000;
    const qint64 room = (shippedSize + 2 * (1 << 20) + megabyte - 1) / megabyte;
    return QStringLiteral("The database %1 could not be made on this first start from the empty database that comes "
                          "with the program: the disk that holds the folder %2 is full. Free at least %3 MB on it, or "
                          "set the environment variable XDG_DATA_HOME to a folder on a disk with room, then start the "
                          "program again.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dataFolder))
        .arg(room);
}

}  // namespace

DatabasePlace PlaceDatabase(const QString& appFolder, const QString& dataFolder)
{
    const QString name = QString::fromLatin1(kDatabaseName);
    const QString beside = inFolder(appFolder, name);
    DatabasePlace place;
    place.path = beside;
    if (QFileInfo::exists(beside)) return place;
    place.path = inFolder(dataFolder, name);
    if (QFileInfo::exists(place.path)) return place;
    const QString shipped = shippedDatabase(appFolder);
    if (!QFileInfo(shipped).isFile()) return place;
    if (!QDir().mkpath(dataFolder)) {
        place.unmadeFolder = dataFolder;
        return place;
    }
    const QString shownFile = QDir::toNativeSeparators(place.path);
    const QString shownFolder = QDir::toNativeSeparators(dataFolder);
    const auto notMade = [&](const QString& why) {
        place.notMade = QStringLiteral("The database %1 could not be made on this first start from the empty database "
                                       "that comes with the program: ")
                            .arg(shownFile) +
                        why;
    };
    const auto folderNotWritable = [&] {
        notMade(QStringLiteral("the folder %1 is not writable. Make it writable, or set the environment variable "
                               "XDG_DATA_HOME to a folder you may write to, then start the program again.")
                    .arg(shownFolder));
    };
    if (!QFileInfo(dataFolder).isWritable()) {
        folderNotWritable();
        return place;
    }
    // Nothing is touched here but under the lock of the database to be made: while another process
    // holds it (./run moving a database into this folder, its log named there first, or another
    // start making it), a start ends as a second copy does and leaves every file as it was.
    std::shared_ptr<void> lock;
    try {
        lock = LockDatabaseToMake(place.path);
    } catch (const DbError&) {
        place.notLocked = std::current_exception();
        return place;
    }
    bool moved = true;
    place.setAside = SetAsideLeftoverLog(place.path, &moved);
    if (!moved) {
        folderNotWritable();
        return place;
    }
    // Copied under a name of this start's own, written through to the disk, and then renamed,
    // which never replaces a file: a copy cut short is never taken for the database, another
    // start's copy is never touched, and a database that appeared meanwhile stays as it is. A
    // copy that fails goes with the temporary file.
    QString why;
    int writeError = 0;
    {
        QTemporaryFile part(place.path + QStringLiteral(".XXXXXX.part"));
        QFile source(shipped);
        if (!source.open(QIODevice::ReadOnly)) why = source.errorString();
        else if (!part.open()) why = part.errorString();
        else if (const QByteArray bytes = source.readAll(); bytes.size() != source.size()) why = source.errorString();
        else if (const QString failed = WriteWholeTo(part.handle(), bytes, &writeError); !failed.isEmpty())
            why = failed;
        else {
            part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            why = RenameWithoutReplacing(part.fileName(), place.path);
            place.seeded = why.isEmpty();
            if (place.seeded) part.setAutoRemove(false);
        }
    }
    if (place.seeded || QFileInfo::exists(place.path)) return place;
    if (const QFileInfo link(place.path); link.isSymLink()) {
        place.notMade = QStringLiteral("The database %1 is a link to %2, which is not there. Put the database back "
                                       "where the link leads (connect the disk that holds it, say), or remove the "
                                       "link to start with a new, empty database, then start the program again.")
                            .arg(shownFile, QDir::toNativeSeparators(link.symLinkTarget()));
        return place;
    }
    if (QStorageInfo(dataFolder).bytesAvailable() < QFileInfo(shipped).size()) {
        place.notMadeForRoom = true;
        place.notMade = noRoomAtFirstStart(place.path, dataFolder, QFileInfo(shipped).size());
    } else if (writeError == EFBIG) {
        // Nothing is wrong with the folder: the shell that started the program limits the files it
        // writes (ulimit -f).
        notMade(QStringLiteral("%1. The shell that started the program limits the size of the files it may write "
                               "(ulimit -f) to less than the %2 KB of the database. Raise the limit (ulimit -f "
                               "unlimited), or start the program from a shell without it, then start the program "
                               "again.")
                    .arg(why)
                    .arg((QFileInfo(shipped).size() + 1023) / 1024));
    } else {
        notMade(QStringLiteral("%1. Make sure that you may write to the folder %2, then start the program again.")
                    .arg(why, shownFolder));
    }
    return place;
}

QStringList SetAsideLeftoverLog(const QString& path, bool* moved)
{
    if (moved) *moved = true;
    QStringList setAside;
    const QDateTime now = QDateTime::currentDateTime();  // one date for the log and its index
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString left = path + suffix;
        if (!QFileInfo::exists(left)) continue;
        // Named as a database's log, so that the log and the file it belongs to, once that file is
        // found and put beside it as "pelvor4-leftover-<date>.mdb", open together.
        const QString aside = DatedNameBeside(path, QStringLiteral("leftover"), suffix, now);
        if (RenameWithoutReplacing(left, aside).isEmpty()) setAside << aside;
        else if (moved) *moved = false;
    }
    return setAside;
}

OpenedDatabase PlaceAndOpenDatabase(const QString& appFolder, const QString& dataFolder)
{
    OpenedDatabase opened;
    try {
        opened.place = PlaceDatabase(appFolder, dataFolder);
        if (!opened.place.unmadeFolder.isEmpty())
            throw DbError(DbError::InvalidPath,
                          QStringLiteral("The folder %1, where the program keeps its database, could not be made. Make "
                                         "the folder above it writable, or set the environment variable XDG_DATA_HOME "
                                         "to a folder you may write to, then start the program again.")
                              .arg(QDir::toNativeSeparators(opened.place.unmadeFolder)),
                          true);
        if (opened.place.notLocked) std::rethrow_exception(opened.place.notLocked);
        if (!opened.place.notMade.isEmpty())
            throw DbError(opened.place.notMadeForRoom ? DbError::DiskFull : DbError::ReadOnly, opened.place.notMade,
                          true);
        try {
            Database::open(opened.place.path);
        } catch (const DbError& e) {
            // A first start that made the database and then found no room for the engine's files
            // beside it takes back all it made (the database, its log and the log's index): the
            // next start, with room, makes them again.
            if (!opened.place.seeded || e.number() != DbError::DiskFull) throw;
            for (const QString& made : {opened.place.path + QStringLiteral("-wal"),
                                        opened.place.path + QStringLiteral("-shm"), opened.place.path})
                QFile::remove(made);
            opened.place.seeded = false;
            throw DbError(DbError::DiskFull,
                          noRoomAtFirstStart(opened.place.path, dataFolder, QFileInfo(shippedDatabase(appFolder)).size()),
                          true);
        }
    } catch (...) {
        opened.failure = std::current_exception();
    }
    return opened;
}

QString UserDataFolder()
{
    // Named by the program, not by the running executable, so that every copy finds the same folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Quillmere"));
}

}  // namespace quillmere
