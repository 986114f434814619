/*
 * Ties the viola's instrument record to the shared board, finder and page, each created by the
 * next one up. For its shop the page installs ViolinShop, not a viola class.
 */
#include "QZMusic/notefinder/ViolaClefora.h"

#include "QZMusic/shops/ViolinShop.h"

namespace QZMusic {

ViolaBoard::ViolaBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Viola), parent)
{
}

ViolaClefora::ViolaClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Viola), new ViolaBoard, parent)
{
}

ViolaCleforaMainPage::ViolaCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::Viola), new ViolaClefora);
}

void ViolaCleforaMainPage::createShop()
{
    installShop<ViolinShop>();
}

} // namespace QZMusic
