#include "StringSources.h"
#include "TestCases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <thread>

using BcTest::Profile;
using BcTest::Source;
using BcTest::SourceScore;
using BcTest::Variant;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BC_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BC_UNDER_SANITIZER 1
#endif
#ifdef BC_UNDER_SANITIZER
// Several times slower there: every source and variant, on one string of
// each instrument in four; the optimised build hears them all.
const int StringStride = 4;
#else
const int StringStride = 1;
#endif

struct Case
{
    QString label; // "freepats Guitar E2 hum"
    const QZMusic::TunerInstrument* instrument = nullptr;
    Source source = Source::TimGM6mb;
    Variant variant = Variant::Clean;
    int midi = 60;
    double hz = 0; // the model's frequency (a detuned string's)
    Profile profile = Profile::WeakFundamental;
    int slot = -1; // in its source's rendering
    // A sound the tuner was not tuned on (Variant::Sharp and after): scored
    // from FirstSeconds on, and against no other detector.
    bool unfamiliar = false;
};

struct Result
{
    SourceScore ours;
    SourceScore aubio;
    QString shown; // every reading of ours, for a failure
    QString error; // where the sound could not be made
};

// The readings an unfamiliar sound is scored on begin this long after its
// onset: its attack may pass for anything before.
const double FirstSeconds = 0.15;

const double Held = 2.0;
// How far under the string's loudest the hum with harmonics lies.
const double HumHarmonicsDb = 20;

// One program per instrument and bank; freepats has no viola, double bass
// or banjo, so the nearest patch it has plays them.
int programOf(Source source, QZMusic::InstrumentId id)
{
    using I = QZMusic::InstrumentId;
    const bool free = source == Source::Freepats;
    switch (id) {
    case I::Violin: return 40;
    case I::Viola: return free ? 40 : 41;
    case I::Cello: return 42;
    case I::DoubleBass: return 32;
    case I::Guitar: return 25;
    case I::BassGuitar: return 33;
    case I::Ukulele:
    case I::Dombra: return 24;
    case I::Banjo: return free ? 25 : 105;
    case I::Balalaika: return free ? 24 : 25;
    default: return 25;
    }
}

struct Matrix
{
    QVector<Case> cases;
    QVector<Result> results;
    BcTest::GmRender timgm;
    BcTest::GmRender freepats;
    QString error;
};

// The sounds the tuner was not tuned on, after the rows above so that
// each of those keeps its placement: every sampled string 45 cents sharp
// on one bank and as far flat on the other (the other way round on the
// next string), and under mains hum with its harmonics on both; the bass
// slapped on both banks.
void appendUnfamiliar(Matrix& m, QVector<BcTest::GmNote>* notes)
{
    auto cleanSlot = [&m](Source source, const QZMusic::TunerInstrument* instrument, int midi) {
        for (const Case& c : qAsConst(m.cases)) {
            if (c.source == source && c.instrument == instrument && c.midi == midi && c.variant == Variant::Clean)
                return c.slot;
        }
        return -1;
    };
    int stringIndex = 0;
    for (const QZMusic::TunerInstrument* instrument : QZMusic::TunerInstrument::all()) {
        for (const QZMusic::Note& string : instrument->distinctNotes()) {
            if (stringIndex++ % StringStride)
                continue;
            for (Source source : {Source::TimGM6mb, Source::Freepats}) {
                const bool sharp = (stringIndex + int(source)) % 2 == 0;
                for (Variant variant : {Variant::HumHarmonics, sharp ? Variant::Sharp : Variant::Flat}) {
                    Case c;
                    c.instrument = instrument;
                    c.source = source;
                    c.variant = variant;
                    c.midi = string.midi();
                    c.hz = 440 * std::pow(2.0, (c.midi - 69) / 12.0);
                    c.unfamiliar = true;
                    c.label = QStringLiteral("%1 %2 %3 %4")
                                  .arg(BcTest::sourceName(source), instrument->name, string.midiName(),
                                       BcTest::variantName(variant));
                    c.slot = cleanSlot(source, instrument, c.midi);
                    m.cases << c;
                }
            }
        }
    }
    // A slapped bass's thump under each note (General MIDI's slap bass 1
    // and 2), on the strings of a four-string bass.
    const QZMusic::TunerInstrument& bass = QZMusic::TunerInstrument::get(QZMusic::InstrumentId::BassGuitar);
    for (const char* name : {"E1", "A1", "D2", "G2"}) {
        for (Source source : {Source::TimGM6mb, Source::Freepats}) {
            for (Variant variant : {Variant::Slap, Variant::Pop}) {
                Case c;
                c.instrument = &bass;
                c.source = source;
                c.variant = variant;
                c.midi = QZMusic::Note::fromName(QString::fromLatin1(name)).midi();
                c.hz = 440 * std::pow(2.0, (c.midi - 69) / 12.0);
                c.unfamiliar = true;
                c.label = QStringLiteral("%1 %2 %3 %4")
                              .arg(BcTest::sourceName(source), bass.name, QString::fromLatin1(name),
                                   BcTest::variantName(variant));
                BcTest::GmNote note;
                note.program = variant == Variant::Slap ? 36 : 37;
                note.key = c.midi;
                note.held = Held;
                c.slot = notes[int(source)].size();
                notes[int(source)] << note;
                m.cases << c;
            }
        }
    }
}

