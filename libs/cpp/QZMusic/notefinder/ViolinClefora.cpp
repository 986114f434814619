#include "QZMusic/notefinder/ViolinClefora.h"

#include "QZMusic/shops/ViolinShop.h"

namespace QZMusic {

ViolinBoard::ViolinBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Violin), parent)
{
}

ViolinClefora::ViolinClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(Instrument::Violin), new ViolinBoard, parent)
{
}

ViolinCleforaMainPage::ViolinCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(Instrument::Violin), new ViolinClefora);
}

void ViolinCleforaMainPage::createShop()
{
    installShop<ViolinShop>();
}

} // namespace QZMusic
