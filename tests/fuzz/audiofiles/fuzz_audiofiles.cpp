// Fuzz target of the WAV and AIFF readers: any bytes as a file, opened by
// content, its lengths checked against it, its samples read, its peaks
// built and its timecode looked for.
// The seed files are made by sox at build time (make-seeds.sh), so no
// binary is committed.

#include "QZMultiMedia/_QuorvAudio/Common/GeneralFileInput.h"

#include "FuzzTarget.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void exercise(const uint8_t* data, size_t size)
{
    const std::string path = BcFuzz::scratchFolder().filePath(QStringLiteral("input")).toStdString();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    QZMultiMedia::FileInput::setTempDirectory(BcFuzz::scratchFolder().path());
    QZMultiMedia::GeneralFileInput input;
    if (!input.openFile(path.c_str(), true))
        return;
    // Every length is what the file holds: no negative count, nothing
    // past its end, whole frames.
    const QZMultiMedia::FileInfo* info = input.fileInfo();
    BC_FUZZ_CHECK(input.channels() > 0);
    BC_FUZZ_CHECK(info->samples() >= 0 && info->samples() % input.channels() == 0);
    BC_FUZZ_CHECK(info->dataSize() >= 0 && info->dataOffset() + 4 + info->dataSize() <= qint64(size));
    BC_FUZZ_CHECK(!input.durationText().startsWith(QLatin1Char('-')));
    std::vector<float> samples(4096);
    qint64 total = 0;
    for (int i = 0; i < 64; ++i) {
        const int got = input.read(samples.data(), int(samples.size()));
        if (got <= 0)
            break;
        total += got;
    }
    BC_FUZZ_CHECK(total <= info->samples());
    input.peakAt(0, 0, 512);
    input.peakAt(1 << 20, input.channels() - 1, 256);
    input.peakAt(3, 0, 100);
    input.peakAt(3, 0, 0.5f);
    input.timecodeChannel();
    input.timecodeTextAt(1000, false);
    input.durationText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    exercise(data, size);
    return 0;
}
