#include "entrybox.h"

#include "beep.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>
#include <algorithm>

namespace quillmere {

namespace {

const char* const kHolderName = "quillmereEntryBox";

// What a widget carries: its own rules, and the looks it gives the controls inside it.
class BoxHolder : public QObject {
public:
    explicit BoxHolder(QWidget* widget) : QObject(widget) { setObjectName(QLatin1String(kHolderName)); }

    EntryRules rules;
    bool hasRules = false;
    bool watching = false;  // a line edit whose changes are checked
    QVector<WindowLook> looks;
    // The box's text before the user's latest change, and as it stands.
    QString before, current;
};

BoxHolder* holderOf(const QWidget* w)
{
    if (!w) return nullptr;
    return dynamic_cast<BoxHolder*>(w->findChild<QObject*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly));
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Keys that are the window's, never a box's character.
bool isWindowKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Escape || key == Qt::Key_Delete;
}

bool runRules(QWidget* w, const EntryRules& rules, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (rules.arrow && isArrow(k) && rules.arrow(k)) return true;
        const QString text = key->text();
        if (!rules.key || text.isEmpty() || isWindowKey(k)) return false;
        const KeyOutcome outcome = rules.key(text.at(0));
        if (outcome.beep) Beep();
        if (!outcome.moveOn) return !outcome.pass;
        if (outcome.pass) {
            // The character goes in before the focus moves on.
            auto* box = qobject_cast<QLineEdit*>(w);
            if (!box) return false;
            if (!box->isReadOnly()) box->insert(text);
        }
        MoveFocusOn(w);
        return true;
    }
    case QEvent::FocusIn:
        if (rules.selectAllOnEntry) {
            if (auto* box = qobject_cast<QLineEdit*>(w)) {
                // Again after the focus change settles (a mouse click would otherwise place the caret).
                box->selectAll();
                QPointer<QLineEdit> later(box);
                QTimer::singleShot(0, box, [later] {
                    if (later && later->hasFocus()) later->selectAll();
                });
            }
        }
        if (rules.entered) rules.entered();
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (rules.leaving && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) rules.leaving();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (!rules.doubleClicked) return false;
        rules.doubleClicked();
        return true;
    default: return false;
    }
}

void watchLineEdit(QWidget* w);

// The filter of one window, on the window and every widget inside it.
class WindowKeys : public QObject {
public:
    static WindowKeys* of(QWidget* window)
    {
        for (QObject* child : window->children())
            if (auto* keys = dynamic_cast<WindowKeys*>(child)) return keys;
        return new WindowKeys(window);
    }

    // Puts the filter on a widget of the window and everything inside it.
    void cover(QWidget* w)
    {
        if (w->window() != window_) return;
        w->installEventFilter(this);
        watchLineEdit(w);
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->window() == window_) {
                child->installEventFilter(this);
                watchLineEdit(child);
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) cover(static_cast<QWidget*>(child));
            return false;
        }
        case QEvent::ChildPolished: {
            // A child added while it was being made was not yet a line edit; polished, it is.
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && static_cast<QWidget*>(child)->window() == window_)
                watchLineEdit(static_cast<QWidget*>(child));
            return false;
        }
        case QEvent::ParentChange: {
            // A widget moved into another window takes that window's filter.
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() != window_) {
                w->removeEventFilter(this);
                for (QWidget* child : w->findChildren<QWidget*>()) child->removeEventFilter(this);
                of(w->window())->cover(w);
            }
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: break;
        default: return false;
        }
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() != window_) return false;
        // The widget that takes the focus is about to take the keys: the window looks first,
        // before any filter put on the widget after this one.
        if (event->type() == QEvent::FocusIn) w->installEventFilter(this);

        // The looks, from the window inwards, then the widget's own rules.
        QVarLengthArray<BoxHolder*, 8> owners;
        for (QWidget* p = w; p; p = p->parentWidget()) {
            BoxHolder* h = holderOf(p);
            if (h && !h->looks.isEmpty()) owners.append(h);
            if (p == window_) break;
        }
        for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
            const QVector<WindowLook> looks = (*it)->looks;  // a look may give more looks
            for (const WindowLook& look : looks)
                if (look(w, event)) return true;
        }
        BoxHolder* own = holderOf(w);
        if (!own || !own->hasRules) return false;
        const EntryRules rules = own->rules;  // a rule may change the rules
        return runRules(w, rules, event);
    }

private:
    explicit WindowKeys(QWidget* window) : QObject(window), window_(window) { cover(window); }

    QWidget* window_;
};

BoxHolder* makeHolder(QWidget* w)
{
    BoxHolder* h = holderOf(w);
    if (!h) {
        h = new BoxHolder(w);
        WindowKeys::of(w->window())->cover(w);
    }
    return h;
}

// The whole characters of a text that `takes` takes (every one without it): a character outside
// the basic plane is taken or not as one, when both its halves are; half a character never is.
QString keptCharacters(const QString& text, const std::function<bool(QChar)>& takes)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const QChar low = text.at(++i);
            if (!takes || (takes(c) && takes(low))) kept.append(c).append(low);
        } else if (!c.isSurrogate() && (!takes || takes(c))) {
            kept += c;
        }
    }
    return kept;
}

