#include "widgets/social/MakerInfo.h"

#include "widgets/online/StringScrambler.h"

namespace QZWidgets {

namespace {

QString& storedServiceAddress()
{
    static QString address = StringScrambler::serviceBaseUrl();
    return address;
}

QString servicePage(const char* path)
{
    QString base = storedServiceAddress();
    while (base.endsWith('/'))
        base.chop(1);
    return base.isEmpty() ? QString() : base + QLatin1String(path);
}

} // namespace

QString MakerInfo::serviceAddress()
{
    return storedServiceAddress();
}

void MakerInfo::setServiceAddress(const QString& address)
{
    storedServiceAddress() = address;
}

QString MakerInfo::name()
{
    return QStringLiteral("Lumetra");
}

QString MakerInfo::webAddress()
{
    return QStringLiteral("https://www.lumetra.com");
}

QString MakerInfo::youTubeChannel()
{
    return QStringLiteral("https://www.youtube.com/@lumetra?sub_confirmation=1");
}

QString MakerInfo::facebookPage()
{
    return QStringLiteral("https://www.facebook.com/lumetra");
}

QString MakerInfo::twitterPage()
{
    return QStringLiteral("https://twitter.com/lumetra");
}

QString MakerInfo::vkontaktePage()
{
    return QStringLiteral("https://vk.com/lumetra");
}

QString MakerInfo::shareRedirect()
{
    return servicePage("/social/share.php?link=");
}

QString MakerInfo::joinRedirect()
{
    return servicePage("/social/join.php?link=");
}

QString MakerInfo::throughRedirect(const QString& redirect, const QString& link)
{
    return redirect.isEmpty() ? link : redirect + link;
}

} // namespace QZWidgets
