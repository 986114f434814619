#include "QZMusic/notefinder/GuitarClefora.h"

#include "QZMusic/shops/GuitarShop.h"

#include <QPushButton>

namespace QZMusic {

GuitarBoard::GuitarBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Guitar), parent)
{
    // The guitar board's own words, translated in its own context.
    findNoteButton()->setText(tr("Find Note"));
    trainingButton()->setText(tr("Training"));
}

GuitarClefora::GuitarClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(Instrument::Guitar), new GuitarBoard, parent)
{
}

GuitarCleforaMainPage::GuitarCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(Instrument::Guitar), new GuitarClefora);
}

void GuitarCleforaMainPage::createShop()
{
    installShop<GuitarShop>();
}

} // namespace QZMusic
