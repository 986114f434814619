#include "QZMusic/shops/PianoShop.h"

namespace QZMusic {

PianoShop::PianoShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(ShopInstrument::Piano);
}

} // namespace QZMusic
