#include "QZMusic/tuner/AudioInfo.h"

#include "QZMusic/Logging.h"
#include "QZMusic/tuner/ChromaticTunerView.h"
#include "QZMusicCore/tuner/ChromaticTuner.h"

#include <QFrame>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace QZMusic {

int samplesToDoubles(const int* in, double* out, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out[i] = double(in[i] * 65536) * (1.0 / 2147483648.0);
    return 0;
}

AudioInfo::AudioInfo(const QAudioFormat& format, QObject* parent)
    : QIODevice(parent)
    , m_tuner(std::make_unique<ChromaticTuner>())
{
    setFormat(format);
}

AudioInfo::~AudioInfo() = default;

bool AudioInfo::isReadable(const QAudioFormat& format)
{
    if (format.channelCount() < 1 || format.sampleRate() < 1000)
        return false;
    const int bits = format.sampleSize();
    bool known = false;
    switch (format.sampleType()) {
    case QAudioFormat::SignedInt:
    case QAudioFormat::UnSignedInt: known = bits == 8 || bits == 16 || bits == 24 || bits == 32; break;
    case QAudioFormat::Float: known = bits == 32; break;
    default: break;
    }
    if (!known)
        return false;
    // The detector's window must fit into one block.
    ChromaticTuner probe;
    probe.setSampleRate(format.sampleRate());
    return probe.windowSize() < BlockSize;
}

void AudioInfo::setFormat(const QAudioFormat& format)
{
    m_format = format;
    m_readable = isReadable(format);
    m_bytesPerSample = format.sampleSize() / 8;
    m_channels = format.channelCount();
    m_little = format.byteOrder() == QAudioFormat::LittleEndian;
    m_unsigned = format.sampleType() == QAudioFormat::UnSignedInt;
    m_float = format.sampleType() == QAudioFormat::Float;
    if (!m_readable)
        qCWarning(lcMusic) << "Audio format not supported by the tuner:" << format;
    else
        m_tuner->setSampleRate(format.sampleRate());
    m_hum.setSampleRate(format.sampleRate());
    m_hum.reset();
    m_position = 0;
    // What was heard in another format is no part of the new stream.
    std::fill(std::begin(m_samples), std::end(m_samples), 0);
    m_tracker.reset();
    m_next = 0;
    m_fill = 0;
}

void AudioInfo::start()
{
    open(QIODevice::WriteOnly);
}

void AudioInfo::stop()
{
    close();
}

void AudioInfo::setA4(double hz)
{
    m_tuner->setA4(hz);
    m_tracker.setA4(hz);
}

void AudioInfo::addView(ChromaticTunerView* view)
{
    if (!view)
        return;
    QObject* object = dynamic_cast<QObject*>(view);
    m_views.append({view, object, object != nullptr});
    if (object) {
        connect(object, &QObject::destroyed, this, [this](QObject* gone) {
            for (int i = m_views.size() - 1; i >= 0; --i) {
                if (m_views.at(i).isObject && (m_views.at(i).object.isNull() || m_views.at(i).object == gone))
                    m_views.removeAt(i);
            }
        });
    }
}

void AudioInfo::removeView(ChromaticTunerView* view)
{
    for (int i = m_views.size() - 1; i >= 0; --i) {
        if (m_views.at(i).view == view)
            m_views.removeAt(i);
    }
}

qint64 AudioInfo::readData(char* data, qint64 maxlen)
{
    Q_UNUSED(data)
    Q_UNUSED(maxlen)
    return 0;
}

int AudioInfo::sampleAt(const char* at) const
{
    const auto* p = reinterpret_cast<const uchar*>(at);
    const bool little = m_little;
    const bool isUnsigned = m_unsigned;
    switch (m_bytesPerSample) {
    case 1: return isUnsigned ? (int(p[0]) - 128) * 256 : int(qint8(p[0])) * 256;
    case 2: {
        const quint16 raw = little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
        return isUnsigned ? int(raw) - 32768 : int(qint16(raw));
    }
    case 3: {
        const int high = little ? p[2] : p[0];
        const int middle = p[1];
        const int value = (high << 8) | middle;
        return isUnsigned ? value - 32768 : int(qint16(quint16(value)));
    }
    case 4: {
        const quint32 raw = little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
        if (m_float) {
            float value;
            std::memcpy(&value, &raw, sizeof value);
            if (!std::isfinite(value))
                return 0;
            return int(qBound(-1.0f, value, 1.0f) * 32767.0f);
        }
        return isUnsigned ? int(raw >> 16) - 32768 : int(qint16(quint16(raw >> 16)));
    }
    default: return 0;
    }
}

qint64 AudioInfo::writeData(const char* data, qint64 len)
{
    if (!m_readable || !data || len <= 0)
        return len;
    const int bytesPerSample = m_bytesPerSample;
    const int channels = m_channels;
    const int frameBytes = bytesPerSample * channels;
    qint64 frames = len / frameBytes;
    // One value per frame: the mean of the first two channels, so the
    // detector hears the stream at its own rate, neither channel lost.
    const char* at = data;
    const bool plain16 = bytesPerSample == 2 && m_little && !m_unsigned;
    while (frames > 0) {
        // Up to the next analysis, or the ring's end.
        const int run = int(qMin<qint64>(frames, qMin(HopSize - m_fill, BlockSize - m_next)));
        int* out = m_samples + m_next;
        if (plain16 && channels >= 2) {
            for (int f = 0; f < run; ++f, at += frameBytes)
                out[f] = (qFromLittleEndian<qint16>(at) + qFromLittleEndian<qint16>(at + 2)) / 2;
        } else if (plain16) {
            for (int f = 0; f < run; ++f, at += frameBytes)
                out[f] = qFromLittleEndian<qint16>(at);
        } else if (channels >= 2) {
            for (int f = 0; f < run; ++f, at += frameBytes)
                out[f] = (sampleAt(at) + sampleAt(at + bytesPerSample)) / 2;
        } else {
            for (int f = 0; f < run; ++f, at += frameBytes)
                out[f] = sampleAt(at);
        }
        frames -= run;
        m_next = (m_next + run) % BlockSize;
        m_fill += run;
        m_position += run;
        if (m_fill == HopSize)
            analyse();
    }
    return len;
}

