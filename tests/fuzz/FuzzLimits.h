#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Inputs at the limits of a target's readers, too large to keep in the
// corpus: the replay makes each, runs the target on it once and prints the
// memory the run took, which must stay within what every reader keeps to:
// 64 MB for an input of up to 4 MiB, eight times the input beyond.
namespace BcFuzz {

struct LimitInput
{
    // What it stands for, as the line printed names it.
    std::string name;
    // `unit` repeated as often as it fits into `size` bytes between `head`
    // and `tail`; a "{n}" in it counts the repetitions (in hexadecimal), for
    // names that must differ.
    std::string head;
    std::string unit;
    std::string tail;
    std::size_t size;
};

// The most a run of a target on `size` bytes may take, in bytes.
inline std::size_t mostMemoryFor(std::size_t size)
{
    const std::size_t small = 64u << 20;
    return size <= (4u << 20) || 8 * size < small ? small : 8 * size;
}

} // namespace BcFuzz

// Defined by a target whose readers take large inputs; the replay runs
// them after the corpus.
__attribute__((weak)) std::vector<BcFuzz::LimitInput> bcFuzzLimitInputs();
