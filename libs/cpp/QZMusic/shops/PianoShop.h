#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the piano.
class PianoShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit PianoShop(QObject* parent = nullptr);
};

} // namespace QZMusic
