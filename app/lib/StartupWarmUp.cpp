#include "StartupWarmUp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>

#include <fontconfig/fontconfig.h>
#include <system_error>

StartupWarmUp::StartupWarmUp()
    : m_configuredFuture(m_configured.get_future())
{
    try {
        m_thread = std::thread([this, application = m_application.get_future()]() mutable {
            FcInit();
            m_configured.set_value();
            if (!application.get())
                return;
            // Reading the header loads the format's plugin.
            if (!m_picture.isEmpty())
                QImageReader(m_picture).size();
            // Under Qt's font lock: the database with every font.
            QFontDatabase database;
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first widget loads the fonts as usual.
        m_configured.set_value();
    }
}

StartupWarmUp::~StartupWarmUp()
{
    finish();
}

void StartupWarmUp::waitForConfiguration()
{
    if (m_configuredFuture.valid())
        m_configuredFuture.wait();
}

void StartupWarmUp::applicationReady(const QString& picture)
{
    if (m_applicationAnswered)
        return;
    m_applicationAnswered = true;
    m_picture = picture;
    m_application.set_value(QGuiApplication::instance() != nullptr);
}

void StartupWarmUp::finish()
{
    if (!m_applicationAnswered) {
        // Without an application object the thread stops after the
        // configuration.
        m_applicationAnswered = true;
        m_application.set_value(false);
    }
    if (m_thread.joinable())
        m_thread.join();
}
