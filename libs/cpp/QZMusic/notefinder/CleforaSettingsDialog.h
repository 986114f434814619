#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QSlider;
class QTimer;
class QGroupBox;
class QLabel;

namespace QZWidgets {
class Label;
}

namespace QZMusic {

class FretboardRangeWidget;
class Instrument;
class StringsRangeWidget;

// The settings window of every note finder: clef (bass and guitar), sample
// volume with a picture of its level, and the range of positions the
// Training mode draws from. Every change is stored at once; clef and volume
// changes are announced so that the page applies them while it is open.
class CleforaSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // For the page's own instrument record.
    explicit CleforaSettingsDialog(const Instrument& instrument, QWidget* parent = nullptr);
    // For callers that have only a name: `instrumentName` in lower case,
    // "bass", "guitar", "ukulele" ... "piano"; any other name shows no
    // clefs and no training range.
    CleforaSettingsDialog(const QString& instrumentName, QWidget* parent = nullptr);

    // The stored settings, read anew at every call.
    static int volume();
    static bool isClef8();
    static bool isLeftHand();
    static int minGuitarRange();
    static int maxGuitarRange();
    static int minUkuleleRange();
    static int maxUkuleleRange();
    static int minBassRange();
    static int maxBassRange();
    static int minMandolinRange();
    static int maxMandolinRange();
    static int minViolinRange();
    static int maxViolinRange();
    static int minViolaRange();
    static int maxViolaRange();
    static int minBanjoRange();
    static int maxBanjoRange();
    static int minBalalaikaRange();
    static int maxBalalaikaRange();

    QString instrument() const { return instrumentName; }
    // 1 silent, 2 low, 3 middle, 4 high; -1 before the first picture.
    int currentVolumeImageState() const { return volumeImageState; }
    QSlider* volumeControl() const { return volumeSlider; }
    QZWidgets::Label* volumePicture() const { return volumeLabel; }
    QPushButton* octaveDownClefButton() const { return clef8Button; }
    QPushButton* plainClefButton() const { return clefButton; }
    QPushButton* leftHandedButton() const { return leftHandButton; }
    QPushButton* rightHandedButton() const { return rightHandButton; }
    QPushButton* closeDialogButton() const { return closeButton; }
    QPushButton* noSoundButton() const { return noSoundHelpButton; }
    QLabel* clefLabel() const { return clefRowLabel; }
    QGroupBox* trainingGroup() const { return trainingBox; }
    FretboardRangeWidget* fretRangePicker() const { return fretRangeWidget; }
    StringsRangeWidget* stringsPicker() const { return stringsRangeWidget; }

    // The level picture of a volume: 1 below 1, 2 up to 30, 3 up to 60, else 4.
    static int volumeLevel(int value);
    static QString volumeImage(int level);

signals:
    void volumeChanged();
    void handChanged();
    void clefChanged();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotSaveSettings();
    void slotLoadSettings();
    void slotLeftHandClicked(bool checked);
    void slotRightHandClicked(bool checked);
    void slotTreble8ClefClicked(bool checked);
    void slotTrebleClefClicked(bool checked);
    void slotSliderReleased();
    void slotSetVolumeLabel(int value);
    void slotGuitarRangeChanged(int min, int max);
    void slotUkuleleRangeChanged(int min, int max);
    void slotBassRangeChanged(int min, int max);
    void slotMandolinRangeChanged(int min, int max);
    void slotViolinRangeChanged(int min, int max);
    void slotViolaRangeChanged(int min, int max);
    void slotBanjoRangeChanged(int min, int max);
    void slotBalalaikaRangeChanged(int min, int max);
    void slotShowNoSoundSolution();
    void slotVolumeValueChanged(int value);

private:
    void storeHand();
    void storeClef();

    QSlider* volumeSlider = nullptr;
    QPushButton* leftHandButton = nullptr;
    QPushButton* rightHandButton = nullptr;
    QPushButton* clef8Button = nullptr;
    QPushButton* clefButton = nullptr;
    QZWidgets::Label* volumeLabel = nullptr;
    int volumeImageState = -1;
    FretboardRangeWidget* fretRangeWidget = nullptr;
    StringsRangeWidget* stringsRangeWidget = nullptr;
    QPushButton* closeButton = nullptr;
    QString instrumentName;
    // Null for a name no note finder instrument has.
    const Instrument* record = nullptr;

    QPushButton* noSoundHelpButton = nullptr;
    QLabel* clefRowLabel = nullptr;
    QGroupBox* trainingBox = nullptr;
    // Frets of the instrument's picker, 0 when it has no range.
    int fretCount = 0;
    // Keyboard and wheel steps are stored at once and announced once the
    // user pauses, so a run of steps plays one test note.
    QTimer* volumeAnnounceTimer = nullptr;
    bool loading = false;
};

} // namespace QZMusic
