#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace QZMusic {

// Names, spells and transposes chords.
// Root index: 0 "G#", 1 "A", ... 4 "C", ... 11 "G"; anything else counts as "B".
// Chord type index: family * 8 + variant, 0 to 55.
// A notes text is sharp names without octave joined by "-", root first.
class ChordsExpert : public QObject
{
    Q_OBJECT

public:
    explicit ChordsExpert(QObject* parent = nullptr);

    QString chordName(int root, int type) const;
    QString chordNotes(int root, int type) const;

    // Shifts must lie in 0..11; any other shift gives the empty text.
    // A name that is not one of the twelve sharp names moves as if it were "C".
    QString transposeNote(const QString& note, int semitones) const;
    QString transposeNotes(const QString& notes, int semitones) const;

    QString withoutOctave(const QString& note) const;
    static QString toFlats(const QString& notes);

private:
    // Chord type index -> notes on C, exactly as the vocabulary lists them.
    QMap<int, QString> chordTypes;
    // The twelve sharp names from C, twice.
    QStringList noteNames;
};

} // namespace QZMusic
