#include "widgets/update/BuildsInfo.h"

#include "widgets/app/App.h"

#include <QStringList>

namespace QZWidgets {

BuildsInfo BuildsInfo::parse(const QString& reply, const QString& osCode)
{
    BuildsInfo info;
    if (reply.size() > MaximumReplySize)
        return info;
    // Tested before the clean-up, so "build :" does not count.
    info.buildMarker = reply.contains(QLatin1String("build:"));
    if (!info.buildMarker)
        return info;

    QString text = reply;
    text.remove(QLatin1Char('\n')).remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char(' '));

    const QStringList items = text.split(QLatin1Char(';'));
    for (const QString& item : items) {
        // The value is all that follows the key: "build:1.9:beta" is "1.9:beta".
        const int colon = item.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = item.left(colon);
        const QString value = item.mid(colon + 1);
        if (key == QLatin1String("build")) {
            info.buildItem = true;
            info.buildText = value;
        } else if (key == QLatin1String("date")) {
            info.published = QDate::fromString(value, App::dateFormat());
        } else if (key == QLatin1String("windows") && !info.qualifies) {
            // Codes of one length compare in plain text order: "00_C0" >= "00_90".
            if (value.contains(QLatin1Char('_')))
                info.qualifies = osCode >= value;
            else
                info.qualifies = value == QLatin1String("all");
        }
    }
    return info;
}

bool BuildsInfo::isNewerThan(const QDate& buildDate) const
{
    // A build without a name is nothing to offer.
    return !buildText.isEmpty() && qualifies && published.isValid() && buildDate.isValid() && published > buildDate;
}

} // namespace QZWidgets
