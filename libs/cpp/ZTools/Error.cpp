/*
 * An exception's message, stored on construction and returned by value.
 */
#include "ZTools/Error.h"

namespace ZTools {

Error::Error(const char* message)
    : text(message)
{
}

ZString Error::message() const
{
    return text;
}

} // namespace ZTools
