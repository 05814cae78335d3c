/*
 * Drives scorecard export and import end to end against a test database, with message boxes and
 * file dialogs replaced by recorders that take scripted answers and log each call. The helpers
 * build a two-round tournament and the exact bytes its export must give; WithEntered edits one
 * record of those bytes so it reads like data-entry output. Export tests cover the removable-disk
 * question, the folder chooser, the closing count and the failures that leave an earlier file
 * whole. Import tests cover finding the file, refusing a foreign or damaged file before any write,
 * counting entered, skipped and repeated records, and the Recalculate step that follows. Each
 * class's cleanup clears the removable-media roots a test has set.
 */
#include "app/frmmain.h"
#include "exchange/exchange.h"
#include "faults.h"
#include "recorders.h"
#include "scoring/cards.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"
#include "testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace quillmere;

namespace {

// The tournament name the fixture uses; the import compares it with the file's first line letter
// for letter, so "club cup" is refused.
const QString kCup = QStringLiteral("Club Cup");

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty instead
// of stopping the helper.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure QVERIFY records it and returns from this helper only; the caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Two rounds, the second a one-ball round. Round 1: Adams in pairing 1 with all his scores,
// Müller unpaired without scores. Round 2: the team Eagles (two members) and an empty team.
void TwoRoundTournament(const test::TestDatabase& db)
{
    db.addCourse(QStringLiteral("Hill"));
    db.addTournament(kCup, QStringLiteral("Hill"), 2);
    db.addGolfer(kCup, QStringLiteral("Adams"), 2);
    db.addGolfer(kCup, QString::fromUtf8("M\u00fcller"), 2);
    // Makes round 2 a one-ball round, which the header's second flag then shows as "True".
    db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 1 WHERE Round = 2"));
    QStringList sets;
    QVariantList values;
    // Hole h scores 3 + h % 3, so the holes run 4, 5, 3, 4, 5, 3 and so on, six of each: a total
    // of 72.
    for (int h = 1; h <= 18; ++h) {
        sets << QStringLiteral("Hole%1Score = ?").arg(h);
        values << 3 + h % 3;
    }
    // Puts Adams in pairing 1 for round 1 with those scores; Müller's row is left unpaired and
    // without scores.
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Foursome = 1, %1 WHERE GolfersName = 'Adams' AND RoundNumber = 1")
                .arg(sets.join(',')),
            values);
    // Every golfer's round-2 row joins team 3.
    db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 3 WHERE RoundNumber = 2"));
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) VALUES (?, 2, 3, 'Eagles', 2)"),
            {kCup});
    // Team 4 has no members and gets no record in the export, yet the import still finds it as a
    // card by its name.
    db.exec(QStringLiteral("INSERT INTO tblTeam (TournamentName, Round, Team, GolfersName, NumOfMembers) VALUES (?, 2, 4, 'Empty', 0)"),
            {kCup});
    // Each team gets an empty score row, which is what an imported team card fills in.
    for (int team : {3, 4})
        db.exec(QStringLiteral("INSERT INTO tblTeamRoundScores (TournamentName, Round, Team) VALUES (?, 2, ?)"), {kCup, team});
}

void MakeCurrent(const QString& tournament, int rounds)
{
    // Reset comes first, so nothing set by an earlier test remains in the shared context.
    Context().Reset();
    Context().CurrentTournament = tournament;
    Context().NumOfRounds = short(rounds);
}

QByteArray ExpectedTwoRoundFile()
{
    QByteArray out = "\"Club Cup\"\r\n2\r\n\"False\"\r\n\"True\"\r\n";
    out += "1\r\n\"Adams\"\r\n1\r\n0\r\n0\r\n";
    for (int h = 1; h <= 18; ++h) out += QByteArray::number(3 + h % 3) + "\r\n";
    // Müller is written with ü as the single byte 0xFC, in the Windows-1252 form that the import's
    // error message names.
    out += "1\r\n\"M\xfcller\"\r\n0\r\n0\r\n0\r\n";
    for (int h = 1; h <= 18; ++h) out += "0\r\n";
    // Only team 3 appears in round 2: the memberless team 4 is left out, and the golfers of a
    // one-ball round have no cards of their own.
    out += "2\r\n\"Eagles\"\r\n3\r\n0\r\n0\r\n";
    for (int h = 1; h <= 18; ++h) out += "0\r\n";
    return out;
}

