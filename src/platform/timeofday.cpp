/*
 * Reads a stored value as a time of day, and writes a time in two text forms. TimeOfDay tries, in
 * order, a time, a date-time, a number taken as a fraction of a day, then a list of time texts and
 * a list of date-time texts; MediumTimeText and TimeValue only format.
 */
#include "timeofday.h"

#include <QDateTime>
#include <cmath>

namespace quillmere {

std::optional<QTime> TimeOfDay(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QTime) return v.toTime().isValid() ? std::optional<QTime>(v.toTime()) : std::nullopt;
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
    // A number (or a text of one) is a fraction of a day.
    bool number = false;
    const bool isText = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    double days = isText ? v.toString().trimmed().toDouble(&number) : v.toDouble(&number);
    if (number) {
        if (!std::isfinite(days)) return std::nullopt;
        // Only the part after the whole days counts, rounded to the second: 1.75 leaves 0.75,
        // which is 64800 seconds or 18:00; -0.25 floors to -1 and also gives 18:00; a fraction
        // that rounds to 86400 wraps to 00:00.
        days -= std::floor(days);
        const int seconds = static_cast<int>(std::lround(days * 86400.0)) % 86400;
        return QTime(0, 0).addSecs(seconds);
    }
    // Upper case lets "9:05 pm" match the AP forms, which read AM and PM.
    const QString text = v.toString().trimmed().toUpper();
    if (text.isEmpty()) return std::nullopt;
    static const char* const timeFormats[] = {"h:mm AP", "h:mm:ss AP", "h:mmAP", "H:mm", "H:mm:ss", "H:mm:ss.zzz"};
    for (const char* f : timeFormats) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    static const char* const dateTimeFormats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                                  "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss",
                                                  "M/d/yy H:mm:ss"};
    for (const char* f : dateTimeFormats) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
        if (dt.isValid()) return dt.time();
    }
    return std::nullopt;
}

QString MediumTimeText(const QTime& t)
{
    // Hour 0 shows as 12 AM, and hour 13 as 01 PM.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString TimeValue(const QTime& t)
{
    // Milliseconds never reach the stored text.
    return t.toString(t.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

}  // namespace quillmere
