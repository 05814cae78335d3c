#pragma once
// A Jet (.mdb) database file opened read-only: its user tables and their rows.
// Values come as the program reads them elsewhere: text and memo as text (converted from
// the file's code page), whole numbers as integers, single, double and currency as
// doubles, yes/no as booleans, date/time as a date-time (UTC, no zone shift), NULL as a
// null QVariant. Embedded objects (OLE) are not read and come as NULL.
#include <QString>
#include <memory>

#include "exchange/importsource.h"

namespace quillmere {

class JetDatabase : public ImportSource {
public:
    // Opens the file. Throws DbError: InvalidPath when it is missing or unreadable,
    // NotADatabase when it is not a Jet file or is cut short or damaged.
    explicit JetDatabase(const QString& path);
    ~JetDatabase() override;
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // 3 for a Jet 3 file, 4 for Jet 4 and later.
    int jetVersion() const { return version_; }

    QStringList tables() const override;
    ImportTable table(const QString& name) const override;

private:
    QString path_;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    int version_ = 0;
    QStringList tables_;
};

}  // namespace quillmere
