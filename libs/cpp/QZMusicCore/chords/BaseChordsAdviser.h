#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace QZMusic {

// Finds the ways to play a chord on one instrument in its current tuning.
// A chord comes as a notes text ("C-E-G": sharp names, root first).
// A fingering is one fret per string (-1 muted, 0 open) for string
// instruments, ascending key indexes for the piano.
class BaseChordsAdviser : public QObject
{
    Q_OBJECT

public:
    explicit BaseChordsAdviser(QObject* parent = nullptr);

    // Names (no octave) of the sounding positions, each followed by "-".
    virtual QString notesString(int f1, int f2, int f3, int f4, int f5, int f6, int f7) = 0;
    virtual QList<QVector<int>> searchFingerings(int position, const QString& notes) = 0;
    // Open notes with octave of strings 1 to 7, empty for missing strings.
    virtual void setTuning(const QString& s1, const QString& s2, const QString& s3, const QString& s4,
                           const QString& s5, const QString& s6, const QString& s7)
        = 0;
    virtual QStringList noteList(const QVector<int>& fingering) = 0;
    // What the finder pages call on every chord, position or tuning change.
    virtual QList<QVector<int>> chords(int position, const QString& notes) = 0;
    virtual int stringsCount() = 0;

    // Applies a tuning table value ("E2-A2-D3-G3-B3-E4"): 3 to 7 notes are
    // passed to setTuning padded with empty texts; any other count is
    // ignored. Returns whether the tuning was applied.
    bool applyTuning(const QString& openNotes);

    QVector<QVector<QString>*> tables() const;

    // True when the candidate ("G-C-E-C-") sounds exactly the chord's names.
    static bool matchesChord(const QString& candidate, const QString& chord);

protected:
    // C0, C#0 ... B8: consecutive entries are a semitone apart.
    QStringList noteTable;
    // The per-string note tables of a string adviser, in string order.
    QVector<QVector<QString>*> stringTables;

    static void logFingering(const QVector<int>& fingering, const QString& notes);
};

} // namespace QZMusic
