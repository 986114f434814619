#pragma once

#include "QZMusic/pages/BaseMainPage.h"

class QPushButton;

namespace QZMusic {

class CleforaBase;
class Instrument;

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
    // The page's instrument, as setUpPage was handed it; null before.
    const Instrument* instrument() const { return m_instrument; }
    // Its key ("bass"), the name the settings dialog is opened for; a page
    // set up for no instrument is taken for the piano's.
    QString instrumentName() const;
    // Every instrument page makes its shop and the menu entries, once.
    void createShop() override = 0;

signals:
    void clefChanged();

public slots:
    void slotClefChanged();

private slots:
    void slotShowSettings();
    void slotVolumeChanged();

protected:
    // An instrument's page: named after it ("UkuleleCleforaMainPage"), the
    // menu bar on top and the finder, which it takes, below.
    void setUpPage(const Instrument& instrument, CleforaBase* noteFinder);
    // Makes the instrument's shop and its menu entries, once: a second call
    // would add a second shop and a second set of entries.
    template<class Shop>
    void installShop()
    {
        if (shop)
            return;
        shop = new Shop(this);
        createShopMenu();
    }

    CleforaBase* finder = nullptr;
    QPushButton* settingsButton = nullptr;

private:
    const Instrument* m_instrument = nullptr;
};

} // namespace QZMusic
