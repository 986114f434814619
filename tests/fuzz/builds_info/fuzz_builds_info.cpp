// The update service's builds-information reply, as any server (or a
// captive portal in its place) may send it.

#include "widgets/update/BuildsInfo.h"

#include "FuzzTarget.h"

#include <QDate>
#include <QString>

using QZWidgets::BuildsInfo;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString reply = QString::fromUtf8(BcFuzz::bytes(data, size));
    for (const char* osCode : {"00_C0", "00_90", ""}) {
        const BuildsInfo info = BuildsInfo::parse(reply, QString::fromLatin1(osCode));
        // Nothing is read from a reply longer than a reply can be.
        if (reply.size() > BuildsInfo::MaximumReplySize)
            BC_FUZZ_CHECK(!info.hasBuild() && !info.hasBuildMarker());
        // Blanks are gone from every value, and no item runs into the next.
        BC_FUZZ_CHECK(!info.build().contains(QLatin1Char(' ')) && !info.build().contains(QLatin1Char(';')));
        // Only a named build is ever offered.
        if (info.isNewerThan(QDate(2000, 1, 1)))
            BC_FUZZ_CHECK(info.hasBuild() && !info.build().isEmpty() && info.date().isValid());
    }
    return 0;
}
