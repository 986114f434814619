#include "QZMusic/notefinder/BassBoard.h"

namespace QZMusic {

BassBoard::BassBoard(QWidget* parent)
    : BoardBase(Instrument::get(Instrument::Bass), parent)
{
}

} // namespace QZMusic
