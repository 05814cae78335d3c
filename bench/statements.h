#pragma once
// The plain statements a benchmark's floor runs beside the operation it times: each prepared once,
// its values bound in order.
#include "data/database.h"

#include <QSqlQuery>
#include <QVariantList>

namespace quillmere::bench {

// How many times a benchmark repeats a timing: once when it runs as an entry of the tests
// (QUILLMERE_BENCH_ONCE set), so that a benchmark that no longer runs fails them.
inline int Repeats(int wanted)
{
    return qEnvironmentVariableIsSet("QUILLMERE_BENCH_ONCE") ? 1 : wanted;
}

// The four tees of a generated course, each longer than the next.
inline const char* const kTeeNumbers[4] = {"One", "Two", "Three", "Four"};
inline void AddTees(const QString& course)
{
    for (int t = 0; t < 4; ++t)
        Database::exec(QStringLiteral("INSERT INTO tblTeeColour (CourseName, TeeNumber, TeeColour, MensSlope, LadiesSlope, "
                                      "MensRating, LadiesRating) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {course, QString::fromLatin1(kTeeNumbers[t]), QString::fromLatin1(kTeeNumbers[t]), 140 - 8 * t,
                        130 - 6 * t, 74.1 - 0.9 * t, 73.3 - 0.7 * t});
}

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

// The same, binding only the values that differ from those already bound, as the program's
// statement cache does.
inline void runBound(QSqlQuery& q, const QVariantList& values)
{
    BindChangedValues(q, values);
    if (!q.exec()) throw DbError::fromSql(q.lastError());
}

// The savepoint an operation opens around the writes of one card, golfer or team, as two plain
// statements prepared once.
class Savepoint {
public:
    void open() { run(open_, {}); }
    void release() { run(release_, {}); }

private:
    QSqlQuery open_ = prepare(QStringLiteral("SAVEPOINT floor"));
    QSqlQuery release_ = prepare(QStringLiteral("RELEASE floor"));
};

}  // namespace quillmere::bench
