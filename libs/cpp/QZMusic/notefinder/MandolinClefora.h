#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The mandolin (G3 D4 A4 E5), paired strings, 17 frets.
// Board, finder and page are the instrument's record on the shared design.

namespace QZMusic {

class MandolinBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit MandolinBoard(QWidget* parent = nullptr);
};

class MandolinClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit MandolinClefora(QWidget* parent = nullptr);
};

class MandolinCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit MandolinCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
