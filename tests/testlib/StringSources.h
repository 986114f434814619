#pragma once

#include "StringReadings.h"

#include <QRandomGenerator>

#include <aubio/aubio.h>
#include <cmath>
#include <iterator>
#include <vector>

namespace BcTest {

// The open strings of every tuner instrument from three independent
// sources, each heard clean and as a room brings it: TimGM6mb through
// fluidsynth, freepats through timidity, and a string model of our own
// whose partials vary far more than any one bank's.

enum class Source { TimGM6mb, Freepats, Model };

inline const char* sourceName(Source source)
{
    switch (source) {
    case Source::TimGM6mb: return "TimGM6mb";
    case Source::Freepats: return "freepats";
    case Source::Model: return "model";
    }
    return "";
}

// What the room or the player adds to the note. The last five are sounds
// the tuner was not tuned on: a sampled string 45 cents off its note (sox's
// pitch effect), mains hum with its harmonics, and a bass slapped (General
// MIDI's slap bass 1 and 2).
enum class Variant { Clean, Hum, Reverb, Vibrato, Plucks, Sharp, Flat, HumHarmonics, Slap, Pop };

inline const char* variantName(Variant variant)
{
    switch (variant) {
    case Variant::Clean: return "clean";
    case Variant::Hum: return "hum";
    case Variant::Reverb: return "reverb";
    case Variant::Vibrato: return "vibrato";
    case Variant::Plucks: return "8 plucks/s";
    case Variant::Sharp: return "45 cents sharp";
    case Variant::Flat: return "45 cents flat";
    case Variant::HumHarmonics: return "hum and harmonics";
    case Variant::Slap: return "slap";
    case Variant::Pop: return "pop";
    }
    return "";
}

// The model's partial strengths.
enum class Profile {
    WeakFundamental, // 25 dB under the 2nd partial, odd partials audible
    NoFundamental,   // none at all
    OddPartials,     // plucked at the middle: the even ones nearly gone
    EvenPartials,    // the even ones far stronger, the odd ones audible
    Stiff,           // a thick string: partials stretched sharp
};

inline const char* profileName(Profile profile)
{
    switch (profile) {
    case Profile::WeakFundamental: return "weak fundamental";
    case Profile::NoFundamental: return "no fundamental";
    case Profile::OddPartials: return "odd partials";
    case Profile::EvenPartials: return "even partials";
    case Profile::Stiff: return "stiff";
    }
    return "";
}

const int ProfileCount = 5;

// The model's spectrum: partial n (from 1) at n f sqrt(1 + B n^2).
struct Partials
{
    std::vector<double> amplitude; // [0] is partial 1
    double stiffness = 0;          // B
};

inline Partials partialsOf(Profile profile, double hz)
{
    const int count = qBound(4, int(6000 / hz), 40);
    Partials p;
    p.amplitude.resize(size_t(count));
    for (int n = 1; n <= count; ++n)
        p.amplitude[size_t(n - 1)] = 1.0 / n;
    auto db = [](double d) { return std::pow(10.0, d / 20); };
    switch (profile) {
    case Profile::WeakFundamental:
        // A steel string's low E as a small body gives it.
        p.amplitude[0] = db(-25);
        p.amplitude[1] = 1;
        p.amplitude[2] = db(-11);
        p.amplitude[3] = db(-8);
        p.amplitude[4] = db(-17);
        break;
    case Profile::NoFundamental: p.amplitude[0] = 0; break;
    case Profile::OddPartials:
        for (int n = 2; n <= count; n += 2)
            p.amplitude[size_t(n - 1)] *= db(-24);
        break;
    case Profile::EvenPartials:
        for (int n = 1; n <= count; n += 2)
            p.amplitude[size_t(n - 1)] *= db(-18);
        break;
    case Profile::Stiff:
        // B of a wound low string; less on a high one.
        p.stiffness = hz < 100 ? 4e-4 : 1.5e-4;
        break;
    }
    return p;
}

struct ModelNote
{
    double hz = 440;
    Profile profile = Profile::WeakFundamental;
    double held = 2;             // seconds from the pluck to the damping
    double strikesPerSecond = 0; // 0: one pluck
};

// A plucked string: each partial rings down, the upper ones sooner, from a
// pluck of random phases, with a little noise at the attack; damped when
// `held` ends. In a slot laid out as GmRender's, mono in both channels.
inline QByteArray modelSlot(const ModelNote& note, quint32 seed)
{
    const int rate = GmRender::Rate;
    const qint64 frames = qRound64((GmRender::Lead + note.held + GmRender::Tail) * rate);
    std::vector<double> x(size_t(frames), 0.0);
    QRandomGenerator random(seed);
    const Partials partials = partialsOf(note.profile, note.hz);
    const qint64 onset = GmRender::onsetFrame();
    const qint64 release = GmRender::releaseFrame(GmNote{0, 60, -1, 100, note.held});
    const double every = note.strikesPerSecond > 0 ? rate / note.strikesPerSecond : double(release - onset);
    for (double start = double(onset); start < double(release) - 1; start += every) {
        const qint64 from = qint64(start);
        const qint64 damped = qMin<qint64>(release, qint64(start + every));
        for (size_t i = 0; i < partials.amplitude.size(); ++i) {
            const double n = double(i + 1);
            const double f = n * note.hz * std::sqrt(1 + partials.stiffness * n * n);
            if (f > 0.45 * rate || partials.amplitude[i] <= 0)
                continue;
            // Low strings ring longer; every partial loses faster than the one below.
            const double tau = (note.hz < 150 ? 1.6 : 0.9) / (1 + 0.15 * n);
            const double w = 2 * M_PI * f / rate;
            // A recursive oscillator: c, s rotate by w each sample.
            double c = std::cos(2 * M_PI * random.generateDouble());
            double s = std::sqrt(qMax(0.0, 1 - c * c)) * (random.generate() & 1 ? 1 : -1);
            const double cw = std::cos(w), sw = std::sin(w);
            double a = partials.amplitude[i];
            const double decay = std::exp(-1.0 / (tau * rate));
            // Damping: gone within 30 ms once the finger stops it.
            const double stop = std::exp(-1.0 / (0.006 * rate));
            for (qint64 t = from; t < frames; ++t) {
                x[size_t(t)] += a * s;
                const double nc = c * cw - s * sw;
                s = s * cw + c * sw;
                c = nc;
                a *= t < damped ? decay : stop;
                if (a < 1e-6)
                    break;
            }
        }
        // The pick or finger: 5 ms of noise.
        for (qint64 t = from; t < qMin(frames, from + rate / 200); ++t)
            x[size_t(t)] += 0.05 * (2 * random.generateDouble() - 1);
    }
    double peak = 1e-9;
    for (double v : x)
        peak = qMax(peak, std::abs(v));
    QByteArray out(int(frames * 4), '\0');
    auto* o = reinterpret_cast<uchar*>(out.data());
    for (qint64 t = 0; t < frames; ++t) {
        const auto v = qint16(std::lround(x[size_t(t)] / peak * 16000));
        qToLittleEndian<qint16>(v, o + 4 * t);
        qToLittleEndian<qint16>(v, o + 4 * t + 2);
    }
    return out;
}

// Stereo 16-bit frames as doubles (the mean of the channels) and back.
inline std::vector<double> framesToMono(const QByteArray& stereo)
{
    return monoOf(stereo);
}

inline QByteArray monoToFrames(const std::vector<double>& x)
{
    QByteArray out(int(x.size() * 4), '\0');
    auto* o = reinterpret_cast<uchar*>(out.data());
    for (size_t t = 0; t < x.size(); ++t) {
        const auto v = qint16(qBound(-32768L, std::lround(x[t] * 32768), 32767L));
        qToLittleEndian<qint16>(v, o + 4 * t);
        qToLittleEndian<qint16>(v, o + 4 * t + 2);
    }
    return out;
}

// The mean power of the loudest hop of the tuner's cadence in x.
inline double loudestHopPower(const std::vector<double>& x)
{
    const int hop = 1024;
    double loudest = 0;
    for (size_t start = 0; start + hop <= x.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + hop; ++i)
            sum += x[i] * x[i];
        loudest = qMax(loudest, sum / hop);
    }
    return loudest;
}

