#pragma once

#include <QString>
#include <QVector>

namespace QZMusic {

// Every instrument the family knows, once. Each feature keeps its own
// record of an instrument (the note finder's Instrument, the chord book's
// ChordBookInstrument, the chord tunings, TunerInstrument, the shop
// catalogue) keyed by this id; a feature that has no record for an id
// answers null or empty. The numbers are never stored: settings hold keys.
enum class InstrumentId {
    BassGuitar,
    Guitar,
    Ukulele,
    Violin,
    Viola,
    Cello,
    DoubleBass,
    Mandolin,
    Banjo,
    Balalaika,
    Dombra,
    Piano,
};

// What an instrument is called, whatever the feature.
struct InstrumentKind
{
    InstrumentId id;
    // "bass": the stable word pages, dialogs and tuner screens know it by.
    QString key;
    // "Bass Guitar" (untranslated).
    QString displayName;

    static const InstrumentKind& get(InstrumentId id);
    // By key in any case ("bass", "Bass"); null when unknown.
    static const InstrumentKind* find(const QString& key);
    // In id order.
    static const QVector<const InstrumentKind*>& all();
};

} // namespace QZMusic
