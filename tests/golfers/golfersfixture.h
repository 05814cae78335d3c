#pragma once
// The tournament the golfer tests work on: "Club Cup" on "Oak Hill", members with an
// index of 12.4 (and one inactive member), its settings in the context; and the closing
// of whatever golfer screens a test left open.
#include "golfers/frmaddmembers.h"
#include "golfers/frmplayers.h"
#include "shell/tournamentcontext.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QStringList>

namespace quillmere::test {

inline const QString kCup = QStringLiteral("Club Cup");
inline const QString kOak = QStringLiteral("Oak Hill");

inline void MakeClubCup(const TestDatabase& db, int rounds, bool slopeMethod, const QStringList& members)
{
    db.addCourse(kOak);
    db.addTournament(kCup, kOak, rounds);
    for (const QString& m : members)
        db.exec("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES (?, 12.4, 0)", {m});
    db.exec("INSERT INTO tblMember (GolfersName, [Handicap/Index], Inactive) VALUES ('Old Tom', 20, 1)");
    TournamentContext& ctx = Context();
    ctx.Reset();
    ctx.AppFolder = db.appFolder();
    ctx.DatabasePath = db.databasePath();
    ctx.CurrentTournament = kCup;
    ctx.CurrentCourse = kOak;
    ctx.CurrentRound = 1;
    ctx.NumOfRounds = short(rounds);
    ctx.GolfersPerGroup = 4;
    ctx.GolfersPerTeam = 4;
    ctx.SlopeMethod = slopeMethod;
    ctx.AdjustHDCP = true;
    ctx.TeamScoringMethod = QStringLiteral("No Team Scoring");
}

// Closes the bulk add and the golfers screen (which the bulk add's close reopens).
inline void CloseGolferScreens()
{
    for (int pass = 0; pass < 2; ++pass) {
        if (frmAddMembers* open = frmAddMembers::instance()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (frmPlayers* g = frmPlayers::instance()) {
            g->ButtonReset();
            g->AddingGolfer = false;
            g->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QVariant RoundValue(const TestDatabase& db, const QString& golfer, int round, const char* field)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblRoundScores WHERE GolfersName = ? AND RoundNumber = ?").arg(QLatin1String(field)),
                     {golfer, round});
}

}  // namespace quillmere::test
