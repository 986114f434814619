#pragma once

#include <QString>

namespace QZMusic {

// The six links of an instrument shop, in menu order.
struct ShopLinks
{
    QString mustHave;
    QString niceToHave;
    QString read;
    QString hear;
    QString see;
    QString wikipedia;
};

} // namespace QZMusic
