#include "findpanel.h"

#include "placement.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <algorithm>

namespace quillmere {

FindPanel MakeFindPanel(QWidget* parent, const QString& caption, const QRect& place, int listWidth)
{
    FindPanel p;
    p.frame = new QGroupBox(caption, parent);
    p.frame->setGeometry(place);
    const int margin = twips(120);
    p.list = new QListWidget(p.frame);
    p.list->setGeometry(margin, twips(240), listWidth, place.height() - twips(360));
    ShowNamesWhole(p.list);
    // The name the list marks as current is the name chosen: the list takes the focus with its
    // first name marked, and Enter (Select) then takes that name.
    QObject::connect(p.list, &QListWidget::currentItemChanged, p.list, [](QListWidgetItem* current) {
        if (current) current->setSelected(true);
    });
    const int left = margin + listWidth + twips(90);
    const int width = place.width() - left - margin;
    p.select = new QPushButton(QStringLiteral("&Select"), p.frame);
    p.select->setGeometry(left, twips(240), width, twips(330));
    p.cancel = new QPushButton(QStringLiteral("&Cancel"), p.frame);
    p.cancel->setGeometry(left, twips(660), width, twips(330));
    p.frame->hide();
    return p;
}

namespace {

// Draws each name of a list on the lines it needs within the list's width: broken between words,
// or anywhere in a word longer than a line.
class WholeNamesDelegate : public QStyledItemDelegate {
public:
    explicit WholeNamesDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = list_->viewport()->width();
        QTextLayout layout(index.data().toString(), option.font);
        const int lines = layOut(layout, width - 2 * margin());
        return {width, lines * QFontMetrics(option.font).height() + 2};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);  // the background and the marks
        QTextLayout layout(text, item.font);
        layOut(layout, item.rect.width() - 2 * margin());
        painter->save();
        const bool selected = item.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const int lineHeight = QFontMetrics(item.font).height();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            line.draw(painter, QPointF(item.rect.left() + margin(), item.rect.top() + 1 + i * lineHeight - line.y()));
        }
        painter->restore();
    }

private:
    int margin() const { return list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1; }

    static int layOut(QTextLayout& layout, int width)
    {
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            ++lines;
        }
        layout.endLayout();
        return std::max(1, lines);
    }

    QListWidget* list_;
};

}  // namespace

void ShowNamesWhole(QListWidget* list)
{
    list->setItemDelegate(new WholeNamesDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the width for the names never changes
    // Laid out again at every change of width, so that each name takes the lines it needs.
    list->setResizeMode(QListView::Adjust);
}

}  // namespace quillmere