Matrix build()
{
    Matrix m;
    const Variant variants[] = {Variant::Clean, Variant::Hum, Variant::Reverb, Variant::Vibrato, Variant::Plucks};
    QVector<BcTest::GmNote> notes[2];
    int stringIndex = 0;
    for (const QZMusic::TunerInstrument* instrument : QZMusic::TunerInstrument::all()) {
        for (const QZMusic::Note& string : instrument->distinctNotes()) {
            if (stringIndex++ % StringStride)
                continue;
            for (Source source : {Source::TimGM6mb, Source::Freepats, Source::Model}) {
                int v = 0;
                for (Variant variant : variants) {
                    // The model's clean string is heard in every profile below.
                    if (source == Source::Model && variant == Variant::Clean) {
                        ++v;
                        continue;
                    }
                    Case c;
                    c.instrument = instrument;
                    c.source = source;
                    c.variant = variant;
                    c.midi = string.midi();
                    c.hz = 440 * std::pow(2.0, (c.midi - 69) / 12.0);
                    c.profile = Profile((stringIndex + v++) % BcTest::ProfileCount);
                    c.label = QStringLiteral("%1 %2 %3 %4")
                                  .arg(BcTest::sourceName(source), instrument->name, string.midiName(),
                                       BcTest::variantName(variant));
                    if (source == Source::Model)
                        c.label += QStringLiteral(" (%1)").arg(BcTest::profileName(c.profile));
                    if (source != Source::Model && (variant == Variant::Clean || variant == Variant::Plucks)) {
                        BcTest::GmNote note;
                        note.program = programOf(source, instrument->id);
                        note.key = c.midi;
                        note.held = Held;
                        note.strikesPerSecond = variant == Variant::Plucks ? 8 : 0;
                        c.slot = notes[int(source)].size();
                        notes[int(source)] << note;
                    }
                    m.cases << c;
                }
                // The other variants are the clean render with the room's part added.
                if (source != Source::Model) {
                    for (int i = m.cases.size() - 4; i < m.cases.size(); ++i) {
                        if (m.cases[i].variant != Variant::Plucks)
                            m.cases[i].slot = m.cases[m.cases.size() - 5].slot;
                    }
                }
            }
            // The model's every profile, and a string 45 cents sharp.
            for (int p = 0; p < BcTest::ProfileCount; ++p) {
                Case c;
                c.instrument = instrument;
                c.source = Source::Model;
                c.midi = string.midi();
                c.profile = Profile(p);
                // A stiff string's partials lie sharp of its fundamental:
                // 45 cents sharp, its pitch is no longer clearly either note.
                const bool sharp = p == stringIndex % int(Profile::Stiff);
                c.hz = 440 * std::pow(2.0, (c.midi - 69 + (sharp ? 0.45 : 0)) / 12.0);
                c.label = QStringLiteral("model %1 %2 clean (%3%4)")
                              .arg(instrument->name, string.midiName(), BcTest::profileName(c.profile),
                                   sharp ? ", 45 cents sharp" : "");
                m.cases << c;
            }
        }
    }
    appendUnfamiliar(m, notes);
    const QString cache = QStringLiteral(BC_RENDER_CACHE);
    // The two synthesisers each run on one core: side by side on a clean
    // checkout, where nothing is cached yet.
    QString freepatsError;
    std::thread timidity([&m, &notes, &cache, &freepatsError] {
        freepatsError
            = m.freepats.render(notes[1], cache, BcTest::GmRender::Synth::Timidity, BcTest::GmRender::freepats());
    });
    m.error = m.timgm.render(notes[0], cache);
    timidity.join();
    if (m.error.isEmpty())
        m.error = freepatsError;
    return m;
}

