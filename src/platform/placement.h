#pragma once
// Placement in twips, the unit the windows are laid out in: 15 twips make one pixel.
#include <QRect>

class QLabel;
class QString;
class QWidget;

namespace quillmere {

// Twips in pixels, rounded to the nearest pixel.
int twips(int t);
// A rectangle given in twips (left, top, width, height), in pixels.
QRect TwipRect(int left, int top, int width, int height);
// Centres a window on its screen, liftTwips above the vertical centre.
void CentreWindow(QWidget* w, int liftTwips = 210);
// Shows the text on one line of the label whole: in the label's font at `largest` points, or at
// the largest size below it (not under `smallest`) at which the text fits the label's width.
void ShowTextWhole(QLabel* label, const QString& text, double largest, double smallest);

}  // namespace quillmere
