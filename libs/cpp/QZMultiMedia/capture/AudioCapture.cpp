/*
 * Feeds PCM into a sink device from one of two sources: a QAudioInput on the default device, or a
 * WAV file read whole into memory and replayed by a QTimer. Both start functions call stop()
 * first, so at most one source exists at a time, and a non-null m_input or m_feedTimer is what
 * counts as running. Replay goes from readWav() to a block size in bytes and then to feedBlock()
 * on each timeout, so it needs a running event loop. The sink is only watched through a QPointer
 * and is not deleted here.
 */
#include "QZMultiMedia/capture/AudioCapture.h"

#include "QZMultiMedia/Logging.h"
#include "ZTools/FileReading.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QFile>
#include <QIODevice>
#include <QTimer>
#include <QtEndian>

namespace QZMultiMedia {

namespace {

const qint64 LargestWav = 256 * 1024 * 1024;

// The pointer needs no alignment, since a chunk may start at any offset, but the caller must know
// that four bytes are there.
quint32 le32(const char* p)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(p));
}

quint16 le16(const char* p)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(p));
}

} // namespace

AudioCapture::AudioCapture(QObject* parent)
    : QObject(parent)
{
}

AudioCapture::~AudioCapture()
{
    stop();
}

QString AudioCapture::defaultInputName()
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    return device.isNull() ? QString() : device.deviceName();
}

QStringList AudioCapture::inputNames()
{
    QStringList names;
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
        names << device.deviceName();
    return names;
}

QAudioFormat AudioCapture::inputFormat(const QAudioFormat& wanted, bool* nearest)
{
    if (nearest)
        *nearest = false;
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull())
        return QAudioFormat();
    if (device.isFormatSupported(wanted))
        return wanted;
    if (nearest)
        *nearest = true;
    return device.nearestFormat(wanted);
}

bool AudioCapture::startMicrophone(QIODevice* sink, const QAudioFormat& format)
{
    stop();
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    if (device.isNull() || !sink || !format.isValid())
        return false;
    m_format = format;
    m_sink = sink;
    // The parent is only a fallback for ownership: stop() deletes the input itself, so a restart
    // leaves no old one behind.
    m_input = new QAudioInput(device, format, this);
    m_input->start(sink);
    m_input->setVolume(1.0);
    return true;
}

bool AudioCapture::readWav(const QString& path, QAudioFormat* format, QByteArray* pcm, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QByteArray bytes;
    QString why;
    if (!ZTools::readFileWhole(path, LargestWav, &bytes, &why))
        return fail(why);
    // The RIFF size in bytes 4 to 7 is ignored; the walk below relies on the real number of bytes
    // instead.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(QStringLiteral("%1 is no WAV file").arg(path));

    QAudioFormat found;
    bool haveFormat = false;
    int at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        // Kept in 64 bits, because a 32-bit size of 0x80000000 or more would turn negative in an
        // int and pass the checks against `available`.
        const qint64 size = le32(bytes.constData() + at + 4);
        const int body = at + 8;
        const qint64 available = bytes.size() - body;
        if (id == "fmt ") {
            // The fields read below reach up to offset 15, hence at least 16 bytes; the extensible
            // tag at offset 24 needs 26.
            if (size < 16 || size > available)
                return fail(QStringLiteral("%1 has a broken format chunk").arg(path));
            const char* f = bytes.constData() + body;
            int tag = le16(f);
            if (tag == 0xFFFE && size >= 26) // extensible: the sub-format's tag
                tag = le16(f + 24);
            const int channels = le16(f + 2);
            const int rate = int(le32(f + 4));
            const int bits = le16(f + 14);
            const bool pcmTag = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatTag = tag == 3 && bits == 32;
            // A rate too large for int turns negative in the cast above and is refused here as
            // below 1000.
            if (!(pcmTag || floatTag) || channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
                return fail(QStringLiteral("%1 is no PCM WAV file this program reads (format %2, %3 bits, %4 "
                                           "channels, %5 Hz)")
                                .arg(path)
                                .arg(tag)
                                .arg(bits)
                                .arg(channels)
                                .arg(rate));
            found.setSampleRate(rate);
            found.setChannelCount(channels);
            found.setSampleSize(bits);
            found.setCodec(QStringLiteral("audio/pcm"));
            found.setByteOrder(QAudioFormat::LittleEndian);
            // WAV keeps 8-bit samples unsigned and wider integer samples signed.
            found.setSampleType(floatTag ? QAudioFormat::Float
                                         : (bits == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt));
            haveFormat = true;
        } else if (id == "data") {
            // Without a format the frame size would be 0 and the division below would fail.
            if (!haveFormat)
                return fail(QStringLiteral("%1 has its samples before their format").arg(path));
            // A stream's header may give no true size: take what is there,
            // in whole frames.
            const int frameBytes = found.bytesPerFrame();
            // With 16-bit stereo a frame is 4 bytes, so 1003 bytes at hand give 1000. A partial
            // frame would shift the channels once the replay wraps around.
            const qint64 length = qMin(size, available) / frameBytes * frameBytes;
            *format = found;
            *pcm = bytes.mid(body, int(length));
            return true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6. The limit to
        // `available` keeps `at` within the data however large the stated size is.
        at = body + int(qMin<qint64>(size + (size & 1), available));
    }
    return fail(QStringLiteral("%1 holds no samples").arg(path));
}

bool AudioCapture::startWavFile(const QString& path, QIODevice* sink, QString* error, int blockMs)
{
    // A running capture ends here even if the new file then turns out to be unreadable.
    stop();
    QAudioFormat format;
    QByteArray pcm;
    if (!readWav(path, &format, &pcm, error))
        return false;
    if (!sink || pcm.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 holds no samples").arg(path);
        return false;
    }
    m_format = format;
    m_sink = sink;
    m_pcm = pcm;
    m_position = 0;
    blockMs = qBound(1, blockMs, 1000);
    // Whole frames per block: 44100 Hz at 20 ms gives 882 frames, which is 3528 bytes in 16-bit
    // stereo.
    m_blockBytes = qMax(1, int(qint64(format.sampleRate()) * blockMs / 1000)) * format.bytesPerFrame();
    m_feedTimer = new QTimer(this);
    m_feedTimer->setInterval(blockMs);
    connect(m_feedTimer, &QTimer::timeout, this, &AudioCapture::feedBlock);
    m_feedTimer->start();
    return true;
}

void AudioCapture::feedBlock()
{
    // The QPointer reads null once the sink is deleted, and an empty buffer would make the modulo
    // below divide by zero.
    if (!m_sink || m_pcm.isEmpty())
        return;
    int left = m_blockBytes;
    while (left > 0) {
        // A block may run over the end of the samples. With 10000 bytes, a block of 3528 and the
        // position at 7056, it writes 2944 bytes, wraps to 0 and writes the other 584.
        const int length = qMin(left, m_pcm.size() - m_position);
        m_sink->write(m_pcm.constData() + m_position, length);
        m_position = (m_position + length) % m_pcm.size();
        left -= length;
    }
}

void AudioCapture::stop()
{
    if (m_input) {
        m_input->stop();
        delete m_input;
        m_input = nullptr;
    }
    // Deleting a null timer does nothing, so stop() may be called in any state, also twice. The
    // format stays readable afterwards.
    delete m_feedTimer;
    m_feedTimer = nullptr;
    m_pcm.clear();
    m_position = 0;
}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_AudioCapture.cpp"
