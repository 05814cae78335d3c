#include "exchange/importversion3.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "data/database.h"
#include "data/figure.h"
#include "data/textrule.h"
#include "exchange/jetdatabase.h"
#include "platform/entrybox.h"
#include "platform/help.h"
#include "platform/services.h"
#include "platform/timeofday.h"
#include "shell/tournamentcontext.h"

namespace quillmere {

namespace {

const QString kTitle = QStringLiteral("Database Import");

QStringList numbered(const QString& head, const QString& tail = {})
{
    QStringList names;
    for (int i = 1; i <= 18; ++i) names << head + QString::number(i) + tail;
    return names;
}

// The 84 score fields a golfer's card and a team card share.
QStringList scoreFields()
{
    QStringList f = numbered(QStringLiteral("Hole"), QStringLiteral("Score"));
    f << QStringLiteral("GrossScoreOut") << QStringLiteral("GrossScoreIn") << QStringLiteral("GrossScoreTotal");
    for (const QString& kind : {QStringLiteral("NetScore"), QStringLiteral("StablefordGross"), QStringLiteral("StablefordNet")})
        f << numbered(kind) << kind + QStringLiteral("Out") << kind + QStringLiteral("In") << kind + QStringLiteral("Total");
    return f;
}

// A value read as a signed 16-bit integer: a fraction rounds to the nearest, a half to the
// even one; an empty value or one out of range is an error.
int toInt16(const QVariant& value, const QString& what)
{
    bool ok = !value.isNull();
    double d = 0;
    if (ok) d = value.typeId() == QMetaType::Bool ? (value.toBool() ? 1 : 0) : value.toDouble(&ok);
    if (!ok) throw DbError(DbError::Other, QStringLiteral("Invalid use of Null: %1 is empty.").arg(what));
    const double r = std::nearbyint(d);  // the default rounding: half to even
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        throw DbError(DbError::Other, QStringLiteral("Overflow: %1 is %2.").arg(what).arg(d));
    return static_cast<int>(r);
}

// The older tables in the order of the copy: the field of a tournament's round in each, and the
// words for one row and for several.
const struct {
    const char* table;
    const char* round;  // null: the rows belong to no round
    const char* one;
    const char* many;
} kTables[] = {
    {"tblMember", nullptr, "member", "members"},
    {"tblCourse", nullptr, "course", "courses"},
    {"tblCourseHoles", nullptr, "par and handicap row of a course", "par and handicap rows of courses"},
    {"tblTeeColour", nullptr, "tee", "tees"},
    {"tblTournament", nullptr, "tournament", "tournaments"},
    {"tblPlayer", nullptr, "golfer of a tournament", "golfers of tournaments"},
    {"tblTeam", "Round", "team", "teams"},
    {"tblTournamentTeeTime", "RoundNumber", "tee-time setting", "tee-time settings"},
    {"tblFlights", nullptr, "flight", "flights"},
    {"tblPrizes", "RoundNumber", "prize line", "prize lines"},
    {"tblRoundScores", "RoundNumber", "golfer's scorecard", "golfers' scorecards"},
    {"tblSkins", "RoundNumber", "skins result", "skins results"},
    {"tblTeamRoundScores", "Round", "team scorecard", "team scorecards"},
    {"tblTeeTimes", "RoundNumber", "tee time", "tee times"},
    {"tblTournamentScoring", "Round", "round setting", "round settings"},
};

// The ranges the program's own boxes hold these figures to: a value of the older database
// outside them is nothing the program could have stored itself.
constexpr int kMaxRounds = 9;
constexpr double kLowestIndex = -10;   // a golfer's handicap, a member's index
constexpr double kHighestIndex = 999;
constexpr int kHighestHoleScore = 19;  // a hole of the scorecard
constexpr int kHighestTeamHoleScore = 6 * kHighestHoleScore;  // a team's hole: up to six members' scores
constexpr int kHighestPercent = 999;   // the tournament's allowance and limits: three characters
constexpr int kLowestLimit = -99;
constexpr int kHighestLimit = 999;

// A name as a sentence may show it: each character a name cannot hold shown as '?'.
QString shown(const QString& name)
{
    QString text = name;
    for (QChar& c : text)
        if (!IsNameCharacter(c)) c = QLatin1Char('?');
    return text;
}

// Why a name of the older database is refused ("<what> holds ..."); empty when every
// character may stand in a name. An empty value passes: it is copied empty.
QString refusedName(const QVariant& value, const QString& what)
{
    const QString name = value.toString();
    for (const QChar c : name)
        if (!IsNameCharacter(c))
            return QStringLiteral("%1 holds a control character or a double quote, which no name may hold.").arg(what);
    return {};
}

// Whether a number of the older database lies outside lowest..highest, the whole number a whole
// field stores from it judged. An empty value lies within unless it is required; a value that is
// no number is left to the copy, which refuses it as a conversion error.
bool outside(const QVariant& value, double lowest, double highest, bool whole = true, bool required = false)
{
    if (value.isNull()) return required;
    bool ok = true;
    double d = value.typeId() == QMetaType::Bool     ? (value.toBool() ? 1 : 0)
               : value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                      : value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::QDateTime) return false;
    if (whole) d = std::nearbyint(d);
    return d < lowest || d > highest;
}

// Why a number of the older database is refused ("<what> is <value>, not from <lowest> to
// <highest>."); empty when it lies within (outside above).
QString refusedNumber(const QVariant& value, double lowest, double highest, const QString& what, bool whole = true,
                      bool required = false)
{
    if (!outside(value, lowest, highest, whole, required)) return {};
    const QString range = QStringLiteral(", not from %1 to %2.").arg(lowest).arg(highest);
    if (value.isNull()) return what + QStringLiteral(" is empty") + range;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble() : value.toDouble();
    return QStringLiteral("%1 is %2").arg(what).arg(whole ? std::nearbyint(d) : d) + range;
}

// The free name in table.field for an imported name (the "~1" rule); empty when a taken name
// is too short to be cut. Throws DbError when a lookup fails.
QString freeName(QString& name, const QString& table, const QString& field)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, field);
    while (Database::scalar(sql, {name}).isValid()) {
        if (name.size() < 3) return {};
        name = name.left(name.size() - 3) + QStringLiteral("~1");
    }
    return name;
}

