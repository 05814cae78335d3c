#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/frmmain.h"
#include "data/database.h"
#include "platform/fontsearly.h"
#include "platform/sessionbus.h"
#include "platform/whenshown.h"

int main(int argc, char** argv)
{
    // Before any thread starts: where no session bus runs, nothing tries to start one.
    quillmere::NoSessionBusWhereThereIsNone();
    // The fonts are read on another core while the toolkit and the window are set up.
    quillmere::StartReadingFonts();
    QApplication app(argc, argv);
    quillmere::ListFontsOnceReadIn();
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    // The tiles' pictures and the database are read, checked and opened on another core while
    // the window is built.
    auto reading = quillmere::ReadAtStartAside(QCoreApplication::applicationDirPath(), quillmere::UserDataFolder());
    quillmere::frmMain window;
    const bool started = window.Load(QString(), std::move(reading));
    // Where the club's data lies, for the one who started the program from a terminal.
    const quillmere::DatabasePlace& place = window.Place();
    const QString database = QDir::toNativeSeparators(place.path);
    if (!started) {
        std::fprintf(stderr, "Quillmere ends: the database %s is open in another Quillmere window.\n",
                     qPrintable(database));
        return 1;
    }
    for (const QString& aside : place.setAside)
        std::printf("A write-ahead file left without its database was moved aside to %s\n",
                    qPrintable(QDir::toNativeSeparators(aside)));
    if (quillmere::Database::isOpen())
        std::printf("Quillmere works on the database %s%s\n", qPrintable(database),
                    place.seeded ? " (made on this first start from the empty database that comes with the program)"
                                 : "");
    else
        std::printf("Quillmere could not open the database %s: its window says why and what to do.\n",
                    qPrintable(database));
    if (!quillmere::Database::keptCopy().isEmpty())
        std::printf("The database was brought up to date for this version of the program; a copy of it as it was is "
                    "kept as %s\n",
                    qPrintable(QDir::toNativeSeparators(quillmere::Database::keptCopy())));
    std::fflush(stdout);
    quillmere::QuitWhenShown(window);  // only for timing the start (bench/startup_bench.cpp)
    const int result = app.exec();
    // Closed before the program ends, the database file holds every change on its own (the
    // write-ahead file is folded in and removed), so that a copy of it is a whole backup.
    quillmere::Database::close();
    return result;
}
