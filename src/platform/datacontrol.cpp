/*
 * Holds one Recordset, built on Refresh, and a list of bindings that tie widgets to field names.
 * Every move, find, add or delete acts on the recordset and then calls after(), which reloads the
 * widgets through UpdateControls and emits Reposition. Each load records what every widget then
 * shows. UpdateRecord and SaveBound write back only widgets that have moved off that record,
 * converting text by the column types that loadTypes reads. The loading_ flag keeps reloads from
 * counting as typing.
 */
#include "datacontrol.h"

#include "data/database.h"
#include "data/rowwriter.h"
#include "data/textrule.h"
#include "datacombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace quillmere {

namespace {
// Any declared type containing INT, in any letter case, counts as whole-number: INTEGER, BIGINT,
// SMALLINT.
bool isWholeNumberType(const QString& declared)
{
    return declared.toUpper().contains(QLatin1String("INT"));
}

// A substring test on the upper-cased type: "DECIMAL(10,2)" hits DEC and "BOOLEAN" hits BOOL,
// while an empty type is not numeric.
bool isNumericType(const QString& declared)
{
    const QString t = declared.toUpper();
    return t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
           || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC"))
           || t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("CURR"));
}

QString displayText(const QVariant& v)
{
    if (v.isNull()) return {};
    // Doubles use 'g' form with 15 significant digits: 72.5 shows "72.5" and 1e20 shows "1e+20".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
}  // namespace

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl() = default;

void DataControl::setRecordSource(const QString& tableOrSelect, const QVariantList& params)
{
    source_ = tableOrSelect;
    params_ = params;
}

void DataControl::setWriteTarget(const QString& table, const QStringList& keyFields)
{
    target_ = WriteTarget{table, keyFields};
}

void DataControl::loadTypes()
{
    types_.clear();
    // The declared types of the table written to, or of the table or view named as the source.
    QString base = target_.isEmpty() ? Recordset::plainName(source_) : target_.table;
    // With no base every field's type is empty, so toFieldValue keeps typed text as text.
    if (base.isEmpty()) return;
    // Names are lower-cased to match the lookup in toFieldValue.
    QSqlQuery info = Database::exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {base});
    while (info.next()) types_.insert(info.value(0).toString().toLower(), info.value(1).toString());
}

void DataControl::Refresh()
{
    // Only a writable control with a write target gets a recordset that writes; otherwise a
    // read-only control gets a snapshot and any other a dynaset.
    if (!readOnly_ && !target_.isEmpty()) rs_ = std::make_unique<Recordset>(source_, target_, params_);
    else rs_ = std::make_unique<Recordset>(source_, readOnly_ ? Recordset::Snapshot : Recordset::Dynaset, params_);
    loadTypes();
    after();
}

void DataControl::requireRows() const
{
    // There is no recordset before the first Refresh or after Unload, so every move, find and
    // write stops here.
    if (!rs_) throw DbError(DbError::Other, QStringLiteral("Object variable not set: the data control has no rows."));
}

void DataControl::validate(int action)
{
    bool save = changed_;
    emit Validate(action, &save);
    // A handler may clear save; the write also needs changed_ still set and a row to write, either
    // new or at a real position.
    if (save && changed_ && rs_ && (rs_->editMode() == Recordset::EditAdd || rs_->AbsolutePosition() >= 0))
        UpdateRecord();
}

void DataControl::after()
{
    UpdateControls();
    emit Reposition();
}

void DataControl::MoveFirst()
{
    requireRows();
    // With no rows there is nothing to move to, so CancelUpdate runs in place of the move.
    if (rs_->RecordCount() > 0) rs_->MoveFirst();
    else rs_->CancelUpdate();
    after();
}

void DataControl::MoveLast()
{
    requireRows();
    if (rs_->RecordCount() > 0) rs_->MoveLast();
    else rs_->CancelUpdate();
    after();
}

void DataControl::MoveNext()
{
    requireRows();
    if (rs_->RecordCount() > 0) {
        // While a row is being added, Next cancels it rather than moving.
        if (rs_->editMode() == Recordset::EditAdd) rs_->CancelUpdate();
        else if (!rs_->IsEOF()) rs_->MoveNext();
        if (rs_->IsEOF()) rs_->MoveLast();  // past the end: the last row stays current
    }
    after();
}

