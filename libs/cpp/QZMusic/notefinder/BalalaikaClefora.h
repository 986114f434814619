#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The three-string balalaika (E4 E4 A4), 19 frets.
// Board, finder and page are the instrument's record on the shared design.

namespace QZMusic {

class BalalaikaBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit BalalaikaBoard(QWidget* parent = nullptr);
};

class BalalaikaClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit BalalaikaClefora(QWidget* parent = nullptr);
};

class BalalaikaCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit BalalaikaCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
