/*
 * Fills the combo from a snapshot of its record source, showing the list field and keeping the
 * bound field as item data. A bound value the list lacks stays in unlisted_, which boundText
 * returns until the user picks an item. Presses report the drop button or the text part, and a
 * pick reports the list part.
 */
#include "datacombo.h"

#include "data/recordset.h"
#include "data/textrule.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace quillmere {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] {
        unlisted_.clear();
        emit areaClicked(ListPart);
        emit boundTextChanged(boundText());
    });
}

void DataCombo::setRowSource(const QString& tableOrSelect, const QVariantList& params, const QString& listField,
                             const QString& boundField)
{
    source_ = tableOrSelect;
    params_ = params;
    listField_ = listField;
    boundField_ = boundField.isEmpty() ? listField : boundField;
    Refresh();
}

void DataCombo::Refresh()
{
    // The bound value is kept across the reload and chosen again afterwards; signals are blocked
    // meanwhile so that clearing and refilling emit nothing. An empty source leaves the list
    // empty.
    const QString keep = boundText();
    const QSignalBlocker block(this);
    clear();
    if (source_.isEmpty()) return;
    Recordset rs(source_, Recordset::Snapshot, params_);
    const int shown = rs.columnIndex(listField_);
    const int stored = rs.columnIndex(boundField_);
    for (int r = 0; r < rs.RecordCount(); ++r)
        addItem(rs.rowValue(r, shown).toString(), rs.rowValue(r, stored));
    setBoundText(keep);
}

QString DataCombo::boundText() const
{
    const int i = currentIndex();
    // Retyping an editable combo away from its item's text drops that item: with "Red" chosen and
    // "Re" typed, the result is unlisted_ or "Re".
    if (i >= 0 && (!isEditable() || currentText() == itemText(i))) return itemData(i).toString();
    if (!unlisted_.isEmpty()) return unlisted_;
    return isEditable() ? currentText() : QString();
}

void DataCombo::setBoundText(const QString& value)
{
    for (int i = 0; i < count(); ++i) {
        if (SameName(itemData(i).toString(), value)) {
            unlisted_.clear();
            setCurrentIndex(i);
            return;
        }
    }
    // With no match the value is remembered, nothing is chosen and an editable combo's text is
    // cleared.
    unlisted_ = value;
    setCurrentIndex(-1);
    if (isEditable()) setEditText(QString());
}

QString DataCombo::listTextFor(const QString& bound) const
{
    for (int i = 0; i < count(); ++i)
        if (SameName(itemData(i).toString(), bound)) return itemText(i);
    return {};
}

void DataCombo::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle::SubControl part =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    // Reported before the base handling of the press.
    emit areaClicked(part == QStyle::SC_ComboBoxArrow ? DropButton : TextPart);
    QComboBox::mousePressEvent(event);
}

bool DataCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) emit areaClicked(TextPart);
    return QComboBox::eventFilter(watched, event);
}

}  // namespace quillmere
