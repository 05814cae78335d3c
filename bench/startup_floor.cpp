// The floor of the start-up benchmark: an empty main window of the size given on the command
// line, shown as the program shows its own, ending once it is on screen (platform/whenshown.h).
#include "platform/whenshown.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3) window.setFixedSize(args.at(1).toInt(), args.at(2).toInt());
    window.setWindowTitle(QStringLiteral("Floor"));
    window.show();
    quillmere::QuitWhenShown(window);
    return app.exec();
}
