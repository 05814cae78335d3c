#pragma once
// Where the club's database lies. A program folder that holds "pelvor4.mdb" (a copy of the
// program carried with its database, on a stick say) works on that file. Otherwise the program
// works on "pelvor4.mdb" in the user's data folder, which the first start fills with a copy of
// the empty database that comes with the program ("shipped/pelvor4.mdb" in its folder). Nothing
// here makes a database from nothing or writes over a file that is there.
#include <QString>

namespace quillmere {

struct DatabasePlace {
    QString path;         // the database the program works on
    bool seeded = false;  // copied from the shipped database on this start
};

// appFolder and dataFolder end in "/" or not. When the data folder has no database and the
// shipped copy cannot be copied there, the path is still the data folder's: opening it then
// fails and says which file.
DatabasePlace PlaceDatabase(const QString& appFolder, const QString& dataFolder);

// The user's data folder for the program ($XDG_DATA_HOME/Quillmere, by default
// ~/.local/share/Quillmere).
QString UserDataFolder();

}  // namespace quillmere
