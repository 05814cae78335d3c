#pragma once
// The bound data control: a record source on the program's database, its current
// row, widgets bound to field names, the write-back of their values into the row
// (a Save) and their reload from it (a Cancel), and the Reposition and Validate events.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "data/recordset.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quillmere {

class DataCombo;

// What a bound box's text stores in a field of the declared SQL type: empty is null, numbers
// for numeric fields (a whole-number field takes the number rounded, a half to the even
// neighbour); a text that is no finite number, or a number beyond a whole-number field's
// range, throws DbError 3421 ("Data type conversion error.").
QVariant FieldValueFromText(const QString& text, const QString& declaredType);

class DataControl : public QObject {
    Q_OBJECT
public:
    // The actions the Validate event reports.
    enum Action {
        ActionCancel = 0,
        ActionMoveFirst = 1,
        ActionMovePrevious = 2,
        ActionMoveNext = 3,
        ActionMoveLast = 4,
        ActionAddNew = 5,
        ActionUpdate = 6,
        ActionDelete = 7,
        ActionFind = 8,
        ActionBookmark = 9,
        ActionClose = 10,
        ActionUnload = 11,
    };

    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // A table or view name, or SELECT text with ? placeholders for params. Takes effect on Refresh.
    void setRecordSource(const QString& tableOrSelect, const QVariantList& params = {});
    QString recordSource() const { return source_; }
    QVariantList recordSourceParams() const { return params_; }
    // The table (or updatable view) the control writes and the fields that name one of its
    // rows; needed for any source other than a table's name. Takes effect on Refresh.
    void setWriteTarget(const QString& table, const QStringList& keyFields);
    WriteTarget writeTarget() const { return target_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    // Re-runs the record source; the first row becomes current; emits Reposition.
    void Refresh();
    // The control's rows (null before the first Refresh).
    Recordset* recordset() const { return rs_.get(); }

    // Moves. Each reloads the bound widgets (what was typed and not written is dropped)
    // and emits Reposition. Only UpdateRecord and Unload write.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Finds the first matching row; NoMatch() tells whether one was found (then the row stays).
    void FindFirst(const QString& field, const QVariant& value);
    void FindFirst(const std::function<bool(const Recordset&)>& match);
    bool NoMatch() const;
    // Starts a new row: the bound widgets show its defaults; AbsolutePosition() is -1.
    void AddNew();
    // Deletes the current row and moves to the next (or the last) row.
    void Delete();
    // Drops a new row that was begun and not written, and reloads the widgets.
    void CancelNew();
    // Moves to a position (0-based) of the rows.
    void MoveTo(int position);

    int AbsolutePosition() const;
    int RecordCount() const;
    bool IsEOF() const;
    bool IsBOF() const;
    bool adding() const { return adding_; }

    // Binding widgets to fields of the current row.
    void bind(QLineEdit* box, const QString& field);
    // A box that shows its field's value in a form of its own (a number with one decimal, say);
    // what the box shows is read back as the field's value as any box is.
    void bind(QLineEdit* box, const QString& field, std::function<QString(const QVariant&)> format);
    void bind(QLabel* label, const QString& field);  // the caption is written into the field on write-back
    void bind(QCheckBox* box, const QString& field);
    void bind(QComboBox* box, const QString& field);  // a DataCombo stores its bound text
    void bind(QPlainTextEdit* box, const QString& field);  // a box of several lines
    void unbind(QWidget* w);

    // Writes the bound widgets into the current (or new) row and saves it.
    void UpdateRecord();
    // One control's part of a save (see SaveBound).
    struct Write {
        DataControl* control = nullptr;
        // The row to write, by its key fields: updated when it is there, else added with
        // the key. Empty: the current row by its stored key, or the row begun by AddNew.
        QVariantMap key;
        // Fields the screen fills itself, written beside the bound widgets.
        QVariantMap also;
    };
    // Writes the bound widgets of every control given into its write target, all in one
    // transaction (all or nothing). Only widgets changed since they were loaded are written,
    // as by UpdateRecord; `more` runs last inside the same transaction (further rows of the
    // save, written through the row writer). The rows are not read again: Refresh the
    // controls afterwards.
    static void SaveBound(const QList<Write>& writes, const std::function<void()>& more = {});

    // Reloads the bound widgets from the current row, discarding typing.
    void UpdateControls();
    // A widget's value (text) as the field stores it: empty is null, numbers for numeric fields
    // (a whole-number field takes the number rounded, a half to the even neighbour); a text
    // that is no number, for a numeric field, throws DbError::TypeMismatch, 3421 ("Data type conversion error.").
    QVariant toFieldValue(const QString& field, const QVariant& value) const;

    // True when a bound widget was changed since it was loaded.
    bool DataChanged() const { return changed_; }
    void setDataChanged(bool changed) { changed_ = changed; }

    // The control's end (a window closing): Validate with ActionUnload; pending changes
    // are written unless a handler set *save to false. The rows are dropped afterwards.
    void Unload();

signals:
    void Reposition();
    void Validate(int action, bool* save);

private:
    // A bound widget changed: by the user, unless the control itself is loading it.
    void markChanged()
    {
        if (!loading_) changed_ = true;
    }
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        enum Kind { LineEdit, Label, CheckBox, Combo, PlainText } kind;
        // What the widget held right after it was loaded from the row: a widget still holding
        // it leaves its field alone on write-back (a value the widget cannot show, such as a
        // list's missing item, an empty check box or a text longer than the box, is kept).
        QVariant shown;
        bool loaded = false;
        std::function<QString(const QVariant&)> format;  // how a line box shows its value, if not as stored
    };
    void rememberShown();
    void requireRows() const;
    // Validate and the write of pending changes (unless a handler refuses).
    void validate(int action);
    void after();  // reload and Reposition
    QVariant widgetValue(const Binding& b) const;
    void showValue(const Binding& b, const QVariant& value);
    void loadTypes();
    // The bound widgets changed since they were loaded, as field values.
    QVariantMap changedValues() const;
    void writeBound(const Write& write) const;

    QString source_;
    QVariantList params_;
    WriteTarget target_;
    bool readOnly_ = false;
    std::unique_ptr<Recordset> rs_;
    QVector<Binding> bindings_;
    QHash<QString, QString> types_;  // lower-case field name to declared type
    bool changed_ = false;
    bool loading_ = false;
    bool adding_ = false;
};

}  // namespace quillmere
