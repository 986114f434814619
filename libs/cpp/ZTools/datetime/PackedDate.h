#pragma once

#include <QDate>
#include <QtGlobal>

namespace ZTools {

// A date in 16 bits: day (bits 0-4), month (5-8), year - 1970 (9-15).
// Fields are kept modulo their width and not validated.
class PackedDate
{
public:
    explicit PackedDate(const QDate& date);
    PackedDate(const int& year, const quint8& month, const int& day);

    quint16 raw() const { return m_raw; }

private:
    quint16 m_raw = 0;
};

} // namespace ZTools
