/*
 * Derives the file names of chord pictures from fingerings, and lists every name the chord book
 * needs. Piano names rest on a pattern that folds two octaves into twelve pitch classes, while
 * string instruments use their fret values directly. allNames() calls the same naming methods as
 * any other caller, so a change to a name format reaches the full list too.
 */
#include "QZMusicCore/chordbook/ChordPictures.h"

#include "QZMusicCore/chordbook/ChordBookIndex.h"
#include "QZMusicCore/chordbook/ChordBookInstrument.h"

#include <QSet>

namespace QZMusic {

QString ChordPictures::pianoKeyPattern(const QVector<int>& keyFlags)
{
    QString pattern;
    for (int p = 0; p < 12; ++p) {
        // Position p is also the pitch class because flag 0 is a C. Flags 9, 13 and 16 (A, C#, E)
        // give "X0XX0XXXX0XX".
        const bool low = p < keyFlags.size() && keyFlags.at(p) == 0;
        const bool high = p + 12 < keyFlags.size() && keyFlags.at(p + 12) == 0;
        pattern.append(low || high ? QLatin1Char('0') : QLatin1Char('X'));
    }
    return pattern;
}

QVector<int> ChordPictures::patternPitchClasses(const QString& pattern)
{
    QVector<int> classes;
    // Characters after the twelfth are ignored, and a shorter pattern is read to its end.
    for (int p = 0; p < qMin(12, pattern.size()); ++p) {
        if (pattern.at(p) == QLatin1Char('0'))
            classes.append(p);
    }
    return classes;
}

QString ChordPictures::pianoAccidental(const QString& chordName)
{
    // Only the beginning is compared, so a full chord name and a bare root text give the same
    // answer.
    for (const char* root : {"A b", "B b", "C b", "D b", "E b", "F b", "G b"}) {
        if (chordName.startsWith(QLatin1String(root)))
            return QStringLiteral("b");
    }
    if (chordName.startsWith(QLatin1String("B #")) || chordName.startsWith(QLatin1String("E #")))
        return QStringLiteral("d");
    return QString();
}

QString ChordPictures::photoName(const QString& instrument, const QVector<int>& values, bool leftHand)
{
    const bool piano = instrument == QLatin1String("piano");
    QString key;
    if (piano) {
        key = pianoKeyPattern(values);
    } else {
        // Every negative value becomes "X"; frets are written in decimal with no separator.
        for (int value : values)
            key += value < 0 ? QStringLiteral("X") : QString::number(value);
    }
    // leftHand changes the name for the piano only.
    return instrument + QLatin1Char('_') + key + (piano && leftHand ? QStringLiteral("_l") : QString())
           + QStringLiteral(".jpg");
}

QString ChordPictures::diagramPictureName(const QVector<int>& keyFlags, const QString& chordName)
{
    return QStringLiteral("a_") + pianoKeyPattern(keyFlags) + pianoAccidental(chordName) + QStringLiteral(".png");
}

QString ChordPictures::tabPictureName(const QVector<int>& keyFlags)
{
    return QStringLiteral("b_") + pianoKeyPattern(keyFlags) + QStringLiteral(".png");
}

QStringList ChordPictures::allNames()
{
    QStringList names;
    // The set finds repeats quickly, while the list keeps the order of first appearance.
    QSet<QString> seen;
    auto add = [&](const QString& name) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    };
    for (const ChordBookInstrument* instrument : ChordBookInstrument::all()) {
        for (int index = 0; index < ChordBookIndex::ChordCount; ++index) {
            const QVector<int> values = instrument->fingering(index);
            add(photoName(instrument->name, values, false));
            if (!instrument->isPiano())
                continue;
            add(photoName(instrument->name, values, true));
            add(tabPictureName(values));
            // Every root text the panel can show for this index.
            for (const QString& root : ChordBookIndex::rootTexts()) {
                // Index 19 has root number 19 / 11 = 1, matched by "A b" and "G #", so its diagram
                // is listed both with "b" and without an accidental.
                if (ChordBookIndex::rootNumber(root) == index / ChordBookIndex::TypeCount)
                    add(diagramPictureName(values, root));
            }
        }
    }
    return names;
}

} // namespace QZMusic
