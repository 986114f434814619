/*
 * Has the shared base look up the balalaika's links on construction.
 */
#include "QZMusic/shops/BalalaikaShop.h"

namespace QZMusic {

BalalaikaShop::BalalaikaShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Balalaika);
}

} // namespace QZMusic
