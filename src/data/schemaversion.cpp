#include "schemaversion.h"

#include "database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace quillmere {

namespace {

const char* const kSchemaText =
#include "data/schema.sql.inc"
    ;

struct SchemaObject {
    QString type;
    QString name;
    QString sql;
};

// The views and triggers of the program's schema, in the order they are made: the schema is
// run in a database of its own in memory and they are read back from it.
QList<SchemaObject> ProgramViewsAndTriggers()
{
    sqlite3* memory = nullptr;
    QList<SchemaObject> made;
    QString failure;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(memory));
    } else {
        char* message = nullptr;
        if (sqlite3_exec(memory, kSchemaText, nullptr, nullptr, &message) != SQLITE_OK) {
            failure = QString::fromUtf8(message);
            sqlite3_free(message);
        } else {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(memory,
                               "SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger') "
                               "ORDER BY rowid",
                               -1, &statement, nullptr);
            while (statement && sqlite3_step(statement) == SQLITE_ROW) {
                auto text = [&](int column) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
                };
                made.push_back({text(0), text(1), text(2)});
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(memory);
    if (!failure.isEmpty()) throw DbError(DbError::Other, QStringLiteral("The program's schema: ") + failure);
    return made;
}

}  // namespace

const SchemaSteps& ProgramSchemaSteps()
{
    static const SchemaSteps steps{
        // 1: the version is recorded; the views of this schema (a blank scorecard of a one-day card
        // without its handicap prints none).
        {QStringLiteral("PRAGMA user_version = 1")},
    };
    return steps;
}

QString ProgramSchemaText()
{
    return QString::fromUtf8(kSchemaText);
}

QString UpgradeSchema(int from, const SchemaSteps& steps)
{
    const QString file = Database::path();
    const QString shown = QDir::toNativeSeparators(file);
    const QList<SchemaObject> program = ProgramViewsAndTriggers();
    // The copy holds the file as it is, with whatever the write-ahead log still holds.
    const QString copy = DatedNameBeside(file, QStringLiteral("before-upgrade"));
    try {
        Database::exec(QStringLiteral("VACUUM INTO ?"), {copy});
    } catch (const DbError& e) {
        QFile::remove(copy);  // whatever of the copy was written: it is no copy
        if (e.isDamagedProgramDatabase()) throw;  // told as the damaged file it is
        throw DbError(e.number(),
                      QStringLiteral("The database %1 was made by an earlier version of Quillmere and must be brought "
                                     "up to date, but a copy of it as it is could not be kept first (%2). Nothing was "
                                     "changed. Make room on the disk or make the folder writable, then start the "
                                     "program again.")
                          .arg(shown, e.text()),
                      true);
    }
    // A step may rebuild a table, which the rows that refer to it must survive: the references
    // are checked once, at the end.
    Database::exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    try {
        Database::exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Triggers first: those of a view would go with it.
            QList<SchemaObject> old;
            for (QSqlQuery q = Database::exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN "
                                                             "('view', 'trigger') ORDER BY type = 'view', rowid DESC"));
                 q.next();)
                old.push_back({q.value(0).toString(), q.value(1).toString(), {}});
            for (const SchemaObject& object : old)
                Database::exec(QStringLiteral("DROP %1 IF EXISTS %2").arg(object.type.toUpper(), quoteIdentifier(object.name)));
            for (qsizetype v = from; v < steps.size(); ++v)
                for (const QString& sql : steps.at(v)) Database::exec(sql);
            for (const SchemaObject& object : program) Database::exec(object.sql);
            if (Database::exec(QStringLiteral("PRAGMA foreign_key_check")).next())
                throw DbError(DbError::Other, QStringLiteral("rows refer to rows that are not there"));
            const int reached = Database::scalar(QStringLiteral("PRAGMA user_version")).toInt();
            if (reached != steps.size())
                throw DbError(DbError::Other,
                              QStringLiteral("the steps recorded version %1, not %2").arg(reached).arg(steps.size()));
            Database::exec(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                Database::exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            throw;
        }
    } catch (const DbError& e) {
        try {
            Database::exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (const DbError&) {
        }
        if (e.isDamagedProgramDatabase()) throw;
        throw DbError(e.number(),
                      QStringLiteral("The database %1 was made by an earlier version of Quillmere and could not be "
                                     "brought up to date (%2). It was left as it was; a copy of it is kept as %3.")
                          .arg(shown, e.text(), QDir::toNativeSeparators(copy)),
                      true);
    }
    Database::exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    return copy;
}

}  // namespace quillmere
