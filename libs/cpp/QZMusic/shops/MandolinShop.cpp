#include "QZMusic/shops/MandolinShop.h"

namespace QZMusic {

MandolinShop::MandolinShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(ShopInstrument::Mandolin);
}

} // namespace QZMusic
