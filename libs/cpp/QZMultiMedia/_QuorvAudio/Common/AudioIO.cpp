/*
 * Hands out a pointer to the stream's own settings, so callers can change them in place;
 * setSettings() copies its argument into that same object.
 */
#include "QZMultiMedia/_QuorvAudio/Common/AudioIO.h"

#include "QZMultiMedia/Logging.h"

#include <QDebug>

namespace QZMultiMedia {

AudioIO::AudioIO() = default;

AudioIO::~AudioIO() = default;

Settings* AudioIO::settings()
{
    return &m_settings;
}

Settings* AudioIO::setSettings(const Settings& settings)
{
    m_settings = settings;
    return &m_settings;
}

void AudioIO::printInfo()
{
    // The qualified call bypasses the override, so a derived class that keeps this method still
    // logs "AudioIO".
    qCDebug(lcMedia).noquote() << AudioIO::name();
}

const char* AudioIO::name() const
{
    return "AudioIO";
}

} // namespace QZMultiMedia
