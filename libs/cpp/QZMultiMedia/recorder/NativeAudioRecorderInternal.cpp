#include "QZMultiMedia/recorder/NativeAudioRecorderInternal.h"

namespace QZMultiMedia {

NativeAudioRecorderInternal::NativeAudioRecorderInternal(QObject* parent)
    : QObject(parent)
{
}

void NativeAudioRecorderInternal::slotStart(const QString&) {}

void NativeAudioRecorderInternal::slotStop() {}

void NativeAudioRecorderInternal::slotSuspend() {}

void NativeAudioRecorderInternal::slotResume() {}

} // namespace QZMultiMedia

// Its moc code with it, as with every file of the sound system (see
// bc_system_sources).
#include "moc_NativeAudioRecorderInternal.cpp"