// How far a sampled string sounds from its note, in cents, where it lies
// farthest above it (`sharp`) or below it once its attack has passed: a
// sample is not always tuned to the cent, and some drift a little as they
// ring. Detuned by 45 cents less that, the string lies 45 cents off its
// note there and nearer it everywhere else, so its nearest note is one.
double farthestCents(const QByteArray& frames, double hz, bool sharp)
{
    // timidity starts a note a little before its key goes down.
    const double onset = double(BcTest::onsetOf(frames, 0)) / BcTest::GmRender::Rate;
    const double release
        = double(BcTest::GmRender::releaseFrame(BcTest::GmNote{0, 60, -1, 100, Held})) / BcTest::GmRender::Rate - onset;
    const std::vector<BcTest::Reading> truth = BcTest::truthReadings(frames, 0, onset);
    // The median of five readings in a row: a low string's true pitch is
    // read a few cents off now and then.
    double farthest = 0;
    const int span = 5;
    for (size_t i = 0; i + span <= truth.size(); ++i) {
        std::vector<double> cents;
        for (size_t j = i; j < i + span; ++j) {
            const BcTest::Reading& t = truth[j];
            if (t.at >= FirstSeconds && t.at <= release && t.level >= BcTest::SoundingDb && t.hz > 0)
                cents.push_back(BcTest::centsBetween(t.hz, hz));
        }
        if (int(cents.size()) < span)
            continue;
        std::sort(cents.begin(), cents.end());
        const double middle = cents[span / 2];
        if (std::abs(middle) <= 100 && (sharp ? middle > farthest : middle < farthest))
            farthest = middle;
    }
    return farthest;
}

// The slot as played, and its dry sound (`dry`): whether the string still
// sounds is measured on the string alone, not on the hum or the room.
QByteArray slotOf(const Matrix& m, const Case& c, int index, QByteArray* dry, QString* error)
{
    QByteArray frames;
    if (c.source == Source::Model) {
        BcTest::ModelNote note;
        note.hz = c.hz;
        note.profile = c.profile;
        note.held = Held;
        note.strikesPerSecond = c.variant == Variant::Plucks ? 8 : 0;
        frames = BcTest::modelSlot(note, quint32(index + 1));
    } else {
        frames = (c.source == Source::TimGM6mb ? m.timgm : m.freepats).slot(c.slot);
        // timidity starts a note a little before its time: the next slot's
        // attack must not reach into this one's end.
        std::vector<double> x = BcTest::framesToMono(frames);
        const size_t end = x.size() - size_t(0.3 * BcTest::GmRender::Rate);
        const size_t fade = size_t(0.05 * BcTest::GmRender::Rate);
        for (size_t t = end - fade; t < x.size(); ++t)
            x[t] *= t < end ? double(end - t) / double(fade) : 0.0;
        frames = BcTest::monoToFrames(x);
    }
    if (c.variant == Variant::Sharp || c.variant == Variant::Flat) {
        QByteArray shifted;
        const bool sharp = c.variant == Variant::Sharp;
        const double cents = (sharp ? 45 : -45) - farthestCents(frames, c.hz, sharp);
        *error = BcTest::detuned(frames, std::round(cents * 10) / 10, QStringLiteral(BC_RENDER_CACHE), &shifted);
        frames = shifted;
    }
    *dry = frames;
    if (c.variant == Variant::Clean || c.variant == Variant::Plucks || c.variant == Variant::Sharp
        || c.variant == Variant::Flat || c.variant == Variant::Slap || c.variant == Variant::Pop)
        return frames;
    std::vector<double> x = BcTest::framesToMono(frames);
    if (c.variant == Variant::Hum)
        BcTest::addHum(x, -26);
    else if (c.variant == Variant::HumHarmonics)
        BcTest::addHumHarmonics(x, -HumHarmonicsDb);
    else if (c.variant == Variant::Reverb)
        BcTest::addReverb(x);
    else
        BcTest::addVibrato(x);
    return BcTest::monoToFrames(x);
}

