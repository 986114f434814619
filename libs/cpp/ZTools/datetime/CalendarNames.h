#pragma once

#include <QString>

namespace ZTools {

// Translated English weekday name, 0 = Monday ... 6 = Sunday; else "Unknown".
QString dayName(int index);

// Translated English month name, 1 = January ... 12 = December; else "Unknown".
QString monthName(int month);

} // namespace ZTools
