/*
 * Binds a table view to a data control's record set through a model that reads cells straight from
 * the record set and writes edits back one cell at a time. The view holds the column list and the
 * callbacks; the model reads them as a friend, and a delegate sends editor keys and pasted text
 * through the grid's key filter. Every cell write goes through writeCell, which moves the record
 * set to the row, edits, updates and commits in one transaction. The syncing_ flag stops the
 * grid's current row and the control's position from echoing each other's moves.
 */
#include "datagrid.h"

#include "beep.h"
#include "data/database.h"
#include "datacontrol.h"
#include "recordscreen.h"
#include "services.h"
#include "wholetext.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace quillmere {

namespace {
// True only for a key that would put a character into a cell: printable text or Backspace,
// QChar(8). Tab, Enter, Escape and Delete are the window's keys and never count.
bool isEditingKey(QKeyEvent* event)
{
    // A key with no text, such as an arrow or a modifier, returns here, before text().at(0) would
    // read past the end.
    if (event->text().isEmpty()) return false;
    const QChar c = event->text().at(0);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete)
        return false;
    return c.isPrint() || c == QChar(8);
}

// The cell editor passes its keys through the grid's filter. A grid that shows its texts
// whole draws each on the lines it needs.
class CellDelegate : public WholeTextDelegate {
public:
    explicit CellDelegate(DataGrid* grid) : WholeTextDelegate(grid), grid_(grid) {}

    // The layout is chosen on each call, so showTextWhole takes effect at the next size pass
    // without a new delegate.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return grid_->showsTextWhole() ? WholeTextDelegate::sizeHint(option, index)
                                       : QStyledItemDelegate::sizeHint(option, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (grid_->showsTextWhole()) WholeTextDelegate::paint(painter, option, index);
        else QStyledItemDelegate::paint(painter, option, index);
    }

    // The editor is tagged with its column and its cell. eventFilter uses the column to pick the
    // key filter, and isOpenEditor uses the cell to tell whether this editor is still the one
    // open.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            const int column = index.column();
            editor->setProperty("gridColumn", column);
            editor->setProperty("gridCell", QVariant::fromValue(QPersistentModelIndex(index)));
            // The const_cast is needed because createEditor is const and installEventFilter needs
            // a non-const filter object.
            editor->installEventFilter(const_cast<CellDelegate*>(this));
            // Pasted text keeps only what the cell's key filter lets through.
            DataGrid* grid = grid_;
            if (auto* box = qobject_cast<QLineEdit*>(editor))
                RefusePastedCharacters(box, [grid, column](QChar c) { return grid->acceptsCharacter(column, c); });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QLineEdit*>(editor)) box->setText(index.data(Qt::EditRole).toString());
        else QStyledItemDelegate::setEditorData(editor, index);
    }

    // Example: a blank cell where "x" was typed and erased ends blank and writes nothing. A cell
    // holding "5" that is retyped as "5" writes only in a typed-edit column whose box was
    // modified.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            // isModified: the user typed in the box (setEditorData's setText clears it). What was
            // typed and erased again leaves a blank cell blank: nothing was entered.
            const QString before = index.data(Qt::EditRole).toString();
            if (before.isEmpty() && grid_->readsAsBlank(index.column(), box->text())) return;
            if (box->text() != before || (box->isModified() && grid_->typedEditWrites(index.column())))
                model->setData(index, box->text());
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

protected:
    // Returning true swallows the key, so a character the filter refuses never reaches the editor.
    // passKey has already beeped for it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!grid_->passKey(watched->property("gridColumn").toInt(), key)) return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    DataGrid* grid_;
};
}  // namespace

DataGridModel::DataGridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    // Rows come only from the record set. A grid with no control or no record set is empty.
    if (parent.isValid() || !grid_->control_ || !grid_->control_->recordset()) return 0;
    return grid_->control_->recordset()->RecordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->columns_.size();
}

// DisplayRole and EditRole give the same text, so an editor starts with the formatted value.
QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    Recordset* rs = grid_->control_ ? grid_->control_->recordset() : nullptr;
    if (!rs || index.row() >= rs->RecordCount()) return {};
    // Each call looks up the column's field by name in the record set. A field the record set
    // lacks shows an empty cell.
    const int c = rs->columnIndex(grid_->columns_.at(index.column()).field);
    if (c < 0) return {};
    const QVariant v = rs->rowValue(index.row(), c);
    if (const auto& format = grid_->columns_.at(index.column()).format) return format(v);
    if (v.isNull()) return QString();
    // Doubles keep 15 significant digits. For example, 0.1+0.2, stored as 0.30000000000000004,
    // shows as "0.3".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal && section < grid_->columns_.size()) return grid_->columns_.at(section).caption;
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only with a control that is not read-only, a valid index and a column
    // that is not read-only.
    const bool readOnly = !grid_->control_ || grid_->control_->readOnly() || !index.isValid()
                          || grid_->columns_.at(index.column()).readOnly;
    if (!readOnly) f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid()) return false;
    // dataChanged is emitted even when the write fails, so the view reads the stored value again
    // and a refused value disappears from the cell.
    const bool ok = grid_->writeCell(index.row(), index.column(), value);
    emit dataChanged(index, index);
    // The new text may need more or fewer lines, so the row height is measured again.
    if (grid_->showsTextWhole()) grid_->resizeRowToContents(index.row());
    return ok;
}