void DataControl::MovePrevious()
{
    requireRows();
    if (rs_->RecordCount() > 0) {
        if (rs_->editMode() == Recordset::EditAdd) rs_->CancelUpdate();
        else if (!rs_->IsBOF()) rs_->MovePrevious();
        if (rs_->IsBOF()) rs_->MoveFirst();  // before the start: the first row stays current
    }
    after();
}

void DataControl::MoveTo(int position)
{
    requireRows();
    rs_->SetAbsolutePosition(position);
    after();
}

void DataControl::FindFirst(const QString& field, const QVariant& value)
{
    requireRows();
    rs_->FindFirst(field, value);
    after();
}

void DataControl::FindFirst(const std::function<bool(const Recordset&)>& match)
{
    requireRows();
    rs_->FindFirst(match);
    after();
}

bool DataControl::NoMatch() const
{
    return rs_ && rs_->NoMatch();
}

void DataControl::AddNew()
{
    requireRows();
    rs_->AddNew();
    after();
}

void DataControl::CancelNew()
{
    requireRows();
    if (rs_->editMode() != Recordset::EditNone) rs_->CancelUpdate();
    after();
}

void DataControl::Delete()
{
    requireRows();
    rs_->Delete();
    // The next row becomes current; deleting the last row falls back to the new last one, and
    // deleting the only row leaves EOF.
    rs_->MoveNext();
    if (rs_->IsEOF() && rs_->RecordCount() > 0) rs_->MoveLast();
    after();
}

int DataControl::AbsolutePosition() const
{
    return rs_ ? rs_->AbsolutePosition() : -1;
}

int DataControl::RecordCount() const
{
    return rs_ ? rs_->RecordCount() : 0;
}

bool DataControl::IsEOF() const
{
    return !rs_ || rs_->IsEOF();
}

bool DataControl::IsBOF() const
{
    return !rs_ || rs_->IsBOF();
}

void DataControl::bind(QLineEdit* box, const QString& field)
{
    unbind(box);
    // Unbinding first makes a repeated bind replace the old binding and its connections.
    bindings_.push_back({box, field, Binding::LineEdit, {}, false, {}});
    connect(box, &QLineEdit::textChanged, this, &DataControl::markChanged);
}

void DataControl::bind(QLineEdit* box, const QString& field, std::function<QString(const QVariant&)> format)
{
    bind(box, field);
    bindings_.back().format = std::move(format);
}

void DataControl::bind(QLabel* label, const QString& field)
{
    unbind(label);
    bindings_.push_back({label, field, Binding::Label, {}, false, {}});
}

void DataControl::bind(QCheckBox* box, const QString& field)
{
    unbind(box);
    bindings_.push_back({box, field, Binding::CheckBox, {}, false, {}});
    connect(box, &QCheckBox::toggled, this, &DataControl::markChanged);
}

void DataControl::bind(QComboBox* box, const QString& field)
{
    unbind(box);
    bindings_.push_back({box, field, Binding::Combo, {}, false, {}});
    // Picking an item changes the index, while typing into an editable combo changes only its
    // text.
    connect(box, &QComboBox::currentIndexChanged, this, &DataControl::markChanged);
    connect(box, &QComboBox::editTextChanged, this, &DataControl::markChanged);
}

void DataControl::bind(QPlainTextEdit* box, const QString& field)
{
    unbind(box);
    bindings_.push_back({box, field, Binding::PlainText, {}, false, {}});
    connect(box, &QPlainTextEdit::textChanged, this, &DataControl::markChanged);
}

void DataControl::unbind(QWidget* w)
{
    // Walks backwards so that removals skip nothing, and also drops bindings whose widget was
    // destroyed (a null QPointer).
    for (int i = bindings_.size() - 1; i >= 0; --i) {
        if (bindings_.at(i).widget == w || !bindings_.at(i).widget) {
            if (bindings_.at(i).widget) disconnect(bindings_.at(i).widget, nullptr, this, nullptr);
            bindings_.remove(i);
        }
    }
}

