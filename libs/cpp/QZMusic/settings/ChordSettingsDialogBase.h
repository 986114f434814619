#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QSlider;

namespace QZWidgets {
class Label;
}

namespace QZMusic {

class HandChoice;
class VolumeControl;

// What the chord book's and the chord finder's settings dialogs share: the
// volume the chords play at ("KeyVolume", default 60: the note trainer's
// pages default to 40), the hand the diagrams are drawn for ("KeyLeftHand")
// and what a dragged chord carries ("KeyDragAndDropContent"), each stored
// the moment its control is used, and the dialog's frame around them.
class ChordSettingsDialogBase : public QDialog
{
    Q_OBJECT
public:
    // The stored settings, read anew at every call.
    static int volume();
    static bool isLeftHand();
    // 0 a picture (also for any stored value but 0 and 1), 1 a MIDI file.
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
    ChordSettingsDialogBase(const QString& objectName, QWidget* parent);

    // Title, hand row, volume row, then `middle`, the drag row and Close.
    void layOut(const QList<QWidget*>& middle);
    // Shows the stored volume, hand and drag content, storing nothing.
    void loadSharedSettings();
    void showEvent(QShowEvent* event) override;
    // Shows every stored setting; showEvent runs it.
    virtual void loadSettings() = 0;

    HandChoice* hand = nullptr;

private slots:
    void slotHandClicked(bool left);
    void slotDragAndDropContentChanged(int index);

private:
    VolumeControl* volume_ = nullptr;
    QComboBox* dragBox = nullptr;
    QPushButton* closeDialogButton = nullptr;
    QPushButton* cancelDialogButton = nullptr;
    bool loading = false;
};

} // namespace QZMusic