Result hear(const Matrix& m, int index)
{
    const Case& c = m.cases.at(index);
    QByteArray dry;
    Result r;
    const QByteArray frames = slotOf(m, c, index, &dry, &r.error);
    if (!r.error.isEmpty())
        return r;
    // An unfamiliar sound's placement comes from its name, the same in
    // every build (the sanitizer's hears one string in four).
    const int offset = int((c.unfamiliar ? qHash(c.label) : uint(index * 389)) % QZMusic::AudioInfo::HopSize);
    double onset = 0;
    // Heard as the instrument's page hears it, naming no note far under
    // its lowest string.
    int lowestString = -1;
    for (const QZMusic::Note& string : c.instrument->distinctNotes())
        lowestString = lowestString < 0 ? string.midi() : qMin(lowestString, string.midi());
    std::vector<BcTest::Reading> ours
        = BcTest::listenToSlot(frames, offset, &onset, c.instrument->minFrequency, lowestString);
    std::vector<BcTest::Reading> theirs = BcTest::aubioYinFft(frames, offset, onset);
    // The string sounds while it is 30 dB within its loudest, and with
    // hum 26 dB under it, while it is still 10 dB over the hum.
    const std::vector<double> levels
        = BcTest::hopLevels(QByteArray(offset * 4, '\0') + dry, QZMusic::AudioInfo::HopSize);
    const double floor = c.variant == Variant::Hum            ? -16 - BcTest::SoundingDb
                         : c.variant == Variant::HumHarmonics ? 10 - HumHarmonicsDb - BcTest::SoundingDb
                                                              : 0;
    for (auto* side : {&ours, &theirs}) {
        for (size_t i = 0; i < side->size() && i < levels.size(); ++i)
            (*side)[i].level = levels[i] - floor;
    }
    const double release
        = double(BcTest::GmRender::releaseFrame(BcTest::GmNote{0, 60, -1, 100, Held})) / BcTest::GmRender::Rate - onset;
    // A held string keeps its reading from a quarter second on, once its
    // attack has passed; a string plucked again and again need not.
    const double steadyFrom = c.variant == Variant::Plucks ? -1 : 0.25;
    // A sampled pluck may glide into tune: both are scored from when the
    // true pitch (aubio's exact YIN) first stays on the note. A glide ends
    // with the attack: where that reading takes longer (strong even
    // partials it takes for the octave above, plucks too fast for it to
    // settle), the note is scored from the attack's end, not from late in
    // the note or not at all.
    const std::vector<BcTest::Reading> truth = BcTest::truthReadings(frames, offset, onset);
    const double reached = qMin(BcTest::AttackSeconds, BcTest::scoreReadings(truth, {c.midi}, release, truth).reached);
    if (c.unfamiliar) {
        // Its nearest note, from the first instants after the attack on.
        // From the sound's own start: timidity starts a note a little
        // before its key goes down.
        const double start = double(BcTest::onsetOf(dry, 0)) / BcTest::GmRender::Rate - onset;
        r.ours = BcTest::scoreSource(ours, c.midi, release, -1, start + FirstSeconds);
        r.aubio = BcTest::scoreSource(theirs, c.midi, release, -1, start + FirstSeconds);
    } else {
        r.ours = BcTest::scoreSource(ours, c.midi, release, steadyFrom, reached);
        r.aubio = BcTest::scoreSource(theirs, c.midi, release, -1, reached);
    }
    QStringList shown;
    for (const BcTest::Reading& reading : ours) {
        if (reading.at > -0.05)
            shown << (reading.midi < 0 ? QStringLiteral("-") : QZMusic::Note::fromMidi(reading.midi).midiName());
    }
    r.shown = shown.join(' ');
    return r;
}