// Mains hum at 60 Hz through the whole slot, `db` under the loudest hop's
// level of the note.
inline void addHum(std::vector<double>& x, double db, double hz = 60)
{
    const double loudest = loudestHopPower(x);
    const double amplitude = std::sqrt(2 * loudest) * std::pow(10.0, db / 20);
    for (size_t t = 0; t < x.size(); ++t)
        x[t] += amplitude * std::sin(2 * M_PI * hz * double(t) / GmRender::Rate);
}

// Mains hum as a transformer or a ground loop brings it: 60 Hz and its
// harmonics up to the 5th, each weaker than the one below, together `db`
// under the loudest hop's level of the note.
inline void addHumHarmonics(std::vector<double>& x, double db)
{
    const double loudest = loudestHopPower(x);
    const double amplitudes[] = {1.0, 0.6, 0.5, 0.25, 0.2};
    double power = 0;
    for (double a : amplitudes)
        power += a * a / 2;
    const double scale = std::sqrt(loudest / power) * std::pow(10.0, db / 20);
    for (size_t t = 0; t < x.size(); ++t) {
        const double phase = 2 * M_PI * 60 * double(t) / GmRender::Rate;
        double v = 0;
        for (int h = 1; h <= int(std::size(amplitudes)); ++h)
            v += amplitudes[h - 1] * std::sin(h * phase + 0.7 * h);
        x[t] += scale * v;
    }
}

