#pragma once
// The entry box: the rules of a window's boxes (the key rule, the arrow keys, the characters
// a box takes however they arrive, what happens when the focus comes and when it leaves,
// the text selected on entry) and a window's own first look at the events of its controls.
//
// One filter per window, on the window and on every widget inside it (also those added
// later), runs them: first the looks of the window and of the screens that hold the widget,
// then the rules of the widget itself. Nothing is filtered for the whole application.
#include <QChar>
#include <QString>
#include <functional>

class QEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace quillmere {

// What a box does with a typed character.
struct KeyOutcome {
    bool beep = false;
    bool pass = false;    // the character goes into the box
    bool moveOn = false;  // the focus moves on to the next box, as Tab does
    bool operator==(const KeyOutcome&) const = default;
};

// The rules of one box; every rule is optional.
struct EntryRules {
    // A typed character (not Tab, Enter, Escape or Delete, which the window handles).
    std::function<KeyOutcome(QChar)> key;
    // An arrow key (Left, Right, Up, Down); true when the rule took it.
    std::function<bool(int key)> arrow;
    // The characters the box takes however they arrive: a paste (by key or from the box's
    // menu) or a drop that brings others beeps once. By default the change keeps what it
    // brought that the box takes; with refuseWholeChange the box stays as it was. A character
    // outside the basic plane is taken when both its halves are. Half a character (one the
    // box's length cut, or a surrogate alone) is refused in every line edit of a window with
    // rules, whether or not it has rules of its own.
    std::function<bool(QChar)> takes;
    bool refuseWholeChange = false;
    // The box got the focus; its text is selected first where selectAllOnEntry says so.
    std::function<void()> entered;
    bool selectAllOnEntry = false;
    // The focus went from the box to another control of its window (not the window losing
    // the focus, nor a popup opening).
    std::function<void()> leaving;
    // A double click on the box, in place of the box's own.
    std::function<void()> doubleClicked;
};

// The rules of a box (a line edit, or any control for the focus rules), made empty on first
// use. The box must already be inside its window: its window's filter is put in place here.
EntryRules& EntryRulesOf(QWidget* box);

// A look at an event of a control of the window before the control's own rules: true takes
// the event (the control never sees it). Given the control the event is for.
using WindowLook = std::function<bool(QWidget* control, QEvent* event)>;
// Gives the controls of owner (owner itself and every widget inside it) a look; it goes with
// owner. Looks run in the order they were given.
void AddWindowLook(QWidget* owner, WindowLook look);
// Takes back every look given to owner. A window whose looks call its own members does this
// in its destructor: its children are destroyed after it and their last events (focus out)
// must not reach a window that is already half gone.
void RemoveWindowLooks(QWidget* owner);

// Moves the focus from a control to the next one in its window's tab order, as Tab does.
void MoveFocusOn(QWidget* from);

// The shapes of box the windows use, as rules:
// Digits and Backspace (plus the minus sign, comma or point where allowed); anything else beeps.
// Pasted or dropped text keeps only the characters a key could have typed.
void MakeNumericBox(QLineEdit* box, bool minus = false, bool comma = false, bool point = false);
// A name is one line of text: no double quote and no control character (tab, line break,
// the line and paragraph separators), whichever way it comes. A text is judged whole
// with IsNameText, which also refuses half a character.
bool IsNameCharacter(QChar c);
bool IsNameText(const QString& text);
// Whether a text holds half a character: a surrogate without its other half.
bool HasHalfCharacter(const QString& text);
// The text without its half characters.
QString WithoutHalfCharacters(const QString& text);
// The text cut to at most `length` UTF-16 units, only ever between whole characters: a
// character outside the basic plane that the length would split is left out whole.
QString CutToLength(const QString& text, qsizetype length);
// Refuses what IsNameCharacter refuses, typed, pasted or dropped (with a beep); the rest of a
// paste or a drop goes in.
void MakeNameBox(QLineEdit* box);
// Text the user puts into the box other than by a key (paste by key or menu, drop) loses the
// characters that accept refuses, with one beep. What the box held before is left as it is.
void RefusePastedCharacters(QLineEdit* box, std::function<bool(QChar)> accept);
// Selects the whole text when the box gets the focus.
void SelectAllOnFocus(QLineEdit* box);
// The leaving rule of a control.
void WhenLeft(QWidget* box, std::function<void()> rule);

}  // namespace quillmere
