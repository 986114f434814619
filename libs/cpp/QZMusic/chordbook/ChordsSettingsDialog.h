#pragma once

#include "QZMusic/settings/ChordSettingsDialogBase.h"

// The chord book's settings: the volume chords play at, the hand diagrams
// are drawn for and what a dragged chord carries, each stored at once; the
// static getters (volume(), isLeftHand(), dragAndDropContent()) read the
// store at every call.
class ChordsSettingsDialog : public QZMusic::ChordSettingsDialogBase
{
    Q_OBJECT
public:
    explicit ChordsSettingsDialog(QWidget* parent = nullptr);

protected:
    void loadSettings() override;

private slots:
    void slotShowNoSoundSolution();
};
