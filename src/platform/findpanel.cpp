#include "findpanel.h"

#include "placement.h"
#include "wholetext.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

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

void ShowNamesWhole(QListWidget* list)
{
    list->setItemDelegate(new WholeTextDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the width for the names never changes
    // Laid out again at every change of width, so that each name takes the lines it needs.
    list->setResizeMode(QListView::Adjust);
}

}  // namespace quillmere
