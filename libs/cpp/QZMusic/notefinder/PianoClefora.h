#pragma once

#include "QZMusic/notefinder/CleforaMainPage.h"
#include "QZMusic/notefinder/InstrumentClefora.h"
#include "QZMusic/notefinder/PictureBoard.h"

// The piano: an 88-key keyboard from A0 to C8 under the full grand staff.
// Find Note only: the keyboard has no mode buttons and draws no training
// positions, and the staff keeps its geometry whatever the stored clef.

namespace QZMusic {

class KeyboardTable;

// The keyboard: a click on a key names, shows and plays its note; a note
// from the staff lights its key (a flat lights the key below). Keys are hit
// by x intervals within two bands of the 800 x 194 reference board, from the
// unrounded reference point. A key whose sample is missing plays nothing.
class PianoBoard : public PictureBoard
{
    Q_OBJECT
public:
    explicit PianoBoard(QWidget* parent = nullptr);

    QString noteAt(int x, int y) const override;
    const KeyboardTable& table() const;
    // The key shown, 0 for none.
    int currentKey() const { return currentNoteKey().toInt(); }

protected:
    // The key is accidental + the natural's key: ("C4", -1) is 39, B3. Below
    // A0 it is key 1; above C8 the number is kept and no key lights.
    QString noteKey(const Note& note) const override;
};

class PianoClefora : public InstrumentClefora
{
    Q_OBJECT
public:
    explicit PianoClefora(QWidget* parent = nullptr);
};

class PianoCleforaMainPage : public CleforaMainPage
{
    Q_OBJECT
public:
    explicit PianoCleforaMainPage(QWidget* parent = nullptr);

    void createShop() override;
};

} // namespace QZMusic
