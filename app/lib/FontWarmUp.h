#pragma once

#include <thread>

// Loads the desktop's font configuration (its XML files and the font
// caches, the largest single cost of the first text) on another core while
// the application object is built, instead of on the GUI thread at the
// first widget. The font library keeps one configuration per process, so
// Qt finds it loaded.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before the first
    // widget: a font asked for sooner would load a second copy itself.
    void wait();

private:
    std::thread m_thread;
};