// The same for the two public operations, which say themselves when no name can be made.
QString newName(QString& name, const QString& table, const QString& field)
{
    try {
        const QString free = freeName(name, table, field);
        if (free.isEmpty()) throw DbError(DbError::Other, QStringLiteral("Invalid procedure call or argument"));
        return free;
    } catch (const DbError& e) {
        RestorePointer();
        ShowUnexpectedError(kTitle, e.text());
        return {};
    }
}

// The copy: the older tables, read once each, and the inserts into this database.
class Copier {
public:
    explicit Copier(const ImportSource& older) : older_(older) {}

    const ImportTable& table(const QString& name)
    {
        auto it = tables_.find(name);
        if (it == tables_.end()) it = tables_.emplace(name, older_.table(name)).first;
        return it->second;
    }

    // The rows of an older table that belong to a parent name (compared as the older
    // engine did, without regard to case), and when maxRound > 0 whose round field is
    // below it; an empty round is not selected. In the table's order.
    QList<const QVariantList*> rowsOf(const QString& name, const QString& parentField, const QString& parent,
                                      const QString& roundField = {}, int maxRound = 0)
    {
        const ImportTable& t = table(name);
        const int r = roundField.isEmpty() ? -1 : column(t, name, roundField);
        QList<const QVariantList*> rows;
        for (const int i : byParent(name, parentField).value(NameKey(parent))) {
            const QVariantList& row = t.rows.at(i);
            if (r >= 0 && (row.at(r).isNull() || !(row.at(r).toDouble() < maxRound))) continue;
            rows << &row;
        }
        return rows;
    }

    int column(const ImportTable& t, const QString& table, const QString& field) const
    {
        const int c = t.column(field);
        if (c < 0)
            throw DbError(DbError::ItemNotFound,
                          QStringLiteral("The older table %1 has no field named %2.").arg(table, field));
        return c;
    }

    // The rows of an older table by the name key of a field, made once: looking up the rows
    // of every course or tournament then takes as long as the rows themselves.
    const QHash<QString, QList<int>>& byParent(const QString& name, const QString& parentField)
    {
        const QString key = name + QLatin1Char('|') + parentField;
        auto it = indexes_.find(key);
        if (it != indexes_.end()) return it->second;
        const ImportTable& t = table(name);
        const int p = column(t, name, parentField);
        QHash<QString, QList<int>> index;
        for (int i = 0; i < t.rows.size(); ++i) index[NameKey(t.rows.at(i).at(p).toString())] << i;
        return indexes_.emplace(key, std::move(index)).first->second;
    }

    // Where the listed fields lie in an older table's rows.
    QList<int> positions(const QString& table, const QStringList& fields)
    {
        const ImportTable& t = this->table(table);
        QList<int> p;
        p.reserve(fields.size());
        for (const QString& f : fields) p << column(t, table, f);
        return p;
    }

    // The values of an older row at those places, as they are.
    static QVariantList pick(const QVariantList& row, const QList<int>& positions)
    {
        QVariantList v;
        v.reserve(positions.size());
        for (int p : positions) v << row.at(p);
        return v;
    }

    // The values of the listed fields of an older row (for a step of one row).
    QVariantList values(const QString& table, const QVariantList& row, const QStringList& fields)
    {
        return pick(row, positions(table, fields));
    }

