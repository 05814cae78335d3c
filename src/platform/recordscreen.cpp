#include "recordscreen.h"

#include "beep.h"
#include "datacontrol.h"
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
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

RecordScreen::~RecordScreen() = default;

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
    MsgBox(QStringLiteral("You Must Save Changes."), Msg::Information,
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

bool RecordScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // A command given by its access key takes the focus first, as a click does, so that
        // the box being left runs its leaving rule before the command reads the boxes.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && isAncestorOf(button) && button->focusPolicy() != Qt::NoFocus && !button->hasFocus())
            button->setFocus(Qt::ShortcutFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)) || !isActiveWindow()) return false;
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

namespace {
bool NumericCharacter(QChar c, bool minus, bool comma, bool point)
{
    return (c.isDigit() && c.unicode() < 128) || (minus && c == QLatin1Char('-')) || (comma && c == QLatin1Char(','))
           || (point && c == QLatin1Char('.'));
}

class NumericFilter : public QObject {
public:
    NumericFilter(QObject* parent, bool minus, bool comma, bool point)
        : QObject(parent), minus_(minus), comma_(comma), point_(point) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape
            || key->key() == Qt::Key_Delete)
            return false;
        const QChar c = key->text().at(0);
        if (c == QChar(8) || NumericCharacter(c, minus_, comma_, point_)) return false;
        Beep();
        return true;
    }

private:
    bool minus_, comma_, point_;
};

class NameFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().contains(QLatin1Char('"'))) {
            Beep();
            return true;
        }
        return false;
    }
};

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the focus change settles (a mouse click would otherwise place the caret).
            QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(watched);
            if (box) {
                box->selectAll();
                QTimer::singleShot(0, box, [box] {
                    if (box && box->hasFocus()) box->selectAll();
                });
            }
        }
        return false;
    }
};
}  // namespace

void MakeNumericBox(QLineEdit* box, bool minus, bool comma, bool point)
{
    if (!box) return;
    box->installEventFilter(new NumericFilter(box, minus, comma, point));
    RefusePastedCharacters(box, [minus, comma, point](QChar c) { return NumericCharacter(c, minus, comma, point); });
}

void MakeNameBox(QLineEdit* box)
{
    if (!box) return;
    box->installEventFilter(new NameFilter(box));
    RefusePastedCharacters(box, [](QChar c) { return c != QLatin1Char('"'); });
}

void RefusePastedCharacters(QLineEdit* box, std::function<bool(QChar)> accept)
{
    if (!box || !accept) return;
    // The text before the user's change (whichever of textChanged and textEdited comes first).
    struct Texts {
        QString before, current;
    };
    auto texts = std::make_shared<Texts>(Texts{box->text(), box->text()});
    QObject::connect(box, &QLineEdit::textChanged, box, [box, texts] {
        // The box's own text: a change put right below is announced afterwards with its first text.
        if (box->text() == texts->current) return;
        texts->before = texts->current;
        texts->current = box->text();
    });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, texts, accept](const QString& text) {
        const QString old = texts->current == text ? texts->before : texts->current;
        // What was put in ends at the cursor; before it, what the box held stays.
        qsizetype suffix = text.size() - box->cursorPosition();
        if (suffix < 0 || suffix > old.size() || text.right(suffix) != old.right(suffix)) suffix = 0;
        qsizetype prefix = 0;
        while (prefix < old.size() - suffix && prefix < text.size() - suffix && old.at(prefix) == text.at(prefix))
            ++prefix;
        const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
        QString kept;
        for (QChar c : inserted)
            if (accept(c)) kept += c;
        if (kept.size() == inserted.size()) return;
        box->setText(text.left(prefix) + kept + text.right(suffix));
        box->setCursorPosition(int(prefix + kept.size()));
        Beep();
    });
}

void SelectAllOnFocus(QLineEdit* box)
{
    if (box) box->installEventFilter(new SelectAllFilter(box));
}

void SetEscapeButton(QWidget* window, QAbstractButton* button)
{
    if (!window || !button) return;
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, button, &QAbstractButton::click);
}

namespace {

class DefaultButtonFilter : public QObject {
public:
    DefaultButtonFilter(QWidget* window, QAbstractButton* button) : QObject(window), window_(window), button_(button)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !button_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QWidget* focus = QApplication::focusWidget();
        // Once per key press, at the widget that receives it first.
        if (!focus || watched != focus || !window_->isAncestorOf(focus) || !window_->isActiveWindow()) return false;
        if (qobject_cast<QAbstractButton*>(focus)) return false;
        for (QWidget* w = focus; w && w != window_; w = w->parentWidget())
            if (qobject_cast<QTableView*>(w)) return false;
        if (!button_->isEnabled() || !button_->isVisible()) return false;
        button_->click();
        return true;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> button_;
};

}  // namespace

void SetDefaultButton(QWidget* window, QAbstractButton* button)
{
    if (!window || !button) return;
    new DefaultButtonFilter(window, button);
}

}  // namespace quillmere
