#include "QZMusicCore/tuner/MainsHum.h"

#include <cmath>

namespace QZMusic {

namespace {

// Hum is the mains frequency and its first harmonics (a transformer's or
// a rectifier's buzz); above these a string's partials are too many.
const double Mains[] = {50, 60};
const int Harmonics = 3;
// How long the hum's phase is averaged over: a string's partial 2 Hz from
// a hum tone turns through two turns in that time against it.
const double SteadySeconds = 1.0;
// How long the hum's strength is taken as the loudest its average held.
const double HeldSeconds = 3.0;
// The fit needs no more than a few thousand points a second for tones
// under 200 Hz; every sample of the window is then only subtracted from.
const double FitRate = 8000;
// The windows averaged plainly at first, as a stream starts.
const int Settle = 8;
// How far one window may move the average, in its size.
const double Reach = 2;
// How far from the average a window's tone may lie and still be the hum.
const double Agree = 0.25;
// A hum setting in mid-stream moves the average by this share of the
// window's tone at a time.
const double Onset = 0.05;
// A hum tone with less than this share of the window's power is left in.
const double Audible = 1e-3;

// Inverts the n x n matrix m in place (Gauss-Jordan, pivoting on rows);
// false where it is singular.
bool invert(std::vector<double>& m, int n)
{
    std::vector<double> inverse(size_t(n * n), 0.0);
    for (int i = 0; i < n; ++i)
        inverse[size_t(i * n + i)] = 1;
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int row = col + 1; row < n; ++row) {
            if (std::abs(m[size_t(row * n + col)]) > std::abs(m[size_t(pivot * n + col)]))
                pivot = row;
        }
        if (!(std::abs(m[size_t(pivot * n + col)]) > 1e-12))
            return false;
        for (int k = 0; k < n; ++k) {
            std::swap(m[size_t(col * n + k)], m[size_t(pivot * n + k)]);
            std::swap(inverse[size_t(col * n + k)], inverse[size_t(pivot * n + k)]);
        }
        const double scale = 1 / m[size_t(col * n + col)];
        for (int k = 0; k < n; ++k) {
            m[size_t(col * n + k)] *= scale;
            inverse[size_t(col * n + k)] *= scale;
        }
        for (int row = 0; row < n; ++row) {
            const double factor = m[size_t(row * n + col)];
            if (row == col || factor == 0)
                continue;
            for (int k = 0; k < n; ++k) {
                m[size_t(row * n + k)] -= factor * m[size_t(col * n + k)];
                inverse[size_t(row * n + k)] -= factor * inverse[size_t(col * n + k)];
            }
        }
    }
    m.swap(inverse);
    return true;
}

} // namespace

void MainsHum::setSampleRate(double rate)
{
    if (!(rate > 0) || rate == m_rate)
        return;
    m_rate = rate;
    m_count = 0;
    reset();
}

void MainsHum::reset()
{
    m_steadyPower = 0;
    m_lastEnd = -1;
    m_windows = 0;
    m_heard = 0;
    for (Family& family : m_families)
        std::fill(family.steady.begin(), family.steady.end(), 0.0);
}

void MainsHum::prepare(int count)
{
    m_count = count;
    m_families.clear();
    const int stride = fitStride();
    for (double mains : Mains) {
        Family family;
        for (int h = 1; h <= Harmonics; ++h) {
            // Only tones the window's samples can hold.
            if (mains * h < 0.45 * m_rate)
                family.frequency.push_back(mains * h);
        }
        const int tones = int(family.frequency.size());
        // Only at the points fitted: every stride-th sample of the window.
        const int points = (count + stride - 1) / stride;
        family.basis.assign(size_t(2 * tones) * size_t(points), 0.0);
        for (int k = 0; k < tones; ++k) {
            const double w = 2 * M_PI * family.frequency[size_t(k)] / m_rate;
            double* c = family.basis.data() + size_t(2 * k) * size_t(points);
            double* s = c + points;
            for (int p = 0; p < points; ++p) {
                c[p] = std::cos(w * p * stride);
                s[p] = std::sin(w * p * stride);
            }
        }
        // The normal equations over the points fitted, a constant among
        // them (the window's mean is none of the hum).
        const int size = 2 * tones + 1;
        std::vector<double> gram(size_t(size * size), 0.0);
        auto value = [&family, points](int i, int p) {
            return i == 0 ? 1.0 : family.basis[size_t(i - 1) * size_t(points) + size_t(p)];
        };
        for (int i = 0; i < size; ++i) {
            for (int j = i; j < size; ++j) {
                double sum = 0;
                for (int p = 0; p < points; ++p)
                    sum += value(i, p) * value(j, p);
                gram[size_t(i * size + j)] = gram[size_t(j * size + i)] = sum;
            }
        }
        if (tones == 0 || !invert(gram, size))
            continue;
        family.inverse.swap(gram);
        family.steady.assign(size_t(2 * tones), 0.0);
        family.agrees.assign(size_t(tones), false);
        m_families.push_back(std::move(family));
    }
    m_lastEnd = -1;
    m_windows = 0;
}

int MainsHum::fitStride() const
{
    return qMax(1, int(m_rate / FitRate));
}

