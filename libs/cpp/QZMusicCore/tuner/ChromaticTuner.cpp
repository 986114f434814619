#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "QZMusicCore/Logging.h"
#include "QZMusicCore/notes/Note.h"
#include "QZMusicCore/tuner/MainsHum.h"
#include "ZTools/math/ZFft.h"

#include <cmath>
#include <vector>

namespace QZMusic {

namespace {

// The notes from A0 to C8 at A4 = 440 Hz, six significant digits as the
// tuner has always shown them (a few differ in the last digit from the
// rounded equal-tempered value; the A4 entry is the reference pitch).
const double ReferenceFrequencies[88]
    = {27.5,    29.1353, 30.8677, // A0 .. B0
       32.7032, 34.6479, 36.7081, 38.8909, 41.2035, 43.6536, 46.2493, 48.9995, 51.913,  55.0,   58.2705, 61.7354, // 1
       65.4064, 69.2957, 73.4162, 77.7817, 82.4069, 87.3071, 92.4986, 97.9989, 103.826, 110.0,  116.541, 123.471, // 2
       130.813, 138.591, 146.832, 155.563, 164.814, 174.614, 184.997, 195.998, 207.652, 220.0,  233.082, 246.942, // 3
       261.626, 277.183, 293.665, 311.127, 329.628, 349.228, 369.994, 391.995, 415.305, 440.0,  466.164, 493.883, // 4
       523.251, 554.365, 587.33,  622.254, 659.255, 698.456, 739.989, 783.991, 830.609, 880.0,  932.328, 987.767, // 5
       1046.50, 1108.73, 1174.66, 1244.51, 1318.51, 1396.91, 1479.98, 1567.98, 1661.22, 1760.0, 1864.66, 1975.53, // 6
       2093.0,  2217.46, 2349.32, 2489.02, 2637.02, 2793.83, 2959.96, 3135.96, 3322.44, 3520.0, 3729.31, 3951.07, // 7
       4186.01};                                                                                                  // C8

const int LowestMidi = 21; // A0
const int A4Index = 48;

// A window holding fewer cycles of a period tells too little of it on its
// own: a thump under a low string lasts a cycle or two of it.
const double FewestCycles = 4;

// A harmonic's share below this is no partial of the note.
const double AbsentShare = 0.01;

// Two looks at one window whose periods lie this close found the same one.
const double SameCents = 25;

// Whether mains hum could lie at `hz`: one window cannot tell 50 or 60 Hz
// from a frequency within its `resolution`.
bool nearMains(double hz, double resolution)
{
    return std::abs(hz - 50) <= resolution || std::abs(hz - 60) <= resolution;
}

} // namespace

// The correlation of a window with itself at every lag, through the FFT:
// the window, zero-padded so that no lag wraps around, is packed two real
// samples to one complex point, which halves the transforms' size. Single
// precision throughout: the detector needs a few digits, and the loops are
// plain enough for the compiler to vectorise.
struct ChromaticTuner::Correlator
{
    explicit Correlator(int window, int maxLag)
        : window(window)
    {
        int order = 1;
        while ((1 << order) < window + maxLag + 2)
            ++order;
        const int n = 1 << order;
        half = n / 2;
        fft = std::make_unique<ZTools::ZFft>(order - 1);
        if (fft->size() != half)
            return;
        re.resize(size_t(half));
        im.resize(size_t(half));
        power.resize(size_t(half) + 1);
        twiddleCos.resize(size_t(half) + 1);
        twiddleSin.resize(size_t(half) + 1);
        for (int k = 0; k <= half; ++k) {
            twiddleCos[size_t(k)] = float(std::cos(2 * M_PI * k / n));
            twiddleSin[size_t(k)] = float(std::sin(2 * M_PI * k / n));
        }
        centred.resize(size_t(window));
        ready = true;
    }

    // cross(j) = sum of x[n] x[n + j] over n < window - j, for j up to the
    // transform's half size, x being the window less its mean.
    void correlate(const double* samples)
    {
        // Four sums, so that the additions need not wait for each other.
        double sums[4] = {};
        int n = 0;
        for (; n + 4 <= window; n += 4) {
            for (int i = 0; i < 4; ++i)
                sums[i] += samples[n + i];
        }
        for (; n < window; ++n)
            sums[0] += samples[n];
        const double mean = (sums[0] + sums[1] + sums[2] + sums[3]) / window;
        float* x = centred.data();
        for (n = 0; n < window; ++n)
            x[n] = float(samples[n] - mean);

        const int pairs = window / 2;
        for (int k = 0; k < pairs; ++k) {
            re[size_t(k)] = x[2 * k];
            im[size_t(k)] = x[2 * k + 1];
        }
        std::fill(re.begin() + pairs, re.end(), 0.0f);
        std::fill(im.begin() + pairs, im.end(), 0.0f);
        if (window & 1)
            re[size_t(pairs)] = x[window - 1];
        fft->transform(re.data(), im.data(), false);

        // The n-point spectrum from the packed half-size one: bins k and
        // half - k hold the even and odd samples' spectra between them.
        float* pw = power.data();
        const float* zr = re.data();
        const float* zi = im.data();
        pw[0] = (zr[0] + zi[0]) * (zr[0] + zi[0]);
        pw[half] = (zr[0] - zi[0]) * (zr[0] - zi[0]);
        for (int k = 1; k < half; ++k) {
            const float ar = zr[k], ai = zi[k];
            const float br = zr[half - k], bi = -zi[half - k];
            const float er = 0.5f * (ar + br), ei = 0.5f * (ai + bi);
            const float orr = 0.5f * (ai - bi), oi = -0.5f * (ar - br);
            const float wc = twiddleCos[size_t(k)], ws = -twiddleSin[size_t(k)];
            const float xr = er + wc * orr - ws * oi;
            const float xi = ei + wc * oi + ws * orr;
            pw[k] = xr * xr + xi * xi;
        }

        // Back: the power is real and even, so its transform is real; the
        // even and odd lags come out as the real and imaginary parts.
        float* outRe = re.data();
        float* outIm = im.data();
        for (int k = 0; k < half; ++k) {
            const float sum = 0.5f * (pw[k] + pw[half - k]);
            const float difference = 0.5f * (pw[k] - pw[half - k]);
            outRe[k] = sum - difference * twiddleSin[size_t(k)];
            outIm[k] = difference * twiddleCos[size_t(k)];
        }
        fft->transform(re.data(), im.data(), true);
    }

