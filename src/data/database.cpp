#include "database.h"

#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace quillmere {

namespace {

const char* const kConnectionName = "quillmere";
QString g_path;
int g_savepointDepth = 0;
int g_savepointSerial = 0;

// The statements of Database::prepared, dropped when the connection closes.
QHash<QString, QSqlQuery>& statements()
{
    static QHash<QString, QSqlQuery> cache;
    return cache;
}

}  // namespace

DbError::DbError(int number, const QString& text)
    : std::runtime_error(text.toStdString()), number_(number), text_(text)
{
}

DbError DbError::fromSql(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    switch (code) {
    case 1555:  // primary key
    case 2067:  // unique index
        return DbError(DuplicateKey, text);
    case 787:   // foreign key
    case 1811:  // a RESTRICT action
        return DbError(RelatedRecords, text);
    case 26:    // not a database
    case 11:    // damaged
        return DbError(NotADatabase, text);
    case 14:    // cannot open
        return DbError(InvalidPath, text);
    default:
        break;
    }
    // Some statements report only the primary code.
    switch (code & 0xff) {
    case 26:
    case 11:
        return DbError(NotADatabase, text);
    case 14:
        return DbError(InvalidPath, text);
    default:
        return DbError(Other, text);
    }
}

void Database::open(const QString& path)
{
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(DbError::InvalidPath, QStringLiteral("'%1' isn't a valid path.").arg(path));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
        // mode=rw: a missing file is an error, never a new empty database.
        db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const DbError error = DbError::fromSql(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(kConnectionName);
            throw DbError(error.number() == DbError::Other ? DbError::InvalidPath : error.number(), error.text());
        }
    }
    g_path = info.absoluteFilePath();
    try {
        // The first statements are where a file that is not a database shows itself.
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError& e) {
        close();
        // The engine's few words become a sentence that other text can follow.
        if (e.number() == DbError::NotADatabase)
            throw DbError(DbError::NotADatabase,
                          QStringLiteral("The database %1 cannot be read: %2. ").arg(info.absoluteFilePath(), e.text()));
        throw;
    }
}

void Database::close()
{
    statements().clear();
    if (QSqlDatabase::contains(kConnectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnectionName);
    }
    g_path.clear();
    g_savepointDepth = 0;
}

bool Database::isOpen()
{
    return QSqlDatabase::contains(kConnectionName) &&
           QSqlDatabase::database(kConnectionName, false).isOpen();
}

QString Database::path()
{
    return g_path;
}

QSqlDatabase Database::connection()
{
    if (!isOpen()) throw DbError(DbError::InvalidPath, QStringLiteral("The database is not open."));
    return QSqlDatabase::database(kConnectionName, false);
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw DbError::fromSql(query.lastError());
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values.at(i));
    if (!query.exec()) throw DbError::fromSql(query.lastError());
    return query;
}

QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(sql, values);
    if (!query.next()) return QVariant();
    return query.value(0);
}

QSqlQuery& Database::prepared(const QString& sql)
{
    QHash<QString, QSqlQuery>& cache = statements();
    auto it = cache.find(sql);
    if (it == cache.end()) {
        QSqlQuery query(connection());
        if (!query.prepare(sql)) throw DbError::fromSql(query.lastError());
        it = cache.insert(sql, query);
    }
    return it.value();
}

QSqlQuery& Database::execPrepared(const QString& sql, const QVariantList& values)
{
    QSqlQuery& query = prepared(sql);
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values.at(i));
    if (!query.exec()) throw DbError::fromSql(query.lastError());
    return query;
}

Transaction::Transaction()
{
    name_ = QStringLiteral("q%1").arg(++g_savepointSerial);
    Database::exec(QStringLiteral("SAVEPOINT ") + name_);
    ++g_savepointDepth;
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (done_) return;
    Database::exec(QStringLiteral("RELEASE ") + name_);
    done_ = true;
    --g_savepointDepth;
}

void Transaction::rollback()
{
    if (done_) return;
    done_ = true;
    --g_savepointDepth;
    Database::exec(QStringLiteral("ROLLBACK TO ") + name_);
    Database::exec(QStringLiteral("RELEASE ") + name_);
}

DbError NoCurrentRecordError()
{
    return DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
}

QVariant RequiredValue(const QVariant& value, const char* field)
{
    if (value.isNull())
        throw DbError(DbError::Other, QStringLiteral("Invalid use of Null (%1).").arg(QLatin1String(field)));
    return value;
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace quillmere
