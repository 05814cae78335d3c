#pragma once
// Item texts shown whole: each text on the lines it needs within its item's width, broken
// between words, or anywhere in a word longer than a line.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace quillmere {

// Draws and sizes the texts of a list (within the list's width) or of a grid (within each
// column's width; a row is never lower than the grid's default row).
class WholeTextDelegate : public QStyledItemDelegate {
public:
    explicit WholeTextDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int margin() const;

    QAbstractItemView* view_;
};

}  // namespace quillmere
