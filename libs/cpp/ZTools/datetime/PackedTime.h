#pragma once

#include <QTime>
#include <QtGlobal>

namespace ZTools {

// A time of day in the low 17 bits of a word: hour (bits 0-4), minute (5-10),
// second (11-16). Fields are kept modulo their width and not validated.
class PackedTime
{
public:
    explicit PackedTime(const QTime& time);
    PackedTime(const int& hour, const quint8& minute, const quint8& second);

    int hour() const { return int(m_raw & 0x1Fu); }
    int minute() const { return int((m_raw >> 5) & 0x3Fu); }
    int second() const { return int((m_raw >> 11) & 0x3Fu); }

    // DOS time word: hour << 11 | minute << 5 | second / 2.
    quint16 toDosTime() const;
    static void fromDosTime(PackedTime& time, const quint16& dosTime);

private:
    quint32 m_raw = 0;
};

} // namespace ZTools
