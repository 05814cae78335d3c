/*
 * Builds one test's throwaway application folder and the rows tests need in it. The constructor
 * copies the shipped database and the files beside the program into a temporary folder, then may
 * open that copy as the program's connection, which the destructor closes. exec marks the test
 * failed on a DbError, but scalar, and count through it, only warns and answers an invalid value.
 * The add helpers insert minimal linked rows: a course with holes and tees, a tournament scored on
 * it, and golfers with one score row per round.
 */
#include "testdb.h"

#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace quillmere::test {

TestDatabase::TestDatabase(bool open) : dir_(std::make_unique<QTemporaryDir>())
{
    // The shipped, empty database.
    const QString shipped = QStringLiteral(QUILLMERE_SHIPPED_DB);
    if (!QFile::copy(shipped, databasePath()))
        qFatal("cannot copy the shipped database %s", qPrintable(shipped));
    // QFile::copy keeps the source's permissions, so a read-only shipped file would stay
    // read-only; owner read and write lets tests change the copy.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    // The help file and templates lie beside the program.
    const QDir app(QStringLiteral(QUILLMERE_APP_DIR));
    for (const QString& name : app.entryList(QDir::Files)) {
        // The database, names beginning "pelvor4.mdb-" and "quillmere" are left out, so only the
        // fresh copy made above stands for the database.
        if (name == QLatin1String("pelvor4.mdb") || name.startsWith(QLatin1String("pelvor4.mdb-")) ||
            name == QLatin1String("quillmere"))
            continue;
        QFile::copy(app.filePath(name), appFolder() + name);
    }
    if (open) Database::open(databasePath());
}

TestDatabase::~TestDatabase()
{
    // The body runs before dir_ is destroyed, so the connection is closed before the temporary
    // folder is removed.
    Database::close();
}

QString TestDatabase::appFolder() const
{
    return dir_->path() + QLatin1Char('/');
}

QString TestDatabase::databasePath() const
{
    return appFolder() + QStringLiteral("pelvor4.mdb");
}

void TestDatabase::exec(const QString& sql, const QVariantList& values) const
{
    try {
        Database::exec(sql, values);
    } catch (const DbError& e) {
        QFAIL(qPrintable(QStringLiteral("%1: %2").arg(sql, e.text())));
    }
}

QVariant TestDatabase::scalar(const QString& sql, const QVariantList& values) const
{
    try {
        return Database::scalar(sql, values);
    } catch (const DbError& e) {
        // No failure is marked here; the invalid QVariant makes count() read 0 rows.
        qWarning("%s: %s", qPrintable(sql), qPrintable(e.text()));
        return QVariant();
    }
}

int TestDatabase::count(const QString& table, const QString& where, const QVariantList& values) const
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return scalar(sql, values).toInt();
}

void TestDatabase::addCourse(const QString& name, int numOfTees) const
{
    exec(QStringLiteral("INSERT INTO tblCourse (CourseName, NumOfTees) VALUES (?, ?)"), {name, numOfTees});
    // Each nine holes has par 36 (4+4+3+5+4+4+3+4+5), so the 18 sum to the 72 written as ParTotal.
    static const int pars[18] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
    // Odd stroke indexes fall on the front nine and even ones on the back.
    static const int indexes[18] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
    // One tblCourseHoles row per sex, with 39 columns and as many placeholders.
    for (const char* sex : {"Mens", "Ladies"}) {
        QStringList cols{QStringLiteral("CourseName"), QStringLiteral("[Mens/Ladies]"), QStringLiteral("ParTotal")};
        QVariantList values{name, QString::fromLatin1(sex), 72};
        for (int h = 1; h <= 18; ++h) {
            cols << QStringLiteral("Par%1").arg(h) << QStringLiteral("Hdcp%1").arg(h);
            values << pars[h - 1] << indexes[h - 1];
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO tblCourseHoles (%1) VALUES (%2)").arg(cols.join(','), marks.join(',')), values);
    }
    const char* numbers[4] = {"One", "Two", "Three", "Four"};
    const char* colours[4] = {"Gold", "Blue", "White", "Red"};
    for (int i = 0; i < 4; ++i) {
        // The last numOfTees tees get colours: with 2, "Three" is White and "Four" Red, while
        // "One" and "Two" get an empty colour. All four rows are written whatever numOfTees is.
        const bool used = i >= 4 - numOfTees;
        exec(QStringLiteral("INSERT INTO tblTeeColour (CourseName, TeeNumber, TeeColour, MensSlope, LadiesSlope, MensRating, LadiesRating) "
                            "VALUES (?, ?, ?, 113, 113, 72.0, 72.0)"),
             {name, QString::fromLatin1(numbers[i]), used ? QVariant(QString::fromLatin1(colours[i])) : QVariant(QString())});
    }
}

void TestDatabase::addTournament(const QString& name, const QString& course, int rounds) const
{
    exec(QStringLiteral("INSERT INTO tblTournament (TournamentName, NumOfRounds) VALUES (?, ?)"), {name, rounds});
    for (int r = 1; r <= rounds; ++r)
        exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName) VALUES (?, ?, ?)"),
             {name, r, course});
}

void TestDatabase::addGolfer(const QString& tournament, const QString& golfer, int rounds, const QString& sex,
                             double handicap) const
{
    exec(QStringLiteral("INSERT INTO tblPlayer (TournamentName, GolfersName, MensLadies, Handicap) VALUES (?, ?, ?, ?)"),
         {tournament, golfer, sex, handicap});
    // Every round row plays tee "Four", which has a colour whenever numOfTees is at least 1.
    for (int r = 1; r <= rounds; ++r)
        exec(QStringLiteral("INSERT INTO tblRoundScores (TournamentName, GolfersName, RoundNumber, TeeColour, Skins) "
                            "VALUES (?, ?, ?, 'Four', 'Gross+Net')"),
             {tournament, golfer, r});
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString FixturePath(const QString& name)
{
    return QStringLiteral(QUILLMERE_FIXTURES_DIR "/") + name;
}

QString FixtureProblem(const QString& path)
{
    QFile file(path);
    // Existence is checked first so a missing file and an unreadable one get different messages.
    if (!file.exists()) return QStringLiteral("The fixture %1 is missing.").arg(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The fixture %1 cannot be read: %2").arg(path, file.errorString());
    return {};
}

}  // namespace quillmere::test
