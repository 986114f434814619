// The peak-envelope cache: a file in the user's cache folder that the WAV
// and AIFF readers take their overview from instead of scanning the
// samples again. Any bytes stand in that cache for one of two small WAV
// files (mono, stereo; the first byte chooses), and the peaks drawn from it
// must still be peaks of samples.

#include "QZMultiMedia/_QuorvAudio/Common/AudioFileReaders.h"

#include "FuzzTarget.h"

#include <QtEndian>

#include <cmath>

namespace {

QString g_wavs[2];

QByteArray sine(int frames, int channels)
{
    QByteArray samples;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const qint16 value = qint16(20000 * std::sin(0.05 * i * (c + 1)));
            char bytes[2];
            qToLittleEndian(value, bytes);
            samples.append(bytes, 2);
        }
    }
    return samples;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    if (!BcFuzz::scratchFolder().isValid())
        return 1;
    QZMultiMedia::FileInput::setTempDirectory(BcFuzz::scratchFolder().filePath(QStringLiteral("cache")));
    // 1000 frames: four peak pairs per channel.
    for (int channels = 1; channels <= 2; ++channels) {
        g_wavs[channels - 1] = BcFuzz::writeScratchFile(QStringLiteral("sine%1.wav").arg(channels),
                                                        BcFuzz::wavFile(sine(1000, channels), 8000, channels, 16));
        if (g_wavs[channels - 1].isEmpty())
            return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    QZMultiMedia::WaveInput input;
    if (!input.openFile(g_wavs[data[0] & 1].toLocal8Bit().constData(), true))
        std::abort();
    const QString cache = input.envelopePath();
    QDir().mkpath(QFileInfo(cache).absolutePath());
    {
        QFile file(cache);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    input.buildPeaks();
    BC_FUZZ_CHECK(input.peakVector()->channels() == input.channels());
    for (int channel = 0; channel < input.channels(); ++channel) {
        for (const int position : {0, 1, 3, 100, 5000}) {
            for (const float zoom : {1.0f, 256.0f, 1000.0f}) {
                const float* pair = input.peakAt(position, channel, zoom);
                BC_FUZZ_CHECK(pair && std::isfinite(pair[0]) && std::isfinite(pair[1]));
                BC_FUZZ_CHECK(std::fabs(pair[0]) <= 1.0f && std::fabs(pair[1]) <= 1.0f);
            }
        }
    }
    return 0;
}
