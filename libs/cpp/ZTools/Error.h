#pragma once

#include "ZTools/ZString.h"

namespace ZTools {

// The tools library's exception, thrown by value (for example by an empty
// Handle when it is dereferenced).
class Error
{
public:
    explicit Error(const char* message);

    ZString message() const;

private:
    ZString text;
};

} // namespace ZTools
