#pragma once
// The version of the database's schema, recorded in the file (user_version), and the upgrade
// of a database made by an earlier version of the program.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quillmere {

// The changes of the schema, one step per version: step v brings a database of version v to
// version v + 1 and ends by recording that version ("PRAGMA user_version = v + 1"). Views and
// triggers are named in no step: every upgrade drops them and makes them again from the
// program's schema (they hold no data), so a step for a change of a view only records the version.
using SchemaSteps = QList<QStringList>;

// The program's steps. Their number is the version of the program's schema, the version that
// src/data/schema.sql records.
const SchemaSteps& ProgramSchemaSteps();

// The program's schema: the SQL the shipped database is made from.
QString ProgramSchemaText();

// What an upgrade did: the copy it kept, and the rows it found referring to rows that were not
// there ("2 cards whose golfer is not there"), which it kept
// as they were; empty when there were none.
struct SchemaUpgrade {
    QString copy;
    QString orphansKept;
};

// Brings the open database, of version `from`, to version steps.size(). First a copy of the
// file as it is is kept beside it, under a dated name it takes only once it is whole; then, in
// one transaction, the views and triggers are dropped, the steps from `from` on run, and the
// views and triggers of the program's schema are made again. Throws DbError, the file left as it
// was and no copy kept, when the copy cannot be made, a step fails, or the steps leave rows
// referring to rows that are not there (rows that did so before stay as they are).
SchemaUpgrade UpgradeSchema(int from, const SchemaSteps& steps);

// The rounds whose worked-out figures (handicaps, nets, team cards) an upgrade's steps emptied or
// changed: a step names them by adding (TournamentName, Round) rows to the temporary table
// RoundsToWorkOut, which each upgrade makes before its steps. After the steps and the views, and
// before the commit, the upgrade hands each tournament's rounds to the work installed here, so
// that the file never holds a figure only waiting to be worked out: an empty one then means one
// that cannot be. The program installs the scoring's routine at start-up (app/startread.cpp);
// without it (a test of the data alone) the figures stay empty, never 0. What the work throws
// refuses the upgrade, the file left as it was.
using UpgradedRoundsWork = std::function<void(const QString& tournament, const std::vector<int>& rounds)>;
void SetUpgradedRoundsWork(UpgradedRoundsWork work);

// An upgrade not yet told to the user. Before its steps run, the upgrade marks the database
// (a small file beside it, "<name>.upgraded", naming its copy), so that a start cut short after
// the upgrade was committed and before the user was told leaves the telling to the next start;
// just before it commits, the mark also names the token the upgrade wrote into the file (`token`,
// drawn at random and kept in the file's header), so that a file put in its place, by whatever
// means, is told nothing.
void RememberUntoldUpgrade(const QString& file, const QString& copy, const QByteArray& token = {});
// The copy of an upgrade of `file` marked and not yet told, or empty.
QString UntoldUpgrade(const QString& file);
// Told (or refused): the mark goes.
void ForgetUntoldUpgrade(const QString& file);

}  // namespace quillmere
