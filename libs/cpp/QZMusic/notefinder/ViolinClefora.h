#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The violin (G3 D4 A4 E5): a fingerboard without frets, seven semitones a string.
// Board, finder and page are the instrument's record on the shared design.

namespace QZMusic {

class ViolinBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit ViolinBoard(QWidget* parent = nullptr);
};

class ViolinClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit ViolinClefora(QWidget* parent = nullptr);
};

class ViolinCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit ViolinCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
