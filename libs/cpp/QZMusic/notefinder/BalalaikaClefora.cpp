/*
 * Binds the balalaika's record to the shared board, finder and page: the page creates the finder,
 * which creates the board.
 */
#include "QZMusic/notefinder/BalalaikaClefora.h"

#include "QZMusic/shops/BalalaikaShop.h"

namespace QZMusic {

BalalaikaBoard::BalalaikaBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Balalaika), parent)
{
}

BalalaikaClefora::BalalaikaClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Balalaika), new BalalaikaBoard, parent)
{
}

BalalaikaCleforaMainPage::BalalaikaCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    // The finder starts without a parent; the layout set in setUpPage hands it to the page.
    setUpPage(Instrument::get(InstrumentId::Balalaika), new BalalaikaClefora);
}

void BalalaikaCleforaMainPage::createShop()
{
    installShop<BalalaikaShop>();
}

} // namespace QZMusic
