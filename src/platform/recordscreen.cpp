#include "recordscreen.h"

#include "beep.h"
#include "datacontrol.h"
#include "help.h"
#include "services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <memory>

namespace quillmere {

RecordScreen::RecordScreen(QWidget* parent) : QWidget(parent)
{
    // The screen sees every key of its controls before they do, and F1 opens its help.
    AddWindowLook(this, [this](QWidget* control, QEvent* event) { return look(control, event); });
    InstallHelpKey(this);
}

RecordScreen::~RecordScreen()
{
    RemoveWindowLooks(this);
}

void RecordScreen::setStateButtons(QAbstractButton* add, QAbstractButton* del, QAbstractButton* find,
                                   QAbstractButton* prev, QAbstractButton* next, QAbstractButton* save,
                                   QAbstractButton* closeButton)
{
    add_ = add;
    del_ = del;
    find_ = find;
    prev_ = prev;
    next_ = next;
    save_ = save;
    close_ = closeButton;
}

void RecordScreen::setDefaultButton(QAbstractButton* button)
{
    default_ = button;
}

void RecordScreen::setCancelButton(QAbstractButton* button)
{
    cancel_ = button;
}

void RecordScreen::setEditing(bool editing)
{
    editing_ = editing;
    for (QAbstractButton* b : {add_.data(), del_.data(), find_.data(), prev_.data(), next_.data()})
        if (b) b->setEnabled(!editing);
    if (save_) save_->setEnabled(editing);
    if (close_) close_->setText(editing ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
}

void RecordScreen::addDataControl(DataControl* control)
{
    if (!control) return;
    controls_ << control;
    connect(control, &DataControl::Validate, this, [](int action, bool* save) {
        if (action == DataControl::ActionUnload) *save = false;
    });
}

void RecordScreen::DataHasChanged()
{
    if (!editing_) setEditing(true);
}

void RecordScreen::closeByCode()
{
    closingByCode_ = true;
    close();
}

bool RecordScreen::canClose()
{
    if (!editing_) return true;
    MsgBox(saveChangesText_, Msg::Information,
           saveChangesTitle_.isEmpty() ? windowTitle() : saveChangesTitle_);
    return false;
}

void RecordScreen::closeEvent(QCloseEvent* event)
{
    if (!canClose()) {
        event->ignore();
        return;
    }
    for (const QPointer<DataControl>& c : controls_)
        if (c) Trap(windowTitle(), [&] { c->Unload(); });
    event->accept();
}

void RecordScreen::showEvent(QShowEvent* event)
{
    // A box changed by the user without a key (a paste from its menu, a drop) starts editing
    // as typing does, so that the change is saved or cancelled and never silently dropped.
    static const char* const hooked = "quillmereEditStartHooked";
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box->property(hooked).toBool()) continue;
        box->setProperty(hooked, true);
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (!suppressEditStart()) DataHasChanged();
        });
    }
    QWidget::showEvent(event);
}

bool RecordScreen::look(QWidget* w, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // A command given by its access key takes the focus first, as a click does, so that
        // the box being left runs its leaving rule before the command reads the boxes.
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && button->focusPolicy() != Qt::NoFocus && !button->hasFocus())
            button->setFocus(Qt::ShortcutFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !isActiveWindow()) return false;
    // Once per key press: at the widget that receives it first.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? w != focus : w != this) return false;
    return keyPreview(static_cast<QKeyEvent*>(event));
}

bool RecordScreen::keyPreview(QKeyEvent* event)
{
    const int key = event->key();
    auto usable = [](QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); };
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (event->modifiers() & ~Qt::KeypadModifier) return false;
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
            button->click();  // a button with the focus takes its own Enter
            return true;
        }
        if (usable(default_)) {
            default_->click();
            return true;
        }
        focusNextChild();  // Enter acts as Tab
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (usable(cancel_)) cancel_->click();
        return true;  // otherwise swallowed
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
    // The Delete key starts editing in every state, also while adding or while a find list shows.
    if (key == Qt::Key_Delete) {
        DataHasChanged();
        return false;
    }
    if (event->text().isEmpty()) return false;
    // Alt with a letter is a command key (a button's or menu's access key). When no command took
    // it, it is not typing: nothing goes into the box and editing does not start. (Ctrl+Alt is
    // AltGr on some keyboards and types a character.)
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return true;
    // The Space bar on a command button presses it; it types nothing.
    if (qobject_cast<QPushButton*>(QApplication::focusWidget())) return false;
    if (!suppressEditStart()) DataHasChanged();
    return false;
}

void SetEscapeButton(QWidget* window, QAbstractButton* button)
{
    if (!window || !button) return;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, button, &QAbstractButton::click);
}

void SetDefaultButton(QWidget* window, QAbstractButton* button)
{
    if (!window || !button) return;
    const QPointer<QAbstractButton> target(button);
    AddWindowLook(window, [window, target](QWidget* w, QEvent* event) {
        if (event->type() != QEvent::KeyPress || !target) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QWidget* focus = QApplication::focusWidget();
        // Once per key press, at the widget that receives it first.
        if (!focus || w != focus || !window->isActiveWindow()) return false;
        if (qobject_cast<QAbstractButton*>(focus)) return false;
        for (QWidget* p = focus; p && p != window; p = p->parentWidget())
            if (qobject_cast<QTableView*>(p)) return false;
        if (!target->isEnabled() || !target->isVisible()) return false;
        target->click();
        return true;
    });
}

}  // namespace quillmere
