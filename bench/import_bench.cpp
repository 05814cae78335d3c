// Import Data From Version 3 of an older database holding the generated tournament (360
// golfers in 90 teams over 4 rounds, every card scored) into a fresh copy of the shipped
// database, timed beside a floor that inserts the same rows as plain prepared statements
// in one transaction. Both then work every imported tournament out with the program's own
// routine inside that transaction, as the import does (that routine's floor is in
// recalculate_bench), so the ratio says what a user waits for.
#include "exchange/importversion3.h"
#include "generated_tournament.h"
#include "scoring/cards.h"
#include "shell/scoringlink.h"

#include <QElapsedTimer>
#include <QSqlRecord>
#include <map>

using namespace quillmere;
using namespace quillmere::bench;

namespace {

constexpr int kRepeats = 5;

const QStringList kTables{"tblMember", "tblCourse", "tblCourseHoles", "tblTeeColour", "tblTournament", "tblPlayer",
                          "tblTeam", "tblTournamentTeeTime", "tblFlights", "tblPrizes", "tblRoundScores", "tblSkins",
                          "tblTeamRoundScores", "tblTeeTimes", "tblTournamentScoring"};

// The older database: the tables of the generated one, read into memory.
class OlderDatabase : public ImportSource {
public:
    void read()
    {
        for (const QString& name : kTables) {
            QSqlQuery q = Database::exec(QStringLiteral("SELECT * FROM ") + name);
            ImportTable t;
            const QSqlRecord record = q.record();
            for (int i = 0; i < record.count(); ++i) t.columns << record.fieldName(i);
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < record.count(); ++i) row << q.value(i);
                t.rows << row;
            }
            tables_[name] = t;
        }
    }
    QStringList tables() const override { return kTables; }
    ImportTable table(const QString& name) const override { return tables_.at(name); }

    // The fields the import writes of a table: those it reads, its computed ones included.
    static QStringList written(const ImportTable& t)
    {
        static const QStringList left{"MemberNumber", "CartNumber", "AdjustHDCP", "TagLine", "CartRequired", "Details", "ID"};
        QStringList fields;
        for (const QString& c : t.columns)
            if (!left.contains(c) && !c.endsWith(QLatin1String("HdcpStrokes"))) fields << c;
        return fields;
    }

    std::map<QString, ImportTable> tables_;
};

// The older database with its tournament copied under `count` names, each with 12 golfers and
// 3 teams: a club's many small tournaments, where looking up each tournament's rows must not
// grow with the number of tournaments.
OlderDatabase manyTournaments(const OlderDatabase& one, int count)
{
    OlderDatabase many;
    QStringList golfers;
    {
        const ImportTable& players = one.tables_.at("tblPlayer");
        for (const QVariantList& row : players.rows)
            if (golfers.size() < 12) golfers << row.at(players.column("GolfersName")).toString();
    }
    for (const QString& name : kTables) {
        const ImportTable& t = one.tables_.at(name);
        ImportTable copy;
        copy.columns = t.columns;
        const int tournament = t.column("TournamentName");
        if (tournament < 0) {
            copy.rows = t.rows;
            many.tables_[name] = copy;
            continue;
        }
        const int golfer = name == "tblPlayer" || name == "tblRoundScores" ? t.column("GolfersName") : -1;
        const int team = name == "tblTeam" || name == "tblTeamRoundScores" ? t.column("Team") : -1;
        for (int k = 1; k <= count; ++k) {
            for (QVariantList row : t.rows) {
                if (golfer >= 0 && !golfers.contains(row.at(golfer).toString())) continue;
                if (team >= 0 && row.at(team).toInt() > 3) continue;
                row[tournament] = QStringLiteral("Tournament %1").arg(k);
                copy.rows << row;
            }
        }
        many.tables_[name] = copy;
    }
    return many;
}

// A fresh copy of the shipped database, opened; the clock starts after it.
void openFresh(const QTemporaryDir& dir)
{
    Database::close();
    const QString path = dir.path() + QStringLiteral("/target.mdb");
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    if (!QFile::copy(QStringLiteral(QUILLMERE_SHIPPED_DB), path))
        throw DbError(DbError::InvalidPath, QStringLiteral("cannot copy the shipped database"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(path);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        // The program's own step: the imported tournaments are worked out inside the import.
        SetRoundWorkStep(&WorkOutRounds);
        OpenGeneratedTournament(dir);
        OlderDatabase older;
        older.read();
        QTemporaryDir target;

        auto timeImportOf = [&](const OlderDatabase& source) {
            openFresh(target);
            QElapsedTimer timer;
            timer.start();
            CopyVersion3Data(source);
            return timer.nsecsElapsed();
        };
        auto timeFloorOf = [&](const OlderDatabase& source) {
            openFresh(target);
            QElapsedTimer timer;
            timer.start();
            Transaction transaction;
            for (const QString& name : kTables) {
                const ImportTable& t = source.tables_.at(name);
                const QStringList fields = OlderDatabase::written(t);
                QStringList quoted;
                QList<int> positions;
                for (const QString& f : fields) {
                    quoted << quoteIdentifier(f);
                    positions << t.column(f);
                }
                QSqlQuery insert = prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(name, quoted.join(','), marks(int(fields.size()))));
                for (const QVariantList& row : t.rows) {
                    QVariantList values;
                    for (int p : positions) values << row.at(p);
                    runBound(insert, values);
                }
                insert.finish();
            }
            const ImportTable& tournaments = source.tables_.at(QStringLiteral("tblTournament"));
            QStringList names;
            for (const QVariantList& row : tournaments.rows)
                names << row.at(tournaments.column(QStringLiteral("TournamentName"))).toString();
            WorkOutTournaments(names);
            transaction.commit();
            return timer.nsecsElapsed();
        };
        auto timeImport = [&] { return timeImportOf(older); };
        auto timeFloor = [&] { return timeFloorOf(older); };
        qint64 cards = older.tables_.at("tblRoundScores").rows.size();
        PrintBestOf(Repeats(kRepeats),
                    QStringLiteral("an older database of %1 golfers in %2 teams over %3 rounds (%4 cards)")
                        .arg(kGolfers).arg(kTeams).arg(kRounds).arg(cards),
                    QStringLiteral("operation: Import Data From Version 3 (the copy and every tournament worked out, in one transaction)"),
                    QStringLiteral("the same inserts as prepared statements in one transaction, then the program's round work"), timeImport, timeFloor);

        const OlderDatabase many = manyTournaments(older, 300);
        std::printf("\n");
        PrintBestOf(Repeats(kRepeats),
                    QStringLiteral("an older database of 300 tournaments of 12 golfers and 3 teams (%1 cards)")
                        .arg(many.tables_.at("tblRoundScores").rows.size()),
                    QStringLiteral("operation: Import Data From Version 3 (the copy and every tournament worked out, in one transaction)"),
                    QStringLiteral("the same inserts as prepared statements in one transaction, then the program's round work"),
                    [&] { return timeImportOf(many); }, [&] { return timeFloorOf(many); });
        Database::close();
    } catch (const DbError& e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
