#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSlider;

namespace QZWidgets {
class Label;
}

namespace QZMusic {
class HandChoice;
class VolumeControl;
} // namespace QZMusic

// The chord book's settings: the volume chords play at, the hand diagrams
// are drawn for and what a dragged chord carries. Every control stores its
// setting at once; the static getters read the store at every call.
class ChordsSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ChordsSettingsDialog(QWidget* parent = nullptr);
    ~ChordsSettingsDialog() override;

    // "KeyVolume", default 60 (the note trainer's pages default to 40).
    static int volume();
    // "KeyLeftHand", default false.
    static bool isLeftHand();
    // "KeyDragAndDropContent": 0 a picture (also for any stored value but
    // 0 and 1), 1 a MIDI file.
    static int dragAndDropContent();

    QSlider* volumeSlider() const;
    QZWidgets::Label* volumeLabel() const;
    int shownVolumeLevel() const;
    QPushButton* leftHandButton() const;
    QPushButton* rightHandButton() const;
    QComboBox* dragContentBox() const { return dragBox; }
    QPushButton* closeButton() const { return closeDialogButton; }

signals:
    void volumeChanged();
    void handChanged();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotSaveSettings();
    void slotLoadSettings();
    void slotHandClicked(bool left);
    void slotShowNoSoundSolution();
    void slotDragAndDropContentChanged(int index);

private:
    QZMusic::VolumeControl* volume_ = nullptr;
    QZMusic::HandChoice* hand = nullptr;
    QComboBox* dragBox = nullptr;
    QPushButton* closeDialogButton = nullptr;
    bool loading = false;
};
