/*
 * Builds the widgets of a pairing page's group frames: a captioned QGroupBox per frame with a
 * large bold number label, and boxed name labels placed inside it, all positioned from twip
 * rectangles through TwipRect. It also composes the warning for groups that hold more golfers than
 * the round allows.
 */
#include "pairings/groupframe.h"

#include "platform/placement.h"

#include <QFont>

namespace quillmere {

QGroupBox* MakeGroupFrame(QWidget* parent, int k, const QString& caption, const QRect& frameTwips,
                          const QRect& numberTwips, QLabel** number)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QStringLiteral("framGroup%1").arg(k));
    frame->setGeometry(TwipRect(frameTwips.x(), frameTwips.y(), frameTwips.width(), frameTwips.height()));
    // The label shows k + 1, so frame 0 reads "1"; `number` must point to writable storage,
    // because the new label is handed back through it.
    auto* label = new QLabel(QString::number(k + 1), frame);
    label->setObjectName(QStringLiteral("lblGroup%1").arg(k));
    QFont bold = label->font();
    bold.setPointSize(12);
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(TwipRect(numberTwips.x(), numberTwips.y(), numberTwips.width(), numberTwips.height()));
    *number = label;
    return frame;
}

QLabel* MakeGroupSlot(QGroupBox* frame, int k, int s, const QRect& twipsRect)
{
    auto* name = new QLabel(frame);
    // The slot's name counts frames from 1 while the frame's own name counts from 0: slot 2 of
    // frame 0 is "lblGroup1_2" inside "framGroup0".
    name->setObjectName(QStringLiteral("lblGroup%1_%2").arg(k + 1).arg(s));
    name->setGeometry(TwipRect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    name->setFrameStyle(QFrame::Box | QFrame::Plain);
    return name;
}

void ShowNameInSlot(QLabel* slot, const QString& name)
{
    ShowTextWhole(slot, name, slot->parentWidget()->font().pointSizeF(), 6.5);
}

QString OverfullGroupsMessage(const std::array<QString, 4>& names, const std::array<QStringList, 4>& golfers,
                              int perGroup, const QString& kind, const QString& advice)
{
    QStringList lines;
    for (int k = 0; k < 4; ++k) {
        // A group with exactly perGroup golfers is not overfull and gives no line.
        if (golfers[k].size() <= perGroup) continue;
        lines << QStringLiteral("%1 has %2 golfers (%3), more than the %4 golfers per %5 of this round.")
                     .arg(names[k])
                     .arg(golfers[k].size())
                     .arg(golfers[k].join(QStringLiteral(", ")))
                     .arg(perGroup)
                     .arg(kind);
    }
    if (lines.isEmpty()) return {};
    lines << advice;
    return lines.join(QStringLiteral("\n\r"));
}

}  // namespace quillmere