    enum class Type { Integer, Real, Text };
    // The insert of the listed fields into a table of this database, with their types.
    struct Target {
        QString table;
        QStringList fields;
        QString sql;
        QList<Type> types;
        QList<bool> required;  // NOT NULL in this database
    };

    const Target& target(const QString& table, const QStringList& fields)
    {
        const QString key = table + QLatin1Char('|') + fields.join(QLatin1Char('|'));
        auto it = targets_.find(key);
        if (it != targets_.end()) return it->second;
        Target t{table, fields, {}, {}, {}};
        QStringList names, marks;
        for (const QString& f : fields) {
            names << quoteIdentifier(f);
            marks << QStringLiteral("?");
            t.types << typeOf(table, f);
            t.required << required_.value(table).contains(f.toLower());
        }
        t.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdentifier(table), names.join(", "), marks.join(", "));
        return targets_.emplace(key, t).first->second;
    }

    // Adds a row to this database, each value converted to its field's type. A row refused
    // as a duplicate, or for want of the row it belongs to, is left out and counted: false.
    bool insert(const Target& target, QVariantList values)
    {
        for (int i = 0; i < values.size(); ++i) {
            values[i] = convert(values.at(i), target.types.at(i), target.table, target.fields.at(i));
            if (target.required.at(i) && values.at(i).isNull())
                throw DbError(DbError::Other, QStringLiteral("Invalid use of Null: a row of the older %1 has no %2.")
                                                  .arg(target.table, target.fields.at(i)));
        }
        try {
            Database::execPrepared(target.sql, values);
            return true;
        } catch (const DbError& e) {
            if (e.number() == DbError::DuplicateKey) {
                ++skipped_[target.table][SkipReason::Duplicate];
                return false;
            }
            if (e.number() == DbError::RelatedRecords) {
                ++skipped_[target.table][missingParent(target.table)];
                return false;
            }
            throw;
        }
    }
    bool insert(const QString& table, const QStringList& fields, const QVariantList& values)
    {
        return insert(target(table, fields), values);
    }

    // A value as the field of this database's table holds it.
    QVariant asStored(const QVariant& value, const QString& table, const QString& field)
    {
        return convert(value, typeOf(table, field), table, field);
    }

    // The rows left out so far, by table and reason.
    const std::map<QString, std::map<SkipReason, int>>& skipped() const { return skipped_; }

private:
    // What a table's row is refused for when the row it belongs to is missing: its golfer, its
    // team or its course (the tournament or course of a row is always there, added just before).
    static SkipReason missingParent(const QString& table)
    {
        if (table == QLatin1String("tblRoundScores")) return SkipReason::MissingGolfer;
        if (table == QLatin1String("tblTeamRoundScores")) return SkipReason::MissingTeam;
        if (table == QLatin1String("tblTournamentScoring")) return SkipReason::MissingCourse;
        return SkipReason::MissingParent;
    }

    Type typeOf(const QString& table, const QString& field)
    {
        auto& columns = schema_[table];
        if (columns.isEmpty()) {
            QSqlQuery q = Database::exec(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?)"), {table});
            while (q.next()) {
                if (StoredNumber(q.value(2))) required_[table].insert(q.value(0).toString().toLower());
                const QString type = q.value(1).toString().toUpper();
                columns.insert(q.value(0).toString().toLower(), type.contains("INT")                   ? Type::Integer
                                                                 : type == "REAL" || type == "DOUBLE" ? Type::Real
                                                                                                      : Type::Text);
            }
        }
        auto it = columns.find(field.toLower());
        if (it == columns.end())
            throw DbError(DbError::ItemNotFound, QStringLiteral("The table %1 has no field named %2.").arg(table, field));
        return it.value();
    }

    static QVariant convert(const QVariant& v, Type type, const QString& table, const QString& field)
    {
        if (v.isNull()) return QVariant();
        const int id = v.typeId();
        if (type == Type::Text) {
            if (id == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                // A time of day alone is stored on the older engine's day 0.
                if (dt.date() == QDate(1899, 12, 30)) return TimeValue(dt.time());
                return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            }
            if (id == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            return v.toString();
        }
        if (id == QMetaType::Bool) return v.toBool() ? 1 : 0;
        bool ok = true;
        const double d = id == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
        if (!ok || id == QMetaType::QDateTime)
            throw DbError(DbError::Other, QStringLiteral("Data type conversion error: '%1' cannot go into %2.%3.")
                                              .arg(v.toString(), table, field));
        if (type == Type::Real) return d;
        const double r = std::nearbyint(d);
        if (std::fabs(r) > 9.0e18)
            throw DbError(DbError::Other, QStringLiteral("Overflow: %1 cannot go into %2.%3.").arg(d).arg(table, field));
        return static_cast<qint64>(r);
    }

    const ImportSource& older_;
    std::map<QString, ImportTable> tables_;  // stable: the copy holds references into it
    QHash<QString, QHash<QString, Type>> schema_;
    std::map<QString, Target> targets_;
    QHash<QString, QSet<QString>> required_;
    std::map<QString, QHash<QString, QList<int>>> indexes_;
    std::map<QString, std::map<SkipReason, int>> skipped_;
};

