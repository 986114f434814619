/*
 * Has the shared base look up the violin's links on construction.
 */
#include "QZMusic/shops/ViolinShop.h"

namespace QZMusic {

ViolinShop::ViolinShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Violin);
}

} // namespace QZMusic
