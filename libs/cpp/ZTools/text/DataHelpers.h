#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace ZTools {

// A bare zlib stream (RFC 1950) at level 9; empty for empty data.
QByteArray compressRaw(const QByteArray& data);
// The file name up to its last "." ("archive.tar.gz" gives "archive.tar").
QString fileNameWithoutSuffix(const QFileInfo& info);

} // namespace ZTools

// True, false or undefined (1000); any other number is kept as it is.
class TriStateFlag
{
public:
    enum : int { False = 0, True = 1, Undefined = 1000 };

    TriStateFlag(int value = Undefined)
        : m_value(value)
    {
    }
    TriStateFlag(bool value)
        : m_value(value ? True : False)
    {
    }
    TriStateFlag& operator=(bool value)
    {
        m_value = value ? True : False;
        return *this;
    }
    bool operator==(const TriStateFlag& other) const { return m_value == other.m_value; }
    bool operator!=(const TriStateFlag& other) const { return m_value != other.m_value; }
    int value() const { return m_value; }

    // True exactly when the flag is true; an undefined flag also clears
    // `*defined`.
    bool toBool(bool* defined = nullptr) const
    {
        if (m_value == Undefined && defined)
            *defined = false;
        return m_value == True;
    }

private:
    int m_value;
};
