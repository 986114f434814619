#pragma once

// Converting between float samples (nominal range -1.0 to +1.0) and stored
// integer words of 8, 16, 24 or 32 bits, signed or unsigned, in either byte
// order. Conversion goes through a value array of 32-bit integers, one per
// sample. Every function works on caller-owned arrays, writes exactly the
// given number of elements, allocates nothing and returns 0.
namespace QZMultiMedia {

// Float to value array: scale, clamp, truncate toward zero. The signed
// clamps are symmetric (-1.0 gives -32767, not -32768) except at 32 bits.
// NaN counts as full scale.
int floatToSigned8(const float* in, int* out, int count);
int floatToSigned16(const float* in, int* out, int count);
int floatToSigned24(const float* in, int* out, int count);
int floatToSigned32(const float* in, int* out, int count);
int floatToUnsigned8(const float* in, int* out, int count);
int floatToUnsigned16(const float* in, int* out, int count);
int floatToUnsigned24(const float* in, int* out, int count);
int floatToShort16(const float* in, short* out, int count);
// floatToUnsigned8 and packBytes8 in one pass.
int floatToByte8(const float* in, unsigned char* out, int count);

// Value array to stored words. packBytes8 counts values; the others count
// bytes (a multiple of the word size).
int packBytes8(const int* values, unsigned char* bytes, int count);
int packBytes16(const int* values, unsigned char* bytes, int length, bool littleEndian);
int packBytes24(const int* values, unsigned char* bytes, int length);
int packBytes32(const int* values, unsigned char* bytes, int length, bool littleEndian);

// Stored words to the value array, zero-extended (the raw bit pattern).
int unpackBytes8(const unsigned char* bytes, int* values, int count);
int unpackBytes16(const unsigned char* bytes, int* values, int count, bool littleEndian);
int unpackBytes24(const unsigned char* bytes, int* values, int count, bool littleEndian);
int unpackBytes32(const unsigned char* bytes, int* values, int count, bool littleEndian);

// Value array to float: the low n bits as a signed (or offset unsigned)
// n-bit number over 2^(n-1), so the results lie in [-1, 1).
int signed8ToFloat(const int* values, float* out, int count);
int signed16ToFloat(const int* values, float* out, int count);
int signed24ToFloat(const int* values, float* out, int count);
int signed32ToFloat(const int* values, float* out, int count);
int unsigned8ToFloat(const int* values, float* out, int count);
int unsigned16ToFloat(const int* values, float* out, int count);
int unsigned24ToFloat(const int* values, float* out, int count);
int unsigned32ToFloat(const int* values, float* out, int count);

// Signed stored words straight to float.
int bytes16ToFloat(const unsigned char* bytes, float* out, int count, bool littleEndian);
int bytes24ToFloat(const unsigned char* bytes, float* out, int count, bool littleEndian);
int bytes32ToFloat(const unsigned char* bytes, float* out, int count, bool littleEndian);
// 32-bit float samples copied unchanged whatever the flag says.
int copyFloats(const float* in, float* out, int count, bool littleEndian);

// The big-endian 80-bit extended-precision number of an AIFF "COMM" chunk.
double extendedToDouble(const unsigned char* bytes);

} // namespace QZMultiMedia