// The values one tournament's steps share.
struct Tournament {
    QString oldName;
    QString newName;
    int rounds = 0;  // N
    int allowance = 0;
    int upperLimit = 0;
    int lowerLimit = 0;
};

void copyMembers(Copier& c, Version3ImportResult& result)
{
    const QStringList fields{"GolfersName", "Inactive", "Address1", "Address2", "Address3", "Address4",
                             "HomePhone", "WorkPhone", "Fax", "CompanyGroup", "Handicap/Index", "HomeCourse",
                             "e-mail", "Notes"};
    const auto& target = c.target("tblMember", fields);
    const QList<int> at = c.positions("tblMember", fields);
    const int index = fields.indexOf(QStringLiteral("Handicap/Index"));
    for (const QVariantList& row : c.table("tblMember").rows) {
        const QVariantList v = Copier::pick(row, at);
        QString refused = refusedName(v.at(0), QStringLiteral("its name"));
        if (refused.isEmpty())
            refused = refusedNumber(v.at(index), kLowestIndex, kHighestIndex, QStringLiteral("its index"), false);
        if (!refused.isEmpty()) {
            result.leftOut << QStringLiteral("The member \"%1\": %2").arg(shown(v.at(0).toString()), refused);
            continue;
        }
        c.insert(target, v);
    }
}

void copyCourses(Copier& c, Version3ImportResult& result)
{
    const QStringList courseFields{"NumOfTees", "CoursePhoneNumber", "CourseAddress1", "CourseAddress2",
                                   "CourseAddress3", "CourseAddress4", "GolfPro", "Notes"};
    const QStringList pars = numbered("Par");
    const QStringList holeFields = QStringList{"Mens/Ladies"} + pars + numbered("Hdcp");
    const QStringList teeFields{"TeeNumber", "TeeColour", "MensSlope", "LadiesSlope"};
    const QString name = QStringLiteral("CourseName");

    const ImportTable& courses = c.table("tblCourse");
    for (const QVariantList& row : courses.rows) {
        const QString oldName = row.at(c.column(courses, "tblCourse", name)).toString();
        // A name no box could have taken, the course's or a tee colour's, keeps the course out.
        QString refused = refusedName(oldName, QStringLiteral("its name"));
        const int colour = c.positions("tblTeeColour", {"TeeColour"}).first();
        for (const QVariantList* tee : c.rowsOf("tblTeeColour", name, oldName))
            if (refused.isEmpty())
                refused = refusedName(tee->at(colour), QStringLiteral("the colour of one of its tees"));
        if (!refused.isEmpty()) {
            result.leftOut << QStringLiteral("The course \"%1\" with its holes and tees: %2").arg(shown(oldName), refused);
            continue;
        }
        QString tmp = oldName;
        const QString newName = freeName(tmp, QStringLiteral("tblCourse"), name);
        if (newName.isEmpty()) {
            result.leftOut << QStringLiteral("The course \"%1\" with its holes and tees: no free name could be made "
                                             "from its name.")
                                  .arg(oldName);
            continue;
        }
        if (newName != oldName) result.renamed = true;
        c.insert("tblCourse", QStringList{name} + courseFields, QVariantList{newName} + c.values("tblCourse", row, courseFields));

        for (const QVariantList* hole : c.rowsOf("tblCourseHoles", name, oldName)) {
            QVariantList v = c.values("tblCourseHoles", *hole, holeFields);
            // The par total: the sum of the 18 pars, empty when one of them is.
            QVariant total = 0;
            for (int i = 1; i <= 18 && !total.isNull(); ++i) {
                const QVariant par = c.asStored(v.at(i), "tblCourseHoles", pars.at(i - 1));
                total = par.isNull() ? QVariant() : QVariant(total.toLongLong() + par.toLongLong());
            }
            c.insert("tblCourseHoles", QStringList{name} + holeFields + QStringList{"ParTotal"},
                     QVariantList{newName} + v + QVariantList{total});
        }
        for (const QVariantList* tee : c.rowsOf("tblTeeColour", name, oldName))
            c.insert("tblTeeColour", QStringList{name} + teeFields + QStringList{"MensRating", "LadiesRating"},
                     QVariantList{newName} + c.values("tblTeeColour", *tee, teeFields) + QVariantList{72, 72});
    }
}

