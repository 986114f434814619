#include "QZMusicCore/tuner/ChromaticTuner.h"

#include "QZMusicCore/Logging.h"
#include "QZMusicCore/notes/Note.h"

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

} // namespace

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

void ChromaticTuner::detect(const double* samples, int count, bool frequencyOnly)
{
    const double period
        = samples && count >= m_windowSize ? findPeriod(samples, m_windowSize, m_minLag, m_maxLag) : 0.0;
    m_frequency = period > 0 ? m_sampleRate / period : 0.0;
    if (!frequencyOnly)
        findNearestNote();
}

double ChromaticTuner::findPeriod(const double* x, int window, int minLag, int maxLag)
{
    // Lag 0 has no neighbour below it, and the window must hold every lag
    // probed (up to maxLag + 1) with at least one term.
    minLag = qMax(minLag, 1);
    if (!x || minLag > maxLag || maxLag + 1 >= window)
        return 0.0;

    // Energies from running sums: sum of x[n]^2 over n < N and over
    // j <= n < W for every lag j, without a pass per lag.
    std::vector<double> energyBefore(size_t(window) + 1, 0.0);
    for (int n = 0; n < window; ++n)
        energyBefore[size_t(n) + 1] = energyBefore[size_t(n)] + x[n] * x[n];

    std::vector<double> r(size_t(maxLag) + 2, 0.0);
    for (int j = minLag - 1; j <= maxLag + 1; ++j) {
        const int terms = window - j;
        double cross = 0;
        for (int n = 0; n < terms; ++n)
            cross += x[n] * x[n + j];
        const double head = energyBefore[size_t(terms)];
        const double tail = energyBefore[size_t(window)] - energyBefore[size_t(j)];
        const double norm = std::sqrt(head * tail);
        r[size_t(j)] = norm > 0 && std::isfinite(norm) ? cross / norm : 0.0;
    }

    int best = minLag;
    for (int j = minLag + 1; j <= maxLag; ++j) {
        if (r[size_t(j)] > r[size_t(best)])
            best = j;
    }
    const double peak = r[size_t(best)];
    const double below = r[size_t(best) - 1];
    const double above = r[size_t(best) + 1];
    // Silence correlates nowhere; a trough is no peak.
    if (peak <= 0 || (below > peak && above > peak))
        return 0.0;
    // A flat top (a constant block) has no period.
    const double bend = 2 * peak - below - above;
    if (bend == 0)
        return 0.0;
    double p = best + 0.5 * (above - below) / bend;
    if (!std::isfinite(p))
        return 0.0;

    // A peak at k periods: every l/k of it must correlate nearly as well.
    // Probes outside the correlation buffer fail the check.
    for (int k = best / minLag; k >= 2; --k) {
        bool passes = true;
        for (int l = 1; l < k && passes; ++l) {
            const double at = std::floor(p * l / k + 0.5);
            passes = at >= 0 && at <= maxLag + 1 && r[size_t(at)] >= 0.9 * peak;
        }
        if (passes) {
            p /= k;
            break;
        }
    }
    return p;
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
        const TableEntry& nearest = std::abs(l.second - f) >= std::abs(u.second - f) ? u : l;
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
