#include "databaseplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmere {

namespace {
const char* const kDatabaseName = "pelvor4.mdb";

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}
}  // namespace

DatabasePlace PlaceDatabase(const QString& appFolder, const QString& dataFolder)
{
    const QString name = QString::fromLatin1(kDatabaseName);
    const QString beside = inFolder(appFolder, name);
    if (QFileInfo::exists(beside)) return {beside, false};
    DatabasePlace place{inFolder(dataFolder, name), false};
    if (QFileInfo::exists(place.path)) return place;
    const QString shipped = inFolder(appFolder, QStringLiteral("shipped/") + name);
    if (!QFileInfo(shipped).isFile() || !QDir().mkpath(dataFolder)) return place;
    // Copied under another name and then renamed, which never replaces a file: a copy cut short
    // is never taken for the database, and a database that appeared meanwhile stays as it is.
    const QString part = place.path + QStringLiteral(".part");
    QFile::remove(part);
    if (QFile::copy(shipped, part)) {
        QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        place.seeded = QFile::rename(part, place.path);
    }
    QFile::remove(part);
    return place;
}

QString UserDataFolder()
{
    // Named by the program, not by the running executable, so that every copy finds the same folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Quillmere"));
}

}  // namespace quillmere
