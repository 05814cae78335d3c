#include "startread.h"

#include "data/database.h"
#include "data/schemaversion.h"
#include "scoring/cards.h"

#include <QDir>
#include <QImageReader>
#include <QThread>

namespace quillmere {

namespace {

// A PNG file read as one: a reader left to find the format from the contents first loads every
// image format plugin the system has.
QImage readPng(const QString& file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

void InstallUpgradedRoundsWork()
{
    // A database brought up to date has the rounds whose figures the upgrade emptied worked out
    // by the scoring's one routine inside the upgrade, before any window reads them. It runs
    // on the thread that opens the file, before the main window installs the door for the
    // screens (WorkOutTournamentRounds): the routine itself is called.
    SetUpgradedRoundsWork([](const QString& tournament, const std::vector<int>& rounds) {
        WorkOutRounds(tournament, rounds, {});
    });
}

StartRead ReadAtStart(const QString& appFolder, const QString& dataFolder)
{
    StartRead read;
    const QDir folder(appFolder);
    for (size_t i = 0; i < kTilePictures.size(); ++i) {
        const QString file = QString::fromLatin1(kTilePictures[i]) + QStringLiteral(".png");
        QImage picture = readPng(folder.filePath(QStringLiteral("pictures/tiles/") + file));
        if (picture.isNull()) picture = readPng(folder.filePath(QStringLiteral("pictures/") + file));
        if (!picture.isNull()) picture.convertTo(QImage::Format_ARGB32_Premultiplied);
        read.pictures[i] = picture;
    }
    InstallUpgradedRoundsWork();
    read.database = PlaceAndOpenDatabase(appFolder, dataFolder);
    return read;
}

std::future<StartRead> ReadAtStartAside(const QString& appFolder, const QString& dataFolder)
{
    return std::async(std::launch::async, [appFolder, dataFolder, user = QThread::currentThread()] {
        StartRead read = ReadAtStart(appFolder, dataFolder);
        Database::handTo(user);
        return read;
    });
}

}  // namespace quillmere
