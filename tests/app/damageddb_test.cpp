// A damaged, read-only or locked database at start-up and while the program works: the
// program says which file and what is wrong, does not crash, and writes nothing.
#include "app/frmmain.h"
#include "app/startread.h"
#include "data/database.h"
#include "faults.h"
#include "platform/services.h"
#include "recorders.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"
#include "tournaments/clonerules.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QtEndian>

#include <future>
#include <sqlite3.h>

using namespace quillmere;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A database with a current tournament and enough rows to fill several pages, closed.
void fillAndClose(const test::TestDatabase& db)
{
    db.addCourse("Pine Valley");
    db.addTournament("Club Cup", "Pine Valley", 2);
    for (int i = 0; i < 120; ++i) db.addGolfer("Club Cup", QStringLiteral("Golfer %1").arg(i, 3, 10, QLatin1Char('0')), 2);
    db.exec("UPDATE tblProgramINI SET LastTournament='Club Cup', CourseName='Pine Valley', Round=1, NumOfRounds=2, "
            "FlightType=0, CurrentGPT=4, CurrentGPG=4, Slope=1, AdjustHDCP=1, Scramble=0, "
            "TeamScoringMethod='No Team Scoring', StablefordScoring=0, TieBreakMethod='USGA'");
    Database::close();
}

// Runs SQL on the file through a connection of the engine's own, outside the program; `keepLog`
// leaves what it wrote in the write-ahead log, as a program that crashed does.
void rawExec(const QString& path, const QStringList& statements, bool keepLog = false)
{
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const QString& sql : statements)
        QVERIFY2(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                 sqlite3_errmsg(raw));
    if (keepLog) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(raw);
}

// Overwrites page `page` (1 the first) of the file with a byte pattern no page holds.
void damagePage(const QString& path, int page)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray head = f.read(100);
    const int pageSize = (uchar(head[16]) << 8) | uchar(head[17]);
    QVERIFY(page > 1 && qint64(page) * pageSize <= f.size());
    f.seek(qint64(page - 1) * pageSize);
    f.write(QByteArray(pageSize, '\x5a'));
}

int rootPageOf(const test::TestDatabase& db, const char* table)
{
    return db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {QString::fromLatin1(table)})
        .toInt();
}

// The files of the database and its log, by name, with the digest of their bytes.
QStringList fileAndLog(const QString& path)
{
    QStringList files;
    for (const QString& name : {path, path + QStringLiteral("-wal")})
        if (QFileInfo::exists(name))
            files << QFileInfo(name).fileName() + QLatin1Char(' ') +
                         QString::fromLatin1(
                             QCryptographicHash::hash(test::FileBytes(name), QCryptographicHash::Sha256).toHex());
    return files;
}

}  // namespace

class DamagedDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        Context().Reset();
        Database::close();
    }

    void atStartUp_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut to half") << "half";
        QTest::newRow("cut to its first page") << "first page";
        QTest::newRow("header kept, the rest random") << "random";
        QTest::newRow("the settings row's page") << "settings page";
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("read-only folder") << "read-only folder";
    }
    void atStartUp()
    {
        QFETCH(QString, damage);
        test::TestDatabase db;
        const int settingsRoot =
            db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tblProgramINI'")).toInt();
        fillAndClose(db);
        const QString path = db.databasePath();
        QByteArray bytes = test::FileBytes(path);
        if (damage == "settings page") {
            const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
            QVERIFY(settingsRoot > 1);
            bytes.replace(qsizetype(settingsRoot - 1) * pageSize, pageSize, QByteArray(pageSize, '\x5a'));
        } else if (damage == "half") {
            bytes = bytes.left(bytes.size() / 2);
        } else if (damage == "first page") {
            bytes = bytes.left(4096);
        } else if (damage == "random") {
            for (qsizetype i = 100; i < bytes.size(); ++i) bytes[i] = char((i * 131 + 17) % 251);
        }
        writeBytes(path, bytes);
        if (damage == "read-only") QFile::setPermissions(path, QFile::ReadOwner);
        if (damage == "read-only folder") QFile::setPermissions(db.appFolder(), QFile::ReadOwner | QFile::ExeOwner);
        if (damage.startsWith("read-only") && QFileInfo(path).isWritable()) {
            QFile::setPermissions(db.appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("the file stays writable to this user (the superuser)");
        }
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            w.Load(db.appFolder());
            QVERIFY(w.isVisible());
            QCOMPARE(boxes.calls.size(), 1);
            const MsgBoxCall& box = boxes.calls.first();
            QCOMPARE(box.title, QStringLiteral("Loading Main Screen"));
            QCOMPARE(Msg::icon(box.style), Msg::Critical);
            QVERIFY2(box.text.startsWith(QStringLiteral("The database ") + path), qPrintable(box.text));
            // A damaged file is told in the program's words (never the engine's "database disk
            // image is malformed"), with the Help topic on restoring a backup.
            if (damage.startsWith("read-only")) {
                QVERIFY2(box.text.contains(QStringLiteral(" is read-only. ")), qPrintable(box.text));
            } else {
                QCOMPARE(box.text, QStringLiteral("The database ") + path +
                                       QStringLiteral(" could not be opened: the file is damaged or is not a database. "
                                                      "You may be able to repair the database or restore a previous "
                                                      "version from a backup by running the UTILITIES program. "));
                QCOMPARE(box.helpTopic, 12);
                QCOMPARE(box.helpSection, QStringLiteral("damaged"));  // at "A damaged database"
            }
            QVERIFY(!w.cmdShowPlayers->isEnabled());
            // Nothing writes to a file the start found damaged: it is closed, and every screen sends
            // the user back to the message; the terminal is not told that the program works on it.
            QVERIFY(!Database::isOpen());
            QVERIFY2(w.StartReport().contains(QStringLiteral("could not open the database")), qPrintable(w.StartReport()));
            if (!damage.startsWith("read-only")) {
                for (QPushButton* tile : {w.cmdShowCourses, w.cmdShowTournaments, w.cmdShowMembers}) {
                    tile->click();
                    QCOMPARE(boxes.count(), 2);
                    QCOMPARE(boxes.last().text,
                             QStringLiteral("The database %1 could not be opened when the program started, so this "
                                            "cannot be done now. Mend or restore the file, then start the program again.")
                                 .arg(path));
                    boxes.calls.removeLast();
                    QVERIFY(w.isVisible());
                }
            }
        }
        Database::close();
        QFile::setPermissions(db.appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(test::FileBytes(path), bytes);
        QVERIFY(!QFile::exists(path + "-wal"));
    }

    // A database damaged on a page the start reads. Beside it, the write-ahead log of a program
    // that crashed, holding saves it committed, or none (a file the program never had in
    // write-ahead mode, as another tool leaves it). The start says the file could not be opened,
    // and the file and its log stay byte for byte as they were, for a rescue: the log is not
    // folded into the file, nor the file switched to write-ahead mode.
    void damagedFileAndItsLogStayAsTheyWere_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("a log of committed saves") << "log";
        // As ./run's move leaves it: the log moved with the database, its index not.
        QTest::newRow("a log of committed saves without its index") << "log without index";
        QTest::newRow("no log, the file in the engine's rollback mode") << "rollback";
    }
    void damagedFileAndItsLogStayAsTheyWere()
    {
        QFETCH(QString, beside);
        test::TestDatabase db;
        const int settingsRoot = rootPageOf(db, "tblProgramINI");
        fillAndClose(db);
        const QString path = db.databasePath();
        if (beside.startsWith(QLatin1String("log"))) {
            QStringList saves;
            for (int i = 0; i < 40; ++i)
                saves << QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Member %1')").arg(i);
            rawExec(path, saves, true);
            QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
            if (beside == QLatin1String("log without index")) QFile::remove(path + QStringLiteral("-shm"));
        } else {
            rawExec(path, {QStringLiteral("PRAGMA journal_mode=DELETE")});
            QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        }
        damagePage(path, settingsRoot);
        const QStringList before = fileAndLog(path);
        const bool indexBefore = QFile::exists(path + QStringLiteral("-shm"));
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            w.Load(db.appFolder());
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QStringLiteral("The database ") + path +
                                            QStringLiteral(" could not be opened: the file is damaged or is not a "
                                                           "database. ") +
                                            DamagedDatabaseAdvice());
            QVERIFY(!Database::isOpen());
        }
        Database::close();
        QCOMPARE(fileAndLog(path), before);
        // Nothing the start made is left beside them: no index of the log, no copy of it.
        QCOMPARE(QFile::exists(path + QStringLiteral("-shm")), indexBefore);
        QCOMPARE(QDir(db.appFolder()).entryList({QStringLiteral("pelvor4-unread-*")}, QDir::Files), QStringList());
    }

    // The program ended without closing the database, leaving two saves in its write-ahead log: one
    // member, then many in one save (several frames). The log is damaged in its header's page size
    // (the engine reads none of it) or inside the second save, or its last frame was cut short as
    // the program died writing it. The start keeps a copy of the log as it found it and says which
    // saves it could not read and where the copy is; a save cut short is no save: nothing is told
    // and no copy is left. A start cut short after it had copied the log leaves no second copy.
    void logReadOnlyInPart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("unread");
        QTest::newRow("the log's page size") << "page size" << 2;
        QTest::newRow("a frame inside the second save") << "frame" << 1;
        QTest::newRow("the last frame cut short") << "torn" << 0;
        // As the program leaves it, folding each save in: the second save's frames written from
        // the start of the log over the longer first save's, which are of the log's earlier salts.
        QTest::newRow("no damage, the log begun again over a longer save") << "begun again" << 0;
    }
    void logReadOnlyInPart()
    {
        QFETCH(QString, damage);
        QFETCH(int, unread);
        test::TestDatabase db;
        fillAndClose(db);
        const QString path = db.databasePath();
        const bool begunAgain = damage == QLatin1String("begun again");
        const QString one = QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Ann Baird')");
        const QString many =
            QStringLiteral("INSERT INTO tblMember (GolfersName, Address1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 200) SELECT 'Member ' || i, printf('%.300c', 'x') FROM n");
        if (begunAgain)
            rawExec(path, {QStringLiteral("PRAGMA wal_autocheckpoint=1"), many, one}, true);
        else
            rawExec(path, {QStringLiteral("PRAGMA wal_autocheckpoint=0"), one, many}, true);
        const QString logName = path + QStringLiteral("-wal");
        QByteArray log = test::FileBytes(logName);
        const int pageSize = qFromBigEndian<quint32>(log.constData() + 8);
        const qsizetype frameSize = 24 + pageSize;
        const auto frameAt = [&](int frame) { return 32 + qsizetype(frame - 1) * frameSize; };
        const auto commitOf = [&](int frame) { return qFromBigEndian<quint32>(log.constData() + frameAt(frame) + 4); };
        int firstEnd = 1;
        while (commitOf(firstEnd) == 0) ++firstEnd;
        QVERIFY(frameAt(firstEnd + 3) < log.size());  // the second save has frames before its last (or after)
        if (damage == QLatin1String("page size")) {
            qToBigEndian<quint32>(quint32(pageSize) * 2, log.data() + 8);
        } else if (damage == QLatin1String("frame")) {
            QCOMPARE(commitOf(firstEnd + 1), 0u);
            log[frameAt(firstEnd + 1) + 24 + 100] = char(log[frameAt(firstEnd + 1) + 24 + 100] ^ 0x5a);
        } else if (damage == QLatin1String("torn")) {
            log.chop(pageSize / 2);
        }
        writeBytes(logName, log);
        // As a start cut short after it had copied the log leaves them: a whole copy, and one
        // not yet whole. The whole one serves again, and the other goes.
        writeBytes(db.appFolder() + QStringLiteral("pelvor4-unread-20260614-093000.mdb-wal"), log);
        writeBytes(db.appFolder() + QStringLiteral("pelvor4-unread-20260614-093001.mdb-wal.part"), log.left(100));
        const auto copies = [&] {
            return QDir(db.appFolder()).entryList({QStringLiteral("pelvor4-unread-*")}, QDir::Files | QDir::Hidden);
        };
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            QVERIFY(w.Load(db.appFolder()));
            QVERIFY(Database::isOpen());
            QCOMPARE(db.count(QStringLiteral("tblMember"), QStringLiteral("GolfersName = 'Ann Baird'")),
                     damage == QLatin1String("page size") ? 0 : 1);
            QCOMPARE(db.count(QStringLiteral("tblMember"), QStringLiteral("GolfersName LIKE 'Member %'")),
                     begunAgain ? 200 : 0);
            if (unread == 0) {
                QVERIFY2(boxes.empty(), qPrintable(boxes.texts().join('\n')));
                QCOMPARE(copies(), QStringList());
            } else {
                QCOMPARE(boxes.count(), 1);
                const MsgBoxCall& box = boxes.last();
                QCOMPARE(copies().size(), 1);
                const QString copy = db.appFolder() + copies().constFirst();
                QVERIFY2(box.text.contains(QStringLiteral("the last %1 of the 2 saves").arg(unread)), qPrintable(box.text));
                QVERIFY2(box.text.contains(QDir::toNativeSeparators(copy)), qPrintable(box.text));
                QCOMPARE(box.title, QStringLiteral("Loading Main Screen"));
                QCOMPARE(box.helpTopic, 12);
                QCOMPARE(box.helpSection, QStringLiteral("unread-log"));
                QVERIFY(w.StartReport().contains(QDir::toNativeSeparators(copy)));
                // The copy is the log as the start found it, byte for byte.
                QCOMPARE(test::FileBytes(copy), log);
            }
        }
        Database::close();
        QCOMPARE(copies().size(), unread == 0 ? 0 : 1);
    }

    // The same file opened by the data layer alone: refused as damaged, and nothing of it is held
    // open (no later close can fold the log in), nor its lock.
    void openOfADamagedFileHoldsNothing()
    {
        test::TestDatabase db;
        const int settingsRoot = rootPageOf(db, "tblProgramINI");
        fillAndClose(db);
        const QString path = db.databasePath();
        rawExec(path, {QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Ann Baird')")}, true);
        damagePage(path, settingsRoot);
        const QStringList before = fileAndLog(path);
        try {
            Database::open(path);
            QFAIL("the damaged file was opened");
        } catch (const DbError& e) {
            QVERIFY(e.isDamagedProgramDatabase());
        }
        QVERIFY(!Database::isOpen());
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
        QCOMPARE(fileAndLog(path), before);
    }

    // Damage that a read of the start meets after the checks: the file was damaged under the
    // start (another program wrote to it meanwhile). The start closes it all the same, and
    // neither the file nor its log is written.
    void damageMetByALaterReadOfTheStartClosesTheFile()
    {
        test::TestDatabase db;
        const int settingsRoot = rootPageOf(db, "tblProgramINI");
        fillAndClose(db);
        const QString path = db.databasePath();
        std::promise<StartRead> reading;
        StartRead read = ReadAtStart(db.appFolder(), db.appFolder());
        QVERIFY(Database::isOpen());
        damagePage(path, settingsRoot);
        // Another program's save, which makes the start read the file afresh.
        rawExec(path, {QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Ann Baird')")}, true);
        const QStringList before = fileAndLog(path);
        reading.set_value(std::move(read));
        test::MsgBoxRecorder boxes;
        {
            frmMain w;
            w.Load(db.appFolder(), reading.get_future());
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.contains(QStringLiteral(" could not be opened: the file is damaged")),
                     qPrintable(boxes.last().text));
            QVERIFY(!Database::isOpen());
        }
        Database::close();
        QCOMPARE(fileAndLog(path), before);
    }

    // While the program works: another program takes the file, the disk fills, or the file is
    // overwritten under the program. A copy of a tournament stops with a sentence about the
    // file, and nothing is written.
    void duringWork_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("locked by another program") << "locked";
        QTest::newRow("disk full") << "full";
        QTest::newRow("overwritten under the program") << "overwritten";
    }
    void duringWork()
    {
        QFETCH(QString, damage);
        test::TestDatabase db;
        fillAndClose(db);
        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QVERIFY(boxes.calls.isEmpty());
        const QString path = db.databasePath();
        const int tournaments = db.count("tblTournament");
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QByteArray overwritten;
        {
            QSqlQuery lock(other);
            if (damage == "locked") QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            if (damage == "overwritten") {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(100);
                f.write(QByteArray(f.size() - 100, '\x5a'));
                f.close();
                overwritten = test::FileBytes(path);
            }
            std::optional<test::WriteFault> fault;
            if (damage == "full") fault.emplace(3, test::WriteFault::DiskFull);
            try {
                CloneTournament(QStringLiteral("Club Cup"), QStringLiteral("Copy"));
                QFAIL("the copy went through");
            } catch (const DbError& e) {
                ShowDbError(QStringLiteral("Clone Tournament"), e);
            }
            if (damage == "locked") QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(boxes.calls.size(), 1);
        const MsgBoxCall& box = boxes.calls.first();
        QCOMPARE(Msg::icon(box.style), Msg::Critical);
        QVERIFY2(box.text.startsWith(damage == "full" ? QStringLiteral("The disk that holds the database ") + path
                                                      : QStringLiteral("The database ") + path),
                 qPrintable(box.text));
        if (damage == "overwritten") {
            QCOMPARE(box.text, QStringLiteral("The database ") + path +
                                   QStringLiteral(" cannot be read: the file is damaged or is not a database. ") +
                                   DamagedDatabaseAdvice());
            QCOMPARE(box.helpTopic, 12);
            QCOMPARE(box.helpSection, QStringLiteral("damaged"));
            QCOMPARE(test::FileBytes(path), overwritten);
        } else {
            QVERIFY(box.text.endsWith(QStringLiteral(" Nothing was written.")));
            QCOMPARE(db.count("tblTournament"), tournaments);
        }
    }

    // A table damaged where start-up does not look: the screen that reads it says the file is
    // damaged, with the start-up box's advice and its Help button, and stays closed; the main
    // window stays up and nothing was written.
    void screenOnADamagedTableStaysClosed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("tile");
        QTest::newRow("members") << "tblMember" << "cmdShowMembers";
        QTest::newRow("golfers") << "tblPlayer" << "cmdShowPlayers";
        QTest::newRow("scorecards") << "tblRoundScores" << "cmdShowScores";
    }
    void screenOnADamagedTableStaysClosed()
    {
        QFETCH(QString, table);
        QFETCH(QString, tile);
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO tblMember (GolfersName) VALUES ('Ann Baird')"));
        const int root = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}).toInt();
        fillAndClose(db);
        const QString path = db.databasePath();
        QByteArray bytes = test::FileBytes(path);
        const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
        QVERIFY(root > 1 && qsizetype(root) * pageSize <= bytes.size());
        bytes.replace(qsizetype(root - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        writeBytes(path, bytes);

        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.texts().join('\n')));
        QPushButton* button = tile == QLatin1String("cmdShowMembers")   ? w.cmdShowMembers
                              : tile == QLatin1String("cmdShowPlayers") ? w.cmdShowPlayers
                                                                         : w.cmdShowScores;
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(boxes.count(), 1);
        const MsgBoxCall& box = boxes.calls.first();
        QCOMPARE(box.text, QStringLiteral("The database ") + path +
                               QStringLiteral(" cannot be read: the file is damaged or is not a database. ") +
                               DamagedDatabaseAdvice());
        QCOMPARE(box.helpTopic, 12);
        QCOMPARE(box.helpSection, QStringLiteral("damaged"));
        QCOMPARE(Msg::icon(box.style), Msg::Critical);
        QVERIFY(w.isVisible());
        QStringList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) shown << top->objectName() + QStringLiteral(" ") + top->windowTitle();
        QCOMPARE(shown, QStringList());
        // Asked again, the screen is made afresh and stays closed again.
        button->click();
        QCOMPARE(boxes.count(), 2);
        QVERIFY(w.isVisible());
        Database::close();
        QCOMPARE(test::FileBytes(path), bytes);
    }

    // Damage met while a screen closes: Tournament Setup or Reports shows, and the write of its
    // Close button (the commit, the save) reaches a damaged part of the file. The button says so
    // with the damaged file's box and goes back to the main window, since every later try would
    // fail alike (only the title bar's close box used to leave).
    void closingOnADamagedFileGoesBackToTheMainWindow_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("title");
        QTest::newRow("tournament setup") << "cmdShowTournaments" << "Tournament Setup";
        QTest::newRow("reports") << "cmdShowReports" << "Reports";
    }
    void closingOnADamagedFileGoesBackToTheMainWindow()
    {
        QFETCH(QString, tile);
        QFETCH(QString, title);
        test::TestDatabase db;
        fillAndClose(db);
        const QString path = db.databasePath();
        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        (tile == QLatin1String("cmdShowTournaments") ? w.cmdShowTournaments : w.cmdShowReports)->click();
        QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.texts().join('\n')));
        QVERIFY(!w.isVisible());
        QWidget* screen = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible() && top->windowTitle().startsWith(title)) screen = top;
        QVERIFY(screen);
        QPushButton* close = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == QLatin1String("&Close")) close = b;
        QVERIFY(close);
        const QString before = test::DumpDatabase();
        {
            test::WriteFault damage(1, test::WriteFault::Damaged);
            close->click();
            QVERIFY(damage.fired());
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("The database ") + path +
                                        QStringLiteral(" cannot be read: the file is damaged or is not a database. ") +
                                        DamagedDatabaseAdvice());
        QCOMPARE(Msg::icon(boxes.last().style), Msg::Critical);
        QCOMPARE(boxes.last().helpTopic, 12);
        QCOMPARE(boxes.last().helpSection, QStringLiteral("damaged"));
        QVERIFY(w.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) shown << top->windowTitle();
        QCOMPARE(shown, QStringList());
        QCOMPARE(test::FirstDifference(before, test::DumpDatabase()), QString());
    }

    // A database whose settings row is lost: the start-up box says so in a sentence and its Help
    // button opens the topic on restoring; the screens then say the database could not be opened.
    void lostSettingsRow()
    {
        test::TestDatabase db;
        fillAndClose(db);
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(db.databasePath());
            QVERIFY(raw.open());
            QVERIFY(QSqlQuery(raw).exec(QStringLiteral("DELETE FROM tblProgramINI")));
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QVERIFY(w.isVisible());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("The database %1 has lost its settings row, the one row that names the current "
                                "tournament, so the program cannot work on it. Restore the database from a backup, or "
                                "put the row back as the Help says (the Help button opens the topic), then start the "
                                "program again.")
                     .arg(db.databasePath()));
        QCOMPARE(boxes.last().helpTopic, 12);
        QCOMPARE(boxes.last().title, QStringLiteral("Loading Main Screen"));
        QVERIFY(!w.cmdShowPlayers->isEnabled());
        w.cmdShowTournaments->click();
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("could not be opened when the program started")),
                 qPrintable(boxes.last().text));
        QVERIFY(w.isVisible());
    }

    // The rescue of the Help on a club database with a zeroed page of cards and its settings
    // row's page zeroed: the damaged file is only read; the new file is a database of this
    // version that the program opens without a word, holding the rows that could be read (all
    // but the lost page's cards) and a settings row naming no tournament; the script says so
    // and gives the counts.
    void rescueOfADamagedFile()
    {
        test::TestDatabase db;
        const int cardsRoot =
            db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tblRoundScores'")).toInt();
        const int settingsRoot =
            db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tblProgramINI'")).toInt();
        fillAndClose(db);
        const QString path = db.databasePath();
        QByteArray bytes = test::FileBytes(path);
        const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
        // A leaf of the cards' tree: the last page its root (an interior page, type 5) points to.
        const qsizetype root = qsizetype(cardsRoot - 1) * pageSize;
        QCOMPARE(int(bytes[root]), 5);
        const int leaf = (uchar(bytes[root + 8]) << 24) | (uchar(bytes[root + 9]) << 16) |
                         (uchar(bytes[root + 10]) << 8) | uchar(bytes[root + 11]);
        QVERIFY(leaf > 1 && qsizetype(leaf) * pageSize <= bytes.size());
        for (int page : {leaf, settingsRoot})
            bytes.replace(qsizetype(page - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        writeBytes(path, bytes);

        QProcess rescue;
        rescue.setProcessChannelMode(QProcess::MergedChannels);
        rescue.start(QStringLiteral(QUILLMERE_TEST_DIR "/../tools/rescue-database"), {path});
        QVERIFY(rescue.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(rescue.readAll());
        QVERIFY2(rescue.exitStatus() == QProcess::NormalExit && rescue.exitCode() == 0, qPrintable(said));
        QCOMPARE(test::FileBytes(path), bytes);
        const QString rescued = QFileInfo(path).dir().filePath(QStringLiteral("rescued.mdb"));
        QVERIFY2(said.contains(QStringLiteral("  tournaments: 1\n  golfers in tournaments: 120\n  cards (a golfer's "
                                              "round): ")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("The settings row was lost and has been put back as for a new "
                                              "database: no tournament is current.")),
                 qPrintable(said));

        QVERIFY(QFile::rename(path, path + QStringLiteral(".damaged")));
        QVERIFY(QFile::rename(rescued, path));
        test::MsgBoxRecorder boxes;
        frmMain w;
        w.Load(db.appFolder());
        QVERIFY2(boxes.calls.isEmpty(), qPrintable(boxes.texts().join('\n')));
        QCOMPARE(Context().CurrentTournament, QStringLiteral("NoTournaments"));
        const int cards = Database::scalar(QStringLiteral("SELECT count(*) FROM tblRoundScores")).toInt();
        QVERIFY2(cards > 0 && cards < 240, qPrintable(QString::number(cards)));
        QVERIFY(said.contains(QStringLiteral("cards (a golfer's round): %1\n").arg(cards)));
        QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM tblPlayer")).toInt(), 120);
        QCOMPARE(Database::scalar(QStringLiteral("SELECT count(*) FROM qryRounds")).toInt(), cards);
        // The golfers whose cards were lost with the page are told, with what to do.
        const int cardless =
            Database::scalar(QStringLiteral("SELECT count(*) FROM tblPlayer p WHERE (SELECT count(*) FROM tblRoundScores "
                                            "r WHERE r.GolfersName = p.GolfersName) < 2"))
                .toInt();
        QVERIFY(cardless > 0);
        QVERIFY2(said.contains(QStringLiteral("%1 golfers came through without some of their cards (%2 cards lost):\n")
                                   .arg(cardless)
                                   .arg(240 - cards)),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("delete such a golfer on the Golfers screen")), qPrintable(said));
    }
};

QUILLMERE_TEST(DamagedDatabaseTest)
#include "damageddb_test.moc"
