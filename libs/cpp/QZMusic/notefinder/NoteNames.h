#pragma once

#include <QString>

namespace QZMusic {

// The forms a note travels in between the boards, the staff and the files:
//   note name + accidental code: "E1" with 1 sharp, 0 natural, -1 flat;
//   hit name: the note name with "#" for a sharp ("F1#"), black keys as sharps;
//   image key: resource and sample file form, a sharp written "d" ("Fd1").
class NoteNames
{
public:
    // Image key of a note name with its accidental: flats become the sharp
    // below, E sharp F, B sharp C of the next octave ("B3", 1 -> "C4";
    // "D1", -1 -> "Cd1"). Any accidental above 0 is a sharp, below 0 a flat.
    // A first character that is no note letter keeps letter and octave.
    static QString imageKey(const QString& note, int accidental);

    // Hit name of a MIDI note number (28 -> "E1", 30 -> "F1#").
    static QString hitName(int midiNote);
    // MIDI note number of a hit name or a natural note name, -1 if none.
    static int midiNote(const QString& hitName);
    // "F1#" -> "Fd1"; "E1" -> "E1".
    static QString hitNameToImageKey(const QString& hitName);
    // Splits a hit name into note name and accidental code ("F1#" -> "F1", 1).
    static QString noteOfHitName(const QString& hitName, int* accidental);

    // Sample file name of an image key: "bass" + "_440_" + key + ".mp3".
    static QString sampleFileName(const QString& instrument, const QString& imageKey);
};

} // namespace QZMusic
