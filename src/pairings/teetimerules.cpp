/*
 * Holds the rules for a round's tee times. It decides which keys and entries the slot grid's hole
 * and start-time cells take and how they are parsed and stored. It computes slot times as whole
 * minutes that wrap at midnight, proposes a number of pairings, and builds interval or shotgun tee
 * lists. It also reads and writes tblTeeTimes and tblTournamentTeeTime: GenerateTeeList's list
 * goes to ReplaceRoundSlots, and FillDownStarts supplies the times that FillDownSlots writes.
 */
#include "pairings/teetimerules.h"

#include "data/database.h"
#include "data/recordset.h"
#include "platform/timeofday.h"

#include <QRegularExpression>
#include <stdexcept>

namespace quillmere {

namespace {

constexpr qint64 kMsecsPerMinute = 60 * 1000;
constexpr qint64 kMinutesPerDay = 24 * 60;

const QString kRoundSlots = QStringLiteral("SELECT * FROM tblTeeTimes WHERE TournamentName = ? AND RoundNumber = ? "
                                           "ORDER BY SlotNumber");
const QString kRoundSettings =
    QStringLiteral("SELECT * FROM tblTournamentTeeTime WHERE TournamentName = ? AND RoundNumber = ?");
const WriteTarget kSlotRows{QStringLiteral("tblTeeTimes"),
                            {QStringLiteral("TournamentName"), QStringLiteral("RoundNumber"), QStringLiteral("SlotNumber")}};
const WriteTarget kSettingsRow{QStringLiteral("tblTournamentTeeTime"),
                               {QStringLiteral("TournamentName"), QStringLiteral("RoundNumber")}};

// Division that rounds toward negative infinity rather than toward zero: floorDiv(-1, 1000) is -1
// where -1 / 1000 is 0, so times before midnight fall back a whole second and minute.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// ---- the slot grid's cells ----

bool TeeTimeKeyAllowed(int column, QChar ch)
{
    switch (column) {
    case ColHole:
        // QChar(8) is the backspace key. The hole cell takes only backspace and digits, and any
        // column besides these two takes no key at all.
        return ch == QChar(8) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    case ColStartTime:
        return ch == QChar(8) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char(':') ||
               ch == QLatin1Char(' ') || QStringLiteral("amp").contains(ch.toLower());
    default:
        return false;
    }
}

std::optional<QTime> ParseTimeEntry(const QString& text)
{
    // Accepts an hour with optional minutes, seconds and an am/pm suffix, in any case and with
    // spaces around it: "7:5" is 07:05, "7 pm" is 19:00, "12 am" is 00:00 and "12 pm" is 12:00.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{1,2}))?(?::(\\d{1,2}))?\\s*([ap])?(m)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const bool hasMinutes = m.capturedLength(2) > 0;
    const bool hasHalf = m.capturedLength(4) > 0;
    if (m.capturedLength(5) > 0 && !hasHalf) return std::nullopt;  // an "m" alone
    // A bare number such as "730" is refused rather than read as an hour, so an entry needs a
    // colon or a suffix.
    if (!hasMinutes && !hasHalf) return std::nullopt;               // bare digits say no time
    int hour = m.captured(1).toInt();
    const int minute = hasMinutes ? m.captured(2).toInt() : 0;
    const int second = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    if (minute > 59 || second > 59) return std::nullopt;
    if (hasHalf) {
        // With a suffix the hour must be 1 to 12; without one it must be 0 to 23.
        if (hour < 1 || hour > 12) return std::nullopt;
        const bool pm = m.captured(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        hour = hour % 12 + (pm ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return QTime(hour, minute, second);
}

bool TeeTimeCellUpdate(int column, QVariant& value)
{
    const QString text = value.toString();
    if (column == ColStartTime) {
        // A blank start time clears the cell to null. A parsed time is stored with its seconds
        // dropped, and a false return leaves `value` as it was.
        if (text.trimmed().isEmpty()) {
            value = QVariant();
            return true;
        }
        const std::optional<QTime> t = ParseTimeEntry(text);
        if (!t) return false;
        value = TimeValue(QTime(t->hour(), t->minute()));
        return true;
    }
    if (column == ColHole) {
        // Only the first two characters count: "10a" stores 10, but "1a" fails to convert and is
        // refused.
        const QString hole = text.trimmed().left(2);
        bool ok = false;
        const int n = hole.toInt(&ok);
        if (!ok) return false;
        value = n;
        return true;
    }
    return true;
}

QString StartTimeDisplay(const QVariant& stored)
{
    if (stored.isNull()) return {};
    const std::optional<QTime> t = TimeOfDay(stored);
    // A stored value that is not a time of day is shown as its raw text.
    return t ? MediumTimeText(*t) : stored.toString();
}

// ---- computed times ----

QTime SlotTime(qint64 msecs)
{
    // Rounds to the nearest second, then drops the seconds and wraps into one day: 24 hours plus
    // 60 seconds gives 00:01, and -60 seconds gives 23:59.
    const qint64 seconds = floorDiv(msecs + 500, 1000);
    qint64 minutes = floorDiv(seconds, 60) % kMinutesPerDay;
    if (minutes < 0) minutes += kMinutesPerDay;
    return QTime(int(minutes / 60), int(minutes % 60));
}

QString SlotTimeText(qint64 msecs)
{
    return MediumTimeText(SlotTime(msecs));
}

// ---- the proposal for the number of pairings ----

int CountPairings(int golfers, int golfersPerGroup)
{
    // No golfers still proposes one pairing. Otherwise the count rounds up, so 13 golfers at 4 per
    // group make 4 pairings.
    if (golfers <= 0) return 1;
    if (golfersPerGroup < 1) throw std::invalid_argument("The round has no number of golfers per pairing.");
    return (golfers + golfersPerGroup - 1) / golfersPerGroup;
}

int TournamentGolferCount(const QString& tournament)
{
    return Database::scalar(QStringLiteral("SELECT COUNT(*) FROM tblPlayer WHERE TournamentName = ?"), {tournament})
        .toInt();
}

// ---- generation ----

QVector<TeeSlot> GenerateTeeList(int count, const QTime& start, int intervalMinutes, bool shotgun)
{
    QVector<TeeSlot> list;
    if (count < 1) return list;
    list.reserve(count);
    const qint64 step = qint64(intervalMinutes) * kMsecsPerMinute;
    qint64 t = start.msecsSinceStartOfDay();
    int hole = 1;
    for (int j = 1; j <= count; ++j) {
        list.push_back({j, TimeValue(SlotTime(t)), hole});
        // In a shotgun start, slots share one time across holes 1 to 18, and the next slot begins
        // at hole 1 one interval later: 20 slots from 8:00 at 10 minutes give slots 1 to 18 at
        // 8:00 and slots 19 and 20 at 8:10 on holes 1 and 2. Otherwise every slot starts on hole
        // 1, one interval after the slot before it.
        if (shotgun) {
            if (++hole > 18) {
                hole = 1;
                t += step;
            }
        } else {
            t += step;
        }
    }
    return list;
}

QVector<SlotStart> FillDownStarts(const QTime& from, int hole, int intervalMinutes, bool shotgun, int rows)
{
    QVector<SlotStart> starts;
    const qint64 step = qint64(intervalMinutes) * kMsecsPerMinute;
    qint64 t = from.msecsSinceStartOfDay();
    int h = hole;
    // Each row gets the start after the previous one, so the first row is one step past `from`. In
    // a shotgun start every row keeps the time `from`, and only the hole advances, going from 18
    // back to 1.
    for (int i = 0; i < rows; ++i) {
        if (shotgun) {
            if (++h == 19) h = 1;
        } else {
            t += step;
        }
        starts.push_back({TimeValue(SlotTime(t)), h});
    }
    return starts;
}

// ---- the database ----

void ReplaceRoundSlots(const QString& tournament, int round, const QVector<TeeSlot>& list)
{
    // The delete and the inserts share one transaction, which commits only after the last insert.
    Transaction tx;
    Database::exec(QStringLiteral("DELETE FROM tblTeeTimes WHERE TournamentName = ? AND RoundNumber = ?"),
                   {tournament, round});
    CachedStatement insert(QStringLiteral("INSERT INTO tblTeeTimes (TournamentName, RoundNumber, SlotNumber, "
                                          "StartTime, StartHoleNumber) VALUES (?, ?, ?, ?, ?)"));
    for (const TeeSlot& s : list) insert.exec({tournament, round, s.slotNumber, s.startTime, s.hole});
    tx.commit();
}

int FillDownSlots(const QString& tournament, int round, int slotNumber, const QTime& from, int hole,
                  int intervalMinutes, bool shotgun)
{
    // The slot numbers below the given one are read before the transaction opens and then updated
    // in order, so gaps in the numbering stay as they are. The return value is the number of rows
    // updated.
    QVector<int> below;
    {
        QSqlQuery q = Database::exec(QStringLiteral("SELECT SlotNumber FROM tblTeeTimes WHERE TournamentName = ? "
                                                    "AND RoundNumber = ? AND SlotNumber > ? ORDER BY SlotNumber"),
                                     {tournament, round, slotNumber});
        while (q.next()) below.push_back(q.value(0).toInt());
    }
    const QVector<SlotStart> starts = FillDownStarts(from, hole, intervalMinutes, shotgun, below.size());
    Transaction tx;
    CachedStatement update(QStringLiteral("UPDATE tblTeeTimes SET StartTime = ?, StartHoleNumber = ? "
                                          "WHERE TournamentName = ? AND RoundNumber = ? AND SlotNumber = ?"));
    for (int i = 0; i < below.size(); ++i)
        update.exec({starts.at(i).startTime, starts.at(i).hole, tournament, round, below.at(i)});
    tx.commit();
    return below.size();
}

bool CopyPreviousRoundSlots(const QString& tournament, int round)
{
    QVector<TeeSlot> list;
    {
        // Only the previous round's slots with a start hole above zero are copied, along with
        // their slot numbers and stored start times. SQL also leaves out a slot whose hole is
        // null.
        QSqlQuery q = Database::exec(QStringLiteral("SELECT SlotNumber, StartTime, StartHoleNumber FROM tblTeeTimes "
                                                    "WHERE TournamentName = ? AND RoundNumber = ? "
                                                    "AND StartHoleNumber > 0 ORDER BY SlotNumber"),
                                     {tournament, round - 1});
        while (q.next()) list.push_back({q.value(0).toInt(), q.value(1), q.value(2)});
    }
    // With nothing to copy, the current round's slots stay as they are and false is returned.
    if (list.isEmpty()) return false;
    ReplaceRoundSlots(tournament, round, list);
    return true;
}

void AddSlot(const QString& tournament, int round, int slotNumber, const QVariant& hole)
{
    Recordset rs(kRoundSlots, kSlotRows, {tournament, round});
    rs.AddNew();
    rs["TournamentName"] = tournament;
    rs["RoundNumber"] = round;
    rs["SlotNumber"] = slotNumber;
    // The new slot gets a hole but no start time from this call.
    rs["StartHoleNumber"] = hole;
    rs.Update();
}

// ---- the round's generator settings ----

TeeTimeSettings ReadRoundSettings(const QString& tournament, int round, bool* created)
{
    TeeTimeSettings settings;
    Recordset rs(kRoundSettings, kSettingsRow, {tournament, round});
    // `created` may be null; when it is given, it tells whether the round had no settings row.
    if (created) *created = rs.RecordCount() == 0;
    // A missing row is written with a 10-minute interval, and the defaults of TeeTimeSettings are
    // returned without being read.
    if (rs.RecordCount() == 0) {
        rs.AddNew();
        rs["TournamentName"] = tournament;
        rs["RoundNumber"] = round;
        rs["StartTimeInterval"] = 10;
        rs.Update();
        return settings;
    }
    rs.MoveFirst();
    // A start time that is not a time, or an empty interval, keeps the default of TeeTimeSettings.
    if (const std::optional<QTime> t = TimeOfDay(rs.value(QStringLiteral("StartTime")))) settings.startTime = *t;
    const QVariant interval = rs.value(QStringLiteral("StartTimeInterval"));
    if (!interval.isNull()) settings.interval = interval.toInt();
    settings.shotgun = rs["Shotgun"].toBool();
    return settings;
}

void SaveRoundSettings(const QString& tournament, int round, const QTime& startTime, int interval, bool shotgun)
{
    Recordset rs(kRoundSettings, kSettingsRow, {tournament, round});
    // Inserts the round's row when it has none, and otherwise edits the first row; the shotgun
    // flag is stored as 1 or 0.
    if (rs.RecordCount() == 0) {
        rs.AddNew();
        rs["TournamentName"] = tournament;
        rs["RoundNumber"] = round;
    } else {
        rs.MoveFirst();
        rs.Edit();
    }
    rs["StartTime"] = TimeValue(startTime);
    rs["StartTimeInterval"] = interval;
    rs["Shotgun"] = shotgun ? 1 : 0;
    rs.Update();
}

}  // namespace quillmere
