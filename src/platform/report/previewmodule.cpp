// The print preview window, built as the module beside the program (previewmodule.h): it
// uses only the toolkit, and the program's functions reach it through the request.
#include "previewmodule.h"

#include <QAction>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

namespace {

// The preview as large as the screen allows and at least as wide as its whole tool bar, so that
// no button hides behind the bar's overflow arrow; on a screen too narrow for the bar at its
// icons' size, the icons get smaller until it fits.
void FitPreviewToScreen(QPrintPreviewDialog& dialog)
{
    QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The window's frame and title bar, which the size given to the dialog does not include.
    const QSize frame(16, 48);
    const int widest = room.width() - frame.width();
    QToolBar* bar = dialog.findChild<QToolBar*>();
    const auto barWidth = [&] {
        if (!bar) return 0;
        bar->ensurePolished();
        const QMargins m = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        return bar->sizeHint().width() + m.left() + m.right();
    };
    if (bar)
        for (int icon = bar->iconSize().width(); barWidth() > widest && icon > 16; icon -= 4)
            bar->setIconSize(QSize(icon - 4, icon - 4));
    const int height = std::min(room.height() - frame.height(), std::max(dialog.height(), room.height() * 9 / 10));
    const int width = std::min(widest, std::max({dialog.width(), barWidth(), height * 4 / 5}));
    dialog.resize(width, height);
}

// The preview window's toolbar icons, made by the run's first preview and given to every later
// one. The pixmaps drawn from an icon are kept in the application's pixmap cache under keys made
// from the icon's own pixmaps, and the cache keeps a key until it is asked for again, even once
// its pixmap has gone: with icons made afresh for each window, every preview left its keys behind
// for good. With the same icons each preview asks for the same keys, and the cache holds one set.
// The program never unloads the module, so the icons are kept until the application goes.
void KeepPreviewIcons(QPrintPreviewDialog& dialog)
{
    static QHash<QString, QIcon> icons;
    if (icons.isEmpty()) qAddPostRoutine([] { icons.clear(); });  // gone before the application
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->icon().isNull()) continue;
        const auto kept = icons.constFind(action->text());
        if (kept == icons.cend()) icons.insert(action->text(), action->icon());
        else action->setIcon(*kept);
    }
}

}  // namespace

extern "C" void QuillmereShowPreview1(const quillmere::PreviewRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(request.layout);
    printer.setFullPage(true);
    printer.setDocName(request.title);
    QPrintPreviewDialog dialog(&printer, request.parent);
    dialog.setWindowTitle(request.title);
    if (request.made) request.made(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request, &dialog](QPrinter* p) { request.paint(*p, dialog); });
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QObject::tr("Save as PDF"));
        QObject::connect(save, &QAction::triggered, &dialog, [&request, &dialog] { request.saveAsPdf(dialog); });
    }
    KeepPreviewIcons(dialog);
    FitPreviewToScreen(dialog);
    dialog.exec();
}
