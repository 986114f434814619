/*
 * Parses, converts and compares notes. Each parser removes the accidental mark of its own text
 * form and passes the rest to fromName(); the hit, image and MIDI names go out through
 * sharpSpelling(), which takes the note to its MIDI number and back. An invalid note has letter 0
 * and comes out as empty text, -1 or INT_MIN, never as a real note.
 */
#include "QZMusicCore/notes/Note.h"

#include <climits>

namespace QZMusic {

namespace {

const char Letters[] = "CDEFGAB";
const int LetterSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
const char* const SharpNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

int indexOfLetter(QChar letter)
{
    // Stops before the array's closing zero, so the letter 0 of an invalid note is not found and
    // gives -1.
    for (int i = 0; i < 7; ++i) {
        if (letter == QLatin1Char(Letters[i]))
            return i;
    }
    return -1;
}

// A whole decimal number, optionally negative; false for anything else.
bool parseOctave(const QString& text, int* octave)
{
    if (text.isEmpty())
        return false;
    // Checked by hand because toInt() alone would also accept a leading plus sign. A number too
    // large for an int still fails below.
    for (int i = 0; i < text.size(); ++i) {
        if (!text.at(i).isDigit() && !(i == 0 && text.at(i) == QLatin1Char('-') && text.size() > 1))
            return false;
    }
    bool ok = false;
    *octave = text.toInt(&ok);
    return ok;
}

} // namespace

Note::Note(QChar letter, int accidental, int octave)
{
    if (indexOfLetter(letter) < 0)
        return;
    m_letter = char(letter.toLatin1());
    m_accidental = accidental > 0 ? 1 : (accidental < 0 ? -1 : 0);
    m_octave = octave;
}

Note Note::fromName(const QString& name, int accidental)
{
    int octave = 0;
    if (name.isEmpty() || !parseOctave(name.mid(1), &octave))
        return Note();
    return Note(name.at(0), accidental, octave);
}

Note Note::fromHitName(const QString& hitName)
{
    if (hitName.endsWith(QLatin1Char('#')))
        return fromName(hitName.chopped(1), 1);
    return fromName(hitName, 0);
}

Note Note::fromImageKey(const QString& key)
{
    // "Fd1" becomes "F1" with a sharp. The size test leaves "E1" to the natural case.
    if (key.size() > 2 && key.at(1) == QLatin1Char('d'))
        return fromName(key.left(1) + key.mid(2), 1);
    return fromName(key, 0);
}

Note Note::fromMidiName(const QString& midiName)
{
    if (midiName.size() > 2 && midiName.at(1) == QLatin1Char('#'))
        return fromName(midiName.left(1) + midiName.mid(2), 1);
    if (midiName.size() > 2 && midiName.at(1) == QLatin1Char('b'))
        return fromName(midiName.left(1) + midiName.mid(2), -1);
    return fromName(midiName, 0);
}

Note Note::fromMidi(int midi)
{
    // Without this check a negative remainder would index before the start of SharpNames.
    if (midi < 0)
        return Note();
    const QString name = QLatin1String(SharpNames[midi % 12]);
    // MIDI 61 gives 61 % 12 = 1, "C#", and octave 61 / 12 - 1 = 4.
    return Note(name.at(0), name.size() > 1 ? 1 : 0, midi / 12 - 1);
}

Note Note::fromStaffStep(int step, int octaveShift, int accidental)
{
    // Step 30 with no shift gives d = 28, letter 28 % 7 = 0 and octave 28 / 7 = 4, which is C4.
    // staffStep() is the inverse.
    const int d = 58 - octaveShift - step;
    if (d < 0)
        return Note();
    return Note(QLatin1Char(Letters[d % 7]), accidental, d / 7);
}

QString Note::name() const
{
    return isValid() ? QString(QLatin1Char(m_letter)) + QString::number(m_octave) : QString();
}

int Note::midi() const
{
    if (!isValid())
        return -1;
    // B sharp 4 gives 5 * 12 + 11 + 1 = 72, the number of C5, so sharpSpelling() moves it to the
    // next octave.
    return (m_octave + 1) * 12 + LetterSemitones[letterIndex()] + m_accidental;
}

int Note::pitchClass() const
{
    // Adding 12 keeps C flat from going negative: (0 - 1 + 12) % 12 = 11.
    return isValid() ? (LetterSemitones[letterIndex()] + m_accidental + 12) % 12 : -1;
}

int Note::letterIndex() const
{
    return indexOfLetter(QLatin1Char(m_letter));
}

Note Note::sharpSpelling() const
{
    if (!isValid())
        return Note();
    // C flat in octave -1 has the number -1, so it comes back invalid.
    return fromMidi(midi());
}

QString Note::hitName() const
{
    const Note sharp = sharpSpelling();
    return sharp.name() + (sharp.m_accidental > 0 ? QStringLiteral("#") : QString());
}

QString Note::imageKey() const
{
    const Note sharp = sharpSpelling();
    if (!sharp.isValid())
        return QString();
    return QString(QLatin1Char(sharp.m_letter)) + (sharp.m_accidental > 0 ? QStringLiteral("d") : QString())
           + QString::number(sharp.m_octave);
}

QString Note::midiName() const
{
    const Note sharp = sharpSpelling();
    if (!sharp.isValid())
        return QString();
    return QString(QLatin1Char(sharp.m_letter)) + (sharp.m_accidental > 0 ? QStringLiteral("#") : QString())
           + QString::number(sharp.m_octave);
}

QString Note::accidentalSign() const
{
    if (m_accidental > 0)
        return QStringLiteral("#");
    if (m_accidental < 0)
        return QString(QChar(0x266D));
    return QString();
}

int Note::staffStep(int octaveShift) const
{
    if (!isValid())
        return INT_MIN;
    return 58 - octaveShift - (m_octave * 7 + letterIndex());
}

bool Note::operator==(const Note& other) const
{
    // Compares spelling, not pitch: C sharp and D flat differ although midi() is equal.
    return m_letter == other.m_letter && m_accidental == other.m_accidental && m_octave == other.m_octave;
}

} // namespace QZMusic
