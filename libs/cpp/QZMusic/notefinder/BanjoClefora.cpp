#include "QZMusic/notefinder/BanjoClefora.h"

#include "QZMusic/shops/BanjoShop.h"

namespace QZMusic {

BanjoBoard::BanjoBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Banjo), parent)
{
}

BanjoClefora::BanjoClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(Instrument::Banjo), new BanjoBoard, parent)
{
}

BanjoCleforaMainPage::BanjoCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(Instrument::Banjo), new BanjoClefora);
}

void BanjoCleforaMainPage::createShop()
{
    installShop<BanjoShop>();
}

} // namespace QZMusic
