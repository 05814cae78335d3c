#include "updown.h"

#include "beep.h"
#include "services.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setObjectName(QStringLiteral("down"));
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::DownClick);
}

void SpinnerLimit(UpDown* spinner, bool explain, const QString& message, const QString& title)
{
    if (!explain || !spinner) {
        Beep();
        return;
    }
    if (spinner->tag.isEmpty()) {
        spinner->tag = QStringLiteral("warned");
        Beep();
    } else {
        spinner->tag.clear();
        MsgBox(message, Msg::Information, title);
    }
}

}  // namespace quillmere