// Keeps track of a line edit's text and refuses, in a change the user made, half a character
// (what the box's length cut off, or what came alone) and, in a change that came by no key,
// the characters its rules do not take.
void watchChanges(QLineEdit* box, BoxHolder* h)
{
    if (h->watching) return;
    h->watching = true;
    h->before = h->current = box->text();
    QObject::connect(box, &QLineEdit::textChanged, h, [box, h] {
        // The box's own text: a change put right below is announced afterwards with its first text.
        if (box->text() == h->current) return;
        h->before = h->current;
        h->current = box->text();
    });
    QObject::connect(box, &QLineEdit::textEdited, h, [box, h](const QString& text) {
        const std::function<bool(QChar)> takes = h->rules.takes;
        // The text before the user's change (whichever of textChanged and textEdited came first).
        const QString old = h->current == text ? h->before : h->current;
        if (takes && h->rules.refuseWholeChange) {
            auto refused = [&takes](const QString& t) {
                return std::count_if(t.begin(), t.end(), [&takes](QChar c) { return !takes(c); });
            };
            if (refused(text) <= refused(old) && !HasHalfCharacter(text)) return;
            box->setText(old);
            Beep();
            return;
        }
        // What was put in ends at the cursor; before it, what the box held stays. Neither part
        // splits a character.
        qsizetype suffix = text.size() - box->cursorPosition();
        if (suffix < 0 || suffix > old.size() || text.right(suffix) != old.right(suffix)) suffix = 0;
        if (suffix > 0 && text.at(text.size() - suffix).isLowSurrogate()) --suffix;
        qsizetype prefix = 0;
        while (prefix < old.size() - suffix && prefix < text.size() - suffix && old.at(prefix) == text.at(prefix))
            ++prefix;
        if (prefix > 0 && text.at(prefix - 1).isHighSurrogate()) --prefix;
        const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
        const QString kept = keptCharacters(inserted, takes);
        if (kept.size() == inserted.size()) return;
        box->setText(text.left(prefix) + kept + text.right(suffix));
        box->setCursorPosition(int(prefix + kept.size()));
        Beep();
    });
}

void watchLineEdit(QWidget* w)
{
    auto* box = qobject_cast<QLineEdit*>(w);
    if (!box) return;
    BoxHolder* h = holderOf(box);
    if (!h) h = new BoxHolder(box);
    watchChanges(box, h);
}

bool numericCharacter(QChar c, bool minus, bool comma, bool point)
{
    return (c.isDigit() && c.unicode() < 128) || (minus && c == QLatin1Char('-')) || (comma && c == QLatin1Char(',')) ||
           (point && c == QLatin1Char('.'));
}

}  // namespace

EntryRules& EntryRulesOf(QWidget* box)
{
    BoxHolder* h = makeHolder(box);
    if (!h->hasRules) {
        h->hasRules = true;
        watchLineEdit(box);
    }
    return h->rules;
}

void AddWindowLook(QWidget* owner, WindowLook look)
{
    if (owner && look) makeHolder(owner)->looks.append(std::move(look));
}

void RemoveWindowLooks(QWidget* owner)
{
    if (BoxHolder* h = owner ? holderOf(owner) : nullptr) h->looks.clear();
}

void MoveFocusOn(QWidget* from)
{
    if (!from) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(from, &tab);
}

void MakeNumericBox(QLineEdit* box, bool minus, bool comma, bool point)
{
    if (!box) return;
    EntryRules& rules = EntryRulesOf(box);
    rules.key = [minus, comma, point](QChar c) {
        if (c == QChar(8) || numericCharacter(c, minus, comma, point)) return KeyOutcome{.pass = true};
        return KeyOutcome{.beep = true};
    };
    rules.takes = [minus, comma, point](QChar c) { return numericCharacter(c, minus, comma, point); };
}

bool HasHalfCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        else if (c.isSurrogate()) return true;
    }
    return false;
}

QString WithoutHalfCharacters(const QString& text)
{
    return keptCharacters(text, {});
}

QString CutToLength(const QString& text, qsizetype length)
{
    if (text.size() <= length) return text;
    qsizetype cut = std::max<qsizetype>(length, 0);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) --cut;
    return text.left(cut);
}

bool IsNameCharacter(QChar c)
{
    if (c == QLatin1Char('"')) return false;
    switch (c.category()) {
    case QChar::Other_Control:        // tab, line feed, carriage return and the rest
    case QChar::Separator_Line:       // U+2028
    case QChar::Separator_Paragraph:  // U+2029
        return false;
    default:
        return true;
    }
}

bool IsNameText(const QString& text)
{
    return !HasHalfCharacter(text) && std::all_of(text.begin(), text.end(), IsNameCharacter);
}

void MakeNameBox(QLineEdit* box)
{
    if (!box) return;
    EntryRules& rules = EntryRulesOf(box);
    // A key's control character (Ctrl+V and the like) is the box's shortcut, never text.
    rules.key = [](QChar c) { return c == QLatin1Char('"') ? KeyOutcome{.beep = true} : KeyOutcome{.pass = true}; };
    rules.takes = IsNameCharacter;
}

void RefusePastedCharacters(QLineEdit* box, std::function<bool(QChar)> accept)
{
    if (box && accept) EntryRulesOf(box).takes = std::move(accept);
}

void SelectAllOnFocus(QLineEdit* box)
{
    if (box) EntryRulesOf(box).selectAllOnEntry = true;
}

void WhenLeft(QWidget* box, std::function<void()> rule)
{
    if (box) EntryRulesOf(box).leaving = std::move(rule);
}

}  // namespace quillmere
