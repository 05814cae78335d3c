#pragma once
// Times of day as the program stores and shows them. A stored time is the text
// SQLite reads as a time ("13:50", or "08:00:30" with seconds); what older data or
// other writers left (a "9:05 AM" text, a date-time text, a fraction of a day) reads too.
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace quillmere {

// The time of day a stored value denotes; nothing for an empty value or a text that
// is no time.
std::optional<QTime> TimeOfDay(const QVariant& value);

// The medium time text: two-digit hour on a 12-hour clock, colon, two-digit minutes,
// a blank and AM or PM ("09:05 PM").
QString MediumTimeText(const QTime& time);

// The value written for a time of day: "HH:mm", or "HH:mm:ss" when it has seconds.
QString TimeValue(const QTime& time);

}  // namespace quillmere
