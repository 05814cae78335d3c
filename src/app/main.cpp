#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/frmmain.h"
#include "data/database.h"
#include "platform/fontsearly.h"
#include "platform/services.h"
#include "platform/sessionbus.h"
#include "platform/wholefile.h"
#include "platform/whenshown.h"

int main(int argc, char** argv)
{
    // Before any thread starts: where no session bus runs, nothing tries to start one.
    quillmere::NoSessionBusWhereThereIsNone();
    // Past a limit on the size of files (ulimit -f), a write fails and is told, as on a full disk,
    // rather than ending the program at once.
    quillmere::IgnoreFileSizeSignal();
    // The fonts are read on another core while the toolkit and the window are set up.
    quillmere::StartReadingFonts();
    QApplication app(argc, argv);
    quillmere::ListFontsOnceReadIn();
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    quillmere::TellStartBoxesWhenQuittingAtShow();  // only for timing or testing the start, as below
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
    std::fputs(qPrintable(window.StartReport()), stdout);
    std::fflush(stdout);
    quillmere::QuitWhenShown(window);  // only for timing or testing the start (bench/startup_bench.cpp)
    const int result = app.exec();
    // Closed before the program ends, the database file holds every change on its own (the
    // write-ahead file is folded in and removed), so that a copy of it is a whole backup.
    quillmere::Database::close();
    return result;
}
