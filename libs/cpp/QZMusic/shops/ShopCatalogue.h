#pragma once

#include "QZMusic/shops/ShopAddresses.h"
#include "QZMusic/shops/ShopLinks.h"

#include <QLocale>

namespace QZMusic {

enum class ShopInstrument { Ukulele, Guitar, Banjo, Bass, Balalaika, Piano, Mandolin, Violin, Dombra, Cello };

// The link data of every instrument shop: the store category of each
// entry per storefront and the article of each encyclopedia edition, and
// the choice of a storefront and an edition by country.
class ShopCatalogue
{
public:
    // Default store and English article; France: the French store and
    // article; Switzerland, Germany, Austria: the German ones; the United
    // Kingdom and Canada: their stores with the English article.
    static ShopLinks links(ShopInstrument instrument, QLocale::Country country, const ShopAddresses& addresses);

    static Storefront storefrontFor(QLocale::Country country);
};

} // namespace QZMusic
