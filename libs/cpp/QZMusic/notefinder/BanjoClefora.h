#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The five-string banjo (G4 D3 G3 B3 D4), its short fifth string from the fifth fret.
// Board, finder and page are the instrument's record on the shared design.

namespace QZMusic {

class BanjoBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit BanjoBoard(QWidget* parent = nullptr);
};

class BanjoClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit BanjoClefora(QWidget* parent = nullptr);
};

class BanjoCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit BanjoCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
