#include "input.h"

#include "platform/beep.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace quillmere {

int FilterKey(int keyCode, const QString& allowed, bool backspace)
{
    QString set = allowed.toUpper();
    if (backspace) set += QChar(8);
    const QString key = QString(QChar(keyCode)).toUpper();
    if (keyCode > 0 && set.contains(key, Qt::CaseInsensitive)) return keyCode;
    Beep();
    return 0;
}

void SelectAllText()
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A combo box's own edit line is not a plain text box.
    if (!box || qobject_cast<QComboBox*>(box->parentWidget())) return;
    box->setSelection(0, box->text().length());
}

}  // namespace quillmere
