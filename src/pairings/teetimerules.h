#pragma once
// The rules of a round's tee-time list: the slots (one per pairing, with a start time
// and a starting hole), the round's generator settings, the proposal for the number of
// pairings, the generated list for a sequential or a shotgun start, Fill Down, Copy
// Previous Day, and the cell rules of the slot grid.
//
// Slot k serves pairing k; a slot counts as set up when its hole is above 0 and it has a
// start time. Times are stored as time-of-day texts ("13:50"), shown as "01:50 PM".
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <optional>

namespace quillmere {

// ---- the slot grid's cells ----

// The grid's columns, in order.
enum TeeTimeColumn { ColPairing = 0, ColStartTime = 1, ColHole = 2 };

// The key filter: Pairing takes no key; Hole takes digits; Start Time takes digits, the
// colon, the blank and the letters a, m and p. Backspace passes where anything passes.
bool TeeTimeKeyAllowed(int column, QChar ch);

// The before-update rule of a cell: a start time becomes the stored form of the time it
// denotes (an empty cell empties it); a hole keeps its first two characters. False refuses
// the edit (the caller beeps and the cell keeps its old value): a text that is no time of
// day, or an empty hole.
bool TeeTimeCellUpdate(int column, QVariant& value);

// A time of day as typed: "9:05 PM", "9:5 pm", "21:05", "9 am", "8:00:30 AM". Nothing for a
// text that does not denote one (no colon and no AM/PM, an hour or a minute out of range).
std::optional<QTime> ParseTimeEntry(const QString& text);

// The medium time shown for a stored start time ("09:05 PM"); a value that is no time
// shows as stored.
QString StartTimeDisplay(const QVariant& stored);

// ---- computed times ----

// A running time (milliseconds from the list's midnight, past midnight as well) as it is
// written into a slot: rounded to the nearest second, the seconds dropped, the day dropped.
QTime SlotTime(qint64 msecs);
// The slot time as text: "09:10 AM".
QString SlotTimeText(qint64 msecs);

// ---- the proposal for the number of pairings ----

// The golfers divided by the pairing size, rounded up; 1 when there are no golfers.
// Throws std::invalid_argument for a pairing size below 1.
int CountPairings(int golfers, int golfersPerGroup);
// The golfers entered in the tournament (every tblPlayer row of it).
int TournamentGolferCount(const QString& tournament);

// ---- generation ----

struct TeeSlot {
    int slotNumber = 0;
    QVariant startTime;  // the stored value (empty for no time)
    QVariant hole;       // empty for no hole
};

// The list Generate List writes: slots 1 to count from start, one interval apart; with a
// shotgun start up to 18 slots share a time on holes 1 to 18, the next wave one interval later.
QVector<TeeSlot> GenerateTeeList(int count, const QTime& start, int intervalMinutes, bool shotgun);

struct SlotStart {
    QVariant startTime;
    int hole = 0;
};
// What Fill Down writes into the `rows` slots below a slot that starts at `from` on `hole`:
// sequential, one interval later each on the same hole; shotgun, the same time on the next
// hole each (19 becomes 1; from a hole of 19 or more the numbers count on).
QVector<SlotStart> FillDownStarts(const QTime& from, int hole, int intervalMinutes, bool shotgun, int rows);

// ---- the database ----

// Replaces every slot of the round by the given ones, in one transaction.
void ReplaceRoundSlots(const QString& tournament, int round, const QVector<TeeSlot>& list);

// Writes Fill Down into the round's slots numbered above `slotNumber`, in slot order, in
// one transaction; returns the number of slots written.
int FillDownSlots(const QString& tournament, int round, int slotNumber, const QTime& from, int hole,
                  int intervalMinutes, bool shotgun);

// Copy Previous Day: the set-up slots (hole above 0) of round − 1, numbers, times and holes as
// they are, replace every slot of the round, in one transaction. False, and nothing changed,
// when the previous round has no such slot.
bool CopyPreviousRoundSlots(const QString& tournament, int round);

// Adds one slot with no start time: Add Row's (no hole), or a round's first (hole 1).
void AddSlot(const QString& tournament, int round, int slotNumber, const QVariant& hole = {});
// The first slot of a round without any: slot 1, hole 1, no time.
inline void AddFirstSlot(const QString& tournament, int round) { AddSlot(tournament, round, 1, 1); }

// ---- the round's generator settings (tblTournamentTeeTime) ----

struct TeeTimeSettings {
    QTime startTime{9, 0};
    int interval = 10;
    // The shotgun flag of the row; nothing for a row just made (the window's box keeps its state).
    std::optional<bool> shotgun;
};

// The round's settings as the window shows them: the row's start time (9:00 AM when empty),
// interval (10 when empty) and flag. A round without a row gets one now, with interval 10
// only; *created tells.
TeeTimeSettings ReadRoundSettings(const QString& tournament, int round, bool* created = nullptr);

// Saves the round's start time, interval and flag (the row is made when it is missing).
void SaveRoundSettings(const QString& tournament, int round, const QTime& startTime, int interval, bool shotgun);

}  // namespace quillmere
