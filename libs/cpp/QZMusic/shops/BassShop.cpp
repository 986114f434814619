#include "QZMusic/shops/BassShop.h"

namespace QZMusic {

BassShop::BassShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(ShopInstrument::Bass);
}

} // namespace QZMusic
