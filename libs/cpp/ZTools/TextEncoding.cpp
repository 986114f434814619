/*
 * Converts text to printable encodings and back by way of bytes. The text functions first turn a
 * QString into Latin-1 bytes or UTF-16 units, then hand them to the Base64 or Base32 byte
 * functions; decoding runs the same steps backwards. Base64 is left to Qt, while Base32 is built
 * here from small helpers that compute lengths, pick out 5-bit groups and map them to characters.
 * Callers of the Base32 helpers supply the buffer, so they size it with the matching length
 * function first.
 */
#include "ZTools/TextEncoding.h"

#include <QTextCodec>
#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>

namespace ZTools {

namespace {

// The position of a character is its 5-bit value, so base32Value must stay the exact inverse of
// this table.
const char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Largest input whose Base32 text (plus a terminator) still fits an int.
const qint64 kMaxBase32Input = (qint64(INT_MAX) - 9) / 8 * 5;

// Value 0..31 of a Base32 character (either case), or -1.
int base32Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    // The digits follow the 26 letters: '2' is 26 and '7' is 31.
    if (c >= '2' && c <= '7')
        return c - '2' + 26;
    return -1;
}

// Text of an 8-bit string as QString(const char*) reads it, up to the first NUL.
QString textFromBytes(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData());
}

} // namespace

QString latin1ToString(const unsigned char* bytes, int count)
{
    if (!bytes || count <= 0)
        return QString();
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes), count);
}

QString utf8PartToString(const char* bytes, int count)
{
    if (!bytes || count <= 0)
        return QString();
    // 106 is the registered MIB number of UTF-8.
    static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = utf8->toUnicode(bytes, count, &state);
    // With a state object the decoder counts the bytes of an unfinished sequence instead of
    // marking them. A text ending in E2 82 leaves 2 here and so gets two replacement characters.
    if (state.remainingChars > 0)
        text += QString(state.remainingChars, QChar(QChar::ReplacementCharacter));
    return text;
}

