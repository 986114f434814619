/*
 * Builds the shared fretboard from the bass guitar's record alone.
 */
#include "QZMusic/notefinder/BassBoard.h"

namespace QZMusic {

BassBoard::BassBoard(QWidget* parent)
    : BoardBase(Instrument::get(InstrumentId::BassGuitar), parent)
{
}

} // namespace QZMusic
