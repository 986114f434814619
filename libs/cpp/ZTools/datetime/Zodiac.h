#pragma once

#include <QDate>
#include <QString>

namespace ZTools {

// Sign name of a birthday, taken in the current year; empty when that date
// does not exist (a null date, or 29 February outside a leap year).
QString zodiacSign(const QDate& birthday);

// Translated epithet of an exact sign name as returned above; null otherwise.
QString zodiacEpithet(const QString& sign);

} // namespace ZTools
