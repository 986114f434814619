/*
 * Finds the sign of a birthday by moving it into the current year and searching a table of day
 * ranges. The name found there is also the key by which the epithet is looked up, so it stays
 * untranslated while the epithet is translated.
 */
#include "ZTools/datetime/Zodiac.h"

#include <QObject>

namespace ZTools {

namespace {

// Both end days belong to the range. A range must not cross New Year, since both ends are placed
// in the same year; the sign that does so has two rows.
struct SignRange
{
    int fromMonth, fromDay, toMonth, toDay;
    const char* name;
};

// Checked in this order. zodiacEpithet() matches these exact texts.
const SignRange kSigns[] = {
    {3, 21, 4, 20, "Aries"},      {4, 21, 5, 21, "Taurus"},    {5, 22, 6, 21, "Gemini"},
    {6, 22, 7, 22, "Cancer"},     {7, 23, 8, 23, "Leo"},       {8, 24, 9, 23, "Virgo"},
    {9, 24, 10, 23, "Libra"},     {10, 24, 11, 22, "Scorpio"}, {11, 23, 12, 21, "Sagittarius"},
    {12, 22, 12, 31, "Capricom"}, {1, 1, 1, 23, "Capricom"},   {1, 24, 2, 19, "Aquarius"},
    {2, 20, 3, 20, "Pisces"},
};

} // namespace

QString zodiacSign(const QDate& birthday)
{
    // The birthday and the range ends share this one year, so the comparisons below depend on
    // month and day alone.
    const int year = QDate::currentDate().year();
    const QDate day(year, birthday.month(), birthday.day());
    if (!day.isValid())
        return QString();
    for (const SignRange& range : kSigns) {
        // 20 April still falls in the first row, 21 April in the second; 5 January fails ten rows
        // and matches the eleventh.
        if (QDate(year, range.fromMonth, range.fromDay) <= day && day <= QDate(year, range.toMonth, range.toDay))
            return QString::fromLatin1(range.name);
    }
    // The ranges join without a gap over the whole year, so a valid day has returned before this.
    return QString();
}

// The comparison is case-sensitive and on the untranslated name, so a sign name already translated
// for display may find no match.
QString zodiacEpithet(const QString& sign)
{
    if (sign == QLatin1String("Aries"))
        return QObject::tr("The Ram");
    if (sign == QLatin1String("Taurus"))
        return QObject::tr("The Bull");
    if (sign == QLatin1String("Gemini"))
        return QObject::tr("The Twins");
    if (sign == QLatin1String("Cancer"))
        return QObject::tr("The Crab");
    if (sign == QLatin1String("Leo"))
        return QObject::tr("The Lion");
    if (sign == QLatin1String("Virgo"))
        return QObject::tr("The Maiden");
    if (sign == QLatin1String("Libra"))
        return QObject::tr("The Scales");
    if (sign == QLatin1String("Scorpio"))
        return QObject::tr("The Scorpion");
    if (sign == QLatin1String("Sagittarius"))
        return QObject::tr("The Archer");
    if (sign == QLatin1String("Capricom"))
        return QObject::tr("The Sea-Goat");
    if (sign == QLatin1String("Aquarius"))
        return QObject::tr("The Water-Bearer");
    if (sign == QLatin1String("Pisces"))
        return QObject::tr("The Fishes");
    return QString();
}

} // namespace ZTools