ChromaticTunerView* AudioInfo::currentView()
{
    ChromaticTunerView* chosen = nullptr;
    for (const View& entry : qAsConst(m_views)) {
        if (entry.isObject && entry.object.isNull())
            continue;
        auto* frame = entry.isObject ? qobject_cast<QFrame*>(entry.object.data()) : nullptr;
        if (!frame || frame->isVisible())
            chosen = entry.view;
    }
    return chosen;
}

void AudioInfo::analyse()
{
    m_fill = 0;
    ChromaticTunerView* view = currentView();
    if (!view)
        return;
    // The newest window, oldest sample first.
    const int window = m_tuner->windowSize();
    const int first = (m_next - window + BlockSize) % BlockSize;
    const int part = qMin(window, BlockSize - first);
    samplesToDoubles(m_samples + first, m_analysis, part);
    samplesToDoubles(m_samples, m_analysis + part, window - part);
    // Hum alone is no signal: the window is judged on what is left.
    m_hum.remove(m_analysis, window, m_position);
    double largest = 0;
    for (int i = 0; i < window; ++i)
        largest = qMax(largest, std::abs(m_analysis[i]));
    const double peak = largest * 32768;
    // How loud the newest hop is, for telling an attack and an end: the
    // string's own sound, hum aside (a string dying away under hum fades
    // as it does alone). At a low rate the window is shorter than a hop.
    const int newest = qMin(window, int(HopSize));
    double power = 0;
    for (int i = window - newest; i < window; ++i)
        power += m_analysis[i] * m_analysis[i];
    const double level = newest > 0 ? std::sqrt(power / newest) * 32768 : 0.0;
    if (peak < SignalThreshold) {
        m_tracker.follow(0, level);
        view->noSignal();
        return;
    }
    m_tuner->setExpectedFrequency(m_tracker.expectedFrequency());
    const double lowestShown = view->lowestShown();
    m_tuner->setLowestShown(lowestShown);
    m_tuner->detectNote(m_analysis, window);
    // Noise, or a note fading into it: nothing to show rather than a guess.
    const bool pitched = m_tuner->confidence() >= ChromaticTuner::MinimumConfidence;
    const bool named = !m_tuner->noteName().isEmpty();
    const double sustain
        = m_tuner->confidence() >= ChromaticTuner::SustainConfidence ? m_tuner->periodFrequency() : 0.0;
    // A reading where the detector could not tell the note counts as a
    // weak window at it: it keeps a held note, and starts one only as
    // weak windows do.
    const bool unsure = m_tuner->readWhereUnsure();
    PitchTracker::Window read;
    read.frequency = pitched && named && !unsure ? m_tuner->frequency() : 0.0;
    read.level = level;
    read.hum = m_hum.level() * 32768;
    read.decisive = m_tuner->decisive();
    read.sustain = unsure ? m_tuner->frequency() : sustain;
    read.faint = pitched || unsure || sustain > 0 ? 0.0 : m_tuner->periodFrequency();
    // A reading under the lowest note the page names shows a string tuned
    // far flat, but takes no note in range away and is not sure enough to
    // stand alone: a string's window may repeat at twice its period.
    const bool underPage = read.frequency > 0 && read.frequency < lowestShown;
    read.tentative = m_tuner->readAboveLows() || underPage;
    read.underDisplay = underPage;
    read.decisive = read.decisive && !underPage;
    read.settled = m_tuner->octaveSettled();
    read.octaveOutOfReach = m_tuner->octaveOutOfReach();
    read.still = m_tuner->still();
    read.own = m_tuner->periodOwn();
    read.octaveBelow = m_tuner->octaveBelow();
    read.octaveAbsent = m_tuner->octaveAbsent();
    read.common = m_tuner->commonFrequency();
    read.repeatsExpected = m_tuner->repeatsAsExpected();
    std::tie(read.undecidedLow, read.undecidedHigh) = m_tuner->undecidedFrequencies();
    // More than an octave under the page's lowest string no window names a
    // note: there lie hum and the common period of a string and the hum.
    const int lowestString = view->lowestString();
    const double floor = lowestString >= 0 ? m_tuner->a4() * std::pow(2.0, (lowestString - 12 - 69 - 0.5) / 12) : 0.0;
    for (double* hz :
         {&read.frequency, &read.sustain, &read.faint, &read.common, &read.undecidedLow, &read.undecidedHigh}) {
        if (*hz < floor)
            *hz = 0;
    }
    const PitchTracker::Shown shown = m_tracker.follow(read);
    if (pitched && !named)
        return;
    if (shown.frequency <= 0 || (lowestString >= 0 && shown.semitone < lowestString - 12 - 69)) {
        view->noSignal();
        return;
    }
    m_tuner->lookUpNoteAs(shown.frequency, shown.semitone);
    if (m_tuner->noteName().isEmpty())
        return;
    view->setNote(m_tuner->noteName(), m_tuner->octave(), m_tuner->frequency(), m_tuner->deviation() / 1.3f);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_AudioInfo.cpp"
