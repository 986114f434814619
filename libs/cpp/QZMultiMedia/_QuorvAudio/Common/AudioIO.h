#pragma once

#include "QZMultiMedia/_QuorvAudio/Common/Settings.h"

namespace QZMultiMedia {

// Base of every audio stream: carries the Settings that say how its
// samples are laid out. Used only as a base.
class AudioIO
{
public:
    AudioIO();
    AudioIO(const AudioIO& other) = default;
    AudioIO& operator=(const AudioIO& other) = default;
    virtual ~AudioIO();

    virtual Settings* settings();
    virtual Settings* setSettings(const Settings& settings);
    virtual void printInfo();
    virtual const char* name() const;

    const Settings& constSettings() const { return m_settings; }

private:
    Settings m_settings{48000, 2, Settings::MuLaw, 16};
};

} // namespace QZMultiMedia
