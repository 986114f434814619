/*
 * Has the shared base look up the cello's links on construction.
 */
#include "QZMusic/shops/CelloShop.h"

namespace QZMusic {

CelloShop::CelloShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Cello);
}

} // namespace QZMusic
