#pragma once
// Where the club's database lies. A program folder that holds "pelvor4.mdb" (a copy of the
// program carried with its database, on a stick say) works on that file. Otherwise the program
// works on "pelvor4.mdb" in the user's data folder, which the first start fills with a copy of
// the empty database that comes with the program ("shipped/pelvor4.mdb" in its folder). Nothing
// here makes a database from nothing or writes over a file that is there.
#include <QString>
#include <QStringList>

#include <exception>

namespace quillmere {

struct DatabasePlace {
    QString path;         // the database the program works on
    bool seeded = false;  // copied from the shipped database on this start
    // The data folder, when it had to be made for the database and could not be.
    QString unmadeFolder;
    // Why the database could not be made in the data folder from the shipped one, in a sentence
    // that names the file and says what to do; empty when it was made or not needed.
    QString notMade;
    bool notMadeForRoom = false;  // the disk was full
    // Not made, nothing touched: the lock of the database to be made could not be taken (another
    // process held it, ./run moving one there, say); a DbError that says why.
    std::exception_ptr notLocked;
    // The write-ahead files found where the database was made, with no database of their own,
    // and the names they were moved to.
    QStringList setAside;
};

// appFolder and dataFolder end in "/" or not. When the data folder has no database and the
// shipped copy cannot be copied there, the path is still the data folder's: opening it then
// fails and says which file.
DatabasePlace PlaceDatabase(const QString& appFolder, const QString& dataFolder);

// Before a database is put at `path` where none is: a write-ahead log ("-wal") or its index
// ("-shm") left there by a database that is gone (moved out, or lost in a crash) would be taken
// for the new file's own and its changes replayed into it. Each is moved aside to a dated name
// beside it ("pelvor4-leftover-20260614-093000.mdb-wal"), never deleted. Returns the new names;
// false in `moved` when one could not be moved (the database must then not be put there).
QStringList SetAsideLeftoverLog(const QString& path, bool* moved = nullptr);

// The database placed and opened (Database::open), or why it could not be: the place is known
// also when opening fails, since what is told then names the file.
struct OpenedDatabase {
    DatabasePlace place;
    std::exception_ptr failure;  // a DbError; empty when the database is open
};

// Places the database (PlaceDatabase, refusing a data folder that could not be made) and opens it.
OpenedDatabase PlaceAndOpenDatabase(const QString& appFolder, const QString& dataFolder);

// The user's data folder for the program ($XDG_DATA_HOME/Quillmere, by default
// ~/.local/share/Quillmere).
QString UserDataFolder();

}  // namespace quillmere
