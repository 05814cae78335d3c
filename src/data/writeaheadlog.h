#pragma once
// The engine's write-ahead log ("pelvor4.mdb-wal") read from its bytes, to tell which saves a
// program that ended without closing the database left in it and whether the engine read them all.
//
// The log is a header of 32 bytes (magic number, format version, page size, checkpoint count, two
// salts and two checksums of the first 24 bytes) and frames, each a header of 24 bytes (the page's
// number, the database's size in pages after a commit or 0 for a frame inside one, the log's two
// salts and two checksums) and one page. Every number is a big-endian 32-bit integer. A frame's
// checksums go on from the frame before's (the first frame's from the header's), over its header's
// first 8 bytes and its page. The engine reads frames in order and stops at the first that fails
// its salt or checksum, and takes what the last commit before it left; a log whose header fails
// its checksum it reads as empty.
#include <QByteArray>
#include <QList>
#include <QString>

namespace quillmere {

// The saves a log holds: for each commit of the log's own salts whose last frame (the one that
// records the commit) is whole and sound by its salts and its checksums taken from the frame
// before, the number of that frame (1 the log's first frame). A frame damaged inside a commit
// leaves the commit held by the log and unreadable to the engine; a frame cut short as a program
// died writing it, or a commit frame that fails its checksum, is not a commit (nothing shows it
// apart from one whose write the program never finished). Frames of an earlier round of the log
// (other salts) are not the log's. `pageSize` is the database's, from the database file's header:
// the log's own header may be the part that is damaged.
QList<quint32> CommitsOfLog(const QByteArray& log, int pageSize);

// The number of frames of the log the engine took in, as the index beside it (the "-shm" file)
// records it once the engine has read the database; -1 when the index cannot be read.
qint64 FramesTakenIn(const QString& index);

}  // namespace quillmere
