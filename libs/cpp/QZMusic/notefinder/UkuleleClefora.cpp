/*
 * Ties the ukulele's instrument record to the shared board, finder and page. The page's
 * constructor creates the finder, which creates its own board, and createShop installs the
 * ukulele's shop.
 */
#include "QZMusic/notefinder/UkuleleClefora.h"

#include "QZMusic/shops/UkuleleShop.h"

namespace QZMusic {

UkuleleBoard::UkuleleBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Ukulele), parent)
{
}

UkuleleClefora::UkuleleClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Ukulele), new UkuleleBoard, parent)
{
}

UkuleleCleforaMainPage::UkuleleCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::Ukulele), new UkuleleClefora);
}

void UkuleleCleforaMainPage::createShop()
{
    installShop<UkuleleShop>();
}

} // namespace QZMusic
