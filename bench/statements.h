#pragma once
// The plain statements a benchmark's floor runs beside the operation it times: each prepared once,
// its values bound in order.
#include "data/database.h"

#include <QSqlQuery>
#include <QVariantList>

namespace quillmere::bench {

// A plain prepared statement, read forwards only as the program's own statements are.
inline QSqlQuery prepare(const QString& sql)
{
    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DbError::fromSql(q.lastError());
    return q;
}

inline void run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
    if (!q.exec()) throw DbError::fromSql(q.lastError());
}

}  // namespace quillmere::bench
