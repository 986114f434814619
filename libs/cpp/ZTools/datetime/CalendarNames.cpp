/*
 * Maps weekday and month numbers to names through tr(), so the text follows the translators
 * installed when the call is made. Weekdays count from 0, so a QDate::dayOfWeek() value (1 =
 * Monday) needs 1 taken off first; QDate::month() fits as it is.
 */
#include "ZTools/datetime/CalendarNames.h"

#include <QObject>

namespace ZTools {

QString dayName(int index)
{
    switch (index) {
    case 0: return QObject::tr("Monday");
    case 1: return QObject::tr("Tuesday");
    case 2: return QObject::tr("Wednesday");
    case 3: return QObject::tr("Thursday");
    case 4: return QObject::tr("Friday");
    case 5: return QObject::tr("Saturday");
    case 6: return QObject::tr("Sunday");
    default: return QStringLiteral("Unknown");
    }
}

QString monthName(int month)
{
    switch (month) {
    case 1: return QObject::tr("January");
    case 2: return QObject::tr("February");
    case 3: return QObject::tr("March");
    case 4: return QObject::tr("April");
    case 5: return QObject::tr("May");
    case 6: return QObject::tr("June");
    case 7: return QObject::tr("July");
    case 8: return QObject::tr("August");
    case 9: return QObject::tr("September");
    case 10: return QObject::tr("October");
    case 11: return QObject::tr("November");
    case 12: return QObject::tr("December");
    // Month 0, which QDate::month() gives for an invalid date, ends here too.
    default: return QStringLiteral("Unknown");
    }
}

} // namespace ZTools
