#pragma once

#include "QZMusic/notefinder/BoardBase.h"
#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"

// The six-string guitar (E2 A2 D3 G3 B3 E4), 22 frets, with two staves to
// choose from: "Treble Clef", the grand staff, and "Vocal Tenor Clef", one
// treble staff an octave down. Board, finder and page are the guitar's
// record on the shared design; training asks all six strings.

namespace QZMusic {

class GuitarBoard : public BoardBase
{
    Q_OBJECT
public:
    explicit GuitarBoard(QWidget* parent = nullptr);
};

class GuitarClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit GuitarClefora(QWidget* parent = nullptr);
};

class GuitarCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit GuitarCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
