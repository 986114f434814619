#pragma once

#include <QtGlobal>

#include <cstdio>

// 8-, 16- and 32-bit words on a C stream in either byte order: every file
// format of the audio-file layer is read and written with these.
namespace QZMultiMedia {

// Read helpers give 0 for what could not be read; callers that must know
// check the stream (feof/ferror) or use a reader that reports it.
unsigned readByte(std::FILE* stream);
quint16 readWord16(std::FILE* stream, bool bigEndian);
quint32 readWord32(std::FILE* stream, bool bigEndian);

// Each returns the C library's item count: 1 on success, 0 on failure.
int writeByte(unsigned value, std::FILE* stream);
int writeWord16(unsigned value, std::FILE* stream, bool bigEndian);
int writeWord32(quint32 value, std::FILE* stream, bool bigEndian);

quint16 swapWord16(quint16 value);

// A chunk's size rounded up to the RIFF and AIFF pad byte.
inline qint64 evenSize(qint64 size)
{
    return size + (size & 1);
}

// The little-endian 32-bit word at `bytes`.
inline quint32 littleWord32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}
quint32 swapWord32(quint32 value);

} // namespace QZMultiMedia
