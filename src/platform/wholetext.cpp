/*
 * Draws each item's text on as many lines as it needs, broken between words or inside a word too
 * long for a line, and sizes rows to match. sizeHint and paint both lay the text out through
 * layOut at the item's width less margin() on each side, so the height asked for matches the lines
 * drawn.
 */
#include "wholetext.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QTableView>
#include <QTextLayout>
#include <algorithm>

namespace quillmere {

namespace {

int layOut(QTextLayout& layout, int width)
{
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    layout.beginLayout();
    int lines = 0;
    // A width below 1 (a column narrower than its two margins) is raised to 1, so lines are still
    // made.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        ++lines;
    }
    layout.endLayout();
    // An empty text still counts as one line, so its row keeps one line's height.
    return std::max(1, lines);
}

}  // namespace

WholeTextDelegate::WholeTextDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

int WholeTextDelegate::margin() const
{
    return view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
}

QSize WholeTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* grid = qobject_cast<QTableView*>(view_);
    const int width = grid ? grid->columnWidth(index.column()) : view_->viewport()->width();
    QTextLayout layout(index.data().toString(), option.font);
    // The added 2 pixels are one above and one below the lines, and paint starts a list's text one
    // pixel down. For example, 3 lines of a 15-pixel font ask for 47.
    const int height = layOut(layout, width - 2 * margin()) * QFontMetrics(option.font).height() + 2;
    return {width, grid ? std::max(height, grid->verticalHeader()->defaultSectionSize()) : height};
}

void WholeTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    // The text is drawn below, not by the style: with it cleared, the style draws the background,
    // the selection and the focus without any text of its own.
    item.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);  // the background and the marks
    QTextLayout layout(text, item.font);
    const int lines = layOut(layout, item.rect.width() - 2 * margin());
    painter->save();
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // In a grid, a 40-pixel cell holding two 15-pixel lines starts its text 5 pixels down, and
    // text taller than its cell starts 1 pixel down.
    const int lineHeight = QFontMetrics(item.font).height();
    // A list's names start at the top of their place; a grid's cell keeps its text in the middle.
    const int top = qobject_cast<QTableView*>(view_)
                        ? item.rect.top() + std::max(1, (item.rect.height() - lines * lineHeight) / 2)
                        : item.rect.top() + 1;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Subtracting the line's own y places each line one font line height below the one before,
        // as sizeHint counted them.
        line.draw(painter, QPointF(item.rect.left() + margin(), top + i * lineHeight - line.y()));
    }
    painter->restore();
}

}  // namespace quillmere
