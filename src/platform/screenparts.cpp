/*
 * Makes captions and number boxes, and keeps track of whether a screen has closed by means of two
 * dynamic properties on the widget. A CloseWatch filter sets the closed mark once a close is
 * accepted, and DiscardScreen sets it directly. The damaged-file helpers compare the
 * DamagedFileReports counter before and after a call.
 */
#include "platform/screenparts.h"

#include "platform/services.h"

#include <QCloseEvent>
#include <QLabel>

namespace quillmere {

QLabel* Caption(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    // Whatever horizontal alignment is passed, the text is always centred vertically.
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel* MakeNumberBox(QWidget* parent, const char* objectName, const QRect& place)
{
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setGeometry(place);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    QFont font = box->font();
    font.setPointSize(12);
    font.setBold(true);
    box->setFont(font);
    return box;
}

namespace {

// Set once a close is accepted, or by DiscardScreen; ScreenClosed reads it.
const char* const kClosed = "quillmereScreenClosed";
// Marks a screen that already has its CloseWatch, so repeated tracking adds no second filter.
const char* const kWatched = "quillmereScreenCloseWatched";

// Lets the screen answer its close first, then notes whether it closed.
class CloseWatch : public QObject {
public:
    explicit CloseWatch(QWidget* screen) : QObject(screen) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::Close) return false;
        // The filter sees the close before the screen does, so it runs the screen's own handler
        // first and reads the outcome; returning true keeps the event from being delivered twice.
        watched->event(event);  // the screen's own answer (QWidget::event is reached through QObject)
        if (event->isAccepted()) watched->setProperty(kClosed, true);
        return true;  // answered
    }
};

}  // namespace

void TrackScreenClose(QWidget* screen)
{
    if (!screen || screen->property(kWatched).toBool()) return;
    screen->setProperty(kWatched, true);
    screen->installEventFilter(new CloseWatch(screen));
}

bool ScreenClosed(const QWidget* screen)
{
    return screen && screen->property(kClosed).toBool();
}

void DiscardScreen(QWidget* screen)
{
    if (!screen) return;
    // The mark is set before deleteLater, so ScreenClosed already answers true while the delete is
    // pending.
    screen->setProperty(kClosed, true);
    screen->hide();
    screen->deleteLater();
}

QWidget* OpenedUnlessDamaged(const std::function<QWidget*()>& open)
{
    const unsigned damaged = DamagedFileReports();
    QWidget* screen = open();
    if (screen && DamagedFileReports() != damaged) {
        DiscardScreen(screen);
        return nullptr;
    }
    return screen;
}

bool ClosingStepLetsGo(const std::function<bool()>& step)
{
    const unsigned damaged = DamagedFileReports();
    // The step runs first. For example, if it fails but its box took the counter from 0 to 1, the
    // screen may still close.
    return step() || DamagedFileReports() != damaged;
}

}  // namespace quillmere
