/*
 * Turns a calendar date into a day count from a known new moon, takes the remainder by the length
 * of the lunar month as the age, and sorts that age into phases.
 */
#include "ZTools/datetime/Moon.h"

#include <cmath>

namespace ZTools {

int moonAge(const QDate& date)
{
    const double y = date.year();
    const double m = date.month();
    // 1 for January and February, else 0: those two count as months 13 and 14 of the year before,
    // which puts the leap day last.
    const double a = std::floor((14.0 - m) / 12.0 + 0.001);
    const double b = std::floor((y + 4800.0 - a) * 1461.0 * 0.25 + 0.001);
    const double c = std::floor((m - 2.0 + 12.0 * a) * 367.0 / 12.0 + 0.001);
    const double d = std::floor((y + 4900.0 - a) * 3.0 / 400.0 + 0.001);
    // Days after 2 January 1965, taken as a new moon.
    const double e = date.day() - 2447095.0 + b + c - d - 23743.0;
    const double period = double(29.530588f);
    // floor() keeps the age positive before the starting day too: e = -1 gives -1 + 29.53, so 28.
    return int(std::floor(e - std::floor(e / period) * period));
}

int moonPhase(const QDate& date)
{
    const int age = moonAge(date);
    if (age == 0)
        return 0;
    if (age <= 6)
        return 1;
    if (age == 7)
        return 2;
    if (age <= 13)
        return 3;
    if (age == 14)
        return 4;
    if (age <= 20)
        return 5;
    if (age == 21)
        return 7;
    if (age <= 27)
        return 6;
    return 0;
}

} // namespace ZTools
