#pragma once

namespace ZTools {

// The block that all copies of one Handle share: how many handles point at
// it and the object they own.
template<typename T>
struct HandleBlock
{
    int count;
    T* object;
};

} // namespace ZTools
