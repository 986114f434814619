#include "QZMusic/metronome/MetronomeSettingsDialog.h"

#include "QZMusicCore/tuner/TunerInstrument.h"
#include "widgets/helpers/WidgetNaming.h"

#include <QPushButton>

namespace QZMusic {

MetronomeSettingsDialog::MetronomeSettingsDialog(QWidget* parent)
    : VolumeSettingsDialog(QStringLiteral("MetronomeSettingsDialog"), &MetronomeSettingsDialog::volume, OnEveryMove,
                           parent)
{
    QZWidgets::styleDialogButton(closeButton());
}

int MetronomeSettingsDialog::volume()
{
    return TunerSettings::metronomeVolume();
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_MetronomeSettingsDialog.cpp"
