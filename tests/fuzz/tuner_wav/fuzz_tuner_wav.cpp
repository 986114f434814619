// The tuners' WAV reader (AudioCapture::readWav): any bytes as the file a
// user hands the tuners to listen to.

#include "QZMultiMedia/capture/AudioCapture.h"

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BcFuzz::writeScratchFile(QStringLiteral("input.wav"), BcFuzz::bytes(data, size));
    if (path.isEmpty())
        return 0;
    QAudioFormat format;
    QByteArray pcm;
    QString error;
    if (QZMultiMedia::AudioCapture::readWav(path, &format, &pcm, &error)) {
        // Whole frames of a format the tuners can take, all from the file.
        BC_FUZZ_CHECK(format.isValid() && format.bytesPerFrame() > 0);
        BC_FUZZ_CHECK(pcm.size() % format.bytesPerFrame() == 0);
        BC_FUZZ_CHECK(size_t(pcm.size()) + 44 <= size);
    } else {
        BC_FUZZ_CHECK(!error.isEmpty());
    }
    return 0;
}
