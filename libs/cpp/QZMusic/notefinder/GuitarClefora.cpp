/*
 * Ties the shared board, finder and page to the guitar's record: the page's constructor makes the
 * finder, whose constructor makes the board.
 */
#include "QZMusic/notefinder/GuitarClefora.h"

#include "QZMusic/shops/GuitarShop.h"

#include <QPushButton>

namespace QZMusic {

GuitarBoard::GuitarBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::Guitar), parent)
{
    // The guitar board's own words, translated in its own context.
    findNoteButton()->setText(tr("Find Note"));
    trainingButton()->setText(tr("Training"));
}

GuitarClefora::GuitarClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::Guitar), new GuitarBoard, parent)
{
}

GuitarCleforaMainPage::GuitarCleforaMainPage(QWidget* parent)
    : CleforaMainPage(parent)
{
    setUpPage(Instrument::get(InstrumentId::Guitar), new GuitarClefora);
}

void GuitarCleforaMainPage::createShop()
{
    // A repeated call does nothing, because installShop returns once shop is set.
    installShop<GuitarShop>();
}

} // namespace QZMusic
