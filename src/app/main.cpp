#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/frmmain.h"
#include "data/database.h"
#include "platform/whenshown.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    quillmere::frmMain window;
    window.Load();
    // Where the club's data lies, for the one who started the program from a terminal.
    const quillmere::DatabasePlace& place = window.Place();
    std::printf("Quillmere works on the database %s%s\n", qPrintable(QDir::toNativeSeparators(place.path)),
                place.seeded ? " (made on this first start from the empty database that comes with the program)" : "");
    std::fflush(stdout);
    quillmere::QuitWhenShown(window);  // only for timing the start (bench/startup_bench.cpp)
    const int result = app.exec();
    // Closed before the program ends, the database file holds every change on its own (the
    // write-ahead file is folded in and removed), so that a copy of it is a whole backup.
    quillmere::Database::close();
    return result;
}
