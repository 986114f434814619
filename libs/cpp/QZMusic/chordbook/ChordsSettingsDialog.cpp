/*
 * Builds the chord book's settings dialog on a shared base, laying out the widgets before loading
 * the settings.
 */
#include "QZMusic/chordbook/ChordsSettingsDialog.h"

#include "QZMusic/settings/SoundHelp.h"

ChordsSettingsDialog::ChordsSettingsDialog(QWidget* parent)
    : ChordSettingsDialogBase(QStringLiteral("ChordsSettingsDialog"), parent)
{
    layOut({});
    loadSettings();
}

void ChordsSettingsDialog::loadSettings()
{
    loadSharedSettings();
}

void ChordsSettingsDialog::slotShowNoSoundSolution()
{
    // Closes the settings before the help is shown.
    reject();
    QZMusic::showSoundHelp(
        this, {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("fr")}, false);
}
