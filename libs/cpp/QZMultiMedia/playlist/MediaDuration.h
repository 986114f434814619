#pragma once

#include <QString>
#include <QUrl>

namespace QZMultiMedia {

// "hh:mm:ss"; empty for 24 hours or more and for negative times.
QString durationText(qint64 ms);

// Whether the platform can tell a media file's duration without playing it.
// Not on this platform.
bool mediaDurationAvailable(const QUrl& url);
// The duration in whole seconds, -1 when it cannot be told.
qint64 mediaDurationSeconds(const QUrl& url);

} // namespace QZMultiMedia
