#pragma once

#include <QString>
#include <QStringList>

namespace QZMusic {

// The chord book's own numbering of its 132 chords: root number * 11 +
// chord type number. Roots follow the flat spellings in alphabetical order
// (A, A b, B, B b, C, D, D b, E, E b, F, G, G b); each of the other root
// texts shares the number of its enharmonic flat or natural form. Chord
// types: major (empty text), "m", "aug", "dim", "6", "m6", "7", "maj7",
// "m7", "9", "sus4". The chord finder numbers its chords otherwise.
//
// Texts: a root text is a capital letter A to G, alone or followed by a
// blank and "b" or "#"; a chord name is a root text directly followed by a
// type text ("A bm7"); a chord text, as the progression bar and the
// favourites hold it, puts a line break between the two ("A b\nm7").
class ChordBookIndex
{
public:
    static constexpr int RootCount = 12;
    static constexpr int TypeCount = 11;
    static constexpr int ChordCount = RootCount * TypeCount;
    // What chordIndex() answers for a text that names no chord.
    static constexpr int UnknownChord = ChordCount - 1;

    // The 21 root texts: the naturals A to G, then the flats, then the sharps.
    static const QStringList& rootTexts();
    // The 11 type texts in type number order.
    static const QStringList& typeTexts();

    // -1 for a text that is not one of them (exact and case-sensitive).
    static int rootNumber(const QString& rootText);
    // The pitch class (0 C to 11 B) of a root number, -1 outside 0 to 11.
    static int rootPitchClass(int rootNumber);

    // The index of a chord name; UnknownChord for any other text.
    static int chordIndex(const QString& chordName);
    static bool isChordName(const QString& chordName);
    // The flat spelling of an index ("A bm7" for 19); empty outside 0 to 131.
    static QString chordName(int index);

    // Chord texts.
    static QString chordText(const QString& rootText, const QString& typeText);
    static QString nameOfText(const QString& chordText);
    // Moves the root of a chord text by 1 to 11 semitones. A root written
    // with "#" stays written with sharps, every other root comes out with
    // flats (C up 1 is "D b"); "E #", "B #", "C b" and "F b" move as F, C, B
    // and E. A text whose root is none of these keeps its text.
    static QString transposed(const QString& chordText, int semitones, bool up);
};

} // namespace QZMusic