// A slot's stereo frames detuned by `cents` with sox's pitch effect, which
// keeps their length; kept in `cacheDir` under a name made from the frames.
inline QString detuned(const QByteArray& frames, double cents, const QString& cacheDir, QByteArray* out)
{
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(frames);
    key.addData(QByteArray::number(cents));
    const QString wav = QDir(cacheDir).filePath("pitch-" + key.result().toHex().left(16) + ".wav");
    if (!QFile::exists(wav)) {
        if (!QDir().mkpath(cacheDir))
            return "cannot make " + cacheDir;
        const QString tag = QStringLiteral(".%1.%2").arg(QCoreApplication::applicationPid()).arg(quintptr(out));
        const QString raw = wav + tag + ".raw";
        const QString part = wav + tag + ".part.wav";
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly) || file.write(frames) != frames.size())
            return "cannot write " + raw;
        file.close();
        const QString failed = checkTool(QStringLiteral("sox"),
                                         {"-t", "raw", "-r", QString::number(GmRender::Rate), "-e", "signed", "-b",
                                          "16", "-c", "2", raw, "-t", "wav", part, "pitch", QString::number(cents)});
        QFile::remove(raw);
        const QString kept = keepRender(part, wav, failed);
        if (!kept.isEmpty())
            return kept;
    }
    const QString error = readRender(wav, out);
    if (error.isEmpty()) {
        out->truncate(frames.size());
        out->append(QByteArray(frames.size() - out->size(), '\0'));
    }
    return error;
}

// A room: Schroeder's four combs and two all-passes, about 1.2 s to fall
// 60 dB, mixed under the dry sound.
inline void addReverb(std::vector<double>& x)
{
    const int combs[] = {1557, 1617, 1491, 1422};
    const int passes[] = {225, 556};
    std::vector<double> wet(x.size(), 0.0);
    for (int length : combs) {
        const double g = std::pow(10.0, -3.0 * length / (1.2 * GmRender::Rate));
        std::vector<double> line(size_t(length), 0.0);
        size_t at = 0;
        for (size_t t = 0; t < x.size(); ++t) {
            const double out = line[at];
            line[at] = x[t] + g * out;
            wet[t] += out / 4;
            at = (at + 1) % size_t(length);
        }
    }
    for (int length : passes) {
        std::vector<double> line(size_t(length), 0.0);
        size_t at = 0;
        for (double& v : wet) {
            const double delayed = line[at];
            const double in = v + 0.5 * delayed;
            line[at] = in;
            v = delayed - 0.5 * in;
            at = (at + 1) % size_t(length);
        }
    }
    for (size_t t = 0; t < x.size(); ++t)
        x[t] = 0.8 * x[t] + 0.5 * wet[t];
}