// Copies the rows of one of a tournament's tables under its new name; with a round field,
// only the rounds up to the tournament's number of rounds. adjust, when given, works out
// the adjusted course handicap of each row.
void copyTournamentRows(Copier& c, const Tournament& t, const QString& table, const QStringList& fields,
                        const QString& roundField = {}, bool adjust = false)
{
    const QString name = QStringLiteral("TournamentName");
    QStringList written = QStringList{name} + fields;
    if (adjust) written << QStringLiteral("AdjCourseHandicap");
    const int ch = fields.indexOf(QStringLiteral("CourseHandicap"));
    const auto rows = c.rowsOf(table, name, t.oldName, roundField, t.rounds + 1);
    if (rows.isEmpty()) return;
    const auto& target = c.target(table, written);
    const QList<int> at = c.positions(table, fields);
    for (const QVariantList* row : rows) {
        QVariantList v = QVariantList{t.newName} + Copier::pick(*row, at);
        if (adjust) {
            const int stored = toInt16(c.asStored(v.at(ch + 1), table, fields.at(ch)),
                                       QStringLiteral("CourseHandicap of a %1 row of %2").arg(table, t.oldName));
            v << ImportAdjCourseHandicap(stored, t.allowance, t.upperLimit, t.lowerLimit);
        }
        c.insert(target, v);
    }
}

// Why a tournament cannot come whole: a round 1 to N without its settings, or whose settings
// name a course that is in neither database. Empty when every round can come.
QString missingRound(Copier& c, const Tournament& t)
{
    const QString name = QStringLiteral("TournamentName");
    const auto rows = c.rowsOf("tblTournamentScoring", name, t.oldName, "Round", t.rounds + 1);
    const QList<int> at = c.positions("tblTournamentScoring", {"Round", "CourseName"});
    for (int round = 1; round <= t.rounds; ++round) {
        const QVariantList* settings = nullptr;
        for (const QVariantList* row : rows)
            if (!settings && row->at(at[0]) == QVariant(round)) settings = row;
        if (!settings) return QStringLiteral("its round %1 has no settings.").arg(round);
        const QString course = settings->at(at[1]).toString();
        if (course.isEmpty()) return QStringLiteral("its round %1 names no course.").arg(round);
        if (!Database::scalar(QStringLiteral("SELECT 1 FROM tblCourse WHERE CourseName = ?"), {course}).isValid())
            return QStringLiteral("its round %1 plays the course \"%2\", which is in neither database.").arg(round).arg(course);
    }
    return {};
}

// Why a tournament's rows cannot come: a round number below 1 (rows above its number of rounds
// are not read), a name no box could have taken, a handicap or hole score out of its range.
// Empty when every row can come.
QString refusedRows(Copier& c, const Tournament& t)
{
    const QString name = QStringLiteral("TournamentName");
    QString why;
    const auto refuse = [&why](const QString& reason) {
        if (why.isEmpty()) why = reason;
    };
    const QList<int> golfer = c.positions("tblPlayer", {"GolfersName", "Handicap"});
    for (const QVariantList* row : c.rowsOf("tblPlayer", name, t.oldName)) {
        const QString of = QStringLiteral(" of its golfer \"%1\"").arg(shown(row->at(golfer[0]).toString()));
        refuse(refusedName(row->at(golfer[0]), QStringLiteral("the name") + of));
        refuse(refusedNumber(row->at(golfer[1]), kLowestIndex, kHighestIndex, QStringLiteral("the handicap") + of, false));
    }
    const int flight = c.positions("tblFlights", {"FlightName"}).first();
    for (const QVariantList* row : c.rowsOf("tblFlights", name, t.oldName))
        refuse(refusedName(row->at(flight), QStringLiteral("the name of one of its flights")));
    if (!why.isEmpty()) return why;

    const QStringList holes = numbered(QStringLiteral("Hole"), QStringLiteral("Score"));
    const double lowest16 = std::numeric_limits<qint16>::min();
    const double highest16 = std::numeric_limits<qint16>::max();
    for (const auto& r : kTables) {
        if (!r.round) continue;
        const QString table = QString::fromLatin1(r.table);
        const QString roundField = QString::fromLatin1(r.round);
        const int round = c.positions(table, {roundField}).first();
        const bool teams = table == QLatin1String("tblTeam");
        const bool team = table == QLatin1String("tblTeamRoundScores");
        const bool cards = team || table == QLatin1String("tblRoundScores");
        const QList<int> teamFields = teams ? c.positions(table, {"Team", "GolfersName", "CourseHandicap"}) : QList<int>();
        const QList<int> cardFields = cards ? c.positions(table, QStringList{team ? "Team" : "GolfersName"} + holes)
                                            : QList<int>();
        const int courseHandicap = cards && !team ? c.positions(table, {"CourseHandicap"}).first() : -1;
        const int highestHole = team ? kHighestTeamHoleScore : kHighestHoleScore;
        for (const QVariantList* row : c.rowsOf(table, name, t.oldName, roundField, t.rounds + 1)) {
            refuse(refusedNumber(row->at(round), 1, t.rounds,
                                 QStringLiteral("the round number of a %1").arg(QLatin1String(r.one))));
            const QString inRound = QStringLiteral(" in round %1").arg(row->at(round).toString());
            if (teams) {
                const QString of = QStringLiteral(" of its team %1").arg(row->at(teamFields[0]).toString()) + inRound;
                refuse(refusedName(row->at(teamFields[1]), QStringLiteral("the name") + of));
                refuse(refusedNumber(row->at(teamFields[2]), lowest16, highest16, QStringLiteral("the course handicap") + of));
            } else if (cards) {
                const QString of = (team ? QStringLiteral(" of the scorecard of team %1")
                                         : QStringLiteral(" of the scorecard of \"%1\""))
                                       .arg(shown(row->at(cardFields[0]).toString())) +
                                   inRound;
                if (courseHandicap >= 0)
                    refuse(refusedNumber(row->at(courseHandicap), lowest16, highest16,
                                         QStringLiteral("the course handicap") + of));
                for (int h = 1; h < cardFields.size(); ++h)
                    if (outside(row->at(cardFields[h]), 0, highestHole))
                        refuse(refusedNumber(row->at(cardFields[h]), 0, highestHole,
                                             QStringLiteral("the score on hole %1").arg(h) + of));
            }
            if (!why.isEmpty()) return why;
        }
    }
    return {};
}

