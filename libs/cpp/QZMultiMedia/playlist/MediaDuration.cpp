/*
 * Splits milliseconds into clock fields for display; the two duration queries ignore their URL and
 * give fixed answers.
 */
#include "QZMultiMedia/playlist/MediaDuration.h"

#include <QTime>

namespace QZMultiMedia {

QString durationText(qint64 ms)
{
    // 3725900 ms gives 1, 2 and 5: "01:02:05", the rest dropped.
    const qint64 hours = ms / 3600000;
    const qint64 minutes = (ms % 3600000) / 60000;
    const qint64 seconds = (ms % 60000) / 1000;
    if (hours < 0 || hours > 23 || minutes < 0 || seconds < 0)
        return QString();
    return QTime(int(hours), int(minutes), int(seconds), 0).toString(QStringLiteral("hh:mm:ss"));
}

bool mediaDurationAvailable(const QUrl&)
{
    return false;
}

qint64 mediaDurationSeconds(const QUrl&)
{
    return -1;
}

} // namespace QZMultiMedia
