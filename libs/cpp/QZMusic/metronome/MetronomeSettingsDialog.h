#pragma once

#include "QZMusic/pages/VolumeSettingsDialog.h"

namespace QZMusic {

// The volume of the metronome's ticks ("KeyVolume", 40 when never
// stored), stored at every move of the slider.
class MetronomeSettingsDialog : public VolumeSettingsDialog
{
    Q_OBJECT
public:
    explicit MetronomeSettingsDialog(QWidget* parent = nullptr);

    static int volume();
};

} // namespace QZMusic
