/*
 * Has the shared base look up the piano's links on construction.
 */
#include "QZMusic/shops/PianoShop.h"

namespace QZMusic {

PianoShop::PianoShop(QObject* parent)
    : MusicShopBase(parent)
{
    chooseLinks(InstrumentId::Piano);
}

} // namespace QZMusic
