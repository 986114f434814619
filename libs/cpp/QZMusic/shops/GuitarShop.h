#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the guitar.
class GuitarShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit GuitarShop(QObject* parent = nullptr);
};

} // namespace QZMusic
