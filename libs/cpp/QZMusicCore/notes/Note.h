#pragma once

#include <QString>

namespace QZMusic {

// One note: letter, accidental (-1 flat, 0 natural, 1 sharp) and octave,
// with the forms it travels in between boards, staff, trainer and files:
//   name + accidental code: "E1" with 1 (what the staff and trainer get);
//   hit name:  the sharp spelling with "#" after the octave ("F1#");
//   image key: the sharp spelling with "d" after the letter ("Fd1"), the
//              form of overlay pictures and sample files.
// Every conversion between them lives here.
class Note
{
public:
    Note() = default;
    // Invalid unless letter is one of "CDEFGAB". Any accidental above 0 is a
    // sharp, any below a flat.
    Note(QChar letter, int accidental, int octave);

    // "E1" with an accidental code; the octave may have several digits or a
    // minus sign. Letters are upper case.
    static Note fromName(const QString& name, int accidental = 0);
    // "F1#" or "E1".
    static Note fromHitName(const QString& hitName);
    // "Fd1" or "E1".
    static Note fromImageKey(const QString& key);
    // The MIDI note name form: "C#4", "Db4", "E1" or "C-1".
    static Note fromMidiName(const QString& midiName);
    // The sharp spelling of a MIDI note number (28 -> E1, 30 -> F#1).
    static Note fromMidi(int midi);
    // The natural note named at a staff step (see staffStep).
    static Note fromStaffStep(int step, int octaveShift, int accidental = 0);

    bool isValid() const { return m_letter != 0; }
    QChar letter() const { return QChar(m_letter); }
    int accidental() const { return m_accidental; }
    int octave() const { return m_octave; }

    // Letter and octave without the accidental: "E1".
    QString name() const;
    // MIDI note number (A4 = 69), -1 when invalid.
    int midi() const;
    // 0 (C) to 11 (B), -1 when invalid.
    int pitchClass() const;
    // 0 (C, do) to 6 (B, si).
    int letterIndex() const;
    // The same pitch spelled natural or sharp: D flat is C sharp, E sharp is
    // F, B sharp is C of the next octave.
    Note sharpSpelling() const;

    QString hitName() const;
    QString imageKey() const;
    // The sharp spelling with "#" before the octave: "C#4", as MIDI tools
    // and the tuners name notes.
    QString midiName() const;
    // "#", the flat sign or nothing.
    QString accidentalSign() const;

    // The staff's half-space step of the letter and octave: step 2i lies on
    // line i and grows downward, diatonic index d = 58 - octave shift - step.
    // INT_MIN when invalid.
    int staffStep(int octaveShift) const;

    bool operator==(const Note& other) const;
    bool operator!=(const Note& other) const { return !(*this == other); }

private:
    char m_letter = 0;
    int m_accidental = 0;
    int m_octave = 0;
};

} // namespace QZMusic
