#include "QZMusic/notefinder/MandolinClefora.h"

#include "QZMusic/shops/MandolinShop.h"

namespace QZMusic {

MandolinBoard::MandolinBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Mandolin), parent)
{
}

MandolinClefora::MandolinClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(Instrument::Mandolin), new MandolinBoard, parent)
{
}

MandolinCleforaMainPage::MandolinCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(Instrument::Mandolin), new MandolinClefora);
}

void MandolinCleforaMainPage::createShop()
{
    installShop<MandolinShop>();
}

} // namespace QZMusic
