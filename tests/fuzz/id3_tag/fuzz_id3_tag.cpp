// ID3 tag replacement: the tags in front of an audio file (versions 2.2,
// 2.3 and 2.4) are read frame by frame and a new tag takes their place,
// with the record's frames first and the old frames it does not replace
// behind them. Any bytes stand for the file; what follows the new tag must
// be the file's own bytes after its leading tags, never more, never from
// elsewhere, and writing the same record again changes nothing.

#include "QZMultiMedia/tags/Id3Frames.h"
#include "QZMultiMedia/tags/MetaTagsBase.h"

#include "FuzzTarget.h"

#include <QBuffer>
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

QZMultiMedia::Id3::LeadingTags tagsOf(const QByteArray& content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return QZMultiMedia::Id3::readLeadingTags(buffer, content.size());
}

QByteArray readScratchFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    const QByteArray ours = tags.buildId3Tag();
    BC_FUZZ_CHECK(tags.writeTags(path));
    const QByteArray after = readScratchFile(path);

    // One version 2.4 tag, the record's frames first.
    const QZMultiMedia::Id3::LeadingTags written = tagsOf(after);
    BC_FUZZ_CHECK(after.startsWith("ID3\4\0\0"));
    BC_FUZZ_CHECK(written.leftOut.isEmpty() && written.error.isEmpty());
    BC_FUZZ_CHECK(after.mid(10).startsWith(ours.mid(10)));
    const QByteArray audio = after.mid(int(written.length));
    BC_FUZZ_CHECK(audio == before.mid(int(tagsOf(before).length)));
    if (!before.startsWith("ID3"))
        BC_FUZZ_CHECK(audio == before);

    // What was carried over once is carried as it stands.
    BC_FUZZ_CHECK(tags.writeTags(path));
    BC_FUZZ_CHECK(readScratchFile(path) == after);
    return 0;
}
