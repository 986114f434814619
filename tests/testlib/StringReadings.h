#pragma once

#include "QZMusic/tuner/AudioInfo.h"
#include "QZMusic/tuner/ChromaticTunerManager.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/instruments/InstrumentKind.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"
#include "QZMusicCore/tuner/TunerInstrument.h"

#include "GmRender.h"

#include <QtEndian>

#include <algorithm>
#include <aubio/aubio.h>
#include <cmath>
#include <vector>

namespace BcTest {

// How a tuner reads the open strings of its instruments played by real
// (sampled) instruments: every string of every tuner instrument in two or
// more timbres, rendered with GmRender and fed through the tuners' capture
// sink as the audio input feeds it.

struct Timbre
{
    const char* name;
    int program;
    int velocity;
    // The first right reading is due this long after the onset.
    int firstRightMs;
    // How long the key is held: a plucked string rings on, a bow stops.
    double held;
};

// The timbres each tuner instrument is played in, from General MIDI.
inline QVector<Timbre> timbresOf(QZMusic::InstrumentId id)
{
    using I = QZMusic::InstrumentId;
    switch (id) {
    case I::Violin: return {{"bowed", 40, 100, 150, 2}, {"pizzicato", 45, 110, 150, 2}};
    case I::Viola: return {{"bowed", 41, 100, 150, 2}, {"pizzicato", 45, 110, 150, 2}};
    case I::Cello: return {{"bowed", 42, 100, 150, 2}, {"pizzicato", 45, 110, 150, 2}};
    case I::DoubleBass: return {{"bowed", 43, 100, 150, 2}, {"plucked", 32, 110, 250, 3}};
    case I::Guitar: return {{"nylon", 24, 100, 150, 4}, {"steel", 25, 100, 150, 4}};
    case I::BassGuitar:
        return {{"fingered", 33, 100, 150, 3},
                {"picked", 34, 100, 150, 3},
                {"fretless", 35, 100, 150, 3},
                {"slap", 36, 110, 250, 3}};
    case I::Ukulele:
    case I::Dombra: return {{"soft", 24, 50, 150, 3}, {"loud", 24, 120, 150, 3}};
    case I::Banjo: return {{"soft", 105, 50, 150, 3}, {"loud", 105, 120, 150, 3}};
    default: return {{"steel", 25, 100, 150, 3}, {"banjo", 105, 100, 150, 3}};
    }
}

struct StringCase
{
    QString label; // "Violin G3 bowed"
    GmNote note;
    int firstRightMs = 150;
};

// Every distinct open string of every tuner instrument in each of its
// timbres.
inline QVector<StringCase> stringCases()
{
    QVector<StringCase> cases;
    for (const QZMusic::TunerInstrument* instrument : QZMusic::TunerInstrument::all()) {
        for (const QZMusic::Note& string : instrument->distinctNotes()) {
            for (const Timbre& timbre : timbresOf(instrument->id)) {
                StringCase c;
                c.label = QStringLiteral("%1 %2 %3").arg(instrument->name, string.midiName(), timbre.name);
                c.note.program = timbre.program;
                c.note.key = string.midi();
                c.note.velocity = timbre.velocity;
                c.note.held = timbre.held;
                c.firstRightMs = timbre.firstRightMs;
                cases << c;
            }
        }
    }
    return cases;
}

// Two strings bowed or struck together, as players tune by fifths.
inline QVector<StringCase> twoStringCases()
{
    struct Pair
    {
        const char* label;
        int program;
        const char* low;
        const char* high;
    };
    const Pair pairs[] = {
        {"Violin G3+D4 bowed", 40, "G3", "D4"},  {"Violin D4+A4 bowed", 40, "D4", "A4"},
        {"Violin A4+E5 bowed", 40, "A4", "E5"},  {"Viola C3+G3 bowed", 41, "C3", "G3"},
        {"Cello G2+D3 bowed", 42, "G2", "D3"},   {"Guitar A2+D3 nylon", 24, "A2", "D3"},
        {"Bass E1+A1 fingered", 33, "E1", "A1"},
    };
    QVector<StringCase> cases;
    for (const Pair& pair : pairs) {
        StringCase c;
        c.label = QString::fromLatin1(pair.label);
        c.note.program = pair.program;
        c.note.key = QZMusic::Note::fromName(QString::fromLatin1(pair.low)).midi();
        c.note.second = QZMusic::Note::fromName(QString::fromLatin1(pair.high)).midi();
        cases << c;
    }
    return cases;
}

// One analysis: when (seconds after the onset), what it showed (a MIDI
// note, or -1 for nothing) and at what frequency; how loud the newest hop
// was, in dB under the slot's loudest.
struct Reading
{
    double at;
    int midi;
    double hz;
    double level = 0;
};

inline std::vector<double> monoOf(const QByteArray& stereo)
{
    const auto* in = reinterpret_cast<const uchar*>(stereo.constData());
    std::vector<double> x(size_t(stereo.size() / 4));
    for (size_t f = 0; f < x.size(); ++f)
        x[f] = (qFromLittleEndian<qint16>(in + 4 * f) + qFromLittleEndian<qint16>(in + 4 * f + 2)) / 65536.0;
    return x;
}

// The level of each hop of stereo 16-bit frames, in dB under the loudest.
inline std::vector<double> hopLevels(const QByteArray& stream, int hop)
{
    std::vector<double> power;
    double loudest = 0;
    for (int start = 0; start + hop * 4 <= stream.size(); start += hop * 4) {
        const auto* frames = reinterpret_cast<const uchar*>(stream.constData() + start);
        double sum = 1e-12;
        for (int f = 0; f < hop; ++f) {
            const double v = qFromLittleEndian<qint16>(frames + 4 * f) + qFromLittleEndian<qint16>(frames + 4 * f + 2);
            sum += v * v;
        }
        power.push_back(sum);
        loudest = qMax(loudest, sum);
    }
    for (double& p : power)
        p = 10 * std::log10(p / loudest);
    return power;
}

// The readings of one slot of a rendering, fed through a fresh capture
// sink in stereo 16-bit frames after `offset` frames of silence (so that
// the analyses fall at another phase of the onset for every case). The
// onset is where the sound first reaches a twentieth of its peak.
// `lowestShown`, `lowestString`: the display's, as an instrument's page
// has (0 and -1: the chromatic tuner's).
// Where a slot's sound first reaches a twentieth of its peak, from its
// key going down on (or from `from`), in frames from the slot's start.
inline int onsetOf(const QByteArray& stereo, int from = int(GmRender::onsetFrame()))
{
    const int frames = stereo.size() / 4;
    const auto* in = reinterpret_cast<const uchar*>(stereo.constData());
    auto mono = [in](int f) {
        return (qFromLittleEndian<qint16>(in + 4 * f) + qFromLittleEndian<qint16>(in + 4 * f + 2)) / 2;
    };
    int peak = 0;
    for (int f = 0; f < frames; ++f)
        peak = qMax(peak, std::abs(mono(f)));
    int onset = from;
    while (onset < frames && std::abs(mono(onset)) * 20 < peak)
        ++onset;
    return onset;
}

inline std::vector<Reading> listenToSlot(const QByteArray& stereo, int offset, double* onsetSeconds = nullptr,
                                         double lowestShown = 0, int lowestString = -1)
{
    const int onset = onsetOf(stereo);
    if (onsetSeconds)
        *onsetSeconds = double(onset) / GmRender::Rate;

    struct View : QZMusic::ChromaticTunerView
    {
        std::vector<Reading>* readings = nullptr;
        double now = 0;
        double level = 0;
        double lowest = 0;
        int lowestOpen = -1;
        void noSignal() override { readings->push_back({now, -1, 0, level}); }
        double lowestShown() const override { return lowest; }
        int lowestString() const override { return lowestOpen; }
        void setNote(QString note, int octave, float frequency, float) override
        {
            readings->push_back(
                {now, QZMusic::Note::fromMidiName(note + QString::number(octave)).midi(), frequency, level});
        }
    };
    std::vector<Reading> readings;
    View view;
    view.readings = &readings;
    view.lowest = lowestShown;
    view.lowestOpen = lowestString;
    QZMusic::AudioInfo info(QZMusic::ChromaticTunerManager::requestedFormat());
    info.start();
    info.addView(&view);
    // A hop at a time: each write ends with one analysis.
    const int hop = QZMusic::AudioInfo::HopSize;
    QByteArray stream(offset * 4, '\0');
    stream += stereo;
    const std::vector<double> levels = hopLevels(stream, hop);
    for (int start = 0, i = 0; start + hop * 4 <= stream.size(); start += hop * 4, ++i) {
        // Timed as the other detectors are below, to the last bit: a reading
        // on the edge of when a note is scored counts for both or neither.
        view.now = double(start / 4 + hop - offset) / GmRender::Rate - double(onset) / GmRender::Rate;
        view.level = levels[size_t(i)];
        info.write(stream.constData() + start, hop * 4);
    }
    return readings;
}

// The same slot read by another project's detector, aubio's (exact YIN on
// a 4,096-sample window by default), at the same cadence and timed alike:
// the true pitch of the sampled notes, which are not all tuned to the cent
// and glide a little after a pluck. (aubio's yinfft reads low notes
// several cents sharp, dying ones up to a semitone: no reference.)
// `advance`: read that many samples later than labelled, so that a window
// that much longer than another is centred on the same sound.
inline std::vector<Reading> aubioReadings(const QByteArray& stereo, int offset, double onsetSeconds,
                                          const char* method = "yinfast", int window = 4096, int advance = 0)
{
    const int hop = QZMusic::AudioInfo::HopSize;
    QByteArray stream(offset * 4, '\0');
    stream += stereo;
    const std::vector<double> levels = hopLevels(stream, hop);
    const std::vector<double> x = monoOf(stream);
    aubio_pitch_t* pitch = new_aubio_pitch(method, uint_t(window), uint_t(hop), GmRender::Rate);
    fvec_t* in = new_fvec(uint_t(hop));
    fvec_t* out = new_fvec(1);
    aubio_pitch_set_unit(pitch, "Hz");
    // Its silence gate is absolute (-50 dB): a quiet sample would lose its
    // truth while it still sounds by the measure below.
    aubio_pitch_set_silence(pitch, -90);
    std::vector<Reading> readings;
    for (int start = 0, i = 0; start + hop <= int(x.size()); start += hop, ++i) {
        for (int n = 0; n < hop; ++n) {
            const size_t at = size_t(start + advance + n);
            in->data[n] = at < x.size() ? smpl_t(x[at]) : 0;
        }
        aubio_pitch_do(pitch, in, out);
        const double hz = out->data[0];
        const int midi = hz > 0 ? int(std::lround(69 + 12 * std::log2(hz / 440))) : -1;
        readings.push_back({double(start + hop - offset) / GmRender::Rate - onsetSeconds, midi, hz, levels[size_t(i)]});
    }
    del_aubio_pitch(pitch);
    del_fvec(in);
    del_fvec(out);
    return readings;
}

// The true pitch as heard by the tuner's analyses: aubio's exact YIN, its
// window centred where the tuner's is. A note that glides (a pluck, a
// pizzicato settling) is a few cents elsewhere half a window earlier.
inline std::vector<Reading> truthReadings(const QByteArray& stereo, int offset, double onsetSeconds)
{
    QZMusic::ChromaticTuner tuner;
    tuner.setSampleRate(GmRender::Rate);
    const int window = 4096;
    return aubioReadings(stereo, offset, onsetSeconds, "yinfast", window, (window - tuner.windowSize()) / 2);
}

// A note sounds from its onset until its key goes up or it has died away
// this far under its loudest.
const double SoundingDb = -30;

struct StringScore
{
    int shown = 0; // notes shown while the note sounds
    int right = 0;
    int analyses = 0; // analyses while it sounds
    double medianCents = 0;
    // A sampled note may start outside its own note (a pluck gliding into
    // tune): the first right reading is due from when the true pitch first
    // stays within 50 cents of the note, rather than from the onset.
    double reached = 0;     // s after the onset
    double firstRight = -1; // s after `reached`; -1: never
    QStringList strays;     // other notes shown anywhere: "G1 at 0.09 s"
    double percentRight() const { return shown ? 100.0 * right / shown : 0; }
};

inline double centsBetween(double hz, double reference)
{
    return 1200 * std::log2(hz / reference);
}

// Scores readings against the notes that sound (`allowed`); the cents are
// those from the reference's reading of the same hop, where both name the
// first of them.
inline StringScore scoreReadings(const std::vector<Reading>& readings, const QVector<int>& allowed, double release,
                                 const std::vector<Reading>& reference)
{
    StringScore score;
    const int stays = 3; // reference readings in a row
    int within = 0;
    for (size_t i = 0; i < reference.size() && within < stays; ++i) {
        const Reading& t = reference[i];
        const bool near = t.at >= 0 && t.hz > 0 && std::any_of(allowed.begin(), allowed.end(), [&t](int midi) {
                              return std::abs(centsBetween(t.hz, 440 * std::pow(2.0, (midi - 69) / 12.0))) <= 50;
                          });
        within = near ? within + 1 : 0;
        if (within == 1)
            score.reached = t.at;
    }
    if (within < stays)
        score.reached = 0;
    std::vector<double> cents;
    size_t next = 0;
    for (const Reading& r : readings) {
        while (next < reference.size() && reference[next].at < r.at - 1e-6)
            ++next;
        const Reading* same
            = next < reference.size() && std::abs(reference[next].at - r.at) < 1e-6 ? &reference[next] : nullptr;
        const bool sounds = r.at >= 0 && r.at <= release && r.level >= SoundingDb;
        const bool right = allowed.contains(r.midi);
        if (sounds)
            ++score.analyses;
        if (r.midi >= 0 && sounds) {
            ++score.shown;
            score.right += right;
        }
        if (right && score.firstRight < 0 && r.at >= 0)
            score.firstRight = r.at;
        if (right && r.midi == allowed.first() && sounds && same && same->midi == r.midi)
            cents.push_back(centsBetween(r.hz, same->hz));
        if (r.midi >= 0 && !right)
            score.strays
                << QStringLiteral("%1 at %2 s").arg(QZMusic::Note::fromMidi(r.midi).midiName()).arg(r.at, 0, 'f', 2);
    }
    if (score.firstRight >= 0)
        score.firstRight = qMax(0.0, score.firstRight - score.reached);
    if (!cents.empty()) {
        std::sort(cents.begin(), cents.end());
        score.medianCents = cents[cents.size() / 2];
    }
    return score;
}

} // namespace BcTest
