#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the banjo.
class BanjoShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit BanjoShop(QObject* parent = nullptr);
};

} // namespace QZMusic
