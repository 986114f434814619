#pragma once

#include "QZMusic/shops/ShopAddresses.h"
#include "QZMusic/shops/ShopLinks.h"
#include "QZMusicCore/instruments/InstrumentKind.h"

#include <QLocale>

namespace QZMusic {

// The link data of every instrument shop: the store category of each
// entry per storefront and the article of each encyclopedia edition, and
// the choice of a storefront and an edition by country. The shops' facet
// of an InstrumentId: ukulele, guitar, banjo, bass, balalaika, piano,
// mandolin, violin, dombra and cello have entries.
class ShopCatalogue
{
public:
    // Default store and English article; France: the French store and
    // article; Switzerland, Germany, Austria: the German ones; the United
    // Kingdom and Canada: their stores with the English article. No links
    // for an instrument without entries.
    static ShopLinks links(InstrumentId instrument, QLocale::Country country, const ShopAddresses& addresses);

    static Storefront storefrontFor(QLocale::Country country);
};

} // namespace QZMusic