QVariant DataControl::widgetValue(const Binding& b) const
{
    switch (b.kind) {
    case Binding::LineEdit: return static_cast<QLineEdit*>(b.widget.data())->text();
    case Binding::Label: return static_cast<QLabel*>(b.widget.data())->text();
    case Binding::CheckBox: return static_cast<QCheckBox*>(b.widget.data())->isChecked() ? 1 : 0;
    case Binding::PlainText: return static_cast<QPlainTextEdit*>(b.widget.data())->toPlainText();
    case Binding::Combo:
        // A DataCombo yields its stored value, not the shown text.
        if (auto* dc = qobject_cast<DataCombo*>(b.widget.data())) return dc->boundText();
        return static_cast<QComboBox*>(b.widget.data())->currentText();
    }
    return {};
}

void DataControl::showValue(const Binding& b, const QVariant& value)
{
    switch (b.kind) {
    case Binding::LineEdit:
        // A null value shows as an empty box, whatever form the box gives its values.
        static_cast<QLineEdit*>(b.widget.data())
            ->setText(b.format && !value.isNull() ? b.format(value) : displayText(value));
        break;
    case Binding::Label: static_cast<QLabel*>(b.widget.data())->setText(displayText(value)); break;
    case Binding::PlainText: static_cast<QPlainTextEdit*>(b.widget.data())->setPlainText(displayText(value)); break;
    case Binding::CheckBox: static_cast<QCheckBox*>(b.widget.data())->setChecked(ReadYesNo(value)); break;
    case Binding::Combo: {
        if (auto* dc = qobject_cast<DataCombo*>(b.widget.data())) {
            dc->setBoundText(displayText(value));
            break;
        }
        auto* combo = static_cast<QComboBox*>(b.widget.data());
        const QString text = displayText(value);
        // MatchFixedString compares the whole text without regard to case.
        const int index = combo->findText(text, Qt::MatchFixedString);
        // An editable combo shows an unmatched text anyway; a fixed list with no match selects
        // nothing (index -1).
        if (combo->isEditable()) {
            if (index >= 0) combo->setCurrentIndex(index);
            combo->setEditText(text);
        } else {
            combo->setCurrentIndex(index);
        }
        break;
    }
    }
}

QVariant FieldValueFromText(const QString& text, const QString& declared)
{
    if (isNumericType(declared)) {
        const QString t = text.trimmed();
        if (t.isEmpty()) return QVariant();
        bool ok = false;
        // Integer text is tried first, so "72" in a REAL field returns a whole number, and text
        // past 64 bits falls through to the double path.
        const qlonglong n = t.toLongLong(&ok);
        if (ok) return n;
        const double d = t.toDouble(&ok);
        // A whole-number field takes the number rounded, a half to the even neighbour, while it
        // stays within the field's 64-bit range (2^63 itself is the first value beyond it).
        constexpr double beyond = 9223372036854775808.0;
        if (ok && std::isfinite(d) && isWholeNumberType(declared)) {
            // Default rounding is to the nearest value, halves to even: "2.5" gives 2 and "3.5"
            // gives 4.
            const double whole = std::nearbyint(d);
            if (whole >= -beyond && whole < beyond) return qlonglong(whole);
        } else if (ok && std::isfinite(d)) {
            return d;
        }
        // A number field never takes a text (such as a lone minus sign, "nan" or "inf") nor a
        // number beyond its range: the write is refused.
        throw DbError(DbError::TypeMismatch, QStringLiteral("Data type conversion error."));
    }
    // Text is kept untrimmed; only a wholly empty box becomes null.
    if (text.isEmpty()) return QVariant();
    return text;
}

QVariant DataControl::toFieldValue(const QString& field, const QVariant& value) const
{
    // Values that are not text, such as a check box's 1 or 0, pass unchanged; a field missing from
    // the types converts by the text rules.
    if (value.typeId() != QMetaType::QString) return value;
    return FieldValueFromText(value.toString(), types_.value(field.toLower()));
}

