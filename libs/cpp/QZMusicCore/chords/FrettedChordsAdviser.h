#pragma once

#include "QZMusicCore/chords/BaseChordsAdviser.h"

namespace QZMusic {

// The fingering search shared by every fretted instrument. What differs
// between string counts (and the banjo's short string) is the Layout.
//
// Candidate frets per string: -1, 0, position .. position + 3, for a
// position from 1 to MaxFret (any other finds nothing). A fingering
// has at least one string on the position, sounds exactly the chord's
// names and needs at most MaxFingers fretting fingers. Results come in
// lexicographic order of the frets under that candidate order (string 1
// varies slowest); nothing is sorted or limited.
class FrettedChordsAdviser : public BaseChordsAdviser
{
    Q_OBJECT

public:
    struct Layout
    {
        explicit Layout(int stringCount);

        int strings;
        // chords() searches a chord of more notes in windows of this many
        // consecutive notes (wrapping round); 0 searches every chord whole.
        int window;
        // A chord of exactly `window` notes without a fingering is searched
        // in windows of one note fewer.
        bool shortWindowFallback = false;
        // Muted strings below this index form a run that starts at string 1.
        int mutedRunFromFirstEnd = 0;
        // Muted strings from this index on form a run that ends at the last string.
        int mutedRunToLastBegin;
        // String 1 is never fretted: it is muted or sounds its open note.
        bool unfrettedFirstString = false;
        // Column width of fretboardString().
        int columnWidth;
    };

    // Highest fret the operations accept; the tables hold frets 0 to 23.
    static constexpr int MaxFret = 21;
    static constexpr int TableFrets = 24;
    // A hand has four fretting fingers; the thumb stays behind the neck.
    static constexpr int MaxFingers = 4;

    // Fretting fingers the fingering needs: one per stopped string, except
    // that a finger may bar its fret across neighbouring strings as long as
    // every string under it is stopped there or higher (a bar would stop an
    // open string and sound a muted one). Open and muted strings need none.
    static int fingersNeeded(const QVector<int>& frets);

    QString notesString(int f1, int f2, int f3, int f4, int f5, int f6, int f7) override;
    QList<QVector<int>> searchFingerings(int position, const QString& notes) override;
    // An open note missing from the note table counts as C0. A tuning whose
    // frets would run past the top of the note table (an open note above
    // C7) is ignored whole, and the adviser keeps its tuning.
    void setTuning(const QString& s1, const QString& s2, const QString& s3, const QString& s4, const QString& s5,
                   const QString& s6, const QString& s7) override;
    // Empty when the vector is shorter than the string count or a fret is
    // above MaxFret.
    QStringList noteList(const QVector<int>& fingering) override;
    QList<QVector<int>> chords(int position, const QString& notes) override;
    int stringsCount() override;

    // The note tables, one line per fret (debugging aid).
    QString fretboardString() const;

protected:
    FrettedChordsAdviser(QObject* parent, const Layout& layout);

    // Per string: the note with octave / without octave at frets 0 to 23.
    QVector<QVector<QString>> stringNotes;
    QVector<QVector<QString>> stringNames;

private:
    struct Search;

    QList<QVector<int>> searchWindows(int position, const QStringList& notes, int size);
    void visit(Search& search, int string, quint16 sounding, bool onPosition, bool firstRunBroken, bool lastRunStarted);

    Layout layout;
    // Pitch class (C = 0) per string and fret; -1 where the table holds no name.
    QVector<QVector<qint8>> pitchClasses;
};

} // namespace QZMusic
