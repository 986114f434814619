/*
 * Reads and writes integers on a C stream one byte at a time in the order asked for, so the result
 * does not depend on the host's byte order. Each call moves the stream on.
 */
#include "QZMultiMedia/_QuorvAudio/Common/StreamWords.h"

namespace QZMultiMedia {

unsigned readByte(std::FILE* stream)
{
    const int c = std::fgetc(stream);
    return c == EOF ? 0u : unsigned(c);
}

quint16 readWord16(std::FILE* stream, bool bigEndian)
{
    unsigned char b[2] = {0, 0};
    // A word cut short gives 0, not the part that was read, though the stream has moved past those
    // bytes.
    if (std::fread(b, 1, 2, stream) != 2)
        return 0;
    return bigEndian ? quint16((b[0] << 8) | b[1]) : quint16((b[1] << 8) | b[0]);
}

quint32 readWord32(std::FILE* stream, bool bigEndian)
{
    unsigned char b[4] = {0, 0, 0, 0};
    if (std::fread(b, 1, 4, stream) != 4)
        return 0;
    if (bigEndian)
        return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    return (quint32(b[3]) << 24) | (quint32(b[2]) << 16) | (quint32(b[1]) << 8) | quint32(b[0]);
}

int writeByte(unsigned value, std::FILE* stream)
{
    const unsigned char b = static_cast<unsigned char>(value & 0xFF);
    return int(std::fwrite(&b, 1, 1, stream));
}

int writeWord16(unsigned value, std::FILE* stream, bool bigEndian)
{
    unsigned char b[2];
    if (bigEndian) {
        b[0] = static_cast<unsigned char>((value >> 8) & 0xFF);
        b[1] = static_cast<unsigned char>(value & 0xFF);
    } else {
        b[0] = static_cast<unsigned char>(value & 0xFF);
        b[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
    }
    // One item of two bytes, so the result is 1 only if both were written.
    return int(std::fwrite(b, 2, 1, stream));
}

int writeWord32(quint32 value, std::FILE* stream, bool bigEndian)
{
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) {
        // Big-endian shifts run 24, 16, 8, 0 and little-endian ones 0, 8, 16, 24.
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        b[i] = static_cast<unsigned char>((value >> shift) & 0xFF);
    }
    return int(std::fwrite(b, 4, 1, stream));
}

quint16 swapWord16(quint16 value)
{
    // The shifts happen in int, and the cast drops what rises above 16 bits: 0x1234 becomes
    // 0x3412.
    return quint16((value >> 8) | (value << 8));
}

quint32 swapWord32(quint32 value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

} // namespace QZMultiMedia
