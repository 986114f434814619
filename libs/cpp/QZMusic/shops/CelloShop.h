#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the cello.
class CelloShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit CelloShop(QObject* parent = nullptr);
};

} // namespace QZMusic
