/*
 * Holds what the advisers share: the chromatic note table, the splitting of a tuning text into
 * open notes, and the literal comparison of sounded names with a chord. applyTuning() ends in the
 * subclass's setTuning(), where the notes take effect.
 */
#include "QZMusicCore/chords/BaseChordsAdviser.h"

#include "QZMusicCore/Logging.h"

namespace QZMusic {

BaseChordsAdviser::BaseChordsAdviser(QObject* parent)
    : QObject(parent)
{
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    noteTable.reserve(9 * 12);
    for (int octave = 0; octave < 9; ++octave)
        for (const char* name : names)
            noteTable << QString::fromLatin1(name) + QString::number(octave);
}

bool BaseChordsAdviser::applyTuning(const QString& openNotes)
{
    QStringList notes = openNotes.split(QLatin1Char('-'));
    if (notes.size() < 3 || notes.size() > 7)
        return false;
    while (notes.size() < 7)
        notes << QString();
    setTuning(notes[0], notes[1], notes[2], notes[3], notes[4], notes[5], notes[6]);
    return true;
}

QVector<QVector<QString>*> BaseChordsAdviser::tables() const
{
    return stringTables;
}

bool BaseChordsAdviser::matchesChord(const QString& candidate, const QString& chord)
{
    QString rest = candidate;
    const QStringList chordNotes = chord.split(QLatin1Char('-'));
    for (const QString& note : chordNotes) {
        // The dash keeps "C" from matching inside "C#-".
        const QString token = note + QLatin1Char('-');
        if (!rest.contains(token))
            return false;
        // Drops every occurrence, so doubled notes are fine: "G-C-E-C-" against "C-E-G" shrinks to
        // "G-E-", "G-" and then nothing. A chord that repeats a note fails, as its second token is
        // already gone.
        rest.remove(token);
    }
    return rest.isEmpty();
}

void BaseChordsAdviser::logFingering(const QVector<int>& fingering, const QString& notes)
{
    if (!lcMusicCore().isDebugEnabled())
        return;
    QStringList words;
    for (int fret : fingering)
        words << QString::number(fret);
    words << QStringLiteral("|") << notes;
    qCDebug(lcMusicCore).noquote() << words.join(QLatin1Char(' '));
}

} // namespace QZMusic
