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

// The width of a name slot, in twips: a golfer's name of 22 capitals shows whole in it at the
// program's font, and one of 22 of the widest characters half a point smaller (the pairing
// editor, four slots and a pool wide, fits a screen 800 pixels wide).
constexpr int kNameSlotWidth = 3285;
// How much wider that is than the slots of the original forms (2175 twips); the frames that
// hold the slots, and the windows that hold the frames, are as much wider.
constexpr int kNameSlotWider = kNameSlotWidth - 2175;

// Frame `k` (0 to 3) of a page, named "framGroup<k>", with its number label
// "lblGroup<k>" showing k + 1. Places are in twips.
QGroupBox* MakeGroupFrame(QWidget* parent, int k, const QString& caption, const QRect& frameTwips,
                          const QRect& numberTwips, QLabel** number);

// Name slot `s` of frame `k`: a boxed label named "lblGroup<k+1>_<s>".
QLabel* MakeGroupSlot(QGroupBox* frame, int k, int s, const QRect& twipsRect);
// Shows a golfer's name in a slot whole: in the frame's size, or as much smaller as the name
// needs.
void ShowNameInSlot(QLabel* slot, const QString& name);

// What a page tells the user of its groups with more than perGroup golfers: a line per such
// group (names[k] and its golfers), then `advice`; empty when there is none. `kind` is
// "pairing" or "team".
QString OverfullGroupsMessage(const std::array<QString, 4>& names, const std::array<QStringList, 4>& golfers,
                              int perGroup, const QString& kind, const QString& advice);

}  // namespace quillmere
