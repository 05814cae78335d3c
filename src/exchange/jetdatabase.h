#pragma once
// A Jet (.mdb) database file opened read-only: its user tables and their rows.
// Values come as the program reads them elsewhere: text and memo as text (converted from
// the file's code page), whole numbers as integers, double and currency as doubles, single
// as the double of its shortest decimal (12.4, not 12.3999996), yes/no as booleans,
// date/time as a date-time (UTC, no zone shift), NULL as a null QVariant. Embedded objects
// (OLE) are not read and come as NULL.
//
// The file is read whole when it is opened, by the Jet reader (quillmere-jetreader in the
// application folder), a child process held to limits of memory and time: a damaged file
// that would make the Jet library allocate or loop without end is refused, and never takes
// the program with it.
#include <QMap>
#include <QString>

#include "exchange/importsource.h"

namespace quillmere {

// What the reader of one file may spend; 0 takes the default for the file's size.
struct JetReaderLimits {
    int memoryMegabytes = 0;  // beyond what the reader holds when it starts
    int cpuSeconds = 0;       // processor time
    int wallSeconds = 0;      // time on the clock, waiting included
};

// The Jet reader's program: the one given, or quillmere-jetreader beside the running program.
QString JetReaderProgram();
// Names the Jet reader's program (an empty path: beside the running program). For tests.
void SetJetReaderProgram(const QString& path);

// What is checked of a Jet file before its reader starts, as the library takes it on trust:
// that it is there, begins as a Jet file does and is made of whole pages. Returns its Jet
// version (3 or 4); throws DbError as JetDatabase does.
int CheckJetFile(const QString& path);

// What the Jet reader gives for a file: its user tables, in the order the file lists them.
struct JetTables {
    QStringList names;
    QMap<QString, ImportTable> rows;  // by the table's name as listed
};

// Reads the Jet reader's output (exchange/jetstream.h) for the file at path, of fileSize bytes,
// as JetDatabase does. Throws DbError (NotADatabase, a sentence about the file) when the output
// is cut short, says the file is damaged, gives a table fewer or more rows than it declares, or
// holds more values than a sound file of that size could: a NULL is one byte of output, but a
// value in memory.
JetTables ReadJetStream(const QByteArray& output, qint64 fileSize, const QString& path);

class JetDatabase : public ImportSource {
public:
    // Opens and reads the file. Throws DbError: InvalidPath when it is missing or unreadable;
    // NotADatabase, with a sentence about the file, when it is not a Jet file, or is cut short
    // or damaged: a page that cannot be read, a table without a name, fewer or more rows than
    // a table's definition holds, or more memory or time than the limits allow.
    explicit JetDatabase(const QString& path, const JetReaderLimits& limits = {});

    // 3 for a Jet 3 file, 4 for Jet 4 and later.
    int jetVersion() const { return version_; }

    QStringList tables() const override;
    ImportTable table(const QString& name) const override;

private:
    int version_ = 0;
    QStringList tables_;
    QMap<QString, ImportTable> rows_;  // by the table's name as listed
};

}  // namespace quillmere
