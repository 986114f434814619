/*
 * Parses a link with QUrl and passes it to QDesktopServices only when it qualifies: one pair of
 * methods takes any scheme, the other a short list.
 */
#include "widgets/helpers/LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace QZWidgets {

bool LinkOpener::isOpenable(const QString& link)
{
    const QUrl url(link, QUrl::TolerantMode);
    return url.isValid() && !url.isRelative();
}

void LinkOpener::open(const QString& link)
{
    if (isOpenable(link))
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

bool LinkOpener::isWebOrFileLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A mail link has no host; QUrl keeps its address in the path.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return scheme == QLatin1String("file") && url.isLocalFile();
}

bool LinkOpener::openWebOrFileLink(const QString& link)
{
    if (!isWebOrFileLink(link))
        return false;
    // Parsed exactly as in the check, so what opens is what was checked.
    QDesktopServices::openUrl(QUrl(link.trimmed(), QUrl::StrictMode));
    return true;
}

} // namespace QZWidgets
