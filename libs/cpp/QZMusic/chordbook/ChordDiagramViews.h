#pragma once

#include "QZMusic/chordbook/ChordBaseView.h"

class QPainter;

namespace QZMusic {

// The chord as a fretboard diagram: strings across, frets down, dots,
// open circles and crosses; frets 1 to 6 ("bass2": 5 to 12). The piano shows
// its keyboard picture instead. Mirrored for the left hand.
class ChordStandardView : public ChordBaseView
{
    Q_OBJECT
public:
    using ChordBaseView::ChordBaseView;

    // The chord name begins with a flat root ("A b" ... "G b").
    bool hasFlatRoot() const;
    bool hasBSharpOrESharpRoot() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawChord(QPainter& painter);
    virtual void drawChordPicture(QPainter& painter);
};

// The chord as tablature: one line per string with the fret of each
// sounding string; the piano shows its keyboard picture instead.
class ChordTabView : public ChordBaseView
{
    Q_OBJECT
public:
    using ChordBaseView::ChordBaseView;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawChord(QPainter& painter);
    virtual void drawChordPicture(QPainter& painter);
};

// A photo of the fingering, chosen by its fret values (the piano's by its
// key pattern), on the panel background.
class ChordPhotoView : public ChordBaseView
{
    Q_OBJECT
public:
    using ChordBaseView::ChordBaseView;

    // The photo's file name for the shown chord and hand.
    QString photoName(bool leftHand) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace QZMusic
