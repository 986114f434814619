#pragma once

#include "QZMusic/notefinder/CleforaMainPage.h"

namespace QZMusic {

class BassClefora;

// The bass note trainer's page: the menu bar on top, the bass note finder
// below; createShop() adds the bass shop's entries to the More menu.
class BassCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit BassCleforaMainPage(QWidget* parent = nullptr);

    BassClefora* bassFinder() const;

    // Makes the bass shop and its menu entries, once.
    void createShop() override;
};

} // namespace QZMusic