Matrix& matrix()
{
    static Matrix kept = [] {
        Matrix m = build();
        if (!m.error.isEmpty())
            return m;
        // The files are heard side by side, one thread per core.
        m.results.resize(m.cases.size());
        std::atomic<int> next{0};
        const Matrix& in = m;
        QVector<Result>& out = m.results;
        auto work = [&in, &out, &next] {
            for (int i = next++; i < in.cases.size(); i = next++)
                out[i] = hear(in, i);
        };
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < qMax(1u, std::thread::hardware_concurrency()); ++t)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();
        return m;
    }();
    return kept;
}

// Speech from espeak-ng, resampled by sox to the capture's format and kept
// beside the string renders: a voice is no string, and a tuner that names
// its vowels misleads the player tuning beside it.
struct Speech
{
    const char* label;
    const char* voice;
    const char* text;
};

const Speech Voices[] = {
    {"English, low voice", "en-us", "Tune the low string first, then listen to the others as they ring."},
    {"English, high voice", "en-us+f3", "A quiet room helps; I will count to four and play again."},
    {"German, low voice", "de", "Stimme zuerst die tiefe Saite, dann hoere den anderen zu."},
};

// The voice's frames as stereo 16-bit at the capture's rate, or why not.
QString speak(const Speech& speech, QByteArray* frames)
{
    const QString cache = QStringLiteral(BC_RENDER_CACHE);
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(QByteArray(speech.voice) + '|' + speech.text);
    const QString wav = QDir(cache).filePath("speech-" + key.result().toHex().left(16) + ".wav");
    if (!QFile::exists(wav)) {
        if (!QDir().mkpath(cache))
            return "cannot make " + cache;
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString spoken = wav + "." + pid + ".spoken.wav";
        const QString part = wav + "." + pid + ".part.wav";
        QString failed = BcTest::checkTool(QStringLiteral("espeak-ng"),
                                           {"-v", speech.voice, "-w", spoken, QString::fromUtf8(speech.text)});
        if (failed.isEmpty())
            failed = BcTest::checkTool(QStringLiteral("sox"), {spoken, "-r", QString::number(BcTest::GmRender::Rate),
                                                               "-c", "2", "-b", "16", part});
        QFile::remove(spoken);
        const QString kept = BcTest::keepRender(part, wav, failed);
        if (!kept.isEmpty())
            return kept;
    }
    QByteArray pcm;
    const QString error = BcTest::readRender(wav, &pcm);
    if (!error.isEmpty())
        return error;
    // Half a second of silence either side, as a string's slot has.
    const QByteArray quiet(int(0.5 * BcTest::GmRender::Rate) * 4, '\0');
    *frames = quiet + pcm + quiet;
    return QString();
}

// The readings that show a note while the voice is within 30 dB of its
// loudest, and how many readings that is.
struct Shown
{
    int notes = 0;
    int analyses = 0;
    double percent() const { return analyses ? 100.0 * notes / analyses : 0; }
};

Shown notesShown(const std::vector<BcTest::Reading>& readings)
{
    Shown shown;
    for (const BcTest::Reading& r : readings) {
        if (r.level < BcTest::SoundingDb)
            continue;
        ++shown.analyses;
        shown.notes += r.midi >= 0;
    }
    return shown;
}

// The rows that do not pass yet, one label a line.
const QSet<QString>& knownGaps()
{
    static const QSet<QString> gaps = [] {
        QSet<QString> labels;
        QFile file(QStringLiteral(BC_GAPS_FILE));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                    labels.insert(QString::fromUtf8(line.trimmed()));
            }
        }
        return labels;
    }();
    return gaps;
}

// A row for each case, the unfamiliar sounds' or the others'.
void addRows(bool unfamiliar)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < matrix().cases.size(); ++i) {
        if (matrix().cases.at(i).unfamiliar == unfamiliar)
            QTest::newRow(qPrintable(matrix().cases.at(i).label)) << i;
    }
}

