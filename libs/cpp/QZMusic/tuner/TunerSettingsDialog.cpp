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

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_TunerSettingsDialog.cpp"
