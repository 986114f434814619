#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the balalaika.
class BalalaikaShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit BalalaikaShop(QObject* parent = nullptr);
};

} // namespace QZMusic
