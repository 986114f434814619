/*
 * Joins the bass guitar's record and board into one finder.
 */
#include "QZMusic/notefinder/BassClefora.h"

#include "QZMusic/notefinder/BassBoard.h"
#include "QZMusicCore/instruments/Instrument.h"

namespace QZMusic {

BassClefora::BassClefora(QWidget* parent)
    : InstrumentClefora(Instrument::get(InstrumentId::BassGuitar), new BassBoard, parent)
{
}

BassBoard* BassClefora::fretboard() const
{
    // The cast is unchecked: it relies on the constructor passing a BassBoard.
    return static_cast<BassBoard*>(boardWidget());
}

} // namespace QZMusic
