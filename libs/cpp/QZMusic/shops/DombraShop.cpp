/*
 * Has the shared base look up the dombra's links on construction.
 */
#include "QZMusic/shops/DombraShop.h"

namespace QZMusic {

DombraShop::DombraShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Dombra);
}

} // namespace QZMusic
