// The linear timecode decoder over the samples of a WAV file: the input is
// a settings byte and the samples themselves, put in a sound WAV file, so
// every input reaches the decoder rather than the container's parser.

#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"

#include "FuzzTarget.h"

#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    if (!BcFuzz::scratchFolder().isValid())
        return 1;
    QZMultiMedia::FileInput::setTempDirectory(BcFuzz::scratchFolder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A few seconds of sound at most keep each input quick.
    if (size < 1 || size > 256 * 1024)
        return 0;
    static const int rates[] = {16000, 44100, 48000, 8000};
    const int rate = rates[data[0] & 3];
    const int channels = 1 + (data[0] >> 2 & 1);
    const int bits = data[0] & 8 ? 8 : 16;
    const QByteArray samples = BcFuzz::bytes(data + 1, size - 1);
    const QString path
        = BcFuzz::writeScratchFile(QStringLiteral("ltc.wav"), BcFuzz::wavFile(samples, rate, channels, bits));
    if (path.isEmpty())
        return 0;

    QZMultiMedia::WaveInput input;
    if (!input.openFile(path.toLocal8Bit().constData(), true))
        return 0;
    const int channel = input.timecodeChannel();
    BC_FUZZ_CHECK(channel >= -1 && channel < input.channels());
    const qint64 frames = qint64(samples.size()) / (channels * bits / 8);
    for (const qint64 frame : {qint64(0), frames / 2, frames, frames + 1000}) {
        const QZMultiMedia::LTCData code = input.timecodeAt(frame);
        input.timecodeTextAt(frame, false);
        input.timecodeTextAt(frame, true);
        if (code.isValid())
            input.frameOfTimecode(code.hours(), code.minutes(), code.seconds(), code.frames());
    }
    input.frameOfTimecode(QStringLiteral("01:02:03:04"));
    input.timecodeFrameRate();
    return 0;
}
