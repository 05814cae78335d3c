#pragma once
// The data-bound grid: a table over a data control's rows, one column per field,
// with a key filter and a before-update check per cell. It adds no empty row at the
// end; a changed cell is written to its row when the cell is left.
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>

namespace quillmere {

class DataControl;
class DataGrid;

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(DataGrid* grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void reset();
    void rowsChanged();

private:
    friend class DataGrid;
    DataGrid* grid_;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataControl(DataControl* control);
    DataControl* dataControl() const { return control_; }
    // A column showing a field; width in twips (0 keeps the default).
    void addColumn(const QString& field, const QString& caption, int widthTwips = 0, bool readOnly = false);
    int columnOf(const QString& field) const;
    QString fieldOf(int column) const;
    int columns() const { return columns_.size(); }
    // How a column shows its stored values (and what its cell editor starts with), e.g. a
    // time of day stored as "13:50" shown as "01:50 PM". Without one a value shows as stored.
    void setColumnFormat(int column, std::function<QString(const QVariant&)> format);

    // The key filter: false beeps and swallows the character (Backspace comes as QChar(8));
    // a paste into a cell loses the characters it refuses.
    void setKeyFilter(std::function<bool(int column, QChar ch)> filter) { keyFilter_ = std::move(filter); }
    // The before-update check: may change the value; false refuses it and the cell keeps its old value.
    void setBeforeUpdate(std::function<bool(int column, QVariant& value)> check) { beforeUpdate_ = std::move(check); }
    // What a cell's write brings with it (figures worked out from the value), written in the
    // cell's own transaction: when it fails, the cell's write is undone too.
    void setAlsoWrite(std::function<void(int column)> more) { alsoWrite_ = std::move(more); }
    // A cell of `column` whose editor was typed in is written when the edit is committed even
    // when its text ends as it began (alsoWrite then runs as for a changed value): for a column
    // where what was typed counts, not only the value. A cell that was empty and is left empty
    // (something typed, then erased) is no edit: it writes nothing. Elsewhere an unchanged cell
    // writes nothing.
    void setTypedEditWrites(int column);
    // What a column reads as blank (by default the empty text): a cell that was blank and is
    // left with such a text (something typed, then erased) is no edit and writes nothing.
    void setReadsAsBlank(std::function<bool(int column, const QString& text)> blank) { readsAsBlank_ = std::move(blank); }
    // Lets the user delete a row: its record selector chooses the whole row, and the Delete
    // key then deletes it from the data control (rowDeleted follows).
    void setRowDelete(bool allowed);

    // Shows every cell's text whole: on the lines it needs within its column (broken between
    // words, or anywhere in a word longer than a line), each row as high as its tallest text.
    void showTextWhole();
    bool showsTextWhole() const { return textWhole_; }

    // Title of the box that reports a failed write (the window's title when empty).
    void setErrorTitle(const QString& title) { errorTitle_ = title; }

    // True while a cell is being edited.
    bool editingCell() const { return state() == QAbstractItemView::EditingState; }

    // Writes the cell being edited, if any (also done when the grid is hidden, so that a
    // change still pending when its window closes is written).
    void commitPending();

    // Reads the rows again from the data control's record set.
    void reload();

    // The filter as the grid applies it (used by the cell editor too); pasted text keeps
    // only the characters the filter accepts.
    bool passKey(int column, QKeyEvent* event);
    bool acceptsCharacter(int column, QChar ch) const;
    bool typedEditWrites(int column) const;
    bool readsAsBlank(int column, const QString& text) const;

signals:
    void rowDeleted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A save or close asked for an editor this grid has already closed (Enter queues one
    // while the window turns the same Enter into Tab, which closes the editor at once) is
    // dropped: the cell was written when its editor closed.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class DataGridModel;
    struct Column {
        QString field;
        QString caption;
        bool readOnly;
        int width;  // pixels, 0 for the default
        std::function<QString(const QVariant&)> format;
        bool typedEditWrites = false;
    };
    void applyWidths();
    bool wholeRowSelected() const;
    // True for a cell editor of this grid that is still open.
    bool isOpenEditor(QWidget* editor) const;
    bool writeCell(int row, int column, QVariant value);

    QPointer<DataControl> control_;
    DataGridModel* model_;
    QVector<Column> columns_;
    std::function<bool(int, QChar)> keyFilter_;
    std::function<bool(int, QVariant&)> beforeUpdate_;
    std::function<void(int)> alsoWrite_;
    std::function<bool(int, const QString&)> readsAsBlank_;
    QString errorTitle_;
    const void* shownRows_ = nullptr;
    int shownCount_ = -1;
    bool syncing_ = false;
    bool rowDelete_ = false;
    bool textWhole_ = false;
};

}  // namespace quillmere
