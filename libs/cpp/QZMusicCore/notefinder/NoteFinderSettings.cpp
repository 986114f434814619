/*
 * Reads and writes the note finders' settings through AppContext. Volume, clef and hand are stored
 * directly under fixed keys, while the range functions look up the Instrument by name on each call
 * and leave keys, defaults and storage to it.
 */
#include "QZMusicCore/notefinder/NoteFinderSettings.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/instruments/Instrument.h"

namespace QZMusic {

using QZContext::AppContext;

int NoteFinderSettings::volume()
{
    // The stored number is returned as it is; nothing here holds it to 0 to 100.
    return AppContext::value(QStringLiteral("KeyVolume"), 40).toInt();
}

void NoteFinderSettings::setVolume(int volume)
{
    AppContext::setValue(QStringLiteral("KeyVolume"), volume);
}

bool NoteFinderSettings::isClef8()
{
    return AppContext::value(QStringLiteral("KeyClef8"), true).toBool();
}

void NoteFinderSettings::setClef8(bool octaveDown)
{
    AppContext::setValue(QStringLiteral("KeyClef8"), octaveDown);
}

bool NoteFinderSettings::isLeftHand()
{
    return AppContext::value(QStringLiteral("KeyLeftHand"), false).toBool();
}

void NoteFinderSettings::setLeftHand(bool leftHanded)
{
    AppContext::setValue(QStringLiteral("KeyLeftHand"), leftHanded);
}

QString NoteFinderSettings::minRangeKey(const QString& instrument)
{
    // A name without a record yields an empty key here and 0 from minRange() and maxRange(), so
    // ask hasRange() to tell that from a real 0.
    const Instrument* found = Instrument::find(instrument);
    return found ? found->minRangeKey() : QString();
}

QString NoteFinderSettings::maxRangeKey(const QString& instrument)
{
    const Instrument* found = Instrument::find(instrument);
    return found ? found->maxRangeKey() : QString();
}

bool NoteFinderSettings::hasRange(const QString& instrument)
{
    const Instrument* found = Instrument::find(instrument);
    return found && found->hasRange();
}

int NoteFinderSettings::minRange(const QString& instrument)
{
    const Instrument* found = Instrument::find(instrument);
    return found ? found->minRange() : 0;
}

int NoteFinderSettings::maxRange(const QString& instrument)
{
    const Instrument* found = Instrument::find(instrument);
    return found ? found->maxRange() : 0;
}

void NoteFinderSettings::setRange(const QString& instrument, int min, int max)
{
    // An unknown name is ignored without any report to the caller.
    if (const Instrument* found = Instrument::find(instrument))
        found->setRange(min, max);
}

} // namespace QZMusic