    // Each lag's correlation up to maxLag + 1 into `normalised`, divided by
    // the energies of the two parts it compares, so a note that starts or
    // fades inside the window still correlates fully (the energies shrink
    // lag by lag from the whole); false for a silent window.
    bool normalise(int maxLag)
    {
        std::vector<double>& r = normalised;
        r.resize(size_t(maxLag) + 2);
        const float* x = centred.data();
        firstHalf = 0;
        secondHalf = 0;
        for (int n = 0; n < window / 2; ++n)
            firstHalf += double(x[n]) * x[n];
        for (int n = window / 2; n < window; ++n)
            secondHalf += double(x[n]) * x[n];
        const double total = firstHalf + secondHalf;
        valid = total > 0 && std::isfinite(total);
        if (!valid)
            return false;
        r[0] = 1;
        double head = total;
        double tail = total;
        for (int j = 1; j <= maxLag + 1; ++j) {
            const double last = x[window - j];
            const double first = x[j - 1];
            head -= last * last;
            tail -= first * first;
            const double norm = std::sqrt(qMax(head, 0.0) * qMax(tail, 0.0));
            r[size_t(j)] = norm > 1e-12 * total ? qBound(-1.0, cross(j) / norm, 1.0) : 0.0;
        }
        return true;
    }

    double cross(int lag) const
    {
        const float value = lag & 1 ? im[size_t(lag / 2)] : re[size_t(lag / 2)];
        return double(value) * half;
    }

