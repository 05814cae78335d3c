#pragma once
// What the tee-time tests read back from the database.
#include "data/database.h"

#include <QSqlQuery>
#include <QStringList>

namespace quillmere::test {

// The slots of tournament "Open"'s round as "n time hole", the time as stored ("-" for empty).
inline QStringList teeSlotsOf(int round)
{
    QStringList out;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT SlotNumber, StartTime, StartHoleNumber FROM tblTeeTimes "
                                                "WHERE TournamentName = 'Open' AND RoundNumber = ? ORDER BY SlotNumber"),
                                 {round});
    while (q.next())
        out << QStringLiteral("%1 %2 %3")
                   .arg(q.value(0).toString(), q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString(),
                        q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString());
    return out;
}

}  // namespace quillmere::test
