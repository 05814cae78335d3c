#include "exchange/jetdatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QtEndian>
#include <charconv>
#include <csignal>
#include <cmath>
#include <cstring>

#include "data/database.h"
#include "exchange/jetstream.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_ADDRESS_SANITIZER 1
#endif
#endif

namespace quillmere {

namespace js = jetstream;

namespace {

// The first bytes of every Jet file, and where its version byte lies.
constexpr char kJetMagic[] = "\x00\x01\x00\x00Standard Jet DB";
constexpr char kAceMagic[] = "\x00\x01\x00\x00Standard ACE DB";
constexpr int kMagicLength = 19;
constexpr int kVersionOffset = 0x14;

// The reader's messages kept from its standard error, and what of its output is taken: a
// sound file gives far less than this many bytes for each byte of its own.
constexpr qint64 kMessagesKept = 64 * 1024;
constexpr qint64 kOutputPerFileByte = 32;
constexpr qint64 kOutputBase = 16 * 1024 * 1024;
// What of that output is read into values: a sound file holds far fewer values than bytes (a
// row takes its bytes on a page, a whole number two or more), while a value read takes 32 bytes
// of memory however short it was in the output.
constexpr qint64 kValuesPerFileByte = 1;
constexpr qint64 kValuesBase = 1024 * 1024;

QString& readerProgram()
{
    static QString path;
    return path;
}

// A sentence about the file, which %1 names; %2 and on are the further values.
DbError fileError(const QString& path, const QString& sentence, const QStringList& values = {})
{
    QString text = sentence.arg(QFileInfo(path).fileName());
    for (const QString& value : values) text = text.arg(value);
    return DbError(DbError::NotADatabase, text, true);
}

DbError damaged(const QString& path)
{
    return fileError(path, QStringLiteral("'%1' is damaged or cut short; it cannot be read as a database."));
}

// What the reader's reason for a damaged file says to the user.
DbError damagedBecause(const QString& path, std::uint8_t why)
{
    switch (js::Damage(why)) {
    case js::Damage::NamelessTable:
        return fileError(path, QStringLiteral("'%1' is damaged: its list of tables holds a table without a name. It "
                                              "cannot be read as a database."));
    case js::Damage::ExtraRows:
        return fileError(path, QStringLiteral("'%1' is damaged: a table gives more rows than its definition holds. It "
                                              "cannot be read as a database."));
    default: return damaged(path);
    }
}

// Days since 30 December 1899, the time of day in the fraction (also below zero).
QDateTime jetDateTime(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return {};
    const double days = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - days) * 86400000.0);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(value < 0 ? -1 : 1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

// A single-precision value as the double of the shortest decimal that reads back as the same
// single: 12.4 stays 12.4 instead of becoming 12.399999618530273.
double singleValue(float value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return double(value);
    return QByteArray(text, end - text).toDouble();
}

// The reader's output, read field by field; a field that runs past the end marks it damaged.
class Stream {
public:
    explicit Stream(const QByteArray& bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    bool ok() const { return ok_; }

    const char* take(qsizetype size)
    {
        if (!ok_ || size < 0 || bytes_.size() - at_ < size) {
            ok_ = false;
            return nullptr;
        }
        const char* p = bytes_.constData() + at_;
        at_ += size;
        return p;
    }
    std::uint8_t u8()
    {
        const char* p = take(1);
        return p ? static_cast<std::uint8_t>(*p) : 0;
    }
    template <class T>
    T number()
    {
        const char* p = take(sizeof(T));
        return p ? qFromLittleEndian<T>(p) : T();
    }
    QByteArray bytes()
    {
        const auto size = number<quint32>();
        const char* p = take(qsizetype(size));
        return p ? QByteArray(p, qsizetype(size)) : QByteArray();
    }
    QString text() { return QString::fromUtf8(bytes()); }

    QVariant value()
    {
        switch (u8()) {
        case js::kNull: return QVariant();
        case js::kFalse: return QVariant(false);
        case js::kTrue: return QVariant(true);
        case js::kByte: return QVariant(int(u8()));
        case js::kInt16: return QVariant(int(number<qint16>()));
        case js::kInt32: return QVariant(int(number<qint32>()));
        case js::kMoney: return QVariant(double(number<qint64>()) / 10000.0);
        case js::kSingle: return QVariant(singleValue(number<float>()));
        case js::kDouble: return QVariant(number<double>());
        case js::kDateTime: {
            const QDateTime at = jetDateTime(number<double>());
            return at.isValid() ? QVariant(at) : QVariant();
        }
        case js::kText: return QVariant(text());
        case js::kNumeric: return QVariant(QString::fromUtf8(bytes()).toDouble());
        case js::kBinary: return QVariant(bytes());
        default: ok_ = false; return QVariant();
        }
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

// The defaults for a file: time grows with its size; memory does not, as the library reads
// a page at a time.
JetReaderLimits limitsFor(qint64 fileSize, JetReaderLimits limits)
{
    const int megabytes = int(qMin<qint64>(fileSize >> 20, 4096));
    if (limits.memoryMegabytes <= 0) limits.memoryMegabytes = 256;
    if (limits.cpuSeconds <= 0) limits.cpuSeconds = 10 + megabytes;
    // The clock allows for a busy computer, on which the reader gets a share of a processor.
    if (limits.wallSeconds <= 0) limits.wallSeconds = 4 * limits.cpuSeconds + 10;
    return limits;
}

}  // namespace

JetTables ReadJetStream(const QByteArray& output, qint64 fileSize, const QString& path)
{
    JetTables read;
    // Each value read takes a variant's room however few bytes it took in the stream (a NULL is
    // one byte there); a row counts at least one value.
    const qint64 valueLimit = kValuesBase + kValuesPerFileByte * qMax<qint64>(fileSize, 0);
    qint64 values = 0;
    Stream in(output);
    if (QByteArray(in.take(4), in.ok() ? 4 : 0) != QByteArray(js::kMagic, 4)) throw damaged(path);
    bool ended = false;
    while (in.ok() && !in.atEnd() && !ended) {
        switch (in.u8()) {
        case js::kDamaged: throw damagedBecause(path, in.u8());
        case js::kEnd: ended = true; break;
        case js::kTable: {
            const QString name = in.text();
            const quint32 declared = in.number<quint32>();
            const quint32 columns = in.number<quint32>();
            if (!in.ok() || name.isEmpty() || columns > 4096) throw damaged(path);
            ImportTable table;
            for (quint32 i = 0; i < columns && in.ok(); ++i) table.columns << in.text();
            std::uint8_t tag = 0;
            while (in.ok() && (tag = in.u8()) == js::kRow) {
                values += qMax<quint32>(columns, 1);
                if (values > valueLimit) throw damaged(path);
                QVariantList row;
                row.reserve(columns);
                for (quint32 i = 0; i < columns && in.ok(); ++i) row << in.value();
                table.rows << row;
            }
            if (!in.ok() || tag != js::kTableEnd) throw damaged(path);
            // A page lost to damage takes its rows with it, without a word from the library.
            if (quint32(table.rows.size()) != declared)
                throw fileError(path,
                                QStringLiteral("'%1' is damaged: %2 of the %3 rows of its table %4 could be read. It "
                                               "cannot be read as a database."),
                                {QString::number(table.rows.size()), QString::number(declared), name});
            read.names << name;
            read.rows.insert(name, table);
            break;
        }
        default: throw damaged(path);
        }
    }
    if (!ended || !in.atEnd()) throw damaged(path);
    return read;
}

QString JetReaderProgram()
{
    if (!readerProgram().isEmpty()) return readerProgram();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(js::kProgramName));
}

void SetJetReaderProgram(const QString& path) { readerProgram() = path; }

int CheckJetFile(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        throw DbError(DbError::InvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(path));

    // Check what the library takes on trust: the signature, and a size of whole pages.
    const QByteArray head = file.read(kVersionOffset + 1);
    const qint64 size = file.size();
    if (head.size() <= kVersionOffset ||
        (std::memcmp(head.constData(), kJetMagic, kMagicLength) != 0 &&
         std::memcmp(head.constData(), kAceMagic, kMagicLength) != 0))
        throw fileError(path, QStringLiteral("'%1' is not a database file of the older version."));
    const int version = head.at(kVersionOffset) == 0 ? 3 : 4;
    const qint64 pageSize = version == 3 ? 2048 : 4096;
    if (size < 2 * pageSize || size % pageSize != 0) throw damaged(path);
    return version;
}

JetDatabase::JetDatabase(const QString& path, const JetReaderLimits& givenLimits)
{
    version_ = CheckJetFile(path);
    const QFileInfo info(path);
    const qint64 size = info.size();

    // The reader, under its limits; its messages go to a small file of their own.
    const JetReaderLimits limits = limitsFor(size, givenLimits);
    const QString program = JetReaderProgram();
    if (!QFileInfo(program).isExecutable())
        throw DbError(DbError::Other, QStringLiteral("The program's reader of older databases, %1, is missing from its "
                                                     "folder.")
                                          .arg(QString::fromLatin1(js::kProgramName)));
    QTemporaryFile messages(QDir::temp().filePath(QStringLiteral("jetreader-XXXXXX.txt")));
    if (!messages.open())
        throw DbError(DbError::Other, QStringLiteral("No temporary file can be made to read '%1'.").arg(info.fileName()));
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({info.absoluteFilePath(), QString::number(limits.memoryMegabytes),
                         QString::number(limits.cpuSeconds)});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(messages.fileName());
#ifdef QUILLMERE_ADDRESS_SANITIZER
    // The sanitizer's reader holds its memory in space reserved at its start, out of reach of
    // the address-space limit; it counts its resident memory itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":hard_rss_limit_mb=%1:quarantine_size_mb=16").arg(limits.memoryMegabytes + 512));
    reader.setProcessEnvironment(environment);
#endif
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(-1))
        throw DbError(DbError::Other, QStringLiteral("The program's reader of older databases, %1, could not be started: %2")
                                          .arg(QString::fromLatin1(js::kProgramName), reader.errorString()));

    const qint64 outputLimit = kOutputBase + kOutputPerFileByte * size;
    const QDeadlineTimer deadline(qint64(limits.wallSeconds) * 1000);
    QByteArray output;
    bool tooLong = false;
    bool tooMuch = false;
    while (reader.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            tooLong = true;
            break;
        }
        reader.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(1000))));
        output += reader.readAllStandardOutput();
        if (output.size() > outputLimit) {
            tooMuch = true;
            break;
        }
    }
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(-1);
    }
    output += reader.readAllStandardOutput();
    // The processor-time limit ends the reader with SIGXCPU, which Qt gives as the exit code of a crash.
    const bool outOfTime = reader.exitStatus() == QProcess::CrashExit && reader.exitCode() == SIGXCPU;
    if (tooLong || outOfTime)
        throw fileError(path, QStringLiteral("'%1' could not be read in %2 seconds; it is damaged and cannot be read as a "
                                             "database."),
                        {QString::number(tooLong ? limits.wallSeconds : limits.cpuSeconds)});
    if (tooMuch || output.size() > outputLimit) throw damaged(path);

    // The library tells of pages it could not read only in its messages, and goes on with
    // what it has.
    const QByteArray text = messages.read(kMessagesKept);
    if (text.contains("beyond EOF") || text.contains("reading page") || text.contains("Unable to read") ||
        text.contains("not a valid table definition page"))
        throw damaged(path);

    JetTables read = ReadJetStream(output, size, path);
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) throw damaged(path);
    tables_ = std::move(read.names);
    rows_ = std::move(read.rows);
}

QStringList JetDatabase::tables() const
{
    return tables_;
}

ImportTable JetDatabase::table(const QString& name) const
{
    for (const QString& t : tables_)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return rows_.value(t);
    throw DbError(DbError::ItemNotFound, QStringLiteral("The older database has no table named '%1'.").arg(name));
}

}  // namespace quillmere