void copyTournaments(Copier& c, Version3ImportResult& result)
{
    const QStringList tournamentFields{
        "TypeOfFlights", "CallawayHH1", "CallawayHH2", "CallawayHH3", "StablefordScoring",
        "StablefordPoints1", "StablefordPoints2", "StablefordPoints3", "StablefordPoints4", "StablefordPoints5",
        "StablefordPoints6", "PeoriaHH1", "PeoriaHH2", "PeoriaHH3", "PeoriaHH4", "PeoriaHH5", "PeoriaHH6",
        "NumOfRounds", "SlopeMethod", "MaxHandicap", "MinHandicap", "HandicapPercent", "TieBreakMethod", "SkinAmount"};
    const QStringList cards = scoreFields();
    const QString name = QStringLiteral("TournamentName");

    const ImportTable& tournaments = c.table("tblTournament");
    for (const QVariantList& row : tournaments.rows) {
        Tournament t;
        t.oldName = row.at(c.column(tournaments, "tblTournament", name)).toString();
        const QVariantList v = c.values("tblTournament", row, tournamentFields);
        auto older = [&](const char* field) { return v.at(tournamentFields.indexOf(QLatin1String(field))); };
        const QString of = QStringLiteral(" of the tournament ") + t.oldName;
        const auto leaveOut = [&](const QString& why) {
            result.leftOut << QStringLiteral("The tournament \"%1\" with its golfers, teams and scorecards: %2")
                                  .arg(shown(t.oldName), why);
        };
        // Its own name and figures as the tournament screen holds them, or it stays behind whole.
        QString refused = refusedName(t.oldName, QStringLiteral("its name"));
        if (refused.isEmpty())
            refused = refusedNumber(older("NumOfRounds"), 1, kMaxRounds, QStringLiteral("its number of rounds"), true, true);
        if (refused.isEmpty())
            refused = refusedNumber(older("HandicapPercent"), 0, kHighestPercent, QStringLiteral("its handicap allowance"));
        if (refused.isEmpty())
            refused = refusedNumber(older("MinHandicap"), kLowestLimit, kHighestLimit, QStringLiteral("its lowest handicap"));
        if (refused.isEmpty())
            refused = refusedNumber(older("MaxHandicap"), kLowestLimit, kHighestLimit, QStringLiteral("its highest handicap"));
        if (!refused.isEmpty()) {
            leaveOut(refused);
            continue;
        }
        t.rounds = toInt16(c.asStored(older("NumOfRounds"), "tblTournament", "NumOfRounds"), "NumOfRounds" + of);
        t.upperLimit = toInt16(older("MaxHandicap"), "MaxHandicap" + of);
        t.lowerLimit = toInt16(older("MinHandicap"), "MinHandicap" + of);
        t.allowance = toInt16(older("HandicapPercent"), "HandicapPercent" + of);

        // Every round the tournament plays comes with it, and every row of it holds what the
        // program's screens could have stored, or the tournament stays behind whole.
        refused = missingRound(c, t);
        if (refused.isEmpty()) refused = refusedRows(c, t);
        if (!refused.isEmpty()) {
            leaveOut(refused);
            continue;
        }
        QString tmp = t.oldName;
        t.newName = freeName(tmp, QStringLiteral("tblTournament"), name);
        if (t.newName.isEmpty()) {
            result.leftOut << QStringLiteral("The tournament \"%1\" with its golfers, teams and scorecards: no free "
                                             "name could be made from its name.")
                                  .arg(t.oldName);
            continue;
        }
        if (t.newName != t.oldName) result.renamed = true;
        c.insert("tblTournament", QStringList{name} + tournamentFields, QVariantList{t.newName} + v);
        result.imported << t.newName;

        copyTournamentRows(c, t, "tblPlayer",
                           {"GolfersName", "MensLadies", "UserDefinedFlight", "AutoFlight", "Handicap", "HandicapMethod",
                            "Randomnumber", "Paid"});
        copyTournamentRows(c, t, "tblTeam",
                           {"Team", "Round", "GolfersName", "TeeColour", "MensLadies", "Handicap", "CourseHandicap",
                            "Skins", "HandicapMethod", "UserDefinedFlight", "AutoFlight", "NumOfMembers"},
                           "Round", true);
        copyTournamentRows(c, t, "tblTournamentTeeTime", {"RoundNumber", "StartTime", "StartTimeInterval", "Shotgun"},
                           "RoundNumber");
        copyTournamentRows(c, t, "tblFlights", {"FlightName", "FlightType", "LowerLimit", "UpperLimit"});
        copyTournamentRows(c, t, "tblPrizes", {"RoundNumber", "GolfersName", "Position", "Prize", "PrizeDonor"},
                           "RoundNumber");
        copyTournamentRows(c, t, "tblRoundScores",
                           QStringList{"RoundNumber", "GolfersName", "TeeColour", "Skins", "CourseHandicap", "Foursome",
                                       "Team", "Randomnumber", "SortOrder", "ReportType", "GolfersIncluded"} + cards,
                           "RoundNumber", true);
        copyTournamentRows(c, t, "tblSkins",
                           {"RoundNumber", "HoleNumber", "GolfCourse", "ReportType", "GolfersIncluded", "GolfersName",
                            "Par", "Score", "Winnings"},
                           "RoundNumber");
        copyTournamentRows(c, t, "tblTeamRoundScores",
                           QStringList{"Round", "Team", "SortOrder", "ReportType", "GolfersIncluded"} + cards, "Round");
        copyTournamentRows(c, t, "tblTeeTimes", {"RoundNumber", "SlotNumber", "StartHoleNumber", "StartTime"},
                           "RoundNumber");

        // The round settings; the first of them names the tournament and course offered as
        // current at the end.
        const QStringList scoring{"Round", "CourseName", "Scramble", "TeamScoringMethod", "GolfersPerGroup", "GolfersPerTeam"};
        const auto rounds = c.rowsOf("tblTournamentScoring", name, t.oldName, "Round", t.rounds + 1);
        result.tournament = QString::fromLatin1(kNoTournaments);
        result.course = QString::fromLatin1(kNoCurrentCourse);
        if (!rounds.isEmpty()) {
            result.tournament = t.newName;
            result.course = c.values("tblTournamentScoring", *rounds.first(), {"CourseName"}).first().toString();
        }
        copyTournamentRows(c, t, "tblTournamentScoring", scoring, "Round");
        // Golfers per pairing and per team as the tournament screen allows them: 2 to 6, 4 when empty;
        // the one-ball flag, a yes/no field that the older version never leaves empty, No when it is;
        // a round without a team scoring method has none ("No Team Scoring"), as the screen offers.
        Database::execPrepared(
            QStringLiteral("UPDATE tblTournamentScoring SET GolfersPerGroup = min(max(IfNull(GolfersPerGroup, 4), 2), 6), "
                           "GolfersPerTeam = min(max(IfNull(GolfersPerTeam, 4), 2), 6), Scramble = IfNull(Scramble, 0), "
                           "TeamScoringMethod = IfNull(TeamScoringMethod, ?) WHERE TournamentName = ?"),
            {QStringLiteral("No Team Scoring"), t.newName});
    }
}

}  // namespace

