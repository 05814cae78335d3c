#include "writeaheadlog.h"

#include <QFile>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace quillmere {

namespace {

constexpr int kLogHeader = 32;
constexpr int kFrameHeader = 24;
constexpr quint32 kMagic = 0x377f0682;  // its lowest bit set: checksums read the words big-endian

quint32 bigEndianAt(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The engine's checksum of `size` bytes (a multiple of 8) going on from `sum`, its words read
// big- or little-endian as the log's magic number says.
void checksum(const char* bytes, qsizetype size, bool bigEndianWords, quint32 sum[2])
{
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        const quint32 a = bigEndianWords ? qFromBigEndian<quint32>(bytes + i) : qFromLittleEndian<quint32>(bytes + i);
        const quint32 b =
            bigEndianWords ? qFromBigEndian<quint32>(bytes + i + 4) : qFromLittleEndian<quint32>(bytes + i + 4);
        sum[0] += a + sum[1];
        sum[1] += b + sum[0];
    }
}

}  // namespace

QList<quint32> CommitsOfLog(const QByteArray& log, int pageSize)
{
    QList<quint32> commits;
    if (log.size() < kLogHeader) return commits;
    const quint32 magic = bigEndianAt(log, 0);
    // A damaged magic number leaves the order the engine writes on this computer.
    const bool bigEndianWords = (magic & ~1u) == kMagic ? (magic & 1u) != 0 : QSysInfo::ByteOrder == QSysInfo::BigEndian;
    quint32 headerSum[2] = {0, 0};
    checksum(log.constData(), 24, bigEndianWords, headerSum);
    const bool headerSound = headerSum[0] == bigEndianAt(log, 24) && headerSum[1] == bigEndianAt(log, 28);
    const quint32 headerPage = bigEndianAt(log, 8);
    const qsizetype page = headerSound && headerPage >= 512 && headerPage <= 65536 ? qsizetype(headerPage) : pageSize;
    const qsizetype frameSize = kFrameHeader + page;
    if (page < 512 || log.size() < kLogHeader + frameSize) return commits;
    // The log's own salts: the header's, or where the header is damaged its first frame's.
    const qsizetype saltsAt = headerSound ? 16 : kLogHeader + 8;
    const QByteArray salts = log.mid(saltsAt, 8);
    // Each frame's checksums go on from those the frame before stored, so that a frame damaged
    // inside a commit does not hide the sound frames after it.
    quint32 before[2] = {bigEndianAt(log, 24), bigEndianAt(log, 28)};
    quint32 frame = 0;
    for (qsizetype at = kLogHeader; at + frameSize <= log.size(); at += frameSize) {
        ++frame;
        quint32 sum[2] = {before[0], before[1]};
        checksum(log.constData() + at, 8, bigEndianWords, sum);
        checksum(log.constData() + at + kFrameHeader, page, bigEndianWords, sum);
        const quint32 stored[2] = {bigEndianAt(log, at + 16), bigEndianAt(log, at + 20)};
        const bool sound = bigEndianAt(log, at) != 0 && std::memcmp(log.constData() + at + 8, salts.constData(), 8) == 0 &&
                           sum[0] == stored[0] && sum[1] == stored[1];
        if (sound && bigEndianAt(log, at + 4) != 0) commits.append(frame);
        before[0] = stored[0];
        before[1] = stored[1];
    }
    return commits;
}

qint64 FramesTakenIn(const QString& index)
{
    // The index begins with its header (twice), in the computer's own byte order: its version,
    // a word unused, a change counter, whether it is set up, the checksums' order, the page size,
    // and the number of the last frame the engine takes.
    QFile file(index);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = file.read(48);
    if (header.size() < 48 || header.at(12) != 1) return -1;
    quint32 version = 0, lastFrame = 0;
    std::memcpy(&version, header.constData(), 4);
    std::memcpy(&lastFrame, header.constData() + 16, 4);
    if (version != 3007000) return -1;
    return lastFrame;
}

}  // namespace quillmere
