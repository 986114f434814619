/*
 * Has the shared base look up the bass guitar's links on construction.
 */
#include "QZMusic/shops/BassShop.h"

namespace QZMusic {

BassShop::BassShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::BassGuitar);
}

} // namespace QZMusic
