#pragma once

#include "QZMusicCore/instruments/InstrumentKind.h"
#include "QZMusicCore/notes/Note.h"

#include <QString>
#include <QVector>

namespace QZMusic {

// One instrument of the tuners, held once: its page, its place in the
// chooser, its reference tones and the samples the build makes for them
// all read it from here. The tuners' facet of an InstrumentId; the bass
// guitar's five-string mode is the page's, not another instrument.
class TunerInstrument
{
public:
    InstrumentId id = InstrumentId::Violin;
    // "bass": the instrument's key, how a tuner screen asks for it (any case).
    QString key;
    // "BassGuitar": its pictures (":/BassGuitar.jpg") and chooser button
    // ("BassGuitarButton").
    QString name;
    // The chooser's caption (untranslated; the chooser translates it).
    const char* caption = nullptr;
    // Open strings in button order, left to right.
    QVector<Note> strings;
    // "violine": the reference tones, "violine_440_G3.mp3".
    QString samplePrefix;
    // The string the page sounds when the volume changes.
    Note volumeNote;
    // The pitch display's range in Hz.
    double minFrequency = 0;
    double maxFrequency = 0;
    // The chooser's grid: row of the button (its caption below it), column.
    int chooserRow = 0;
    int chooserColumn = 0;
    // Bass guitar: a five-string mode whose extra string is the first.
    bool hasFiveStringMode = false;

    QString picture() const { return QStringLiteral(":/") + name + QStringLiteral(".jpg"); }
    QString picture2x() const { return QStringLiteral(":/") + name + QStringLiteral("_2x.jpg"); }
    QString chooserButtonName() const { return name + QStringLiteral("Button"); }
    // "violine_%1_G3.mp3": the pitch is filled in when it plays.
    QString samplePattern(const Note& note) const;
    QString volumeNotePattern() const { return samplePattern(volumeNote); }
    // The strings' notes, lowest first, each once.
    QVector<Note> distinctNotes() const;

    // One of the tuners' instruments (every one but the piano).
    static const TunerInstrument& get(InstrumentId id);
    // Null where the tuners have no such instrument.
    static const TunerInstrument* forInstrument(InstrumentId id);
    // In the order the tuners main page keeps its pages: violin, viola,
    // cello, double bass, guitar, bass guitar, ukulele, banjo, balalaika,
    // mandolin, dombra.
    static const QVector<const TunerInstrument*>& all();
    // By key in any case ("Bass", "bass"); null when unknown.
    static const TunerInstrument* find(const QString& key);
};

// The concert pitches of A4 the tuners offer, lowest first.
struct ConcertPitch
{
    int hz;
    const char* label; // untranslated: "A4:440Hz (Concert)"

    static const QVector<ConcertPitch>& all();
};

// The tuners' and the metronome's stored choices. Each read asks the
// store anew; without an application the readers give their defaults.
class TunerSettings
{
public:
    static constexpr int DefaultPitch = 440;

    // "Pitch", A4 in Hz. Any whole number a person could tune to is kept
    // (441 too); what is no number, or no plausible pitch, reads 440, so a
    // damaged store never silences the note table or names absurd files.
    static int pitch();
    static void setPitch(int hz);
    static bool isPlausiblePitch(int hz) { return hz >= 300 && hz <= 600; }

    // "Repeat": reference tones replay every second; default false.
    static bool repeat();
    static void setRepeat(bool on);

    // "KeyVolume" 0 to 100, shared with the note finders; the tuners read
    // 60 and the metronome 40 when it was never stored. A stored value that
    // is no number reads 0.
    static int tunerVolume();
    static int metronomeVolume();
    static void setVolume(int volume);
};

} // namespace QZMusic
