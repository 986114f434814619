#pragma once

#include "QZMusic/notefinder/BoardBase.h"

namespace QZMusic {

// The four-string bass in standard tuning (E1 A1 D2 G2), 20 frets.
class BassBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit BassBoard(QWidget* parent = nullptr);
};

} // namespace QZMusic