// The model keeps no copy of the rows, so an empty reset is enough to make views ask again for the
// counts and cells.
void DataGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

void DataGridModel::rowsChanged()
{
    // Repaints every cell without changing the row or column counts, so the current index and the
    // selection stay.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this))
{
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    // The default row height is 255 twips, passed through twips() like the column widths.
    verticalHeader()->setDefaultSectionSize(twips(255));
    // A record selector chooses the whole row (for the Delete key).
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int row) {
        if (!rowDelete_) return;
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
        selectionModel()->select(model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // The grid's row is the data control's current row.
        if (syncing_ || !control_ || !control_->recordset() || !current.isValid()) return;
        // If the control is already on this row, there is no move and so no Reposition.
        if (control_->AbsolutePosition() == current.row()) return;
        // syncing_ stops the Reposition from MoveTo from reloading the grid while it is changing
        // rows.
        syncing_ = true;
        Trap(errorTitle_.isEmpty() ? window()->windowTitle() : errorTitle_, [&] { control_->MoveTo(current.row()); });
        syncing_ = false;
    });
}

void DataGrid::setDataControl(DataControl* control)
{
    // Signals from the old control are cut off, so it can no longer reload this grid.
    if (control_) disconnect(control_, nullptr, this, nullptr);
    control_ = control;
    if (control_) {
        connect(control_, &DataControl::Reposition, this, [this] {
            if (syncing_) return;
            reload();
        });
    }
    // The grid reloads even with a null control, which empties it.
    reload();
}

void DataGrid::addColumn(const QString& field, const QString& caption, int widthTwips, bool readOnly)
{
    // Adding a column changes the column count, so the model is reset around the change.
    model_->beginResetModel();
    columns_.push_back({field, caption, readOnly, widthTwips > 0 ? twips(widthTwips) : 0, {}, false});
    model_->endResetModel();
    // Widths are set again after the reset, which rebuilds the header sections.
    applyWidths();
}

void DataGrid::applyWidths()
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).width > 0) setColumnWidth(i, columns_.at(i).width);
}

void DataGrid::setColumnFormat(int column, std::function<QString(const QVariant&)> format)
{
    // An index out of range is ignored. rowsChanged makes the visible cells read their text again
    // through the new format.
    if (column < 0 || column >= columns_.size()) return;
    columns_[column].format = std::move(format);
    model_->rowsChanged();
}

void DataGrid::setTypedEditWrites(int column)
{
    if (column >= 0 && column < columns_.size()) columns_[column].typedEditWrites = true;
}

bool DataGrid::readsAsBlank(int column, const QString& text) const
{
    return readsAsBlank_ ? readsAsBlank_(column, text) : text.isEmpty();
}

bool DataGrid::typedEditWrites(int column) const
{
    return column >= 0 && column < columns_.size() && columns_.at(column).typedEditWrites;
}

int DataGrid::columnOf(const QString& field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString DataGrid::fieldOf(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_.at(column).field : QString();
}

void DataGrid::reload()
{
    Recordset* rs = control_ ? control_->recordset() : nullptr;
    const int count = rs ? rs->RecordCount() : 0;
    // A full reset happens only when the record set object or its count changes. Example: a move
    // from row 2 to row 3 among the same 10 records only repaints, then sets the current row to 3.
    if (rs != shownRows_ || count != shownCount_) {
        model_->reset();
        applyWidths();
        shownRows_ = rs;
        shownCount_ = count;
    } else {
        model_->rowsChanged();
    }
    if (textWhole_) resizeRowsToContents();
    if (rs && control_->AbsolutePosition() >= 0) {
        // syncing_ stops the currentRowChanged handler from moving the control back to the row it
        // just reported.
        syncing_ = true;
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(control_->AbsolutePosition(), column));
        syncing_ = false;
    }
}

bool DataGrid::acceptsCharacter(int column, QChar ch) const
{
    // With no filter, every character is accepted.
    return !keyFilter_ || keyFilter_(column, ch);
}

