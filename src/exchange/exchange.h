#pragma once
// Export Scorecards and Import Scorecards of the main window's Tools menu: the current
// tournament's cards written to the scorecard exchange file, and the hole scores of the
// cards finished in the data-entry program read back.
#include "exchange/scorecardfile.h"
#include "shell/scoringlink.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace quillmere {

struct TournamentContext;

// The default place of the exchange file: the first removable disk mounted under
// /media/<user>/ or /run/media/<user>/ (those roots in that order); empty when none is.
QString DefaultScorecardFolder();
// Replaces the roots searched for removable disks (empty: the two above, for the user
// running the program). For tests.
void SetRemovableMediaRoots(const QStringList& roots);

// The file in a folder whose name is the exchange file's name in any letter case, or the
// folder followed by `name` when there is none.
QString ScorecardFileIn(const QString& folder, const QString& name = QString::fromLatin1(kScorecardFileName));

// The current tournament's cards as the exchange file holds them: rounds 1 to NumOfRounds,
// the team cards (with members) of a one-ball round, every golfer card of another round,
// in name order. Throws DbError.
ScorecardFile ScorecardsOfTournament(const TournamentContext& context);

// What an import did with the file's records.
struct ScorecardImportCount {
    int imported = 0;    // cards written (a card named by several records counts once)
    int notEntered = 0;  // the entered flag is not 1: the data-entry program has not filled them
    int skipped = 0;     // entered, but with the skip flag set
    int notFound = 0;    // entered, but no card of the round has that name
    int repeated = 0;    // entered, for a card an earlier record of the file was written into
    RoundWorkReport work;  // what working out the rounds written met
    // The sentence the import ends with: "12 scorecards imported, 34 passed over because ...",
    // and one more on the records that named a card already written.
    QString sentence() const;
};

// Writes the hole scores of the file's entered records into the matching cards of the
// file's tournament, all in one transaction (nothing written on failure). A record whose card
// is not found is passed over; of several records naming one card, the last one's scores stay.
// The rounds written are then worked out (WorkOutTournamentRounds) in the same transaction, so
// that their figures stand whatever another round of the tournament lacks. Throws DbError.
ScorecardImportCount ApplyScorecards(const ScorecardFile& file);

// The menu commands. Each asks its questions, reports its own failures and returns.
void ExportScorecards(QWidget* parent, TournamentContext& context);
// `recalculate` runs Recalculate Scores once the hole scores are written.
void ImportScorecards(QWidget* parent, TournamentContext& context, const std::function<void()>& recalculate);

}  // namespace quillmere