QByteArray toUtf16BigEndian(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Works on UTF-16 units, not characters: 'A' becomes 00 41, and a surrogate pair becomes four
    // bytes in its original order.
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        bytes.append(static_cast<char>(unit >> 8));
        bytes.append(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

QString fromUtf16BigEndian(const QByteArray& bytes)
{
    QString text;
    // Rounds up to leave room for an odd last byte: 00 41 42 gives 'A' and U+4200.
    text.reserve((bytes.size() + 1) / 2);
    for (int i = 0; i < bytes.size(); i += 2) {
        const ushort high = static_cast<uchar>(bytes.at(i));
        const ushort low = i + 1 < bytes.size() ? static_cast<uchar>(bytes.at(i + 1)) : 0;
        text.append(QChar(static_cast<ushort>((high << 8) | low)));
    }
    return text;
}

QString toUtf16Base64(const QString& text)
{
    return toBase64String(toUtf16BigEndian(text));
}

QString fromUtf16Base64(const QString& base64)
{
    return fromUtf16BigEndian(fromBase64String(base64));
}

QString toBase64String(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray fromBase64String(const QString& base64)
{
    return QByteArray::fromBase64(base64.toLatin1());
}

QString textToBase64(const QString& text)
{
    return toBase64String(text.toLatin1());
}

QString textFromBase64(const QString& base64)
{
    return textFromBytes(fromBase64String(base64));
}

QString toBase32String(const QByteArray& bytes)
{
    if (bytes.size() > kMaxBase32Input)
        return QString();
    const int length = base32EncodedLength(bytes.size());
    // A failed allocation returns a null pointer instead of throwing, so it ends in the same empty
    // result as input that is too large.
    std::unique_ptr<char[]> scratch(new (std::nothrow) char[length + 1]);
    if (!scratch)
        return QString();
    base32Encode(scratch.get(), length, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    scratch[length] = '\0';
    return QString::fromLatin1(scratch.get(), length);
}

QByteArray fromBase32String(const QString& base32)
{
    const int count = base32.size();
    if (count == 0 || count % 8 != 0)
        return QByteArray();
    const QByteArray text = base32.toLatin1();
    QByteArray bytes(base32DecodeCapacity(count), '\0');
    const int written
        = base32Decode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.constData(), count);
    // The capacity is only an upper bound, so the unused tail is cut off; invalid text reports 0
    // and leaves nothing.
    bytes.truncate(written);
    return bytes;
}

QString textToBase32(const QString& text)
{
    return toBase32String(text.toLatin1());
}

QString textFromBase32(const QString& base32)
{
    return textFromBytes(fromBase32String(base32));
}

QRegExp emailRegExp()
{
    // The pattern has no anchors: exactMatch() tests a whole string, while indexIn() also finds an
    // address inside a longer one.
    return QRegExp(QStringLiteral("([a-zA-Z0-9_\\-\\.]+)@([a-zA-Z0-9_.-])+\\.([a-zA-Z]{2,4}|[0-9]{1,3})"),
                   Qt::CaseSensitive, QRegExp::RegExp);
}

int base32DataLength(int byteCount)
{
    if (byteCount <= 0)
        return 0;
    // Rounds the bits up to whole 5-bit groups: 1 byte gives (8 + 4) / 5 = 2 characters, 5 bytes
    // give 44 / 5 = 8. The 64-bit product keeps large counts from overflowing.
    return static_cast<int>((qint64(byteCount) * 8 + 4) / 5);
}

int base32PaddingLength(int byteCount)
{
    if (byteCount <= 0)
        return 0;
    // Indexed by the bytes left over after full groups of five. One byte makes 2 characters and
    // needs 6 signs, three bytes make 5 and need 3.
    static const int padding[5] = {0, 6, 4, 3, 1};
    return padding[byteCount % 5];
}

int base32EncodedLength(int byteCount)
{
    return base32DataLength(byteCount) + base32PaddingLength(byteCount);
}

int base32Quintet(int index, const unsigned char* bytes, int byteCount)
{
    if (!bytes || index < 0)
        return 0;
    const qint64 bit = qint64(index) * 5;
    const qint64 first = bit / 8;
    if (first >= byteCount)
        return 0;
    const unsigned high = bytes[first];
    const unsigned low = first + 1 < byteCount ? bytes[first + 1] : 0;
    // A group can straddle two bytes, so both are joined into 16 bits and the group is shifted
    // down to the bottom. For the single byte 0x66 and index 1, bit is 5, the window is 0x6600,
    // and shifting by 6 and masking gives 24, the letter Y.
    const unsigned window = (high << 8) | low;
    return static_cast<int>((window >> (11 - bit % 8)) & 0x1F);
}

char base32Char(int index, const unsigned char* bytes, int byteCount)
{
    return kBase32Alphabet[base32Quintet(index, bytes, byteCount)];
}

void base32Encode(char* buffer, int length, const unsigned char* bytes, int byteCount)
{
    if (!buffer || length <= 0)
        return;
    const int data = std::min(base32DataLength(byteCount), length);
    for (int i = 0; i < data; ++i)
        buffer[i] = base32Char(i, bytes, byteCount);
    std::fill(buffer + data, buffer + length, '=');
}

// Decodes blocks of 8 characters into up to 5 bytes each. Padding is accepted only at positions 2,
// 4, 5 and 7, where a whole number of bytes is complete; elsewhere '=' fails as a character
// without a value. The first accepted '=' ends the decoding, and what follows it is not looked at.
// A bad character returns 0 even if earlier bytes are already in the buffer.
int base32Decode(unsigned char* buffer, int capacity, const char* text, int count)
{
    if (!buffer || !text || capacity <= 0 || count <= 0 || count % 8 != 0)
        return 0;
    int written = 0;
    auto put = [&](int byte) {
        if (written >= capacity)
            return false;
        buffer[written++] = static_cast<unsigned char>(byte);
        return true;
    };
    for (int block = 0; block < count; block += 8) {
        const char* c = text + block;
        int x[8];
        // Reads character i, or fails on one outside the alphabet.
        auto value = [&](int i) {
            x[i] = base32Value(c[i]);
            return x[i] >= 0;
        };
        if (!value(0) || !value(1))
            return 0;
        // For "MY======" the values are 12 and 24, so the byte is 96 | 6 = 102, the letter f.
        if (!put((x[0] << 3) | (x[1] >> 2)))
            return written;
        if (c[2] == '=')
            return written;
        if (!value(2) || !value(3))
            return 0;
        if (!put(((x[1] & 0x03) << 6) | (x[2] << 1) | (x[3] >> 4)))
            return written;
        if (c[4] == '=')
            return written;
        if (!value(4))
            return 0;
        if (!put(((x[3] & 0x0F) << 4) | (x[4] >> 1)))
            return written;
        if (c[5] == '=')
            return written;
        if (!value(5) || !value(6))
            return 0;
        if (!put(((x[4] & 0x01) << 7) | (x[5] << 2) | (x[6] >> 3)))
            return written;
        if (c[7] == '=')
            return written;
        if (!value(7))
            return 0;
        if (!put(((x[6] & 0x07) << 5) | x[7]))
            return written;
    }
    return written;
}

int base32DecodeCapacity(int count)
{
    if (count <= 0 || count % 8 != 0)
        return 0;
    // A block yields at most 5 bytes, but 8 characters give 12 here, so this is a roomy bound and
    // not the decoded length.
    return static_cast<int>(std::min<qint64>(qint64(count) * 8 / 5, INT_MAX));
}

} // namespace ZTools
