/*
 * Finds a column of an imported table by name, letter case ignored, first match.
 */
#include "exchange/importsource.h"

namespace quillmere {

int ImportTable::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace quillmere
