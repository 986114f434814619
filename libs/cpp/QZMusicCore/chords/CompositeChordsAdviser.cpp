/*
 * Routes the adviser interface to one of three part advisers. setTuning() chooses the part, and
 * later calls reach it through active(), so a tuning has to come before any search can find
 * something. While no part is active, note and fingering queries return empty results.
 */
#include "QZMusicCore/chords/CompositeChordsAdviser.h"

namespace QZMusic {

CompositeChordsAdviser::CompositeChordsAdviser(QObject* parent)
    : BaseChordsAdviser(parent)
{
}

// Has to run before the first setTuning(): a part that is still null is treated like no part, and
// the tuning meant for it is dropped.
void CompositeChordsAdviser::setParts(BaseChordsAdviser* four, BaseChordsAdviser* five, BaseChordsAdviser* six)
{
    parts[FourStrings] = four;
    parts[FiveStrings] = five;
    parts[SixStrings] = six;
}

BaseChordsAdviser* CompositeChordsAdviser::active() const
{
    // NoPart is one past the end of parts, so it must not be used as an index.
    return part == NoPart ? nullptr : parts[part];
}

CompositeChordsAdviser::Part CompositeChordsAdviser::activePart() const
{
    return part;
}

QString CompositeChordsAdviser::notesString(int f1, int f2, int f3, int f4, int f5, int f6, int f7)
{
    BaseChordsAdviser* adviser = active();
    return adviser ? adviser->notesString(f1, f2, f3, f4, f5, f6, f7) : QString();
}

QList<QVector<int>> CompositeChordsAdviser::searchFingerings(int position, const QString& notes)
{
    BaseChordsAdviser* adviser = active();
    return adviser ? adviser->chords(position, notes) : QList<QVector<int>>();
}

void CompositeChordsAdviser::setTuning(const QString& s1, const QString& s2, const QString& s3, const QString& s4,
                                       const QString& s5, const QString& s6, const QString& s7)
{
    if (!s7.isEmpty())
        part = NoPart;
    else if (!s6.isEmpty())
        part = SixStrings;
    else if (!s5.isEmpty())
        part = FiveStrings;
    else
        part = FourStrings;

    // Only the chosen part is retuned; the others keep the notes they were last given.
    if (BaseChordsAdviser* adviser = active())
        adviser->setTuning(s1, s2, s3, s4, s5, s6, s7);
}

QStringList CompositeChordsAdviser::noteList(const QVector<int>& fingering)
{
    BaseChordsAdviser* adviser = active();
    return adviser ? adviser->noteList(fingering) : QStringList();
}

QList<QVector<int>> CompositeChordsAdviser::chords(int position, const QString& notes)
{
    // searchFingerings() already calls the part's chords(), so both give the same result.
    return searchFingerings(position, notes);
}

int CompositeChordsAdviser::stringsCount()
{
    switch (part) {
    case FourStrings: return 4;
    case FiveStrings: return 5;
    case SixStrings:
    case NoPart: break;
    }
    return 6;
}

} // namespace QZMusic
