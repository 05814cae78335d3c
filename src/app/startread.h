#pragma once
// What the program's start reads from disk before its main window shows: the tiles' pictures
// and the club's database. The program reads them on another core while the toolkit builds the
// window (ReadAtStartAside); a window loaded without that reads them itself (ReadAtStart).
#include "app/databaseplace.h"

#include <QImage>
#include <QString>
#include <array>
#include <future>

namespace quillmere {

// The pictures of the main window's nine tiles, in the order of its tiles (frmMain::Picture1).
inline constexpr std::array<const char*, 9> kTilePictures = {"courses",  "tournaments", "members",
                                                             "golfers",  "pairings",    "teetimes",
                                                             "scorecards", "reports",   "prizes"};

struct StartRead {
    // As the tiles show them: the copy in pictures/tiles/ made at the tile's size, or the whole
    // picture in pictures/ when that copy is missing; null where neither could be read.
    std::array<QImage, kTilePictures.size()> pictures;
    OpenedDatabase database;
};

// Gives the upgrade of an earlier version's database the scoring's routine, with which it works out
// the rounds whose figures its steps changed; without it such an upgrade is refused.
void InstallUpgradedRoundsWork();

// appFolder and dataFolder end in "/" or not.
StartRead ReadAtStart(const QString& appFolder, const QString& dataFolder);

// The same on another thread; the open connection is handed to the thread that called this,
// the only one that uses it once the result is taken.
std::future<StartRead> ReadAtStartAside(const QString& appFolder, const QString& dataFolder);

}  // namespace quillmere
