/*
 * Both public functions run the same loop, since a second XOR with the same key bytes undoes the
 * first; the key position restarts at 0 with each call.
 */
#include "ZCrypt/XorCipher.h"

namespace ZCrypt {

namespace {
QByteArray xorWithKey(const QString& key, const QByteArray& data)
{
    // Returning here also keeps the modulo below from dividing by zero.
    if (key.isEmpty())
        return data;
    QByteArray result(data.size(), Qt::Uninitialized);
    const int keyLength = key.size();
    for (int i = 0; i < data.size(); ++i) {
        const ushort code = key.at(i % keyLength).unicode();
        const char keyByte = code > 0xFF ? 0 : static_cast<char>(code);
        result[i] = static_cast<char>(data.at(i) ^ keyByte);
    }
    return result;
}
} // namespace

QByteArray xorEncode(const QString& key, const QByteArray& data)
{
    return xorWithKey(key, data);
}

QByteArray xorDecode(const QString& key, const QByteArray& data)
{
    return xorWithKey(key, data);
}

} // namespace ZCrypt
