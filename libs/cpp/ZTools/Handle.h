#pragma once

#include "ZTools/Error.h"
#include "ZTools/HandleBlock.h"

namespace ZTools {

// A reference-counted owning handle. Copies share one block; the object is
// deleted when the last handle lets go. Dereferencing an empty handle throws
// Error("Null handle"); a handle made from a null pointer is not empty and
// dereferences to null. The count is not atomic: one thread at a time.
template<typename T>
class Handle
{
public:
    Handle() = default;

    // Takes ownership of `object`.
    explicit Handle(T* object)
        : block(new HandleBlock<T>{1, object})
    {
    }

    Handle(const Handle& other)
        : block(other.block)
    {
        if (block)
            ++block->count;
    }

    Handle& operator=(const Handle& other)
    {
        if (this == &other)
            return *this;
        // Take the new block before letting go of the old one: the old
        // object may be what keeps `other` alive.
        HandleBlock<T>* old = block;
        block = other.block;
        if (block)
            ++block->count;
        release(old);
        return *this;
    }

    ~Handle() { release(block); }

    // Throws only Error.
    T* operator->()
    {
        if (!block)
            throw Error("Null handle");
        return block->object;
    }

    // Shallow const, like a pointer: a const handle still reaches a
    // mutable object.
    T* operator->() const
    {
        if (!block)
            throw Error("Null handle");
        return block->object;
    }

    bool isNull() const { return block == nullptr; }

    // Number of handles sharing the block; 0 for an empty handle.
    int count() const { return block ? block->count : 0; }

private:
    static void release(HandleBlock<T>* shared)
    {
        if (!shared || --shared->count > 0)
            return;
        delete shared->object;
        delete shared;
    }

    HandleBlock<T>* block = nullptr;
};

} // namespace ZTools
