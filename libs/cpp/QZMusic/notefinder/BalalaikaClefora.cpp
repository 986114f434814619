#include "QZMusic/notefinder/BalalaikaClefora.h"

#include "QZMusic/shops/BalalaikaShop.h"

namespace QZMusic {

BalalaikaBoard::BalalaikaBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Balalaika), parent)
{
}

BalalaikaClefora::BalalaikaClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(Instrument::Balalaika), new BalalaikaBoard, parent)
{
}

BalalaikaCleforaMainPage::BalalaikaCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(Instrument::Balalaika), new BalalaikaClefora);
}

void BalalaikaCleforaMainPage::createShop()
{
    installShop<BalalaikaShop>();
}

} // namespace QZMusic