void MainsHum::remove(double* x, int count, qint64 end)
{
    if (!x || count <= 0)
        return;
    if (count != m_count)
        prepare(count);
    if (m_families.empty())
        return;
    const qint64 advance = end - m_lastEnd;
    if (m_lastEnd < 0 || advance <= 0 || advance > count) {
        m_windows = 0;
        m_heard = 0;
        m_steadyPower = 0;
    }
    m_lastEnd = end;
    // A window reaching back before the stream began holds none of it.
    if (end < count)
        return;

    // The running mean at first, then the average over SteadySeconds.
    const double weight
        = qMax(1.0 / (m_windows + 1), 1 - std::exp(-double(qMax<qint64>(advance, 0)) / (SteadySeconds * m_rate)));
    ++m_windows;
    m_heard += m_windows == 1 ? count : advance;
    // Only an average over half its time tells a steady tone from a
    // string's partial turning slowly against it.
    const bool settled = m_heard >= SteadySeconds * m_rate / 2;
    const int stride = fitStride();
    const qint64 start = end - count;
    Family* strongest = nullptr;
    double strongestPower = 0;
    // The points fitted, side by side.
    const int points = (count + stride - 1) / stride;
    m_fitted.resize(size_t(points));
    std::vector<double>& fitted = m_fitted;
    double projection0 = 0;
    double energy = 0;
    for (int p = 0; p < points; ++p) {
        const double v = x[p * stride];
        fitted[size_t(p)] = v;
        projection0 += v;
        energy += v * v;
    }
    for (Family& family : m_families) {
        const int tones = int(family.frequency.size());
        const int size = 2 * tones + 1;
        double projection[2 * Harmonics + 1] = {projection0};
        for (int i = 1; i < size; ++i) {
            const double* b = family.basis.data() + size_t(i - 1) * size_t(points);
            double sum = 0;
            for (int p = 0; p < points; ++p)
                sum += fitted[size_t(p)] * b[p];
            projection[i] = sum;
        }
        for (int k = 0; k < tones; ++k) {
            double a = 0, b = 0;
            for (int j = 0; j < size; ++j) {
                a += family.inverse[size_t((2 * k + 1) * size + j)] * projection[j];
                b += family.inverse[size_t((2 * k + 2) * size + j)] * projection[j];
            }
            // a cos(w n) + b sin(w n) from the window's start is the phasor
            // (a - i b) there, (a - i b) e^(-i w start) at the stream's time 0.
            const double turn = 2 * M_PI * std::fmod(family.frequency[size_t(k)] / m_rate * double(start), 1.0);
            const double c = std::cos(turn), s = std::sin(turn);
            double& re = family.steady[size_t(2 * k)];
            double& im = family.steady[size_t(2 * k + 1)];
            double dRe = a * c - b * s - re;
            double dIm = -b * c - a * s - im;
            const double change = dRe * dRe + dIm * dIm;
            const double held = re * re + im * im;
            // Only what repeats is hum: the window's part that stands out
            // of the average (a loud string beside the hum) moves it no
            // more than the hum's own size would, a hum that newly sets in
            // a twentieth of the window's at a time.
            const double reach = qMax(Reach * Reach * held, Onset * Onset * (a * a + b * b));
            if (m_windows > Settle && change > reach) {
                const double scale = std::sqrt(reach / change);
                dRe *= scale;
                dIm *= scale;
            }
            re += weight * dRe;
            im += weight * dIm;
            // Taken out only where this window's tone is the steady one.
            family.agrees[size_t(k)] = settled && change <= Agree * Agree * held;
        }
        // Mains is one frequency or the other: the family whose own tone
        // holds the more.
        const double power = family.steady[0] * family.steady[0] + family.steady[1] * family.steady[1];
        if (!strongest || power > strongestPower) {
            strongest = &family;
            strongestPower = power;
        }
    }
    const int tones = int(strongest->frequency.size());
    // The hum's strength: the tones the window holds as the average does.
    // A string beside one pulls the average away while it rings (its phase
    // turns against the hum's), so it is the loudest they held of late.
    double power = 0;
    for (int k = 0; k < tones; ++k) {
        if (strongest->agrees[size_t(k)])
            power += (strongest->steady[size_t(2 * k)] * strongest->steady[size_t(2 * k)]
                      + strongest->steady[size_t(2 * k + 1)] * strongest->steady[size_t(2 * k + 1)])
                     / 2;
    }
    m_steadyPower = qMax(power, m_steadyPower * std::exp(-double(qMax<qint64>(advance, 0)) / (HeldSeconds * m_rate)));
    for (int k = 0; k < tones; ++k) {
        // A tone far under the rest of the window is left: it changes no
        // reading, and what is taken out is never all hum.
        const double re = strongest->steady[size_t(2 * k)];
        const double im = strongest->steady[size_t(2 * k + 1)];
        if (!strongest->agrees[size_t(k)] || (re * re + im * im) / 2 < Audible * energy / points)
            continue;
        // Back at the window's start: (steady) e^(i w start) = a - i b.
        const double turn = 2 * M_PI * std::fmod(strongest->frequency[size_t(k)] / m_rate * double(start), 1.0);
        const double c = std::cos(turn), s = std::sin(turn);
        const double a = re * c - im * s;
        const double b = -(re * s + im * c);
        // a cos(w n) + b sin(w n) is the real part of (a - i b) e^(i w n),
        // turned a sample at a time.
        const double w = 2 * M_PI * strongest->frequency[size_t(k)] / m_rate;
        const double stepRe = std::cos(w), stepIm = std::sin(w);
        double zRe = a, zIm = -b;
        for (int n = 0; n < count; ++n) {
            x[n] -= zRe;
            const double next = zRe * stepRe - zIm * stepIm;
            zIm = zRe * stepIm + zIm * stepRe;
            zRe = next;
        }
    }
}

double MainsHum::beside(double hz)
{
    for (double mains : Mains) {
        if (std::abs(std::log2(hz / mains)) < 1.0 / 12)
            return mains;
    }
    return 0;
}

bool MainsHum::on(double hz)
{
    for (double mains : Mains) {
        if (hz > 0 && std::abs(std::log2(hz / mains)) * 1200 <= ToneCents)
            return true;
    }
    return false;
}

} // namespace QZMusic
