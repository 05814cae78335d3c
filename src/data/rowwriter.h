#pragma once
// The one way a row is written: a map of field names to values, written to a table
// (or an updatable view) by explicit key fields. Every value is bound; names are the
// program's own column names, quoted. The writes run inside the caller's Transaction.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace quillmere {

// Field name to value.
using FieldValues = QVariantMap;

// Adds a row of the fields (an empty map adds a row of defaults); returns its rowid.
// Throws DbError (3022 for a duplicate key).
QVariant InsertRow(const QString& table, const FieldValues& fields);

// Writes the fields into the rows the key names (key field to value); nothing to write
// when the fields are empty. A key that names no row (one deleted meanwhile, say) is a
// failure: throws DbError 3021 "No current record." and writes nothing. The check reads the
// table, since an update through a view's triggers reports no rows changed.
void UpdateRow(const QString& table, const FieldValues& key, const FieldValues& fields);

// The same for rows that may rightly be missing (a setting that names the renamed course only
// when it is the current one): writes the rows the key names, if any, and returns whether
// there were any.
bool UpdateRowsIfAny(const QString& table, const FieldValues& key, const FieldValues& fields);

// Updates the row the key names, or adds it (key and fields together) when there is none.
void UpsertRow(const QString& table, const FieldValues& key, const FieldValues& fields);

// Deletes the rows the key names. As for an update, a key that names no row is a failure:
// throws DbError 3021 "No current record." (checked by reading the table, since a delete
// through a view's triggers reports no rows changed).
void DeleteRow(const QString& table, const FieldValues& key);

// The same for rows that may rightly be missing: deletes the rows the key names, if any, and
// returns whether there were any.
bool DeleteRowsIfAny(const QString& table, const FieldValues& key);

}  // namespace quillmere
