/*
 * Answers staff questions by instrument name from the Instrument records and converts between
 * steps and note names through Note.
 */
#include "QZMusicCore/staff/StaffPositionTables.h"

#include "QZMusicCore/instruments/Instrument.h"
#include "QZMusicCore/notes/Note.h"

#include <climits>

namespace QZMusic {

StaffPositionTables::Row StaffPositionTables::row(const QString& instrumentName, int clefMode, bool* found)
{
    const Instrument* instrument = Instrument::find(instrumentName);
    if (found)
        *found = instrument != nullptr;
    // Any clef mode other than 1 means the plain clef.
    return instrument ? instrument->clef(clefMode == 1).row : Row();
}

QString StaffPositionTables::stepName(int step, int octaveShift)
{
    const int d = diatonicIndex(step, octaveShift);
    // The top index 62 is 8 * 7 + 6, which is B8.
    if (d < 0 || d > 62)
        return QString();
    return Note::fromStaffStep(step, octaveShift).name();
}

int StaffPositionTables::noteStep(const QString& note, int octaveShift)
{
    // Text with an accidental, such as "F1#", does not parse and gives INT_MIN.
    return Note::fromName(note).staffStep(octaveShift);
}

StaffLineParameters StaffPositionTables::lineParameters(const QString& instrumentName, bool octaveDown)
{
    if (const Instrument* instrument = Instrument::find(instrumentName))
        return instrument->clef(octaveDown).lines;
    // An unknown instrument gets the default layout under the name it was asked for.
    StaffLineParameters lines;
    lines.instrumentName = instrumentName;
    return lines;
}

} // namespace QZMusic
