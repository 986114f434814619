// A frame animation file as a damaged disk or a hostile sender may leave
// it: sizes and places in the header and the frame list that lie, frames
// of any picture format, and small files whose pictures claim millions of
// pixels, named by many frames.

#include "graphics/Xani.h"

#include "FuzzTarget.h"

#include <QGuiApplication>
#include <QSet>

using ZGraphX::Xani;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication<QGuiApplication>();
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = BcFuzz::writeScratchFile(QStringLiteral("frames.xani"), BcFuzz::bytes(data, size));
    if (path.isEmpty())
        return 0;

    Xani animation;
    if (animation.load(path)) {
        BC_FUZZ_CHECK(animation.frameCount() > 0);
        // Frames that name the same bytes share a picture; what is decoded
        // stays within the bounds, however often a file names a picture.
        QSet<qint64> pictures;
        qint64 pixels = 0;
        for (int i = 0; i < animation.frameCount(); ++i) {
            const qint64 start = animation.frame(i).dataStart();
            BC_FUZZ_CHECK(start >= 0 && start + animation.frame(i).dataSize() <= qint64(size));
            const QImage image = animation.frame(i).image();
            BC_FUZZ_CHECK(image.width() <= 4096 && image.height() <= 4096);
            if (!image.isNull() && !pictures.contains(image.cacheKey())) {
                pictures.insert(image.cacheKey());
                pixels += qint64(image.width()) * image.height();
            }
        }
        BC_FUZZ_CHECK(pixels <= 4 * 4096 * 4096);
    } else {
        // A file refused leaves the animation as it was.
        BC_FUZZ_CHECK(!animation.errorString().isEmpty() && animation.frameCount() == 0);
    }
    return 0;
}
