#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The viola, a fifth below the violin (C3 G3 D4 A4); it shares the violin's shop.
// Board, finder and page are the instrument's record on the shared design.

namespace QZMusic {

class ViolaBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit ViolaBoard(QWidget* parent = nullptr);
};

class ViolaClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit ViolaClefora(QWidget* parent = nullptr);
};

class ViolaCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit ViolaCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
