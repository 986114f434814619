#pragma once

#include <QtGlobal>

namespace ZCrypt {

// The Blowfish block cipher as published in 1993: 64-bit blocks held as two
// 32-bit halves, keys of 1 to 72 bytes (the published range is 4 to 56).
class Blowfish
{
public:
    Blowfish();
    Blowfish(const Blowfish& other);
    Blowfish& operator=(const Blowfish& other);
    ~Blowfish();

    // False (the cipher left as it was) for an empty or missing key.
    bool setKey(const unsigned char* key, int length);
    void encryptBlock(quint32& left, quint32& right) const;
    void decryptBlock(quint32& left, quint32& right) const;

private:
    quint32 f(quint32 x) const;

    quint32 m_p[18];
    quint32* m_s[4];
};

} // namespace ZCrypt
