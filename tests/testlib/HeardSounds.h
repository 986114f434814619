#pragma once

#include <QFile>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace BcTest {

// The samples of a mono 16-bit PCM WAV file; empty for any other file.
inline QVector<qint16> readMonoWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return {};
    auto word = [&](int at) { return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8; };
    auto dword = [&](int at) { return word(at) | word(at + 2) << 16; };
    bool pcm16Mono = false;
    for (int at = 12; at + 8 <= data.size();) {
        const QByteArray id = data.mid(at, 4);
        const int size = int(dword(at + 4));
        if (size < 0 || at + 8 + qint64(size) > data.size())
            return {};
        if (id == "fmt ")
            pcm16Mono = size >= 16 && word(at + 8) == 1 && word(at + 10) == 1 && word(at + 22) == 16;
        if (id == "data" && pcm16Mono) {
            QVector<qint16> samples(size / 2);
            memcpy(samples.data(), data.constData() + at + 8, size_t(samples.size()) * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

// One sound found in a recording: which template, the frame it starts at
// and how loud against the template.
struct HeardSound
{
    int kind;
    qint64 frame;
    double gain = 1;
};

// Finds every copy of the templates in `recording` (a matched filter on
// each template's first `window` frames, then the whole copy taken away so
// that a sound still ringing does not hide the next), in time order. A copy
// may be scaled (a volume) but is otherwise the template's own samples.
// What a copy leaves behind once taken away (a gain a little off, a copy
// clipped where sounds overlap, a sound cut off where the stream ran dry)
// has the template's shape too, so a match far quieter than the loudest
// copy of its template is not a sound. Such a match is passed over as soon
// as a louder copy came before it, not taken away: that would leave a
// template's length of false sound over what follows.
inline QVector<HeardSound> findSounds(const QVector<qint16>& recording, const QVector<QVector<qint16>>& templates,
                                      int window = 441, double threshold = 0.8)
{
    QVector<double> rest(recording.size());
    for (int i = 0; i < recording.size(); ++i)
        rest[i] = recording[i];
    QVector<double> norms;
    for (const QVector<qint16>& t : templates) {
        double sum = 0;
        for (int i = 0; i < qMin(window, t.size()); ++i)
            sum += double(t[i]) * t[i];
        norms.append(std::sqrt(sum));
    }
    // Normalised correlation of template k's window with the rest at `at`.
    auto match = [&](int k, int at, double* gain) {
        const QVector<qint16>& t = templates[k];
        const int n = qMin(window, t.size());
        if (at + n > rest.size() || norms[k] <= 0)
            return 0.0;
        double dot = 0, energy = 0;
        for (int i = 0; i < n; ++i) {
            dot += rest[at + i] * t[i];
            energy += rest[at + i] * rest[at + i];
        }
        if (gain)
            *gain = dot / (norms[k] * norms[k]);
        return energy > 0 ? dot / (norms[k] * std::sqrt(energy)) : 0.0;
    };
    const auto quiet = [](double gain, double loudest) { return gain < 0.25 * loudest; };
    QVector<double> loudest(templates.size(), 0.0);
    QVector<HeardSound> found;
    const int size = int(rest.size());
    for (int at = 0; at < size; ++at) {
        // Nothing can start where the rest is silent.
        if (std::abs(rest[at]) < 8)
            continue;
        int bestKind = -1;
        int bestAt = at;
        double best = threshold;
        // The onset is the best match within a few ms of the first sound.
        for (int k = 0; k < templates.size(); ++k) {
            for (int from = qMax(0, at - window); from < qMin(size, at + window / 4); ++from) {
                const double m = match(k, from, nullptr);
                if (m > best) {
                    best = m;
                    bestKind = k;
                    bestAt = from;
                }
            }
        }
        double gain = 0;
        if (bestKind >= 0)
            match(bestKind, bestAt, &gain);
        if (bestKind < 0 || quiet(gain, loudest[bestKind])) {
            // The search covered this far already.
            at += window / 4;
            continue;
        }
        const QVector<qint16>& t = templates[bestKind];
        for (int i = 0; i < t.size() && bestAt + i < size; ++i)
            rest[bestAt + i] -= gain * t[i];
        found.append({bestKind, bestAt, gain});
        loudest[bestKind] = qMax(loudest[bestKind], gain);
        at = bestAt;
    }
    QVector<HeardSound> sounds;
    for (const HeardSound& sound : found) {
        if (!quiet(sound.gain, loudest[sound.kind]))
            sounds.append(sound);
    }
    return sounds;
}

} // namespace BcTest
