#pragma once
// Import Data From Version 3: every member, course and tournament of the older version's
// database, with all their rows, added to the program's database. A course or tournament
// whose name is taken gets a free name made by the "~1" rule. The whole copy is one
// transaction: a failure leaves the database as it was.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "exchange/importsource.h"
#include "shell/scoringlink.h"

class QWidget;

namespace quillmere {

// The free name for an imported course (tournament): the name itself when no course
// (tournament) holds it, else the name cut by three characters with "~1" appended, again
// until one is free. tmpCourse is shortened in place. When no free name can be made the
// unexpected-error box (title "Database Import") has been shown and the result is empty.
QString NewCourseName(QString& tmpCourse);
QString NewTournamentName(QString& tmpTournament);

// The adjusted course handicap the import gives every team row and golfer's card: the
// course handicap times the allowance over 100, rounded half away from zero by the sign of
// the course handicap, then held to the upper and after that to the lower limit.
// Throws DbError when the result leaves the 16-bit range.
int ImportAdjCourseHandicap(int courseHandicap, int allowance, int upperLimit, int lowerLimit);

// Why a row of the older database was left out.
enum class SkipReason {
    Duplicate,      // a row with its key is already in this database
    MissingGolfer,  // a golfer's card whose golfer is not entered in the tournament
    MissingTeam,    // a team card whose team has no row in the round
    MissingCourse,  // a round's settings naming a course that is in neither database
    MissingParent,  // another row whose parent row is missing
};

struct Version3ImportResult {
    bool renamed = false;  // a course or tournament got a name other than its own
    // The tournament (its name in this database) and course of the last tournament read
    // that has round settings; "NoTournaments" and "NoCurrentCourse" otherwise.
    QString tournament;
    QString course;
    // Rows left out, by older table and reason.
    std::map<QString, std::map<SkipReason, int>> skipped;
    // A sentence for each course or tournament left out whole, with its rows: one for which no
    // free name could be made, a tournament whose rounds cannot all come with it.
    QStringList leftOut;
    // The tournaments imported, by their names in this database.
    QStringList imported;
    // What working out the imported tournaments' rounds met (cards that cannot be worked out).
    RoundWorkReport work;

    // What the end of the import tells of the rows and the courses and tournaments left out;
    // empty when nothing was.
    QString report() const;
};

// Copies everything of the older database into the open database in one transaction.
// Throws DbError on any failure but a row refused as a duplicate or for want of its
// parent row, which is left out and counted; nothing is written then. A tournament one of
// whose rounds 1 to NumOfRounds has no settings, or plays a course that is in neither
// database, is left out whole with its golfers, teams and cards.
Version3ImportResult CopyVersion3Data(const ImportSource& older);

// Tools, Import Data From Version 3: asks for the older file, checks its name, copies
// it and tells the user, and makes the last imported tournament current when none was.
// Returns the new caption of the main window's current-tournament label, when it changes.
// The older file is opened by `open` (the Jet reader unless a test gives another).
using ImportSourceOpener = std::function<std::unique_ptr<ImportSource>(const QString& path)>;
std::optional<QString> ImportDataFromVersion3(QWidget* parent, const ImportSourceOpener& open = {});

// What opens the older file when the menu item runs the import, so that a test can hand it an
// older database of its own; returns the opener it replaces. An empty opener is the Jet reader.
ImportSourceOpener SetVersion3Opener(ImportSourceOpener open);

}  // namespace quillmere
