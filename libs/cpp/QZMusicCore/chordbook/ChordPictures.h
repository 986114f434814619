#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace QZMusic {

// Names of the chord book's compiled-in chord pictures, shared by the views
// that show them and by the generator that paints them. They live under
// ":/" + the music library's resource prefix + folder().
//   photos:   "<instrument>_<key>.jpg"; the key is the fingering with "X" for
//             a string not played ("guitar_X03221.jpg"), for the piano the
//             key pattern, with "_l" added for the left hand
//   keyboard: "a_<pattern><accidental>.png" (the diagram, with the notes
//             spelled "b" flat, "d" for B # and E # roots, plain otherwise)
//             and "b_<pattern>.png" (the tablature's keyboard)
class ChordPictures
{
public:
    static QString folder() { return QStringLiteral("_resources/imgs/Chords/"); }

    // 12 characters for C, C#, ... B: "0" where the pitch class sounds in
    // either octave of the piano's 24 key flags, "X" otherwise. Missing
    // flags count as silent keys.
    static QString pianoKeyPattern(const QVector<int>& keyFlags);
    // The pitch classes (0 C to 11 B) a pattern sounds.
    static QVector<int> patternPitchClasses(const QString& pattern);

    // "b" for a chord name beginning with a flat root ("A b" ... "G b"), "d"
    // for one beginning "B #" or "E #", else empty.
    static QString pianoAccidental(const QString& chordName);

    static QString photoName(const QString& instrument, const QVector<int>& values, bool leftHand);
    static QString diagramPictureName(const QVector<int>& keyFlags, const QString& chordName);
    static QString tabPictureName(const QVector<int>& keyFlags);

    // Every picture the chord book's eight instruments can show, each once.
    static QStringList allNames();
};

} // namespace QZMusic
