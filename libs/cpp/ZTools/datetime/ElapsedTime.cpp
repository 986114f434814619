/*
 * Turns spans into clock times, and measures how far now lies from a date or the start of a year
 * by the local system clock.
 */
#include "ZTools/datetime/ElapsedTime.h"

#include <QDateTime>

namespace ZTools {

namespace {

// Checked before narrowing to int: a huge span must not wrap round into a
// valid hour.
QTime clockTime(qint64 hours, qint64 minutes, qint64 seconds)
{
    if (hours < 0 || hours > 23)
        return QTime();
    return QTime(int(hours), int(minutes), int(seconds), 0);
}

} // namespace

QTime timeFromMsecs(qint64 milliseconds)
{
    const qint64 hour = 3600000;
    const qint64 minute = 60000;
    // 3725500 ms gives 1 h, 125500 / 60000 = 2 min and 5500 / 1000 = 5 s. Division truncates
    // toward zero, so -500 ms still gives midnight.
    return clockTime(milliseconds / hour, milliseconds % hour / minute, milliseconds % minute / 1000);
}

QTime timeFromUsecs(qint64 microseconds)
{
    const qint64 hour = Q_INT64_C(3600000000);
    const qint64 minute = 60000000;
    return clockTime(microseconds / hour, microseconds % hour / minute, microseconds % minute / 1000000);
}

int yearsSince(const QDate& date)
{
    if (!date.isValid())
        return 0;
    const QDate today = QDate::currentDate();
    int years = today.year() - date.year();
    // One less while this year's anniversary is still ahead; tomorrow's date therefore gives -1.
    if (today.month() < date.month() || (today.month() == date.month() && today.day() < date.day()))
        --years;
    return years;
}

qint64 secsSinceYearStart(const int& year)
{
    // With a valid date, QDateTime takes a null time as midnight.
    const QDateTime start(QDate(year, 1, 1), QTime());
    return start.secsTo(QDateTime::currentDateTime());
}

} // namespace ZTools
