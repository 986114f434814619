/*
 * Builds the names and paths of sample files. All forms go through pattern() and fromPattern(), so
 * the naming scheme is set in one place.
 */
#include "QZMusicCore/notes/SampleFile.h"

#include "QZContext/AppContext.h"

namespace QZMusic {

QString SampleFile::fileName(const QString& prefix, const QString& noteKey, int pitch)
{
    return fromPattern(pattern(prefix, noteKey), pitch);
}

QString SampleFile::fileName(const QString& prefix, const Note& note, int pitch)
{
    // An invalid note has an empty image key and still produces a name, such as "bass_440_.mp3".
    return fileName(prefix, note.imageKey(), pitch);
}

QString SampleFile::path(const QString& prefix, const QString& noteKey, int pitch)
{
    return QZContext::AppContext::resourcePath(fileName(prefix, noteKey, pitch));
}

QString SampleFile::path(const QString& prefix, const Note& note, int pitch)
{
    return path(prefix, note.imageKey(), pitch);
}

QString SampleFile::pattern(const QString& prefix, const QString& noteKey)
{
    return prefix + QStringLiteral("_%1_") + noteKey + QStringLiteral(".mp3");
}

QString SampleFile::fromPattern(const QString& pattern, int pitch)
{
    // Works on a copy because replace() changes the string in place: "bass_%1_Cd3.mp3" becomes
    // "bass_440_Cd3.mp3".
    return QString(pattern).replace(QStringLiteral("%1"), QString::number(pitch));
}

} // namespace QZMusic