void DataControl::UpdateRecord()
{
    requireRows();
    const bool adding = rs_->editMode() == Recordset::EditAdd;
    // A new row is already in add mode, so only an existing row needs Edit.
    if (!adding) rs_->Edit();
    try {
        for (const Binding& b : bindings_) {
            if (!b.widget) continue;
            const QVariant now = widgetValue(b);
            if (b.loaded && now == b.shown) continue;  // not changed since it was loaded
            const QVariant v = toFieldValue(b.field, now);
            // Letter case counts, so changing "smith" to "Smith" is written.
            if (!SameValue(v, rs_->value(b.field), LetterCase::Counted)) rs_->setValue(b.field, v);
        }
        rs_->Update();
    } catch (...) {
        // A new row stays being added so that it can be put right; an edit is dropped.
        if (!adding) rs_->CancelUpdate();
        throw;
    }
    changed_ = false;
    // The widgets now show what the row holds.
    rememberShown();
    if (adding) {
        // The new row becomes current.
        if (rs_->LastModified() >= 0) rs_->SetAbsolutePosition(rs_->LastModified());
        // Only an add reloads the widgets and emits Reposition.
        after();
    }
}

QVariantMap DataControl::changedValues() const
{
    QVariantMap values;
    for (const Binding& b : bindings_) {
        if (!b.widget) continue;
        const QVariant now = widgetValue(b);
        if (b.loaded && now == b.shown) continue;  // not changed since it was loaded
        values.insert(b.field, toFieldValue(b.field, now));
    }
    return values;
}

void DataControl::writeBound(const Write& write) const
{
    requireRows();
    // The target comes from the recordset; when it is empty the write is refused.
    const WriteTarget target = rs_->writeTarget();
    if (target.isEmpty())
        throw DbError(DbError::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    QVariantMap fields = changedValues();
    // Fields in also are inserted last, so they override a bound field of the same name.
    for (auto it = write.also.cbegin(); it != write.also.cend(); ++it) fields.insert(it.key(), it.value());
    // A given key upserts; a row begun by AddNew is inserted; otherwise the current row is updated
    // by the values of its key fields.
    if (!write.key.isEmpty()) {
        UpsertRow(target.table, write.key, fields);
    } else if (rs_->editMode() == Recordset::EditAdd) {
        InsertRow(target.table, fields);
    } else {
        if (rs_->AbsolutePosition() < 0) throw NoCurrentRecordError();
        QVariantMap key;
        for (const QString& k : target.keyFields) key.insert(k, rs_->value(k));
        UpdateRow(target.table, key, fields);
    }
}

void DataControl::SaveBound(const QList<Write>& writes, const std::function<void()>& more)
{
    // Writes go through the row writer, so the recordsets keep their old rows until refreshed.
    Transaction transaction;
    for (const Write& w : writes) w.control->writeBound(w);
    if (more) more();
    // An exception from any write or from more skips the commit.
    transaction.commit();
    // Changed state is cleared only after the commit, so a failed save leaves the controls marked
    // changed.
    for (const Write& w : writes) {
        w.control->changed_ = false;
        w.control->rememberShown();
    }
}

void DataControl::UpdateControls()
{
    // loading_ makes markChanged ignore the signals that filling the widgets raises.
    loading_ = true;
    // With no row being added and no real position, every widget is shown as for a null value.
    const bool hasRow = rs_ && (rs_->editMode() != Recordset::EditNone || rs_->AbsolutePosition() >= 0);
    try {
        for (const Binding& b : bindings_) {
            if (!b.widget) continue;
            showValue(b, hasRow ? rs_->value(b.field) : QVariant());
        }
    } catch (...) {
        // Reset on failure too, or later typing would never count.
        loading_ = false;
        throw;
    }
    loading_ = false;
    changed_ = false;
    // The shown values, formatted or unmatched as they may be, become the baseline for write-back.
    rememberShown();
}

void DataControl::rememberShown()
{
    for (Binding& b : bindings_) {
        if (!b.widget) continue;
        b.shown = widgetValue(b);
        b.loaded = true;
    }
}

void DataControl::Unload()
{
    // Pending typing is written here unless a Validate handler declines.
    if (rs_) validate(ActionUnload);
    rs_.reset();
    changed_ = false;
}

}  // namespace quillmere