// The file of the two-round tournament with one record marked entered and new scores.
QByteArray WithEntered(QByteArray file, const QByteArray& name, int entered, int skip, int score)
{
    const qsizetype at = file.indexOf("\"" + name + "\"\r\n");
    // From the quoted name line, the first search finds the end of the name line and the second
    // the end of the group line; two past that is the start of the entered line. The name must
    // appear in the file, and only its first occurrence is edited.
    const qsizetype flags = file.indexOf("\r\n", file.indexOf("\r\n", at + 2) + 2) + 2;  // after the group line
    QByteArray record = QByteArray::number(entered) + "\r\n" + QByteArray::number(skip) + "\r\n";
    for (int h = 1; h <= 18; ++h) record += QByteArray::number(score) + "\r\n";
    qsizetype end = flags;
    // Steps over the old record's 20 lines (entered, skip and 18 holes), so exactly those are
    // replaced.
    for (int i = 0; i < 20; ++i) end = file.indexOf("\r\n", end) + 2;
    return file.left(flags) + record + file.mid(end);
}

QVariantList CardHoles(const test::TestDatabase& db, const QString& table, const QString& where, const QVariantList& key)
{
    QVariantList holes;
    for (int h = 1; h <= 18; ++h)
        holes << db.scalar(QStringLiteral("SELECT Hole%1Score FROM %2 WHERE %3").arg(h).arg(table, where), key);
    return holes;
}

}  // namespace

// Export Scorecards: the question, the folder chooser and the file they produce.
class ExportScorecardsTest : public QObject {
    Q_OBJECT
private slots:
    // Clears the roots after each test, so a root inside a deleted temporary folder cannot reach
    // the next test.
    void cleanup() { SetRemovableMediaRoots({}); }

