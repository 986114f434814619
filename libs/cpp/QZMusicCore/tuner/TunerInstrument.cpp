/*
 * Builds the fixed list of tuner instruments on first use, answers lookups in it by id or by key,
 * and offers a second fixed list of concert pitches. Records are put together in tunerRecords(),
 * kept in the static vector behind table(), and handed out as pointers or references into it, so
 * callers own nothing and the vector must not change once built. The stored settings are separate:
 * they hold no state here and go straight to AppContext under "Pitch", "Repeat" and "KeyVolume",
 * with defaults applied on reading.
 */
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "QZContext/AppContext.h"
#include "QZMusicCore/notes/SampleFile.h"

#include <QtGlobal>

#include <algorithm>

// The data of every tuner instrument: one record each.

namespace QZMusic {

namespace {

// Keeps the order and any repeats of the names, since the strings are shown in button order: the
// balalaika's two E4 stay two entries here and are merged later by distinctNotes().
QVector<Note> notes(std::initializer_list<const char*> names)
{
    QVector<Note> list;
    for (const char* name : names)
        list.append(Note::fromName(QString::fromLatin1(name)));
    return list;
}

// The caption is kept as a bare pointer, so it must be a string literal or otherwise outlive the
// table; the other texts are copied into QStrings. The five-string flag is not set here but by
// tunerRecords() afterwards.
TunerInstrument make(InstrumentId id, const char* name, const char* caption, std::initializer_list<const char*> strings,
                     const char* prefix, const char* volumeNote, double minimum, double maximum, int row, int column)
{
    TunerInstrument record;
    record.id = id;
    record.key = InstrumentKind::get(id).key;
    record.name = QString::fromLatin1(name);
    record.caption = caption;
    record.strings = notes(strings);
    record.samplePrefix = QString::fromLatin1(prefix);
    record.volumeNote = Note::fromName(QString::fromLatin1(volumeNote));
    record.minFrequency = minimum;
    record.maxFrequency = maximum;
    record.chooserRow = row;
    record.chooserColumn = column;
    return record;
}

// The display's range is the lowest string less a margin to the highest
// plus one; the ukulele's top reaches from A#4, its re-entrant G4 aside.
QVector<TunerInstrument> tunerRecords()
{
    using T = InstrumentId;
    // The order of the entries is the order all() returns, and the first entry is also what get()
    // falls back to. The range limits follow from the strings at A4 = 440 Hz: the violin's G3 is
    // 195.998 Hz, less 40 gives 155.998, and its E5 is 659.255 Hz, plus 40 gives 699.255. Low
    // instruments take a smaller margin: the bass guitar's B0, 30.8677 Hz, less 7 gives 23.8677.
    QVector<TunerInstrument> all = {
        make(T::Violin, "Violin", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Violin</center>"),
             {"G3", "D4", "A4", "E5"}, "violine", "G3", 155.998, 699.255, 0, 1),
        make(T::Viola, "Viola", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Viola</center>"),
             {"C3", "G3", "D4", "A4"}, "violine", "A4", 90.813, 480.0, 2, 1),
        make(T::Cello, "Cello", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Cello</center>"),
             {"C2", "G2", "D3", "A3"}, "cello", "C2", 45.4064, 240.0, 4, 1),
        make(T::DoubleBass, "DoubleBass", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Double Bass</center>"),
             {"E1", "A1", "D2", "G2"}, "doublebass", "E1", 31.2035, 117.9989, 6, 1),
        make(T::Guitar, "Guitar", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Guitar</center>"),
             {"E2", "A2", "D3", "G3", "B3", "E4"}, "guitar", "E4", 62.4069, 369.628, 0, 0),
        make(T::BassGuitar, "BassGuitar", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Bass Guitar</center>"),
             {"B0", "E1", "A1", "D2", "G2"}, "bassguitar", "G2", 23.8677, 117.9989, 2, 0),
        make(T::Ukulele, "Ukulele", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Ukulele</center>"),
             {"G4", "C4", "E4", "A4"}, "ukulele", "G4", 221.626, 506.164, 4, 0),
        make(T::Banjo, "Banjo", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Banjo</center>"),
             {"G4", "D3", "G3", "B3", "D4"}, "banjo", "D4", 106.832, 431.995, 6, 0),
        make(T::Balalaika, "Balalaika", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Balalaika</center>"),
             {"E4", "E4", "A4"}, "balalaika", "E4", 289.628, 480.0, 2, 2),
        make(T::Mandolin, "Mandolin", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Mandolin</center>"),
             {"G3", "D4", "A4", "E5"}, "mandolin", "D4", 155.998, 699.255, 0, 2),
        make(T::Dombra, "Dombra", QT_TRANSLATE_NOOP("QZMusic::TunersExplorer", "<center>Dombra</center>"), {"D3", "G3"},
             "dombra", "G3", 116.832, 225.998, 4, 2),
    };
    for (TunerInstrument& record : all)
        record.hasFiveStringMode = record.id == InstrumentId::BassGuitar;
    return all;
}

const QVector<TunerInstrument>& table()
{
    // Built by the first caller, and C++ makes that initialisation thread-safe. The vector is
    // const, so it cannot reallocate and the addresses given out by forInstrument() and all() stay
    // good until the program ends.
    static const QVector<TunerInstrument> all = tunerRecords();
    return all;
}

} // namespace

QString TunerInstrument::samplePattern(const Note& note) const
{
    return SampleFile::pattern(samplePrefix, note.imageKey());
}

// The banjo's G4, D3, G3, B3, D4 come out as D3, G3, B3, D4, G4; the balalaika's E4, E4, A4 as E4,
// A4.
QVector<Note> TunerInstrument::distinctNotes() const
{
    QVector<Note> list;
    for (const Note& note : strings) {
        if (!list.contains(note))
            list.append(note);
    }
    // Sorted by MIDI number because button order need not rise in pitch: the ukulele and the banjo
    // both begin with their G4.
    std::sort(list.begin(), list.end(), [](const Note& a, const Note& b) { return a.midi() < b.midi(); });
    return list;
}

const TunerInstrument* TunerInstrument::forInstrument(InstrumentId id)
{
    for (const TunerInstrument& record : table()) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

const TunerInstrument& TunerInstrument::get(InstrumentId id)
{
    // Looked up through forInstrument(), so both agree on what exists; use that one where a
    // missing instrument is an expected answer.
    const TunerInstrument* record = forInstrument(id);
    // Stops the program only in builds with Qt's asserts on; where they are compiled out, the
    // fallback to the violin takes over.
    Q_ASSERT_X(record, "TunerInstrument::get", "the tuners have no such instrument");
    // A caller asking for one the tuners lack gets the first, never a crash.
    return record ? *record : table().constFirst();
}

const QVector<const TunerInstrument*>& TunerInstrument::all()
{
    static const QVector<const TunerInstrument*> pointers = [] {
        // Collects addresses inside table()'s vector, not copies, so a pointer from here equals
        // the one forInstrument() gives for the same id.
        QVector<const TunerInstrument*> list;
        for (const TunerInstrument& record : table())
            list.append(&record);
        return list;
    }();
    return pointers;
}

const TunerInstrument* TunerInstrument::find(const QString& key)
{
    // Only the wanted key is lowered, so a record can be found only if its own key is already in
    // lower case.
    const QString wanted = key.toLower();
    for (const TunerInstrument* record : all()) {
        if (record->key == wanted)
            return record;
    }
    return nullptr;
}

// The labels are marked for the "QZMusic::TunersCommonPanel" context, and a translation is found
// only when looked up in that same context.
const QVector<ConcertPitch>& ConcertPitch::all()
{
    static const QVector<ConcertPitch> pitches = {
        {415, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:415Hz (Baroque)")},
        {430, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:430Hz (Scientific)")},
        {435, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:435Hz (France1859)")},
        {439, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:439Hz (New Philharmonic)")},
        {440, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:440Hz (Concert)")},
        {442, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:442Hz (Boston Symphony Orchestra)")},
        {443, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:443Hz (New Berliner Philharmonic)")},
        {444, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:444Hz (Moscow Theater)")},
        {445, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:445Hz (Old Berliner Philharmonic)")},
        {452, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:452Hz (Old Philharmonic)")},
        {460, QT_TRANSLATE_NOOP("QZMusic::TunersCommonPanel", "A4:460Hz (Renaissance)")},
    };
    return pitches;
}

using QZContext::AppContext;

int TunerSettings::pitch()
{
    bool ok = false;
    // The conversion must report success through ok, since toInt() gives 0 for text that is no
    // number. A stored 441 is returned as it is; "abc" and 1000 both give 440.
    const int hz = AppContext::value(QStringLiteral("Pitch"), DefaultPitch).toInt(&ok);
    return ok && isPlausiblePitch(hz) ? hz : DefaultPitch;
}

// Stores the value unchecked; the plausibility test is made in pitch(), so after setPitch(200)
// that reads 440.
void TunerSettings::setPitch(int hz)
{
    AppContext::setValue(QStringLiteral("Pitch"), hz);
}

bool TunerSettings::repeat()
{
    // A value that comes back as text still works: QVariant reads "false", "0" and an empty text
    // as false and other text as true.
    return AppContext::value(QStringLiteral("Repeat"), false).toBool();
}

void TunerSettings::setRepeat(bool on)
{
    AppContext::setValue(QStringLiteral("Repeat"), on);
}

// Differs from metronomeVolume() in the default alone, as both read the same key.
int TunerSettings::tunerVolume()
{
    return AppContext::value(QStringLiteral("KeyVolume"), 60).toInt();
}

int TunerSettings::metronomeVolume()
{
    return AppContext::value(QStringLiteral("KeyVolume"), 40).toInt();
}

// After setVolume(50) both readers give 50, and their separate defaults no longer count.
void TunerSettings::setVolume(int volume)
{
    AppContext::setValue(QStringLiteral("KeyVolume"), volume);
}

} // namespace QZMusic
