#pragma once

#include "QZMusic/shops/MusicShopBase.h"

namespace QZMusic {

// The shop links of the dombra.
class DombraShop : public MusicShopBase
{
    Q_OBJECT
public:
    explicit DombraShop(QObject* parent = nullptr);
};

} // namespace QZMusic
