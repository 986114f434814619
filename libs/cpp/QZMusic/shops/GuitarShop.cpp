/*
 * Has the shared base look up the guitar's links on construction.
 */
#include "QZMusic/shops/GuitarShop.h"

namespace QZMusic {

GuitarShop::GuitarShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Guitar);
}

} // namespace QZMusic
