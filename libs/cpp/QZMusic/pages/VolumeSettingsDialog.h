#pragma once

#include <QDialog>

class QPushButton;
class QSlider;

namespace QZWidgets {
class Label;
class PromoMainPage;
} // namespace QZWidgets

namespace QZMusic {

// The small settings dialog of the tuners and the metronome: a volume
// icon and a slider from 0 to 100 stored under "KeyVolume". The two differ
// in their object name, the volume read when none was stored and when a
// drag is stored: on release, or at every move.
class VolumeSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    enum StoreWhen { OnRelease, OnEveryMove };

    // The band whose icon is shown (VolumeControl::level); -1 before the
    // first.
    int shownBand() const { return m_shownBand; }

    QSlider* slider() const { return m_slider; }
    QZWidgets::Label* volumeLabel() const { return m_volumeLabel; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void volumeChanged();

protected:
    VolumeSettingsDialog(const QString& objectName, int (*volume)(), StoreWhen storeWhen, QWidget* parent);
    void showEvent(QShowEvent* event) override;

protected slots:
    void slotSaveSettings();
    void slotLoadSettings();
    void slotSliderReleased();
    void slotSetVolumeLabel(int value);
    // Closes the dialog and shows the two "No Sound?" slides.
    void slotShowNoSoundSolution();

private:
    int (*m_volume)();
    QSlider* m_slider = nullptr;
    QZWidgets::Label* m_volumeLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    int m_shownBand = -1;
};

// The Settings button of a page with one of these dialogs: flat, 32 by 32,
// on the right of its page bar.
QPushButton* addPageSettingsButton(QZWidgets::PromoMainPage* page);

// The two "No Sound?" slides of the resources folder in `language`, run
// modally over `parent` under `title`.
void showNoSoundHelp(QWidget* parent, const QString& title, const QString& language);

} // namespace QZMusic
