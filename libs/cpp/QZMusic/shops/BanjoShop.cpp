/*
 * Has the shared base look up the banjo's links on construction.
 */
#include "QZMusic/shops/BanjoShop.h"

namespace QZMusic {

BanjoShop::BanjoShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Banjo);
}

} // namespace QZMusic
