/*
 * Ties the mandolin's instrument record to the shared board, finder and page. The page's
 * constructor creates the finder, which creates its own board, and createShop installs the
 * mandolin's shop.
 */
#include "QZMusic/notefinder/MandolinClefora.h"

#include "QZMusic/shops/MandolinShop.h"

namespace QZMusic {

MandolinBoard::MandolinBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Mandolin), parent)
{
}

MandolinClefora::MandolinClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Mandolin), new MandolinBoard, parent)
{
}

MandolinCleforaMainPage::MandolinCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::Mandolin), new MandolinClefora);
}

void MandolinCleforaMainPage::createShop()
{
    installShop<MandolinShop>();
}

} // namespace QZMusic
