/*
 * Reads every row of a table, view or SELECT into memory when built, and serves them through a
 * current position, with edits held in a copy of one row until Update writes them by key through
 * InsertRow, UpdateRow and DeleteRow. Each constructor calls load first, then useTarget decides
 * whether writes are allowed. A Dynaset on a plain table name finds that table's primary key from
 * the schema, while the second constructor takes the key fields it is given. Reads go through
 * value, which returns the edit buffer while an edit is open and the cached row otherwise; Field
 * wraps a column index around the same calls. Moves, finds and Delete discard an open edit, and
 * deletedCurrent_ marks that pos_ already names the row after a deleted one.
 */
#include "recordset.h"

#include "database.h"
#include "rowwriter.h"
#include "textrule.h"

#include <QSqlRecord>

namespace quillmere {

QVariant Field::value() const
{
    // Goes through value(int), so an open edit shows its buffer, and with no edit open it throws
    // when there is no current row.
    return rs_->value(column_);
}

Field& Field::operator=(const QVariant& v)
{
    // Goes through setValue, which throws unless AddNew or Edit came first.
    rs_->setValue(column_, v);
    return *this;
}

bool ReadYesNo(const QVariant& v)
{
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        // Other text is read as a number: "1" or " 2.5" reads yes, while text that is no number
        // converts to 0 and reads no.
        return s.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

QString Recordset::plainName(const QString& source)
{
    QString name = source.trimmed();
    // A bracket-quoted name such as [Cards] is taken without its brackets.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
    // Only ASCII letters, digits and underscores, not starting with a digit, make a name. Anything
    // else, such as "SELECT * FROM Cards", returns empty and is run as SQL text.
    if (name.isEmpty() || name.at(0).isDigit()) return {};
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) return {};
    }
    return name;
}

Recordset::Recordset(const QString& source, Type type, const QVariantList& params)
    : source_(source), type_(type), params_(params)
{
    load();
    const QString name = plainName(source);
    // A Snapshot, or a source that is SQL text, keeps base_ empty, so updatable() is false.
    if (type_ == Snapshot || name.isEmpty()) return;
    // A table named as the source is written by its primary key.
    const QString table = Database::scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type = 'table'"), {name}).toString();
    // A view's name, or a name with no table, finds nothing here, so the set stays read-only.
    if (table.isEmpty()) return;
    WriteTarget target{table, {}};
    // Key columns come in their order within the primary key. A table with no declared primary key
    // gives none, and useTarget then leaves the set read-only.
    QSqlQuery info = Database::exec(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table});
    while (info.next()) target.keyFields << info.value(0).toString();
    useTarget(target);
}

Recordset::Recordset(const QString& source, const WriteTarget& target, const QVariantList& params)
    : source_(source), type_(Dynaset), params_(params)
{
    load();
    useTarget(target);
}

void Recordset::useTarget(const WriteTarget& target)
{
    if (target.isEmpty()) return;
    const QString kind = Database::scalar(
        QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table','view')"),
        {target.table}).toString();
    // A target that names neither a table nor a view leaves the set read-only.
    if (kind.isEmpty()) return;
    QVector<int> columns;
    for (const QString& k : target.keyFields) {
        const int c = columnIndex(k);
        if (c < 0) return;  // the key is not among the columns: rows cannot be told apart
        columns << c;
    }
    // An empty key list also leaves it read-only, since Update and Delete name rows only by key.
    if (columns.isEmpty()) return;
    base_ = target.table;
    // A view target can be edited, but AddNew and Delete refuse it and defaultRow skips it.
    baseIsView_ = kind == QLatin1String("view");
    keyColumns_ = columns;
}

WriteTarget Recordset::writeTarget() const
{
    WriteTarget target;
    if (base_.isEmpty()) return target;
    target.table = base_;
    // The names come back as the source spelled its columns, which may differ in case from the key
    // fields given.
    for (int c : keyColumns_) target.keyFields << columns_.at(c);
    return target;
}

bool Recordset::updatable() const
{
    return type_ != Snapshot && !base_.isEmpty();
}

void Recordset::load()
{
    const QString name = plainName(source_);
    // A plain name is read whole and quoted; anything else runs as given, with params bound.
    const QString sql = name.isEmpty() ? source_ : QStringLiteral("SELECT * FROM ") + quoteIdentifier(name);
    QSqlQuery query = Database::exec(sql, params_);
    const QSqlRecord record = query.record();
    columns_.clear();
    index_.clear();
    for (int i = 0; i < record.count(); ++i) {
        columns_ << record.fieldName(i);
        const QString lower = record.fieldName(i).toLower();
        // When two columns differ only in case, lookups by name find the first, and the later one
        // is reachable only by index.
        if (!index_.contains(lower)) index_.insert(lower, i);
    }
    rows_.clear();
    const int n = columns_.size();
    while (query.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) row[i] = query.value(i);
        rows_ << row;
    }
    // The first row is current, or pos_ is -1 when there are no rows, where both IsBOF and IsEOF
    // are true.
    pos_ = rows_.isEmpty() ? -1 : 0;
    deletedCurrent_ = false;
    mode_ = EditNone;
    lastModified_ = -1;
}

