#include "QZMusicCore/chordbook/ChordBookIndex.h"

namespace QZMusic {

namespace {

// Root number of each root text, in the order of rootTexts().
const int RootNumbers[21] = {0, 2, 4, 5, 7, 9, 10, 1, 3, 2, 6, 8, 7, 11, 3, 4, 6, 8, 9, 11, 1};
// Pitch class of each root number (A, A b, B, B b, C, D, D b, E, E b, F, G, G b).
const int RootPitchClasses[ChordBookIndex::RootCount] = {9, 8, 11, 10, 0, 2, 1, 4, 3, 5, 7, 6};
// The root text that names a root number in the flat spelling.
const char* const FlatRoots[ChordBookIndex::RootCount]
    = {"A", "A b", "B", "B b", "C", "D", "D b", "E", "E b", "F", "G", "G b"};

// One octave from C, written twice, so that a move of 1 to 11 places from
// the first twelve upward or from the last twelve downward stays inside.
QStringList twoOctaves(const char* const (&names)[12])
{
    QStringList list;
    for (int repeat = 0; repeat < 2; ++repeat) {
        for (const char* name : names)
            list.append(QString::fromLatin1(name));
    }
    return list;
}

const QStringList& flatNoteList()
{
    static const char* const names[12] = {"C", "D b", "D", "E b", "E", "F", "G b", "G", "A b", "A", "B b", "B"};
    static const QStringList list = twoOctaves(names);
    return list;
}

const QStringList& sharpNoteList()
{
    static const char* const names[12] = {"C", "C #", "D", "D #", "E", "F", "F #", "G", "G #", "A", "A #", "B"};
    static const QStringList list = twoOctaves(names);
    return list;
}

} // namespace

const QStringList& ChordBookIndex::rootTexts()
{
    static const QStringList texts = {"A",   "B",   "C",   "D",   "E",   "F",   "G",   "A b", "B b", "C b", "D b",
                                      "E b", "F b", "G b", "A #", "B #", "C #", "D #", "E #", "F #", "G #"};
    return texts;
}

const QStringList& ChordBookIndex::typeTexts()
{
    static const QStringList texts = {"", "m", "aug", "dim", "6", "m6", "7", "maj7", "m7", "9", "sus4"};
    return texts;
}

int ChordBookIndex::rootNumber(const QString& rootText)
{
    const int i = rootTexts().indexOf(rootText);
    return i < 0 ? -1 : RootNumbers[i];
}

int ChordBookIndex::rootPitchClass(int rootNumber)
{
    return rootNumber >= 0 && rootNumber < RootCount ? RootPitchClasses[rootNumber] : -1;
}

int ChordBookIndex::chordIndex(const QString& chordName)
{
    // The whole name must be one of the 231 root and type pairs; no two of
    // them are equal, so the first match is the only one.
    const QStringList& roots = rootTexts();
    const QStringList& types = typeTexts();
    for (int r = 0; r < roots.size(); ++r) {
        if (!chordName.startsWith(roots.at(r)))
            continue;
        const int type = types.indexOf(chordName.mid(roots.at(r).size()));
        if (type >= 0)
            return RootNumbers[r] * TypeCount + type;
    }
    return UnknownChord;
}

bool ChordBookIndex::isChordName(const QString& chordName)
{
    const QStringList& roots = rootTexts();
    for (const QString& root : roots) {
        if (chordName.startsWith(root) && typeTexts().contains(chordName.mid(root.size())))
            return true;
    }
    return false;
}

QString ChordBookIndex::chordName(int index)
{
    if (index < 0 || index >= ChordCount)
        return QString();
    return QString::fromLatin1(FlatRoots[index / TypeCount]) + typeTexts().at(index % TypeCount);
}

QString ChordBookIndex::chordText(const QString& rootText, const QString& typeText)
{
    return rootText + QLatin1Char('\n') + typeText;
}

QString ChordBookIndex::nameOfText(const QString& chordText)
{
    return QString(chordText).remove(QLatin1Char('\n'));
}

QString ChordBookIndex::transposed(const QString& chordText, int semitones, bool up)
{
    if (semitones < 1 || semitones > 11)
        return chordText;
    const QStringList parts = chordText.split(QLatin1Char('\n'));
    QString root = parts.first();
    const QString type = parts.size() >= 2 ? parts.last() : QString();

    const bool sharps = chordText.contains(QLatin1Char('#'));
    if (sharps) {
        if (root == QLatin1String("E #"))
            root = QStringLiteral("F");
        else if (root == QLatin1String("B #"))
            root = QStringLiteral("C");
    } else {
        if (root == QLatin1String("C b"))
            root = QStringLiteral("B");
        else if (root == QLatin1String("F b"))
            root = QStringLiteral("E");
    }
    const QStringList& list = sharps ? sharpNoteList() : flatNoteList();
    const int at = up ? list.indexOf(root) : list.lastIndexOf(root);
    if (at < 0)
        return chordText;
    return ChordBookIndex::chordText(list.at(up ? at + semitones : at - semitones), type);
}

} // namespace QZMusic
