#pragma once
// The four group frames that the pairing screens lay out a page in: a frame with its
// group number in large bold type, and the boxed name slots inside it.
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

namespace quillmere {

// Frame `k` (0 to 3) of a page, named "framGroup<k>", with its number label
// "lblGroup<k>" showing k + 1. Places are in twips.
QGroupBox* MakeGroupFrame(QWidget* parent, int k, const QString& caption, const QRect& frameTwips,
                          const QRect& numberTwips, QLabel** number);

// Name slot `s` of frame `k`: a boxed label named "lblGroup<k+1>_<s>".
QLabel* MakeGroupSlot(QGroupBox* frame, int k, int s, const QRect& twipsRect);

// What a page tells the user of its groups with more than perGroup golfers: a line per such
// group (names[k] and its golfers), then `advice`; empty when there is none. `kind` is
// "pairing" or "team".
QString OverfullGroupsMessage(const std::array<QString, 4>& names, const std::array<QStringList, 4>& golfers,
                              int perGroup, const QString& kind, const QString& advice);

}  // namespace quillmere
