#pragma once

#include "ZTools/ZString.h"

#include <cstddef>
#include <string>

namespace ZTools {

// ZString with constructors from numbers, single bytes and raw buffers.
class ZStringWrap : public ZString
{
public:
    ZStringWrap(const char* text);
    // Exactly `size` bytes of `bytes`, NUL bytes included.
    ZStringWrap(const char* bytes, int size);
    // A buffer of `size` zero bytes. Takes std::size_t so that it cannot be
    // mistaken for the decimal text of an int.
    explicit ZStringWrap(std::size_t size);

    // Decimal texts as printf writes them ("%d", "%ld", "%u", "%f").
    ZStringWrap(const int& value);
    ZStringWrap(const long& value);
    ZStringWrap(const unsigned int& value);
    ZStringWrap(const char& value);
    ZStringWrap(const float& value);
    ZStringWrap(const double& value);
    ZStringWrap(const long double& value);

    // Prints c_str() and a line end to standard output.
    virtual void show();

private:
    struct Text
    {
        std::string bytes;
    };
    explicit ZStringWrap(const Text& text);
};

} // namespace ZTools
