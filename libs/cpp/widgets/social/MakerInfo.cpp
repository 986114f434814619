/*
 * Keeps the makers' addresses in two function-local statics, the service address and a table of
 * the others, each filled from the build's values on first use. Setters write through the returned
 * references, so a later read sees the new value. The redirect pages are built from the service
 * address at each call, and an empty address yields an empty result for callers to test.
 */
#include "widgets/social/MakerInfo.h"

#include "widgets/online/StringScrambler.h"

#include <QHash>

#if !defined(BC_MAKER_WEB_ADDRESS) || !defined(BC_MAKER_SITE_NAME) || !defined(BC_MAKER_CONTACT_MAIL) \
    || !defined(BC_MAKER_YOUTUBE_URL) || !defined(BC_MAKER_FACEBOOK_URL) || !defined(BC_MAKER_TWITTER_URL) \
    || !defined(BC_MAKER_VKONTAKTE_URL)
#error "The build settings of the makers' addresses are missing (see cmake/ServiceSettings.cmake)."
#endif

namespace QZWidgets {

namespace {

QString& storedServiceAddress()
{
    static QString address = StringScrambler::serviceBaseUrl();
    return address;
}

QHash<int, QString>& storedAddresses()
{
    static QHash<int, QString> addresses = {
        {MakerInfo::WebAddress, QStringLiteral(BC_MAKER_WEB_ADDRESS)},
        {MakerInfo::SiteName, QStringLiteral(BC_MAKER_SITE_NAME)},
        {MakerInfo::ContactMail, QStringLiteral(BC_MAKER_CONTACT_MAIL)},
        {MakerInfo::YouTubeAddress, QStringLiteral(BC_MAKER_YOUTUBE_URL)},
        {MakerInfo::FacebookAddress, QStringLiteral(BC_MAKER_FACEBOOK_URL)},
        {MakerInfo::TwitterAddress, QStringLiteral(BC_MAKER_TWITTER_URL)},
        {MakerInfo::VKontakteAddress, QStringLiteral(BC_MAKER_VKONTAKTE_URL)},
    };
    return addresses;
}

QString servicePage(const char* path)
{
    QString base = storedServiceAddress();
    while (base.endsWith('/'))
        base.chop(1);
    return base.isEmpty() ? QString() : base + QLatin1String(path);
}

} // namespace

QString MakerInfo::name()
{
    return QStringLiteral("Lumetra");
}

QString MakerInfo::address(Address which)
{
    return storedAddresses().value(which).trimmed();
}

void MakerInfo::setAddress(Address which, const QString& value)
{
    storedAddresses()[which] = value;
}

// Appends the prompt with "&" when the address already has a query, else with "?": ".../c?x=1"
// becomes ".../c?x=1&sub_confirmation=1". An address that already carries it is returned
// unchanged.
QString MakerInfo::youTubeChannel()
{
    const QString channel = address(YouTubeAddress);
    if (channel.isEmpty() || channel.contains(QLatin1String("sub_confirmation=1")))
        return channel;
    return channel + (channel.contains('?') ? QLatin1Char('&') : QLatin1Char('?'))
           + QLatin1String("sub_confirmation=1");
}

QString MakerInfo::serviceAddress()
{
    return storedServiceAddress();
}

void MakerInfo::setServiceAddress(const QString& address)
{
    storedServiceAddress() = address;
}

QString MakerInfo::secureServiceAddress()
{
    return secureAddress(storedServiceAddress());
}

QString MakerInfo::secureAddress(const QString& address)
{
    QString base = address.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    if (base.isEmpty())
        return QString();
    if (base.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return QStringLiteral("https://") + base.mid(7);
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QStringLiteral("https://") + base;
    return base;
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
