#pragma once
// The leaving rule of an entry box: runs when the focus goes from the box to another
// control of its window (not when the window itself loses the focus).
#include <QWidget>
#include <functional>

namespace quillmere {

void WhenLeft(QWidget* box, std::function<void()> rule);

}  // namespace quillmere
