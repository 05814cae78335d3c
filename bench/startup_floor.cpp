// The floor of the start-up benchmark: an empty main window of the size given on the command
// line, shown as the program shows its own, ending once it is on screen (platform/whenshown.h).
// With a third argument, the window shows that text in a label: the least a window with words
// costs, since its first text makes the toolkit find and load a font.
#include "platform/whenshown.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3) window.setFixedSize(args.at(1).toInt(), args.at(2).toInt());
    if (args.size() >= 4) window.setCentralWidget(new QLabel(args.at(3)));
    window.setWindowTitle(QStringLiteral("Floor"));
    window.show();
    quillmere::QuitWhenShown(window);
    return app.exec();
}
