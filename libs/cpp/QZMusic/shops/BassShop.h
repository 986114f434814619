#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the bass.
class BassShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit BassShop(QObject* parent = nullptr);
};

} // namespace QZMusic
