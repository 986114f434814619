#pragma once

#include <functional>

namespace QZMultiMedia {

// Whether the machine has a sound output device. Pages that make sounds ask
// it before each one, to tell the user once instead of staying silent
// without a word. The platform is asked once per process: asking again
// would go through the whole device list at every tick. A device lost while
// the program runs (the sound server went away under the open stream)
// answers no from then on.
class SoundOutput
{
public:
    // The first answer of the probe, kept; a missing device is logged once.
    static bool isAvailable();

    // The question asked of the platform; tests force an answer through it.
    using Probe = std::function<bool()>;
    // Installs a probe (an empty one brings the platform's back), forgets
    // the kept answer and returns the probe it replaces.
    static Probe setProbe(Probe probe);
};

} // namespace QZMultiMedia
