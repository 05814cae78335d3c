#pragma once
// Timing a start to the window (bench/startup_bench.cpp): with QUILLMERE_QUIT_WHEN_SHOWN set in
// its environment, a program ends as soon as its window is first on screen, after writing
// "shown <width>x<height> <platform>" to its standard output, and a box of the start does not wait
// for a person (TellStartBoxesWhenQuittingAtShow, platform/services.h), so that a test can start
// the program too. Without it, nothing changes.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace quillmere {

// Whether this start is timed or tested: QUILLMERE_QUIT_WHEN_SHOWN is set.
inline bool QuittingWhenShown()
{
    return qEnvironmentVariableIsSet("QUILLMERE_QUIT_WHEN_SHOWN");
}

// Called once the window has been shown (show() made its native window).
inline void QuitWhenShown(QWidget& window)
{
    if (!QuittingWhenShown() || !window.windowHandle()) return;
    class Watch : public QObject {
    public:
        explicit Watch(QWidget& w) : QObject(&w), window_(w) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) shown();
            return false;
        }
        void shown()
        {
            if (done_) return;
            done_ = true;
            std::printf("shown %dx%d %s\n", window_.width(), window_.height(),
                        qPrintable(QGuiApplication::platformName()));
            std::fflush(stdout);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }

    private:
        QWidget& window_;
        bool done_ = false;
    };
    auto* watch = new Watch(window);
    if (window.windowHandle()->isExposed()) watch->shown();
    else window.windowHandle()->installEventFilter(watch);
}

}  // namespace quillmere
