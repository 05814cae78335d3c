#pragma once
// What the import of the older version's data reads: the tables of the older database,
// each with its column names and every row's values. The Jet reader offers it for the
// real file; tests offer it from memory.
#include <QList>
#include <QStringList>
#include <QVariant>

namespace quillmere {

struct ImportTable {
    QStringList columns;
    QList<QVariantList> rows;  // one value per column; NULL stays an invalid/null QVariant

    // The position of a column, found without regard to case; -1 when there is none.
    int column(const QString& name) const;
};

class ImportSource {
public:
    virtual ~ImportSource() = default;

    // The names of the user tables, in the order the file lists them.
    virtual QStringList tables() const = 0;
    // Every row of a table, the name found without regard to case.
    // Throws DbError (ItemNotFound) when there is no such table.
    virtual ImportTable table(const QString& name) const = 0;
};

}  // namespace quillmere
