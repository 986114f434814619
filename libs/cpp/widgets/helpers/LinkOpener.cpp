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

} // namespace QZWidgets
