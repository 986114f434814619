/*
 * Puts the banjo's record on the shared design, each layer creating the one below: page, finder,
 * board.
 */
#include "QZMusic/notefinder/BanjoClefora.h"

#include "QZMusic/shops/BanjoShop.h"

namespace QZMusic {

BanjoBoard::BanjoBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Banjo), parent)
{
}

BanjoClefora::BanjoClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Banjo), new BanjoBoard, parent)
{
}

BanjoCleforaMainPage::BanjoCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    // setUpPage keeps the record's address, not a copy, so the record must outlive the page.
    setUpPage(Instrument::get(InstrumentId::Banjo), new BanjoClefora);
}

void BanjoCleforaMainPage::createShop()
{
    installShop<BanjoShop>();
}

} // namespace QZMusic
