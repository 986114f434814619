#include "QZMusic/tuner/TunerSettingsDialog.h"

#include "QZMusicCore/tuner/TunerInstrument.h"

TunerSettingsDialog::TunerSettingsDialog(QWidget* parent)
    : VolumeSettingsDialog(QStringLiteral("TunerSettingsDialog"), &TunerSettingsDialog::volume, OnRelease, parent)
{
}

int TunerSettingsDialog::volume()
{
    return QZMusic::TunerSettings::tunerVolume();
}