    void writesEveryRoundsCardsIntoTheChosenFolder()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        // This leftover round-3 row must be left out: the file still says 2 rounds and holds 3
        // cards, because NumOfRounds sets the limit.
        db.exec(QStringLiteral("INSERT INTO tblTournamentScoring (TournamentName, Round, CourseName, Scramble) "
                               "VALUES (?, 3, 'Hill', 1)"),
                {kCup});  // left from when the tournament had three rounds
        MakeCurrent(kCup, 2);
        QTemporaryDir folder;
        // A root that does not exist means no removable disk is found.
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});
        // The first box is answered No, which leads to the folder chooser.
        test::MsgBoxRecorder boxes({Msg::No});
        test::FileDialogRecorder chooser({folder.path()});
        ExportScorecards(nullptr, Context());
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.calls.first().text, QStringLiteral("Save to Removable Disk? (default location)"));
        QCOMPARE(boxes.calls.first().style, Msg::YesNo);
        QCOMPARE(boxes.calls.first().title, QStringLiteral("Export Scorecards"));
        QCOMPARE(chooser.calls.size(), 1);
        QCOMPARE(chooser.calls.first().caption, QStringLiteral("Scorecard Export Location"));
        // The chosen folder gets PVRMPC1.txt, with a lower-case extension, unlike PVRMPC1.TXT at
        // the default place.
        QCOMPARE(Context().ScorecardFilePath, QDir(folder.path()).filePath(QStringLiteral("PVRMPC1.txt")));
        QCOMPARE(ReadAll(Context().ScorecardFilePath), ExpectedTwoRoundFile());
        // The export ends with how many cards it wrote and where.
        QCOMPARE(boxes.last().text, QStringLiteral("3 scorecards written to %1. Enter their scores with the data-entry "
                                                   "program, then bring the file back with Import Scorecards.")
                                        .arg(QDir::toNativeSeparators(Context().ScorecardFilePath)));
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(boxes.last().title, QStringLiteral("Export Scorecards"));
        QVERIFY(!HourglassShowing());

        // A second export replaces the file, also one named in another letter case.
        QVERIFY(QFile::rename(Context().ScorecardFilePath, folder.filePath(QStringLiteral("pvrmpc1.TXT"))));
        // With round 2 no longer one-ball, both golfers get round-2 cards of their own: 4 in all.
        db.exec(QStringLiteral("UPDATE tblTournamentScoring SET Scramble = 0 WHERE Round = 2"));
        boxes.answer(Msg::No);
        chooser.answer(folder.path());
        ExportScorecards(nullptr, Context());
        // Just one file remains, under its existing name, so the export wrote over the file it
        // matched regardless of case instead of adding a second one.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("pvrmpc1.TXT")});
        const QByteArray again = ReadAll(folder.filePath(QStringLiteral("pvrmpc1.TXT")));
        QVERIFY(again.startsWith("\"Club Cup\"\r\n2\r\n\"False\"\r\n\"False\"\r\n"));
        QVERIFY(again.contains("2\r\n\"Adams\"\r\n0\r\n"));
        // The recorder was not cleared, so this counts both runs' question and closing boxes.
        QCOMPARE(boxes.count(), 4);
        QVERIFY(boxes.last().text.startsWith("4 scorecards written to "));
    }

    void writesTheDefaultPlaceOnYes()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        QTemporaryDir media;
        QVERIFY(QDir(media.path()).mkpath(QStringLiteral("usbstick")));
        // The absent root is passed over; the disk is the usbstick folder inside the other root,
        // as the question's text shows.
        SetRemovableMediaRoots({media.filePath(QStringLiteral("absent")), media.path()});
        test::MsgBoxRecorder boxes({Msg::Yes});
        ExportScorecards(nullptr, Context());
        const QString disk = media.filePath(QStringLiteral("usbstick"));
        QCOMPARE(boxes.calls.first().text, QStringLiteral("Save to %1? (default location)").arg(disk + "/"));
        // Yes goes straight to the disk: the question and the closing count, with no chooser.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(Context().ScorecardFilePath, disk + QStringLiteral("/PVRMPC1.TXT"));
        QCOMPARE(ReadAll(Context().ScorecardFilePath), ExpectedTwoRoundFile());
    }

    void cancelAndFailuresWriteNothing()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        QTemporaryDir folder;
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});

        test::MsgBoxRecorder boxes({Msg::No});
        // A recorder with no answers returns as if the chooser were cancelled.
        test::FileDialogRecorder chooser;  // cancelled
        Context().ScorecardFilePath = QStringLiteral("old");
        ExportScorecards(nullptr, Context());
        QCOMPARE(boxes.count(), 1);
        // A cancelled chooser clears the earlier path to empty and shows no box beyond the
        // question.
        QCOMPARE(Context().ScorecardFilePath, QString());

        // Yes with no removable disk: the folder chooser in the same run, here cancelled.
        boxes.clear();
        boxes.answer(Msg::Yes);
        ExportScorecards(nullptr, Context());
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QStringLiteral("No removable disk is ready. Choose the folder to write the scorecard "
                                                   "file to."));
        QCOMPARE(boxes.last().style, Msg::Information);
        // The same recorder, again without answers, has now been called twice, so the second
        // chooser was cancelled too.
        QCOMPARE(chooser.calls.size(), 2);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("PVRMPC1.txt"))));

        // A name the file cannot hold: the previous file stays whole and the card is named.
        const QString path = folder.filePath(QStringLiteral("PVRMPC1.txt"));
        WriteAll(path, "previous");
        // Ł has no Windows-1252 byte, so this team card cannot be encoded.
        db.exec(QStringLiteral("UPDATE tblTeam SET GolfersName = ? WHERE Team = 3"), {QString::fromUtf8("\u0141ady")});
        boxes.clear();
        boxes.answer(Msg::No);
        chooser.answer(folder.path());
        ExportScorecards(nullptr, Context());
        // The question and one error naming the card and its round; the file still reads
        // "previous", so the encoding fails before the old file is replaced.
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().text.contains(QString::fromUtf8("the card \"\u0141ady\" of round 2")), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, QStringLiteral("Export Scorecards"));
        QCOMPARE(ReadAll(path), QByteArray("previous"));
        QVERIFY(!HourglassShowing());
    }

    // A file that cannot be written: a disk that cannot take it (a limit on the size of the files
    // the program may write stands in for a full disk), or a folder that may not be written (a
    // read-only file system, in a child process with a file system of its own). The box gives the
    // system's reason (never the toolkit's "Existing file ... is not writable"), the file that was
    // there stays whole, and nothing of the attempt is left beside it.
    void aFileThatCannotBeWrittenIsToldByItsReason_data()
    {
        // readOnly picks between the two ways a write can fail; reason is the system text the box
        // must carry.
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a full disk") << false << "File too large";
        QTest::newRow("a read-only folder") << true << "Read-only file system";
    }
    void aFileThatCannotBeWrittenIsToldByItsReason()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        QTemporaryDir folder;
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});
        const QString path = folder.filePath(QStringLiteral("PVRMPC1.txt"));
        // The boxes, their style, what the file holds and what lies in the folder.
        const auto exportOver = [&] {
            test::MsgBoxRecorder boxes({Msg::No});
            test::FileDialogRecorder chooser({folder.path()});
            {
                // A 64-byte limit is smaller than the two-round file, so the write fails with
                // "File too large"; the inner scope lifts the limit before the file is read back.
                std::optional<test::FileSizeLimit> limit;
                if (!readOnly) limit.emplace(64);
                ExportScorecards(nullptr, Context());
            }
            return QStringList{QString::number(boxes.count()), boxes.last().text,
                               QString::number(int(boxes.last().style)), QString::fromLatin1(ReadAll(path)),
                               QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(
                                   QLatin1Char(' '))}
                .join(QLatin1Char('\n'));
        };
        const auto previous = [&] { WriteAll(path, "previous"); };
        QString told;
        if (readOnly) {
            // Writes the earlier file and then exports with the folder read-only, returning "skip"
            // when the system gives no file system of its own.
            told = test::OnOwnFileSystem(folder.path(), true, previous, exportOver);
            if (told == QLatin1String("skip")) QSKIP("this system gives a process no file system of its own");
        } else {
            previous();
            told = exportOver();
        }
        QCOMPARE(told.split(QLatin1Char('\n')),
                 (QStringList{QStringLiteral("2"),
                              QStringLiteral("The scorecard file %1 could not be written: %2")
                                  .arg(QDir::toNativeSeparators(path), reason),
                              QString::number(int(Msg::Critical)), QStringLiteral("previous"),
                              QStringLiteral("PVRMPC1.txt")}));
    }

    void noRemovableDiskOffersTheFolderInTheSameRun()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        QTemporaryDir folder;
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});
        test::MsgBoxRecorder boxes({Msg::Yes});
        test::FileDialogRecorder chooser({folder.path()});
        ExportScorecards(nullptr, Context());
        QCOMPARE(chooser.calls.size(), 1);
        QCOMPARE(ReadAll(folder.filePath(QStringLiteral("PVRMPC1.txt"))), ExpectedTwoRoundFile());
        // Yes with no disk shows three boxes (the question, the no-disk notice and the count) and
        // calls the chooser once.
        QCOMPARE(boxes.count(), 3);
        QVERIFY(boxes.last().text.startsWith("3 scorecards written to "));
    }

    void noTournamentWritesItsNameAndZero()
    {
        test::TestDatabase db;
        MakeCurrent(QString::fromLatin1(kNoTournaments), 0);
        // With no current tournament, the file holds that name quoted and 0 rounds, with no flags
        // and no records.
        QCOMPARE(WriteScorecardFile(ScorecardsOfTournament(Context())), QByteArray("\"NoTournaments\"\r\n0\r\n"));
    }
};

