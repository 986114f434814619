#include "QZMusic/notefinder/ViolaClefora.h"

#include "QZMusic/shops/ViolinShop.h"

namespace QZMusic {

ViolaBoard::ViolaBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Viola), parent)
{
}

ViolaClefora::ViolaClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(Instrument::Viola), new ViolaBoard, parent)
{
}

ViolaCleforaMainPage::ViolaCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(Instrument::Viola), new ViolaClefora);
}

void ViolaCleforaMainPage::createShop()
{
    installShop<ViolinShop>();
}

} // namespace QZMusic
