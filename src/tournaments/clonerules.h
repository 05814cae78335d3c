#pragma once
// Copying a tournament under a new name: its settings, rounds, flights, golfers with
// their round rows, and teams; without scores, carts, prizes, tee times or skins.
#include <QString>

namespace quillmere {

// The longest tournament name (the tournament editor's name box takes as many).
constexpr int kMaxTournamentNameLength = 40;

enum class CloneCheck { Ok, NoSource, BlankName, NameTooLong, NameInUse };

// The checks before a copy: a source is chosen, the new name is not blank (after
// trimming), not longer than 40 characters and not used by a tournament (names
// compare without regard to case).
CloneCheck CheckCloneNames(const QString& source, const QString& newName);

// Copies tournament `source` under `newName` in one transaction, then works out every round
// of the copy in it (WorkOutTournamentRounds): a failure of the copy (DbError) leaves nothing
// behind. The name is stored as given; the checks above come first. Returns what could not be
// worked out, as one sentence (RoundWorkMessage; empty when all was): the copy is kept.
QString CloneTournament(const QString& source, const QString& newName);

}  // namespace quillmere
