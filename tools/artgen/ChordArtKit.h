#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVector>

namespace QZMusic {
class ChordBookInstrument;
}

namespace Artgen {

// The chord pages' pictures, drawn from the chord book's and the chord
// finder's own tables in the finish of the bass board: rosewood necks with
// nickel frets and wound strings, ivory and ebony keys, the orange fingertip
// marks of the boards. Each painter is safe on any worker thread; the
// expensive parts (wood, backdrop) are painted once per instrument and
// shared.
namespace ChordArt {

// The fingertip colour of the boards' note marks.
QColor fingerColour();

// A close-up of the instrument's neck with the fingering: a fingertip on
// every fretted string (a bar across a barre), a ring left of the nut for
// an open string and a cross for one not played. String 0 is the bottom
// string, as in the chord book's diagram.
QImage neckPhoto(const QZMusic::ChordBookInstrument& instrument, const QVector<int>& values);

// One octave of keys from C.
class Keyboard
{
public:
    // `octaves` octaves from C in `area`.
    Keyboard(const QRectF& area, int octaves);

    int whiteCount() const { return m_octaves * 7; }
    // Key k counts semitones from the first C.
    bool isBlack(int key) const;
    QRectF keyRect(int key) const;
    // Where a mark on the key sits: low on a white key, near the front of a
    // black one.
    QPointF markPoint(int key) const;
    qreal markRadius(int key) const;

    // Ivory and ebony keys; `pressed` keys are lit with `tint` (keys of an
    // invalid tint are not lit).
    void paint(QPainter& painter, const QSet<int>& pressed = {}, const QColor& tint = QColor()) const;
    // One key alone, as an overlay: its lit face.
    void paintKeyFace(QPainter& painter, int key, const QColor& tint) const;

private:
    QRectF m_area;
    int m_octaves;
    qreal m_white;
};

// The chord book's keyboard pictures of one pitch-class pattern (12 chars,
// "0" sounding): the diagram with the notes named in the given accidental
// ("b" flats, "d" for a B # or E # root, "" sharps), the tablature's lit
// keys, and the photo of the hand on the keys ("_l": the left hand).
QImage keyboardDiagram(const QString& pattern, const QString& accidental);
QImage keyboardTab(const QString& pattern);
QImage keyboardPhoto(const QString& pattern, bool leftHand);

// The chord finder's piano: the keyboard from C4 for `keys` keys, and the
// overlay that marks one of them.
QImage finderKeyboard(int octaves);
QImage finderKeyMark(int octaves, int key);

// The chord finder's staff cards: treble (`treble`) or bass clef two
// octaves up, notes of step n at y(n), the shared geometry of the note
// pictures; a note picture: its head at step n, in the first column or
// beside it, with its sharp and ledger lines.
QImage staffCard(bool treble);
QImage staffNote(int step, bool secondColumn, bool sharp);
QSize staffSize();

// The piano widget's skin.
QImage pianoSkin();

} // namespace ChordArt
} // namespace Artgen
