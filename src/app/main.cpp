#include <QApplication>

#include "app/frmmain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    quillmere::frmMain window;
    window.Load();
    return app.exec();
}
