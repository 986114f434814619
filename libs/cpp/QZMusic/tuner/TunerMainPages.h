#pragma once

#include "QZMusic/pages/BaseMainPage.h"
#include "QZMusicCore/instruments/InstrumentKind.h"

class QPushButton;

namespace QZMusic {

class TunersMainPage;

// A whole tuner screen for one instrument: the page bar with a Settings
// button for the tones' volume over the instrument's tuner. Each subclass
// names its instrument and, where it has one, creates its shop.
class BaseTunerMainPage : public BaseMainPage
{
    Q_OBJECT
public:
    explicit BaseTunerMainPage(QWidget* parent = nullptr);

    TunersMainPage* tuners() const { return tunersMainPage; }
    QPushButton* settingsButton() const { return settingsButtonWidget; }

protected:
    // The instrument's tuner under the page bar.
    void buildTuners(InstrumentId instrument);
    // Creates the shop once, with the page as parent, and its menu entries.
    template<typename Shop>
    void addShop()
    {
        if (shop)
            return;
        shop = new Shop(this);
        createShopMenu();
    }

    TunersMainPage* tunersMainPage = nullptr;

private slots:
    void slotShowSettings();
    void slotVolumeChanged();

private:
    QPushButton* settingsButtonWidget = nullptr;
};

class ViolinTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit ViolinTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class ViolaTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit ViolaTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class CelloTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit CelloTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class DoubleBassTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit DoubleBassTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class GuitarTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit GuitarTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class BassTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit BassTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class UkuleleTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit UkuleleTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class BanjoTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit BanjoTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class BalalaikaTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit BalalaikaTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class MandolinTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit MandolinTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

class DombraTonnixMainPage : public BaseTunerMainPage
{
    Q_OBJECT
public:
    explicit DombraTonnixMainPage(QWidget* parent = nullptr);
    void createShop() override;
};

// All eleven tuners with the instrument chooser, whose one control bar sets
// the repeat mode and the concert pitch of every page.
class SonaryxMainPage : public BaseMainPage
{
    Q_OBJECT
public:
    explicit SonaryxMainPage(QWidget* parent = nullptr);
    void createShop() override;

    TunersMainPage* tuners() const { return tunersMainPage; }
    QPushButton* settingsButton() const { return settingsButtonWidget; }

private slots:
    void slotShowSettings();
    void slotVolumeChanged();

private:
    TunersMainPage* tunersMainPage = nullptr;
    QPushButton* settingsButtonWidget = nullptr;
};

// Plays the shown tuner's volume-test note, if it has one.
void playVolumeNote(TunersMainPage* tuners);

} // namespace QZMusic
