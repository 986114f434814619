// ID3 tag replacement: the tags in front of an audio file are skipped by
// the sizes in their own headers and a new tag is put in their place. Any
// bytes stand for the file; what follows the new tag must be the file's
// own bytes after its leading tags, never more, never from elsewhere.

#include "QZMultiMedia/tags/MetaTagsBase.h"

#include "FuzzTarget.h"

#include <QLoggingCategory>

namespace {

class Tags : public QZMultiMedia::MetaTagsBase
{
public:
    Tags()
    {
        m_strTitle = QStringLiteral("Seed");
        m_strArtist = QStringLiteral("Bass Clefora");
        m_strComments = QStringLiteral("fuzzed");
    }
    bool readTags(const QString&) override { return false; }
    bool writeTags(const QString& path) override { return writeId3Tag(path); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BcFuzz::ensureApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    return BcFuzz::scratchFolder().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray before = BcFuzz::bytes(data, size);
    const QString path = BcFuzz::writeScratchFile(QStringLiteral("audio.mp3"), before);
    if (path.isEmpty())
        return 0;
    Tags tags;
    const QByteArray tag = tags.buildId3Tag();
    BC_FUZZ_CHECK(tags.writeTags(path));
    QFile file(path);
    BC_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    BC_FUZZ_CHECK(after.startsWith(tag));
    const QByteArray audio = after.mid(tag.size());
    BC_FUZZ_CHECK(before.endsWith(audio));
    if (!before.startsWith("ID3"))
        BC_FUZZ_CHECK(audio == before);
    return 0;
}
