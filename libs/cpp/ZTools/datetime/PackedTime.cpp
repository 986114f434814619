/*
 * Packs clock times and converts them to and from the DOS time word, whose seconds count in steps
 * of two.
 */
#include "ZTools/datetime/PackedTime.h"

namespace ZTools {

PackedTime::PackedTime(const QTime& time)
    : PackedTime(time.hour(), quint8(time.minute()), quint8(time.second()))
{
}

PackedTime::PackedTime(const int& hour, const quint8& minute, const quint8& second)
    : m_raw((unsigned(hour) & 0x1Fu) | ((unsigned(minute) & 0x3Fu) << 5) | ((unsigned(second) & 0x3Fu) << 11))
{
}

quint16 PackedTime::toDosTime() const
{
    // 13:45:31 gives 26624 + 1440 + 15 = 28079, which fromDosTime() turns back into 13:45:30.
    return quint16(hour() * 2048 + minute() * 32 + second() / 2);
}

void PackedTime::fromDosTime(PackedTime& time, const quint16& dosTime)
{
    time = PackedTime(dosTime >> 11, quint8((dosTime >> 5) & 0x3F), quint8((dosTime & 0x1F) * 2));
}

} // namespace ZTools
