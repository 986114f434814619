#pragma once

#include "QZMusic/pages/VolumeSettingsDialog.h"

// The volume of the tuners' reference tones ("KeyVolume", 60 when never
// stored), stored when the slider is let go.
class TunerSettingsDialog : public QZMusic::VolumeSettingsDialog
{
    Q_OBJECT
public:
    explicit TunerSettingsDialog(QWidget* parent = nullptr);

    static int volume();
};
