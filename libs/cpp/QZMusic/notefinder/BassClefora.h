#pragma once

#include "QZMusic/notefinder/InstrumentClefora.h"

namespace QZMusic {

class BassBoard;

// The bass note finder: the bass's record and its fretboard.
class BassClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit BassClefora(QWidget* parent = nullptr);

    BassBoard* fretboard() const;
};

} // namespace QZMusic
