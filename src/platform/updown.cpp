#include "updown.h"

#include "beep.h"
#include "services.h"

#include <QApplication>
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
    connect(up_, &QToolButton::clicked, this, [this] { push(true); });
    connect(down_, &QToolButton::clicked, this, [this] { push(false); });
}

void UpDown::push(bool up)
{
    // A held arrow repeats on a timer; a repeat that comes while a message box (or another
    // modal window) blocks this one lets the arrow go instead of stacking box upon box.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window() && !modal->isAncestorOf(this)) {
        release();
        return;
    }
    if (up) emit UpClick();
    else emit DownClick();
}

void UpDown::release()
{
    up_->setDown(false);
    down_->setDown(false);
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
        spinner->release();  // a held arrow stops here: one message, nothing pushed behind it
        MsgBox(message, Msg::Information, title);
    }
}

}  // namespace quillmere