// A player's vibrato: the sound read through a delay swinging so that the
// pitch moves +-`cents` at `hz`.
inline void addVibrato(std::vector<double>& x, double cents = 20, double hz = 5.5)
{
    const double ratio = std::pow(2.0, cents / 1200) - 1;
    const double depth = ratio / (2 * M_PI * hz) * GmRender::Rate; // samples
    const std::vector<double> dry = x;
    for (size_t t = 0; t < x.size(); ++t) {
        const double at = double(t) - depth * (1 + std::sin(2 * M_PI * hz * double(t) / GmRender::Rate));
        const auto j = qint64(std::floor(at));
        const double f = at - double(j);
        auto sample = [&dry](qint64 i) { return i >= 0 && size_t(i) < dry.size() ? dry[size_t(i)] : 0.0; };
        x[t] = sample(j) + f * (sample(j + 1) - sample(j));
    }
}

// aubio's YIN-FFT as its users run it (aubiopitch -p yinfft -B 4096 -H
// 1024): its own silence gate (-50 dB) and tolerance (0.85), read at the
// tuner's cadence and timed alike.
inline std::vector<Reading> aubioYinFft(const QByteArray& stereo, int offset, double onsetSeconds)
{
    const int hop = QZMusic::AudioInfo::HopSize;
    QByteArray stream(offset * 4, '\0');
    stream += stereo;
    const std::vector<double> levels = hopLevels(stream, hop);
    const std::vector<double> x = monoOf(stream);
    aubio_pitch_t* pitch = new_aubio_pitch("yinfft", 4096, uint_t(hop), GmRender::Rate);
    fvec_t* in = new_fvec(uint_t(hop));
    fvec_t* out = new_fvec(1);
    aubio_pitch_set_unit(pitch, "Hz");
    std::vector<Reading> readings;
    for (int start = 0, i = 0; start + hop <= int(x.size()); start += hop, ++i) {
        for (int n = 0; n < hop; ++n)
            in->data[n] = smpl_t(x[size_t(start + n)]);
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

// How long a string's attack lasts, for the readings made during it.
const double AttackSeconds = 0.5;

// How one side read a file: over the analyses while the note sounds (from
// its onset until the key goes up or it has fallen 30 dB).
struct SourceScore
{
    int analyses = 0;
    int shown = 0;
    int right = 0;
    int wrong = 0;         // other notes shown anywhere, before, during or after
    int gaps = 0;          // nothing shown while a steady note still sounds
    QStringList strays;    // the first few: "F1 at 0.52 s"
    int attackOctaves = 0; // wrong readings an octave off in the first half second
    double percentRight() const { return analyses ? 100.0 * right / analyses : 0; }
    double percentOfShown() const { return shown ? 100.0 * right / shown : 0; }
};

// `steadyFrom`: seconds after the onset from which the note, once shown,
// must stay shown while it sounds (a negative value: no such demand);
// `reached`: when the sound first stays on the note (a sample that glides
// into tune is no note before).
inline SourceScore scoreSource(const std::vector<Reading>& readings, int midi, double release, double steadyFrom,
                               double reached = 0)
{
    SourceScore score;
    bool seen = false;
    for (const Reading& r : readings) {
        const bool sounds = r.at >= reached && r.at <= release && r.level >= SoundingDb;
        const bool right = r.midi == midi;
        if (sounds) {
            ++score.analyses;
            score.shown += r.midi >= 0;
            score.right += right;
            seen = seen || right;
            if (steadyFrom >= 0 && seen && r.at >= steadyFrom && r.midi < 0)
                ++score.gaps;
        }
        if (r.midi >= 0 && !right) {
            ++score.wrong;
            score.attackOctaves += r.at <= AttackSeconds && (r.midi - midi) % 12 == 0;
            if (score.strays.size() < 6)
                score.strays << QStringLiteral("%1 at %2 s")
                                    .arg(QZMusic::Note::fromMidi(r.midi).midiName())
                                    .arg(r.at, 0, 'f', 2);
        }
    }
    return score;
}

} // namespace BcTest
