#include "wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace quillmere {

QString WriteWholeTo(int fd, const QByteArray& bytes, int* error)
{
    // Written through the file's own descriptor: the toolkit's buffered writes take a short write
    // (the disk full part way) for a whole one and lose the system's reason.
    const auto systemsReason = [error] {
        if (error) *error = errno;
        return QString::fromLocal8Bit(std::strerror(errno));
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return wrote < 0 ? systemsReason() : QObject::tr("the disk took nothing more");
        done += wrote;
    }
    if (::fsync(fd) != 0) return systemsReason();
    return {};
}

namespace {

// Why no file can be written under `path` when the toolkit refused to begin one, in the system's
// words ("Read-only file system", "Permission denied"): the toolkit says only that an existing file
// "is not writable", whatever the reason. The file itself is asked first, then its folder, then
// the folder is tried with a file of its own; the toolkit's words when the system finds nothing.
QString systemsRefusal(const QString& path, const QString& toolkitSays)
{
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const auto reason = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0) return reason();
    if (::access(folder.constData(), W_OK | X_OK) != 0) return reason();
    QByteArray probe = folder + "/.quillmere-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return reason();
    ::close(fd);
    ::unlink(probe.constData());
    return toolkitSays;
}

}  // namespace

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return systemsRefusal(path, file.errorString());
    // The save file's commit() looks at neither a short write nor the sync; returning uncommitted
    // removes the file beside the chosen one.
    if (const QString failed = WriteWholeTo(file.handle(), bytes); !failed.isEmpty()) return failed;
    if (!file.commit()) return file.errorString();
    return {};
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quillmere
