#pragma once

#include <QWidget>

class QPushButton;

namespace QZMusic {
class BassClefora;
}

// The program's window: the bass note finder under a bar with the settings
// button. Clef and volume changes made in the settings reach the finder
// while the dialog is still open.
class TrainerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TrainerWindow(QWidget* parent = nullptr);

    QZMusic::BassClefora* finder() const { return m_finder; }
    QPushButton* settingsButton() const { return m_settingsButton; }

private slots:
    void slotShowSettings();
    void slotClefChanged();
    void slotVolumeChanged();

private:
    QZMusic::BassClefora* m_finder = nullptr;
    QPushButton* m_settingsButton = nullptr;
};
