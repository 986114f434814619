/*
 * Sorts files into media kinds by comparing the end of the lower-cased name with a fixed table of
 * extensions. mediaType does the lookup and the four is...File functions compare its answer with
 * one kind, so a name belongs to one kind at most and a new extension needs a table entry only.
 */
#include "QZMultiMedia/playlist/MediaType.h"

#include <QStringList>

namespace QZMultiMedia {

namespace {

struct ExtensionGroup
{
    MediaType type;
    QStringList extensions;
};

// First matching group wins: ".mp4" is video although it may hold audio only.
const QList<ExtensionGroup>& extensionGroups()
{
    // Built on the first call and shared by later ones. The entries must be lower case, since the
    // name is lowered before the comparison.
    static const QList<ExtensionGroup> groups = {
        {MediaType::Video,
         {".avi", ".mp4", ".mov", ".wmv", ".3gp", ".3g2", ".m4v", ".mpg", ".flv", ".swf", ".mkv", ".asf", ".vob",
          ".ts"}},
        {MediaType::Audio, {".wav", ".mp3", ".mp2",  ".mp1", ".m4a", ".m4b", ".m4r", ".wma", ".ac3", ".aac",
                            ".ogg", ".3ga", ".aiff", ".aif", ".au",  ".caf", ".bwf", ".amr", ".awb", ".flac"}},
        {MediaType::Image, {".jpg", ".png", ".bmp", ".tif", ".tiff", ".jpeg", ".ppm", ".xpm", ".gif"}},
        {MediaType::Text, {".doc", ".txt", ".rtf", ".html", ".htm", ".xml", ".docx"}},
    };
    return groups;
}

} // namespace

MediaType mediaType(const QString& fileName)
{
    // "Song.MP3" becomes "song.mp3", passes the video group without a match and returns Audio;
    // "notes" matches nothing and ends as Other.
    const QString name = fileName.toLower();
    for (const ExtensionGroup& group : extensionGroups()) {
        for (const QString& extension : group.extensions) {
            if (name.endsWith(extension))
                return group.type;
        }
    }
    return MediaType::Other;
}

bool isAudioFile(const QString& fileName)
{
    return mediaType(fileName) == MediaType::Audio;
}

bool isVideoFile(const QString& fileName)
{
    return mediaType(fileName) == MediaType::Video;
}

bool isImageFile(const QString& fileName)
{
    return mediaType(fileName) == MediaType::Image;
}

bool isTextFile(const QString& fileName)
{
    return mediaType(fileName) == MediaType::Text;
}

} // namespace QZMultiMedia
