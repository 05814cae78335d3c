#pragma once
// The print preview window lives in a module of its own, quillmere-preview.so beside the
// program: it alone links the toolkit's print support, so the program starts without loading
// that library and loads the module the first time a report is previewed (ShowReport). The
// pages are painted by the program; the module makes the window, its tool bar and its size.
// The test programs link the module's code and hand its function to UsePreviewFunction.
#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace quillmere {

// A report to preview.
struct PreviewRequest {
    QString title;  // the window's title and the printed document's name
    QPageLayout layout;
    QWidget* parent = nullptr;
    // The preview is made and not yet shown.
    std::function<void(QWidget& preview)> made;
    // Paints every page onto the device (a printer: the preview's or the one Print chose).
    std::function<void(QPagedPaintDevice& device, QWidget& preview)> paint;
    // "Save as PDF" was clicked in the preview.
    std::function<void(QWidget& preview)> saveAsPdf;
};

// Shows the preview, modal, until the user closes it.
using PreviewFunction = void (*)(const PreviewRequest& request);

// The module's file name, and the name of its function. The name carries the version of
// PreviewRequest: a change to the request renames the function, so that a module of another
// build is refused as not found rather than handed a request it would misread.
inline constexpr char kPreviewModuleFile[] = "quillmere-preview.so";
inline constexpr char kPreviewFunctionName[] = "QuillmereShowPreview1";

// Previews are shown by this function from now on, not by the module beside the program; a null
// function goes back to the module.
void UsePreviewFunction(PreviewFunction function);

// The preview's function of the module in the folder, which stays loaded; null when the module
// is missing or cannot be loaded, with `failure` the message that tells the user so (the file,
// what to do, and the system's reason).
PreviewFunction LoadPreviewModule(const QString& folder, QString& failure);

}  // namespace quillmere

extern "C" void QuillmereShowPreview1(const quillmere::PreviewRequest& request);