    int window = 0;
    int half = 0;
    bool ready = false;
    std::unique_ptr<ZTools::ZFft> fft;
    std::vector<float> re, im, power, twiddleCos, twiddleSin, centred;
    std::vector<double> normalised;
    // The centred window's energy in each half, as normalise() found it,
    // and whether `normalised` holds its correlation.
    double firstHalf = 0;
    double secondHalf = 0;
    bool valid = false;
};

const QVector<ChromaticTuner::TableEntry>& ChromaticTuner::referenceTable()
{
    static const QVector<TableEntry> table = [] {
        QVector<TableEntry> notes;
        for (int i = 0; i < 88; ++i)
            notes.append({Note::fromMidi(LowestMidi + i).midiName(), ReferenceFrequencies[i]});
        return notes;
    }();
    return table;
}

ChromaticTuner::ChromaticTuner()
    : m_workingTable(referenceTable())
{
}

ChromaticTuner::~ChromaticTuner() = default;

QString ChromaticTuner::noteName() const
{
    return m_noteName.left(m_noteName.size() - 1);
}

void ChromaticTuner::setA4(double hz)
{
    m_currentA4 = hz;
    const QVector<TableEntry>& reference = referenceTable();
    for (int i = 0; i < m_workingTable.size(); ++i) {
        const double f = reference.at(i).second;
        m_workingTable[i].second = f + (hz - m_referenceA4) * f / m_referenceA4;
    }
}

void ChromaticTuner::setFrequencyRange(double minimum, double maximum)
{
    m_minFrequency = minimum;
    m_maxFrequency = maximum;
    updateLags();
}

void ChromaticTuner::setSampleRate(double rate)
{
    m_sampleRate = rate;
    updateLags();
}

void ChromaticTuner::updateLags()
{
    // A zero or absurd range must not overflow the conversion: the lags are
    // kept to what a block of samples could ever hold.
    auto lag = [](double value) { return std::isfinite(value) ? int(qBound(-1.0, value, 1e6)) : 1000000; };
    m_minLag = lag(m_sampleRate / m_maxFrequency - 1);
    m_maxLag = lag(m_sampleRate / m_minFrequency + 1);
    m_windowSize = 2 * m_maxLag;
}

void ChromaticTuner::detectNote(const double* samples, int count)
{
    detect(samples, count, false);
}

void ChromaticTuner::detectFrequency(const double* samples, int count)
{
    detect(samples, count, true);
}

void ChromaticTuner::lookUpNote(double frequency)
{
    m_frequency = frequency;
    findNearestNote();
}

void ChromaticTuner::lookUpNoteAs(double frequency, int semitones)
{
    m_frequency = frequency;
    m_noteName.clear();
    m_deviation = 0;
    const int index = A4Index + semitones;
    if (!(frequency > 0) || index < 0 || index >= m_workingTable.size())
        return;
    const TableEntry& note = m_workingTable.at(index);
    // The gap to the neighbour on the frequency's side, as the nearest-note
    // lookup measures it.
    const int neighbour = frequency >= note.second ? qMin(index + 1, m_workingTable.size() - 1) : qMax(index - 1, 0);
    const double gap = std::abs(m_workingTable.at(neighbour).second - note.second);
    m_noteName = note.first;
    m_deviation = gap > 0 ? (frequency - note.second) * 100 / gap * 100 : 0;
    m_octave = m_noteName.right(1).toInt();
}

void ChromaticTuner::detect(const double* samples, int count, bool frequencyOnly)
{
    double confidence = 0;
    bool plain = false;
    bool undertone = false;
    bool unsure = false;
    m_soundSpan = 0;
    m_attackSpan = 0;
    m_ownLook = false;
    m_twiceGain = 0;
    m_commonLook = 0;
    m_undecidedLook = {0, 0};
    double period
        = samples && count >= m_windowSize ? findPeriod(samples, &confidence, &plain, &undertone, &unsure) : 0.0;
    bool own = m_ownLook;
    double twiceGain = m_twiceGain;
    const double common = m_commonLook;
    const std::pair<double, double> undecided = m_undecidedLook;
    // What the block's own sound fills; a second look is never decisive.
    const int soundSpan = m_soundSpan;
    const int attackSpan = m_attackSpan;
    m_aboveLows = false;
    m_readWhereUnsure = false;
    m_lowsCutLooked = false;
    if ((period > 0 && confidence < MinimumConfidence) || undertone || unsure) {
        // A second look above the lows, taken where they made up at least
        // half of what did not repeat: a reading only a little surer there
        // is the string's own sound changing, not something under it. So
        // too where the window repeats only at the common period of two
        // sounds, the lower of them under the cut (a string over hum or
        // over its body's resonance): above it the string is heard alone.
        // And where the window could not tell which note it is (two
        // plucks in it, a thump under the string): what comes of that may
        // keep a note, but is too little to start one.
        m_lowsCut.resize(size_t(m_windowSize));
        cutLows(samples, m_windowSize, m_lowsCut.data());
        double above = 0;
        bool abovePlain = false;
        const double again = findPeriod(m_lowsCut.data(), &above, &abovePlain);
        m_lowsCutLooked = true;
        if (again > 0 && above >= MinimumConfidence && 1 - above <= 0.5 * (1 - confidence)) {
            // Without its lows a low note has no fundamental to tell it by:
            // where the whole window found the same period its note's own,
            // so it is.
            const bool ownBelow = own && period > 0 && std::abs(1200 * std::log2(period / again)) <= SameCents;
            period = again;
            confidence = above;
            plain = false;
            own = m_ownLook || ownBelow;
            twiceGain = m_twiceGain;
            m_aboveLows = true;
            m_readWhereUnsure = unsure;
        }
    }
    m_confidence = period > 0 ? confidence : 0.0;
    m_periodFrequency = period > 0 ? m_sampleRate / period : 0.0;
    m_frequency = m_confidence >= MinimumConfidence ? m_periodFrequency : 0.0;
    m_periodOwn = period > 0 && own;
    m_commonFrequency = period > 0 ? 0.0 : common;
    m_undecided = period > 0 ? std::pair<double, double>{0, 0} : undecided;
    const bool octaveClear = soundSpan >= FewestCycles * 2 * period;
    // The octave below has shown where the sound holds four cycles of
    // twice the period and the window repeats clearly better there: by
    // twice the share of odd partials a period is doubled on.
    m_octaveBelow = period > 0 && octaveClear && twiceGain >= 2 * (2 * AbsentShare);
    m_octaveAbsent = period > 0 && octaveClear && twiceGain <= -2 * (2 * AbsentShare);
    // A weaker window's period names a note only where an octave below
    // would have shown since its attack and has not, or where that octave
    // lies out of range, or under the lowest note shown while the period
    // does not and is its note's own on its face, once the note itself has
    // had its cycles (an attack's thump or scoop reads low, and a body's
    // resonance a twelfth under a string repeats with it).
    const bool belowShown = period > 0 && own && m_lowestShown > 0 && m_sampleRate / (2 * period) < m_lowestShown
                            && m_sampleRate / period >= m_lowestShown;
    m_octaveSettled = period > 0
                      && ((octaveClear && attackSpan >= FewestCycles * 2 * period && !m_octaveBelow)
                          || 2 * period > m_maxLag || (belowShown && attackSpan >= FewestCycles * period));
    m_octaveOutOfReach = period > 0 && m_windowSize < FewestCycles * 2 * period && 2 * period <= m_maxLag;
    // A window that cannot tell whether its note is at its period or at a
    // part of it, where the page shows nothing at the period and those two
    // are all it could be (twice or three times the part; four times, it
    // could be twice the part too, hum under a string): on this page its
    // note is at the part. It is weighed as a weak window there, too
    // little to start a note alone.
    if (period <= 0 && m_undecided.first > 0 && m_lowestShown > 0 && m_undecided.first < m_lowestShown
        && m_undecided.second >= m_lowestShown && std::lround(m_undecided.second / m_undecided.first) < 4) {
        m_periodFrequency = m_undecided.second;
        m_confidence = SustainConfidence;
        m_octaveSettled = attackSpan >= FewestCycles * m_sampleRate / m_undecided.second;
        m_undecided = {0, 0};
    }
    // A window too little periodic for a reading, at a period under the
    // lowest note shown, is no note's on this page (a double bass's body
    // knocking under each pluck): it could only start a note the page
    // cannot name. A reading there is still told, the needle far flat.
    // What is said of a period goes with it, as where none was found.
    if (m_lowestShown > 0 && m_periodFrequency > 0 && m_periodFrequency < m_lowestShown
        && m_confidence < MinimumConfidence) {
        m_periodFrequency = 0;
        m_confidence = 0;
        m_octaveSettled = false;
        m_octaveOutOfReach = false;
        m_periodOwn = false;
        m_octaveBelow = false;
        m_octaveAbsent = false;
    }
    // No note an octave below could be shown where the octave is settled
    // otherwise (out of range, or under the page): the window is as sure.
    const bool sure = m_confidence >= (octaveClear || m_octaveSettled ? DecisiveLongConfidence : DecisiveConfidence);
    // Fewer cycles than that may still stand alone where the window holds
    // still through them and names a note near its centre: what a note
    // starting inside it puts a reading off by cannot carry it across the
    // half-way mark there.
    const double semitones = m_frequency > 0 ? 12 * std::log2(m_frequency / m_currentA4) : 0.0;
    const bool centred = std::abs(semitones - std::round(semitones)) * 100 <= CentredCents;
    const bool enoughCycles = m_windowSize >= FewestCycles * period || (m_confidence >= StillConfidence && centred);
    m_decisive = m_frequency > 0 && plain && sure && enoughCycles && MainsHum::beside(m_frequency) <= 0;
    // Asked where the block gives no reading of the note expected: none, or
    // another note's (a thump's under the string).
    const bool readAsExpected = m_frequency > 0 && !m_readWhereUnsure && m_expectedFrequency > 0
                                && std::abs(1200 * std::log2(m_frequency / m_expectedFrequency)) <= ExpectedCents;
    m_repeatsAsExpected = !readAsExpected && samples && count >= m_windowSize && repeatsAtExpected(samples);
    if (!frequencyOnly)
        findNearestNote();
}

namespace {

// The share of a window's energy in each of the first HarmonicCount
// harmonics of the period p: the normalised correlation over one period
// against cosines. Unlike a spectrum this has no leakage between the
// harmonics of a periodic window, so a missing one reads as nothing.
// r[0] is 1; p must lie inside r.
const int HarmonicCount = 12;
// Enough points that a low note's upper partials do not fold onto the
// harmonics counted.
const int HarmonicPoints = 256;

// How far above the window's change between cycles odd harmonics must
// stand to be partials of the longer period.
const double OverChange = 3;
// A harmonic this far (6 dB) under its series on both sides is a gap in it.
const double DeepDip = 0.25;
// A harmonic between two strings' series holding this share (10 dB
// under) of the weaker one's series, or more, is a partial of a string of
// its own.
const double BesideSeries = 0.1;

struct Harmonics
{
    double e[HarmonicCount + 1] = {}; // e[h], h from 1
    // The correlation's mean over the period: what lies below the
    // fundamental (hum, a rumble), which no harmonic of p holds.
    double below = 0;

