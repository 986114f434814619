/*
 * Sets up the trainer page around a bass finder and ties the bass shop to it.
 */
#include "QZMusic/notefinder/BassCleforaMainPage.h"

#include "QZMusic/notefinder/BassClefora.h"
#include "QZMusic/shops/BassShop.h"
#include "QZMusicCore/instruments/Instrument.h"

namespace QZMusic {

BassCleforaMainPage::BassCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::BassGuitar), new BassClefora);
}

BassClefora* BassCleforaMainPage::bassFinder() const
{
    // Unchecked cast: finder must stay the BassClefora given to setUpPage.
    return static_cast<BassClefora*>(finder);
}

void BassCleforaMainPage::createShop()
{
    installShop<BassShop>();
}

} // namespace QZMusic
