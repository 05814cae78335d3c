#pragma once
// The multi-PC scorecard exchange file "PVRMPC1.TXT": the tournament's cards carried to a
// separate data-entry program and their hole scores carried back. One value per line, every
// line ending in CR LF, Windows-1252 text; texts stand between double quotes, numbers as
// plain decimal digits. Layout: the tournament name, the round count N, N one-ball flags
// ("True"/"False"), then card records of 23 values each: round, card name, group number,
// entered flag, skip flag, the 18 hole scores.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>

namespace quillmere {

inline constexpr char kScorecardFileName[] = "PVRMPC1.TXT";

struct ScorecardRecord {
    int round = 0;
    QString name;  // the golfer's or the team's name
    int group = 0;
    int entered = 0;  // 1: the data-entry program has filled in the scores
    int skip = 0;
    std::array<int, 18> holes{};

    // Applied on import: entered and not skipped.
    bool isEntered() const { return entered == 1 && skip == 0; }
    bool operator==(const ScorecardRecord&) const = default;
};

struct ScorecardFile {
    QString tournament;
    int roundCount = 0;
    QStringList oneBallFlags;  // "True" or "False" for rounds 1..N (fewer when rows are missing)
    QList<ScorecardRecord> records;

    // True when round r is a one-ball round (scored on team cards).
    bool isOneBallRound(int round) const
    {
        return round >= 1 && round <= oneBallFlags.size() && oneBallFlags.at(round - 1) == QLatin1String("True");
    }
    bool operator==(const ScorecardFile&) const = default;
};

// A file that cannot be written or read as a scorecard file; what() says why in a sentence.
class ScorecardFileError : public std::runtime_error {
public:
    explicit ScorecardFileError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The file's bytes. Throws ScorecardFileError naming the card (or the tournament) whose name
// Windows-1252 cannot hold, or holds a double-quote character or a line break.
QByteArray WriteScorecardFile(const ScorecardFile& file);

// The tournament name of the file's first line; throws ScorecardFileError when the file is
// empty or its first line is not a text value.
QString ReadScorecardTournament(const QByteArray& bytes);

// The whole file, checked: the header, N from 0 to 9, only complete records, every number a
// 16-bit whole number, flags and rounds in range. Throws ScorecardFileError naming the line.
ScorecardFile ReadScorecardFile(const QByteArray& bytes);

// A file larger than this is not a scorecard file (9 rounds of a very large field stay far below).
inline constexpr qint64 kMaxScorecardFileSize = 8 * 1024 * 1024;

}  // namespace quillmere
