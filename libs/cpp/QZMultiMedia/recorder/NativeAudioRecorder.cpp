/*
 * Stores the output path and settings for later reading and passes on the finished signal of an
 * internal object, which is created as a child and so is deleted with the recorder. The slotStart
 * that takes a path writes the same field as setFileName, so the later call wins.
 */
#include "QZMultiMedia/recorder/NativeAudioRecorder.h"

#include "QZMultiMedia/recorder/NativeAudioRecorderInternal.h"

namespace QZMultiMedia {

NativeAudioRecorder::NativeAudioRecorder(QObject* parent)
    : QObject(parent)
    , internal(new NativeAudioRecorderInternal(this))
{
    connect(internal, &NativeAudioRecorderInternal::finished, this, &NativeAudioRecorder::finished);
}

void NativeAudioRecorder::setFileName(const QString& path)
{
    filePath = path;
}

void NativeAudioRecorder::setSettings(const RecordingSettings& settings)
{
    m_settings = settings;
}

void NativeAudioRecorder::slotStart() {}

void NativeAudioRecorder::slotStart(QString path)
{
    filePath = path;
}

void NativeAudioRecorder::slotStop() {}

void NativeAudioRecorder::slotSuspend() {}

void NativeAudioRecorder::slotResume() {}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_NativeAudioRecorder.cpp"
