/*
 * Turns numbers, single bytes and raw buffers into ZString content. Each numeric constructor
 * formats its value into a std::string, wraps it in Text and delegates to the private Text
 * constructor, which hands bytes and length to the base class.
 */
#include "ZTools/ZStringWrap.h"

#include <climits>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace ZTools {

namespace {

// Formats one number. The text is measured first: "%f" of a large double
// runs to hundreds of digits, more than any fixed scratch buffer holds.
template<typename Value>
std::string formatNumber(const char* format, Value value)
{
    // With a null buffer and size 0, snprintf writes nothing and returns the length without the
    // terminator.
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0)
        return {};
    // The extra byte takes the terminator snprintf insists on writing: 42 measures 2, is written
    // into 3 bytes, and pop_back leaves "42".
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, value);
    text.pop_back();
    return text;
}

// ZString counts its bytes in an int, so a larger size is refused before the conversion could
// change it.
int checkedSize(std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("ZStringWrap: size too large");
    return static_cast<int>(size);
}

} // namespace

ZStringWrap::ZStringWrap(const char* text)
    : ZString(text)
{
}

ZStringWrap::ZStringWrap(const char* bytes, int size)
    : ZString(bytes, size)
{
}

ZStringWrap::ZStringWrap(std::size_t size)
    : ZString(nullptr, checkedSize(size))
{
}

ZStringWrap::ZStringWrap(const Text& text)
    : ZString(text.bytes.data(), static_cast<int>(text.bytes.size()))
{
}

ZStringWrap::ZStringWrap(const int& value)
    : ZStringWrap(Text{formatNumber("%d", value)})
{
}

ZStringWrap::ZStringWrap(const long& value)
    : ZStringWrap(Text{formatNumber("%ld", value)})
{
}

ZStringWrap::ZStringWrap(const unsigned int& value)
    : ZStringWrap(Text{formatNumber("%u", value)})
{
}

ZStringWrap::ZStringWrap(const float& value)
    : ZStringWrap(Text{formatNumber("%f", static_cast<double>(value))})
{
}

ZStringWrap::ZStringWrap(const double& value)
    : ZStringWrap(Text{formatNumber("%f", value)})
{
}

ZStringWrap::ZStringWrap(const long double& value)
    : ZStringWrap(Text{formatNumber("%Lf", value)})
{
}

// Stores the byte itself, not its decimal text: 'A' gives "A", not "65".
ZStringWrap::ZStringWrap(const char& value)
    : ZString(&value, 1)
{
}

void ZStringWrap::show()
{
    std::cout << c_str() << std::endl;
}

} // namespace ZTools
