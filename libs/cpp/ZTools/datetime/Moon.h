#pragma once

#include <QDate>

namespace ZTools {

// Day of the synodic month on the date, 0-29.
int moonAge(const QDate& date);

// Phase number 0-7 of that age (0 new moon, 4 full moon).
int moonPhase(const QDate& date);

} // namespace ZTools
