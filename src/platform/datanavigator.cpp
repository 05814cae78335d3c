/*
 * Builds a bar with four arrow buttons around a sunken caption and ties it to a data control. Each
 * button calls the matching move on the control. follow sets which arrows are on, once at
 * construction and again on each Reposition. The control is held through a QPointer, so every
 * handler checks it first, and a bar whose control is gone does nothing.
 */
#include "datanavigator.h"

#include "datacontrol.h"
#include "data/recordset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace quillmere {

namespace {
QToolButton* arrow(Qt::ArrowType type, bool toEnd, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    // NoFocus keeps a click on an arrow from taking the focus from the widget that holds it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    b->setAutoRaise(false);
    // The first and last buttons show a bar next to a triangle as text, since an arrow type alone
    // draws only the triangle.
    if (toEnd) b->setText(type == Qt::LeftArrow ? QStringLiteral("|\u25C0") : QStringLiteral("\u25B6|"));
    else b->setArrowType(type);
    // The buttons stretch vertically to the caption's height.
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return b;
}
}  // namespace

DataNavigator::DataNavigator(DataControl* control, const QString& caption, QWidget* parent)
    : QWidget(parent), control_(control)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    first_ = arrow(Qt::LeftArrow, true, QStringLiteral("First"), this);
    previous_ = arrow(Qt::LeftArrow, false, QStringLiteral("Previous"), this);
    caption_ = new QLabel(caption, this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Sunken);
    caption_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    next_ = arrow(Qt::RightArrow, false, QStringLiteral("Next"), this);
    last_ = arrow(Qt::RightArrow, true, QStringLiteral("Last"), this);
    for (QWidget* w : {static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_),
                       static_cast<QWidget*>(caption_), static_cast<QWidget*>(next_), static_cast<QWidget*>(last_)})
        row->addWidget(w);
    connect(first_, &QToolButton::clicked, this, [this] { if (control_) control_->MoveFirst(); });
    connect(previous_, &QToolButton::clicked, this, [this] { if (control_) control_->MovePrevious(); });
    connect(next_, &QToolButton::clicked, this, [this] { if (control_) control_->MoveNext(); });
    connect(last_, &QToolButton::clicked, this, [this] { if (control_) control_->MoveLast(); });
    // A bar made without a control never follows. follow below still sets its starting state.
    if (control_) connect(control_, &DataControl::Reposition, this, &DataNavigator::follow);
    follow();
}

QString DataNavigator::caption() const
{
    return caption_->text();
}

// The arrows that would move nowhere are off.
void DataNavigator::follow()
{
    const int count = control_ && control_->recordset() ? control_->RecordCount() : 0;
    // The position is read only when there are records. An empty set gives -1.
    const int at = count > 0 ? control_->AbsolutePosition() : -1;
    const bool back = count > 0 && at > 0;
    // Example: with 5 records at position 0, first and previous are off and next and last are on.
    // At position 4 it is the reverse. With no records, all four are off.
    const bool on = count > 0 && at >= 0 && at < count - 1;
    first_->setEnabled(back);
    previous_->setEnabled(back);
    next_->setEnabled(on);
    last_->setEnabled(on);
}

}  // namespace quillmere
