#pragma once

#include <QString>

#include <future>
#include <thread>

// Loads on another core, while the GUI thread builds the window, what the
// window's first widgets would otherwise load on it: first the desktop's
// font configuration (its XML files and the font caches), which needs no
// application object; then, once the application object exists, the reader
// of the window's pictures (Qt looks through its image plugins once per
// process and loads the one for the format) and Qt's font database of every
// installed font. Each is loaded once per process, so the GUI thread finds
// them ready (or waits on Qt's lock for the one still loading).
class StartupWarmUp
{
public:
    StartupWarmUp();
    // Waits for the thread.
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before the first
    // widget: a font asked for sooner would load a second copy itself.
    void waitForConfiguration();
    // The application object exists: the rest may be loaded now, the
    // reader of `picture` (a picture the window shows; none when empty)
    // first. The thread is then done only once finish() returned, which
    // must be before the application object goes.
    void applicationReady(const QString& picture = QString());
    void finish();

private:
    std::promise<void> m_configured;
    std::future<void> m_configuredFuture;
    std::promise<bool> m_application;
    QString m_picture; // set before m_application is answered
    std::thread m_thread;
    bool m_applicationAnswered = false;
};
