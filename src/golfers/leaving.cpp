/*
 * Gives an entry box a rule to run when it is left. WhenLeft installs a filter that the box owns,
 * and the filter runs the rule on every focus-out except one caused by the window being
 * deactivated or a popup opening.
 */
#include "leaving.h"

#include <QEvent>
#include <QFocusEvent>

namespace quillmere {

namespace {
class LeavingFilter : public QObject {
public:
    LeavingFilter(QObject* parent, std::function<void()> rule) : QObject(parent), rule_(std::move(rule)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && rule_) rule_();
        }
        // Returning false lets the box handle its own focus-out as well.
        return false;
    }

private:
    std::function<void()> rule_;
};
}  // namespace

void WhenLeft(QWidget* box, std::function<void()> rule)
{
    if (box) box->installEventFilter(new LeavingFilter(box, std::move(rule)));
}

}  // namespace quillmere
