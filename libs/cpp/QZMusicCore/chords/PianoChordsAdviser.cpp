/*
 * Voices chords on a fixed run of keys. The constructor fills two parallel lists, notes with
 * octave and bare names, which the searches and the text methods read by key index. A search puts
 * the chord's names in rising order, rotates them to the inversion and then picks keys from the
 * lowest up.
 */
#include "QZMusicCore/chords/PianoChordsAdviser.h"

#include "QZMusicCore/Logging.h"
#include "QZMusicCore/chords/TuningTables.h"

namespace QZMusic {

namespace {

bool isKey(int key)
{
    return key >= 0 && key < PianoChordsAdviser::KeyCount;
}

} // namespace

PianoChordsAdviser::PianoChordsAdviser(QObject* parent)
    : BaseChordsAdviser(parent)
{
    const int start = noteTable.indexOf(QStringLiteral("C4"));
    for (int k = 0; k < KeyCount; ++k) {
        const QString& note = noteTable.at(start + k);
        keyNotes << note;
        // The second character is either the sharp sign or the octave digit, so C#4 gives C# and
        // C4 gives C.
        keyNames << (note.at(1) == QLatin1Char('#') ? note.left(2) : note.left(1));
    }
}

QString PianoChordsAdviser::notesString(int k1, int k2, int k3, int k4, int k5, int k6, int)
{
    QString text;
    for (int key : {k1, k2, k3, k4, k5, k6}) {
        // A negative key marks an unused argument and is skipped, while a key past the last one
        // discards the whole text. Keys 0, 4 and 7 give C-E-G-.
        if (key < 0)
            continue;
        if (!isKey(key))
            return QString();
        text += keyNames.at(key) + QLatin1Char('-');
    }
    return text;
}

QList<QVector<int>> PianoChordsAdviser::searchFingerings(int position, const QString& notes)
{
    if (position < 1)
        return {};

    const QStringList parts = notes.split(QLatin1Char('-'));
    const int n = parts.size();
    const int root = keyNames.indexOf(parts.first());
    if (root < 0)
        return {};

    // The chord's notes in rising pitch from the root, whatever their order in the text.
    QStringList rising;
    // The root is the first key with its name, so it is at most 11 and this octave ends at key 22
    // or below, inside the keyboard.
    for (int k = root; k < root + 12; ++k)
        if (parts.contains(keyNames.at(k)))
            rising << keyNames.at(k);
    if (rising.size() != n)
        return {}; // repeated, empty or unknown names

    const QStringList doubled = rising + rising;
    // Positions above the note count are treated as the last inversion. For C-E-G at position 2,
    // taking three names from index 1 of C-E-G-C-E-G gives E-G-C.
    const QStringList selection = doubled.mid(qMin(position, n) - 1, n);

    QVector<int> voicing;
    // Each name takes the next key above that carries it, so E-G-C becomes 4, 7, 12. The size test
    // must stay in the loop condition: it keeps selection.at() in range once the last note is
    // placed.
    for (int k = 0; k < KeyCount && voicing.size() < n; ++k)
        if (keyNames.at(k) == selection.at(voicing.size()))
            voicing << k;

    if (lcMusicCore().isDebugEnabled()) {
        QString names;
        for (int key : voicing)
            names += keyNames.at(key) + QLatin1Char('-');
        logFingering(voicing, names);
    }
    return {voicing};
}

void PianoChordsAdviser::setTuning(const QString&, const QString&, const QString&, const QString&, const QString&,
                                   const QString&, const QString&)
{
}

QStringList PianoChordsAdviser::noteList(const QVector<int>& voicing)
{
    QStringList notes;
    for (int key : voicing) {
        if (!isKey(key))
            return QStringList();
        notes << keyNotes.at(key);
    }
    return notes;
}

QList<QVector<int>> PianoChordsAdviser::chords(int position, const QString& notes)
{
    return searchFingerings(position, notes);
}

int PianoChordsAdviser::stringsCount()
{
    return 6;
}

QString PianoChordsAdviser::fretboardString() const
{
    return QString();
}

QString PianoChordsAdviser::defaultTuningName()
{
    return TuningTables::defaultTuningName(InstrumentId::Piano);
}

QMap<QString, QString> PianoChordsAdviser::tunings()
{
    return TuningTables::tunings(InstrumentId::Piano);
}

} // namespace QZMusic
