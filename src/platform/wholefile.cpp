#include "wholefile.h"

#include <QObject>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace quillmere {

QString WriteWholeTo(int fd, const QByteArray& bytes)
{
    // Written through the file's own descriptor: the toolkit's buffered writes take a short write
    // (the disk full part way) for a whole one and lose the system's reason.
    const auto systemsReason = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return wrote < 0 ? systemsReason() : QObject::tr("the disk took nothing more");
        done += wrote;
    }
    if (::fsync(fd) != 0) return systemsReason();
    return {};
}

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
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
