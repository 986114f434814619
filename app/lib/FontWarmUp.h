#pragma once

#include <future>
#include <thread>

// Loads the fonts on another core while the GUI thread builds the window:
// first the desktop's font configuration (its XML files and the font
// caches), which needs no application object, then, once the application
// object exists, Qt's font database of every installed font. The font
// library keeps one configuration per process and Qt one database, so the
// GUI thread finds both loaded (or waits on Qt's lock for the database).
class FontWarmUp
{
public:
    FontWarmUp();
    // Waits for the thread.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before the first
    // widget: a font asked for sooner would load a second copy itself.
    void waitForConfiguration();
    // The application object exists: Qt's database may be loaded now. The
    // thread is then done only once finish() returned, which must be before
    // the application object goes.
    void applicationReady();
    void finish();

private:
    std::promise<void> m_configured;
    std::future<void> m_configuredFuture;
    std::promise<bool> m_application;
    std::thread m_thread;
    bool m_applicationAnswered = false;
};
