#pragma once
// The find panel of a record screen: a framed list of names with Select and Cancel
// beside it, hidden until the screen's Find shows it in the place of its picture.
#include <QRect>
#include <QString>

class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace quillmere {

struct FindPanel {
    QGroupBox* frame = nullptr;
    QListWidget* list = nullptr;
    QPushButton* select = nullptr;  // "&Select"
    QPushButton* cancel = nullptr;  // "&Cancel"
};

// The panel in place (pixels), its list listWidth pixels wide and the buttons to its right.
// The list's current name is always its chosen (selected) name.
// Its list shows every name whole (see ShowNamesWhole).
FindPanel MakeFindPanel(QWidget* parent, const QString& caption, const QRect& place, int listWidth);

// A list of names that shows each name whole within its width, a name longer than the width on
// the lines it needs (broken between words where it has any), never scrolled sideways.
void ShowNamesWhole(QListWidget* list);

}  // namespace quillmere