bool DataGrid::passKey(int column, QKeyEvent* event)
{
    // Keys that are not editing keys always pass. A refused character beeps, and the false tells
    // the caller to swallow it.
    if (!isEditingKey(event) || acceptsCharacter(column, event->text().at(0))) return true;
    Beep();
    return false;
}

void DataGrid::commitPending()
{
    // With no cell in edit, there is nothing to commit.
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) {
        // The editor of another cell than the current one: the one holding the focus.
        for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
            if (w->parentWidget() == viewport()) {
                editor = w;
                break;
            }
    }
    if (!isOpenEditor(editor)) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DataGrid::isOpenEditor(QWidget* editor) const
{
    if (!editor) return false;
    const QVariant cell = editor->property("gridCell");
    // An editor made elsewhere has no gridCell tag. Otherwise the editor counts as open only while
    // its cell is valid and this widget is still that cell's editor.
    if (!cell.isValid()) return true;  // not made by the grid's own delegate: the view itself judges
    const QPersistentModelIndex index = cell.value<QPersistentModelIndex>();
    return index.isValid() && indexWidget(index) == editor;
}

void DataGrid::commitData(QWidget* editor)
{
    if (isOpenEditor(editor)) QTableView::commitData(editor);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (isOpenEditor(editor)) QTableView::closeEditor(editor, hint);
}

void DataGrid::hideEvent(QHideEvent* event)
{
    // The pending edit is written before the grid hides, while its editor still exists.
    commitPending();
    QTableView::hideEvent(event);
}

void DataGrid::showTextWhole()
{
    textWhole_ = true;
    // Rows are measured now; reload and setData measure them again after later changes.
    setWordWrap(true);
    resizeRowsToContents();
}

void DataGrid::setRowDelete(bool allowed)
{
    rowDelete_ = allowed;
    // The record selectors: a narrow column to click at the left of the rows.
    verticalHeader()->setMinimumWidth(allowed ? twips(180) : 0);
}

bool DataGrid::wholeRowSelected() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    // Hidden columns are skipped. After a record selector click, every cell of the row is selected
    // and this is true; with one cell selected in a three-column grid it is false.
    for (int c = 0; c < columns_.size(); ++c)
        if (!isColumnHidden(c) && !selectionModel()->isSelected(current.siblingAtColumn(c))) return false;
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // A row chosen by its record selector is deleted by the Delete key, also the last one.
    if (rowDelete_ && event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState && control_
        && wholeRowSelected()) {
        event->accept();
        const int row = currentIndex().row();
        const bool deleted = Trap(errorTitle_.isEmpty() ? window()->windowTitle() : errorTitle_, [&] {
            // The control is moved to the selected row first, so Delete removes that row and not
            // the one the control was on.
            control_->MoveTo(row);
            control_->Delete();
        });
        // rowDeleted is emitted only when Trap returns true.
        if (deleted) emit rowDeleted();
        return;
    }
    // A character typed on a cell not yet in edit starts the edit with that character.
    if (state() != QAbstractItemView::EditingState && currentIndex().isValid()
        && !passKey(currentIndex().column(), event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool DataGrid::writeCell(int row, int column, QVariant value)
{
    if (!control_ || !control_->recordset()) return false;
    // The check gets the value by reference and may change it before it is stored. A false leaves
    // the record set untouched.
    if (beforeUpdate_ && !beforeUpdate_(column, value)) return false;
    const QString title = errorTitle_.isEmpty() ? window()->windowTitle() : errorTitle_;
    Recordset* rs = control_->recordset();
    return Trap(title, [&] {
        syncing_ = true;
        // The destructor clears syncing_ on every exit, including the rethrow below.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{syncing_};
        if (rs->AbsolutePosition() != row) rs->SetAbsolutePosition(row);
        // alsoWrite's writes share this transaction, so a failure in them rolls back the cell too.
        Transaction transaction;
        rs->Edit();
        bool written = false;
        try {
            rs->setValue(columns_.at(column).field, control_->toFieldValue(columns_.at(column).field, value));
            rs->Update();
            written = true;
            if (alsoWrite_) alsoWrite_(column);
            transaction.commit();
        } catch (...) {
            transaction.rollback();
            // Before Update succeeds, CancelUpdate drops the pending edit. After it, the record
            // set already holds the new value, so the control is refreshed and returned to the row
            // if the row still exists.
            if (!written) {
                rs->CancelUpdate();
            } else {
                // The cell's write is undone with the rest: the grid shows again what is stored.
                control_->Refresh();
                if (row < control_->RecordCount()) control_->MoveTo(row);
            }
            // The rethrow lets Trap report the failure, and writeCell then returns Trap's result.
            throw;
        }
        control_->UpdateControls();
    });
}

}  // namespace quillmere
