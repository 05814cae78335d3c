/*
 * Builds INSERT, UPDATE and DELETE text from field maps, quoting every name and binding every
 * value, and runs it through cached statements. Updates and deletes first check with a SELECT that
 * the key names a row, so their result is whether rows were there, not how many the statement
 * changed. The throwing forms turn a false into NoCurrentRecordError. UpsertRow joins both paths
 * and inserts key and fields together when the update finds nothing.
 */
#include "rowwriter.h"

#include "database.h"

#include <QStringList>

namespace quillmere {

namespace {

// "[a] = ? AND [b] = ?" and the values in the same order.
QString keyCondition(const FieldValues& key, QVariantList& values)
{
    QStringList parts;
    // A QVariantMap iterates in key order, so the parts and the values come out in the same order
    // and match the ? marks one to one.
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        parts << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        // Values are added after any already in the list, which lets UPDATE put its SET values
        // first.
        values << it.value();
    }
    return parts.join(QStringLiteral(" AND "));
}

void requireKey(const FieldValues& key)
{
    // An empty key would give an empty condition, so it is refused before any SQL is built.
    if (key.isEmpty()) throw DbError(DbError::Other, QStringLiteral("A row is written by its key, and none was given."));
}

bool rowExists(const QString& table, const FieldValues& key)
{
    QVariantList values;
    const QString where = keyCondition(key, values);
    CachedStatement find(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdentifier(table), where));
    return find.exec(values).next();
}

}  // namespace

QVariant InsertRow(const QString& table, const FieldValues& fields)
{
    QString sql;
    QVariantList values;
    if (fields.isEmpty()) {
        // An empty column list is not valid SQL, so a row of defaults uses DEFAULT VALUES instead.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table));
    } else {
        QStringList names;
        QStringList marks;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            names << quoteIdentifier(it.key());
            marks << QStringLiteral("?");
            values << it.value();
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }
    CachedStatement insert(sql);
    return insert.exec(values).lastInsertId();
}

bool UpdateRowsIfAny(const QString& table, const FieldValues& key, const FieldValues& fields)
{
    requireKey(key);
    // The check comes first, so a missing row leaves the table untouched.
    if (!rowExists(table, key)) return false;
    // With nothing to set, the row's existence alone is the answer.
    if (fields.isEmpty()) return true;
    QStringList sets;
    QVariantList values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        sets << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    // The key values follow the SET values in the list, as their marks follow in the text.
    const QString where = keyCondition(key, values);
    CachedStatement update(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdentifier(table), sets.join(QLatin1Char(',')), where));
    update.exec(values);
    return true;
}

void UpdateRow(const QString& table, const FieldValues& key, const FieldValues& fields)
{
    if (!UpdateRowsIfAny(table, key, fields)) throw NoCurrentRecordError();
}

void UpsertRow(const QString& table, const FieldValues& key, const FieldValues& fields)
{
    if (UpdateRowsIfAny(table, key, fields)) return;
    FieldValues row = fields;
    // A key field that also appears among the fields takes the key's value, since insert replaces.
    for (auto it = key.cbegin(); it != key.cend(); ++it) row.insert(it.key(), it.value());
    InsertRow(table, row);
}

bool DeleteRowsIfAny(const QString& table, const FieldValues& key)
{
    requireKey(key);
    // As for an update, the check comes first, and a missing row deletes nothing.
    if (!rowExists(table, key)) return false;
    QVariantList values;
    const QString where = keyCondition(key, values);
    CachedStatement del(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(table), where));
    del.exec(values);
    return true;
}

void DeleteRow(const QString& table, const FieldValues& key)
{
    if (!DeleteRowsIfAny(table, key)) throw NoCurrentRecordError();
}

}  // namespace quillmere