void Recordset::MoveFirst()
{
    if (rows_.isEmpty()) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    // An open edit is dropped without being written.
    CancelUpdate();
    pos_ = 0;
    deletedCurrent_ = false;
}

void Recordset::MoveLast()
{
    if (rows_.isEmpty()) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    pos_ = rows_.size() - 1;
    deletedCurrent_ = false;
}

void Recordset::MoveNext()
{
    // After Delete, pos_ already names the following row, so MoveNext is allowed even at EOF and
    // only clears the flag. Example: with rows 0 to 2, deleting at pos_ 1 moves the old row 2 to
    // index 1, and MoveNext stays at 1.
    if (IsEOF() && !deletedCurrent_) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    if (deletedCurrent_) deletedCurrent_ = false;  // the row after the deleted one took its place
    else ++pos_;
    if (pos_ > rows_.size()) pos_ = rows_.size();
}

void Recordset::MovePrevious()
{
    if (IsBOF() && !deletedCurrent_) throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    // After Delete at pos_ 1, this lands on row 0, the one before the deleted row.
    deletedCurrent_ = false;
    --pos_;
    if (pos_ < -1) pos_ = -1;
}

bool Recordset::IsEOF() const
{
    return rows_.isEmpty() || pos_ >= rows_.size();
}

bool Recordset::IsBOF() const
{
    return rows_.isEmpty() || pos_ < 0;
}

int Recordset::AbsolutePosition() const
{
    // A row being added and a deleted current row have no position, as at BOF or EOF.
    if (mode_ == EditAdd || deletedCurrent_ || IsEOF() || IsBOF()) return -1;
    return pos_;
}

void Recordset::SetAbsolutePosition(int position)
{
    if (position < 0 || position >= rows_.size())
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    CancelUpdate();
    pos_ = position;
    deletedCurrent_ = false;
}

void Recordset::FindFirst(const std::function<bool(const Recordset&)>& match)
{
    findFrom(0, match);
}

void Recordset::FindNext(const std::function<bool(const Recordset&)>& match)
{
    // After Delete, pos_ already holds the next unseen row, so the search starts there and not one
    // past it.
    findFrom(deletedCurrent_ ? pos_ : pos_ + 1, match);
}

void Recordset::findFrom(int start, const std::function<bool(const Recordset&)>& match)
{
    CancelUpdate();
    const int saved = pos_;
    const bool savedDeleted = deletedCurrent_;
    deletedCurrent_ = false;
    // The predicate reads the candidate through pos_, so pos_ is the loop variable.
    // deletedCurrent_ is cleared first, or value() would throw on every row.
    for (pos_ = qMax(0, start); pos_ < rows_.size(); ++pos_) {
        if (match(*this)) {
            noMatch_ = false;
            return;
        }
    }
    // No match: the current row stays where it was.
    pos_ = saved;
    deletedCurrent_ = savedDeleted;
    noMatch_ = true;
}

void Recordset::FindFirst(const QString& field, const QVariant& value)
{
    const int c = columnIndex(field);
    // An unknown field throws before any move, so the position, NoMatch and an open edit stay as
    // they were.
    if (c < 0) throw DbError(DbError::ItemNotFound, QStringLiteral("Item not found in this collection."));
    FindFirst([c, value](const Recordset& rs) { return SameValue(rs.rows_.at(rs.pos_).at(c), value, LetterCase::Ignored); });
}

int Recordset::columnIndex(const QString& name) const
{
    // The name is looked up in lower case; -1 when absent, which callers turn into ItemNotFound.
    return index_.value(name.toLower(), -1);
}

Field Recordset::operator[](const QString& name)
{
    const int c = columnIndex(name);
    if (c < 0) throw DbError(DbError::ItemNotFound, QStringLiteral("Item not found in this collection: ") + name);
    return Field(this, c);
}

QVariant Recordset::value(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0) throw DbError(DbError::ItemNotFound, QStringLiteral("Item not found in this collection: ") + name);
    return value(c);
}

QVariant Recordset::value(int column) const
{
    // While an edit is open the buffer is read with no current-row check, so a row being added can
    // be read before it has a position.
    if (mode_ != EditNone) return buffer_.at(column);
    requireCurrent();
    return rows_.at(pos_).at(column);
}

QVariant Recordset::rowValue(int row, int column) const
{
    // Reads the cache directly, ignoring an open edit and the current position.
    return rows_.at(row).at(column);
}

void Recordset::setValue(const QString& name, const QVariant& v)
{
    const int c = columnIndex(name);
    if (c < 0) throw DbError(DbError::ItemNotFound, QStringLiteral("Item not found in this collection: ") + name);
    setValue(c, v);
}

