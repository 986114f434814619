#include "QZMusic/tuner/ChromaticTunerManager.h"

#include "QZMultiMedia/capture/AudioCapture.h"
#include "QZMultiMedia/player/SampleMixer.h"
#include "QZMusic/Logging.h"
#include "QZMusic/tuner/AudioInfo.h"

#include <QCoreApplication>

namespace QZMusic {

namespace {

ChromaticTunerManager* manager = nullptr;

} // namespace

ChromaticTunerManager* ChromaticTunerManager::instance()
{
    if (!manager)
        manager = new ChromaticTunerManager(QCoreApplication::instance());
    return manager;
}

ChromaticTunerManager* ChromaticTunerManager::existingInstance()
{
    return manager;
}

QAudioFormat ChromaticTunerManager::requestedFormat()
{
    return QZMultiMedia::SampleMixer::pcmFormat(44100, 2);
}

ChromaticTunerManager::ChromaticTunerManager(QObject* parent)
    : QObject(parent)
    , m_capture(new QZMultiMedia::AudioCapture(this))
    , m_buffer(8192, '\0')
{
    // Without the application object there is no parent to end with it.
    connect(this, &QObject::destroyed, [] { manager = nullptr; });
    qCDebug(lcMusic) << "!!!DEvice:" << QZMultiMedia::AudioCapture::defaultInputName();
    for (const QString& name : QZMultiMedia::AudioCapture::inputNames())
        qCDebug(lcMusic) << "@@@InputDevice:" << name;
    configureCapture();
    m_audioInfo = new AudioInfo(m_format, this);
    startCapture();
}

void ChromaticTunerManager::configureCapture()
{
    m_format = requestedFormat();
    bool nearest = false;
    const QAudioFormat offered = QZMultiMedia::AudioCapture::inputFormat(m_format, &nearest);
    if (nearest) {
        qCWarning(lcMusic) << "Default format not supported - trying to use nearest";
        m_format = offered;
    }
}

void ChromaticTunerManager::startCapture()
{
    m_audioInfo->start();
    // Without an input device (or with a format the tuner cannot read)
    // nothing is captured and the displays keep what they show.
    m_hearing = AudioInfo::isReadable(m_format) && m_capture->startMicrophone(m_audioInfo, m_format);
    if (!m_hearing)
        qCWarning(lcMusic) << "No microphone was found: the tuners hear nothing";
}

bool ChromaticTunerManager::feedWavFile(const QString& path, QString* error)
{
    m_capture->stop();
    m_hearing = false;
    QAudioFormat format;
    QByteArray pcm;
    if (!QZMultiMedia::AudioCapture::readWav(path, &format, &pcm, error))
        return false;
    if (!AudioInfo::isReadable(format)) {
        if (error)
            *error = QStringLiteral("%1: the tuner cannot read this format").arg(path);
        return false;
    }
    m_format = format;
    m_audioInfo->setFormat(format);
    // Stopping an audio input may close the device it wrote into.
    if (!m_audioInfo->isOpen())
        m_audioInfo->start();
    m_hearing = m_capture->startWavFile(path, m_audioInfo, error);
    return m_hearing;
}

void ChromaticTunerManager::addView(ChromaticTunerView* view)
{
    m_audioInfo->addView(view);
}

void ChromaticTunerManager::removeView(ChromaticTunerView* view)
{
    m_audioInfo->removeView(view);
}

void ChromaticTunerManager::setA4(double hz)
{
    m_audioInfo->setA4(hz);
}

void ChromaticTunerManager::readMore()
{
    if (!m_capture->isRunning() || !m_pullSource)
        return;
    const qint64 length
        = m_pullSource->read(m_buffer.data(), qMin<qint64>(m_buffer.size(), m_pullSource->bytesAvailable()));
    if (length > 0)
        m_audioInfo->write(m_buffer.constData(), length);
}

} // namespace QZMusic

// The moc code here rather than in the library's shared moc object, so
// that linking this file is decided by its own use, not by every other class.
#include "moc_ChromaticTunerManager.cpp"