// Per source and instrument: our right share and wrong readings beside
// aubio's, as the closing note gives them.
void printTable(const Matrix& m)
{
    struct Sum
    {
        int cases = 0, analyses = 0, right = 0, wrong = 0, aubioAnalyses = 0, aubioRight = 0, aubioWrong = 0;
        void add(const Result& r)
        {
            ++cases;
            analyses += r.ours.analyses;
            right += r.ours.right;
            wrong += r.ours.wrong;
            aubioAnalyses += r.aubio.analyses;
            aubioRight += r.aubio.right;
            aubioWrong += r.aubio.wrong;
        }
    };
    QMap<QString, Sum> sums;
    QStringList order;
    QMap<QString, Sum> unfamiliar;
    QStringList unfamiliarOrder;
    for (int i = 0; i < m.cases.size(); ++i) {
        const Case& c = m.cases.at(i);
        if (c.unfamiliar) {
            const char* kind = c.variant == Variant::Sharp || c.variant == Variant::Flat
                                   ? "45 cents off"
                                   : BcTest::variantName(c.variant);
            const QString key
                = QStringLiteral("%1 | %2 | %3").arg(BcTest::sourceName(c.source), c.instrument->name, kind);
            if (!unfamiliar.contains(key))
                unfamiliarOrder << key;
            unfamiliar[key].add(m.results.at(i));
            continue;
        }
        const QString key = QStringLiteral("%1 | %2").arg(BcTest::sourceName(c.source), c.instrument->name);
        if (!sums.contains(key))
            order << key;
        sums[key].add(m.results.at(i));
        sums[QStringLiteral("%1 | all").arg(BcTest::sourceName(c.source))].add(m.results.at(i));
    }
    QString text;
    if (qEnvironmentVariableIsSet("BC_SOUND_FONT"))
        text += QStringLiteral("The %1 rows are rendered from %2.\n\n")
                    .arg(BcTest::sourceName(Source::TimGM6mb), BcTest::GmRender::bank());
    text += QStringLiteral("| Source | Instrument | Files | Right % | Wrong | aubio right % | aubio wrong |\n");
    for (Source source : {Source::TimGM6mb, Source::Freepats, Source::Model})
        order << QStringLiteral("%1 | all").arg(BcTest::sourceName(source));
    auto row = [](const QString& key, const Sum& s) {
        return QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
            .arg(key)
            .arg(s.cases)
            .arg(100.0 * s.right / qMax(1, s.analyses), 0, 'f', 1)
            .arg(s.wrong)
            .arg(100.0 * s.aubioRight / qMax(1, s.aubioAnalyses), 0, 'f', 1)
            .arg(s.aubioWrong);
    };
    for (const QString& key : qAsConst(order))
        text += row(key, sums[key]);
    text += QStringLiteral("\nSounds the tuner was not tuned on, from %1 ms after the onset:\n\n"
                           "| Source | Instrument | Sound | Files | Right % | Wrong | aubio right % | aubio wrong |\n")
                .arg(FirstSeconds * 1000);
    std::sort(unfamiliarOrder.begin(), unfamiliarOrder.end());
    for (const QString& key : qAsConst(unfamiliarOrder))
        text += row(key, unfamiliar[key]);
    std::fputs(qPrintable(text), stdout);
}

} // namespace

