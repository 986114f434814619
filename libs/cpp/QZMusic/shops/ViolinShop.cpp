#include "QZMusic/shops/ViolinShop.h"

namespace QZMusic {

ViolinShop::ViolinShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(ShopInstrument::Violin);
}

} // namespace QZMusic
