#include "QZMusic/shops/GuitarShop.h"

namespace QZMusic {

GuitarShop::GuitarShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(ShopInstrument::Guitar);
}

} // namespace QZMusic
