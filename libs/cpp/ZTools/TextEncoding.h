#pragma once

#include <QByteArray>
#include <QRegExp>
#include <QString>

// Moving text between QString, raw bytes and printable encodings: Base64
// and Base32 (RFC 4648), big-endian UTF-16 and one byte per character.
namespace ZTools {

// One character per byte, the byte value as its code; NUL bytes are kept.
QString latin1ToString(const unsigned char* bytes, int count);

// UTF-8 bytes cut from a longer text (a field, a line), decoded as they are
// within it: a byte order mark is a character, not a header to drop, and
// each byte of a sequence cut off at the end is a replacement character.
QString utf8PartToString(const char* bytes, int count);

QByteArray toUtf16BigEndian(const QString& text);
// An odd last byte becomes a character whose low byte is 0.
QString fromUtf16BigEndian(const QByteArray& bytes);
QString toUtf16Base64(const QString& text);
QString fromUtf16Base64(const QString& base64);

QString toBase64String(const QByteArray& bytes);
// Characters outside the Base64 alphabet are skipped.
QByteArray fromBase64String(const QString& base64);
QString textToBase64(const QString& text);
// Decoded bytes read as an 8-bit string (UTF-8) up to the first NUL.
QString textFromBase64(const QString& base64);

// Upper case, padded with "=" to a multiple of 8 characters.
QString toBase32String(const QByteArray& bytes);
// Accepts upper and lower case. Text whose length is not a multiple of 8,
// or with a character outside the alphabet where a value is expected,
// gives an empty result.
QByteArray fromBase32String(const QString& base32);
QString textToBase32(const QString& text);
QString textFromBase32(const QString& base32);

// Local part, "@", domain, and a last label of 2-4 letters or 1-3 digits.
QRegExp emailRegExp();

// Base32 building blocks.
int base32DataLength(int byteCount);
int base32PaddingLength(int byteCount);
int base32EncodedLength(int byteCount);
// The index-th group of 5 bits, most significant first; bits past the last
// byte count as 0.
int base32Quintet(int index, const unsigned char* bytes, int byteCount);
char base32Char(int index, const unsigned char* bytes, int byteCount);
// Writes base32DataLength(byteCount) characters, then "=" up to `length`;
// never more than `length` characters in all.
void base32Encode(char* buffer, int length, const unsigned char* bytes, int byteCount);
// Returns the number of bytes written (at most `capacity`); 0 for an empty
// or invalid text.
int base32Decode(unsigned char* buffer, int capacity, const char* text, int count);
int base32DecodeCapacity(int count);

} // namespace ZTools
