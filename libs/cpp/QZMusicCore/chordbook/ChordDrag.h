#pragma once

#include <QString>
#include <QVariant>

namespace QZMusic {

// What the chord pages (chord book and chord finder) put into a drag.
class ChordDrag
{
public:
    enum Content { Image = 0, Midi = 1 };

    // The stored "KeyDragAndDropContent": 0 or 1; any other value (a hand
    // edit, a number out of range, text) reads as the picture.
    static int contentFromSetting(const QVariant& stored);

    // The General MIDI program (counted from 1) a chord of the instrument
    // is written with: the chord book page whose name the word starts with
    // ("bass2" is the bass's) gives it; anything else is the piano's 1.
    static int midiProgram(const QString& instrument);

    // The file a MIDI drag writes into the work folder.
    static QString midiFileName() { return QStringLiteral("Chord.mid"); }
};

} // namespace QZMusic
