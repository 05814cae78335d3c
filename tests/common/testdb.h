#pragma once
// A fresh application folder for one test: a copy of the shipped database
// (and the files that lie beside the program), opened as the program's connection.
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace quillmere::test {

class TestDatabase {
public:
    // Copies the shipped database into a new temporary application folder and opens it.
    explicit TestDatabase(bool open = true);
    ~TestDatabase();

    QString appFolder() const;     // ends in "/"
    QString databasePath() const;  // appFolder() + "pelvor4.mdb"

    // Runs SQL with bound values on the test connection; fails the test on error.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {}) const;

    // Small fixtures.
    void addCourse(const QString& name, int numOfTees = 4) const;
    void addTournament(const QString& name, const QString& course, int rounds = 1) const;
    void addGolfer(const QString& tournament, const QString& golfer, int rounds = 1,
                   const QString& sex = "Mens", double handicap = 10.0) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// The bytes of a file, empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// The path of a file under tests/fixtures/ ("jet/nwind.mdb").
QString FixturePath(const QString& name);
// Why a fixture cannot be used (missing, or unreadable), naming it; empty when it can.
QString FixtureProblem(const QString& path);

}  // namespace quillmere::test

// Declares `path`, the path of the fixture `name`, and fails the current test, naming the
// file, when it is missing or cannot be read.
#define QUILLMERE_FIXTURE(path, name)                                                              \
    const QString path = quillmere::test::FixturePath(name);                                       \
    QVERIFY2(quillmere::test::FixtureProblem(path).isEmpty(), qPrintable(quillmere::test::FixtureProblem(path)))
