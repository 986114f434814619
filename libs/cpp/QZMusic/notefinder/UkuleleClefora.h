#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The ukulele in re-entrant tuning (G4 C4 E4 A4), 15 frets.
// Board, finder and page are the instrument's record on the shared design.

namespace QZMusic {

class UkuleleBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit UkuleleBoard(QWidget* parent = nullptr);
};

class UkuleleClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit UkuleleClefora(QWidget* parent = nullptr);
};

class UkuleleCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit UkuleleCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