void Recordset::setValue(int column, const QVariant& v)
{
    if (mode_ == EditNone)
        throw DbError(DbError::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // A null text is written as an empty value (NULL); the row's copy says the same.
    const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
    buffer_[column] = nullText ? QVariant() : v;
    // Update writes only dirty fields, so a field assigned its old value is still written.
    dirty_[column] = true;
}

void Recordset::requireCurrent() const
{
    if (deletedCurrent_ || IsEOF() || IsBOF())
        throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
}

void Recordset::requireWritable() const
{
    if (!updatable())
        throw DbError(DbError::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

QVector<QVariant> Recordset::defaultRow()
{
    QVector<QVariant> row(columns_.size());
    // A view has no table defaults to read, so its columns start empty.
    if (baseIsView_) return row;
    // The table's own defaults, so that a new row shows what it will hold.
    QSqlQuery info = Database::exec(QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?) WHERE dflt_value IS NOT NULL"), {base_});
    QStringList names;
    QStringList exprs;
    while (info.next()) {
        names << info.value(0).toString();
        exprs << info.value(1).toString();
    }
    if (exprs.isEmpty()) return row;
    // All default expressions are evaluated in one SELECT, in the same order as names, so
    // values.value(i) belongs to names.at(i).
    QSqlQuery values = Database::exec(QStringLiteral("SELECT ") + exprs.join(QLatin1Char(',')));
    if (values.next()) {
        for (int i = 0; i < names.size(); ++i) {
            const int c = columnIndex(names.at(i));
            // Table columns that the record set lacks are skipped.
            if (c >= 0) row[c] = values.value(i);
        }
    }
    return row;
}

void Recordset::AddNew()
{
    requireWritable();
    if (baseIsView_) throw DbError(DbError::ReadOnly, QStringLiteral("Rows cannot be added through a query."));
    buffer_ = defaultRow();
    // No field starts dirty, so Update sends only assigned fields and the table fills the rest
    // itself; the buffer's defaults are there only to be read.
    dirty_ = QVector<bool>(columns_.size(), false);
    mode_ = EditAdd;
}

void Recordset::Edit()
{
    requireWritable();
    requireCurrent();
    // The edit works on a copy; the cached row changes only when Update succeeds.
    buffer_ = rows_.at(pos_);
    dirty_ = QVector<bool>(columns_.size(), false);
    mode_ = EditInProgress;
}

void Recordset::CancelUpdate()
{
    // Never throws, which lets moves and finds call it whether or not an edit is open.
    mode_ = EditNone;
    buffer_.clear();
    dirty_.clear();
}

QVariantMap Recordset::keyOf(const QVector<QVariant>& row) const
{
    QVariantMap key;
    // Callers pass the cached row, so an edit to a key field is found by its old key and written
    // as the new value.
    for (int c : keyColumns_) key.insert(columns_.at(c), row.at(c));
    return key;
}

void Recordset::Update()
{
    if (mode_ == EditNone)
        throw DbError(DbError::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    FieldValues fields;
    for (int c = 0; c < columns_.size(); ++c) {
        if (dirty_.at(c)) fields.insert(columns_.at(c), buffer_.at(c));
    }
    if (mode_ == EditAdd) {
        const QVariant rowid = InsertRow(base_, fields);
        // Read the row back as stored, defaults included.
        QVector<QVariant> row = buffer_;
        // The row is found again by the id InsertRow returned; AddNew has refused views, so base_
        // is a table here.
        CachedStatement back(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdentifier(base_)));
        QSqlQuery& q = back.exec({rowid});
        if (q.next()) {
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i) {
                const int c = columnIndex(record.fieldName(i));
                if (c >= 0) row[c] = q.value(i);
            }
        }
        // The added row goes to the end of the cache, whatever its place in the source's order.
        rows_ << row;
        lastModified_ = rows_.size() - 1;
        // Example: an empty set has pos_ -1; after the append RecordCount is 1 and the new row
        // becomes current at 0. In a set with rows, pos_ is not changed here.
        if (pos_ < 0 || IsEOF()) {
            // With no current row the new one becomes current.
            if (rows_.size() == 1) pos_ = 0;
        }
    } else {
        // A row that is gone (deleted by another program meanwhile) fails here, written or not.
        UpdateRow(base_, keyOf(rows_.at(pos_)), fields);
        // The cache takes the buffer as it is, so anything the table itself changes while writing
        // is not seen until the rows are read again.
        rows_[pos_] = buffer_;
        lastModified_ = pos_;
    }
    mode_ = EditNone;
    buffer_.clear();
    dirty_.clear();
}

void Recordset::Delete()
{
    requireWritable();
    // An open edit is dropped before the current-row check.
    if (mode_ != EditNone) CancelUpdate();
    requireCurrent();
    if (baseIsView_) throw DbError(DbError::ReadOnly, QStringLiteral("Rows cannot be deleted through a query."));
    DeleteRow(base_, keyOf(rows_.at(pos_)));
    // pos_ is kept, so it now names the next row; deletedCurrent_ makes reads throw until a move.
    rows_.remove(pos_);
    deletedCurrent_ = true;
    // Cleared because the positions after the deleted row have shifted by one.
    lastModified_ = -1;
}

}  // namespace quillmere
