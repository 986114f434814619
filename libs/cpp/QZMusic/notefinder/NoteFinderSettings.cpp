/*
 * Keeps the note finders' volume, clef, hand and per-instrument range in the application's
 * settings. Access goes through read and write, which answer the default or do nothing while there
 * is no App instance. Range keys are built from the matching table row, so the caller's spelling
 * of an instrument does not affect where its range is stored.
 */
#include "QZMusic/notefinder/NoteFinderSettings.h"

#include "widgets/app/App.h"

namespace QZMusic {

namespace {

struct RangeRow
{
    const char* name;      // as it stands in the keys
    int defaultMax;
};

// The stored maximum is the last position as the range picker reports it.
const RangeRow rangeRows[] = {
    {"Guitar", 11}, {"Ukulele", 11}, {"Bass", 11},   {"Mandolin", 11},
    {"Violin", 6},  {"Viola", 7},    {"Banjo", 11}, {"Balalaika", 11},
};

// Linear search that ignores case, so "guitar" and "Guitar" find the same row. The pointer leads
// into the static table; null means the instrument has no stored range.
const RangeRow* rangeRow(const QString& instrument)
{
    for (const RangeRow& row : rangeRows) {
        if (instrument.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

QVariant read(const QString& key, const QVariant& defaultValue)
{
    const QZWidgets::App* app = QZWidgets::App::instance();
    return app ? app->settingsValue(key, defaultValue) : defaultValue;
}

void write(const QString& key, const QVariant& value)
{
    if (QZWidgets::App* app = QZWidgets::App::instance())
        app->setSettingsValue(key, value);
}

} // namespace

int NoteFinderSettings::volume()
{
    return read("KeyVolume", 40).toInt();
}

void NoteFinderSettings::setVolume(int volume)
{
    write("KeyVolume", volume);
}

bool NoteFinderSettings::isClef8()
{
    return read("KeyClef8", true).toBool();
}

void NoteFinderSettings::setClef8(bool octaveDown)
{
    write("KeyClef8", octaveDown);
}

bool NoteFinderSettings::isLeftHand()
{
    return read("KeyLeftHand", false).toBool();
}

void NoteFinderSettings::setLeftHand(bool leftHanded)
{
    write("KeyLeftHand", leftHanded);
}

// "violin" gives "keyMinViolinRange"; an instrument without a row gives a null string, so minRange
// and setRange ask hasRange first.
QString NoteFinderSettings::minRangeKey(const QString& instrument)
{
    const RangeRow* row = rangeRow(instrument);
    return row ? QString("keyMin%1Range").arg(QLatin1String(row->name)) : QString();
}

QString NoteFinderSettings::maxRangeKey(const QString& instrument)
{
    const RangeRow* row = rangeRow(instrument);
    return row ? QString("keyMax%1Range").arg(QLatin1String(row->name)) : QString();
}

bool NoteFinderSettings::hasRange(const QString& instrument)
{
    return rangeRow(instrument) != nullptr;
}

int NoteFinderSettings::minRange(const QString& instrument)
{
    return hasRange(instrument) ? read(minRangeKey(instrument), 0).toInt() : 0;
}

// The fallback comes from the row: a viola with nothing stored answers 7, an instrument without a
// row 0.
int NoteFinderSettings::maxRange(const QString& instrument)
{
    const RangeRow* row = rangeRow(instrument);
    return row ? read(maxRangeKey(instrument), row->defaultMax).toInt() : 0;
}

void NoteFinderSettings::setRange(const QString& instrument, int min, int max)
{
    // Without a row both keys would be empty, so nothing is written.
    if (!hasRange(instrument))
        return;
    write(minRangeKey(instrument), min);
    write(maxRangeKey(instrument), max);
}

} // namespace QZMusic
