#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the violin.
class ViolinShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit ViolinShop(QObject* parent = nullptr);
};

} // namespace QZMusic
