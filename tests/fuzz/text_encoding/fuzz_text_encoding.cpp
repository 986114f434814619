// The text encodings: every decoder takes any bytes, and what an encoder
// writes decodes to what it was given.

#include "ZTools/TextEncoding.h"

#include "FuzzTarget.h"

#include <QString>

#include <vector>

// Runs one input through the decoders both as raw bytes and as text with one character per byte.
// Arbitrary input has no known answer, so the first half only bounds result sizes; the second
// encodes the input and demands it back exactly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = BcFuzz::bytes(data, size);
    const QString latin1 = ZTools::latin1ToString(data, int(size));
    BC_FUZZ_CHECK(latin1.size() == int(size));

    // Decoders of outside text.
    ZTools::fromBase64String(latin1);
    ZTools::textFromBase64(latin1);
    ZTools::fromUtf16Base64(latin1);
    ZTools::textFromBase32(latin1);
    const QByteArray base32 = ZTools::fromBase32String(latin1);
    // A base32 character carries five bits, so 10 characters give at most 6 bytes.
    BC_FUZZ_CHECK(base32.size() <= int(size) * 5 / 8);
    // The extra byte is left out of the size passed below, and keeps data() on real storage even
    // for a capacity of 0.
    std::vector<unsigned char> buffer(size_t(ZTools::base32DecodeCapacity(int(size))) + 1);
    const int written = ZTools::base32Decode(buffer.data(), int(buffer.size()) - 1, input.constData(), int(size));
    BC_FUZZ_CHECK(written >= 0 && written <= int(buffer.size()) - 1);
    const QString utf16 = ZTools::fromUtf16BigEndian(input);
    BC_FUZZ_CHECK(utf16.size() == int(size + 1) / 2);

    // Encoders and their decoders agree.
    BC_FUZZ_CHECK(ZTools::fromBase64String(ZTools::toBase64String(input)) == input);
    BC_FUZZ_CHECK(ZTools::fromBase32String(ZTools::toBase32String(input)) == input);
    BC_FUZZ_CHECK(ZTools::toBase32String(input).size() == ZTools::base32EncodedLength(int(size)));
    // An odd last byte still makes a character (5 bytes give 3), so only even sizes can match byte
    // for byte.
    if (size % 2 == 0)
        BC_FUZZ_CHECK(ZTools::toUtf16BigEndian(utf16) == input);
    BC_FUZZ_CHECK(ZTools::fromUtf16Base64(ZTools::toUtf16Base64(latin1)) == latin1);
    return 0;
}
