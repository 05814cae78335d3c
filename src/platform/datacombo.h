#pragma once
// The data-bound combo: its list read from a record source, showing one field and
// storing another (a tee's colour shown, its TeeNumber stored); its click tells the
// text part, the list and the drop-down button apart.
#include <QComboBox>
#include <QVariant>

namespace quillmere {

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    enum Area { DropButton = 0, TextPart = 1, ListPart = 2 };
    Q_ENUM(Area)

    explicit DataCombo(QWidget* parent = nullptr);

    // Reads the list: listField shown, boundField stored. Refresh() reads it again.
    void setRowSource(const QString& tableOrSelect, const QVariantList& params, const QString& listField,
                      const QString& boundField);
    void Refresh();

    // The bound field's value of the chosen row; a value set that is not in the list is kept as it was.
    QString boundText() const;
    // Chooses the row whose bound value matches (without regard to case); none when no row does.
    void setBoundText(const QString& value);
    // The shown text of the row whose bound value matches, or empty.
    QString listTextFor(const QString& bound) const;

signals:
    void areaClicked(DataCombo::Area area);
    // The bound value changed by the user's choice.
    void boundTextChanged(const QString& value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString source_;
    QVariantList params_;
    QString listField_;
    QString boundField_;
    QString unlisted_;  // a bound value set that the list does not hold
};

}  // namespace quillmere