// The tuner on sounds from three independent sources, clean and as a room
// and a player bring them, beside aubio's YIN-FFT on the same files.
class TestStringSources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(matrix().error.isEmpty(), qPrintable(matrix().error));
        if (qEnvironmentVariableIsSet("BC_TUNER_TABLE"))
            printTable(matrix());
    }

    // While the note sounds, nearly every analysis names it, never fewer
    // than aubio's; no other note shows at any time; a held string keeps
    // its reading until it has fallen 30 dB.
    void eachSourceReadsRight_data() { addRows(false); }
    void eachSourceReadsRight()
    {
        QFETCH(int, index);
        const Result& r = matrix().results.at(index);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        const SourceScore& s = r.ours;
        const QString why = QStringLiteral("right %1 of %2 analyses (%3 %), aubio %4; %5 gaps; other notes %6: %7\n%8")
                                .arg(s.right)
                                .arg(s.analyses)
                                .arg(s.percentRight(), 0, 'f', 1)
                                .arg(r.aubio.right)
                                .arg(s.gaps)
                                .arg(s.wrong)
                                .arg(s.strays.join(", "), r.shown);
#ifdef BC_UNDER_SANITIZER
        // Built otherwise, a row level with aubio may land a reading either
        // side of it, and an attack on the edge of the octave rule a run of
        // readings an octave off; the optimised build holds the exact count.
        const int aubioMargin = 2;
        const bool attackOctave = s.wrong > 0 && s.wrong == s.attackOctaves;
        const int wrongMargin = attackOctave ? s.wrong : 0;
#else
        const int aubioMargin = 0;
        const int wrongMargin = 0;
#endif
        const bool right
            = s.wrong <= wrongMargin && s.percentRight() >= 95 && s.right + aubioMargin >= r.aubio.right && s.gaps == 0;
        // No other note shows, on a known gap too: a gap is a reading
        // missed or late, never a wrong one.
        QVERIFY2(s.wrong <= wrongMargin, qPrintable(why));
        // A known gap is listed until it is mended; once it passes the list
        // must lose it.
        if (knownGaps().contains(matrix().cases.at(index).label)) {
#ifdef BC_UNDER_SANITIZER
            // Built otherwise, a row on the edge may land either side.
            QSKIP("a known gap (stringsources-gaps.txt)");
#endif
            QEXPECT_FAIL("", "a known gap (stringsources-gaps.txt)", Continue);
        }
        QVERIFY2(right, qPrintable(why));
    }

    // A sound the tuner was not tuned on: a string 45 cents off its note,
    // one under hum with its harmonics, a slapped bass. From the first
    // instants after its attack on, nearly every analysis names its nearest
    // note while it sounds, and no other note shows at any time.
    void eachUnfamiliarSoundReadsNearest_data()
    {
        addRows(true);
    }
    void eachUnfamiliarSoundReadsNearest()
    {
        QFETCH(int, index);
        const Result& r = matrix().results.at(index);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        const SourceScore& s = r.ours;
        const QString why = QStringLiteral("right %1 of %2 analyses (%3 %), aubio %4 with %5 other notes; "
                                           "other notes %6: %7\n%8")
                                .arg(s.right)
                                .arg(s.analyses)
                                .arg(s.percentRight(), 0, 'f', 1)
                                .arg(r.aubio.right)
                                .arg(r.aubio.wrong)
                                .arg(s.wrong)
                                .arg(s.strays.join(", "), r.shown);
        // A string that never rises 10 dB over the hum after its attack
        // has no reading to score, only other notes to show.
        const bool nearest = s.wrong == 0 && (s.analyses == 0 || s.percentRight() >= 95);
        if (knownGaps().contains(matrix().cases.at(index).label)) {
#ifdef BC_UNDER_SANITIZER
            QSKIP("a known gap (stringsources-gaps.txt)");
#endif
            QEXPECT_FAIL("", "a known gap (stringsources-gaps.txt)", Continue);
        }
        QVERIFY2(nearest, qPrintable(why));
    }

    // A voice shows no note at all; aubio's YIN-FFT beside it names one
    // on some of the same readings.
    void speechShowsNoNote_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Voices)); ++i)
            QTest::newRow(Voices[i].label) << i;
    }
    void speechShowsNoNote()
    {
        QFETCH(int, index);
        QByteArray frames;
        const QString error = speak(Voices[index], &frames);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const int offset = index * 389 % QZMusic::AudioInfo::HopSize;
        double onset = 0;
        const Shown ours = notesShown(BcTest::listenToSlot(frames, offset, &onset));
        const Shown theirs = notesShown(BcTest::aubioYinFft(frames, offset, onset));
        const QString why = QStringLiteral("a note on %1 of %2 readings (%3 %), aubio on %4 of %5 (%6 %)")
                                .arg(ours.notes)
                                .arg(ours.analyses)
                                .arg(ours.percent(), 0, 'f', 1)
                                .arg(theirs.notes)
                                .arg(theirs.analyses)
                                .arg(theirs.percent(), 0, 'f', 1);
        if (qEnvironmentVariableIsSet("BC_TUNER_TABLE"))
            std::printf("speech | %s | %s\n", Voices[index].label, qPrintable(why));
        QVERIFY2(ours.notes <= theirs.notes, qPrintable(why));
        if (knownGaps().contains(QStringLiteral("speech %1").arg(QString::fromLatin1(Voices[index].label)))) {
#ifdef BC_UNDER_SANITIZER
            QSKIP("a known gap (stringsources-gaps.txt)");
#endif
            QEXPECT_FAIL("", "a known gap (stringsources-gaps.txt)", Continue);
        }
        QVERIFY2(ours.notes == 0, qPrintable(why));
    }
};

BC_TEST_CASE_MAIN
{
    QCoreApplication app(argc, argv);
    TestStringSources tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_stringsources.moc"