// Import Scorecards: the file found, checked whole, its entered cards written, then Recalculate.
class ImportScorecardsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetRemovableMediaRoots({}); }

    void appliesOnlyEnteredRecordsToTheirCards()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        QTemporaryDir media;
        QVERIFY(QDir(media.path()).mkpath(QStringLiteral("stick")));
        SetRemovableMediaRoots({media.path()});
        // The file on the stick is in lower case, and the import still finds it.
        const QString path = media.filePath(QStringLiteral("stick/pvrmpc1.txt"));  // any letter case
        const QString golfer = QStringLiteral("GolfersName = 'Adams' AND RoundNumber = 1");
        const QString other = QStringLiteral("GolfersName <> 'Adams' OR RoundNumber <> 1");
        const QVariantList adamsBefore = CardHoles(db, QStringLiteral("tblRoundScores"), golfer, {});
        int recalculated = 0;
        // Counts the Recalculate calls, one for each import that gets past the reading and
        // checking.
        auto recalc = [&] { ++recalculated; };

        // Unchanged: nothing written, Recalculate runs all the same.
        WriteAll(path, ExpectedTwoRoundFile());
        test::MsgBoxRecorder boxes({Msg::Yes});
        ImportScorecards(nullptr, Context(), recalc);
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Import from %1/? (default location)").arg(media.filePath("stick")),
                                             "0 scorecards imported, 3 passed over because they were not entered.\nOnly "
                                             "the scorecards whose scores have been entered in the data-entry program are "
                                             "imported; a file that comes straight from Export Scorecards holds none."}));
        QCOMPARE(boxes.last().title, QStringLiteral("Import Scorecards"));
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(recalculated, 1);
        QCOMPARE(Context().ScorecardFilePath, path);
        QCOMPARE(CardHoles(db, QStringLiteral("tblRoundScores"), golfer, {}), adamsBefore);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Hole1Score IS NOT NULL")), 1);

        // Entered 2 or entered and skipped: nothing, and the count says why.
        for (auto [entered, skip] : {std::pair{2, 0}, std::pair{1, 1}}) {
            WriteAll(path, WithEntered(ExpectedTwoRoundFile(), "M\xfcller", entered, skip, 6));
            boxes.answer(Msg::Yes);
            ImportScorecards(nullptr, Context(), recalc);
            QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Hole1Score IS NOT NULL")), 1);
        }
        // This is the box of the second pass: Adams and Eagles were not entered and Müller was
        // skipped, with "it was" for one and "they were" for more.
        QVERIFY2(boxes.last().text.startsWith("0 scorecards imported, 2 passed over because they were not entered, 1 "
                                              "passed over because it was marked to be skipped.\n"),
                 qPrintable(boxes.last().text));
        QCOMPARE(recalculated, 3);

        // An entered golfer card and an entered team card: only those change; a 0 stays 0.
        QByteArray file = WithEntered(ExpectedTwoRoundFile(), "M\xfcller", 1, 0, 5);
        // Eagles entered with all zeros: the team card is written with 0s, not left empty.
        file = WithEntered(file, "Eagles", 1, 0, 0);
        WriteAll(path, file);
        boxes.clear();
        boxes.answer(Msg::Yes);
        ImportScorecards(nullptr, Context(), recalc);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QStringLiteral("2 scorecards imported, 1 passed over because it was not entered."));
        QCOMPARE(CardHoles(db, QStringLiteral("tblRoundScores"), QStringLiteral("GolfersName = ? AND RoundNumber = 1"),
                       {QString::fromUtf8("M\u00fcller")}),
                 QVariantList(18, 5));
        QCOMPARE(CardHoles(db, QStringLiteral("tblTeamRoundScores"), QStringLiteral("Team = 3"), {}), QVariantList(18, 0));
        QCOMPARE(CardHoles(db, QStringLiteral("tblRoundScores"), golfer, {}), adamsBefore);
        // Of all rows except Adams's round-1 card, only Müller's now has scores; the team card
        // never touches the golfers' round-2 rows.
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Hole1Score IS NOT NULL AND (%1)").arg(other)), 1);
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores"), QStringLiteral("Hole1Score IS NOT NULL")), 1);
        QCOMPARE(recalculated, 4);
    }

    void refusesAForeignOrDamagedFileAndWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("current");
        // Adams entered with 9s, so any write at all would leave a Hole1Score of 9 for the test to
        // find.
        const QByteArray entered = WithEntered(ExpectedTwoRoundFile(), "Adams", 1, 0, 9);
        QTest::newRow("another tournament")
            << QByteArray("\"club cup\"\r\n0\r\n") + entered.mid(entered.indexOf("1\r\n\"Adams"))
            << "The current tournament is [Club Cup] but you are importing scorecards for [club cup]. You must go to the "
               "Tournament Setup Screen and set [club cup] as the Current Tournament."
            << int(Msg::OkOnly) << "Quillmere" << kCup;
        QTest::newRow("no current tournament")
            << entered
            << "There is no current tournament, but you are importing scorecards for [Club Cup]. You must go to the "
               "Tournament Setup Screen and set [Club Cup] as the Current Tournament."
            << int(Msg::OkOnly) << "Quillmere" << QString::fromLatin1(kNoTournaments);
        QTest::newRow("exported with no current tournament")
            << QByteArray("\"NoTournaments\"\r\n0\r\n")
            << "The scorecard file holds no tournament's scorecards: it was exported when there was no current tournament."
            << int(Msg::OkOnly) << "Quillmere" << kCup;
        QTest::newRow("saved as UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + entered
            << "Unexpected error: The scorecard file is not in the expected text form: it was saved as Unicode text, and a "
               "scorecard file is plain Windows-1252 text. Save it again as plain (ANSI) text and import it."
            << int(Msg::Critical) << "Import Scorecards" << kCup;
        QTest::newRow("truncated after an entered record")
            << entered.left(entered.size() - 5)
            << "Unexpected error: The scorecard file ends too early: line 73 should hold a whole number."
            << int(Msg::Critical) << "Import Scorecards" << kCup;
        QTest::newRow("empty") << QByteArray() << "Unexpected error: The scorecard file is empty." << int(Msg::Critical)
                               << "Import Scorecards" << kCup;
    }
    void refusesAForeignOrDamagedFileAndWritesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, current);
        test::TestDatabase db;
        TwoRoundTournament(db);
        // With no current tournament, the round count is 0.
        MakeCurrent(current, current == kCup ? 2 : 0);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("PVRMPC1.TXT"));
        WriteAll(path, file);
        test::MsgBoxRecorder boxes({Msg::No});
        test::FileDialogRecorder dialog({path});
        bool recalculated = false;
        ImportScorecards(nullptr, Context(), [&] { recalculated = true; });
        QCOMPARE(dialog.calls.first().filter, QStringLiteral("Scorecard file (PVRMPC1.TXT)"));
        // The question, answered No so the dialog opens, and then the one refusal.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().style, style);
        QCOMPARE(boxes.last().title, title);
        // A refused file never reaches Recalculate.
        QVERIFY(!recalculated);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Hole1Score IS NOT NULL")), 1);
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Hole1Score = 9")), 0);
        QVERIFY(!HourglassShowing());
    }

    void findsTheFileOrSaysItCannot()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        QTemporaryDir folder;
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});
        const QString notLocated = QStringLiteral("The scorecard file named PVRMPC1.TXT could not be located.");
        int recalculated = 0;
        auto recalc = [&] { ++recalculated; };
        test::MsgBoxRecorder boxes;
        test::FileDialogRecorder dialog;

        // No, then a cancelled dialog: only the question box, and no Recalculate.
        boxes.answer(Msg::No);  // dialog cancelled: quietly
        ImportScorecards(nullptr, Context(), recalc);
        QCOMPARE(boxes.count(), 1);

        // The recorder is not cleared, so the last box and the second dialog call belong to this
        // run.
        boxes.answer(Msg::Yes);  // no removable disk: the file dialog in the same run, cancelled
        ImportScorecards(nullptr, Context(), recalc);
        QCOMPARE(boxes.last().text, QStringLiteral("No removable disk is ready. Choose the scorecard file to import."));
        QCOMPARE(boxes.last().style, Msg::Information);
        QCOMPARE(boxes.last().title, QStringLiteral("Import Scorecards"));
        QCOMPARE(dialog.calls.size(), 2);

        boxes.clear();
        boxes.answer(Msg::No);  // a file that is not there
        dialog.answer(folder.filePath(QStringLiteral("PVRMPC1.TXT")));
        ImportScorecards(nullptr, Context(), recalc);
        QCOMPARE(boxes.last().text, notLocated);
        QCOMPARE(boxes.last().style, Msg::Critical);
        QCOMPARE(boxes.last().title, QStringLiteral("Import Scorecards"));

        WriteAll(folder.filePath(QStringLiteral("PVRMPC1.BAK")), ExpectedTwoRoundFile());
        WriteAll(folder.filePath(QStringLiteral("XPVRMPC1.TXT")), ExpectedTwoRoundFile());
        // The recorder is cleared before each run, so the count below is that of the last run
        // only.
        for (const char* name : {"PVRMPC1.BAK", "missing/PVRMPC1.TXT", "XPVRMPC1.TXT"}) {
            boxes.clear();
            boxes.answer(Msg::No);
            dialog.answer(folder.filePath(QString::fromLatin1(name)));
            ImportScorecards(nullptr, Context(), recalc);
        }
        QCOMPARE(boxes.count(), 2);  // the last one was read, and its count told
        // Only one of the three runs reached Recalculate: the one that read XPVRMPC1.TXT.
        QCOMPARE(recalculated, 1);
    }

    void namesFromTheFileAreOnlyValues()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        ScorecardFile file = ReadScorecardFile(ExpectedTwoRoundFile());
        for (ScorecardRecord& card : file.records) {
            card.entered = 1;
            // Names carrying quotes and SQL conditions must match nothing, so no card in either
            // table gets 7s.
            card.name = card.round == 1 ? QStringLiteral("x\" OR \"a\"=\"a") : QStringLiteral("x' OR 'a'='a");
            card.holes.fill(7);
        }
        const ScorecardImportCount none = ApplyScorecards(file);
        QCOMPARE(none.imported, 0);
        QCOMPARE(none.notFound, 3);
        QCOMPARE(none.sentence(), QStringLiteral("0 scorecards imported, 3 passed over because no card of their names is "
                                                 "in their rounds."));
        QCOMPARE(db.count(QStringLiteral("tblRoundScores"), QStringLiteral("Hole1Score = 7")), 0);
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores"), QStringLiteral("Hole1Score = 7")), 0);
        // A name in other letter case finds its card; the team without members is a card too.
        file.records[0].name = QStringLiteral("ADAMS");
        file.records[2].name = QStringLiteral("empty");
        // records[1] still carries a quoted name, so 2 are imported, not 3.
        QCOMPARE(ApplyScorecards(file).imported, 2);
        QCOMPARE(db.count(QStringLiteral("tblTeamRoundScores"), QStringLiteral("Hole1Score = 7 AND Team = 4")), 1);
    }

    // Records naming one card (in any letter case) write it once more each: the last one's
    // scores stay, the card is counted once and the repeats are told.
    void aCardNamedTwiceCountsOnceAndKeepsTheLastScores()
    {
        test::TestDatabase db;
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        ScorecardFile file = ReadScorecardFile(ExpectedTwoRoundFile());
        for (ScorecardRecord& card : file.records) card.entered = 1;
        file.records[0].holes.fill(5);
        // Records are now Adams (5s), Müller, ADAMS (6s), Eagles and, added below, Eagles again
        // (2s): three cards, two of them repeated.
        ScorecardRecord again = file.records[0];
        again.name = QStringLiteral("ADAMS");
        again.holes.fill(6);
        file.records.insert(2, again);
        ScorecardRecord team = file.records.last();
        team.holes.fill(2);
        file.records << team;
        const ScorecardImportCount count = ApplyScorecards(file);
        QCOMPARE(count.imported, 3);
        QCOMPARE(count.repeated, 2);
        QCOMPARE(count.sentence(), QStringLiteral("3 scorecards imported. 2 records named a scorecard already imported; the "
                                                  "later record's scores were kept."));
        QCOMPARE(CardHoles(db, QStringLiteral("tblRoundScores"), QStringLiteral("GolfersName = 'Adams' AND RoundNumber = 1"), {}),
                 QVariantList(18, 6));
        QCOMPARE(CardHoles(db, QStringLiteral("tblTeamRoundScores"), QStringLiteral("Team = 3"), {}), QVariantList(18, 2));
        file.records.removeLast();
        // With one repeat left, the sentence takes the singular "record".
        QCOMPARE(ApplyScorecards(file).sentence(),
                 QStringLiteral("3 scorecards imported. 1 record named a scorecard already imported; the later record's "
                                "scores were kept."));
    }

    // From the main window's Tools menu: the real Recalculate Scores runs after the import.
    void runsFromTheMainWindowAndRecalculates()
    {
        Context().Reset();
        test::TestDatabase db(false);
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        TwoRoundTournament(db);
        MakeCurrent(kCup, 2);
        // Points the context at the test database file the main window works on.
        Context().DatabasePath = db.databasePath();
        QTemporaryDir folder;
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});
        const QString path = folder.filePath(QStringLiteral("PVRMPC1.TXT"));
        WriteAll(path, WithEntered(ExpectedTwoRoundFile(), "M\xfcller", 1, 0, 4));

        boxes.clear();
        // The first answer cancels the export's folder chooser; the second is the file the import
        // opens.
        test::FileDialogRecorder dialog({QString(), path});
        boxes.answer(Msg::No);
        main.mnuToolsFileExport->trigger();  // folder chooser cancelled
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Save to Removable Disk? (default location)")});

        boxes.clear();
        boxes.answer(Msg::No);
        main.mnuToolsFileImport->trigger();
        // mid(1) drops the import's question; then come the count and the real Recalculate's box.
        QCOMPARE(boxes.texts().mid(1), (QStringList{"1 scorecard imported, 2 passed over because they were not entered.",
                                                    "Scores have been recalculated"}));
        // Müller's eighteen 4s total 72.
        QCOMPARE(db.scalar(QStringLiteral("SELECT GrossScoreTotal FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = 1"),
                           {QString::fromUtf8("M\u00fcller")})
                     .toInt(),
                 72);
    }

    // Round 2 a one-ball round whose teams are not drawn yet: importing round 1 works its cards
    // out all the same, and Recalculate Scores, which follows, then asks for round 2's teams.
    void aLaterOneBallRoundWithoutTeamsDoesNotStopTheImport()
    {
        Context().Reset();
        test::TestDatabase db(false);
        test::MsgBoxRecorder boxes;
        frmMain main;
        main.Load(db.appFolder());
        TwoRoundTournament(db);
        // Clears round 2's team draw: no team numbers, teams or team score rows.
        db.exec(QStringLiteral("UPDATE tblRoundScores SET Team = 0 WHERE RoundNumber = 2"));
        db.exec(QStringLiteral("DELETE FROM tblTeamRoundScores"));
        db.exec(QStringLiteral("DELETE FROM tblTeam"));
        MakeCurrent(kCup, 2);
        Context().DatabasePath = db.databasePath();
        QTemporaryDir folder;
        SetRemovableMediaRoots({folder.filePath(QStringLiteral("none"))});
        const QString path = folder.filePath(QStringLiteral("PVRMPC1.TXT"));
        WriteAll(path, WithEntered(ExpectedTwoRoundFile(), "M\xfcller", 1, 0, 4));
        boxes.clear();
        test::FileDialogRecorder dialog({path});
        boxes.answer(Msg::No);
        main.mnuToolsFileImport->trigger();
        // The count, then the other round worked out and round 2's teams missing.
        QCOMPARE(boxes.texts().mid(1),
                 (QStringList{"1 scorecard imported, 2 passed over because they were not entered.",
                              "The scores of the other rounds have been recalculated.\n\rYou must set up teams for round 2 "
                              "first."}));
        const QString card = QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = 1");
        QCOMPARE(db.scalar(card.arg(QStringLiteral("GrossScoreTotal")), {QString::fromUtf8("M\u00fcller")}).toInt(), 72);
        QCOMPARE(db.scalar(card.arg(QStringLiteral("NetScoreTotal")), {QString::fromUtf8("M\u00fcller")}).toInt(), 62);
        // The cards are worked out by the import itself, in its own transaction.
        QCOMPARE(ApplyScorecards(ReadScorecardFile(WithEntered(ExpectedTwoRoundFile(), "M\xfcller", 1, 0, 5))).imported, 1);
        QCOMPARE(db.scalar(card.arg(QStringLiteral("GrossScoreTotal")), {QString::fromUtf8("M\u00fcller")}).toInt(), 90);
    }
};

QUILLMERE_TEST(ExportScorecardsTest)
QUILLMERE_TEST(ImportScorecardsTest)
#include "exchange_test.moc"
