#pragma once

#include "QZMusic/pages/BaseMainPage.h"

class QPushButton;

namespace QZMusic {

class CleforaBase;

// The window content of a note trainer: the menu bar with a settings
// button, the instrument's note finder below it. Clef and volume changes
// made in the settings dialog reach the finder while it is open.
class CleforaMainPage : public BaseMainPage
{
    Q_OBJECT
public:
    explicit CleforaMainPage(QWidget* parent = nullptr);

    CleforaBase* noteFinder() const { return finder; }
    QPushButton* settingsButtonWidget() const { return settingsButton; }
    // The instrument the settings dialog is opened for, by the page's class.
    QString instrumentName() const;

signals:
    void clefChanged();

public slots:
    void slotClefChanged();

private slots:
    void slotShowSettings();
    void slotVolumeChanged();

protected:
    CleforaBase* finder = nullptr;
    QPushButton* settingsButton = nullptr;
};

} // namespace QZMusic
