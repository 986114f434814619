/*
 * Keeps the readers' shared values in globals private to this unit; the accessors return
 * references, so assigning through one changes the value for the whole process.
 */
#include "QZMultiMedia/_QuorvAudio/Common/MediaDefaults.h"

namespace QZMultiMedia {
namespace MediaDefaults {

namespace {
const FileInfo g_emptyFileInfo;
float g_firstLevel = 0.0f;
float g_secondLevel = 0.0f;
// Holds plain pointers and does not own the readers.
std::list<FileInput*> g_readers;
QString g_temporaryFolder;
} // namespace

const FileInfo& emptyFileInfo()
{
    return g_emptyFileInfo;
}
float& firstLevel()
{
    return g_firstLevel;
}
float& secondLevel()
{
    return g_secondLevel;
}
std::list<FileInput*>& readerRegistry()
{
    return g_readers;
}
QString& temporaryFolder()
{
    return g_temporaryFolder;
}

} // namespace MediaDefaults
} // namespace QZMultiMedia
