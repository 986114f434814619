#pragma once

#include <QByteArray>
#include <QString>

// Repeating-key XOR: byte i of the result is data byte i XOR the Latin-1 code
// of key character i modulo the key length (characters outside Latin-1 count
// as 0). Applying it twice with the same key gives the data back. An empty
// key leaves the data unchanged.
namespace ZCrypt {

QByteArray xorEncode(const QString& key, const QByteArray& data);
QByteArray xorDecode(const QString& key, const QByteArray& data);

} // namespace ZCrypt
