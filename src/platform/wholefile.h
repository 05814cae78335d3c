#pragma once
// Files written for a user (a report saved as PDF, the scorecard file for the other computers):
// whole or not at all, with the system's reason when they cannot be written.
#include <QByteArray>
#include <QString>

namespace quillmere {

// Writes `bytes` to a file beside `path` that takes the name `path` only once it is whole and on
// the disk: a file of that name stays as it was until then, and a write that fails (a full disk,
// a limit on the size of files) leaves nothing of itself. Returns the system's reason when the
// file could not be written ("No space left on device"), empty when it was.
QString WriteFileWhole(const QString& path, const QByteArray& bytes);

// Writes `bytes` to the open file `fd` and through to the disk. Returns the system's reason when
// they could not all be written (its errno value in `error` when given), empty when they were.
QString WriteWholeTo(int fd, const QByteArray& bytes, int* error = nullptr);

// A write past the limit on the size of a file that the process may write (ulimit -f) ends the
// process by the system's signal unless the signal is ignored: ignored, the write fails with
// "File too large", which the program tells. Called once as the program starts.
void IgnoreFileSizeSignal();

}  // namespace quillmere
