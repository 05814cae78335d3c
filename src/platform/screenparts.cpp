#include "platform/screenparts.h"

#include "platform/services.h"

#include <QLabel>

namespace quillmere {

QLabel* Caption(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel* MakeNumberBox(QWidget* parent, const char* objectName, const QRect& place)
{
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    QFont font = box->font();
    font.setPointSize(12);
    font.setBold(true);
    box->setFont(font);
    return box;
}

}  // namespace quillmere
