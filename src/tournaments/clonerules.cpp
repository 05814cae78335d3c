#include "tournaments/clonerules.h"

#include "data/database.h"
#include "shell/scoringlink.h"
#include "shell/tournamentcontext.h"

namespace quillmere {

namespace {

// The fields each table's copy carries over, beside TournamentName.
struct CopiedTable {
    const char* table;
    const char* fields;
};
const CopiedTable kCopiedTables[] = {
    {"tblTournament",
     "TypeOfFlights, CallawayHH1, CallawayHH2, CallawayHH3, StablefordScoring, StablefordPoints1, "
     "StablefordPoints2, StablefordPoints3, StablefordPoints4, StablefordPoints5, StablefordPoints6, PeoriaHH1, "
     "PeoriaHH2, PeoriaHH3, PeoriaHH4, PeoriaHH5, PeoriaHH6, NumOfRounds, SlopeMethod, AdjustHDCP, MaxHandicap, "
     "MinHandicap, HandicapPercent, TieBreakMethod, SkinAmount, TagLine"},
    {"tblTournamentScoring", "Round, CourseName, Scramble, TeamScoringMethod, GolfersPerGroup, GolfersPerTeam"},
    {"tblFlights", "FlightName, FlightType, LowerLimit, UpperLimit"},
    {"tblPlayer", "GolfersName, MensLadies, UserDefinedFlight, Handicap, HandicapMethod, CartRequired"},
    {"tblRoundScores", "RoundNumber, GolfersName, TeeColour, Skins, CourseHandicap, Foursome, Team"},
    // A handicap typed for a one-ball team is copied with its mark, so that it stands in the copy.
    {"tblTeam",
     "Team, Round, GolfersName, TeeColour, MensLadies, Handicap, CourseHandicap, AdjCourseHandicap, Skins, "
     "HandicapMethod, UserDefinedFlight, NumOfMembers, HandicapTyped"},
    {"tblTeamRoundScores", "Round, Team"},
};

}  // namespace

CloneCheck CheckCloneNames(const QString& source, const QString& newName)
{
    if (source.isEmpty()) return CloneCheck::NoSource;
    if (newName.trimmed().isEmpty()) return CloneCheck::BlankName;
    if (newName.size() > kMaxTournamentNameLength) return CloneCheck::NameTooLong;
    const QVariant n = Database::scalar(QStringLiteral("SELECT count(*) FROM tblTournament WHERE TournamentName = ?"),
                                        {newName});
    if (n.toInt() > 0) return CloneCheck::NameInUse;
    return CloneCheck::Ok;
}

QString CloneTournament(const QString& source, const QString& newName)
{
    Transaction transaction;
    for (const CopiedTable& t : kCopiedTables) {
        const QString fields = QString::fromLatin1(t.fields);
        const QString table = QString::fromLatin1(t.table);
        // The order of the source rows is kept (the rowid order they were stored in).
        Database::exec(QStringLiteral("INSERT INTO %1 (TournamentName, %2) SELECT ?, %2 FROM %1 "
                                      "WHERE TournamentName = ? ORDER BY rowid")
                           .arg(table, fields),
                       {newName, source});
        if (table == QLatin1String("tblTournament") &&
            Database::scalar(QStringLiteral("SELECT count(*) FROM tblTournament WHERE TournamentName = ?"), {newName})
                    .toInt() == 0)
            throw DbError(DbError::NoCurrentRecord, QStringLiteral("No current record."));
    }
    // The copy's rounds worked out as every change works them out: its golfers' handicaps, cards,
    // team handicaps and team cards are current without Recalculate Scores. A card that cannot be
    // worked out (a tee without its slope, say) does not cost the copy: it is named in the
    // sentence returned, its figures empty.
    const QString told =
        RoundWorkMessage(WorkOutTournamentRounds(newName), QStringLiteral("The tournament is copied, but"));
    transaction.commit();
    return told;
}

}  // namespace quillmere
