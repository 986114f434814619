#pragma once

#include <array>
#include <cstddef>

// Scrambles a text literal while compiling, the same way StringScrambler
// does at run time (reverse, XOR with the key derived from the key source,
// Base64), so a build setting reaches the program only in scrambled form.
namespace QZWidgets {

namespace ScrambledLiteralDetail {

constexpr std::size_t base64Length(std::size_t bytes)
{
    return (bytes + 2) / 3 * 4;
}

constexpr char base64Digit(unsigned value)
{
    constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return digits[value & 0x3F];
}

} // namespace ScrambledLiteralDetail

// `keySource` must hold printable ASCII characters and `plain` ASCII only;
// anything else stops the compilation.
template<std::size_t SourceSize, std::size_t PlainSize>
constexpr std::array<char, ScrambledLiteralDetail::base64Length(PlainSize - 1) + 1>
scrambleLiteral(const char (&keySource)[SourceSize], const char (&plain)[PlainSize])
{
    constexpr std::size_t keyLength = SourceSize - 1;
    constexpr std::size_t length = PlainSize - 1;
    static_assert(keyLength > 0, "the key source must not be empty");

    std::array<unsigned char, keyLength> key{};
    for (std::size_t i = 0; i < keyLength; ++i) {
        const auto c = static_cast<unsigned char>(keySource[keyLength - 1 - i]);
        if (c < 0x20 || c > 0x7E)
            throw "the key source must be printable ASCII";
        key[i] = static_cast<unsigned char>(c + 1);
    }

    std::array<unsigned char, length + 1> bytes{};
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(plain[length - 1 - i]);
        if (c > 0x7F)
            throw "a scrambled literal must be ASCII";
        bytes[i] = static_cast<unsigned char>(c ^ key[i % keyLength]);
    }

    using ScrambledLiteralDetail::base64Digit;
    std::array<char, ScrambledLiteralDetail::base64Length(length) + 1> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i < length; i += 3) {
        const unsigned b0 = bytes[i];
        const unsigned b1 = i + 1 < length ? bytes[i + 1] : 0;
        const unsigned b2 = i + 2 < length ? bytes[i + 2] : 0;
        out[o++] = base64Digit(b0 >> 2);
        out[o++] = base64Digit((b0 << 4) | (b1 >> 4));
        out[o++] = i + 1 < length ? base64Digit((b1 << 2) | (b2 >> 6)) : '=';
        out[o++] = i + 2 < length ? base64Digit(b2) : '=';
    }
    out[o] = '\0';
    return out;
}

} // namespace QZWidgets