QString Version3ImportResult::report() const
{
    auto why = [](SkipReason reason) {
        switch (reason) {
        case SkipReason::Duplicate: return QStringLiteral("already in this database");
        case SkipReason::MissingGolfer: return QStringLiteral("no golfer of that name in the tournament");
        case SkipReason::MissingTeam: return QStringLiteral("no team of that number in the round");
        case SkipReason::MissingCourse: return QStringLiteral("the course is in neither database");
        case SkipReason::MissingParent: break;
        }
        return QStringLiteral("the row they belong to is missing");
    };
    QStringList lines;
    for (const auto& t : kTables) {
        const auto it = skipped.find(QLatin1String(t.table));
        if (it == skipped.end()) continue;
        for (const auto& [reason, count] : it->second)
            lines << QStringLiteral("%1 %2 left out: %3.")
                         .arg(count)
                         .arg(QLatin1String(count == 1 ? t.one : t.many), why(reason));
    }
    lines << leftOut;
    if (lines.isEmpty()) return {};
    return QStringLiteral("Not everything in the older database was imported:\n") + lines.join(QLatin1Char('\n'));
}

QString NewCourseName(QString& tmpCourse)
{
    return newName(tmpCourse, QStringLiteral("tblCourse"), QStringLiteral("CourseName"));
}

