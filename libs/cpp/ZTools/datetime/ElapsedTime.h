#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>

namespace ZTools {

// An elapsed span as a clock time (whole seconds). Hours are not wrapped:
// a day or more, or a negative span of a second or more, gives the null time.
QTime timeFromMsecs(qint64 milliseconds);
QTime timeFromUsecs(qint64 microseconds);

// Completed years from the date to today (a birthday today counts); 0 for an
// invalid date.
int yearsSince(const QDate& date);

// Seconds from local midnight of 1 January of the year to now (negative for a
// year in the future).
qint64 secsSinceYearStart(const int& year);

} // namespace ZTools
