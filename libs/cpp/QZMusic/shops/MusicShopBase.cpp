#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

MusicShopBase::MusicShopBase(QObject* parent)
    : QObject(parent)
{
}

void MusicShopBase::chooseLinks(InstrumentId instrument)
{
    // The country alone decides, not the language of the locale.
    const ShopLinks links = ShopCatalogue::links(instrument, QLocale::system().country(), ShopAddresses::current());
    mustHave = links.mustHave;
    niceToHave = links.niceToHave;
    read = links.read;
    hear = links.hear;
    see = links.see;
    wikipedia = links.wikipedia;
}

} // namespace QZMusic
