#pragma once
// A set of rows read from a table, a view or a SELECT with bound values, walked
// and written the way the program's screens and operations describe their data:
// a current row, moves, find, and edits written back by the row's key.
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>

namespace quillmere {

class Recordset;

// A yes/no value as stored: a number other than 0, or the text "true" in any case (blanks
// around it ignored), reads yes; NULL, 0 and any other text read no.
bool ReadYesNo(const QVariant& value);

// One field of the current row (or of the row being edited), by name.
class Field {
public:
    Field(Recordset* rs, int column) : rs_(rs), column_(column) {}

    QVariant value() const;
    operator QVariant() const { return value(); }
    Field& operator=(const QVariant& v);
    Field& operator=(const Field& other) { return *this = other.value(); }

    bool isNull() const { return value().isNull(); }
    int toInt() const { return value().toInt(); }           // empty reads as 0
    double toDouble() const { return value().toDouble(); }  // empty reads as 0
    QString toString() const { return value().toString(); }
    bool toBool() const { return ReadYesNo(value()); }

private:
    Recordset* rs_;
    int column_;
};

// Where the rows of a record set are written: a table (or an updatable view) and the
// fields that name one of its rows. The record set's columns must include the key fields.
struct WriteTarget {
    QString table;
    QStringList keyFields;
    bool isEmpty() const { return table.isEmpty(); }
};

class Recordset {
public:
    enum Type { Table, Dynaset, Snapshot };
    enum EditMode { EditNone, EditInProgress, EditAdd };

    // source: a table or view name, or SELECT text with ? placeholders for params.
    // A Dynaset on a table's name writes that table by its primary key; any other source
    // is read-only unless it is given its write target.
    explicit Recordset(const QString& source, Type type = Dynaset, const QVariantList& params = {});
    // A Dynaset that writes its rows to the target.
    Recordset(const QString& source, const WriteTarget& target, const QVariantList& params = {});
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    QString source() const { return source_; }
    Type type() const { return type_; }
    // The table or view that writes go to (empty when the rows cannot be written).
    QString baseObject() const { return base_; }
    // The target the rows are written to (empty when they cannot be written).
    WriteTarget writeTarget() const;
    bool updatable() const;
    // The name of a table or view when the source is one, else empty.
    static QString plainName(const QString& source);

    // Moves; at the end of the rows EOF is true, before the first BOF is true.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool IsEOF() const;
    bool IsBOF() const;
    int RecordCount() const { return rows_.size(); }
    // 0-based position of the current row; -1 when there is none (or a row is being added).
    int AbsolutePosition() const;
    void SetAbsolutePosition(int position);

    // Moves to the first row that matches; NoMatch tells whether one was found.
    // When none matches, the current row stays where it was.
    void FindFirst(const std::function<bool(const Recordset&)>& match);
    void FindNext(const std::function<bool(const Recordset&)>& match);
    // A case-blind find on one field (texts compare without regard to case).
    void FindFirst(const QString& field, const QVariant& value);
    bool NoMatch() const { return noMatch_; }

    // Fields of the current row (or of the row being edited) by name, without regard to case.
    Field operator[](const QString& name);
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    void setValue(const QString& name, const QVariant& v);
    void setValue(int column, const QVariant& v);
    int columnIndex(const QString& name) const;
    QStringList fieldNames() const { return columns_; }

    // Edits: AddNew or Edit, assign fields, then Update (or CancelUpdate).
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    EditMode editMode() const { return mode_; }
    // Deletes the current row; move before reading again.
    void Delete();
    // The row written last by Update, as a position to move back to.
    int LastModified() const { return lastModified_; }

    // Values of a whole row, for views that show many rows (grids).
    QVariant rowValue(int row, int column) const;

private:
    friend class Field;
    void load();
    void findFrom(int start, const std::function<bool(const Recordset&)>& match);
    void requireCurrent() const;
    void requireWritable() const;
    void useTarget(const WriteTarget& target);
    QVariantMap keyOf(const QVector<QVariant>& row) const;
    QVector<QVariant> defaultRow();

    QString source_;
    Type type_;
    QVariantList params_;
    QString base_;
    bool baseIsView_ = false;
    QStringList columns_;
    QHash<QString, int> index_;  // lower-case name to column
    QVector<int> keyColumns_;
    QVector<QVector<QVariant>> rows_;
    int pos_ = -1;
    bool deletedCurrent_ = false;
    bool noMatch_ = false;
    EditMode mode_ = EditNone;
    QVector<QVariant> buffer_;
    QVector<bool> dirty_;
    int lastModified_ = -1;
};

}  // namespace quillmere
