#pragma once

#include <QDialog>
#include <QMap>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace QZWidgets {
class Label;
}

namespace QZMusic {

class HandChoice;
class VolumeControl;

// The chord finder's settings: the tuning of each string instrument (the
// page's own row only), the volume, the hand the diagrams are drawn for
// and what a dragged chord carries. Every change is stored at once and,
// but the drag content, announced; the static getters read the store at
// every call.
class ChordsHarmodexSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // `instrument`: "guitar", "ukulele", "mandolin", "bass", "balalaika",
    // "banjo" or "piano".
    explicit ChordsHarmodexSettingsDialog(const QString& instrument, QWidget* parent = nullptr);
    ~ChordsHarmodexSettingsDialog() override;

    // "KeyDragAndDropContent": 0 a picture (also for any stored value but 0
    // and 1), 1 a MIDI file.
    static int dragAndDropContent();
    // "Key<Instrument>Tuning", by default the adviser's default tuning.
    static QString guitarTuning();
    static QString ukuleleTuning();
    static QString mandolinTuning();
    static QString banjoTuning();
    static QString bassTuning();
    static QString balalaikaTuning();
    // "KeyVolume", default 60.
    static int volume();
    // "KeyLeftHand", default false.
    static bool isLeftHand();

    QString instrument() const { return m_instrument; }
    // The tuning row of an instrument ("guitar" ...); null for others.
    QGroupBox* tuningGroup(const QString& instrument) const;
    QComboBox* tuningCombo(const QString& instrument) const;
    QLabel* tuningLabel(const QString& instrument) const;
    QPushButton* tuningSoundButton(const QString& instrument) const;
    QSlider* volumeSlider() const;
    QZWidgets::Label* volumeLabel() const;
    int shownVolumeLevel() const;
    QPushButton* leftHandButton() const;
    QPushButton* rightHandButton() const;
    QComboBox* dragContentBox() const { return dropCombo; }
    QPushButton* closeButton() const { return closeDialogButton; }

signals:
    void guitarTuningChanged(const QString& name);
    void ukuleleTuningChanged(const QString& name);
    void mandolinTuningChanged(const QString& name);
    void banjoTuningChanged(const QString& name);
    void bassTuningChanged(const QString& name);
    void balalaikaTuningChanged(const QString& name);
    void volumeChanged();
    void handChanged();
    void notesSystemChanged();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotSaveSettings();
    void slotLoadSettings();
    void slotHandClicked(bool left);
    void slotSetNotesSystem(int index);
    void slotSetTuning(const QString& instrument, const QString& name);
    void slotShowNoSoundSolution();
    void slotDragAndDropContentChanged(int index);

private:
    struct TuningRow
    {
        QGroupBox* group = nullptr;
        QComboBox* combo = nullptr;
        QLabel* label = nullptr;
        QPushButton* sound = nullptr;
    };
    // The instrument among the six that `m_instrument` names, or empty.
    QString ownInstrument() const;
    void updateTuningLabel(const QString& name);

    QString m_instrument;
    QMap<QString, TuningRow> rows;
    VolumeControl* volume_ = nullptr;
    HandChoice* hand = nullptr;
    QComboBox* dropCombo = nullptr;
    QComboBox* notesSystemCombo = nullptr;
    QPushButton* closeDialogButton = nullptr;
    bool loading = false;
};

} // namespace QZMusic
