/*
 * Derives an instrument's sample files, note range and stored training range from its data, and
 * looks instruments up by id or name. The sample list follows from soundingRange, which gathers
 * notes from the clefs and the fretboard. The training range is written as given and bounded when
 * read back, so readers should go through minRange and maxRange rather than the stored keys.
 */
#include "QZMusicCore/instruments/Instrument.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/instruments/FretboardTable.h"
#include "QZMusicCore/notes/SampleFile.h"

#include <climits>

namespace QZMusic {

const InstrumentClef& Instrument::clef(bool octaveDown) const
{
    return octaveDown && hasClefChoice ? octaveDownClef : plainClef;
}

QString Instrument::samplePath(const Note& note) const
{
    return SampleFile::path(samplePrefix, note);
}

QPair<int, int> Instrument::soundingRange() const
{
    int lowest = INT_MAX;
    int highest = INT_MIN;
    auto include = [&](int midi) {
        lowest = qMin(lowest, midi);
        highest = qMax(highest, midi);
    };
    // Without a clef choice both passes read the plain clef, which leaves the result unchanged.
    // The naturals need no call of their own, since each lies between its flat and its sharp.
    for (bool octaveDown : {false, true}) {
        for (const auto& entry : clef(octaveDown).row) {
            for (int accidental : {-1, 1})
                include(Note::fromName(entry.first, accidental).midi());
        }
    }
    if (fretboard) {
        for (int string = 0; string < fretboard->stringCount(); ++string) {
            for (int position = 0; position < fretboard->positionCount(string); ++position)
                include(Note::fromHitName(fretboard->hitNameAt(string, position)).midi());
        }
    }
    // The starting values are crossed, so lowest stays above highest only if no note was included;
    // (-1, -1) then marks an empty range.
    return lowest <= highest ? qMakePair(lowest, highest) : qMakePair(-1, -1);
}

QStringList Instrument::samplePaths() const
{
    QStringList paths;
    const QPair<int, int> range = soundingRange();
    // Testing range.first stops the empty range (-1, -1), which would otherwise run once for note
    // -1. A range of 28 to 30 gives three paths.
    for (int midi = range.first; range.first >= 0 && midi <= range.second; ++midi)
        paths.append(samplePath(Note::fromMidi(midi)));
    return paths;
}

QString Instrument::minRangeKey() const
{
    return hasRange() ? QStringLiteral("keyMin%1Range").arg(name) : QString();
}

QString Instrument::maxRangeKey() const
{
    return hasRange() ? QStringLiteral("keyMax%1Range").arg(name) : QString();
}

namespace {
// A stored range is the user's to edit: kept to the positions of the board
// (the highest fret the picker offers and what the draw adds to it), so no
// reader can overflow or run past a table.
int onTheBoard(const Instrument& instrument, int stored)
{
    // With 12 frets and drawReachesPastMax 1 the upper bound is 12, so a stored 40 reads as 12 and
    // -5 as 0. Callers check hasRange first, so frets is at least 1 here.
    return qBound(0, stored, instrument.frets - 1 + instrument.drawReachesPastMax);
}
} // namespace

int Instrument::minRange() const
{
    return hasRange() ? onTheBoard(*this, QZContext::AppContext::value(minRangeKey(), 0).toInt()) : 0;
}

int Instrument::maxRange() const
{
    return hasRange() ? onTheBoard(*this, QZContext::AppContext::value(maxRangeKey(), defaultMaxRange).toInt()) : 0;
}

void Instrument::setRange(int min, int max) const
{
    if (!hasRange())
        return;
    QZContext::AppContext::setValue(minRangeKey(), min);
    QZContext::AppContext::setValue(maxRangeKey(), max);
}

const Instrument* Instrument::find(const QString& name)
{
    for (const Instrument* instrument : all()) {
        if (name.compare(instrument->name, Qt::CaseInsensitive) == 0
            || name.compare(instrument->key, Qt::CaseInsensitive) == 0)
            return instrument;
    }
    return nullptr;
}

const Instrument* Instrument::find(InstrumentId id)
{
    for (const Instrument* instrument : all()) {
        if (instrument->id == id)
            return instrument;
    }
    return nullptr;
}

const Instrument& Instrument::get(InstrumentId id)
{
    const Instrument* instrument = find(id);
    // Where assertions are compiled in, an unknown id stops here; otherwise the fallback below
    // applies, and it needs all() to hold at least one instrument.
    Q_ASSERT_X(instrument, "Instrument::get", "the note finder has no such instrument");
    // A caller asking for one the finder lacks gets the bass, never a crash.
    return instrument ? *instrument : *all().constFirst();
}

} // namespace QZMusic
