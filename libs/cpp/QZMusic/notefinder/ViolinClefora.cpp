/*
 * Binds the violin's instrument record to the shared board, finder and page: the page's
 * constructor builds the finder, the finder's builds the board, and each looks up the same
 * InstrumentId::Violin record.
 */
#include "QZMusic/notefinder/ViolinClefora.h"

#include "QZMusic/shops/ViolinShop.h"

namespace QZMusic {

ViolinBoard::ViolinBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Violin), parent)
{
}

ViolinClefora::ViolinClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Violin), new ViolinBoard, parent)
{
}

ViolinCleforaMainPage::ViolinCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::Violin), new ViolinClefora);
}

void ViolinCleforaMainPage::createShop()
{
    installShop<ViolinShop>();
}

} // namespace QZMusic
