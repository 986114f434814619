#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the ukulele.
class UkuleleShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit UkuleleShop(QObject* parent = nullptr);
};

} // namespace QZMusic
