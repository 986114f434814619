/*
 * Has the shared base look up the mandolin's links on construction.
 */
#include "QZMusic/shops/MandolinShop.h"

namespace QZMusic {

MandolinShop::MandolinShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Mandolin);
}

} // namespace QZMusic
