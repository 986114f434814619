/*
 * Converts notes between MIDI numbers, hit names and image keys with string slicing and semitone
 * arithmetic. Octaves are numbered so that MIDI 60 is C4, and hitName and midiNote undo each other
 * for octaves 0 to 9. The parsing relies on one letter followed by one octave character.
 */
#include "QZMusic/notefinder/NoteNames.h"

namespace QZMusic {

namespace {

const char* const sharpNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Semitones above C for an uppercase letter; -1 marks everything else, which imageKey and midiNote
// test for.
int letterSemitone(QChar letter)
{
    switch (letter.unicode()) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// The octave character read as a decimal number; a non-digit counts as 0.
int octaveValue(const QString& octave)
{
    bool ok = false;
    const int value = octave.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString NoteNames::imageKey(const QString& note, int accidental)
{
    const QString letter = note.left(1);
    const QString octave = note.mid(1, 1);
    if (accidental == 0 || letterSemitone(letter.isEmpty() ? QChar() : letter.at(0)) < 0)
        return letter + octave;

    // The octave number changes between B and C, so only those two steps need a neighbouring
    // octave: "C4" with a flat becomes "B3".
    const QString up = QString::number(octaveValue(octave) + 1);
    const QString down = QString::number(octaveValue(octave) - 1);
    const char l = letter.at(0).toLatin1();
    if (accidental > 0) {
        switch (l) {
        case 'E': return "F" + octave;
        case 'B': return "C" + up;
        default: return letter + "d" + octave;
        }
    }
    switch (l) {
    case 'A': return "Gd" + octave;
    case 'B': return "Ad" + octave;
    case 'C': return "B" + down;
    case 'D': return "Cd" + octave;
    case 'E': return "Dd" + octave;
    case 'F': return "E" + octave;
    default: return "Fd" + octave; // G
    }
}

QString NoteNames::hitName(int midiNote)
{
    // The remainder of a negative number is negative or zero in C++, so it could index before the
    // table.
    if (midiNote < 0)
        return QString();
    // For 30 the remainder 6 picks "F#" and 30 / 12 - 1 gives octave 1; the sign then moves behind
    // the octave, "F1#".
    const QString name = QLatin1String(sharpNames[midiNote % 12]);
    const QString octave = QString::number(midiNote / 12 - 1);
    return name.left(1) + octave + name.mid(1);
}

int NoteNames::midiNote(const QString& hitName)
{
    if (hitName.size() < 2)
        return -1;
    const int semitone = letterSemitone(hitName.at(0));
    if (semitone < 0 || !hitName.at(1).isDigit())
        return -1;
    const bool sharp = hitName.size() > 2 && hitName.at(2) == '#';
    // "F1#" gives (1 + 1) * 12 + 5 + 1 = 30.
    return (hitName.at(1).digitValue() + 1) * 12 + semitone + (sharp ? 1 : 0);
}

QString NoteNames::hitNameToImageKey(const QString& hitName)
{
    int accidental = 0;
    const QString note = noteOfHitName(hitName, &accidental);
    return accidental > 0 ? note.left(1) + "d" + note.mid(1) : note;
}

QString NoteNames::noteOfHitName(const QString& hitName, int* accidental)
{
    // The accidental is optional, so null is accepted; the result is 1 or 0, as hit names write
    // black keys as sharps.
    if (accidental)
        *accidental = hitName.endsWith('#') ? 1 : 0;
    return hitName.left(2);
}

QString NoteNames::sampleFileName(const QString& instrument, const QString& imageKey)
{
    return instrument.toLower() + "_440_" + imageKey + ".mp3";
}

} // namespace QZMusic
