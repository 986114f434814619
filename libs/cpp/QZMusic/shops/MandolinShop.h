#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the mandolin.
class MandolinShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit MandolinShop(QObject* parent = nullptr);
};

} // namespace QZMusic
