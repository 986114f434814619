/*
 * Mixes 16-bit voices and metronome beats into one endless PCM stream, which the output pulls
 * through readData(). The stream's frame counter is the clock they share: voices with a start
 * frame and all beats are placed by it, and each mixed block moves it on. m_lock is held for a
 * whole block, so voices and beats cannot change in the middle of one. Starts, ends and failures
 * are told through queued calls that carry a voice's id instead of its pointer.
 */
#include "QZMultiMedia/player/SampleMixer.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <cmath>

namespace QZMultiMedia {

SampleVoice::SampleVoice(const QByteArray& pcm)
    : m_pcm(pcm)
{
    // Ids begin at 1 and are not reused, so a queued signal can name a voice that is gone when it
    // arrives. The counter has no lock: voices have to be made on one thread.
    static quint64 lastId = 0;
    m_id = ++lastId;
}

SampleMixer::SampleMixer(QObject* parent)
    : QIODevice(parent)
{
}

SampleMixer::~SampleMixer() = default;

QAudioFormat SampleMixer::pcmFormat(int sampleRate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

// mix() works on plain qint16 values, two bytes for each channel of a frame, so any other layout
// is refused here.
bool SampleMixer::canMix(const QAudioFormat& format)
{
    return format.isValid() && format.codec() == QLatin1String("audio/pcm") && format.sampleSize() == 16
           && format.sampleType() == QAudioFormat::SignedInt && format.byteOrder() == QAudioFormat::LittleEndian
           && (format.channelCount() == 1 || format.channelCount() == 2) && format.sampleRate() > 0;
}

bool SampleMixer::start(const QAudioFormat& format)
{
    if (isOpen())
        close();
    QMutexLocker locker(&m_lock);
    // Voices left from the last stream are dropped without a signal, and this happens even when
    // the new format is then refused.
    m_voices.clear();
    m_starting.clear();
    m_streamFrame = 0;
    m_beatsOn = false;
    m_ringing.clear();
    m_beatsStarted = 0;
    m_beatsEnded = 0;
    locker.unlock();
    if (!canMix(format))
        return false;
    m_format = format;
    // Unbuffered keeps QIODevice from reading ahead, so the frame counter moves only with what the
    // output asked for.
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SampleMixer::add(SampleVoice* voice)
{
    if (!voice)
        return;
    {
        QMutexLocker locker(&m_lock);
        if (m_voices.contains(voice))
            return;
        m_voices.append(voice);
        // Stays listed until its first block is mixed, which is when voiceStarted() is due.
        m_starting.append(voice);
    }
    // Sent after the lock is released, so a directly connected slot can call the mixer again.
    emit voiceAdded();
}

// Once this returns, mix() no longer touches the voice. A signal queued earlier for its id can
// still arrive.
void SampleMixer::remove(SampleVoice* voice)
{
    QMutexLocker locker(&m_lock);
    m_voices.removeAll(voice);
    m_starting.removeAll(voice);
}

bool SampleMixer::contains(SampleVoice* voice) const
{
    QMutexLocker locker(&m_lock);
    return m_voices.contains(voice);
}

int SampleMixer::voiceCount() const
{
    QMutexLocker locker(&m_lock);
    return m_voices.size();
}

void SampleMixer::failAll()
{
    QMutexLocker locker(&m_lock);
    // A copy, as the list is emptied before the signals are queued. Beats are cut off without a
    // signal and do not count as ended.
    const QList<SampleVoice*> voices = m_voices;
    m_voices.clear();
    m_starting.clear();
    m_beatsOn = false;
    m_ringing.clear();
    locker.unlock();
    for (SampleVoice* voice : voices) {
        const quint64 id = voice->id();
        QMetaObject::invokeMethod(
            this, [this, id] { emit voiceFailed(id); }, Qt::QueuedConnection);
    }
}

void SampleMixer::setBeats(const Beats& beats)
{
    QMutexLocker locker(&m_lock);
    m_beats = beats;
    // mix() relies on both conditions: it divides by the size of the bar, and its loop over the
    // beats ends only because each beat lies later than the one before.
    m_beatsOn = beats.framesPerBeat > 0 && !beats.bar.isEmpty();
    m_nextBeat = beats.first;
}

bool SampleMixer::changeBeats(Beats& beats)
{
    QMutexLocker locker(&m_lock);
    // The new run has to begin with exactly the beat due next. If the stream has passed that beat
    // meanwhile, the change is refused and the old run goes on.
    if (!m_beatsOn || m_nextBeat != beats.first || beats.framesPerBeat <= 0 || beats.bar.isEmpty())
        return false;
    // Its place went by while the change was on its way: at once instead.
    beats.start = qMax(beats.start, double(m_streamFrame));
    m_beats = beats;
    return true;
}

void SampleMixer::stopBeats()
{
    QMutexLocker locker(&m_lock);
    // m_ringing is left alone, so a beat already sounding plays to its end, and hasBeats() stays
    // true until then.
    m_beatsOn = false;
    m_beats = Beats();
}

bool SampleMixer::hasBeats() const
{
    QMutexLocker locker(&m_lock);
    return m_beatsOn || !m_ringing.isEmpty();
}

qint64 SampleMixer::nextBeat() const
{
    QMutexLocker locker(&m_lock);
    return m_beatsOn ? m_nextBeat : -1;
}

void SampleMixer::skip(qint64 frames)
{
    if (frames <= 0)
        return;
    QMutexLocker locker(&m_lock);
    // Ringing beats move along with the clock and so resume where they were: one at 1000 with the
    // clock at 1200 has played 200 frames, and after a skip of 500 it is 1500 against 1700, still
    // 200.
    m_streamFrame += frames;
    for (Ringing& ringing : m_ringing)
        ringing.at += frames;
}

qint64 SampleMixer::bytesAvailable() const
{
    // An endless stream: whatever the output asks for is there.
    return isOpen() ? (qint64(1) << 30) + QIODevice::bytesAvailable() : 0;
}

qint64 SampleMixer::readData(char* data, qint64 maxSize)
{
    // Only whole frames are delivered: 1023 bytes in stereo hold 255 frames, so 1020 bytes are
    // returned.
    const qint64 bytesPerFrame = 2 * m_format.channelCount();
    const qint64 frames = maxSize / bytesPerFrame;
    if (frames <= 0)
        return 0;
    mix(reinterpret_cast<qint16*>(data), frames);
    return frames * bytesPerFrame;
}

void SampleMixer::mix(qint16* out, qint64 frames)
{
    const int channels = m_format.channelCount();
    const qint64 bytesPerFrame = 2 * channels;
    const int samples = int(frames * channels);
    QMutexLocker locker(&m_lock);
    // Sums are 32 bits wide and a hundred times too large until the division at the end. A
    // full-scale sample at volume 100 adds up to 3,276,800, so about 655 such voices fit before an
    // overflow.
    m_sum.fill(0, samples);

    QList<SampleVoice*> ended;
    QList<SampleVoice*> begun;
    const qint64 blockStart = m_streamFrame;
    for (SampleVoice* voice : qAsConst(m_voices)) {
        // A voice placed later in the stream waits for its block, and begins
        // at its own frame in it.
        qint64 offset = 0;
        if (voice->startFrame() >= 0) {
            // For a block of 512 frames starting at 1000, a start frame of 1200 gives offset 200,
            // 1512 waits for a later block, and 900 is late and begins at once. The -1 set below
            // marks the voice as placed, so later blocks continue it from their first frame.
            offset = voice->startFrame() - blockStart;
            if (offset >= frames)
                continue;
            offset = qMax(qint64(0), offset);
            voice->setStartFrame(-1);
        }
        if (m_starting.contains(voice))
            begun.append(voice);
        const auto* pcm = reinterpret_cast<const qint16*>(voice->pcm().constData());
        const qint64 total = voice->pcm().size() / bytesPerFrame;
        const qint64 from = qBound(qint64(0), voice->frame(), total);
        const qint64 count = qMin(frames - offset, total - from);
        const int gain = voice->volume();
        const qint16* in = pcm + from * channels;
        qint32* sum = m_sum.data() + offset * channels;
        for (int i = 0; i < count * channels; ++i)
            sum[i] += in[i] * gain;
        voice->setFrame(from + count);
        // An empty voice has a total of 0 and so begins and ends in the same block.
        if (from + count >= total)
            ended.append(voice);
    }

    // The beats that fall in this block join the ones still ringing.
    const qint64 blockEnd = blockStart + frames;
    while (m_beatsOn) {
        // Places are reckoned from the start of the run, not from the last beat, so rounding does
        // not build up: from 0 at 22050.5 frames a beat, the next two fall at 22051 and 44101.
        const qint64 n = m_nextBeat - m_beats.first;
        const qint64 at = std::llround(m_beats.start + double(n) * m_beats.framesPerBeat);
        if (at >= blockEnd)
            break;
        ++m_nextBeat;
        // The lead plays once, then the bar repeats: with 2 lead and 4 bar samples, n = 7 takes
        // bar sample (7 - 2) % 4 = 1.
        const QByteArray& pcm = n < m_beats.lead.size()
                                    ? m_beats.lead.at(int(n))
                                    : m_beats.bar.at(int((n - m_beats.lead.size()) % m_beats.bar.size()));
        // One whose place went by (a late start, a stall) is dropped.
        if (at < blockStart || pcm.isEmpty())
            continue;
        m_ringing.append({pcm, at});
        ++m_beatsStarted;
    }
    const int beatGain = m_beatsVolume;
    for (int r = 0; r < m_ringing.size();) {
        const Ringing& ringing = m_ringing.at(r);
        const auto* pcm = reinterpret_cast<const qint16*>(ringing.pcm.constData());
        const qint64 total = ringing.pcm.size() / bytesPerFrame;
        // A beat struck in this block has an offset and starts from its frame 0; one struck at 900
        // with the block at 1000 has offset 0 and goes on from its frame 100.
        const qint64 offset = qMax(qint64(0), ringing.at - blockStart);
        const qint64 from = qMax(qint64(0), blockStart - ringing.at);
        const qint64 count = qMax(qint64(0), qMin(frames - offset, total - from));
        const qint16* in = pcm + from * channels;
        qint32* sum = m_sum.data() + offset * channels;
        for (int i = 0; i < count * channels; ++i)
            sum[i] += in[i] * beatGain;
        if (from + count >= total) {
            // The next entry moves into this place, so r stays as it is.
            m_ringing.remove(r);
            ++m_beatsEnded;
        } else {
            ++r;
        }
    }
    m_streamFrame += frames;

    for (int i = 0; i < samples; ++i)
        out[i] = qint16(qBound(-32768, m_sum[i] / 100, 32767));

    // Tell after the block is out, through the event loop: the output reads
    // from inside its own timer, where no voice may go away.
    for (SampleVoice* voice : qAsConst(begun)) {
        m_starting.removeOne(voice);
        const quint64 id = voice->id();
        QMetaObject::invokeMethod(
            this, [this, id] { emit voiceStarted(id); }, Qt::QueuedConnection);
    }
    // Queued after the starts, so a voice that begins and ends in one block is reported in that
    // order.
    for (SampleVoice* voice : ended) {
        m_voices.removeAll(voice);
        const quint64 id = voice->id();
        QMetaObject::invokeMethod(
            this, [this, id] { emit voiceEnded(id); }, Qt::QueuedConnection);
    }
}

qint64 SampleMixer::writeData(const char*, qint64)
{
    return -1;
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_SampleMixer.cpp"
