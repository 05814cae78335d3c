#pragma once
// The four group frames that the pairing screens lay out a page in: a frame with its
// group number in large bold type, and the boxed name slots inside it.
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>

namespace quillmere {

// Frame `k` (0 to 3) of a page, named "framGroup<k>", with its number label
// "lblGroup<k>" showing k + 1. Places are in twips.
QGroupBox* MakeGroupFrame(QWidget* parent, int k, const QString& caption, const QRect& frameTwips,
                          const QRect& numberTwips, QLabel** number);

// Name slot `s` of frame `k`: a boxed label named "lblGroup<k+1>_<s>".
QLabel* MakeGroupSlot(QGroupBox* frame, int k, int s, const QRect& twipsRect);

}  // namespace quillmere
