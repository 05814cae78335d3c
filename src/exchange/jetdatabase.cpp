#include "exchange/jetdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <mdbtools.h>
#include <unistd.h>

#include "data/database.h"

namespace quillmere {

namespace {

// The first bytes of every Jet file, and where its version byte lies.
constexpr char kJetMagic[] = "\x00\x01\x00\x00Standard Jet DB";
constexpr char kAceMagic[] = "\x00\x01\x00\x00Standard ACE DB";
constexpr int kMagicLength = 19;
constexpr int kVersionOffset = 0x14;

DbError damaged(const QString& path)
{
    return DbError(DbError::NotADatabase,
                   QStringLiteral("'%1' is damaged or cut short; it cannot be read as a database.")
                       .arg(QFileInfo(path).fileName()));
}

// libmdb tells of pages it could not read only on the standard error stream and then goes
// on with what it has; a file cut short would read as one with fewer rows. While it reads,
// its messages are caught here, and one about an unreadable page marks the file as damaged.
class LibraryMessages {
public:
    LibraryMessages()
    {
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (file_) {
            saved_ = ::dup(STDERR_FILENO);
            ::dup2(::fileno(file_), STDERR_FILENO);
        }
    }
    ~LibraryMessages() { restore(); }

    // True when libmdb said that a page lay beyond the file's end or could not be read.
    bool pageUnreadable()
    {
        const QByteArray text = restore();
        return text.contains("beyond EOF") || text.contains("reading page") || text.contains("Unable to read") ||
               text.contains("not a valid table definition page");
    }

private:
    QByteArray restore()
    {
        if (!file_) return text_;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::rewind(file_);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, static_cast<qsizetype>(n));
        std::fclose(file_);
        file_ = nullptr;
        return text_;
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
    QByteArray text_;
};

// Days since 30 December 1899, the time of day in the fraction (also below zero).
QDateTime jetDateTime(double value)
{
    const double days = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - days) * 86400000.0);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(value < 0 ? -1 : 1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

}  // namespace

struct JetDatabase::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb) mdb_close(mdb);
    }
};

JetDatabase::JetDatabase(const QString& path) : path_(path), handle_(std::make_unique<Handle>())
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        throw DbError(DbError::InvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(path));

    // Check what libmdb takes on trust: the signature, and a size of whole pages.
    const QByteArray head = file.read(kVersionOffset + 1);
    const qint64 size = file.size();
    file.close();
    if (head.size() <= kVersionOffset ||
        (std::memcmp(head.constData(), kJetMagic, kMagicLength) != 0 &&
         std::memcmp(head.constData(), kAceMagic, kMagicLength) != 0))
        throw DbError(DbError::NotADatabase,
                      QStringLiteral("'%1' is not a database file of the older version.").arg(info.fileName()));
    version_ = head.at(kVersionOffset) == 0 ? 3 : 4;
    const qint64 pageSize = version_ == 3 ? 2048 : 4096;
    if (size < 2 * pageSize || size % pageSize != 0) throw damaged(path);

    LibraryMessages messages;
    handle_->mdb = mdb_open(QFile::encodeName(info.absoluteFilePath()).constData(), MDB_NOFLAGS);
    if (!handle_->mdb) throw damaged(path);
    mdb_set_boolean_fmt_numbers(handle_->mdb);

    GPtrArray* catalog = mdb_read_catalog(handle_->mdb, MDB_TABLE);
    // Every sound file lists its own system tables in the catalog.
    if (!catalog || handle_->mdb->num_catalog == 0 || messages.pageUnreadable()) throw damaged(path);
    for (guint i = 0; i < handle_->mdb->num_catalog; ++i) {
        const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle_->mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(const_cast<MdbCatalogEntry*>(entry)))
            continue;
        tables_ << QString::fromUtf8(entry->object_name);
    }
}

JetDatabase::~JetDatabase() = default;

QStringList JetDatabase::tables() const
{
    return tables_;
}

ImportTable JetDatabase::table(const QString& name) const
{
    QString found;
    for (const QString& t : tables_)
        if (t.compare(name, Qt::CaseInsensitive) == 0) found = t;
    if (found.isEmpty())
        throw DbError(DbError::ItemNotFound,
                      QStringLiteral("The older database has no table named '%1'.").arg(name));

    MdbHandle* mdb = handle_->mdb;
    LibraryMessages messages;
    QByteArray utf8 = found.toUtf8();
    MdbTableDef* def = mdb_read_table_by_name(mdb, utf8.data(), MDB_TABLE);
    if (!def) throw damaged(path_);
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> guard(def, mdb_free_tabledef);
    if (!mdb_read_columns(def)) throw damaged(path_);

    ImportTable result;
    const int count = static_cast<int>(def->num_cols);
    std::vector<QByteArray> buffers(count);
    std::vector<int> lengths(count, 0);
    std::vector<MdbColumn*> columns(count);
    for (int i = 0; i < count; ++i) {
        columns[i] = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        result.columns << QString::fromUtf8(columns[i]->name);
        buffers[i] = QByteArray(static_cast<int>(mdb->bind_size) + 1, '\0');
        mdb_bind_column(def, i + 1, buffers[i].data(), &lengths[i]);
    }

    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            const MdbColumn* col = columns[i];
            const char* text = buffers[i].constData();
            const unsigned char* raw = mdb->pg_buf + col->cur_value_start;
            const bool null = col->col_type != MDB_BOOL && col->cur_value_len == 0;
            if (null) {
                row << QVariant();
                continue;
            }
            switch (col->col_type) {
            case MDB_BOOL: row << QVariant(text[0] == '1'); break;
            case MDB_BYTE: row << QVariant(int(raw[0])); break;
            case MDB_INT: row << QVariant(int(qFromLittleEndian<qint16>(raw))); break;
            case MDB_LONGINT: row << QVariant(int(qFromLittleEndian<qint32>(raw))); break;
            case MDB_MONEY: row << QVariant(double(qFromLittleEndian<qint64>(raw)) / 10000.0); break;
            case MDB_FLOAT: row << QVariant(double(qFromLittleEndian<float>(raw))); break;
            case MDB_DOUBLE: row << QVariant(qFromLittleEndian<double>(raw)); break;
            case MDB_DATETIME: row << QVariant(jetDateTime(qFromLittleEndian<double>(raw))); break;
            case MDB_NUMERIC: row << QVariant(QString::fromUtf8(text, lengths[i]).toDouble()); break;
            case MDB_OLE: row << QVariant(); break;
            case MDB_BINARY:
                row << QVariant(QByteArray(reinterpret_cast<const char*>(raw), col->cur_value_len));
                break;
            default: row << QVariant(QString::fromUtf8(text, lengths[i])); break;
            }
        }
        result.rows << row;
    }
    if (messages.pageUnreadable()) throw damaged(path_);
    return result;
}

}  // namespace quillmere