    // Nearly all of the energy in the harmonics of two higher periods,
    // p / a and p / b, and none of the others a partial of the sound (the
    // fundamental among them). The fundamental alone may be weak for a
    // string (a small body hardly gives it) and is where a low rumble or
    // a release's thump lands, so it weighs only when clearly there; a
    // string's upper partials between the two series are its own, and so
    // is one within BesideSeries of the weaker string's series: where one
    // string's odd partials are all faint (a guitar's E2 whose 2nd carries
    // nearly all of it), some could pass for a second string, but that
    // string would leave the others empty.
    // `noise`: the share of a harmonic that the part of the window that
    // does not repeat could give it; `change`: that part's whole share.
    // A partial under AbsentShare is one of the string's own only where
    // the window repeats closer than it, and beside another such: as a
    // string's upper partials fade its series still fills the gaps, where
    // a stray leaves one. The faint fundamental is such a partial only in
    // a `steady` window: where a note starts or stops inside it, a thump
    // or the release lands there. The smaller of a and b, or 0 for none.
    int isUndertone(double noise, double change, bool steady) const
    {
        static const int pairs[][2] = {{2, 3}, {3, 4}, {4, 5}, {5, 6}, {2, 5}, {3, 5}};
        const double sum = total();
        for (const auto& pair : pairs) {
            // The weaker of the two strings' series: the harmonics of one
            // and not of the other.
            double seriesA = 0;
            double seriesB = 0;
            for (int h = 1; h <= HarmonicCount; ++h) {
                if (h % pair[0] == 0 && h % pair[1] != 0)
                    seriesA += qMax(e[h], 0.0);
                if (h % pair[1] == 0 && h % pair[0] != 0)
                    seriesB += qMax(e[h], 0.0);
            }
            const double weaker = qMin(seriesA, seriesB);
            double rest = 0;
            bool own = false;
            int faint = 0;
            for (int h = 1; h <= HarmonicCount; ++h) {
                if (h % pair[0] == 0 || h % pair[1] == 0)
                    continue;
                rest += qMax(e[h], 0.0);
                if (e[h] < noise)
                    continue;
                if (h == 1) {
                    if (steady && e[1] >= change)
                        own = own || ++faint >= 2;
                    continue;
                }
                // A string's partials change smoothly from one to the
                // next; two strings' series leave gaps between their
                // partials. One far under the strongest within two on
                // either side lies in such a gap.
                auto at = [this](int i) { return i >= 1 && i <= HarmonicCount ? e[i] : 0.0; };
                const double left = qMax(at(h - 1), at(h - 2));
                const double right = qMax(at(h + 1), at(h + 2));
                if (e[h] < DeepDip * qMin(left, right))
                    continue;
                if (e[h] >= AbsentShare * sum || e[h] >= BesideSeries * weaker)
                    own = true;
                else if (e[h] >= change)
                    own = own || ++faint >= 2;
            }
            if (rest < 0.05 * sum && e[1] < qMax(0.02 * sum, noise) && !own)
                return pair[0];
        }
        return 0;
    }

    // Partials of their own at the odd harmonics: there at all, and clear
    // of the change between cycles. What lies under the note, hum or a
    // thump, lands on the fundamental, but it does not repeat: of the
    // fundamental, only what stands above the whole of that change
    // (`unrepeated`, hum's part included) counts. `least`: the share they
    // must reach together.
    bool hasOddPartials(double change, double unrepeated, double least = AbsentShare) const
    {
        const double all = odd();
        const double upper = all - qMax(e[1], 0.0);
        return all >= least && upper + qMax(0.0, e[1] - unrepeated) >= OverChange * change;
    }

    double total() const
    {
        double sum = 0;
        for (int h = 1; h <= HarmonicCount; ++h)
            sum += qMax(e[h], 0.0);
        return sum;
    }

    // The energy in the odd harmonics, the fundamental's among them.
    double odd() const
    {
        double sum = 0;
        for (int h = 1; h <= HarmonicCount; h += 2)
            sum += qMax(e[h], 0.0);
        return sum;
    }

    // How many harmonics under the k-th hold `least` of the energy or more.
    int countBelow(int k, double least) const
    {
        int count = 0;
        for (int h = 1; h < k && h <= HarmonicCount; ++h)
            count += e[h] >= least ? 1 : 0;
        return count;
    }

