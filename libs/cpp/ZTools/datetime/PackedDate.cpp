/*
 * Packs a date into one 16-bit word.
 */
#include "ZTools/datetime/PackedDate.h"

namespace ZTools {

PackedDate::PackedDate(const QDate& date)
    : PackedDate(date.year(), quint8(date.month()), date.day())
{
}

// 7 March 2025 gives 7 + 3 * 32 + 55 * 512 = 28263.
PackedDate::PackedDate(const int& year, const quint8& month, const int& day)
    : m_raw(
        quint16((unsigned(day) & 0x1Fu) | ((unsigned(month) & 0x0Fu) << 5) | ((unsigned(year - 1970) & 0x7Fu) << 9)))
{
}

} // namespace ZTools
