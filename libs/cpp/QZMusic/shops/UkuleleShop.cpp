/*
 * Has the shared base look up the ukulele's links on construction.
 */
#include "QZMusic/shops/UkuleleShop.h"

namespace QZMusic {

UkuleleShop::UkuleleShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Ukulele);
}

} // namespace QZMusic