    // Harmonics of the period that p / k does not have, above the k-th:
    // the upper partials that make p a note of its own rather than k
    // periods of a higher one (a resonance under a note reaches only the
    // harmonics below k). Those under `least` are left out.
    double beyond(int k, double least = -HUGE_VAL) const
    {
        double sum = 0;
        for (int h = k + 1; h <= HarmonicCount; ++h)
            sum += h % k && e[h] >= least ? e[h] : 0.0;
        return sum;
    }
};

// The share of a window's change between cycles of the period p that
// lands on each harmonic: it spreads over the p / 2 harmonics the window
// holds.
double noisePerHarmonic(double change, double p)
{
    return 2 * change / qMax(p, 2.0);
}

// How many harmonics Harmonics::beyond(k) sums for the period p.
int countBeyond(int k, double p)
{
    int count = 0;
    for (int h = k + 1; h <= qMin(HarmonicCount, int(p / 2)); ++h)
        count += h % k ? 1 : 0;
    return count;
}

const double* cosineTable()
{
    static const std::vector<double> table = [] {
        std::vector<double> t(size_t(HarmonicCount + 1) * HarmonicPoints);
        for (int h = 1; h <= HarmonicCount; ++h) {
            for (int i = 0; i < HarmonicPoints; ++i)
                t[size_t(h * HarmonicPoints + i)] = std::cos(2 * M_PI * h * i / HarmonicPoints);
        }
        return t;
    }();
    return table.data();
}

// The correlation r at a lag, read between whole lags; 0 outside them (a
// refined period may reach a little past the lags computed, its
// parabola's top lying beyond the last).
double correlationAt(const std::vector<double>& r, double lag)
{
    const double whole = std::floor(lag);
    if (!(whole >= 0) || whole + 1 >= double(r.size()))
        return 0.0;
    const size_t j = size_t(whole);
    return r[j] + (lag - whole) * (r[j + 1] - r[j]);
}

// The mean of the correlation at HarmonicPoints lags evenly over the
// period p; the values themselves into `at`, where given.
double sampleOver(const std::vector<double>& r, double p, double* at = nullptr)
{
    double mean = 0;
    for (int i = 0; i < HarmonicPoints; ++i) {
        const double value = correlationAt(r, p * i / HarmonicPoints);
        if (at)
            at[i] = value;
        mean += value;
    }
    return mean / HarmonicPoints;
}

Harmonics harmonicsOf(const std::vector<double>& r, double p)
{
    Harmonics out;
    double at[HarmonicPoints];
    out.below = sampleOver(r, p, at);
    const double* table = cosineTable();
    // Harmonics past the band the samples hold are none.
    const int highest = qMin(HarmonicCount, int(p / 2));
    for (int h = 1; h <= highest; ++h) {
        double sum = 0;
        for (int i = 0; i < HarmonicPoints; ++i)
            sum += at[i] * table[h * HarmonicPoints + i];
        out.e[h] = 2 * sum / HarmonicPoints;
    }
    return out;
}

// Mains frequency holds within a fraction of a percent, but a window of
// hum that still holds a string's last sound reads a little off it; no
// note lies this close to 50 or 60 Hz (G1 is 35 cents under 50 Hz).
const double MainsCents = 25;
// The fundamental's share that makes a reading there hum.
const double MostlyHum = 0.8;
// A partial this far over the noise's share of its harmonic is there.
const double OverNoise = 10;

// How much of a window's change between cycles of the period p (at
// `hz`) mains hum could make: a sine at 50 or 60 Hz, a fraction nu of
// the fundamental, holds sin(2 pi nu) / (2 pi nu) of its share in the
// correlation's mean over the period and misses 1 - cos(2 pi nu) of it
// one period on. That part of the change lands below the fundamental,
// never on an upper partial.
struct Hum
{
    double share = 0;
    double hz = 0;
    // Its part of the correlation at a lag of `seconds`.
    double at(double seconds) const { return share * std::cos(2 * M_PI * hz * seconds); }
};

// The hum a period at `hz` could hold, from the correlation's mean over
// it (`below`, Harmonics::below).
Hum humOf(double below, double hz)
{
    Hum most;
    for (double mains : {50.0, 60.0}) {
        const double nu = mains / hz;
        if (nu <= 0 || nu > 0.45 || below <= 0)
            continue;
        const double share = below * 2 * M_PI * nu / std::sin(2 * M_PI * nu);
        if (share * (1 - std::cos(2 * M_PI * nu)) > most.share * (1 - std::cos(2 * M_PI * most.hz / hz)))
            most = {share, mains};
    }
    return most;
}

double humChange(const Harmonics& h, double hz)
{
    const Hum hum = humOf(h.below, hz);
    return hum.share - hum.at(1 / hz);
}

// How much of the fundamental of a period at `hz` need not be the
// string's: all that does not repeat at the period. Mains hum within the
// window's reach lands there too, and one window cannot tell it from the
// fundamental; but hum at `mains` fails to come round again one period
// of `hz` on by 1 - cos(2 pi mains / hz) of its share, so only as much hum
// as would not repeat by more than all that does not could be there.
double notOwnFundamental(double unrepeated, double hz, double resolution)
{
    double most = unrepeated;
    for (double mains : {50.0, 60.0}) {
        if (std::abs(hz - mains) > resolution)
            continue;
        // Hum that comes round again all but whole is the fundamental's
        // very period: nothing tells them apart.
        const double missed = 1 - std::cos(2 * M_PI * mains / hz);
        most = missed < AbsentShare ? 1.0 : qMax(most, unrepeated / missed);
    }
    return most;
}

// The share of a long period's fundamental that is a partial of the
// string's own: what stands clearly (AbsentShare) above all that could
// be something else. A thump under a low string repeats over a window's
// two or three cycles of it, and hum lands on it; otherwise a sound
// periodic at the shorter period has nothing there.
double ownFundamental(const Harmonics& h, double unrepeated, double cycles, double hz, double resolution)
{
    const double clear = h.e[1] - notOwnFundamental(unrepeated, hz, resolution);
    return cycles >= FewestCycles && clear >= AbsentShare ? clear : 0.0;
}

// Hum under a string whose note is a few times its frequency: one window
// cannot tell 60 Hz from a frequency that close (`resolution`), so the
// hum lands on the fundamental of the strings' common period, and the
// window repeats there. All the rest is the string's: every other
// harmonic is one of p / k, and below its k-th only the hum's spill is.
// Unlike a string's own fundamental the hum does not repeat at p: the
// window changes between cycles by as much as the hum at the fundamental
// fails to come round again (`change`). Where it nearly does (a string a
// few times 58.7 Hz), the partials tell: a string with every k-th
// partial and none between, past the 2nd, has no fundamental of its own.
// The k of that string, or 0.
int stringOverHum(const Harmonics& h, double hz, double resolution, double change)
{
    const double sum = h.total();
    if (h.e[1] < AbsentShare * sum)
        return 0;
    if (!nearMains(hz, resolution))
        return 0;
    bool missing = false;
    for (double mains : {50.0, 60.0}) {
        const double missed = h.e[1] * (1 - std::cos(2 * M_PI * mains / hz));
        missing
            = missing || (std::abs(hz - mains) <= resolution && missed >= AbsentShare * sum && change >= 0.5 * missed);
    }
    for (int k = 2; k <= HarmonicCount / 2; ++k) {
        double below = 0;
        double own = 0;
        for (int i = 2; i <= HarmonicCount; ++i) {
            if (i < k)
                below += qMax(h.e[i], 0.0);
            else if (i % k == 0)
                own += qMax(h.e[i], 0.0);
        }
        if (h.beyond(k) < AbsentShare * sum && below < 0.1 * h.e[1] && own >= 0.5 * sum && (missing || k >= 3))
            return k;
    }
    return 0;
}

// The blocks quietLead() measures the quiet in.
const int QuietBlock = 64;

// The energy of the block of x from `start`.
double blockEnergy(const float* x, int start)
{
    double energy = 0;
    for (int n = start; n < start + QuietBlock; ++n)
        energy += double(x[n]) * x[n];
    return energy;
}

// The samples at the window's start, in whole blocks, that lie a
// hundredth (20 dB) under its mean power: the quiet before a note that
// starts inside it. At most half the window.
int quietLead(const float* x, int window, double total)
{
    const double quiet = 0.01 * total / window * QuietBlock;
    int lead = 0;
    while (lead + QuietBlock <= window / 2 && blockEnergy(x, lead) <= quiet)
        lead += QuietBlock;
    return lead;
}

// The samples at the window's start, in whole blocks, up to the end of the
// last stretch a hundredth (20 dB) under the loudest: what came before a
// note's attack, quiet or not (hum, a room, the tail of the note before).
// A stretch spans a whole period (`period` samples, at least a block): a
// low note's cycle has quiet moments of its own, no attack.
int softLead(const float* x, int window, double period)
{
    const int blocks = window / QuietBlock;
    const int span = qBound(1, int(std::ceil(period / QuietBlock)), qMax(1, blocks));
    std::vector<double> energy(size_t(qMax(0, blocks)));
    for (int b = 0; b < blocks; ++b)
        energy[size_t(b)] = blockEnergy(x, b * QuietBlock);
    // stretch[i]: the energy of blocks i to i + span - 1.
    std::vector<double> stretch(size_t(blocks - span + 1), 0.0);
    double sum = 0;
    for (int b = 0; b < blocks; ++b) {
        sum += energy[size_t(b)] - (b >= span ? energy[size_t(b - span)] : 0.0);
        if (b >= span - 1)
            stretch[size_t(b - span + 1)] = qMax(0.0, sum);
    }
    const double loudest = stretch.empty() ? 0.0 : *std::max_element(stretch.begin(), stretch.end());
    int lead = 0;
    for (size_t i = 0; i < stretch.size(); ++i)
        if (stretch[i] < 0.01 * loudest)
            lead = (int(i) + span) * QuietBlock;
    return lead;
}

} // namespace

double ChromaticTuner::findPeriod(const double* x, double* confidence, bool* plain, bool* undertone, bool* cannotTell)
{
    const int window = m_windowSize;
    const int minLag = qMax(m_minLag, 1);
    const int maxLag = m_maxLag;
    *confidence = 0;
    *plain = false;
    m_ownLook = false;
    m_twiceGain = 0;
    m_commonLook = 0;
    m_undecidedLook = {0, 0};
    Correlator* correlator = x ? this->correlator() : nullptr;
    if (!correlator)
        return 0.0;
    Correlator& c = *correlator;
    c.correlate(x);
    if (!c.normalise(maxLag))
        return 0.0;
    const std::vector<double>& r = c.normalised;
    const float* centred = c.centred.data();
    const double firstHalf = c.firstHalf;
    const double secondHalf = c.secondHalf;
    const double total = firstHalf + secondHalf;

    // Every sound resembles itself at the shortest lags; a period lies
    // beyond the first lag where that likeness is gone. Without the skip a
    // ripple of noise on that slope can outdo a low note's own peak.
    int first = 1;
    while (first <= maxLag && r[size_t(first)] > 0)
        ++first;
    first = qMax(first, minLag);
    if (first > maxLag)
        return 0.0;

    // The highest peak inside the range. A correlation still rising at
    // either end (low-pitched noise, a hum below the lowest note) has no
    // period there; a note whose third period falls just past the end
    // still has its own peaks inside.
    int best = 0;
    for (int j = qMax(first, 1); j <= maxLag; ++j) {
        if (r[size_t(j)] > r[size_t(j) - 1] && r[size_t(j)] >= r[size_t(j) + 1]
            && (best == 0 || r[size_t(j)] > r[size_t(best)]))
            best = j;
    }
    if (best == 0)
        return 0.0;
    const double peak = r[size_t(best)];
    const double below = r[size_t(best) - 1];
    const double above = r[size_t(best) + 1];
    // Silence correlates nowhere.
    if (peak <= 0)
        return 0.0;
    // A flat top (a constant block) has no period.
    if (2 * peak - below - above <= 0)
        return 0.0;
    double p = refinePeak(r, best, maxLag);
    if (!std::isfinite(p))
        return 0.0;

    auto at = [&r](double lag) { return correlationAt(r, lag); };

    // A note starting inside the window: the quiet before it has no
    // period to compare, and at long lags it weighs against the note
    // itself (the later part of each lag holds the note's first cycle,
    // the earlier part nothing). The factor that compares a lag's
    // correlation from where the sound begins.
    const int lead = quietLead(centred, window, total);
    m_soundSpan = window - lead;
    m_attackSpan = window - softLead(centred, window, p);
    auto fromStart = [&](double period) {
        const int lag = int(std::lround(period));
        if (lead <= 0 || lead + lag >= window)
            return 1.0;
        // The energy of the lag's first part, and of it with the lead.
        double within = 0;
        double before = 0;
        for (int n = 0; n < lead + lag; ++n) {
            before += double(centred[n]) * centred[n];
            if (n + 1 == lag)
                within = before;
        }
        return total - before > 0 ? std::sqrt((total - within) / (total - before)) : 1.0;
    };

    // A peak at k periods of a higher note: every l/k of it correlates
    // nearly as well, or at least the note's own period does while the
    // peak's harmonics are all the higher note's. A peak whose harmonics
    // above the k-th are its own is a note of its own, however well its
    // parts correlate: a low string whose fundamental is weak.
    // A part taken may be a few periods of a higher note in turn (a
    // body's resonance a twelfth under a string repeats with it only
    // every three of its periods): the search goes on from there.
    bool taken = true;
    // A part that correlates as well, though the window cannot tell
    // whether it is the note (a string's attack over another ringing with
    // it): the window is weighed as it is.
    bool undecided = false;
    for (int longest = best; taken;) {
        taken = false;
        const Harmonics own = harmonicsOf(r, p);
        // What does not repeat at the period, from where the sound begins.
        const double unrepeated = qMax(0.0, 1 - peak * fromStart(p));
        for (int k = longest / first; k >= 2; --k) {
            const double part = p / k;
            if (part < minLag - 1)
                continue;
            bool alike = true;
            for (int l = 1; l < k && alike; ++l)
                alike = at(part * l) >= 0.9 * peak;
            // Twice a higher note's period: its fundamental, where clearly
            // there, is a partial the higher note lacks as well. Four times
            // or more, the long period is a resonance or hum under the note
            // with it, and a harmonic there under half of AbsentShare is the
            // spill of something that does not repeat at it (hum a little
            // off its harmonic), no partial: only the clear ones count.
            const double ownPartials
                = (k >= 4 ? own.beyond(k, AbsentShare / 2) : own.beyond(k))
                  + (k == 2 ? ownFundamental(own, unrepeated, window / p, m_sampleRate / p, m_sampleRate / window)
                            : 0.0);
            const bool higher = ownPartials < AbsentShare;
            // Partials of its own no stronger than what does not repeat, or
            // none where what does not repeat would bury them (a pluck's first
            // instants): the window cannot tell which note it is yet.
            const bool unsure = higher ? OverChange * countBeyond(k, p) * noisePerHarmonic(1 - peak, p) >= AbsentShare
                                       : ownPartials < unrepeated;
            // The harmonics say more than the correlation where the part is a
            // peak itself and, for a far part, its harmonic carries most of the
            // sound (a body's resonance under a string makes the rest), so
            // long as the part is a clear peak of its own: half the highest
            // is still a side peak of a steady tone. A resonance is one
            // partial: two or more under the part are a note's own series,
            // the part its strong upper partial (a string sampled bright).
            const int centre = int(std::lround(part));
            int j = centre;
            for (int near = qMax(1, centre - 2); near <= qMin(maxLag, centre + 2); ++near)
                j = r[size_t(near)] > r[size_t(j)] ? near : j;
            const bool judged
                = j >= 1 && j <= maxLag && r[size_t(j)] >= r[size_t(j) - 1] && r[size_t(j)] >= r[size_t(j) + 1]
                  && r[size_t(j)] >= 0.6 * peak
                  && (k <= 4 || (k <= HarmonicCount && own.e[k] >= 0.5 * peak && own.countBelow(k, AbsentShare) <= 1));
            undecided = undecided || (unsure && at(part) > 0);
            if (unsure && (alike || judged)) {
                if (cannotTell)
                    *cannotTell = true;
                m_undecidedLook = {m_sampleRate / p, m_sampleRate / part};
                return 0.0;
            }
            if (higher && !unsure && (alike || judged)) {
                p = part;
                longest = int(std::lround(part));
                taken = true;
                break;
            }
        }
    }
    // The correlation's top near a lag: between whole lags a bright tone
    // correlates far less than at its period, so the parabola through the
    // nearest lag and its neighbours.
    auto top = [&r, maxLag](double lag) {
        const int j = qBound(1, int(std::lround(lag)), maxLag);
        const double mid = r[size_t(j)];
        const double curve = 2 * mid - r[size_t(j) - 1] - r[size_t(j) + 1];
        const double slope = r[size_t(j) + 1] - r[size_t(j) - 1];
        return curve > 0 && std::abs(slope) <= curve ? mid + slope * slope / (8 * curve) : mid;
    };
    // The other way: the period found may be half a string's whose odd
    // partials are weak; twice it is the string's if they are clearly
    // there (twice the share that keeps a period from being halved below,
    // so that a sampler's loop of two cycles does not pass) and stand above
    // what does not repeat. Only in a steady window: where a note starts
    // or stops inside it, its parts need not repeat.
    const bool steady = firstHalf > 0.25 * secondHalf && firstHalf < 4 * secondHalf;
    bool doubled = false;
    if (steady && 2 * p + 1 <= maxLag) {
        const Harmonics twice = harmonicsOf(r, 2 * p);
        // Hum under the string lowers the correlation at the one period
        // and may raise it at the other: the string's own are compared.
        const Hum hum = humOf(twice.below, m_sampleRate / (2 * p));
        const double unrepeated = qMax(0.0, 1 - top(2 * p) * fromStart(2 * p));
        const double change = qMax(0.0, unrepeated - (hum.share - hum.at(2 * p / m_sampleRate)));
        // The fundamental of the longer period is an octave under the note
        // read, where a thump or a body's resonance under a low string can
        // repeat over the window's two or three cycles of it, and where
        // mains hum within the window's reach lands: with fewer cycles only
        // the upper odd partials count. With four cycles or more of it,
        // what stands of it above all that could be hum or does not repeat
        // is the string's own.
        const double notOwn = window >= FewestCycles * 2 * p
                                  ? notOwnFundamental(unrepeated, m_sampleRate / (2 * p), m_sampleRate / window)
                                  : 1.0;
        doubled = twice.hasOddPartials(change, notOwn, 2 * AbsentShare)
                  && at(2 * p) - hum.at(2 * p / m_sampleRate) >= at(p) - hum.at(p / m_sampleRate) - 0.05;
        if (doubled)
            p *= 2;
    }
    // A true octave-higher note has no energy at all at the odd harmonics
    // of twice its period; a string with a weak fundamental has its odd
    // partials. Two periods of a higher note are taken for it when its odd
    // harmonics are nearly gone, or when they are no clear part of the
    // sound beside the change between cycles (a sample gliding into tune,
    // a pluck's first instants, where every other cycle differs a little):
    // a string's own odd partials stand far above that change. The change
    // spreads over every harmonic the window holds, and only its share on
    // the odd ones could pass for them: a room's reverberation late in a
    // note changes every cycle a little, and measured against all of it a
    // string's odd partials read as the octave above.
    Harmonics found = harmonicsOf(r, p);
    if (!doubled && p / 2 >= minLag - 1 && at(p / 2) >= 0.85 * at(p)) {
        const double unrepeated = qMax(0.0, 1 - top(p) * fromStart(p));
        const double change = qMax(0.0, unrepeated - humChange(found, m_sampleRate / p));
        if (!found.hasOddPartials(qMin(change, countBeyond(2, p) * noisePerHarmonic(change, p)), unrepeated)
            && ownFundamental(found, unrepeated, window / p, m_sampleRate / p, m_sampleRate / window) <= 0) {
            p /= 2;
            found = harmonicsOf(r, p);
        }
    }
    // Two strings at once are periodic at their common undertone, a note
    // neither plays (so is a string over a body's resonance): nearly all
    // of its harmonics are those of one string or the other, its
    // fundamental among the missing. A string's own note has its
    // fundamental, or the partials that neither higher note has. Which
    // string is the stronger the correlation cannot tell: nothing shows.
    if (const int k = stringOverHum(found, m_sampleRate / p, m_sampleRate / window, qMax(0.0, 1 - top(p)))) {
        p /= k;
        found = harmonicsOf(r, p);
    }
    const double change = qMax(0.0, 1 - top(p) - humChange(found, m_sampleRate / p));
    if (const int k = found.isUndertone(OverNoise * noisePerHarmonic(change, p), change, steady)) {
        if (undertone)
            *undertone = k * m_sampleRate / p < LowCutHz;
        // A string whose fundamental, 5th and 7th partials die first fits
        // two higher ones just as well: where the window repeats there as
        // surely as a reading does, the period may yet keep a held note.
        if (top(p) * fromStart(p) >= MinimumConfidence)
            m_commonLook = m_sampleRate / p;
        return 0.0;
    }
    // Mains hum: nearly all of the sound a sine at 50 or 60 Hz (what is
    // left of a string dying away over it aside). No tuned string sits
    // there, and one that did would have partials of its own.
    const double hz = m_sampleRate / p;
    for (double mains : {50.0, 60.0}) {
        if (std::abs(std::log2(hz / mains)) * 1200 <= MainsCents && found.e[1] >= MostlyHum * found.total())
            return 0.0;
    }

    // The confidence is the top of the parabola through the period's lag
    // and its neighbours. A high note's period is a few lags, and between
    // two lags a bright tone correlates far less than it does at its
    // period: a few periods on, one of them falls closer to a whole lag.
    double highest = top(p);
    if (p < 32) {
        for (int k = 2; k <= 8 && k * p < maxLag; ++k)
            highest = qMax(highest, r[size_t(std::lround(k * p))]);
    }
    if (!undecided)
        highest *= fromStart(p);
    *confidence = qBound(0.0, highest, 1.0);
    // Two strings a fifth or a fourth apart share a period whose 1st, 5th,
    // 7th and 11th harmonics neither has; a string has its own there.
    double own = 0;
    for (int h : {1, 5, 7, 11})
        own += qMax(found.e[h], 0.0);
    // A note that starts in the window's second half is heard there too
    // briefly to stand alone.
    const bool lateStart = lead + QuietBlock > window / 2;
    *plain = !doubled && own >= AbsentShare && !lateStart;
    // How much better the window, from where its sound begins and hum
    // aside, repeats at twice the period than at it: under a note an
    // octave below, twice the share of that note's odd partials.
    if (2 * p + 1 <= maxLag) {
        const Hum hum = humOf(sampleOver(r, 2 * p), m_sampleRate / (2 * p));
        m_twiceGain = top(2 * p) * fromStart(2 * p) - hum.at(2 * p / m_sampleRate)
                      - (top(p) * fromStart(p) - hum.at(p / m_sampleRate));
    }
    // The period is its note's own on its face where its fundamental is
    // its strongest partial (k periods of a higher note have nothing
    // there) and the window repeats no better at twice the period.
    bool strongest = true;
    for (int h = 2; h <= HarmonicCount; ++h)
        strongest = strongest && found.e[1] >= found.e[h];
    m_ownLook = strongest && m_twiceGain <= 0;
    return p;
}

ChromaticTuner::Correlator* ChromaticTuner::correlator()
{
    // Lag 0 has no neighbour below it, and the window must hold every lag
    // probed (up to maxLag + 1) with at least one term.
    const int window = m_windowSize;
    const int maxLag = m_maxLag;
    if (qMax(m_minLag, 1) > maxLag || maxLag + 1 >= window || window + maxLag + 2 > 2 << ZTools::ZFft::MaxOrder)
        return nullptr;
    if (!m_correlator || m_correlator->window != window || m_correlator->half < (window + maxLag + 2) / 2)
        m_correlator = std::make_unique<Correlator>(window, maxLag);
    return m_correlator->ready ? m_correlator.get() : nullptr;
}

bool ChromaticTuner::repeatsAtExpected(const double* samples)
{
    const double hz = m_expectedFrequency;
    if (!(hz > 0) || !std::isfinite(hz))
        return false;
    const double reach = std::pow(2.0, ExpectedCents / 1200);
    const double period = m_sampleRate / hz;
    const int lowest = int(std::floor(period / reach));
    const int highest = int(std::ceil(period * reach));
    if (lowest < qMax(m_minLag, 2) || highest > m_maxLag)
        return false;
    Correlator* c = correlator();
    if (!c)
        return false;
    // The second look may have correlated the block above its lows already.
    if (!m_lowsCutLooked || !c->valid) {
        m_lowsCut.resize(size_t(m_windowSize));
        cutLows(samples, m_windowSize, m_lowsCut.data());
        c->correlate(m_lowsCut.data());
        if (!c->normalise(m_maxLag))
            return false;
    }
    const std::vector<double>& r = c->normalised;
    int best = lowest;
    for (int j = lowest; j <= highest; ++j)
        best = r[size_t(j)] > r[size_t(best)] ? j : best;
    // A peak there, not the slope of one beside it.
    const double peak = r[size_t(best)];
    if (peak < MinimumConfidence || r[size_t(best) - 1] > peak || r[size_t(best) + 1] > peak)
        return false;
    // k periods of a higher note repeat as well at each of their parts.
    auto near = [&r](double lag) {
        const int j = int(std::lround(lag));
        return j >= 2 ? qMax(r[size_t(j - 1)], qMax(r[size_t(j)], r[size_t(j + 1)])) : 0.0;
    };
    for (int k = 2; k <= 4; ++k) {
        bool alike = true;
        for (int l = 1; l < k && alike; ++l)
            alike = near(double(best) * l / k) >= 0.9 * peak;
        if (alike)
            return false;
    }
    // Nor as the common period of two higher sounds (two strings at once).
    const bool steady = c->firstHalf > 0.25 * c->secondHalf && c->firstHalf < 4 * c->secondHalf;
    const double change = 1 - peak;
    return !harmonicsOf(r, best).isUndertone(OverNoise * noisePerHarmonic(change, best), change, steady);
}

double ChromaticTuner::refinePeak(const std::vector<double>& r, int best, int maxLag)
{
    // The parabola through the peak and a lag either side, as far out as
    // the peak's top reaches: on a low note noise moves neighbouring lags
    // more than the tone does, and wider points average it out.
    const double peak = r[size_t(best)];
    int span = 1;
    const int widest = peak > 0.98 ? 1 : best / 32;
    while (span < widest && best + span + 1 <= maxLag + 1 && best - span - 1 >= 0
           && peak - r[size_t(best - span - 1)] <= 0.05 * peak && peak - r[size_t(best + span + 1)] <= 0.05 * peak)
        ++span;
    const double lower = r[size_t(best - span)];
    const double upper = r[size_t(best + span)];
    const double bend = 2 * peak - lower - upper;
    return bend > 0 ? best + 0.5 * span * (upper - lower) / bend : best;
}

void ChromaticTuner::cutLows(const double* x, int count, double* out) const
{
    // Two second-order Butterworth high-pass sections. The block has no
    // past: it is run in from its own start mirrored about its first
    // sample, so that the filter meets no step there.
    const double w = 2 * M_PI * LowCutHz / m_sampleRate;
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double cosw = std::cos(w);
    const double b0 = (1 + cosw) / 2 / (1 + alpha);
    const double b1 = -2 * b0;
    const double a1 = -2 * cosw / (1 + alpha);
    const double a2 = (1 - alpha) / (1 + alpha);
    const int lead = qMin(count - 1, int(4 * m_sampleRate / LowCutHz));
    double state[2][4] = {};
    auto step = [&](double v) {
        for (double* s : state) {
            const double y = b0 * (v + s[1]) + b1 * s[0] - a1 * s[2] - a2 * s[3];
            s[1] = s[0];
            s[0] = v;
            s[3] = s[2];
            s[2] = y;
            v = y;
        }
        return v;
    };
    for (int i = lead; i >= 1; --i)
        step(2 * x[0] - x[i]);
    for (int i = 0; i < count; ++i)
        out[i] = step(x[i]);
}

void ChromaticTuner::findNearestNote()
{
    m_noteName.clear();
    m_deviation = 0;
    const double f = m_frequency;
    if (f < m_minFrequency || f > m_maxFrequency)
        return;

    int upper = 0;
    while (upper < m_workingTable.size() && m_workingTable.at(upper).second < f)
        ++upper;
    if (upper == 0) {
        m_noteName = m_workingTable.at(0).first;
    } else if (upper < m_workingTable.size()) {
        const TableEntry& u = m_workingTable.at(upper);
        const TableEntry& l = m_workingTable.at(upper - 1);
        // Nearest in cents, as the ear hears it: 60 Hz is B1 (49.4 cents
        // below it), not A#1 (50.6 above), though nearer A#1 in hertz. Half
        // way in cents goes up.
        const TableEntry& nearest = f * f >= l.second * u.second ? u : l;
        m_noteName = nearest.first;
        m_deviation = (f - nearest.second) * 100 / std::abs(u.second - l.second) * 100;
    }
    m_octave = m_noteName.isEmpty() ? 0 : m_noteName.right(1).toInt();
}

void ChromaticTuner::printInfo() const
{
    qCDebug(lcMusicCore) << "---- ChromaticTuner Info Begin -----";
    qCDebug(lcMusicCore) << "Frequency = " << frequency();
    qCDebug(lcMusicCore) << "NearestNote = " << noteName() << octave();
    qCDebug(lcMusicCore) << "Cents = " << deviation();
    qCDebug(lcMusicCore) << "---- ChromaticTuner Info End-----";
}

void ChromaticTuner::printSummary() const
{
    qCDebug(lcMusicCore).noquote() << QString::number(frequency()) + "; " + fullNoteName() + "; "
                                          + QString::number(deviation());
}

} // namespace QZMusic