QString NewTournamentName(QString& tmpTournament)
{
    return newName(tmpTournament, QStringLiteral("tblTournament"), QStringLiteral("TournamentName"));
}

int ImportAdjCourseHandicap(int courseHandicap, int allowance, int upperLimit, int lowerLimit)
{
    const double x = static_cast<double>(static_cast<qint64>(courseHandicap) * allowance) / 100.0;
    const double r = courseHandicap > 0 ? std::floor(x + 0.5) : -std::floor(std::fabs(x) + 0.5);
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        throw DbError(DbError::Other, QStringLiteral("Overflow: the adjusted course handicap would be %1.").arg(r));
    int result = static_cast<int>(r);
    if (result > upperLimit) result = upperLimit;
    if (result < lowerLimit) result = lowerLimit;
    return result;
}

Version3ImportResult CopyVersion3Data(const ImportSource& older)
{
    Version3ImportResult result;
    result.tournament = QString::fromLatin1(kNoTournaments);
    result.course = QString::fromLatin1(kNoCurrentCourse);
    Transaction transaction;
    Copier copier(older);
    copyMembers(copier, result);
    copyCourses(copier, result);
    copyTournaments(copier, result);
    // The figures the older version stored are worked out again by this program's one routine,
    // with each tournament's settings as imported, before anything is committed: the file never
    // holds a figure merely not yet worked out.
    result.work = WorkOutTournaments(result.imported);
    transaction.commit();
    result.skipped = copier.skipped();
    return result;
}

namespace {
ImportSourceOpener& version3Opener()
{
    static ImportSourceOpener opener;
    return opener;
}
}  // namespace

ImportSourceOpener SetVersion3Opener(ImportSourceOpener open)
{
    return std::exchange(version3Opener(), std::move(open));
}

std::optional<QString> ImportDataFromVersion3(QWidget* parent, const ImportSourceOpener& open)
{
    const HelpTopicScope help(240);  // F1 in its questions and the file chooser
    // The older version's default place does not exist here: the file dialog opens at once.
    const QString path = OpenFileDialog(parent, QStringLiteral("Open"), QString(),
                                        QStringLiteral("Database file (PelvorW.mdb)"));
    if (path.isEmpty()) return std::nullopt;
    if (path.right(11).toUpper() != QStringLiteral("PELVORW.MDB")) {
        MsgBox(QStringLiteral("The version 3 database file named PelvorW.mdb could not be located."), Msg::Critical,
               QStringLiteral("Ver. 3 Database Import"));
        return std::nullopt;
    }

    Version3ImportResult result;
    const bool done = Trap(kTitle, [&] {
        Hourglass hourglass;
        const std::unique_ptr<ImportSource> olderDatabase =
            open ? open(path) : version3Opener() ? version3Opener()(path) : std::make_unique<JetDatabase>(path);
        result = CopyVersion3Data(*olderDatabase);
    });
    if (!done) return std::nullopt;

    std::optional<QString> caption;
    TournamentContext& context = Context();
    if (context.CurrentTournament == QLatin1String(kNoTournaments)) {
        context.CurrentTournament = result.tournament;
        context.CurrentCourse = result.course;
        caption = result.tournament;
    }
    RestorePointer();
    if (result.renamed)
        MsgBox(QStringLiteral("You have imported tournaments and/or courses with names that already existed.  "
                              "The imported records have been renamed."),
               Msg::Information, QStringLiteral("Import Version 3"));
    if (const QString report = result.report(); !report.isEmpty())
        MsgBox(report, Msg::Exclamation, QStringLiteral("Import Version 3"));
    if (const QString problems = RoundWorkMessage(result.work, QStringLiteral("The data is imported, but"));
        !problems.isEmpty())
        MsgBox(problems, Msg::Exclamation, QStringLiteral("Import Version 3"));
    MsgBox(QStringLiteral("Import Completed.  The golf course ratings have been set to a value of 72 and should be "
                          "adjusted to actual value.  This may affect the calculation of a golfers course handicap."),
           Msg::Information, QStringLiteral("Import Successful"));
    return caption;
}

}  // namespace quillmere
